/*
 * An 8-bit palette surface: one byte per pixel, rows padded to a multiple of four bytes, and a
 * 256-entry palette stored blue, green, red. Drawing methods (points, lines, boxes, fills and
 * pattern blits with a transparent key, a mirror or a tiled bit mask) go through Plot with the
 * draw mode in Method, or through row functions chosen once for the machine's vector unit. Each
 * drawing method clips to the surface, first puts back any kept strip, and after it draws calls
 * SetModified. SetModified keeps the rows under the overlay text, draws the text, and pushes
 * pixels and palette to an attached bitmap unless refresh is suspended. A surface exists only once
 * width and height are both in 1..32768; an image or bitmap is attached with SetImage or
 * StartBitmap.
 */
#include "media/Qvdib.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Font.h"

namespace {

// The system's twenty static colours (red, green, blue): the first ten open the
// default palette, the last ten close it.
constexpr std::uint8_t kSystemColours[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Surfaces larger than this on either side are refused rather than allocated.
constexpr int kMaxSide = 32768;
// Lines and boxes clamp their coordinates to this range.
constexpr int kClamp = 50000;

// Keeping coordinates within ±50000 keeps sums such as x2 - x1 + 1 and the line's error term far
// below int overflow.
int Clamp(int v) { return std::clamp(v, -kClamp, kClamp); }

void DefaultPalette(RGBQUAD* pal) {
    for (int i = 0; i < 256; ++i) {
        // Indices 0..9 take colours 0..9 and 246..255 take colours 10..19 (246 - 236 = 10, 255 -
        // 236 = 19); every index between them gets colour 0, black.
        const int s = i < 10 ? i : i >= 246 ? i - 236 : 0;
        pal[i] = RGBQUAD{kSystemColours[s][2], kSystemColours[s][1], kSystemColours[s][0], 0};
    }
}

// The pixel writer: destination d, colour c, draw mode m.
inline void Plot(std::uint8_t& d, std::uint8_t c, std::uint8_t m) {
    // NOT ignores the destination and writes the colour's inverse; ADD saturates (200 + 100 gives
    // 255); SUB floors at 0; MED averages with the fraction dropped (7 and 10 give 8); an unknown
    // mode leaves the byte as it is.
    switch (m) {
        case Qv_SET:
            d = c;
            break;
        case Qv_NOT:
            d = std::uint8_t(c ^ 255);
            break;
        case Qv_AND:
            d = std::uint8_t(d & c);
            break;
        case Qv_OR:
            d = std::uint8_t(d | c);
            break;
        case Qv_XOR:
            d = std::uint8_t(d ^ c);
            break;
        case Qv_ADD:
            d = d + c < 255 ? std::uint8_t(d + c) : 255;
            break;
        case Qv_SUB:
            d = c < d ? std::uint8_t(d - c) : 0;
            break;
        case Qv_MED:
            d = std::uint8_t((d + c) >> 1);
            break;
        default:
            break;
    }
}

// Rows of a blit, 16 bytes at a time where the machine has SSE2 (every x86-64): a
// transparent byte keeps the destination, a mirrored row reads its source backwards
// (src points at the first byte read). Each vector is loaded before it is stored,
// so a surface copied onto itself is read as plain loads would read it.
#if defined(__SSE2__)
inline __m128i Load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(std::uint8_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
// The 16 bytes read backwards from p: dwords reversed, words swapped in each
// dword, bytes swapped in each word.
inline __m128i LoadReversed(const std::uint8_t* p) {
    // Loads p[-15]..p[0]; the three shuffles and the byte swap leave lane 0 holding p[0] and lane
    // 15 holding p[-15].
    __m128i v = Load(p - 15);
    v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}
// Where `take` is set, the source; elsewhere the destination.
inline __m128i Select(__m128i take, __m128i s, __m128i d) {
    // Bitwise, so each byte of `take` must be 0x00 or 0xFF for a clean choice of whole bytes.
    return _mm_or_si128(_mm_and_si128(take, s), _mm_andnot_si128(take, d));
}
constexpr int kVec = 16;
#else
// Without SSE2 every vector loop is compiled out, so this value is never used to step a loop.
constexpr int kVec = 0;
#endif

// A copy that may overlap only when a picture is blitted onto itself: memcpy otherwise,
// since the address sanitizer's memmove moves byte by byte and took a sixth of a
// sanitized year's run.
void CopyBytes(std::uint8_t* d, const std::uint8_t* s, std::size_t n) {
    // Address ranges that do not meet go to memcpy; any overlap, which arises only when a surface
    // is blitted onto itself, goes to memmove.
    const auto dv = reinterpret_cast<std::uintptr_t>(d), sv = reinterpret_cast<std::uintptr_t>(s);
    if (dv + n <= sv || sv + n <= dv)
        std::memcpy(d, s, n);
    else
        std::memmove(d, s, n);
}

void RowCopy(std::uint8_t* d, const std::uint8_t* s, int n) { CopyBytes(d, s, std::size_t(n)); }

// d[i] = s[-i]; with n = 20 one vector writes d[0..15] from s[0..-15] and the scalar tail writes
// d[16..19].
void RowCopyReversed(std::uint8_t* d, const std::uint8_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + kVec <= n; i += kVec) Store(d + i, LoadReversed(s - i));
#endif
    for (; i < n; ++i) d[i] = s[-i];
}

void RowKey(std::uint8_t* d, const std::uint8_t* s, int n, std::uint8_t key) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi8(char(key));
    // cmpeq marks bytes equal to the key with 0xFF, and andnot against all ones inverts that, so
    // the source is taken exactly where it is not the key.
    for (; i + kVec <= n; i += kVec) {
        const __m128i v = Load(s + i);
        Store(d + i,
              Select(_mm_andnot_si128(_mm_cmpeq_epi8(v, k), _mm_set1_epi8(-1)), v, Load(d + i)));
    }
#endif
    for (; i < n; ++i)
        if (s[i] != key) d[i] = s[i];
}

void RowKeyReversed(std::uint8_t* d, const std::uint8_t* s, int n, std::uint8_t key) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi8(char(key));
    for (; i + kVec <= n; i += kVec) {
        const __m128i v = LoadReversed(s - i);
        Store(d + i,
              Select(_mm_andnot_si128(_mm_cmpeq_epi8(v, k), _mm_set1_epi8(-1)), v, Load(d + i)));
    }
#endif
    for (; i < n; ++i)
        if (s[-i] != key) d[i] = s[-i];
}

