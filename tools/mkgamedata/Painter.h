#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/mkgamedata/Art.h"
#include "tools/mkgamedata/Scenery.h"

// The painter the scenery is drawn with: colours in the palette cube's terms, toned by
// the hour, dithered blends, and the pieces places are built of (skies, trees, houses,
// rooms, shelves, flowers).
namespace mkgamedata::scene {

inline constexpr int kW = 640;
inline constexpr int kH = 480;
inline constexpr double kPi = 3.14159265358979323846;

// A colour in the palette cube's terms, 0..5 a channel, before the hour's tone.
struct Rgb {
    double r, g, b;
};

// The hour's light on a colour: the evening warm, the night dark and blue, rain grey.
inline Rgb Toned(Rgb c, Hour h) {
    switch (h) {
        case Hour::Day:
            return c;
        case Hour::Evening:
            return {c.r * 0.9 + 0.9, c.g * 0.75, c.b * 0.5};
        case Hour::Night:
            return {c.r * 0.3, c.g * 0.35, c.b * 0.45 + 0.7};
        case Hour::Rain: {
            const double m = (c.r + c.g + c.b) / 3;
            return {c.r * 0.4 + m * 0.4, c.g * 0.4 + m * 0.4, c.b * 0.4 + m * 0.45 + 0.2};
        }
    }
    return c;
}

inline int Channel(double v) { return std::clamp(int(std::lround(v)), 0, 5); }

inline std::uint8_t Flat(Rgb c) { return Cube(Channel(c.r), Channel(c.g), Channel(c.b)); }

// Ordered (4 x 4 Bayer) dither of a colour between the cube's levels at (x, y).
inline std::uint8_t Dithered(Rgb c, int x, int y) {
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const double t = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
    auto ch = [t](double v) { return std::clamp(int(std::floor(v + t)), 0, 5); };
    return Cube(ch(c.r), ch(c.g), ch(c.b));
}

inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A crescent moon: the disc at (cx, cy) of radius r less the disc of the same size
// moved by (dx, dy), so the sky shows through where the shadow is.
inline void Crescent(Picture& p, double cx, double cy, double r, double dx, double dy,
                     std::uint8_t c) {
    for (int j = int(cy - r) - 1; j <= int(cy + r) + 1; ++j)
        for (int i = int(cx - r) - 1; i <= int(cx + r) + 1; ++i) {
            const double x = i + 0.5 - cx, y = j + 0.5 - cy;
            if (x * x + y * y <= r * r && (x - dx) * (x - dx) + (y - dy) * (y - dy) > r * r * 0.72)
                p.Set(i, j, c);
        }
}

// A limb (a band with a round end) from a to b, `w` wide.
inline void Limb(Picture& p, Pt a, Pt b, double w, std::uint8_t c) {
    const double dx = b.x - a.x, dy = b.y - a.y, n = std::max(1.0, std::hypot(dx, dy));
    const double ox = -dy / n * w / 2, oy = dx / n * w / 2;
    p.Polygon(
        {{a.x + ox, a.y + oy}, {b.x + ox, b.y + oy}, {b.x - ox, b.y - oy}, {a.x - ox, a.y - oy}},
        c);
    p.Ellipse(a.x, a.y, w / 2, w / 2, c);
}

// A scatter of n points over a box, spread without rows or lines showing.
template <class Draw>
void Scatter(int n, int x0, int y0, int w, int h, Draw draw) {
    std::uint32_t v = 2463534242u;
    for (int i = 0; i < n; ++i) {
        v ^= v << 13, v ^= v >> 17, v ^= v << 5;
        const int x = x0 + int(v % std::uint32_t(w));
        v ^= v << 13, v ^= v >> 17, v ^= v << 5;
        draw(x, y0 + int(v % std::uint32_t(h)), i);
    }
}

// What a house is built of and what its owner adds to it.
enum class Walls { Plaster, Boards, Brick, Timber, Stone };
struct HouseLook {
    Rgb wall, roof;
    Walls walls = Walls::Plaster;
    Rgb trim{4.8, 4.6, 4.2};  // window frames, bargeboards
    Rgb door{2.4, 1.2, 0.5};
    Rgb shutter{1, 2.4, 1.6};
    bool shutters = false;
    bool flowerBoxes = false;
    bool thatch = false;  // a thick thatch of moss in place of tiles
    bool snow = false;    // snow on the roof and the sills
    int chimney = 1;      // 0 none, 1 brick, 2 crooked stone
    int smoke = 0;        // puffs of smoke from the chimney
    int upstairs = -1;    // windows upstairs (-1: by the height), 0 none
    bool shop = false;    // a wide display window of bottles left of the door
    double doorAt = 0.5;  // the door's middle, as a part of the front's width
};

// The painter of one picture: shapes in colours toned by the picture's hour.
class Painter {
public:
    Painter(Picture& p, Hour h) : p_(p), h_(h) {}

