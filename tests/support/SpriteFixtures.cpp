/*
 * Builds sprite-engine test inputs. Sheet pictures are assembled as bytes in memory and loaded
 * into the global sheet table. Packs are written to disk through TQvPack, one temporary file per
 * member, and one member's record can then be overwritten in place. Two guards work by
 * construction and destruction: one empties the sprite engine's globals, and one swaps in a
 * fatal-error handler that records messages and then puts back the one it replaced.
 */
#include "tests/support/SpriteFixtures.h"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "media/Qvpack.h"
#include "platform/Big5.h"
#include "platform/Files.h"
#include "tests/support/PictureFixtures.h"

namespace test {

namespace {
// Little-endian, low byte first; only the low 16 bits survive, so 640 is written as 0x80, 0x02.
void PutU16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
}  // namespace

std::vector<std::uint8_t> SheetPicture(int width, int height, int frameWidth, int frameHeight,
                                       const std::function<std::uint8_t(int x, int y)>& pixel,
                                       const char* magic) {
    // Exactly the first four bytes of `magic` are copied, so it must hold at least four
    // characters.
    std::vector<std::uint8_t> out(magic, magic + 4);
    PutU16(out, width);
    PutU16(out, height);
    PutU16(out, frameWidth);
    PutU16(out, frameHeight);
    // A "!WBT" sheet repeats each pixel value in 3 bytes; any other magic writes 1 byte per pixel.
    const int bpp = std::memcmp(magic, "!WBT", 4) == 0 ? 3 : 1;
    // Pixels follow the 12-byte header row by row: a 1-byte 4x2 sheet is 4 + 8 + 8 = 20 bytes.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int b = 0; b < bpp; ++b) out.push_back(pixel(x, y));
    return out;
}

std::vector<std::uint8_t> NumberedSheet(int columns, int rows, int frameWidth, int frameHeight) {
    return SheetPicture(
        columns * frameWidth, rows * frameHeight, frameWidth, frameHeight, [=](int x, int y) {
            // The frame's row-major index plus one, so no frame uses colour 0. With 3 columns of
            // 8x8 frames, pixel (17, 9) is in row 1 and column 2, giving 1 * 3 + 2 + 1 = 6.
            return static_cast<std::uint8_t>(y / frameHeight * columns + x / frameWidth + 1);
        });
}

void InstallSheet(int index, const std::vector<std::uint8_t>& picture) {
    SPManChips sheet;
    // A picture that fails to load leaves the table and the count as they were, with no error
    // reported.
    if (!LoadSpriteSheetMemory(picture.data(), picture.size(), &sheet)) return;
    SpriteSheets[index] = std::move(sheet);
    // The count only grows; installing at a lower index keeps the higher count.
    if (SpriteSheetCount <= index) SpriteSheetCount = index + 1;
}

bool WritePack(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& members) {
    TQvPack pack;
    // The pack is made writable before NewPack creates it.
    pack.SetReadOnly(false);
    if (!pack.NewPack(path.string().c_str())) return false;
    for (const auto& [name, bytes] : members) {
        // Each member goes through its own temporary file; the fflush makes its bytes reach the
        // stream before AddFileFrom reads it.
        std::FILE* f = std::tmpfile();
        if (!f) return false;
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() &&
                        std::fflush(f) == 0 && pack.AddFileFrom(name.c_str(), f, false);
        std::fclose(f);
        if (!ok) return false;
    }
    return pack.EndPack();
}

bool DamageRecord(const std::filesystem::path& path, const std::string& member) {
    TQvPack pack;
    if (!pack.LoadPack(path.string().c_str())) return false;
    const int index = pack.CheckFileName(member.c_str());
    // The record's offset: header size, plus the data size from the header, plus index records of
    // table size. It is only used once the index has been checked.
    const std::uint64_t at = kQvPackHeaderSize + std::uint64_t{pack.Header().dataSize} +
                             std::uint64_t(index) * kQvFileTable2Size;
    // The pack is closed before the index check, so it is released on both paths before the file
    // is reopened for writing.
    pack.ClosePack();
    if (index < 0) return false;
    std::FILE* f = std::fopen(path.string().c_str(), "r+b");
    if (!f) return false;
    // The size and the stored size, each far past the end of the file.
    std::uint8_t sizes[8];
    ui::StoreU32(sizes, 0x7FFFFFF0u);
    ui::StoreU32(sizes + 4, 0x7FFFFFF0u);
    const bool ok = std::fseek(f, static_cast<long>(at + 28), SEEK_SET) == 0 &&
                    std::fwrite(sizes, 1, sizeof sizes, f) == sizeof sizes;
    // fclose runs even after a failed seek or write; the result is true only if both succeeded.
    return std::fclose(f) == 0 && ok;
}

// The same reset runs on both ends, so a test neither inherits sheets from the last test nor
// leaves any to the next.
SpriteEngineReset::SpriteEngineReset() {
    FreeSpriteSheets();
    ClearSpriteLayers();
    SpritesDirty = false;
}

SpriteEngineReset::~SpriteEngineReset() {
    FreeSpriteSheets();
    ClearSpriteLayers();
    SpritesDirty = false;
}

FatalCatcher::FatalCatcher() {
    // The handler captures `this`, so the catcher must stay at this address while its handler is
    // installed.
    previous_ =
        SetFatalErrorHandler([this](const std::string& message, const std::string& caption) {
            Messages.push_back(ui::Big5ToUtf8(message));
            Captions.push_back(ui::Big5ToUtf8(caption));
        });
}

// Each catcher restores the handler it displaced, so nested catchers must end in reverse order of
// creation.
FatalCatcher::~FatalCatcher() { SetFatalErrorHandler(std::move(previous_)); }

}  // namespace test