// Where the byte mask is non-zero (0xFF), the source; elsewhere the destination
// (forward or mirrored source).
void RowMasked(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* mask, int n,
               bool mirrored) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + kVec <= n; i += kVec)
        Store(d + i,
              Select(Load(mask + i), mirrored ? LoadReversed(s - i) : Load(s + i), Load(d + i)));
#endif
    for (; i < n; ++i)
        if (mask[i]) d[i] = mirrored ? s[-i] : s[i];
}

#if defined(__x86_64__) || defined(__i386__)
// The same rows 32 bytes at a time, for machines with AVX2 (chosen once, at run time).
#define QV_AVX2 __attribute__((target("avx2")))

QV_AVX2 inline __m256i Load32(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
QV_AVX2 inline void Store32(std::uint8_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
QV_AVX2 inline __m256i LoadReversed32(const std::uint8_t* p) {
    // The byte shuffle reverses each 128-bit half separately; swapping the halves then reverses
    // all 32 bytes read from p[-31]..p[0].
    const __m256i rev = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0,  //
                                         15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i v = _mm256_shuffle_epi8(Load32(p - 31), rev);
    return _mm256_permute2x128_si256(v, v, 0x01);
}

QV_AVX2 void RowCopyReversedAvx2(std::uint8_t* d, const std::uint8_t* s, int n) {
    int i = 0;
    for (; i + 32 <= n; i += 32) Store32(d + i, LoadReversed32(s - i));
    // What is left (fewer than 32 bytes) goes to the SSE2 or scalar version, with the source moved
    // back by i because it is read backwards.
    RowCopyReversed(d + i, s - i, n - i);
}

QV_AVX2 void RowKeyAvx2(std::uint8_t* d, const std::uint8_t* s, int n, std::uint8_t key) {
    const __m256i k = _mm256_set1_epi8(char(key));
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i v = Load32(s + i);
        // blendv takes its second operand where the compare byte is set, so a byte equal to the
        // key keeps the destination.
        Store32(d + i, _mm256_blendv_epi8(v, Load32(d + i), _mm256_cmpeq_epi8(v, k)));
    }
    RowKey(d + i, s + i, n - i, key);
}

QV_AVX2 void RowKeyReversedAvx2(std::uint8_t* d, const std::uint8_t* s, int n, std::uint8_t key) {
    const __m256i k = _mm256_set1_epi8(char(key));
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i v = LoadReversed32(s - i);
        Store32(d + i, _mm256_blendv_epi8(v, Load32(d + i), _mm256_cmpeq_epi8(v, k)));
    }
    RowKeyReversed(d + i, s - i, n - i, key);
}

QV_AVX2 void RowMaskedAvx2(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* mask, int n,
                           bool mirrored) {
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i v = mirrored ? LoadReversed32(s - i) : Load32(s + i);
        // The mask bytes are 0x00 or 0xFF; blendv reads their high bit, so a set byte takes the
        // source.
        Store32(d + i, _mm256_blendv_epi8(Load32(d + i), v, Load32(mask + i)));
    }
    // The tail's source starts i bytes before s when mirrored and i bytes after it otherwise.
    RowMasked(d + i, mirrored ? s - i : s + i, mask + i, n - i, mirrored);
}
#endif

// The row functions this machine runs best.
struct RowOps {
    void (*copyReversed)(std::uint8_t*, const std::uint8_t*, int);
    void (*key)(std::uint8_t*, const std::uint8_t*, int, std::uint8_t);
    void (*keyReversed)(std::uint8_t*, const std::uint8_t*, int, std::uint8_t);
    void (*masked)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, int, bool);
};

// The function-local static is built on the first call, so the CPU is asked once; builds off x86,
// or machines without AVX2, get the SSE2/scalar functions.
const RowOps& Rows() {
    static const RowOps ops = [] {
#if defined(__x86_64__) || defined(__i386__)
        if (__builtin_cpu_supports("avx2"))
            return RowOps{RowCopyReversedAvx2, RowKeyAvx2, RowKeyReversedAvx2, RowMaskedAvx2};
#endif
        return RowOps{RowCopyReversed, RowKey, RowKeyReversed, RowMasked};
    }();
    return ops;
}

// The general path for draw modes other than SET: step is +1 or -1, so a mirrored row reads s[0],
// s[-1], and so on; key bytes are skipped only when `transparent` is set.
void RowMode(std::uint8_t* d, const std::uint8_t* s, int step, int n, bool transparent,
             std::uint8_t key, std::uint8_t m) {
    for (int i = 0; i < n; ++i) {
        const std::uint8_t v = s[i * step];
        if (!transparent || v != key) Plot(d[i], v, m);
    }
}

// A rectangle of pattern columns mapped onto destination columns.
struct Span {
    // Pattern and surface coordinates are tied by these fields: surface column dx0 + i reads
    // pattern column srcCol + i * step.
    int dx0 = 0;     // first destination column
    int n = 0;       // columns drawn
    int srcCol = 0;  // pattern column for dx0
    int step = 1;    // pattern column change per destination column
    int dy0 = 0;     // first destination row
    int rows = 0;    // rows drawn
    int srcRow = 0;  // pattern row for dy0
};

// Clips a w x h blit at (x, y) to a width x height surface. `mirror` maps pattern
// column 0 to x + w - 1. False when nothing is left to draw.
bool ClipSpan(int x, int y, int w, int h, int width, int height, bool mirror, Span& s) {
    // Done in long long so x + w cannot overflow int. Example: x = -3, w = 10 on a 100-wide
    // surface gives n = 7 and srcCol = 3; mirrored, srcCol = -3 + 10 - 1 - 0 = 6 and step -1, so
    // surface column 6 reads pattern column 0.
    const long long x0 = std::max<long long>(x, 0);
    const long long x1 = std::min<long long>((long long)x + w, width);
    const long long y0 = std::max<long long>(y, 0);
    const long long y1 = std::min<long long>((long long)y + h, height);
    if (x1 <= x0 || y1 <= y0) return false;
    s.dx0 = int(x0);
    s.n = int(x1 - x0);
    s.dy0 = int(y0);
    s.rows = int(y1 - y0);
    s.srcRow = int(y0 - y);
    if (mirror) {
        s.srcCol = int((long long)x + w - 1 - x0);
        s.step = -1;
    } else {
        s.srcCol = int(x0 - x);
        s.step = 1;
    }
    return true;
}

