/*
 * Maps game-style paths, which use backslashes and any case, onto the disk and wraps the POSIX
 * file calls the program uses. Every public lookup goes through FindPath, which resolves each
 * component from the game folder held in Folder(). Save paths go through SaveFolder, which falls
 * back to that same folder while SavesAt() is empty. WriteFileAtomic writes to a temporary file
 * beside the target, syncs it and renames it over the target; CopyFile feeds it from a source
 * stream. ByteReader and ByteWriter read and append little-endian fields, and the reader keeps its
 * failure so a caller checks it once.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#ifndef LUMIA_DEFAULT_GAMEDATA
// Relative, so until SetProgramFolder the game folder is taken from the current directory.
#define LUMIA_DEFAULT_GAMEDATA "gamedata"
#endif

namespace ui {

namespace fs = std::filesystem;

namespace {

// Adds one '/' unless one is already there, so a name can be appended directly: "data" becomes
// "data/", "data/" stays, and "" becomes "./".
std::string WithSlash(const std::string& dir) {
    if (dir.empty()) return "./";
    return dir.back() == '/' ? dir : dir + '/';
}

// A function-local static is built on first use, so no static-initialisation order matters;
// SetProgramFolder overwrites it in place.
std::string& Folder() {
    static std::string folder = WithSlash(LUMIA_DEFAULT_GAMEDATA);
    return folder;
}

// Empty: the program's folder.
std::string& SavesAt() {
    // Holds either "" or a slash-terminated folder, because SetSaveFolder stores nothing else.
    static std::string folder;
    return folder;
}

// Only ASCII A to Z are folded, so bytes at or above 0x80 must match exactly; strings of unequal
// length fail at once.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool Exists(const std::string& p) {
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link still counts as present and
    // FindPath keeps that exact name.
    return ::lstat(p.c_str(), &st) == 0;
}

// The entry of `dir` named `name` without regard to case; the first in byte order
// when several match, so the choice does not depend on the order of the folder.
std::optional<std::string> MatchInFolder(const std::string& dir, const std::string& name) {
    // An empty dir means the current directory.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> best;
    while (dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        // Ties are broken by std::string byte order, so "Data" is chosen over "data" because 'D' <
        // 'd'.
        if (SameIgnoringCase(entry, name) && (!best || entry < *best)) best = entry;
    }
    ::closedir(d);
    // nullopt when the folder cannot be opened or no entry matches.
    return best;
}

}  // namespace

const std::string& ProgramFolder() { return Folder(); }
// Stored slash-terminated so FindPath can append components directly.
void SetProgramFolder(const std::string& dir) { Folder() = WithSlash(dir); }
// Returned as defined, without the trailing slash that Folder() adds.
std::string DefaultGameFolder() { return LUMIA_DEFAULT_GAMEDATA; }

std::string SaveFolder() { return SavesAt().empty() ? ProgramFolder() : SavesAt(); }
// An empty argument stays empty, which makes SaveFolder fall back to the program folder; it does
// not become "./".
void SetSaveFolder(const std::string& dir) { SavesAt() = dir.empty() ? dir : WithSlash(dir); }

// Unlike FindPath, this does no case matching: "SAVE\\1.dat" becomes SaveFolder() + "SAVE/1.dat",
// and an absolute path is returned as it is.
std::string SavePath(std::string_view name) {
    std::string p(name);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (!p.empty() && p.front() == '/') return p;
    return SaveFolder() + p;
}

std::string UserDataFolder(const std::string& program) {
    // A relative XDG_DATA_HOME is invalid by the desktop's rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return WithSlash(xdg) + program;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return WithSlash(home) + ".local/share/" + program;
    // Empty tells ChooseSaveFolder to keep the game folder.
    return {};
}

std::string ChooseSaveFolder(const std::string& gameFolder, const std::string& program) {
    std::error_code ec;
    // fs::equivalent is asked first; when it fails (for example, when a path is absent), ec takes
    // the error and the slash-terminated, lexically normalised paths are compared, so "gamedata"
    // and "./gamedata/" count as the same.
    const auto same = [&](const std::string& a, const std::string& b) {
        return fs::equivalent(a, b, ec) || fs::path(WithSlash(a)).lexically_normal() ==
                                               fs::path(WithSlash(b)).lexically_normal();
    };
    // Any game folder other than the generated one keeps its own saves.
    if (!same(gameFolder, DefaultGameFolder())) return gameFolder;
    const std::string user = UserDataFolder(program);
    return user.empty() ? gameFolder : user;
}

bool MakeSaveFolder() {
    // The game folder is there or not: it is never made here.
    if (SavesAt().empty()) return true;
    std::error_code ec;
    const std::string dir = SavesAt();
    // Makes missing parents too. Its own result is ignored: whether a folder is there afterwards
    // decides, so a folder that already existed succeeds.
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

bool HoldsGameData(const std::string& dir, std::span<const char* const> files) {
    // Goes through FileExists, so each name is case-matched under dir, and a relative dir is taken
    // from the program folder. True at the first regular file found; an empty list gives false.
    return std::any_of(files.begin(), files.end(),
                       [&dir](const char* file) { return FileExists(WithSlash(dir) + file); });
}

std::string ChooseGameFolder(const std::optional<std::string>& given,
                             std::span<const char* const> files) {
    std::error_code ec;
    if (given) {
        const fs::path p = fs::absolute(*given, ec);
        // For example, "./g/../data" run from /home/u gives "/home/u/data". If absolute fails, the
        // text is returned as given.
        return ec ? *given : p.lexically_normal().string();
    }
    const fs::path cwd = fs::current_path(ec);
    // The current directory is used only when one of the listed files exists there.
    if (!ec && HoldsGameData(cwd.string(), files)) return cwd.string();
    return DefaultGameFolder();
}

// Splits on '/', skipping empty and "." parts so doubled separators collapse, and appends each
// part followed by '/'. While matching is on, a part missing under its exact name becomes the
// byte-first case-insensitive entry; the first part with no entry turns matching off. ".." is
// appended as it is. With "g/" holding "Data/Map.BIN", "data\\map.bin" gives "g/Data/Map.BIN", and
// "data\\new\\x" gives "g/Data/new/x".
std::string FindPath(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    std::string out = !p.empty() && p.front() == '/' ? std::string(1, '/') : ProgramFolder();
    bool matching = true;
    std::size_t start = 0;
    // Uses <= so the text after the last separator, or the whole path when there is none, is
    // handled; a trailing '/' yields an empty last part that is skipped.
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        const std::string part = p.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        const std::string here = out;  // ends in '/'
        std::string chosen = part;
        if (matching && part != ".." && !Exists(here + part)) {
            if (auto m = MatchInFolder(here, part)) {
                chosen = *m;
            } else {
                matching = false;
            }
        }
        out = here + chosen + '/';
    }
    // Drop the separator after the last component (but keep "/" itself).
    if (out.size() > 1 && out.back() == '/' && !(p.empty() || p.back() == '/')) out.pop_back();
    return out;
}

bool FileExists(std::string_view path) {
    struct stat st;
    // stat follows links, so a link to a regular file counts.
    return ::stat(FindPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st;
    return ::stat(FindPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::int64_t FileSize(std::string_view path) {
    struct stat st;
    // Also -1 for folders and other entries that are not regular files.
    if (::stat(FindPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

bool DeleteFile(std::string_view path) { return ::unlink(FindPath(path).c_str()) == 0; }

std::int64_t FileModified(std::string_view path) {
    struct stat st;
    // -1 only when stat fails; folders get a time too.
    if (::stat(FindPath(path).c_str(), &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_mtime);
}

std::vector<std::string> FolderEntries(std::string_view path) {
    std::vector<std::string> names;
    // The names come in readdir's order, unsorted.
    const std::string dir = path.empty() ? ProgramFolder() : FindPath(path);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    return names;
}

bool CreateDirectory(std::string_view path) {
    const std::string p = FindPath(path);
    // The requested mode is reduced by the process umask. EEXIST alone is not success: a folder
    // must be found there.
    return ::mkdir(p.c_str(), 0777) == 0 || (errno == EEXIST && DirectoryExists(p));
}

std::FILE* OpenFile(std::string_view path, const char* mode) {
    // Lookup gives a path even for a file not yet there, so "wb" creates it with the unmatched
    // components kept as given.
    return std::fopen(FindPath(path).c_str(), mode);
}

// Reads in 64 KiB chunks into a local vector, so out is replaced only on success and keeps its
// contents on failure. An empty file gives an empty vector and true.
bool ReadFile(std::string_view path, std::vector<std::uint8_t>& out) {
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    std::vector<std::uint8_t> data;
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (ok) out = std::move(data);
    return ok;
}

bool WriteFileAtomic(std::string_view path, const void* data, std::size_t size) {
    return WriteFileAtomic(path, [data, size](std::FILE* f) {
        // A zero size writes nothing and succeeds, which leaves an empty file.
        return size == 0 || std::fwrite(data, 1, size, f) == size;
    });
}

bool WriteFileAtomic(std::string_view path, const std::function<bool(std::FILE*)>& writer) {
    const std::string target = FindPath(path);
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // A path ending in '/' names no file and is refused.
    if (name.empty()) return false;
    // The temporary file sits beside the target, so the rename stays on one file system:
    // "g/Save/a.dat" gives "g/Save/.a.dat.XXXXXX". mkstemp replaces the X's and creates the file
    // exclusively.
    std::string tmp = (slash == std::string::npos ? std::string() : dir) + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    // Keep the old file's permissions; a new file gets the usual ones.
    struct stat st;
    ::fchmod(fd, ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    bool ok = writer(f);
    // fflush moves the stream buffer to the descriptor and fsync moves it to disk before the
    // rename, so a crash leaves either the old contents or the new.
    ok = ok && std::fflush(f) == 0 && !std::ferror(f) && ::fsync(fd) == 0;
    // fclose runs even after a failure, which frees the stream and closes fd with it.
    ok = (std::fclose(f) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
    // Checked on the resolved target with lstat, before the source is opened.
    if (failIfExists && Exists(FindPath(to))) return false;
    std::FILE* src = OpenFile(from, "rb");
    if (!src) return false;
    // Streams the source into the temporary file; a short write or a read error returns false, and
    // WriteFileAtomic then removes the temporary file. The copy's mode comes from an existing
    // target or 0644, never from the source.
    const bool ok = WriteFileAtomic(to, [src](std::FILE* out) {
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, src)) > 0)
            if (std::fwrite(buf, 1, n, out) != n) return false;
        return !std::ferror(src);
    });
    std::fclose(src);
    return ok;
}

// ---- ByteReader / ByteWriter

bool ByteReader::Seek(std::size_t offset) {
    // Seeking to exactly size_ (the end) is allowed. Once failed, every later Seek, Skip and read
    // fails as well.
    if (!ok_ || offset > size_) {
        ok_ = false;
        return false;
    }
    pos_ = offset;
    return true;
}

const std::uint8_t* ByteReader::Take(std::size_t n) {
    // Written as n > size_ - pos_ so pos_ + n cannot wrap; this holds because Seek and Take never
    // let pos_ pass size_.
    if (!ok_ || n > size_ - pos_) {
        ok_ = false;
        return nullptr;
    }
    const std::uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
}

std::uint8_t ByteReader::U8() {
    const std::uint8_t* p = Take(1);
    // A failed read returns 0; only Ok() tells it apart from a real zero.
    return p ? *p : 0;
}

std::uint16_t ByteReader::U16() {
    const std::uint8_t* p = Take(2);
    // Little-endian, so the bytes 0x34 0x12 give 0x1234.
    return p ? LoadU16(p) : 0;
}

std::uint32_t ByteReader::U32() {
    const std::uint8_t* p = Take(4);
    return p ? LoadU32(p) : 0;
}

bool ByteReader::Bytes(void* out, std::size_t n) {
    const std::uint8_t* p = Take(n);
    if (!p) return false;
    // For n == 0, out is never touched. On failure, out is left unwritten.
    if (n) std::memcpy(out, p, n);
    return true;
}

void ByteWriter::U16(std::uint16_t v) {
    std::uint8_t b[2];
    // 0x1234 appends 0x34, then 0x12.
    StoreU16(b, v);
    out_.insert(out_.end(), b, b + 2);
}

void ByteWriter::U32(std::uint32_t v) {
    std::uint8_t b[4];
    StoreU32(b, v);
    out_.insert(out_.end(), b, b + 4);
}

void ByteWriter::Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + n);
}

}  // namespace ui
