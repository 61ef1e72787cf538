/*
 * Stores a picture's pixels as padded rows of 8-bit palette indices or of blue, green, red bytes
 * (24-bit, or 32-bit with a fourth byte), with a 256-entry colour table, and converts, loads,
 * saves and blits them. Owned pixel storage goes through a process-wide pool: the destructor, move
 * assignment, Allocate, AttachPixels8 and LoadFromMemory hand buffers back, and Allocate takes one
 * of the exact size needed. An attached bitmap reads and writes caller memory through bits_ and
 * owns nothing until it is reallocated. Mutating methods end by calling Changed(), and the Canvas
 * is made on first request.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <new>
#include <utility>

#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/KeptBuffer.h"
#include "platform/Screen.h"

namespace ui {
namespace {

// Limits that keep a damaged header from asking for absurd memory.
constexpr int kMaxSide = 16384;
// Checked only when loading a picture, together with kMaxSide on each side.
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

constexpr int Bpp(PixelFormat f) {
    return f == PixelFormat::pf8bit ? 8 : f == PixelFormat::pf24bit ? 24 : 32;
}
// Rows are padded to a multiple of 4 bytes; for example a 3-pixel 24-bit row takes (72 + 31) / 32
// * 4 = 12 bytes, and a 5-pixel 8-bit row takes 8.
constexpr int StrideFor(int width, PixelFormat f) { return ((width * Bpp(f) + 31) / 32) * 4; }

// 0x00RRGGBB from a colour and back.
constexpr std::uint32_t ColorToRaw(TColor c) {
    // The raw value's low byte is blue, matching the byte order the rows store (blue first).
    return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}
constexpr TColor RawToColor(std::uint32_t v) {
    return RGB(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
               static_cast<std::uint8_t>(v));
}

// The 20 static colours of the system palette (red, green, blue).
constexpr std::uint8_t kStatic[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// The pixel buffers of pictures just dropped, kept for the next picture of the same byte
// size: a scene change drops and loads pictures of a few sizes over and over, and under
// the address sanitizer every buffer that large is mapped afresh and faults in page by
// page (most of a sanitized year's system time, and what slowed two such runs side by
// side). A kept buffer is poisoned (KeptBuffer), so a stale pointer into it is still
// caught, and only an exact size is handed out again, so an overrun still is.
class PixelBufferPool {
public:
    // The pool is never destroyed, so pictures torn down during static destruction can still hand
    // their buffers back.
    static PixelBufferPool& Get() {
        static PixelBufferPool* pool = new PixelBufferPool;  // outlives every static picture
        return *pool;
    }

    // A buffer of capacity `n` (empty, to be filled), or an empty vector.
    std::vector<std::uint8_t> Take(std::size_t n) {
        // Sizes below 64 KiB or above 32 MiB are never pooled; the empty result makes the caller
        // allocate afresh.
        if (n < kMinBytes || n > kMaxBytes) return {};
        std::lock_guard lock(mutex_);
        // Searches newest first, so the buffer most recently given back is reused first.
        for (std::size_t i = kept_.size(); i-- > 0;) {
            // Only an exact capacity is handed out, never a larger buffer.
            if (kept_[i].Capacity() != n) continue;
            std::vector<std::uint8_t> v = kept_[i].Take();
            kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
            bytes_ -= n;
            return v;
        }
        return {};
    }

    // Keeps `v`'s storage when it is large and there is room; `v` is left empty either way.
    void Give(std::vector<std::uint8_t>& v) noexcept {
        const std::size_t n = v.capacity();
        if (n >= kMinBytes && n <= kMaxBytes) {
            std::lock_guard lock(mutex_);
            // Drops the oldest buffers until there are fewer than 16 and the new one fits the 32
            // MiB total; for example with 20 MiB kept and 16 MiB coming in, buffers are dropped
            // from the front until at most 16 MiB remain.
            while (!kept_.empty() && (kept_.size() == kMaxBuffers || bytes_ + n > kMaxBytes)) {
                bytes_ -= kept_.front().Capacity();
                kept_.erase(kept_.begin());
            }
            bytes_ += n;
            kept_.emplace_back(std::move(v));  // never grows: reserved for kMaxBuffers
        }
        // Swapping with a fresh vector leaves `v` empty with no capacity, whether its storage was
        // kept or is freed here.
        std::vector<std::uint8_t>().swap(v);
    }

private:
    static constexpr std::size_t kMinBytes = 64 * 1024;
    static constexpr std::size_t kMaxBytes = 32u << 20;
    static constexpr std::size_t kMaxBuffers = 16;
    PixelBufferPool() { kept_.reserve(kMaxBuffers); }
    std::mutex mutex_;
    std::vector<KeptBuffer> kept_;
    std::size_t bytes_ = 0;
};

}  // namespace

// An empty or inverted overlap comes back as the default Rect, not a rectangle with negative size.
Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
           std::min(a.Bottom, b.Bottom)};
    if (r.IsEmpty()) return Rect{};
    return r;
}

// The first ten static colours fill indices 0 to 9 and the last ten fill 246 to 255, stored blue
// first as RGBQuad expects; indices 10 to 245 stay zero, which is black.
const Palette& DefaultPalette() {
    static const Palette table = [] {
        Palette p{};
        for (int i = 0; i < 10; ++i) {
            p[i] = RGBQuad{kStatic[i][2], kStatic[i][1], kStatic[i][0], 0};
            p[246 + i] = RGBQuad{kStatic[10 + i][2], kStatic[10 + i][1], kStatic[10 + i][0], 0};
        }
        return p;
    }();
    return table;
}

Bitmap::Bitmap() : palette_(DefaultPalette()) {}

// With the default table the nearest index to white is 255, so a new 8-bit bitmap is filled with
// 255; other formats get every byte 0xFF.
Bitmap::Bitmap(int width, int height, PixelFormat format) : palette_(DefaultPalette()) {
    Allocate(width, height, format);
    // A new bitmap is white, as the class library paints one with its white brush.
    if (format == PixelFormat::pf8bit)
        std::fill(own_.begin(), own_.end(), NearestIndex(clWhite));
    else
        std::fill(own_.begin(), own_.end(), 0xFF);
}

// Only owned storage is handed to the pool; an attached bitmap has none, since attaching gave it
// away.
Bitmap::~Bitmap() { PixelBufferPool::Get().Give(own_); }

// Allocate makes this bitmap own its rows even when the source is attached, and rows are copied
// one at a time because they are stride_ apart.
Bitmap::Bitmap(const Bitmap& other) : palette_(other.palette_) {
    Allocate(other.width_, other.height_, other.format_);
    for (int y = 0; y < height_; ++y) std::memcpy(ScanLine(y), other.ScanLine(y), stride_);
}

// The self-assignment guard matters because Allocate would otherwise clear the pixels before they
// are copied; Allocate keeps the existing storage when it is large enough.
Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this == &other) return *this;
    palette_ = other.palette_;
    Allocate(other.width_, other.height_, other.format_);
    for (int y = 0; y < height_; ++y) std::memcpy(ScanLine(y), other.ScanLine(y), stride_);
    Changed();
    return *this;
}

// bits_ is set again from own_ for an owned bitmap; attached memory keeps its pointer. The source
// is left 0 by 0 and detached.
Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      stride_(other.stride_),
      format_(other.format_),
      own_(std::move(other.own_)),
      bits_(other.bits_),
      attached_(other.attached_),
      palette_(other.palette_) {
    if (!attached_) bits_ = own_.empty() ? nullptr : own_.data();
    other.width_ = other.height_ = other.stride_ = 0;
    other.bits_ = nullptr;
    other.attached_ = false;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    stride_ = other.stride_;
    format_ = other.format_;
    // The storage held until now goes to the pool before the other bitmap's storage is taken over.
    PixelBufferPool::Get().Give(own_);
    own_ = std::move(other.own_);
    attached_ = other.attached_;
    bits_ = attached_ ? other.bits_ : (own_.empty() ? nullptr : own_.data());
    palette_ = other.palette_;
    other.width_ = other.height_ = other.stride_ = 0;
    other.bits_ = nullptr;
    other.attached_ = false;
    Changed();
    return *this;
}

int Bitmap::BitsPerPixel() const { return Bpp(format_); }

// Sizes are clamped to 0..16384. Storage is kept when big enough, otherwise swapped for an
// exact-size pooled one; for example 640 by 480 at 8 bits needs 307200 bytes, which is inside the
// pooled range. assign then zero-fills it all.
void Bitmap::Allocate(int width, int height, PixelFormat format) {
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    width_ = width;
    height_ = height;
    format_ = format;
    stride_ = StrideFor(width, format);
    attached_ = false;
    const std::size_t bytes = static_cast<std::size_t>(stride_) * height;
    if (own_.capacity() < bytes) {
        PixelBufferPool::Get().Give(own_);
        own_ = PixelBufferPool::Get().Take(bytes);
    }
    own_.assign(bytes, 0);
    bits_ = own_.empty() ? nullptr : own_.data();
}

// Returns early only for an owned bitmap of the same size, so an attached bitmap always ends up
// with its own copy of the pixels.
void Bitmap::SetSize(int width, int height) {
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    if (width == width_ && height == height_ && !attached_) return;
    // Moving out leaves this bitmap empty while old keeps the pixels to copy from.
    Bitmap old(std::move(*this));
    palette_ = old.palette_;
    Allocate(width, height, old.format_);
    // New area white, as the class library fills a resized bitmap with its white brush.
    // Row by row: the old pixels (a 32-bit pixel's fourth byte written 0, as SetRaw
    // does), then white.
    const std::uint32_t white = format_ == PixelFormat::pf8bit ? NearestIndex(clWhite) : 0xFFFFFF;
    const int bytes = Bpp(format_) / 8;
    // Example: an 8-bit 4 by 2 bitmap grown to 6 by 3 copies 4 pixels into rows 0 and 1 and fills
    // their last 2 with white; row 2 is all white.
    const int keepW = std::min(width_, old.width_);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = ScanLine(y);
        int x = 0;
        if (y < old.height_ && keepW > 0) {
            std::memcpy(row, old.ScanLine(y), static_cast<std::size_t>(keepW) * bytes);
            if (bytes == 4)
                for (int i = 0; i < keepW; ++i) row[i * 4 + 3] = 0;
            x = keepW;
        }
        if (bytes == 4) {
            for (; x < width_; ++x) {
                std::uint8_t* p = row + x * 4;
                p[0] = p[1] = p[2] = 0xFF;
                p[3] = 0;
            }
        } else if (x < width_) {
            // At 8 bits the fill is the white index; at 24 bits every byte is 0xFF.
            std::memset(row + x * bytes, bytes == 1 ? static_cast<int>(white) : 0xFF,
                        static_cast<std::size_t>(width_ - x) * bytes);
        }
    }
    Changed();
}

// An attached bitmap is always rebuilt into owned storage, even when the format stays the same.
void Bitmap::SetFormat(PixelFormat format) {
    if (format == format_ && !attached_) return;
    Bitmap old(std::move(*this));
    palette_ = old.palette_;
    Allocate(old.width_, old.height_, format);
    if (old.format_ == PixelFormat::pf8bit) {
        // Each index's value in the new format, worked out once, not for every pixel.
        std::array<std::uint32_t, 256> raw;
        for (int i = 0; i < 256; ++i) {
            const TColor color = ToColor(old.palette_[i]);
            raw[i] = format_ == PixelFormat::pf8bit ? NearestIndex(color) : ColorToRaw(color);
        }
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* from = old.ScanLine(y);
            for (int x = 0; x < width_; ++x) SetRaw(x, y, raw[from[x]]);
        }
    } else {
        // Goes through TColor one pixel at a time; converting to 8 bits does a 256-entry
        // nearest-colour search for every pixel.
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) SetPixel(x, y, old.GetPixel(x, y));
    }
    Changed();
}

// Bad arguments leave an owned, empty 0 by 0 bitmap in the current format. Otherwise the caller's
// rows are used in place as 8-bit, so that memory must outlive the attachment.
void Bitmap::AttachPixels8(std::uint8_t* pixels, int width, int height, int stride) {
    if (pixels == nullptr || width <= 0 || height <= 0 || stride < width) {
        Allocate(0, 0, format_);
        Changed();
        return;
    }
    PixelBufferPool::Get().Give(own_);
    width_ = width;
    height_ = height;
    stride_ = stride;
    format_ = PixelFormat::pf8bit;
    bits_ = pixels;
    attached_ = true;
    Changed();
}

void Bitmap::SetColorTable(const Palette& palette) {
    palette_ = palette;
    Changed();
}

// Entries falling outside 0..255 are skipped; for example first 250 with count 10 writes indices
// 250 to 255 only.
void Bitmap::SetColorTable(const RGBQuad* entries, int first, int count) {
    for (int i = 0; i < count && first + i < 256; ++i)
        if (first + i >= 0) palette_[first + i] = entries[i];
    Changed();
}

// Out-of-range points read 0. At 8 bits the result is the palette index, otherwise 0x00RRGGBB
// built from the blue, green and red bytes.
std::uint32_t Bitmap::GetRaw(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* row = ScanLine(y);
    switch (format_) {
        case PixelFormat::pf8bit:
            return row[x];
        case PixelFormat::pf24bit: {
            const std::uint8_t* p = row + x * 3;
            return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        }
        case PixelFormat::pf32bit: {
            const std::uint8_t* p = row + x * 4;
            return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        }
    }
    return 0;
}

// Out-of-range points are ignored; the fourth byte of a 32-bit pixel is always written 0.
void Bitmap::SetRaw(int x, int y, std::uint32_t v) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* row = ScanLine(y);
    switch (format_) {
        case PixelFormat::pf8bit:
            row[x] = static_cast<std::uint8_t>(v);
            break;
        case PixelFormat::pf24bit: {
            std::uint8_t* p = row + x * 3;
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(v >> 8);
            p[2] = static_cast<std::uint8_t>(v >> 16);
            break;
        }
        case PixelFormat::pf32bit: {
            std::uint8_t* p = row + x * 4;
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(v >> 8);
            p[2] = static_cast<std::uint8_t>(v >> 16);
            p[3] = 0;
            break;
        }
    }
}

// `out` must hold width_ values; 8-bit rows are resolved through the colour table into 0x00RRGGBB.
void Bitmap::RowColors(int y, std::uint32_t* out) const {
    if (y < 0 || y >= height_) return;
    const std::uint8_t* row = ScanLine(y);
    switch (format_) {
        case PixelFormat::pf8bit:
            for (int x = 0; x < width_; ++x) {
                const RGBQuad& q = palette_[row[x]];
                out[x] = std::uint32_t(q.Red) << 16 | std::uint32_t(q.Green) << 8 | q.Blue;
            }
            break;
        case PixelFormat::pf24bit:
        case PixelFormat::pf32bit: {
            const int bytes = Bpp(format_) / 8;
            for (int x = 0; x < width_; ++x, row += bytes)
                out[x] = std::uint32_t(row[0]) | std::uint32_t(row[1]) << 8 |
                         std::uint32_t(row[2]) << 16;
            break;
        }
    }
}

// Out-of-range points read as black.
TColor Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
    if (format_ == PixelFormat::pf8bit) return ToColor(palette_[ScanLine(y)[x]]);
    return RawToColor(GetRaw(x, y));
}

void Bitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    SetRaw(x, y, format_ == PixelFormat::pf8bit ? NearestIndex(color) : ColorToRaw(color));
}

// Uses squared RGB distance; ties keep the lowest index, and an exact match stops the search. For
// example (250,250,250) against the default table gives index 255 (distance 75) rather than 246
// (distance 126).
std::uint8_t Bitmap::NearestIndex(TColor color) const {
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    int best = 0;
    int bestDist = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int dr = palette_[i].Red - r, dg = palette_[i].Green - g, db = palette_[i].Blue - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDist) {
            bestDist = d;
            best = i;
            if (d == 0) break;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Reads the standard BMP layout: an optional 14-byte file header with the pixel offset at byte 10,
// then an info header of at least 40 bytes with width, height, bit count, compression and colours
// used.
bool Bitmap::LoadFromMemory(std::span<const std::uint8_t> data, bool fileHeader) {
    const std::uint8_t* base = data.data();
    std::size_t size = data.size();
    std::size_t info = 0;
    std::size_t pixelsAt = 0;
    bool havePixelsAt = false;
    if (fileHeader) {
        if (size < 14 || base[0] != 'B' || base[1] != 'M') return false;
        pixelsAt = LoadU32(base + 10);
        havePixelsAt = true;
        info = 14;
    }
    if (size < info + 40) return false;
    const std::uint32_t headerSize = LoadU32(base + info);
    // The declared header size must fit in what remains, since the colour table is located after
    // it.
    if (headerSize < 40 || headerSize > size - info) return false;
    const std::int32_t w = static_cast<std::int32_t>(LoadU32(base + info + 4));
    const std::int32_t hRaw = static_cast<std::int32_t>(LoadU32(base + info + 8));
    const std::uint32_t bitCount = LoadU16(base + info + 14);
    const std::uint32_t compression = LoadU32(base + info + 16);
    std::uint32_t colorsUsed = LoadU32(base + info + 32);
    if (compression != 0) return false;  // only uncompressed rows
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;
    // INT32_MIN is rejected because it cannot be negated; a negative height means rows are stored
    // top row first.
    if (w <= 0 || hRaw == 0 || hRaw == INT32_MIN) return false;
    const bool topDown = hRaw < 0;
    const std::int32_t h = topDown ? -hRaw : hRaw;
    if (w > kMaxSide || h > kMaxSide || std::int64_t(w) * h > kMaxPixels) return false;

    // Indexed pictures (1, 4, 8 bits) become 8-bit bitmaps with their colour table.
    const bool indexed = bitCount <= 8;
    Palette table = DefaultPalette();
    const std::size_t tableAt = info + headerSize;
    if (indexed) {
        const std::uint32_t maxColors = 1u << bitCount;
        if (colorsUsed == 0) colorsUsed = maxColors;
        if (colorsUsed > 256) return false;
        // The table must lie wholly inside the data; unused entries are zeroed below, so indices
        // beyond colorsUsed read as black.
        if (tableAt + std::size_t(colorsUsed) * 4 > size) return false;
        std::fill(table.begin(), table.end(), RGBQuad{});
        for (std::uint32_t i = 0; i < colorsUsed; ++i) {
            const std::uint8_t* q = base + tableAt + i * 4;
            table[i] = RGBQuad{q[0], q[1], q[2], 0};
        }
    }
    // Without a file header, the pixels are taken to follow the colour table directly.
    if (!havePixelsAt) pixelsAt = tableAt + std::size_t(colorsUsed) * 4;
    const PixelFormat format = indexed          ? PixelFormat::pf8bit
                               : bitCount == 24 ? PixelFormat::pf24bit
                                                : PixelFormat::pf32bit;
    // Example: 10 pixels at 4 bits take (40 + 31) / 32 * 4 = 8 bytes per file row.
    const std::size_t fileStride = ((std::size_t(w) * bitCount + 31) / 32) * 4;
    // Dividing instead of multiplying stride by height keeps the size check from overflowing.
    if (pixelsAt > size || (size - pixelsAt) / fileStride < std::size_t(h)) return false;

    // The picture is built in a temporary, so a failed allocation or a rejected file leaves this
    // bitmap as it was.
    Bitmap loaded;
    try {
        loaded = Bitmap(w, h, format);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < h; ++y) {
        // Bottom-up files store the last screen row first.
        const int fileRow = topDown ? y : h - 1 - y;
        const std::uint8_t* src = base + pixelsAt + std::size_t(fileRow) * fileStride;
        std::uint8_t* dst = loaded.ScanLine(y);
        if (bitCount >= 8) {
            std::memcpy(dst, src, std::min<std::size_t>(fileStride, loaded.stride_));
        } else {
            const int perByte = 8 / bitCount;
            const std::uint8_t mask = static_cast<std::uint8_t>((1u << bitCount) - 1);
            for (int x = 0; x < w; ++x) {
                // Pixels are packed from the high bits down: at 1 bit pixel 0 uses shift 7; at 4
                // bits pixel 1 uses shift 0.
                const int shift = 8 - bitCount * (x % perByte + 1);
                dst[x] = static_cast<std::uint8_t>((src[x / perByte] >> shift) & mask);
            }
        }
        // The fourth byte is zeroed, as SetRaw writes it.
        if (format == PixelFormat::pf32bit)
            for (int x = 0; x < w; ++x) dst[x * 4 + 3] = 0;
    }
    width_ = loaded.width_;
    height_ = loaded.height_;
    stride_ = loaded.stride_;
    format_ = loaded.format_;
    // The previous storage goes to the pool before the loaded buffer is taken over.
    PixelBufferPool::Get().Give(own_);
    own_ = std::move(loaded.own_);
    bits_ = own_.data();
    attached_ = false;
    palette_ = table;
    Changed();
    return true;
}

// Reads the whole file into memory and requires the 14-byte file header.
bool Bitmap::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    try {
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        return LoadFromMemory(bytes, true);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// 8-bit pictures are saved with all 256 table entries; 24- and 32-bit ones are saved as 24-bit.
// Rows go bottom-up, zero-padded to the row size; for example 3 by 2 at 24 bits gives 12-byte rows
// and a 54 + 24 = 78-byte file.
std::vector<std::uint8_t> Bitmap::SaveToMemory() const {
    const bool pal = format_ == PixelFormat::pf8bit;
    const PixelFormat outFormat = pal ? PixelFormat::pf8bit : PixelFormat::pf24bit;
    const std::uint32_t outStride = StrideFor(width_, outFormat);
    const std::uint32_t tableBytes = pal ? 1024 : 0;
    const std::uint32_t offBits = 14 + 40 + tableBytes;
    const std::uint32_t imageBytes = outStride * height_;
    std::vector<std::uint8_t> out;
    out.reserve(offBits + imageBytes);
    out.push_back('B');
    out.push_back('M');
    ByteWriter w(out);
    w.U32(offBits + imageBytes);
    w.U32(0);
    w.U32(offBits);
    w.U32(40);
    w.U32(static_cast<std::uint32_t>(width_));
    w.U32(static_cast<std::uint32_t>(height_));
    w.U16(1);
    w.U16(pal ? 8 : 24);
    w.U32(0);
    w.U32(imageBytes);
    w.U32(2835);
    w.U32(2835);
    w.U32(pal ? 256 : 0);
    w.U32(0);
    if (pal)
        for (const RGBQuad& q : palette_) {
            out.push_back(q.Blue);
            out.push_back(q.Green);
            out.push_back(q.Red);
            out.push_back(0);
        }
    for (int y = height_ - 1; y >= 0; --y) {
        const std::size_t start = out.size();
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t v = GetRaw(x, y);
            if (pal) {
                out.push_back(static_cast<std::uint8_t>(v));
            } else {
                out.push_back(static_cast<std::uint8_t>(v));
                out.push_back(static_cast<std::uint8_t>(v >> 8));
                out.push_back(static_cast<std::uint8_t>(v >> 16));
            }
        }
        out.resize(start + outStride, 0);
    }
    return out;
}

// The canvas is made on first use and pointed at this bitmap again on every call.
Canvas& Bitmap::GetCanvas() {
    if (!canvas_) canvas_ = std::make_unique<Canvas>(*this);
    canvas_->Retarget(*this);
    return *canvas_;
}

// dstPitch and dstWidth count 32-bit pixels. Example of the clipping: sx = -3, w = 10, dx = 5
// becomes sx = 0, w = 7, dx = 8 before the source and destination sizes trim it further.
void BlitToXrgb(const Bitmap& src, int sx, int sy, int w, int h, std::uint32_t* dst, int dstPitch,
                int dstWidth, int dstHeight, int dx, int dy) {
    if (dst == nullptr || src.Empty()) return;
    // Clip against the source, then the destination (in 64 bits: no overflow).
    std::int64_t X = sx, Y = sy, W = w, H = h, DX = dx, DY = dy;
    if (X < 0) {
        W += X;
        DX -= X;
        X = 0;
    }
    if (Y < 0) {
        H += Y;
        DY -= Y;
        Y = 0;
    }
    if (DX < 0) {
        W += DX;
        X -= DX;
        DX = 0;
    }
    if (DY < 0) {
        H += DY;
        Y -= DY;
        DY = 0;
    }
    W = std::min({W, std::int64_t(src.Width()) - X, std::int64_t(dstWidth) - DX});
    H = std::min({H, std::int64_t(src.Height()) - Y, std::int64_t(dstHeight) - DY});
    if (W <= 0 || H <= 0) return;
    sx = static_cast<int>(X);
    sy = static_cast<int>(Y);
    w = static_cast<int>(W);
    h = static_cast<int>(H);
    dx = static_cast<int>(DX);
    dy = static_cast<int>(DY);
    switch (src.Format()) {
        case PixelFormat::pf8bit: {
            // The 8-bit table is resolved once into 0x00RRGGBB values rather than once per pixel.
            std::uint32_t lut[256];
            for (int i = 0; i < 256; ++i) {
                const RGBQuad& q = src.ColorTable()[i];
                lut[i] = std::uint32_t(q.Red) << 16 | std::uint32_t(q.Green) << 8 | q.Blue;
            }
            for (int y = 0; y < h; ++y) {
                const std::uint8_t* s = src.ScanLine(sy + y) + sx;
                std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(dy + y) * dstPitch + dx;
                for (int x = 0; x < w; ++x) d[x] = lut[s[x]];
            }
            break;
        }
        case PixelFormat::pf24bit:
            for (int y = 0; y < h; ++y) {
                const std::uint8_t* s = src.ScanLine(sy + y) + sx * 3;
                std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(dy + y) * dstPitch + dx;
                for (int x = 0; x < w; ++x, s += 3)
                    d[x] =
                        std::uint32_t(s[0]) | std::uint32_t(s[1]) << 8 | std::uint32_t(s[2]) << 16;
            }
            break;
        case PixelFormat::pf32bit:
            for (int y = 0; y < h; ++y) {
                const std::uint8_t* s = src.ScanLine(sy + y) + sx * 4;
                std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(dy + y) * dstPitch + dx;
                for (int x = 0; x < w; ++x, s += 4)
                    d[x] =
                        std::uint32_t(s[0]) | std::uint32_t(s[1]) << 8 | std::uint32_t(s[2]) << 16;
            }
            break;
    }
}

// The whole bitmap lands at (dx, dy); the screen's width serves as its row pitch.
void Present(const Bitmap& src, Screen& screen, int dx, int dy) {
    BlitToXrgb(src, 0, 0, src.Width(), src.Height(), screen.Pixels(), screen.Width(),
               screen.Width(), screen.Height(), dx, dy);
}

void Present(const Bitmap& src, const Rect& part, Screen& screen, int dx, int dy) {
    // Widths are worked out in 64 bits and clamped, so an inverted part gives 0 and nothing is
    // drawn.
    const auto span = [](int a, int b) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(b) - a, 0, INT32_MAX));
    };
    BlitToXrgb(src, part.Left, part.Top, span(part.Left, part.Right), span(part.Top, part.Bottom),
               screen.Pixels(), screen.Width(), screen.Width(), screen.Height(), dx, dy);
}

}  // namespace ui