inline bool MaskBit(const std::uint8_t* mask, int bytesPerRow, int row, int col) {
    // Bit 7 of each byte is the leftmost column: column 10 is byte 1, bit 5 (7 - 2).
    return (mask[std::size_t(row) * bytesPerRow + (col >> 3)] >> (7 - (col & 7))) & 1;
}

// Non-negative remainder.
inline int Mod(long long v, int m) {
    // C++ % keeps the dividend's sign, so -3 % 8 is -3; adding m gives 5.
    const long long r = v % m;
    return int(r < 0 ? r + m : r);
}

// Copies each entry with the reserved byte set to 0.
ui::Palette ToTable(const RGBQUAD* pal) {
    ui::Palette t;
    for (int i = 0; i < 256; ++i)
        t[i] = ui::RGBQuad{pal[i].rgbBlue, pal[i].rgbGreen, pal[i].rgbRed, 0};
    return t;
}

// The entry nearest to a colour: an exact entry wins, the lowest index on ties, as
// the display driver matches colours on a palette surface.
std::uint8_t Nearest(const RGBQUAD* pal, int r, int g, int b) {
    int best = 0;
    long bestDist = -1;
    for (int i = 0; i < 256; ++i) {
        const long dr = pal[i].rgbRed - r, dg = pal[i].rgbGreen - g, db = pal[i].rgbBlue - b;
        const long dist = dr * dr + dg * dg + db * db;
        // The strict < keeps the first index on a tie, and an exact entry has distance 0, so
        // nothing later can replace it.
        if (bestDist < 0 || dist < bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    return std::uint8_t(best);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

TQvDib::TQvDib() { InitDib(); }

TQvDib::TQvDib(int width, int height) : width_(width), height_(height) { InitDib(); }

TQvDib::~TQvDib() { EndDib(); }

void TQvDib::Allocate(int width, int height) {
    width_ = width;
    height_ = height;
    // Rounds the row length up to a multiple of four: a width of 13 gives a stride of 16. The
    // buffer starts zeroed, padding included.
    stride_ = (width + 3) & ~3;
    pixels_.assign(std::size_t(stride_) * std::size_t(height), 0);
}

void TQvDib::InitDib() {
    // Does nothing when a surface already exists or a side is outside 1..32768, so a surface given
    // only its width stays without pixels until its height is set too.
    if (HasSection()) return;
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) return;
    Allocate(width_, height_);
    DefaultPalette(palette_);
    // A new surface starts with the default palette and no kept strip.
    stripPending_ = false;
}

// Detaches the bitmap and drops the drawing canvas before the pixels are freed, so neither is left
// pointing at released memory.
void TQvDib::EndDib() {
    EndBitmap();
    ReleaseBmpDC();
    pixels_.clear();
    pixels_.shrink_to_fit();
    stride_ = 0;
    strip_.clear();
    stripPending_ = false;
}

void TQvDib::ResizeDib(int width, int height) {
    if (!HasSection()) return;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
    // The top-left overlap is copied and any new area stays zero: 100x50 to 80x60 copies 80 bytes
    // of rows 0..49 and leaves rows 50..59 at 0. The palette is kept.
    std::vector<std::uint8_t> old = std::move(pixels_);
    const int oldStride = stride_;
    const int oldWidth = width_;
    const int oldHeight = height_;
    Allocate(width, height);
    const int w = std::min(oldWidth, width);
    const int h = std::min(oldHeight, height);
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[std::size_t(row) * stride_], &old[std::size_t(row) * oldStride],
                    std::size_t(w));
    // A strip kept from the old picture no longer fits it.
    strip_.clear();
    stripPending_ = false;
    // The vector was reallocated, so the canvas from GetBmpDC gets the new address and size.
    if (dc_) dc_->AttachPixels8(pixels_.data(), width_, height_, stride_);
    CheckImage();
    if (bitmap_) {
        paletteChanged_ = true;
        PushToBitmap();
    }
}

void TQvDib::SetWidth(int width) {
    // With a surface this resizes it; without one it stores the width and tries to create the
    // surface, which needs a height already set.
    if (HasSection())
        ResizeDib(width, height_);
    else {
        width_ = width;
        InitDib();
    }
}

void TQvDib::SetHeight(int height) {
    if (HasSection())
        ResizeDib(width_, height);
    else {
        height_ = height;
        InitDib();
    }
}

// ---------------------------------------------------------------- palette

void TQvDib::SetPal1(int index, const RGBQUAD* entry) {
    if (!HasSection() || !entry || index < 0 || index > 255) return;
    // Puts back the kept strip first, so the overlay text is off the pixels before SetModified
    // keeps the strip again; otherwise the new copy would hold the old text.
    RestoreStrip();
    palette_[index] = RGBQUAD{entry->rgbBlue, entry->rgbGreen, entry->rgbRed, 0};
    if (dc_) dc_->SetColorTable(ToTable(palette_));
    paletteChanged_ = true;
    SetModified();
}

void TQvDib::SetPal2(const RGBQUAD* palette256) {
    if (!HasSection() || !palette256) return;
    RestoreStrip();
    for (int i = 0; i < 256; ++i)
        palette_[i] =
            RGBQUAD{palette256[i].rgbBlue, palette256[i].rgbGreen, palette256[i].rgbRed, 0};
    if (dc_) dc_->SetColorTable(ToTable(palette_));
    paletteChanged_ = true;
    SetModified();
}

void TQvDib::AskPal1(int index, RGBQUAD* out) const {
    // An index outside 0..255 leaves *out unchanged.
    if (!HasSection() || !out || index < 0 || index > 255) return;
    *out = palette_[index];
}

void TQvDib::AskPal2(RGBQUAD* out256) const {
    if (!HasSection() || !out256) return;
    std::memcpy(out256, palette_, sizeof(palette_));
}

void TQvDib::SetPal1(int index, const TQvRGB& entry) {
    // Converts the entry and goes through the RGBQUAD overload, so the same checks and refresh
    // apply.
    const RGBQUAD q = entry.ToRGBQUAD();
    SetPal1(index, &q);
}

void TQvDib::SetPal2(const TQvRGB* palette256) {
    if (!palette256) return;
    RGBQUAD q[256];
    for (int i = 0; i < 256; ++i) q[i] = palette256[i].ToRGBQUAD();
    SetPal2(q);
}

void TQvDib::AskPal1(int index, TQvRGB* out) const {
    if (!HasSection() || !out || index < 0 || index > 255) return;
    *out = TQvRGB(palette_[index]);
}

void TQvDib::AskPal2(TQvRGB* out256) const {
    if (!HasSection() || !out256) return;
    for (int i = 0; i < 256; ++i) out256[i] = TQvRGB(palette_[i]);
}

// Goes through SetPal2 so the canvas and any attached bitmap receive the default colours as well.
void TQvDib::InitPal() {
    RGBQUAD pal[256];
    DefaultPalette(pal);
    SetPal2(pal);
}

bool TQvDib::SetActFile(const std::string& fileName) {
    RGBQUAD pal[256];
    RGBQUAD* p = pal;
    // On a failed load the palette is left as it was and false is returned.
    if (!LoadActFile(fileName, &p)) return false;
    SetPal2(pal);
    return true;
}

bool TQvDib::SetActPack(TQvPack* pack, const std::string& memberName) {
    RGBQUAD pal[256];
    RGBQUAD* p = pal;
    if (!LoadActPack(pack, memberName, &p)) return false;
    SetPal2(pal);
    return true;
}

// ---------------------------------------------------------------- pixels, lines, boxes

void TQvDib::Cls() {
    // The overlay text is dropped even without a surface; the kept strip is discarded rather than
    // put back, since every byte, padding included, becomes index 0.
    OverlayText = nullptr;
    if (!HasSection()) return;
    stripPending_ = false;
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t(0));
    SetModified();
}

