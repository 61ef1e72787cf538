/*
 * Reads and writes a pack file made of a fixed header (magic, version, data-area size and member
 * count), a data area of member bytes, and a table of fixed-size name records placed right after
 * the data area. LoadPack reads the header and table into header_ and table_, widening old-format
 * records as it goes. Members are found by name through CheckFileName and read through QvFILE
 * handles, either raw from the pack file or, for compressed members, decoded whole into memory
 * with the Orvane codec. Additions overwrite the on-disk table and change only header_ and table_
 * in memory, so EndPack must run to write both back and truncate the file; the destructor and each
 * new open call it. filePos_ caches the shared FILE position so reads can skip seeks, and decode
 * buffers are recycled through spare_.
 */
#include "media/Qvpack.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "media/Orvane.h"
#include "platform/Big5.h"
#include "platform/Files.h"

namespace {

// Marks filePos_ as unknown, so the next SeekFile always calls fseeko; no real pack offset reaches
// this value.
constexpr std::uint64_t kUnknownPos = ~std::uint64_t{0};
// Chunk size for plain copies, and the 32 KB unit the progress percentage falls back to for large
// totals.
constexpr std::uint32_t kCopyChunk = 32768;
// Codec reads and writes move one Orvane block at a time.
constexpr std::uint32_t kCodecChunk = orvane::kBlockSize;
// At or below this total, done * 100 / total is computed directly. Above it, both values are
// shifted right by 15 first. For a 100 MiB total with 50 MiB done, that is 1600 * 100 / 3200 = 50.
constexpr std::uint64_t kPercentDirect = 67108864;  // above this, percent from 32 KB units

// A compressed member's size must lie within what its stored bytes can expand to and
// within the reader's ceiling; checked before anything is allocated from it.
bool DecodableSize(std::uint32_t size, std::uint32_t stored) {
    // The product is taken in 64 bits, so a large stored size cannot wrap the limit.
    return size <= kQvMaxMemberSize && size <= std::uint64_t{stored} * orvane::kMaxExpansion;
}

bool Seek(std::FILE* f, std::uint64_t pos) {
    // Positions are 64-bit file offsets, passed through off_t so packs past 2 GB can be addressed.
    return fseeko(f, static_cast<off_t>(pos), SEEK_SET) == 0;
}

// Upper-cases ASCII letters; the byte after a Big5 lead byte stays.
// Upper-cases the ASCII letters of a name in place, leaving Big5 trail bytes as they are.
void UpperInPlace(char* s) {
    // Big5 trail bytes may fall in the ASCII letter range, so each one is skipped together with
    // its lead byte.
    for (std::size_t i = 0; s[i]; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (ui::IsBig5Lead(c)) {
            // A lead byte just before the terminator has no trail. Stopping here keeps the loop
            // from stepping over the terminator.
            if (!s[i + 1]) break;
            ++i;
            continue;
        }
        if (c >= 'a' && c <= 'z') s[i] = static_cast<char>(c - 'a' + 'A');
    }
}

// Lays out one table record in the current format at fixed offsets (name at 0, ext at 21, then
// offset, size, stored size and the compressed flag). This is the inverse of the parsing in
// LoadPack.
void EncodeRecord(const QvFileTable2& r, std::uint8_t* p) {
    // Zeroing first leaves every byte that no field covers as zero in the written table.
    std::memset(p, 0, kQvFileTable2Size);
    std::memcpy(p, r.name, kQvNameLen);
    std::memcpy(p + 21, r.ext, kQvExtLen);
    ui::StoreU32(p + 24, r.offset);
    ui::StoreU32(p + 28, r.size);
    ui::StoreU32(p + 32, r.storedSize);
    p[36] = r.compressed;
}

}  // namespace

// ---------------------------------------------------------------- TMemoryStream

void TMemoryStream::SetSize(std::int64_t size) {
    // A negative size empties the buffer instead of wrapping to a huge size_t.
    data_.resize(static_cast<std::size_t>(size < 0 ? 0 : size));
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, int origin) {
    // Any origin other than current or end counts from the start.
    std::int64_t base = origin == soFromCurrent ? pos_ : origin == soFromEnd ? Size() : 0;
    // The position is clamped at zero but may pass the end. Read then returns 0, and Write grows
    // the buffer to reach it.
    pos_ = std::max<std::int64_t>(0, base + offset);
    return pos_;
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    // Reads stop at the end of the data, returning fewer bytes than asked, or 0 when the position
    // is at or past the end.
    if (count <= 0 || pos_ >= Size()) return 0;
    const std::int64_t n = std::min(count, Size() - pos_);
    std::memcpy(buffer, data_.data() + pos_, static_cast<std::size_t>(n));
    pos_ += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0) return 0;
    // Writing past the end grows the buffer first. A gap left by an earlier seek past the end is
    // filled by this resize.
    if (pos_ + count > Size()) data_.resize(static_cast<std::size_t>(pos_ + count));
    std::memcpy(data_.data() + pos_, buffer, static_cast<std::size_t>(count));
    pos_ += count;
    return count;
}

// ---------------------------------------------------------------- opening and closing

TQvPack::~TQvPack() { EndPack(); }