    std::uint8_t C(double r, double g, double b) const { return Flat(Toned({r, g, b}, h_)); }
    std::uint8_t C(Rgb c) const { return C(c.r, c.g, c.b); }
    // The colour darkened (k < 1) or lit towards white by t.
    std::uint8_t Shade(Rgb c, double k) const { return C(c.r * k, c.g * k, c.b * k); }
    std::uint8_t Lit(Rgb c, double t) const { return C(Mix(c, {5, 5, 5}, t)); }
    Hour When() const { return h_; }
    bool Dark() const { return h_ == Hour::Night; }
    Picture& P() { return p_; }

    // A vertical blend from `top` to `bottom` over the box, dithered.
    void Gradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
        for (int j = 0; j < h; ++j) {
            const Rgb c = Toned(Mix(top, bottom, h > 1 ? double(j) / (h - 1) : 0), h_);
            for (int i = 0; i < w; ++i) p_.Set(x + i, y + j, Dithered(c, x + i, y + j));
        }
    }
    // The sky of the hour down to the horizon, with the sun, the moon or clouds.
    void Sky(int horizon) {
        switch (h_) {
            case Hour::Day:
                Raw(0, 0, kW, horizon, {1.6, 3.4, 5}, {3.6, 4.6, 5});
                Cloud(120, 70, 1.0);
                Cloud(430, 110, 0.8);
                break;
            case Hour::Evening:
                Raw(0, 0, kW, horizon, {2.2, 1.2, 3}, {5, 3.2, 1.2});
                p_.Ellipse(500, horizon - 30, 34, 34, Cube(5, 4, 2));
                break;
            case Hour::Night:
                Raw(0, 0, kW, horizon, {0, 0, 0.8}, {0.6, 0.8, 2.4});
                for (int i = 0; i < 70; ++i)
                    p_.Set((i * 173 + 37) % kW, (i * 97 + 11) % std::max(1, horizon - 20), kWhite);
                Crescent(p_, 520, 70, 26, -10, -6, Cube(5, 5, 3));
                break;
            case Hour::Rain:
                Raw(0, 0, kW, horizon, {2, 2.2, 2.6}, {3, 3.1, 3.4});
                Cloud(100, 50, 1.4, Cube(2, 2, 2));
                Cloud(360, 40, 1.6, Cube(2, 2, 2));
                break;
        }
    }
    void Cloud(double x, double y, double s, std::uint8_t c = kWhite) {
        p_.Ellipse(x, y, 50 * s, 16 * s, c);
        p_.Ellipse(x + 30 * s, y - 10 * s, 30 * s, 16 * s, c);
        p_.Ellipse(x - 28 * s, y - 4 * s, 24 * s, 12 * s, c);
    }
    // Rain streaks over the whole picture.
    void RainOver() {
        if (h_ != Hour::Rain) return;
        for (int i = 0; i < 160; ++i) {
            const int x = (i * 97 + 13) % kW, y = (i * 53 + 7) % (kH - 20);
            p_.Line(x, y, x - 5, y + 16, Cube(4, 4, 5));
        }
    }
    // An un-toned blend (for skies whose colours are the hour's own).
    void Raw(int x, int y, int w, int h, Rgb top, Rgb bottom) {
        for (int j = 0; j < h; ++j) {
            const Rgb c = Mix(top, bottom, h > 1 ? double(j) / (h - 1) : 0);
            for (int i = 0; i < w; ++i) p_.Set(x + i, y + j, Dithered(c, x + i, y + j));
        }
    }
    // A window pane: the sky by day, warm light at night.
    std::uint8_t Pane() const {
        switch (h_) {
            case Hour::Day:
                return Cube(2, 4, 5);
            case Hour::Evening:
                return Cube(5, 3, 1);
            case Hour::Night:
                return Cube(5, 5, 2);
            case Hour::Rain:
                return Cube(2, 3, 3);
        }
        return Cube(2, 4, 5);
    }

