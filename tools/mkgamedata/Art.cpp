/*
 * Implements drawing on a picture of palette indices, where every shape, digit and text routine
 * ends in Set, which drops pixels outside the picture, so callers may draw partly off the edge.
 * Text is converted from UTF-8 to Big5 and handed to the platform font renderer, clipped to the
 * picture. PictureBmp8 turns the index buffer into an 8-bit BMP in the generated palette. Pack
 * members gather in a function-local static list keyed by path, so every AddPackMember call must
 * come before WritePendingPacks, which writes each pack and then empties the list.
 */
#include "tools/mkgamedata/Art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "media/Qvpack.h"
#include "platform/Big5.h"
#include "platform/Font.h"
#include "tools/mkgamedata/PackWriter.h"
#include "tools/mkgamedata/PictureWriter.h"

namespace mkgamedata {

namespace {

// Digits 0..9, 3 x 5 pixels, one row per byte (bit 2 = left column).
constexpr std::uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Only the height is set, as the negative of the pixel size; every other field keeps its default.
ui::Font LabelFont(int size) {
    ui::Font f;
    f.Height = -size;
    return f;
}

}  // namespace

void Picture::Rect(int x, int y, int w, int h, std::uint8_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, c);
}

// Top and bottom rows first, then left and right columns, so each corner is set twice.
void Picture::Frame(int x, int y, int w, int h, std::uint8_t c) {
    for (int i = x; i < x + w; ++i) Set(i, y, c), Set(i, y + h - 1, c);
    for (int j = y; j < y + h; ++j) Set(x, j, c), Set(x + w - 1, j, c);
}

// Integer Bresenham with both endpoints drawn; dy is kept negative, and a diagonal step passes
// both tests. For example, (0,0) to (3,1) gives dx=3, dy=-1, err=2 and sets (0,0), (1,0), (2,1),
// (3,1).
void Picture::Line(int x0, int y0, int x1, int y1, std::uint8_t c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

// Scans the bounding box widened by one pixel each side and fills a pixel when its centre lies
// inside the normalised ellipse. For example, with centre (2,2) and radii 1, pixel (1,1) has
// centre offsets -0.5,-0.5, giving 0.5 ≤ 1, so it is filled.
void Picture::Ellipse(double cx, double cy, double rx, double ry, std::uint8_t c) {
    for (int j = int(cy - ry) - 1; j <= int(cy + ry) + 1; ++j)
        for (int i = int(cx - rx) - 1; i <= int(cx + rx) + 1; ++i) {
            const double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Set(i, j, c);
        }
}

// p must not be empty. Edges use a half-open crossing test, so a shared vertex counts once and
// horizontal edges are skipped. Only the outermost crossings are kept, which is why the shape must
// be convex.
void Picture::Polygon(const std::vector<Pt>& p, std::uint8_t c) {
    double top = p[0].y, bottom = p[0].y;
    for (const Pt& q : p) top = std::min(top, q.y), bottom = std::max(bottom, q.y);
    for (int j = int(std::floor(top)); j <= int(std::ceil(bottom)); ++j) {
        const double y = j + 0.5;
        double lo = 1e9, hi = -1e9;
        for (std::size_t k = 0; k < p.size(); ++k) {
            const Pt a = p[k], b = p[(k + 1) % p.size()];
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) {
                const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                lo = std::min(lo, x), hi = std::max(hi, x);
            }
        }
        // Fills pixels whose centre lies in [lo, hi]: lo=2.3 and hi=5.6 fill i=2..5. A row with no
        // crossing keeps lo > hi and fills nothing.
        for (int i = int(std::ceil(lo - 0.5)); i <= int(std::floor(hi - 0.5)); ++i) Set(i, j, c);
    }
}

// Digits sit at a pitch of 4 by string position, so a minus sign leaves a blank 4-pixel gap.
void Picture::Number(int x, int y, int n, std::uint8_t c) {
    const std::string s = std::to_string(n);
    for (std::size_t k = 0; k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') continue;  // the sign of a negative number
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 3; ++i)
                if (kDigits[s[k] - '0'][j] & (4 >> i)) Set(x + int(k) * 4 + i, y + j, c);
    }
}