// The mode decides between "rb" and "r+b" when a pack is opened, so it is frozen while one is
// open.
void TQvPack::SetReadOnly(bool readOnly) {
    if (!IsOpen()) readOnly_ = readOnly;
}

// An empty path means close the current pack, and counts as success.
bool TQvPack::OpenPack(const std::string& path) {
    if (path.empty()) {
        ClosePack();
        return true;
    }
    return LoadPack(path.c_str());
}

bool TQvPack::LoadPack(const char* path) {
    // Any pack already open is finished first, writing back its pending changes.
    EndPack();
    if (!path) return false;
    std::FILE* f = ui::OpenFile(path, readOnly_ ? "rb" : "r+b");
    if (!f) return false;
    // Every failure after the open goes through here, so the file is closed and no half-read
    // header or table survives.
    auto fail = [&] {
        std::fclose(f);
        table_.clear();
        header_ = QvPackHeader{};
        return false;
    };
    // The file's length bounds the data area and table checked below.
    if (fseeko(f, 0, SEEK_END) != 0) return fail();
    const off_t end = ftello(f);
    if (end < 0 || !Seek(f, 0)) return fail();
    const std::uint64_t fileSize = static_cast<std::uint64_t>(end);

    std::uint8_t h[kQvPackHeaderSize];
    // The header is read as raw bytes and decoded field by field at fixed offsets.
    if (std::fread(h, 1, sizeof h, f) != sizeof h) return fail();
    std::memcpy(header_.magic, h, 6);
    header_.version = ui::LoadU16(h + 6);
    header_.dataSize = ui::LoadU32(h + 8);
    header_.count = ui::LoadU32(h + 12);
    std::uint64_t pos = kQvPackHeaderSize;

    // Only the two known versions are accepted. Their records differ in width, and the old one
    // lacks the stored size and compressed flag.
    int recordSize;
    if (header_.version == kQvPackVersion)
        recordSize = kQvFileTable2Size;
    else if (header_.version == kQvPackVersionOld)
        recordSize = kQvFileTableSize;
    else
        return fail();

    // The data area and the whole table must lie inside the file before anything
    // is allocated from the count.
    const std::uint64_t tableAt = kQvPackHeaderSize + std::uint64_t{header_.dataSize};
    // This is computed in 64 bits, so even a count of 0xFFFFFFFF cannot wrap.
    const std::uint64_t tableBytes = std::uint64_t{header_.count} * recordSize;
    // Subtracting instead of adding avoids overflow. In a 1000-byte file with the table at 950, at
    // most 50 bytes of records pass, and a huge count is refused before any allocation.
    if (tableAt > fileSize || tableBytes > fileSize - tableAt) return fail();

    table_.clear();
    try {  // the table is bounded by the file, but memory may still run out
        if (header_.count > 0) {
            std::vector<std::uint8_t> raw(tableBytes);
            if (!Seek(f, tableAt) || std::fread(raw.data(), 1, raw.size(), f) != raw.size())
                return fail();
            // The FILE now stands just past the table. With no records it is still just past the
            // header, and filePos_ takes this value.
            pos = tableAt + tableBytes;
            // Records are decoded from one bulk read rather than read one by one.
            table_.resize(header_.count);
            for (std::uint32_t i = 0; i < header_.count; ++i) {
                const std::uint8_t* p = raw.data() + std::size_t{i} * recordSize;
                QvFileTable2& r = table_[i];
                std::memcpy(r.name, p, kQvNameLen);
                std::memcpy(r.ext, p + 21, kQvExtLen);
                r.offset = ui::LoadU32(p + 24);
                r.size = ui::LoadU32(p + 28);
                // An old-format record stores no stored size or flag. It is taken as uncompressed,
                // with its stored size equal to its size.
                if (recordSize == kQvFileTable2Size) {
                    r.storedSize = ui::LoadU32(p + 32);
                    r.compressed = p[36] != 0 ? 1 : 0;
                } else {
                    r.storedSize = r.size;
                    r.compressed = 0;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return fail();
    }
    // EndPack always writes the current format, so a modified old pack is rewritten with wide
    // records.
    header_.version = kQvPackVersion;  // an older table is widened in memory
    file_ = f;
    fileSize_ = fileSize;
    // The cached position matches where the reads above left the FILE, so the first member read
    // may skip its seek.
    filePos_ = pos;
    modified_ = false;
    packName_ = path;
    return true;
}

// Returns true when nothing is open. Otherwise it returns false if writing back the header or
// table, the flush, the truncation or the close fails. All state is reset either way.
bool TQvPack::EndPack() {
    if (!file_) return true;
    // The current member stream is released before the pack it came from goes away.
    CloseFile();
    bool ok = true;
    if (modified_) {
        std::uint8_t h[kQvPackHeaderSize] = {};
        std::memcpy(h, header_.magic, 6);
        ui::StoreU16(h + 6, kQvPackVersion);
        ui::StoreU32(h + 8, header_.dataSize);
        ui::StoreU32(h + 12, header_.count);
        // The header is only written when something changed. An unmodified pack, old format
        // included, is left exactly as it was.
        ok = Seek(file_, 0) && std::fwrite(h, 1, sizeof h, file_) == sizeof h;
        const std::uint64_t tableAt = kQvPackHeaderSize + std::uint64_t{header_.dataSize};
        if (ok && header_.count > 0) {
            // The table is written after the data area, which additions have extended over the old
            // table's place.
            std::vector<std::uint8_t> raw(std::size_t{header_.count} * kQvFileTable2Size);
            for (std::uint32_t i = 0; i < header_.count; ++i)
                EncodeRecord(table_[i], raw.data() + std::size_t{i} * kQvFileTable2Size);
            ok =
                Seek(file_, tableAt) && std::fwrite(raw.data(), 1, raw.size(), file_) == raw.size();
        }
        // Nothing stays behind the table (a failed addition may have written there).
        ok = ok && std::fflush(file_) == 0 &&
             ftruncate(fileno(file_), static_cast<off_t>(tableAt + std::uint64_t{header_.count} *
                                                                       kQvFileTable2Size)) == 0;
    }
    // The close result counts too, since buffered writes may only fail here.
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    table_.clear();
    header_ = QvPackHeader{};
    modified_ = false;
    filePos_ = 0;
    fileSize_ = 0;
    packName_.clear();
    return ok;
}

// Creates or truncates the file and writes a header with the default magic, the current version,
// and a zero data size and count.
bool TQvPack::NewPack(const char* path) {
    if (readOnly_ || !path) return false;
    EndPack();
    // "w+b" empties any existing file at this path.
    std::FILE* f = ui::OpenFile(path, "w+b");
    if (!f) return false;
    header_ = QvPackHeader{};
    std::uint8_t h[kQvPackHeaderSize] = {};
    std::memcpy(h, header_.magic, 6);
    ui::StoreU16(h + 6, kQvPackVersion);
    // The flush makes a write error show up now rather than at close.
    if (std::fwrite(h, 1, sizeof h, f) != sizeof h || std::fflush(f) != 0) {
        std::fclose(f);
        return false;
    }
    file_ = f;
    table_.clear();
    // The FILE's position is left unknown, so the first use always seeks.
    filePos_ = kUnknownPos;
    fileSize_ = kQvPackHeaderSize;
    // A pack with no additions needs no write-back. EndPack leaves the header-only file as it is.
    modified_ = false;
    packName_ = path;
    return true;
}

// ---------------------------------------------------------------- names

int TQvPack::GetFileNum() const { return file_ ? static_cast<int>(header_.count) : 0; }

// Returns null when no pack is open or the index is out of range, so every name and handle query
// below is bounds-checked here.
const QvFileTable2* TQvPack::Record(int index) const {
    if (!file_ || index < 0 || static_cast<std::size_t>(index) >= table_.size()) return nullptr;
    return &table_[static_cast<std::size_t>(index)];
}

// Checks that the member's bytes lie wholly inside the data area, which is what lets a handle read
// them without leaving it.
bool TQvPack::RecordFits(int index) const {
    const QvFileTable2* r = Record(index);
    if (!r) return false;
    // A compressed member occupies its stored size on disk; an uncompressed one occupies its size.
    const std::uint64_t bytes = r->compressed ? r->storedSize : r->size;
    // For example, offset 100 with 50 stored bytes in a 140-byte data area ends at 150, so the
    // record does not fit.
    return std::uint64_t{r->offset} + bytes <= header_.dataSize;
}

// Fitting alone is enough for raw reads. Decoding also needs a declared size that the stored bytes
// can expand to.
bool TQvPack::RecordDecodable(int index) const {
    if (!RecordFits(index)) return false;
    const QvFileTable2& r = table_[static_cast<std::size_t>(index)];
    return !r.compressed || DecodableSize(r.size, r.storedSize);
}

// Writes "NAME.EXT" into out, which must hold kQvMaxNameLen + 1 bytes. A deleted record, with
// zeroed name and ext, yields an empty string.
bool TQvPack::GetFileName(int index, char* out) const {
    const QvFileTable2* r = Record(index);
    if (!r || !out) return false;
    int n = 0;
    // Name fields need not be NUL-terminated, so copying also stops at the field length.
    for (int i = 0; i < kQvNameLen && r->name[i]; ++i) out[n++] = r->name[i];
    // The dot is added only when there is an extension, so "README" with no ext stays as it is.
    if (r->ext[0]) {
        out[n++] = '.';
        for (int i = 0; i < kQvExtLen && r->ext[i]; ++i) out[n++] = r->ext[i];
    }
    // Each path ends the string here, including the empty result.
    out[n] = '\0';
    return true;
}

std::string TQvPack::GetFileName(int index) const {
    char buf[kQvMaxNameLen + 1];
    return GetFileName(index, buf) ? std::string(buf) : std::string();
}

// Matches names case-insensitively for ASCII letters. It returns the first record that fits the
// data area, else the first damaged record with that name, else -1. When names are duplicated, the
// first whole one wins.
int TQvPack::CheckFileName(const char* name) const {
    if (!file_ || !name) return -1;
    const std::size_t len = std::strlen(name);
    // An empty name would match a deleted record.
    if (len == 0 || len > static_cast<std::size_t>(kQvMaxNameLen)) return -1;
    // Names longer than kQvMaxNameLen were refused above, so the copy and its terminator fit.
    char want[kQvMaxNameLen + 1];
    std::memcpy(want, name, len + 1);
    UpperInPlace(want);
    // Each record's name is built and compared on the stack: a lookup walks the whole
    // table, and a pack is opened member by member.
    char buf[kQvMaxNameLen + 1];
    // A record whose bytes lie past the data area still lists the member: it is found
    // when no whole record has the name, and refused when opened, so that callers tell
    // a damaged member from a missing one.
    int damaged = -1;
    // Every record is compared, deleted ones included. Their names come out empty, and an empty
    // wanted name never gets this far.
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const int index = static_cast<int>(i);
        GetFileName(index, buf);
        UpperInPlace(buf);
        // Both sides are upper-cased, so "readme.txt" finds a record stored as "README.TXT".
        if (std::strcmp(buf, want) != 0) continue;
        if (RecordFits(index)) return index;
        if (damaged < 0) damaged = index;
    }
    return damaged;
}

// Splits at the first dot. Up to kQvNameLen characters go to the name and up to kQvExtLen to the
// ext; anything longer is dropped. For example, "readme.txt" gives "readme" and "txt", and a null
// name leaves both fields empty.
void TQvPack::MakeFTName(QvFileTable2& record, const char* name) {
    std::memset(record.name, 0, sizeof record.name);
    std::memset(record.ext, 0, sizeof record.ext);
    if (!name) return;
    std::size_t i = 0;
    // The loop keeps scanning past the name field's length so that it still finds the dot.
    for (; name[i] && name[i] != '.'; ++i)
        if (i < static_cast<std::size_t>(kQvNameLen)) record.name[i] = name[i];
    // With no dot, the ext stays all zeros, and GetFileName adds no dot for it.
    if (name[i] == '.') {
        ++i;
        for (int k = 0; k < kQvExtLen && name[i + k]; ++k) record.ext[k] = name[i + k];
    }
}

// ---------------------------------------------------------------- handles

bool TQvPack::SeekFile(std::uint64_t pos) {
    // Seeks only when the cached position differs. A failed seek clears the cache, so the next
    // call tries again.
    if (pos == filePos_) return true;
    if (!Seek(file_, pos)) {
        filePos_ = kUnknownPos;
        return false;
    }
    filePos_ = pos;
    return true;
}

// With decode false, a compressed member is opened as its raw stored stream, so it can be copied
// as is. With decode true, it is decoded whole into the handle's buffer. A damaged record found by
// name is refused here.
QvFILE* TQvPack::QvfopenComp(const char* name, bool decode) {
    const int index = CheckFileName(name);
    // A member decoded into memory must declare a size its stream can reach and the
    // reader is willing to hold.
    if (index < 0 || !(decode ? RecordDecodable(index) : RecordFits(index))) return nullptr;
    const QvFileTable2& r = table_[static_cast<std::size_t>(index)];
    // Allocation failure yields a null handle rather than an exception.
    auto* h = new (std::nothrow) QvFILE;
    if (!h) return nullptr;
    h->index = index;
    // Record offsets count from the start of the data area, which begins right after the header.
    h->dataOffset = kQvPackHeaderSize + std::uint64_t{r.offset};
    h->size = r.size;
    // Uncompressed members store their own size, so both sizes agree on the handle.
    h->storedSize = r.compressed ? r.storedSize : r.size;
    h->compressed = r.compressed ? 1 : 0;
    h->position = 0;
    if (h->compressed && decode) {
        // The decode buffer starts as the spare one, and its old room can spare an allocation.
        h->buffer = spare_.Take();
        bool ok = SeekFile(h->dataOffset);
        ok = ok && FileDecode(h->buffer, file_, h->storedSize, h->size);
        // The decoder reads whole chunks; where it stopped is not worth tracking.
        filePos_ = kUnknownPos;
        // A failed decode gives the buffer back to the spare pool before the handle is freed.
        if (!ok) {
            KeepSpare(std::move(h->buffer));
            delete h;
            return nullptr;
        }
        h->decoded = true;
    }
    return h;
}

bool TQvPack::Qvfclose(QvFILE* handle) {
    if (!handle) return false;
    KeepSpare(std::move(handle->buffer));
    delete handle;
    return true;
}

// Qvfsize gives the member's full size; Qvdsize gives the bytes it occupies in the pack. Both are
// 0 without an open pack or a handle.
std::uint32_t TQvPack::Qvfsize(const QvFILE* handle) const {
    return file_ && handle ? handle->size : 0;
}
std::uint32_t TQvPack::Qvdsize(const QvFILE* handle) const {
    return file_ && handle ? handle->storedSize : 0;
}
bool TQvPack::QvIsComp(const QvFILE* handle) const { return file_ && handle && handle->compressed; }

namespace {
// A compressed handle left undecoded reads its stored stream, so its end is the stored size rather
// than the member size.
std::int64_t EndOf(const QvFILE* h) {
    return h->compressed && !h->decoded ? h->storedSize : h->size;
}
std::int64_t Clamp(std::int64_t v, std::int64_t end) { return std::clamp<std::int64_t>(v, 0, end); }
}  // namespace

// Origins are 0 for the start, 1 for the current position and 2 for the end. An unknown origin
// keeps the position, and the result is always clamped to the member. With size 100, an offset of
// -10 from the end gives 90, and then +50 from there clamps to 100.
bool TQvPack::Qvfseek(QvFILE* handle, int offset, int origin) {
    if (!file_ || !handle) return false;
    std::int64_t pos = handle->position;
    switch (origin) {
        case 0:
            pos = offset;
            break;
        case 1:
            pos += offset;
            break;
        case 2:
            pos = EndOf(handle) + offset;
            break;
        default:
            break;
    }
    // Seeking never fails for range: out-of-range targets are clamped rather than refused.
    handle->position = Clamp(pos, EndOf(handle));
    return true;
}

bool TQvPack::Qvfgetpos(const QvFILE* handle, int* pos) const {
    if (!file_ || !handle || !pos) return false;
    *pos = static_cast<int>(handle->position);
    return true;
}

// A stored position is clamped the same way as a seek.
bool TQvPack::Qvfsetpos(QvFILE* handle, const int* pos) {
    if (!file_ || !handle || !pos) return false;
    handle->position = Clamp(*pos, EndOf(handle));
    return true;
}

// Returns the number of whole items read. Items are trimmed so that none reaches past the member's
// end.
std::uint32_t TQvPack::Qvfread(void* buffer, std::uint32_t itemSize, std::uint32_t count,
                               QvFILE* handle) {
    if (!file_ || !handle || itemSize == 0 || !buffer) return 0;
    const std::int64_t limit = EndOf(handle);
    handle->position = Clamp(handle->position, limit);
    // The product is 64-bit, so it cannot wrap.
    const std::uint64_t total = std::uint64_t{itemSize} * count;  // 64 bits: no wrap
    const std::uint64_t pos = static_cast<std::uint64_t>(handle->position);
    std::uint64_t items = count;
    if (pos + total > static_cast<std::uint64_t>(limit)) {
        const std::uint64_t over = pos + total - static_cast<std::uint64_t>(limit);
        // Only whole items are read. With 10 bytes left and 4-byte items, 5 items asked from 20
        // bytes before the end lose (10 + 3) / 4 = 3, so 2 items (8 bytes) are read.
        items -= (over + itemSize - 1) / itemSize;
    }
    if (items == 0) return 0;
    const std::uint64_t bytes = items * itemSize;
    // A decoded member is served from memory. The clamp above keeps pos + bytes within the
    // buffer's size.
    if (handle->decoded) {
        std::memcpy(buffer, handle->buffer.data() + pos, bytes);
        handle->position += static_cast<std::int64_t>(bytes);
        return static_cast<std::uint32_t>(items);
    }
    // Raw reads go through the shared FILE at the member's absolute offset.
    if (!SeekFile(handle->dataOffset + pos)) return 0;
    const std::size_t got = std::fread(buffer, itemSize, items, file_);
    handle->position += static_cast<std::int64_t>(got * itemSize);
    // A full read advances the cache by exactly the bytes read. A short read leaves the real
    // position unknown.
    if (got == items)
        filePos_ += got * itemSize;
    else
        filePos_ = kUnknownPos;  // a part item may have been read; seek next time
    return static_cast<std::uint32_t>(got);
}

// ---------------------------------------------------------------- streams

std::unique_ptr<TMemoryStream> TQvPack::QvMakeStream(const char* name) {
    // Opens the named member (decoded when compressed) and copies it into a new stream positioned
    // at 0. It returns null if the member is missing, too large or unreadable, or if memory runs
    // out.
    QvFILE* h = Qvfopen(name);
    if (!h) return nullptr;
    const std::uint32_t size = Qvfsize(h);
    std::unique_ptr<TMemoryStream> stream;
    bool ok = size <= kQvMaxMemberSize;
    // A member decoded whole is handed over as it is, not copied.
    const bool whole = h->decoded && h->buffer.size() == size;
    // Allocation failures only mark the stream as failed, so the handle is still closed below.
    try {
        if (ok) {
            stream = std::make_unique<TMemoryStream>();
            if (whole)
                stream->Assign(std::move(h->buffer));
            else
                stream->SetSize(size);
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // A moved-in buffer needs no read. An empty member skips the read, since its memory may have
    // no address.
    ok = ok && (whole || size == 0 || Qvfread(stream->Memory(), 1, size, h) == size);
    Qvfclose(h);
    if (!ok) return nullptr;
    // Both paths leave the stream positioned at its start.
    stream->SetPosition(0);
    return stream;
}

// The spare keeps only the largest buffer offered so far that is not over kSpareLimit. Any other
// buffer is freed when this call returns.
void TQvPack::KeepSpare(std::vector<std::uint8_t> bytes) {
    if (bytes.capacity() <= spare_.Capacity() || bytes.capacity() > kSpareLimit) return;
    spare_ = ui::KeptBuffer(std::move(bytes));
}

// Replaces the current member stream with the named member. An empty name only drops the old one.
// On failure, no stream and no name are left.
bool TQvPack::OpenFile(const std::string& name) {
    // The old stream's memory is offered to the spare before it is dropped, so the next decode can
    // reuse it.
    if (Stream) KeepSpare(Stream->Release());
    Stream.reset();
    fileName_ = name;
    if (name.empty()) return true;
    Stream = QvMakeStream(name.c_str());
    if (!Stream) {
        fileName_.clear();
        return false;
    }
    return true;
}

// The name is cleared only when a stream was open.
void TQvPack::CloseFile() {
    if (Stream) {
        KeepSpare(Stream->Release());
        Stream.reset();
        fileName_.clear();
    }
}

// ---------------------------------------------------------------- progress

void TQvPack::ProgressStart() {
    // Progress is reported only when a handler is set. Each run starts at 0 percent.
    if (!OnProgress) return;
    progPercent_ = 0;
    OnProgress(this);
}

// The percentage is left in progPercent_ for the handler, which receives the pack itself. A zero
// total counts as complete.
void TQvPack::Progress(std::uint64_t done, std::uint64_t total) {
    if (!OnProgress) return;
    if (total == 0)
        progPercent_ = 100;
    else if (total <= kPercentDirect)
        progPercent_ = static_cast<int>(done * 100 / total);
    else
        progPercent_ = static_cast<int>((done >> 15) * 100 / (total >> 15));
    OnProgress(this);
}

// ---------------------------------------------------------------- copy and codec loops

bool TQvPack::FileCopy(std::FILE* dest, std::FILE* source, std::uint32_t length) {
    // Copies length bytes from the current position of source to the current position of dest in
    // 32 KB chunks. Progress is reported after each read and before each write. For 70000 bytes,
    // that is two whole chunks and a 4464-byte rest, reported at 32768, 65536 and 70000.
    if (!dest || !source) return false;
    std::vector<std::uint8_t> buf(kCopyChunk);
    ProgressStart();
    std::uint64_t done = 0;
    const std::uint32_t whole = length / kCopyChunk, rest = length % kCopyChunk;
    for (std::uint32_t i = 0; i < whole; ++i) {
        if (std::fread(buf.data(), 1, kCopyChunk, source) != kCopyChunk) return false;
        done += kCopyChunk;
        Progress(done, length);
        if (std::fwrite(buf.data(), 1, kCopyChunk, dest) != kCopyChunk) return false;
    }
    if (rest > 0) {
        if (std::fread(buf.data(), 1, rest, source) != rest) return false;
        Progress(length, length);
        if (std::fwrite(buf.data(), 1, rest, dest) != rest) return false;
    }
    return true;
}

// Reads from the handle's current position through the source pack, so the copied bytes are raw or
// decoded just as the handle serves them. Writing starts at dest's position on entry.
bool TQvPack::PackCopy(std::FILE* dest, TQvPack* source, QvFILE* handle, std::uint32_t length) {
    if (!dest || !source || !handle) return false;
    std::vector<std::uint8_t> buf(kCopyChunk);
    // The destination position is kept here: the source may be this very pack.
    off_t writeAt = ftello(dest);
    // Without a known write position, no chunk could be placed safely, so the copy is refused.
    if (writeAt < 0) return false;
    ProgressStart();
    std::uint64_t done = 0;
    while (done < length) {
        const std::uint32_t n =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(kCopyChunk, length - done));
        if (source->Qvfread(buf.data(), 1, n, handle) != n) return false;
        done += n;
        Progress(n == kCopyChunk ? done : length, length);
        // The seek before each write is needed because Qvfread may have moved a FILE shared with
        // dest.
        if (fseeko(dest, writeAt, SEEK_SET) != 0 || std::fwrite(buf.data(), 1, n, dest) != n)
            return false;
        writeAt += n;
        // Writing into this pack's own FILE makes the cached position stale.
        if (dest == file_) filePos_ = kUnknownPos;
    }
    return true;
}

// Encodes length bytes from source into dest and returns the number of encoded bytes written, or
// -1 on any failure.
std::int64_t TQvPack::FileEncode(std::FILE* dest, std::FILE* source, std::uint32_t length) {
    if (!dest || !source) return -1;
    TOrvaneEncode encoder;
    // The encoder is sized up front by the input length, and it always writes through its returned
    // output block.
    const std::uint8_t* out = encoder.Open(length);
    if (!out) return -1;
    std::vector<std::uint8_t> buf(kCodecChunk);
    ProgressStart();
    std::uint64_t done = 0;
    std::int64_t written = 0;
    while (!encoder.Done()) {
        const std::uint32_t n =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(kCodecChunk, length - done));
        // Once the input is used up, Encode still runs until the encoder reports done, with no new
        // bytes read.
        if (n > 0) {
            if (std::fread(buf.data(), 1, n, source) != n) return -1;
            done += n;
            Progress(done, length);
        }
        const int k = encoder.Encode(buf.data());
        if (k > 0 &&
            std::fwrite(out, 1, static_cast<std::size_t>(k), dest) != static_cast<std::size_t>(k))
            return -1;
        written += k;
    }
    return written;
}

// Reads exactly stored bytes at most, one codec chunk at a time, and hands each decoded block to
// sink. A false return from sink stops the decode. Success needs the decoder to finish without
// failure and to produce exactly size bytes.
bool TQvPack::StreamDecode(const DecodeSink& sink, std::FILE* source, std::uint32_t stored,
                           std::uint32_t size) {
    // The size limits are checked before the decoder is opened, so a bogus declared size allocates
    // nothing.
    if (!source || !DecodableSize(size, stored)) return false;
    TOrvaneDecode decoder;
    const std::uint8_t* block = decoder.Open(size, stored);
    if (!block) return false;
    std::vector<std::uint8_t> buf(kCodecChunk);
    ProgressStart();
    std::uint64_t read = 0, written = 0;
    while (!decoder.Done()) {
        // Input is read only when the decoder asks for it, so a stream never reads past its stored
        // bytes.
        if (decoder.NeedInput()) {
            const std::uint32_t n =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(kCodecChunk, stored - read));
            if (std::fread(buf.data(), 1, n, source) != n) return false;
            read += n;
            Progress(read, stored);
        }
        // A call may yield no output (k of 0 or less), for example while the decoder is still
        // consuming input.
        const int k = decoder.Decode(buf.data());
        if (k > 0) {
            if (!sink(block, static_cast<std::size_t>(k))) return false;
            written += static_cast<std::uint64_t>(k);
        }
    }
    // A stream that ends short or runs long fails even if the decoder itself raised no error.
    return !decoder.Failed() && written == size;
}

// Decodes into dest, leaving it either exactly size bytes long or empty on failure.
bool TQvPack::FileDecode(std::vector<std::uint8_t>& dest, std::FILE* source, std::uint32_t stored,
                         std::uint32_t size) {
    // Any earlier contents are dropped, while their capacity stays for reuse.
    dest.clear();
    bool ok = false;
    try {
        // Room for the declared size (which the stored bytes can reach and the reader
        // allows) is reserved once, unless `dest` has it already; each block is copied
        // in as it comes, so a damaged stream that stops early touches little of it.
        // Nothing goes in past the declared size, whatever room `dest` has.
        if (DecodableSize(size, stored)) dest.reserve(size);
        // The sink grows dest block by block instead of filling a pre-sized buffer.
        ok = StreamDecode(
            [&dest, size](const std::uint8_t* bytes, std::size_t n) {
                // dest never grows beyond size, so this subtraction cannot wrap.
                if (n > size - dest.size()) return false;  // past the declared size
                const std::size_t used = dest.size();
                dest.resize(used + n);
                std::memcpy(dest.data() + used, bytes, n);
                return true;
            },
            source, stored, size);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // Clearing keeps the capacity, so a failed decode still hands a reusable buffer back to the
    // spare.
    if (!ok) dest.clear();  // its room stays the caller's to keep or free
    return ok;
}

// Writes the member's full bytes to dest's current position. Raw and already-decoded handles are
// copied from their start; an undecoded compressed member is decoded straight from the pack to
// dest without holding it in memory.
bool TQvPack::ExtractTo(std::FILE* dest, QvFILE* handle) {
    if (!file_ || !dest || !handle) return false;
    // The handle is rewound, so the whole member is copied whatever position it was left at.
    if (!handle->compressed || handle->decoded) {
        handle->position = 0;
        return PackCopy(dest, this, handle, handle->size);
    }
    if (!SeekFile(handle->dataOffset)) return false;
    const bool ok =
        StreamDecode([dest](const std::uint8_t* bytes,
                            std::size_t n) { return std::fwrite(bytes, 1, n, dest) == n; },
                     file_, handle->storedSize, handle->size);
    // The decoder reads in whole chunks, so the position it leaves is not tracked.
    filePos_ = kUnknownPos;
    return ok;
}

// ---------------------------------------------------------------- writing

bool TQvPack::NameAcceptable(const char* name) const {
    // Rejects names that MakeFTName would cut, so every added member can be found again under the
    // name it was given.
    if (readOnly_ || !file_ || !name) return false;
    const std::size_t len = std::strlen(name);
    // An empty name is refused because it would look like a deleted record.
    if (len == 0 || len > static_cast<std::size_t>(kQvMaxNameLen)) return false;
    // A name must be findable again: base up to 21, ext up to 3, no dot without ext.
    const char* dot = std::strchr(name, '.');
    // The split happens at the first dot, as in MakeFTName.
    const std::size_t base = dot ? static_cast<std::size_t>(dot - name) : len;
    if (base > static_cast<std::size_t>(kQvNameLen)) return false;
    if (dot) {
        const std::size_t ext = len - base - 1;
        // "a." has an empty extension and "data.json" has four characters, so both are refused.
        if (ext == 0 || ext > static_cast<std::size_t>(kQvExtLen)) return false;
    }
    // A name already in the table, even on a damaged record, is refused, which keeps names unique.
    return CheckFileName(name) < 0;
}

// Callers pass at most 15, the padding from AppendRecord, which the 16-byte array covers.
bool TQvPack::WriteZeros(std::uint32_t count) {
    static const std::uint8_t zeros[16] = {};
    return count == 0 || std::fwrite(zeros, 1, count, file_) == count;
}

// Pads the member's bytes to 16 and appends its record.
bool TQvPack::AppendRecord(const QvFileTable2& record, std::uint32_t stored) {
    // A 37-byte member is padded to 48 bytes, with 11 zero bytes written right after its data at
    // the current position.
    const std::uint64_t padded = (std::uint64_t{stored} + 15) & ~std::uint64_t{15};
    // Refusing here leaves dataSize and count unchanged, so the bytes already written lie past the
    // data area and EndPack truncates them away.
    if (std::uint64_t{header_.dataSize} + padded > 0xFFFFFFFFu || header_.count == 0xFFFFFFFFu)
        return false;
    // The zeros land at the current position, which callers leave just after the member's bytes.
    if (!WriteZeros(static_cast<std::uint32_t>(padded - stored))) return false;
    QvFileTable2 r = record;
    r.storedSize = stored;
    table_.push_back(r);
    header_.dataSize += static_cast<std::uint32_t>(padded);
    header_.count += 1;
    modified_ = true;
    return true;
}

// Opens the source file for reading, adds it under name, and closes it again on every path.
bool TQvPack::AddFile(const char* name, const char* sourcePath, bool compress) {
    if (!NameAcceptable(name) || !sourcePath) return false;
    std::FILE* src = ui::OpenFile(sourcePath, "rb");
    if (!src) return false;
    const bool ok = AddFileFrom(name, src, compress);
    std::fclose(src);
    return ok;
}

// Measures source, rejects anything at 4 GiB or larger, and rewinds it. The member is then written
// at the end of the data area, over the on-disk table.
bool TQvPack::AddFileFrom(const char* name, std::FILE* source, bool compress) {
    if (!NameAcceptable(name) || !source) return false;
    if (fseeko(source, 0, SEEK_END) != 0) return false;
    const off_t end = ftello(source);
    if (end < 0 || static_cast<std::uint64_t>(end) > 0xFFFFFFFFu ||
        fseeko(source, 0, SEEK_SET) != 0)
        return false;
    // The source is read from its start whatever position it had on entry.
    const std::uint32_t size = static_cast<std::uint32_t>(end);

    QvFileTable2 r;
    MakeFTName(r, name);
    // The new member begins where the data area ends now.
    r.offset = header_.dataSize;
    r.size = size;
    // An empty member is never compressed, so its record keeps its size and stored size equal at
    // zero.
    r.compressed = compress && size > 0 ? 1 : 0;  // an empty member is stored as is

    const std::uint64_t at = kQvPackHeaderSize + std::uint64_t{header_.dataSize};
    // Writes below move the FILE without tracking, so the cache is dropped first.
    filePos_ = kUnknownPos;
    if (!Seek(file_, at)) return false;
    // From here the old table on disk is overwritten: it must be written again.
    modified_ = true;
    // This holds the bytes written to the pack, or -1 on failure. A compressed member may exceed
    // 32 bits, which is rejected next.
    std::int64_t stored;
    if (r.compressed) {
        stored = FileEncode(file_, source, size);
    } else {
        stored = FileCopy(file_, source, size) ? size : -1;
    }
    if (stored < 0 || stored > 0xFFFFFFFF) return false;
    return AppendRecord(r, static_cast<std::uint32_t>(stored));
}

// Copies a member from source, possibly this same pack, without decoding it. A compressed member
// keeps its stored bytes and flag, and an uncompressed one is copied as is.
bool TQvPack::AddPack(const char* name, TQvPack* source, const char* sourceName) {
    if (!NameAcceptable(name) || !source) return false;
    // Opening with decode false gives the stored stream, so length below counts the bytes actually
    // on disk.
    QvFILE* h = source->QvfopenComp(sourceName, false);
    if (!h) return false;
    QvFileTable2 r;
    MakeFTName(r, name);
    r.offset = header_.dataSize;
    r.size = h->size;
    r.compressed = h->compressed;
    // A compressed member's stored size is what gets copied and recorded.
    const std::uint32_t length = h->compressed ? h->storedSize : h->size;

    bool ok = false;
    filePos_ = kUnknownPos;
    // The flag is set only once the write position is reached, since from here the old table may
    // be overwritten.
    if (Seek(file_, kQvPackHeaderSize + std::uint64_t{header_.dataSize})) {
        modified_ = true;
        ok = PackCopy(file_, source, h, length);
        // PackCopy leaves the pack positioned after the copied bytes.
        ok = ok && AppendRecord(r, length);
    }
    // The source handle is closed on every path after it was opened, success or failure.
    source->Qvfclose(h);
    return ok;
}

// Deletes by clearing the record's name and ext. The bytes stay in the data area and the record
// stays in the table, so the count and the file size do not change.
bool TQvPack::DelFile(const char* name) {
    if (readOnly_ || !file_) return false;
    const int index = CheckFileName(name);
    if (index < 0) return false;
    QvFileTable2& r = table_[static_cast<std::size_t>(index)];
    // An empty name can never be looked up again, because CheckFileName refuses empty names.
    std::memset(r.name, 0, sizeof r.name);
    std::memset(r.ext, 0, sizeof r.ext);
    // The table must be written back for the deletion to reach the file.
    modified_ = true;
    return true;
}