bool TQvDib::PSet(int x, int y, std::uint8_t colour) {
    if (!HasSection() || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    RestoreStrip();
    // Writes through Plot, so the current Method applies: in XOR mode a second PSet of the same
    // colour undoes the first.
    Plot(pixels_[std::size_t(y) * stride_ + x], colour, Method);
    SetModified();
    return true;
}

std::uint8_t TQvDib::PGet(int x, int y) const {
    // Off-surface reads, or no surface, give 0.
    if (!HasSection() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[std::size_t(y) * stride_ + x];
}

bool TQvDib::QvLine(int x1, int y1, int x2, int y2, std::uint8_t colour, bool leaveOutEnds) {
    if (!HasSection()) return false;
    RestoreStrip();
    x1 = Clamp(x1);
    y1 = Clamp(y1);
    x2 = Clamp(x2);
    y2 = Clamp(y2);
    // The ends are swapped so that y only grows, and the loop below steps one row or one column at
    // a time downward.
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::uint8_t m = Method;
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            Plot(pixels_[std::size_t(y) * stride_ + x], colour, m);
    };
    if (x1 == x2 && y1 == y2) {
        if (!leaveOutEnds) put(x1, y1);
        return true;
    }
    // dx and dy count pixels inclusively. For (0,0)-(4,2): dx = 5, dy = 3; the loop visits (1,0),
    // (2,1), (3,1), then reaches (4,2) and stops; the end is drawn after the loop.
    const int dx = std::abs(x2 - x1) + 1;
    const int dy = y2 - y1 + 1;
    const int sx = x2 > x1 ? 1 : -1;
    int e = 0;
    int x = x1;
    int y = y1;
    if (!leaveOutEnds) put(x, y);
    for (;;) {
        if (dx > dy) {
            e += dy;
            if (e >= dx) {
                e -= dx;
                ++y;
            }
            x += sx;
        } else {
            e += dx;
            if (e >= dy) {
                e -= dy;
                x += sx;
            }
            ++y;
        }
        // Stopping once y passes y2 ends the walk even where stepping does not land exactly on the
        // end point.
        if ((x == x2 && y == y2) || y > y2) break;
        put(x, y);
    }
    if (!leaveOutEnds) put(x2, y2);
    return true;
}

bool TQvDib::Line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    const bool ok = QvLine(x1, y1, x2, y2, colour, false);
    if (ok) SetModified();
    // The end point is recorded even when nothing was drawn, so the next CLine starts from it.
    lastX_ = x2;
    lastY_ = y2;
    return ok;
}

bool TQvDib::CLine(int x, int y, std::uint8_t colour) {
    // The start is left out because the previous call already plotted it; in XOR or ADD modes
    // plotting shared points twice would change them.
    const bool ok = QvLine(lastX_, lastY_, x, y, colour, true);
    // PSet marks the change itself; only when the end is off the surface is SetModified called
    // here.
    if (ok && !PSet(x, y, colour)) SetModified();
    lastX_ = x;
    lastY_ = y;
    return ok;
}

bool TQvDib::Box(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    x1 = Clamp(x1);
    y1 = Clamp(y1);
    x2 = Clamp(x2);
    y2 = Clamp(y2);
    bool ok;
    // A box of zero width or height is a single line.
    if (x1 == x2 || y1 == y2) {
        ok = QvLine(x1, y1, x2, y2, colour, false);
    } else {
        // Top and bottom include their ends and the sides leave theirs out, so each corner is
        // plotted once.
        ok = QvLine(x1, y1, x2, y1, colour, false);
        ok = QvLine(x1, y1, x1, y2, colour, true) && ok;
        ok = QvLine(x1, y2, x2, y2, colour, false) && ok;
        ok = QvLine(x2, y1, x2, y2, colour, true) && ok;
    }
    if (ok) SetModified();
    return ok;
}