// n=12 gives a plate 9 wide and 7 high: a 1-pixel margin round the digits.
void Picture::FrameNumber(int fx, int fy, int n) {
    const int digits = int(std::to_string(n).size());
    Rect(fx + 1, fy + 1, digits * 4 + 1, 7, kInk);
    Number(fx + 2, fy + 2, n, kWhite);
}

int Picture::Text(int x, int y, std::string_view utf8, int size, std::uint8_t c, bool bold) {
    const ui::Font font = LabelFont(size);
    const std::string big5 = ui::Utf8ToBig5(utf8);
    const ui::Rect clip{0, 0, w_, h_};
    ui::RenderText(font, big5, x, y, clip, [&](int px, int py) {
        Set(px, py, c);
        if (bold) Set(px + 1, py, c);
    });
    // Bold adds one pixel of width for the copy drawn one pixel to the right.
    return ui::TextWidth(font, big5) + (bold ? 1 : 0);
}

void Picture::TextCentred(int x, int y, int w, int h, std::string_view utf8, int size,
                          std::uint8_t c, bool bold) {
    // Uses size as the text height; if the text is wider than the box, it starts left of x.
    const int tw = TextWidthUtf8(utf8, size);
    Text(x + (w - tw) / 2, y + (h - size) / 2, utf8, size, c, bold);
}

void Picture::TextOutlined(int x, int y, int w, int h, std::string_view utf8, int size,
                           std::uint8_t c, std::uint8_t edge, bool bold) {
    // Shadow first, then edge copies at every offset within radius r, then the fill last so it
    // lies on top. With r=1, that is 10 renders.
    const int r = size >= 40 ? 2 : 1;
    TextCentred(x + r + 1, y + r + 1, w, h, utf8, size, edge, bold);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx || dy) TextCentred(x + dx, y + dy, w, h, utf8, size, edge, bold);
    TextCentred(x, y, w, h, utf8, size, c, bold);
}

// Copies every pixel, fill colour included, so nothing in the cell is transparent.
void Picture::Put(int x, int y, const Picture& cell) {
    for (int j = 0; j < cell.h_; ++j)
        for (int i = 0; i < cell.w_; ++i) Set(x + i, y + j, cell.px_[std::size_t(j) * cell.w_ + i]);
}

int TextWidthUtf8(std::string_view utf8, int size) {
    return ui::TextWidth(LabelFont(size), ui::Utf8ToBig5(utf8));
}

std::vector<std::uint8_t> PictureBmp8(const Picture& p) {
    const std::vector<RGBQUAD> palette = GeneratedPalette();
    return MakeBmp8(p.Width(), p.Height(), p.Pixels().data(), palette.data());
}

namespace {

// The packs that several writers fill, by path, with their members in the order added.
std::vector<std::pair<std::filesystem::path, std::vector<PackMember>>>& PendingPacks() {
    static std::vector<std::pair<std::filesystem::path, std::vector<PackMember>>> packs;
    return packs;
}

}  // namespace

// A repeated name replaces the member in its original position. The function always returns true.
bool AddPackMember(const std::filesystem::path& path, const std::string& name,
                   const std::vector<std::uint8_t>& bytes, bool compress) {
    auto& packs = PendingPacks();
    auto pack =
        std::find_if(packs.begin(), packs.end(), [&](const auto& p) { return p.first == path; });
    if (pack == packs.end()) pack = packs.insert(packs.end(), {path, {}});
    auto member = std::find_if(pack->second.begin(), pack->second.end(),
                               [&](const PackMember& m) { return m.name == name; });
    if (member != pack->second.end())
        *member = {name, bytes, compress};
    else
        pack->second.push_back({name, bytes, compress});
    return true;
}

bool WritePendingPacks(const std::filesystem::path&) {
    bool ok = true;
    // The write runs before the && test, so every pack is attempted even after one fails. The list
    // is cleared regardless.
    for (const auto& [path, members] : PendingPacks()) ok = WritePack(path, members) && ok;
    PendingPacks().clear();
    return ok;
}

}  // namespace mkgamedata
