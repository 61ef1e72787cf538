// Pack reader fuzz target: the input is a pack file. Opens it, then looks up,
// opens, reads, seeks and streams every member, decoded and raw.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "media/Qvpack.h"

namespace {

// The pack file: a file in memory, named by its /proc path, that every input
// rewrites. A file on disk cost most of a run in the file system (a truncated file
// is written back as it is closed); without memory files, one in /tmp serves.
struct PackFile {
    PackFile() : fd(memfd_create("fuzz_qvpack", 0)) {
        path = fd >= 0 ? "/proc/self/fd/" + std::to_string(fd)
                       : "/tmp/fuzz_qvpack_" + std::to_string(getpid()) + ".pak";
    }
    bool Write(const std::uint8_t* data, std::size_t size) const {
        if (fd >= 0)
            return ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        const bool ok = std::fwrite(data, 1, size, f) == size;
        return std::fclose(f) == 0 && ok;
    }
    int fd;
    std::string path;
};

// What an input may spend in decoding. The format lets a few kilobytes declare tens of
// megabytes decoded, and a grown corpus fills up with such members: decoded whole, each
// costs tens of milliseconds, and past its first blocks it is the same code on other
// bytes. Members are decoded whole, by handle and as a stream, while the input's
// budget lasts; of a larger one the first blocks are decoded from the pack file into a
// sink that then stops the decoder, so it still meets the stream, and the refusal of a
// size the stream cannot reach still runs.
constexpr std::uint32_t kDecodeBudget = 1u << 20;
constexpr std::size_t kExtractBytes = 64u << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const PackFile file;
    if (!file.Write(data, size)) return 0;

    // One pack for the whole run, as the game keeps its packs: the buffers it keeps
    // from one member to the next serve the next input too.
    static TQvPack pack;
    if (!pack.LoadPack(file.path.c_str())) return 0;
    std::vector<std::uint8_t> buf(4096);
    std::uint32_t budget = kDecodeBudget;
    for (int i = 0; i < pack.GetFileNum() && i < 64; ++i) {
        const std::string name = pack.GetFileName(i);
        const int index = pack.CheckFileName(name.c_str());
        const QvFileTable2* record = pack.Record(index);
        const bool whole = record && record->size <= budget;
        if (whole) budget -= record->size;
        for (bool decode : {true, false}) {
            if (decode && !whole) continue;
            QvFILE* h = pack.QvfopenComp(name.c_str(), decode);
            if (!h) continue;
            if (!decode && !whole && record->compressed) {
                if (std::FILE* f = std::fopen(file.path.c_str(), "rb")) {
                    std::size_t left = kExtractBytes;
                    if (fseeko(f, kQvPackHeaderSize + off_t{record->offset}, SEEK_SET) == 0)
                        (void)pack.StreamDecode(
                            [&left](const std::uint8_t*, std::size_t n) {
                                if (n > left) return false;
                                left -= n;
                                return true;
                            },
                            f, record->storedSize, record->size);
                    std::fclose(f);
                }
            }
            pack.Qvfsize(h);
            pack.Qvdsize(h);
            pack.QvIsComp(h);
            while (pack.Qvfread(buf.data(), 7, 100, h) > 0) {
            }
            pack.Qvfseek(h, -3, 2);
            pack.Qvfread(buf.data(), 4, 1000, h);
            pack.Qvfseek(h, 5, 0);
            int pos = 0;
            pack.Qvfgetpos(h, &pos);
            pack.Qvfsetpos(h, &pos);
            pack.Qvfread(buf.data(), 1, 1, h);
            pack.Qvfclose(h);
        }
        // As a stream: every member the budget decodes whole, and every member the pack
        // refuses before decoding any of it, whatever size it declares (the path where
        // the member's stream cannot be made).
        if ((whole || !pack.RecordDecodable(index)) && pack.OpenFile(name)) pack.CloseFile();
    }
    pack.EndPack();
    return 0;
}