    void Tree(double x, double base, double s, Rgb leaf = {0.6, 3, 0.8}) {
        p_.Rect(int(x - 6 * s), int(base - 60 * s), int(12 * s), int(60 * s), C(2, 1, 0));
        const std::uint8_t dark = C(leaf.r * 0.6, leaf.g * 0.6, leaf.b * 0.6);
        p_.Ellipse(x, base - 90 * s, 44 * s, 40 * s, dark);
        p_.Ellipse(x - 4 * s, base - 96 * s, 38 * s, 34 * s, C(leaf.r, leaf.g, leaf.b));
        p_.Ellipse(x - 14 * s, base - 108 * s, 14 * s, 10 * s,
                   C(leaf.r + 0.8, leaf.g + 0.8, leaf.b + 0.6));
    }
    void Pine(double x, double base, double s) {
        p_.Rect(int(x - 4 * s), int(base - 20 * s), int(8 * s), int(20 * s), C(2, 1, 0));
        for (int k = 0; k < 3; ++k)
            p_.Polygon({{x, base - (110 - 25 * k) * s},
                        {x + (26 + 8 * k) * s, base - (50 - 15 * k) * s},
                        {x - (26 + 8 * k) * s, base - (50 - 15 * k) * s}},
                       C(0.2, 2 - 0.3 * k, 1));
    }
    // A house seen from the front and a little from its right: the front wall with
    // its texture, the shaded gable end, the tiled (or thatched) roof with its ridge
    // and eaves, windows with frames and sills, the door, and the owner's touches the
    // look asks for. The front is w x h with its bottom at `base`; the gable end and
    // the roof reach about w / 4 further right and up.
    void Cottage(int x, int base, int w, int h, const HouseLook& look);
    // A town house of the street's rows, its look picked by `seed`.
    void House(int x, int base, int w, int h, Rgb wall, Rgb roof, int seed = 0);
    // A frame window with its sill (and shutters or a flower box as the look says).
    void HouseWindow(int x, int y, int w, int h, const HouseLook& look);
    // A picket fence along y from x0 to x1, its posts `step` apart.
    void Fence(int x0, int x1, int y, int high, Rgb wood, int step = 12);
    // Smoke rising from (x, y) to the left, `puffs` clouds.
    void Smoke(double x, double y, int puffs);
    // Falling snow over the picture.
    void Snowfall(int flakes);
    // A painted sign board with a name on it.
    void Sign(int x, int y, int w, const std::string& text, Rgb board = {2, 1, 0.4}) {
        p_.Rect(x, y, w, 30, C(board.r, board.g, board.b));
        p_.Frame(x, y, w, 30, C(5, 4, 1));
        p_.TextCentred(x, y, w, 30, text, 18, C(5, 5, 3.5), true);
    }
    void Ground(int horizon, Rgb near, Rgb far) {
        Gradient(0, horizon, kW, kH - horizon, far, near);
    }
    // A room: wall, floor and the line between them.
    void Room(int floorY, Rgb wall, Rgb floor) {
        Gradient(0, 0, kW, floorY, Mix(wall, {0, 0, 0}, 0.15), wall);
        Gradient(0, floorY, kW, kH - floorY, floor, Mix(floor, {0, 0, 0}, 0.3));
        p_.Line(0, floorY, kW - 1, floorY, C(1, 0.6, 0.2));
    }
    void Window(int x, int y, int w, int h) {
        p_.Rect(x, y, w, h, Pane());
        if (h_ == Hour::Night) p_.Ellipse(x + w * 0.7, y + h * 0.3, 6, 6, kWhite);
        p_.Frame(x - 2, y - 2, w + 4, h + 4, C(2, 1, 0));
        p_.Rect(x + w / 2 - 1, y, 3, h, C(2, 1, 0));
        p_.Rect(x, y + h / 2 - 1, w, 3, C(2, 1, 0));
    }
    // A shelf of bottles (or books) on the wall.
    void Shelf(int x, int y, int w, int rows, bool books) {
        for (int r = 0; r < rows; ++r) {
            const int by = y + r * 46;
            p_.Rect(x, by + 40, w, 6, C(2, 1, 0));
            for (int i = 0; x + 6 + i * 16 < x + w - 12; ++i) {
                const double hue = (i * 7 + r * 3) % 6;
                const int bx = x + 6 + i * 16;
                if (books) {
                    p_.Rect(bx, by + 8 + (i % 3) * 3, 12, 32 - (i % 3) * 3,
                            C(1 + hue * 0.7, 0.5 + (5 - hue) * 0.5, 1 + (i % 2) * 2));
                } else {
                    p_.Rect(bx + 3, by + 18, 6, 6, C(4, 4, 4.5));
                    p_.Ellipse(bx + 6, by + 32, 6, 9,
                               C(hue < 2 ? 5 : 1, hue < 4 ? 3 : 1, hue > 2 ? 5 : 1));
                }
            }
        }
    }
    void Table(int x, int y, int w) {
        p_.Rect(x, y, w, 12, C(3, 1.6, 0.6));
        p_.Rect(x + 8, y + 12, 10, 60, C(2, 1, 0));
        p_.Rect(x + w - 18, y + 12, 10, 60, C(2, 1, 0));
    }
    void Bed(int x, int y) {
        p_.Rect(x, y, 220, 70, C(3, 1.6, 0.6));
        p_.Rect(x + 6, y - 14, 208, 30, C(4.5, 4.5, 5));
        p_.Rect(x + 60, y - 10, 154, 40, C(2, 3, 4.6));
        p_.Ellipse(x + 34, y - 8, 26, 14, kWhite);
        p_.Rect(x - 8, y - 70, 12, 140, C(2, 1, 0));
    }
    void Flowers(int x, int y, int w, int seed) {
        for (int i = 0; i < w / 10; ++i) {
            const int fx = x + i * 10 + (i * seed * 7) % 6, fy = y + (i * 13 + seed) % 18;
            p_.Line(fx, fy, fx, fy + 12, C(0.5, 3, 0.5));
            const double k = (i + seed) % 4;
            p_.Ellipse(fx, fy, 4, 4,
                       C(k == 0   ? 5
                         : k == 1 ? 5
                                  : 4,
                         k == 1   ? 5
                         : k == 2 ? 2
                                  : 1,
                         k == 3 ? 5 : 1));
        }
    }
    void Cauldron(int x, int y) {
        p_.Ellipse(x, y, 60, 40, C(0.6, 0.6, 0.8));
        p_.Ellipse(x, y - 30, 60, 12, C(0.5, 4, 1.2));
        for (int k = 0; k < 3; ++k) p_.Ellipse(x - 20 + 20 * k, y - 50 - 12 * k, 5, 5, C(1, 5, 2));
        p_.Polygon({{x - 40.0, y + 30.0}, {x - 50.0, y + 60.0}, {x - 36.0, y + 60.0}},
                   C(0.5, 0.5, 0.5));
        p_.Polygon({{x + 40.0, y + 30.0}, {x + 50.0, y + 60.0}, {x + 36.0, y + 60.0}},
                   C(0.5, 0.5, 0.5));
    }
    void Mountains(int horizon, Rgb c, int seed) {
        for (int k = 0; k < 5; ++k) {
            const double x = -40 + k * 170 + (seed * 37 + k * 53) % 60,
                         h = 120 + (seed * 11 + k * 41) % 90;
            p_.Polygon({{x - 150, double(horizon)}, {x, horizon - h}, {x + 150, double(horizon)}},
                       C(c.r + (k % 2) * 0.4, c.g + (k % 2) * 0.4, c.b + (k % 2) * 0.3));
            p_.Polygon({{x - 26, horizon - h + 22}, {x, horizon - h}, {x + 26, horizon - h + 22}},
                       C(4.6, 4.6, 5));
        }
    }
    void Water(int y, int h, Rgb c) {
        Gradient(0, y, kW, h, c, {c.r * 0.6, c.g * 0.7, c.b * 0.9});
        for (int i = 0; i < 40; ++i) {
            const int x = (i * 151) % kW, wy = y + 6 + (i * 37) % std::max(1, h - 10);
            p_.Line(x, wy, x + 14, wy, C(c.r + 1, c.g + 1, c.b + 0.5));
        }
    }
    void Rocks(int x, int y, int n, int seed) {
        for (int i = 0; i < n; ++i)
            p_.Ellipse(x + i * 30 + (seed * 13 + i * 7) % 16, y + (i * 11 + seed) % 14, 20, 12,
                       C(2.4 + (i % 2) * 0.5, 2.2, 2));
    }

private:
    Picture& p_;
    Hour h_;
};

}  // namespace mkgamedata::scene