bool TQvDib::QvBoxFill(int x1, int y1, int x2, int y2, std::uint8_t colour,
                       const std::uint8_t* mask, int mw, int mh) {
    if (!HasSection()) return false;
    // A mask given with a non-positive width or height is refused, since Mod below would divide by
    // it.
    if (mask && (mw <= 0 || mh <= 0)) return false;
    RestoreStrip();
    x1 = Clamp(x1);
    y1 = Clamp(y1);
    x2 = Clamp(x2);
    y2 = Clamp(y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int cx0 = std::max(x1, 0);
    const int cx1 = std::min(x2, width_ - 1);
    const int cy0 = std::max(y1, 0);
    const int cy1 = std::min(y2, height_ - 1);
    // A box wholly off the surface draws nothing but still counts as success.
    if (cx0 > cx1 || cy0 > cy1) return true;
    const std::uint8_t m = Method;
    const int maskBytes = (mw + 7) / 8;
    for (int y = cy0; y <= cy1; ++y) {
        std::uint8_t* row = &pixels_[std::size_t(y) * stride_];
        if (!mask) {
            if (m == Qv_SET)
                std::memset(row + cx0, colour, std::size_t(cx1 - cx0 + 1));
            else
                for (int x = cx0; x <= cx1; ++x) Plot(row[x], colour, m);
            continue;
        }
        // The mask is anchored at the unclipped corner (x1, y1), so clipping does not shift it:
        // with y1 = -5, mh = 4, row 0 uses mask row 5 mod 4 = 1.
        const int mrow = Mod((long long)y - y1, mh);
        int mcol = Mod((long long)cx0 - x1, mw);
        for (int x = cx0; x <= cx1; ++x) {
            if (MaskBit(mask, maskBytes, mrow, mcol)) Plot(row[x], colour, m);
            if (++mcol == mw) mcol = 0;
        }
    }
    return true;
}

bool TQvDib::BoxFill(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    const bool ok = QvBoxFill(x1, y1, x2, y2, colour, nullptr, 0, 0);
    if (ok) SetModified();
    return ok;
}

bool TQvDib::BoxFillM(int x1, int y1, int x2, int y2, std::uint8_t colour, const std::uint8_t* mask,
                      int mw, int mh) {
    // A null mask would make QvBoxFill fill plainly, so it is refused here.
    if (!mask) return false;
    const bool ok = QvBoxFill(x1, y1, x2, y2, colour, mask, mw, mh);
    if (ok) SetModified();
    return ok;
}

// ---------------------------------------------------------------- pattern blits

bool TQvDib::PutPat(int x, int y, int w, int h, const std::uint8_t* pattern) {
    // Pitch equals w: the pattern's rows lie back to back.
    const bool ok = QvPutPat(x, y, w, h, pattern, w, false, 0);
    if (ok) SetModified();
    return ok;
}

bool TQvDib::PutPat2(int x, int y, int w, int h, const std::uint8_t* pattern, int pitch) {
    const bool ok = QvPutPat(x, y, w, h, pattern, pitch, false, 0);
    if (ok) SetModified();
    return ok;
}

bool TQvDib::PasPat(int x, int y, int w, int h, const std::uint8_t* pattern, std::uint8_t colour) {
    // The colour is the transparent key: pattern bytes equal to it leave the destination alone.
    const bool ok = QvPutPat(x, y, w, h, pattern, w, true, colour);
    if (ok) SetModified();
    return ok;
}

bool TQvDib::PasPat2(int x, int y, int w, int h, const std::uint8_t* pattern, int pitch,
                     std::uint8_t colour) {
    const bool ok = QvPutPat(x, y, w, h, pattern, pitch, true, colour);
    if (ok) SetModified();
    return ok;
}

bool TQvDib::PasPatWappi(int x, int y, int w, int h, const std::uint8_t* pattern,
                         std::uint8_t colour, bool mirror) {
    // Always transparent, and mirrored by the argument rather than by Reverse.
    const bool ok = QvPutPatWappi(x, y, w, h, pattern, w, colour, mirror);
    if (ok) SetModified();
    return ok;
}

bool TQvDib::PasPat2Wappi(int x, int y, int w, int h, const std::uint8_t* pattern, int pitch,
                          std::uint8_t colour, bool mirror) {
    const bool ok = QvPutPatWappi(x, y, w, h, pattern, pitch, colour, mirror);
    if (ok) SetModified();
    return ok;
}

bool TQvDib::PasMPat(int x, int y, int w, int h, const std::uint8_t* pattern,
                     const std::uint8_t* mask, int mw, int mh) {
    const bool ok = QvPutPatM(x, y, w, h, pattern, w, mask, mw, mh);
    if (ok) SetModified();
    return ok;
}

namespace {

// The shared body of the plain, mirrored and transparent blits.
void BlitSpan(std::uint8_t* pixels, int stride, const Span& s, const std::uint8_t* pattern,
              int pitch, bool transparent, std::uint8_t key, std::uint8_t m) {
    const RowOps& ops = Rows();
    std::uint8_t* d0 = pixels + std::size_t(s.dy0) * stride + s.dx0;
    // For a mirrored span srcCol is the rightmost pattern column used, and rows are read backwards
    // from it.
    const std::uint8_t* s0 = pattern + std::size_t(s.srcRow) * pitch + s.srcCol;
    // n can equal stride only when the width is already a multiple of four and the span covers
    // whole rows; with pitch equal too, row r + 1 follows row r on both sides, so one copy does
    // them all.
    if (m == Qv_SET && !transparent && s.step > 0 && s.n == stride && s.n == pitch) {
        // Whole rows back to back on both sides: one copy.
        CopyBytes(d0, s0, std::size_t(s.n) * s.rows);
        return;
    }
    for (int r = 0; r < s.rows; ++r) {
        std::uint8_t* d = d0 + std::size_t(r) * stride;
        const std::uint8_t* src = s0 + std::size_t(r) * pitch;
        if (m == Qv_SET) {
            if (!transparent)
                s.step > 0 ? RowCopy(d, src, s.n) : ops.copyReversed(d, src, s.n);
            else
                s.step > 0 ? ops.key(d, src, s.n, key) : ops.keyReversed(d, src, s.n, key);
        } else {
            RowMode(d, src, s.step, s.n, transparent, key, m);
        }
    }
}

// The tile mask of a pattern blit: for each surface row, the bytes 0xFF where
// the mask bit of its pattern column is set. Pattern columns run from s.srcCol by
// s.step; the mask repeats every mw columns and mh rows from pattern (0, 0). The
// rows of one mask row are alike, so a small tile is expanded once per mask row.
class MaskRows {
public:
    MaskRows(const Span& s, const std::uint8_t* mask, int mw, int mh)
        : s_(s), mask_(mask), mw_(mw), mh_(mh), bytes_((mw + 7) / 8) {
        // done_ has one bit per mask row, so only tiles of at most 64 rows are expanded once and
        // kept; taller tiles expand one reused row every time.
        cached_ = mh <= 64;
        // Transitions blit tile by tile: a small blit's rows live on the stack, so a
        // blit costs no allocation.
        const std::size_t need = std::size_t(cached_ ? mh : 1) * s.n;
        // Cached rows take mh * n bytes: an 8-row tile over 128 columns needs 1024 bytes and fits
        // on the stack.
        if (need <= sizeof small_) {
            rows_ = small_;
        } else {
            large_.resize(need);
            rows_ = large_.data();
        }
    }

    // The byte mask of blit row r (0-based within the span).
    const std::uint8_t* Row(int r) {
        // Mask rows count from pattern row 0, so a blit clipped at the top still lines up with its
        // tile.
        const int mrow = Mod((long long)s_.srcRow + r, mh_);
        const int slot = cached_ ? mrow : 0;
        std::uint8_t* out = rows_ + std::size_t(slot) * s_.n;
        const std::uint64_t bit = std::uint64_t{1} << slot;
        if (!cached_ || !(done_ & bit)) {
            Expand(mrow, out);
            if (cached_) done_ |= bit;
        }
        return out;
    }

private:
    void Expand(int mrow, std::uint8_t* out) const {
        // One period of mw columns, then copies of it.
        const int period = std::min(mw_, s_.n);
        int col = Mod(s_.srcCol, mw_);
        for (int i = 0; i < period; ++i) {
            out[i] = MaskBit(mask_, bytes_, mrow, col) ? 0xFF : 0x00;
            col += s_.step;
            // Step is +1 or -1, so the column wraps at either end of the tile.
            if (col == mw_) col = 0;
            if (col < 0) col = mw_ - 1;
        }
        for (int have = period; have < s_.n;) {
            // Each copy is no longer than what is already built, so source and destination never
            // meet: mw = 8, n = 20 copies 8 bytes (16 built), then 4 (20).
            const int n = std::min(have, s_.n - have);
            std::memcpy(out + have, out, std::size_t(n));
            have += n;
        }
    }

    Span s_;
    const std::uint8_t* mask_;
    int mw_, mh_, bytes_;
    bool cached_;
    std::uint8_t* rows_;
    std::uint8_t small_[1024];
    std::vector<std::uint8_t> large_;
    // Valid only when cached_ is set.
    std::uint64_t done_ = 0;  // bit m: mask row m is expanded
};

void MaskBlit(std::uint8_t* pixels, int stride, const Span& s, const std::uint8_t* pattern,
              int pitch, const std::uint8_t* mask, int mw, int mh, std::uint8_t m) {
    const RowOps& ops = Rows();
    MaskRows rows(s, mask, mw, mh);
    for (int r = 0; r < s.rows; ++r) {
        std::uint8_t* d = pixels + std::size_t(s.dy0 + r) * stride + s.dx0;
        const std::uint8_t* src = pattern + std::size_t(s.srcRow + r) * pitch + s.srcCol;
        const std::uint8_t* em = rows.Row(r);
        if (m == Qv_SET) {
            // The SET mode uses the vector row function; a negative step means the source is read
            // backwards.
            ops.masked(d, src, em, s.n, s.step < 0);
        } else {
            for (int i = 0; i < s.n; ++i)
                if (em[i]) Plot(d[i], src[std::ptrdiff_t(i) * s.step], m);
        }
    }
}

}  // namespace

bool TQvDib::QvPutPat(int x, int y, int w, int h, const std::uint8_t* pattern, int pitch,
                      bool transparent, std::uint8_t colour) {
    // While Reverse is set, every plain or transparent blit goes mirrored.
    if (Reverse) return QvPutPatR(x, y, w, h, pattern, pitch, transparent, colour);
    if (!HasSection() || !pattern) return false;
    RestoreStrip();
    // A pitch smaller than the width is raised to it, so pattern rows never overlap.
    pitch = std::max(pitch, w);
    Span s;
    // A blit clipped away entirely draws nothing and counts as success.
    if (!ClipSpan(x, y, w, h, width_, height_, false, s)) return true;
    BlitSpan(pixels_.data(), stride_, s, pattern, pitch, transparent, colour, Method);
    return true;
}

bool TQvDib::QvPutPatR(int x, int y, int w, int h, const std::uint8_t* pattern, int pitch,
                       bool transparent, std::uint8_t colour) {
    // Refused unless Reverse is set, so it runs only by way of QvPutPat or with that flag on.
    if (!Reverse || !HasSection() || !pattern) return false;
    RestoreStrip();
    pitch = std::max(pitch, w);
    Span s;
    if (!ClipSpan(x, y, w, h, width_, height_, true, s)) return true;
    BlitSpan(pixels_.data(), stride_, s, pattern, pitch, transparent, colour, Method);
    return true;
}

bool TQvDib::QvPutPatWappi(int x, int y, int w, int h, const std::uint8_t* pattern, int pitch,
                           std::uint8_t colour, bool mirror) {
    if (!HasSection() || !pattern) return false;
    RestoreStrip();
    pitch = std::max(pitch, w);
    Span s;
    if (!ClipSpan(x, y, w, h, width_, height_, mirror, s)) return true;
    BlitSpan(pixels_.data(), stride_, s, pattern, pitch, true, colour, Method);
    return true;
}

bool TQvDib::QvPutPatM(int x, int y, int w, int h, const std::uint8_t* pattern, int pitch,
                       const std::uint8_t* mask, int mw, int mh) {
    if (Reverse) return QvPutPatMR(x, y, w, h, pattern, pitch, mask, mw, mh);
    // Like QvBoxFill, a mask must have a positive size because Mod divides by it.
    if (!HasSection() || !pattern || !mask || mw <= 0 || mh <= 0) return false;
    RestoreStrip();
    pitch = std::max(pitch, w);
    Span s;
    if (!ClipSpan(x, y, w, h, width_, height_, false, s)) return true;
    MaskBlit(pixels_.data(), stride_, s, pattern, pitch, mask, mw, mh, Method);
    return true;
}

bool TQvDib::QvPutPatMR(int x, int y, int w, int h, const std::uint8_t* pattern, int pitch,
                        const std::uint8_t* mask, int mw, int mh) {
    if (!Reverse || !HasSection() || !pattern || !mask || mw <= 0 || mh <= 0) return false;
    RestoreStrip();
    pitch = std::max(pitch, w);
    Span s;
    if (!ClipSpan(x, y, w, h, width_, height_, true, s)) return true;
    MaskBlit(pixels_.data(), stride_, s, pattern, pitch, mask, mw, mh, Method);
    return true;
}

// ---------------------------------------------------------------- reading and copying

bool TQvDib::QvGetPat(int x, int y, int w, int h, std::uint8_t* pattern) const {
    if (!HasSection() || !pattern) return false;
    Span s;
    if (!ClipSpan(x, y, w, h, width_, height_, false, s)) return true;
    // Only the part on the surface is copied, each byte to the offset it would have in a w-wide
    // pattern; the rest of `pattern` is left untouched.
    for (int r = 0; r < s.rows; ++r)
        std::memcpy(pattern + std::size_t(s.srcRow + r) * w + s.srcCol,
                    &pixels_[std::size_t(s.dy0 + r) * stride_ + s.dx0], std::size_t(s.n));
    return true;
}

namespace {

// Clips the source rectangle to the source surface, moving the destination with
// a negative source corner. False when nothing is left.
bool ClipSource(const TQvDib& src, int& x, int& y, int& sx, int& sy, int& w, int& h) {
    // A negative source corner moves the destination by the same amount: sx = -2 gives x + 2, w -
    // 2, sx = 0. The far edges of the destination are clipped later by ClipSpan.
    if (sx < 0) {
        x -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        y -= sy;
        h += sy;
        sy = 0;
    }
    if (sx >= src.Width() || sy >= src.Height()) return false;
    w = std::min(w, src.Width() - sx);
    h = std::min(h, src.Height() - sy);
    return w > 0 && h > 0;
}

}  // namespace

bool TQvDib::PutDib(int x, int y, const TQvDib* source, int sx, int sy, int w, int h) {
    if (!HasSection() || !source || !source->HasSection()) return false;
    if (!ClipSource(*source, x, y, sx, sy, w, h)) return true;
    // The source is read in place at (sx, sy) with its stride as pitch; going through PutPat2
    // means Reverse and Method apply as for any pattern.
    return PutPat2(x, y, w, h, source->ImagePtr() + std::size_t(sy) * source->Stride() + sx,
                   source->Stride());
}

bool TQvDib::PasDib(int x, int y, const TQvDib* source, int sx, int sy, int w, int h,
                    std::uint8_t colour) {
    if (!HasSection() || !source || !source->HasSection()) return false;
    if (!ClipSource(*source, x, y, sx, sy, w, h)) return true;
    return PasPat2(x, y, w, h, source->ImagePtr() + std::size_t(sy) * source->Stride() + sx,
                   source->Stride(), colour);
}

namespace {

template <class Load>
bool DrawLoaded(TQvDib& dib, int x, int y, Load load) {
    RGBQUAD* pal = nullptr;
    std::uint8_t* pix = nullptr;
    int w = 0, h = 0;
    // The loader fills palette, pixels and size; on failure nothing here is freed and false is
    // returned.
    if (!load(&pal, &pix, &w, &h)) return false;
    bool ok = true;
    if (!dib.HasSection()) {
        // Without a surface one is made just large enough to hold the picture at (x, y): a 64x32
        // picture at (10, 5) gives 74x37.
        const long long nw = (long long)x + w;
        const long long nh = (long long)y + h;
        if (nw > 0 && nh > 0 && nw <= kMaxSide && nh <= kMaxSide) {
            dib.SetWidth(int(nw));
            dib.SetHeight(int(nh));
        }
        ok = dib.HasSection();
    }
    if (ok) {
        // The picture's palette replaces the surface's.
        dib.SetPal2(pal);
        dib.PutPat(x, y, w, h, pix);
    }
    // Freed on every path after a successful load, whether or not the picture was drawn.
    QvFree(pal);
    QvFree(pix);
    return ok;
}

}  // namespace

bool TQvDib::DrawBmpFile(const std::string& fileName, int x, int y) {
    return DrawLoaded(*this, x, y, [&](RGBQUAD** p, std::uint8_t** px, int* w, int* h) {
        return LoadBmpFile(fileName, p, px, w, h);
    });
}

bool TQvDib::DrawBmpResource(std::uint16_t resourceId, int x, int y) {
    return DrawLoaded(*this, x, y, [&](RGBQUAD** p, std::uint8_t** px, int* w, int* h) {
        return LoadBmpResource(resourceId, p, px, w, h);
    });
}

bool TQvDib::DrawBmpResource(std::string_view resourceName, int x, int y) {
    return DrawLoaded(*this, x, y, [&](RGBQUAD** p, std::uint8_t** px, int* w, int* h) {
        return LoadBmpResource(resourceName, p, px, w, h);
    });
}

bool TQvDib::DrawBmpPack(TQvPack* pack, const std::string& memberName, int x, int y) {
    return DrawLoaded(*this, x, y, [&](RGBQUAD** p, std::uint8_t** px, int* w, int* h) {
        return LoadBmpPack(pack, memberName, p, px, w, h);
    });
}

// ---------------------------------------------------------------- the kept strip

void TQvDib::SaveStrip(int row) {
    stripPending_ = false;
    if (!HasSection()) return;
    // Clamped rows: a request starting at row -10 keeps from row 0, and one past the bottom keeps
    // nothing.
    const int r0 = std::clamp(row, 0, height_);
    const int r1 = std::clamp(row + kQvStripRows, 0, height_);
    stripRow_ = r0;
    strip_.assign(pixels_.begin() + std::ptrdiff_t(r0) * stride_,
                  pixels_.begin() + std::ptrdiff_t(r1) * stride_);
    // Pending means the next drawing call puts these rows back first.
    stripPending_ = true;
}

void TQvDib::RestoreStrip() {
    // Puts the strip back at the row it was taken from.
    if (stripPending_) backcopy(stripRow_);
}

void TQvDib::getback() { SaveStrip(kQvStripRow); }

void TQvDib::backcopy(int row) {
    if (!stripPending_) return;
    // The pending mark is cleared before the checks, so a strip that cannot go back is dropped as
    // well.
    stripPending_ = false;
    if (!HasSection() || row < 0 || row >= height_) return;
    const std::size_t at = std::size_t(row) * stride_;
    // The copy is cut short at the end of the pixels when the row given is lower than the one
    // saved.
    const std::size_t n = std::min(strip_.size(), pixels_.size() - at);
    std::memcpy(&pixels_[at], strip_.data(), n);
}

// ---------------------------------------------------------------- refresh

void TQvDib::SetModified() {
    CheckImage();
    // Only with an attached bitmap are the rows under the overlay kept and the overlay drawn over
    // the new pixels; without one the text is not drawn.
    if (bitmap_) {
        stripPending_ = false;
        if (OverlayText) {
            SaveStrip(OverlayY);
            DrawOverlay();
        }
        pixelsChanged_ = true;
    }
    // With refresh suspended, pixelsChanged_ stays set until ChgModifiedSw(true) pushes it.
    if (refresh_ && bitmap_) PushToBitmap();
    Change();
}

void TQvDib::Change() {
    if (OnChange) OnChange(this);
}

void TQvDib::ChgModifiedSw(bool on) {
    CheckImage();
    // Turning refresh back on pushes whatever changed while it was off; turning it off makes the
    // suspend count at least 1.
    if (on) {
        if (!refresh_) {
            refresh_ = true;
            suspend_ = 0;
            if (bitmap_ && (pixelsChanged_ || paletteChanged_)) PushToBitmap();
        }
    } else {
        if (suspend_ == 0) suspend_ = 1;
        refresh_ = false;
    }
}

void TQvDib::ModifiedOff() {
    // Calls nest: two ModifiedOff need two ModifiedOn, and only the second (count back to 0) turns
    // refresh on and pushes.
    ++suspend_;
    refresh_ = false;
}

void TQvDib::ModifiedOn() {
    if (suspend_ > 0) --suspend_;
    if (suspend_ == 0) ChgModifiedSw(true);
}

// ---------------------------------------------------------------- attachment

void TQvDib::SetImage(ui::Image* image) {
    if (!image) {
        EndBitmap();
        return;
    }
    StartBitmap(&image->Picture());
    image_ = image;
    // The life token taken here lets CheckImage notice that the image is gone before its bitmap is
    // touched again.
    imageLife_ = image->Life();
    image_->PictureChanged();
}

void TQvDib::CheckImage() {
    // An image destroyed while attached took its bitmap with it: forget both.
    if (image_ && imageLife_.expired()) {
        image_ = nullptr;
        bitmap_ = nullptr;
    }
}

void TQvDib::StartBitmap(ui::Bitmap* bitmap) {
    EndBitmap();
    bitmap_ = bitmap;
    pixelsChanged_ = false;
    paletteChanged_ = false;
    refresh_ = true;
    suspend_ = 0;
    // The bitmap is given the palette and the pixel buffer's address, width, height and stride.
    if (bitmap_ && HasSection()) {
        bitmap_->SetColorTable(ToTable(palette_));
        bitmap_->AttachPixels8(pixels_.data(), width_, height_, stride_);
    }
}

void TQvDib::EndBitmap() {
    CheckImage();
    // Detaching with a null buffer leaves the bitmap no address into these pixels.
    if (bitmap_) bitmap_->AttachPixels8(nullptr, 0, 0, 0);
    if (image_) image_->PictureChanged();
    bitmap_ = nullptr;
    image_ = nullptr;
    imageLife_.reset();
}

void TQvDib::PushToBitmap() {
    CheckImage();
    if (bitmap_) {
        if (paletteChanged_) bitmap_->SetColorTable(ToTable(palette_));
        // The pixels may have moved (a new size): hand them over again.
        if (HasSection() && (bitmap_->Bits() != pixels_.data() || bitmap_->Width() != width_ ||
                             bitmap_->Height() != height_))
            bitmap_->AttachPixels8(pixels_.data(), width_, height_, stride_);
        else
            bitmap_->Changed();
        if (image_) image_->PictureChanged();
        ++pushes_;
    }
    // The change flags clear even with no bitmap attached.
    pixelsChanged_ = false;
    paletteChanged_ = false;
}

void TQvDib::DrawOverlay() {
    if (!OverlayText || !HasSection()) return;
    ui::Font font;
    if (OverlayFont) font = *OverlayFont;
    const std::string_view text(OverlayText);
    // Only inside the kept rows, so that putting them back removes every pixel of it.
    const ui::Rect clip{0, std::max(OverlayY, 0), width_,
                        std::min(OverlayY + kQvStripRows, height_)};
    if (clip.IsEmpty()) return;
    // Black and white are the nearest entries in the current palette.
    const std::uint8_t black = Nearest(palette_, 0, 0, 0);
    const std::uint8_t white = Nearest(palette_, 255, 255, 255);
    auto plotIn = [this](std::uint8_t colour) {
        return [this, colour](int x, int y) { pixels_[std::size_t(y) * stride_ + x] = colour; };
    };
    // The black copy one pixel right and one down, then the white one over it, gives the text a
    // drop shadow.
    ui::RenderText(font, text, OverlayX + 1, OverlayY + 5, clip, plotIn(black));
    ui::RenderText(font, text, OverlayX, OverlayY + 4, clip, plotIn(white));
}

ui::Canvas* TQvDib::GetBmpDC() {
    // Only one canvas at a time: a second call before ReleaseBmpDC, or a call without a surface,
    // gives null.
    if (dc_ || !HasSection()) return nullptr;
    dc_ = std::make_unique<ui::Bitmap>();
    dc_->SetColorTable(ToTable(palette_));
    dc_->AttachPixels8(pixels_.data(), width_, height_, stride_);
    return &dc_->GetCanvas();
}

void TQvDib::ReleaseBmpDC() { dc_.reset(); }

bool TQvDib::PutBitBlt(int x, int y, ui::Canvas* source, int sx, int sy, int w, int h) {
    if (!HasSection() || !source) return false;
    // A temporary bitmap over this surface's pixels serves as the blit's target for this call
    // only; SetModified is not called here.
    ui::Bitmap target;
    target.SetColorTable(ToTable(palette_));
    target.AttachPixels8(pixels_.data(), width_, height_, stride_);
    return target.GetCanvas().BitBlt(x, y, w, h, source, sx, sy, ui::SRCCOPY);
}

bool TQvDib::GetBitBlt(ui::Canvas* dest, int x, int y, int sx, int sy, int w, int h) const {
    if (!HasSection() || !dest) return false;
    ui::Bitmap source;
    source.SetColorTable(ToTable(palette_));
    // Only read from: the blit takes the source as const.
    source.AttachPixels8(const_cast<std::uint8_t*>(pixels_.data()), width_, height_, stride_);
    return dest->BitBlt(x, y, w, h, &source, sx, sy, ui::SRCCOPY);
}
