// The items drawn as what they are. Each item has its own small drawing on a 16 x 16
// grid: bottles and flasks of their own shapes for the goods, leaves, flowers, fruit,
// mushrooms, stones and jars for the materials, and the keepsakes as themselves. The
// shapes tell the items apart as much as their colours, at 16 x 16 as at 64 x 64.
#include "tools/mkgamedata/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/mkgamedata/Painter.h"
#include "tools/mkgamedata/PictureWriter.h"

namespace mkgamedata {

namespace {

using scene::Flat;
using scene::Mix;
using scene::Rgb;

constexpr std::uint8_t kIconKey = 0;   // not yet drawn
constexpr std::uint8_t kIconHole = 1;  // cut through: ground, with an outline
constexpr double kPi = 3.14159265358979323846;

Rgb Dark(Rgb c, double k = 0.6) { return {c.r * k, c.g * k, c.b * k}; }
Rgb Light(Rgb c, double t = 0.5) { return Mix(c, {5, 5, 5}, t); }

constexpr Rgb kGlass{3.8, 4.6, 5};
constexpr Rgb kCork{3.4, 2.2, 1};
constexpr Rgb kGold{5, 4, 0.8};
constexpr Rgb kLeaf{1, 3.6, 0.8};
constexpr Rgb kStem{0.8, 2.6, 0.6};
constexpr Rgb kPaper{5, 4.8, 4};

// Drawing on the 16 x 16 grid, scaled and moved onto the picture.
class Pen {
public:
    Pen(Picture& p, double scale, double offset) : p_(p), s_(scale), o_(offset) {}

    double X(double x) const { return o_ + x * s_; }
    double S() const { return s_; }

    void Fill(std::vector<Pt> pts, Rgb c) {
        for (Pt& q : pts) q = {X(q.x), X(q.y)};
        p_.Polygon(pts, Flat(c));
    }
    void Box(double x, double y, double w, double h, Rgb c) {
        Fill({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c);
    }
    void Oval(double cx, double cy, double rx, double ry, Rgb c) {
        p_.Ellipse(X(cx), X(cy), rx * s_, ry * s_, Flat(c));
    }
    // A round body lit from the top left: its lower right in shadow, a gleam up left.
    void Ball(double cx, double cy, double rx, double ry, Rgb c, bool gleam = true) {
        const std::uint8_t base = Flat(c), dark = Flat(Dark(c)), light = Flat(Light(c, 0.6));
        const double px = X(cx), py = X(cy), ax = rx * s_, ay = ry * s_;
        for (int j = int(py - ay) - 1; j <= int(py + ay) + 1; ++j)
            for (int i = int(px - ax) - 1; i <= int(px + ax) + 1; ++i) {
                const double u = (i + 0.5 - px) / ax, v = (j + 0.5 - py) / ay;
                if (u * u + v * v > 1.0) continue;
                std::uint8_t c2 = base;
                if (u * 0.55 + v * 0.8 > 0.5) c2 = dark;
                if (gleam && (u + 0.4) * (u + 0.4) + (v + 0.45) * (v + 0.45) < 0.07) c2 = light;
                p_.Set(i, j, c2);
            }
    }
    // A band from a to b, w wide, with round ends.
    void Stick(double x0, double y0, double x1, double y1, double w, Rgb c) {
        const double dx = x1 - x0, dy = y1 - y0, n = std::max(1e-6, std::hypot(dx, dy));
        const double ox = -dy / n * w / 2, oy = dx / n * w / 2;
        Fill({{x0 + ox, y0 + oy}, {x1 + ox, y1 + oy}, {x1 - ox, y1 - oy}, {x0 - ox, y0 - oy}}, c);
        if (w * s_ >= 2) {
            Oval(x0, y0, w / 2, w / 2, c);
            Oval(x1, y1, w / 2, w / 2, c);
        }
    }
    // A hole through the thing (a ring's middle), where the ground shows.
    void Hole(double cx, double cy, double rx, double ry) {
        p_.Ellipse(X(cx), X(cy), rx * s_, ry * s_, kIconHole);
    }
    // One grid cell (a pixel at 16 x 16).
    void Dot(double x, double y, Rgb c) { Box(x, y, 1, 1, c); }
    // A star of `points` points round (cx, cy).
    void Star(double cx, double cy, double r, double inner, int points, Rgb c, double turn = 0) {
        for (int k = 0; k < points; ++k) {
            const double a = turn - kPi / 2 + k * 2 * kPi / points;
            const double b0 = a - kPi / points, b1 = a + kPi / points;
            Fill({{cx, cy},
                  {cx + inner * std::cos(b0), cy + inner * std::sin(b0)},
                  {cx + r * std::cos(a), cy + r * std::sin(a)},
                  {cx + inner * std::cos(b1), cy + inner * std::sin(b1)}},
                 c);
        }
    }

private:
    Picture& p_;
    double s_, o_;
};

// ---- the things, each on the grid

void Cork(Pen& d, double x, double y, double w, double h) {
    d.Box(x, y, w, h, kCork);
    d.Box(x, y, w, h * 0.35, Light(kCork, 0.3));
}

// A round-bellied flask with a long neck and a cork.
void RoundFlask(Pen& d, Rgb liquid) {
    d.Box(6.5, 3, 3, 5, kGlass);
    d.Ball(8, 10.2, 5, 4.6, liquid);
    d.Box(6, 3, 4, 1, Light(kGlass));
    Cork(d, 6.7, 1, 2.6, 2);
}

// A cone flask, wide at the foot.
void ConeFlask(Pen& d, Rgb liquid) {
    d.Fill({{6.5, 3}, {9.5, 3}, {9.5, 6}, {14, 15}, {2, 15}, {6.5, 6}}, kGlass);
    d.Fill({{5, 9}, {11, 9}, {14, 15}, {2, 15}}, liquid);
    d.Fill({{9.5, 10}, {11.5, 10}, {14, 15}, {12, 15}}, Dark(liquid));
    d.Stick(5.2, 11, 4, 13.5, 0.9, Light(liquid, 0.6));
    Cork(d, 6.2, 1, 3.6, 2);
}

// A slim vial, round at its foot.
void Vial(Pen& d, Rgb liquid) {
    d.Box(5.5, 3, 5, 10, kGlass);
    d.Oval(8, 13, 2.5, 2.5, liquid);
    d.Box(5.5, 7, 5, 6, liquid);
    d.Box(9, 7, 1.5, 6, Dark(liquid));
    d.Box(6.2, 4, 1, 8, Light(kGlass, 0.7));
    Cork(d, 5, 1, 6, 2.4);
}

// A square bottle with sloping shoulders.
void SquareBottle(Pen& d, Rgb liquid) {
    d.Fill({{4, 6}, {12, 6}, {10, 4}, {6, 4}}, kGlass);
    d.Box(3.5, 6, 9, 9, liquid);
    d.Box(10, 6, 2.5, 9, Dark(liquid));
    d.Box(4.5, 7, 1, 6, Light(liquid, 0.6));
    d.Box(6.8, 2.2, 2.4, 2, kGlass);
    Cork(d, 6.4, 0.8, 3.2, 1.8);
}

// A heart-shaped bottle with a gold stopper.
void HeartBottle(Pen& d, Rgb liquid) {
    d.Box(7, 3, 2, 3, kGlass);
    d.Ball(5.6, 8.6, 3.4, 3.3, liquid, false);
    d.Ball(10.4, 8.6, 3.4, 3.3, liquid, false);
    d.Fill({{2.3, 9.4}, {13.7, 9.4}, {8, 15}}, liquid);
    d.Fill({{8, 9.4}, {13.7, 9.4}, {8, 15}}, Dark(liquid, 0.75));
    d.Oval(4.8, 7.6, 1, 1.2, Light(liquid, 0.7));
    d.Ball(8, 2, 1.8, 1.6, kGold, false);
}

// A small label on a bottle.
void Label(Pen& d, double x, double y, double w, double h, Rgb ink) {
    d.Box(x, y, w, h, kPaper);
    if (d.S() > 2) d.Box(x + w * 0.2, y + h * 0.45, w * 0.6, h * 0.15, ink);
}

// A five-petal flower seen from the front.
void Blossom(Pen& d, double cx, double cy, double r, Rgb petal, Rgb heart) {
    for (int k = 0; k < 5; ++k) {
        const double a = -kPi / 2 + k * 2 * kPi / 5;
        d.Oval(cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.48, r * 0.48, petal);
    }
    d.Oval(cx, cy, r * 0.3, r * 0.3, heart);
}

// A leaf from (x0, y0) to its tip (x1, y1), `w` wide at the middle.
void Leaf(Pen& d, double x0, double y0, double x1, double y1, double w, Rgb c) {
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2, dx = x1 - x0, dy = y1 - y0;
    const double n = std::max(1e-6, std::hypot(dx, dy));
    const double ox = -dy / n * w / 2, oy = dx / n * w / 2;
    d.Fill({{x0, y0}, {mx + ox, my + oy}, {x1, y1}, {mx - ox, my - oy}}, c);
    d.Fill({{x0, y0}, {mx - ox, my - oy}, {x1, y1}}, Dark(c, 0.75));
}

void Mushroom(Pen& d, Rgb cap, Rgb spots, bool spotted) {
    d.Fill({{6.5, 8}, {9.5, 8}, {10.2, 15}, {5.8, 15}}, {4.8, 4.6, 4});
    d.Box(8.6, 8, 1.4, 7, {3.8, 3.6, 3});
    d.Fill({{1.5, 9}, {14.5, 9}, {13, 6}, {3, 6}}, cap);
    d.Ball(8, 6.5, 6.5, 5, cap);
    d.Box(1.5, 8.6, 13, 1.2, Dark(cap));
    if (spotted) {
        d.Oval(5, 5, 1.2, 1, spots);
        d.Oval(10, 3.6, 1.1, 0.9, spots);
        d.Oval(11.5, 6.6, 1, 0.9, spots);
    } else {
        d.Stick(5, 4.5, 7, 3, 0.7, spots);
        d.Stick(9, 3.5, 11, 5, 0.7, spots);
    }
}

// A jar of water with a round lid and a swell of its colour.
void WaterJar(Pen& d, Rgb water, bool steam) {
    d.Ball(8, 10, 5.8, 5, kGlass, false);
    d.Ball(8, 11.2, 5.2, 3.6, water);
    d.Box(5, 3.5, 6, 2.5, kGlass);
    d.Box(4.5, 2.5, 7, 1.6, kCork);
    d.Stick(4, 9, 6, 8.4, 0.8, Light(water, 0.7));
    d.Stick(6, 8.4, 8, 9, 0.8, Light(water, 0.7));
    if (steam) {
        d.Stick(3, 2, 2, 0.6, 0.8, {4.6, 4.6, 4.8});
        d.Stick(13, 2, 14, 0.6, 0.8, {4.6, 4.6, 4.8});
    }
}

// A cut gem: its crown of facets above the girdle, the point below.
void Gem(Pen& d, Rgb c) {
    d.Fill({{4, 3}, {12, 3}, {15, 7}, {1, 7}}, Light(c, 0.3));
    d.Fill({{1, 7}, {15, 7}, {8, 15}}, c);
    d.Fill({{8, 7}, {15, 7}, {8, 15}}, Dark(c));
    d.Fill({{6, 3}, {10, 3}, {11, 7}, {5, 7}}, Light(c, 0.6));
    d.Fill({{5, 7}, {8, 7}, {8, 13}}, Light(c, 0.2));
}

// A long crystal standing on its end, pointed at the top.
void Crystal(Pen& d, double cx, double base, double w, double h, Rgb c) {
    const double top = base - h;
    d.Fill({{cx - w / 2, base}, {cx - w / 2, top + w * 0.7}, {cx, top}, {cx, base}},
           Light(c, 0.25));
    d.Fill({{cx, base}, {cx, top}, {cx + w / 2, top + w * 0.7}, {cx + w / 2, base}}, Dark(c, 0.7));
    d.Fill({{cx - w * 0.2, base - 1},
            {cx - w * 0.2, top + w * 0.8},
            {cx, top + w * 0.3},
            {cx, base - 1}},
           Light(c, 0.65));
}

void Cherry(Pen& d, double x, double y, Rgb c) { d.Ball(x, y, 2.6, 2.6, c); }

// A drop, round below and pointed above.
void Drop(Pen& d, double cx, double cy, double r, Rgb c) {
    d.Fill({{cx, cy - r * 2.3}, {cx + r * 0.92, cy - r * 0.4}, {cx - r * 0.92, cy - r * 0.4}}, c);
    d.Ball(cx, cy, r, r, c);
}

// A cross of healing on a plate.
void Cross(Pen& d, double cx, double cy, double r, Rgb c) {
    d.Box(cx - r * 0.35, cy - r, r * 0.7, r * 2, c);
    d.Box(cx - r, cy - r * 0.35, r * 2, r * 0.7, c);
}

void Draw(Pen& d, int item, bool big) {
    switch (item) {
        // Flower-scent bottles: a little round bottle with a flower on its belly.
        case 0:
        case 1:
        case 2: {
            const Rgb liquid = item == 0   ? Rgb{5, 2.4, 1.6}
                               : item == 1 ? Rgb{2, 4.4, 2.6}
                                           : Rgb{2.6, 3.4, 5};
            d.Box(6.5, 3.5, 3, 4, kGlass);
            d.Ball(8, 10.5, 5.5, 4.5, liquid);
            Cork(d, 6.4, 1.4, 3.2, 2.2);
            Blossom(d, 8, 11, 3.4, {5, 5, 5}, {5, 4.4, 1});
            break;
        }
        // Perfumes: a cut bottle with a squeeze bulb.
        case 3:
        case 4:
        case 5:
        case 6: {
            const Rgb liquid = item == 3   ? Rgb{5, 2.2, 1.2}
                               : item == 4 ? Rgb{2, 4.4, 3.2}
                               : item == 5 ? Rgb{2.8, 3.6, 5}
                                           : Rgb{5, 1.6, 3.6};
            d.Fill({{4, 7}, {10, 7}, {11.5, 10}, {10, 15}, {4, 15}, {2.5, 10}}, liquid);
            d.Fill({{7, 7}, {10, 7}, {11.5, 10}, {10, 15}, {7, 15}}, Dark(liquid, 0.7));
            d.Fill({{4, 7}, {5.5, 7}, {4.2, 10}, {5.5, 15}, {4, 15}, {2.5, 10}},
                   Light(liquid, 0.5));
            d.Box(5.5, 4.5, 3, 2.5, kGold);
            d.Stick(8.5, 5, 12, 3.5, 0.8, {1, 1, 1});
            d.Ball(13, 4.2, 2.2, 2.4, {5, 2.4, 3.4});
            break;
        }
        // Bath salts: a wide jar with bubbles rising from it.
        case 7:
        case 8:
        case 9: {
            const Rgb c = item == 7   ? Rgb{4.4, 3.6, 5}
                          : item == 8 ? Rgb{5, 3.6, 4.2}
                                      : Rgb{3, 4.8, 4.6};
            d.Box(2.5, 7, 11, 8, kGlass);
            d.Box(2.5, 9, 11, 6, c);
            d.Box(10, 9, 3.5, 6, Dark(c, 0.75));
            d.Box(2, 5.8, 12, 1.8, kCork);
            d.Ball(5, 3, 2, 2, {4.6, 5, 5});
            d.Ball(10, 2.4, 1.5, 1.5, {4.6, 5, 5});
            d.Ball(12.6, 4.4, 1.1, 1.1, {4.6, 5, 5});
            break;
        }
        // Shampoo: a tall bottle with a pump.
        case 10:
        case 11: {
            const Rgb c = item == 10 ? Rgb{3.4, 4, 5} : Rgb{2.4, 4.2, 1.8};
            d.Fill({{4, 7}, {12, 7}, {12, 15}, {4, 15}}, c);
            d.Box(9.5, 7, 2.5, 8, Dark(c, 0.7));
            d.Ball(8, 7, 4, 1.6, c, false);
            d.Box(7, 3, 2, 3.5, {4.6, 4.6, 4.6});
            d.Box(6.5, 2, 6, 1.6, {4.6, 4.6, 4.6});
            Label(d, 5.2, 10, 5.6, 3, Dark(c));
            if (item == 11) Leaf(d, 6, 12.8, 10, 10.2, 1.8, kLeaf);
            break;
        }
        case 12:  // black cat juice: a glass of purple juice with a straw
            d.Fill({{3, 4}, {13, 4}, {11.5, 15}, {4.5, 15}}, kGlass);
            d.Fill({{3.5, 7}, {12.5, 7}, {11.5, 15}, {4.5, 15}}, {3, 1, 3.4});
            d.Fill({{9, 7}, {12.5, 7}, {11.5, 15}, {9, 15}}, {2, 0.6, 2.4});
            d.Stick(9, 10, 12, 1, 1, {5, 1.4, 1.4});
            d.Oval(5.6, 9.2, 1.2, 1.2, {0.4, 0.4, 0.5});
            break;
        case 13:  // black cat broom
            d.Stick(13.5, 1.5, 6.5, 9.5, 1.2, {3.2, 1.8, 0.8});
            d.Fill({{7.5, 8}, {9, 9.5}, {5, 15}, {1, 15}, {1, 11}}, {4.8, 4, 1.4});
            d.Fill({{5.6, 9.6}, {7.6, 11.6}, {5.6, 12}}, {1, 1, 1});
            d.Stick(2.5, 13, 6, 9.8, 0.5, {3.6, 2.8, 0.8});
            break;
        case 14:  // black cat brooch: a cat's head on a gold ring
            d.Ball(8, 8.5, 6.5, 6.5, kGold);
            d.Ball(8, 9.2, 4, 3.6, {1, 0.8, 1.2}, false);
            d.Fill({{4.2, 8}, {4.6, 4}, {7, 6.4}}, {1, 0.8, 1.2});
            d.Fill({{9, 6.4}, {11.4, 4}, {11.8, 8}}, {1, 0.8, 1.2});
            d.Dot(6, 8.5, {4, 5, 1});
            d.Dot(9, 8.5, {4, 5, 1});
            break;
        case 15:  // black cat wand: a stick with a star
            d.Stick(3, 14, 10, 7, 1.4, {1, 0.8, 1.2});
            d.Star(11, 5, 4.6, 2, 5, kGold);
            d.Oval(11, 5, 1, 1, {5, 5, 3.6});
            break;
        // Sweets in twisted wrappers.
        case 16:
        case 17:
        case 19: {
            const Rgb c = item == 16   ? Rgb{1.2, 3.6, 2}
                          : item == 17 ? Rgb{5, 2.2, 3.6}
                                       : Rgb{5, 4, 1.4};
            d.Fill({{1, 4.5}, {5, 8}, {1, 11.5}}, Light(c, 0.3));
            d.Fill({{15, 4.5}, {11, 8}, {15, 11.5}}, Light(c, 0.3));
            d.Ball(8, 8, 4.6, 3.8, c);
            d.Stick(6.5, 6, 7.5, 10, 0.8, Light(c, 0.7));
            break;
        }
        case 18:  // charm chocolate: a heart with a ribbon
            d.Ball(5.4, 7, 3.6, 3.6, {2.4, 1.2, 0.6}, false);
            d.Ball(10.6, 7, 3.6, 3.6, {2.4, 1.2, 0.6}, false);
            d.Fill({{1.9, 8}, {14.1, 8}, {8, 15}}, {2.4, 1.2, 0.6});
            d.Fill({{8, 8}, {14.1, 8}, {8, 15}}, {1.6, 0.8, 0.4});
            d.Oval(4.5, 6, 1.2, 1, {3.6, 2.2, 1.4});
            d.Box(2.5, 9, 11, 1.2, {5, 1.6, 2.4});
            d.Fill({{8, 9.6}, {5, 7.6}, {5, 11.6}}, {5, 1.6, 2.4});
            d.Fill({{8, 9.6}, {11, 7.6}, {11, 11.6}}, {5, 1.6, 2.4});
            break;
        case 20:  // magic hand warmer: a round tin, warm waves above it
            d.Ball(8, 10, 6, 4.6, {4.6, 1.4, 0.6});
            d.Ball(8, 10, 3, 2.2, {5, 3.8, 1}, false);
            for (int k = 0; k < 3; ++k) {
                const double x = 4.5 + k * 3.5;
                d.Stick(x, 4.5, x + 1, 3, 0.8, {5, 2.4, 0.6});
                d.Stick(x + 1, 3, x, 1.5, 0.8, {5, 2.4, 0.6});
            }
            break;
        case 21:  // magic coolant: a cone flask of ice blue with a snowflake
            ConeFlask(d, {2.4, 4.2, 5});
            for (int k = 0; k < 3; ++k) {
                const double a = k * kPi / 3;
                d.Stick(8 - 2 * std::cos(a), 12 - 2 * std::sin(a), 8 + 2 * std::cos(a),
                        12 + 2 * std::sin(a), 0.7, {5, 5, 5});
            }
            break;
        case 22:  // stone of longing: a rose gem
            Gem(d, {5, 1.6, 2.8});
            break;
        case 23:  // wishing stone: a blue gem with a sparkle
            Gem(d, {1.6, 2.6, 5});
            d.Star(13.5, 2.5, 2.2, 0.6, 4, {5, 5, 4});
            break;
        // Magic stones, a crystal of each attribute's colour.
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
        case 29: {
            static constexpr Rgb kStone[6] = {{5, 4.8, 2},     {5, 1.4, 0.6}, {1.4, 2.8, 5},
                                              {1.4, 4.4, 1.4}, {3.4, 2.2, 1}, {2.4, 0.8, 3.4}};
            const Rgb c = kStone[item - 24];
            d.Ball(8, 14, 6, 1.6, {2.6, 2.6, 2.6}, false);
            Crystal(d, 8, 14.5, 7, 13, c);
            break;
        }
        case 30:  // gravity crystal: a cluster of dark crystals
            Crystal(d, 4.5, 15, 4, 8, {2, 1, 3.2});
            Crystal(d, 11.5, 15, 4, 9, {2, 1, 3.2});
            Crystal(d, 8, 15, 5, 14, {2.6, 1.4, 4});
            break;
        // Spell potions: a round flask with a written tag on a string.
        case 31:
        case 32:
        case 33:
        case 34:
        case 35:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40: {
            static constexpr Rgb kSpell[10] = {
                {1.6, 4.4, 2.4}, {2.6, 4.8, 3.6}, {5, 3, 1.4},   {5, 1, 0.4},     {2.4, 4, 5},
                {3.4, 4.6, 5},   {2.6, 5, 1.6},   {5, 2.2, 0.4}, {3.2, 2.4, 1.4}, {4.2, 4.2, 4.8}};
            RoundFlask(d, kSpell[item - 31]);
            d.Stick(9.5, 4.5, 12, 6, 0.5, {3, 2, 1});
            d.Fill({{11.5, 5.5}, {15, 6.5}, {14, 10}, {10.5, 9}}, kPaper);
            if (big) d.Stick(12, 7.3, 13.6, 7.8, 0.5, {3, 1, 1});
            break;
        }
        case 41:  // love potion
            HeartBottle(d, {5, 1.6, 2.8});
            break;
        case 42:  // happiness potion
            HeartBottle(d, {5, 4, 1.6});
            d.Star(13, 12.5, 2.4, 0.8, 4, {5, 5, 4});
            break;
        case 43:  // holy light potion: a bottle in a ring of light
            d.Oval(8, 9, 7, 7, {5, 5, 3});
            d.Oval(8, 9, 5.8, 5.8, {5, 5, 4.6});
            RoundFlask(d, {4.8, 4.6, 2.6});
            break;
        case 44:  // panacea: a capsule
            d.Stick(3.5, 12.5, 12.5, 3.5, 6, {5, 5, 5});
            d.Stick(3.5, 12.5, 8, 8, 6, {5, 1.6, 1.4});
            d.Stick(5.5, 12, 4, 10.5, 1, Light({5, 1.6, 1.4}, 0.6));
            break;
        case 45:  // a mother's lullaby: a violet bottle with a note
            Vial(d, {3, 2, 4.6});
            d.Oval(12.8, 12.5, 1.8, 1.4, {1.4, 0.6, 2.4});
            d.Stick(14.2, 12.2, 14.2, 5, 0.8, {1.4, 0.6, 2.4});
            d.Stick(14.2, 5, 15.4, 7, 0.8, {1.4, 0.6, 2.4});
            break;
        case 46:  // the night wind's invitation: a night-blue bottle with the moon on it
            SquareBottle(d, {0.8, 1, 2.8});
            d.Oval(7.4, 10.4, 2.6, 2.6, {5, 5, 3});
            d.Oval(8.8, 9.6, 2.3, 2.3, {0.8, 1, 2.8});
            d.Star(10.6, 12.6, 1.2, 0.4, 4, {5, 5, 4});
            break;
        case 47:  // angel's wing: long feathers fanning from the shoulder
            for (int k = 0; k < 5; ++k)
                Leaf(d, 3.5, 3.5, 15 - k * 2.3, 4.5 + k * 2.6, 2.8,
                     k % 2 ? Rgb{4.4, 4.6, 5} : Rgb{5, 5, 5});
            d.Ball(5, 4.5, 3.6, 2.6, {5, 5, 5}, false);
            d.Stick(3, 4, 7.5, 5.5, 0.6, {4, 4.2, 5});
            break;
        // Potions, each with its own bottle.
        case 48:
            ConeFlask(d, {5, 1.2, 0.6});
            break;
        case 49:
            SquareBottle(d, {5, 2, 3.2});
            d.Oval(7, 10.5, 1.5, 1.5, {5, 4.6, 4.8});
            break;
        case 50:
            Vial(d, {3.4, 2.6, 4.8});
            break;
        case 51:  // smile potion: a round flask with a smile on it
            RoundFlask(d, {5, 4.4, 1.4});
            d.Dot(6, 9, {1, 1, 1});
            d.Dot(9, 9, {1, 1, 1});
            d.Stick(6, 11.5, 8, 12.5, 0.8, {1, 1, 1});
            d.Stick(8, 12.5, 10, 11.5, 0.8, {1, 1, 1});
            break;
        case 52:  // floating potion: a flask held up by bubbles
            Vial(d, {3.2, 4.8, 4.8});
            d.Ball(2.5, 4, 1.5, 1.5, {4.6, 5, 5});
            d.Ball(13.5, 6, 1.5, 1.5, {4.6, 5, 5});
            d.Ball(13, 2, 1, 1, {4.6, 5, 5});
            break;
        case 53:  // reconciliation potion: two hearts' colours in one round flask
            RoundFlask(d, {4.6, 3.6, 2.4});
            d.Oval(6.6, 10, 1.4, 1.4, {5, 2, 2.6});
            d.Oval(9.4, 10, 1.4, 1.4, {5, 2, 2.6});
            d.Fill({{5.2, 10.4}, {10.8, 10.4}, {8, 13.4}}, {5, 2, 2.6});
            break;
        case 54:  // soul of the underworld: a lamp jar with a blue will-o'-the-wisp
            d.Box(3, 5, 10, 10, {1, 1, 1.6});
            d.Box(4, 6, 8, 8, {1.4, 1.4, 2.4});
            Drop(d, 8, 11, 2.6, {2.4, 4.4, 5});
            d.Oval(8, 11.4, 1.2, 1.2, {4.6, 5, 5});
            d.Box(2.5, 3.5, 11, 1.8, {1.6, 1.6, 2});
            d.Stick(6, 3.5, 8, 1.5, 0.8, {1.6, 1.6, 2});
            d.Stick(8, 1.5, 10, 3.5, 0.8, {1.6, 1.6, 2});
            break;
        case 55:  // Solomon's secret medicine: an ornate bottle with a gold seal
            d.Fill({{6, 4}, {10, 4}, {13, 9}, {11, 15}, {5, 15}, {3, 9}}, {2.4, 1, 2});
            d.Fill({{8, 4}, {10, 4}, {13, 9}, {11, 15}, {8, 15}}, {1.6, 0.6, 1.4});
            d.Star(8, 10, 3, 1.6, 6, kGold);
            d.Box(6.5, 2.5, 3, 1.6, kGold);
            d.Ball(8, 1.5, 1.4, 1.2, kGold, false);
            break;
        case 56:  // a charm to topple a kingdom: a pink bottle sending hearts
            HeartBottle(d, {5, 2.6, 4.2});
            d.Ball(13.6, 2.6, 1.2, 1.2, {5, 1.4, 2.4}, false);
            d.Ball(2.4, 3, 1, 1, {5, 1.4, 2.4}, false);
            break;
        case 57:  // strange-scent potion: a violet flask with its scent curling out
            ConeFlask(d, {3.2, 1.6, 4});
            d.Stick(8, 0.8, 10.5, 0.2, 0.8, {4, 3, 4.6});
            d.Stick(10.5, 0.2, 12, 1.6, 0.8, {4, 3, 4.6});
            d.Stick(12, 1.6, 14.4, 0.6, 0.8, {4, 3, 4.6});
            break;
        case 58:  // vitamin potion: an orange vial
            Vial(d, {5, 3, 0.6});
            d.Oval(8, 10, 1.2, 1.2, {5, 5, 3});
            break;
        case 59:  // cure potion: a bottle with the cross
            SquareBottle(d, {3.4, 4.6, 5});
            d.Box(5, 8, 6, 6, {5, 5, 5});
            Cross(d, 8, 11, 2.2, {5, 1, 1});
            break;
        case 60:  // cure potion for children: a little bottle with the cross and a duck
            d.Ball(8, 11, 4.6, 4, {5, 4, 4.4});
            d.Box(6.5, 5, 3, 3, kGlass);
            Cork(d, 6.3, 3.4, 3.4, 2);
            Cross(d, 8, 11, 2.2, {5, 1, 1});
            d.Star(13.5, 3.5, 2, 0.8, 5, {5, 4.6, 1});
            break;
        case 61:  // dancing potion: a flask with wings
            Leaf(d, 4.5, 9, 0.6, 5, 3, {5, 5, 5});
            Leaf(d, 11.5, 9, 15.4, 5, 3, {5, 5, 5});
            RoundFlask(d, {2, 4.6, 3.6});
            break;
        case 62:  // healing potion: red, with the cross
            RoundFlask(d, {5, 1.2, 1.4});
            Cross(d, 8, 10.5, 2.2, {5, 5, 5});
            break;
        case 63:  // glacier pebble: a smooth icy stone
            d.Ball(8, 9.5, 6.5, 5, {3.4, 4.4, 5});
            d.Stick(5, 8, 9, 7, 0.7, {4.6, 5, 5});
            break;
        case 64:  // herb: a sprig with pairs of leaves
        case 99:  // 芙蘿蕾's herb, with her little flower
            d.Stick(8, 15, 8, 4, 0.9, kStem);
            Leaf(d, 8, 12.5, 1.6, 9.6, 3.4, kLeaf);
            Leaf(d, 8, 12.5, 14.4, 9.6, 3.4, kLeaf);
            Leaf(d, 8, 8, 2.6, 4.4, 3.2, kLeaf);
            Leaf(d, 8, 8, 13.4, 4.4, 3.2, kLeaf);
            if (item != 99) Leaf(d, 8, 6, 8, 0.8, 3, kLeaf);
            if (item == 99) Blossom(d, 8, 2.5, 2.8, {4.4, 4.6, 5}, {5, 4.4, 1});
            break;
        case 65:  // the big tree's leaf
            Leaf(d, 2, 14, 14, 2, 9, {1.2, 3.6, 0.8});
            d.Stick(1, 15, 13, 3, 0.7, {0.6, 2, 0.4});
            for (int k = 0; k < 3; ++k) {
                d.Stick(5 + k * 3, 11 - k * 3, 3.8 + k * 3, 7.4 - k * 3, 0.5, {0.6, 2, 0.4});
                d.Stick(5 + k * 3, 11 - k * 3, 8.6 + k * 3, 12.2 - k * 3, 0.5, {0.6, 2, 0.4});
            }
            break;
        case 66:  // bellflowers on a bowed stem
            d.Stick(3, 15, 5, 3, 0.8, kStem);
            d.Stick(5, 3, 12, 2.5, 0.8, kStem);
            for (int k = 0; k < 3; ++k) {
                const double x = 6.5 + k * 3, y = 5.5 + k * 2.6;
                d.Stick(x, 3, x, y - 1.5, 0.6, kStem);
                d.Fill({{x - 1, y - 2}, {x + 1, y - 2}, {x + 2.2, y + 1.6}, {x - 2.2, y + 1.6}},
                       {2.6, 2.4, 5});
            }
            Leaf(d, 3.6, 12, 0.6, 9, 2, kLeaf);
            break;
        case 67:  // dandelion
            d.Stick(8, 15, 8, 7, 0.9, kStem);
            Leaf(d, 8, 15, 2, 11, 2, kLeaf);
            Leaf(d, 8, 15, 14, 12, 2, kLeaf);
            d.Star(8, 5.5, 5, 3.4, 12, {5, 4.4, 0.6});
            d.Oval(8, 5.5, 2.4, 2.4, {5, 3.4, 0.4});
            break;
        case 68:  // tulip
            d.Stick(8, 15, 8, 7, 0.9, kStem);
            Leaf(d, 8, 15, 3, 8, 2.6, kLeaf);
            Leaf(d, 8, 15, 13, 9, 2.4, kLeaf);
            d.Fill(
                {{3.5, 2}, {6, 4.5}, {8, 1.5}, {10, 4.5}, {12.5, 2}, {12.5, 6}, {8, 9}, {3.5, 6}},
                {5, 1, 1});
            d.Fill({{8, 1.5}, {10, 4.5}, {12.5, 2}, {12.5, 6}, {8, 9}}, {3.6, 0.4, 0.6});
            break;
        case 69:  // cosmos: eight petals round a yellow heart
            d.Stick(8, 15, 10, 9, 0.8, kStem);
            for (int k = 0; k < 8; ++k) {
                const double a = k * kPi / 4;
                d.Stick(8, 7, 8 + 5.4 * std::cos(a), 7 + 5.4 * std::sin(a), 2.6,
                        k % 2 ? Rgb{5, 2.4, 3.8} : Rgb{5, 3, 4.4});
            }
            d.Oval(8, 7, 1.8, 1.8, {5, 4.4, 0.6});
            break;
        case 70:  // 芙蘿蕾's flower: pale blue petals
            d.Stick(8, 15, 8, 8, 0.9, kStem);
            Leaf(d, 8, 14, 3, 11, 2.4, kLeaf);
            Blossom(d, 8, 6.5, 6.6, {3.2, 4, 5}, {5, 5, 3});
            break;
        case 71:  // lily: a white trumpet
            d.Stick(4, 15, 6, 8, 0.8, kStem);
            Leaf(d, 4.6, 13, 1, 9, 1.8, kLeaf);
            d.Fill({{5, 9}, {9, 5}, {14, 2}, {14.6, 9}, {10, 10}}, {5, 5, 5});
            d.Fill({{5, 9}, {10, 10}, {14.6, 9}, {13.4, 12}}, {4.2, 4.4, 4});
            d.Fill({{6.4, 8.4}, {14, 2}, {11, 7}}, {4.6, 4.8, 4.4});
            d.Stick(10, 7, 12.5, 5.5, 0.5, {5, 3.4, 0.6});
            break;
        case 72:  // night morning glory: a deep violet funnel with its white star
            Leaf(d, 2, 14, 6, 10, 3, kLeaf);
            d.Ball(8.5, 7.5, 6.5, 6.5, {2.6, 1, 4}, false);
            d.Star(8.5, 7.5, 5.6, 1.4, 5, {3.6, 2.4, 5});
            d.Oval(8.5, 7.5, 1.6, 1.6, {5, 5, 5});
            break;
        case 73:  // glow flower: a white flower shining in the dark
            d.Oval(8, 7, 7, 7, {2.2, 2.4, 3.4});
            d.Star(8, 7, 7, 2, 8, {4.6, 5, 3.4});
            Blossom(d, 8, 7, 5.4, {5, 5, 4.4}, {5, 5, 1});
            d.Stick(8, 12, 8, 15, 0.8, kStem);
            break;
        case 74:  // lemon
            d.Ball(8, 9, 6.4, 4.6, {5, 4.8, 1});
            d.Oval(1.8, 9, 1, 0.9, {5, 4.8, 1});
            d.Oval(14.2, 9, 1, 0.9, {4, 3.8, 0.6});
            Leaf(d, 9, 4.8, 13, 1.5, 2.4, kLeaf);
            break;
        case 75:  // fire apple: a red apple with a flame for a leaf
            d.Ball(8, 9.5, 6, 5.4, {5, 1, 0.4});
            d.Stick(8, 4.5, 8.6, 2, 0.8, {2, 1, 0.4});
            Drop(d, 11, 3.4, 1.5, {5, 3.4, 0.4});
            break;
        case 76:  // cherries
            d.Stick(5, 10, 9, 2, 0.7, kStem);
            d.Stick(11, 11, 9, 2, 0.7, kStem);
            Leaf(d, 9, 2, 13.6, 1.8, 2, kLeaf);
            Cherry(d, 4.8, 11.6, {4.6, 0.4, 0.8});
            Cherry(d, 11, 12.2, {4.6, 0.4, 0.8});
            break;
        case 77:  // peach
            d.Ball(8, 9.4, 6, 5.6, {5, 3.2, 2.8});
            d.Stick(8, 5, 7.2, 9.5, 0.6, {4.2, 2.2, 2});
            Leaf(d, 8, 4, 12.6, 2, 2.4, kLeaf);
            break;
        case 78:  // sleepy mushroom: a blue cap
            Mushroom(d, {1.6, 2.2, 4.6}, {3.6, 4, 5}, false);
            break;
        case 79:  // laughing mushroom: a yellow cap with spots
            Mushroom(d, {5, 3.8, 0.8}, {5, 5, 4.4}, true);
            break;
        case 80:  // fragrant mushroom: a brown cap
            Mushroom(d, {2.8, 1.6, 0.8}, {4, 3, 2}, false);
            break;
        case 81:  // silver vine fruit: a cluster
            d.Stick(8, 1, 8, 4, 0.7, {2, 1.4, 0.6});
            Leaf(d, 8, 3, 13, 1.6, 2.4, kLeaf);
            for (int k = 0; k < 3; ++k) d.Ball(5 + k * 3, 8 + (k % 2) * 2, 2.4, 3, {3.6, 3.4, 1.4});
            d.Ball(8, 12.4, 2.4, 2.8, {3.6, 3.4, 1.4});
            break;
        case 82:  // a tuft of 黑皮's fur
            for (int k = 0; k < 5; ++k)
                Leaf(d, 8, 15, 2.5 + k * 2.8, 2 + std::abs(k - 2) * 2.2, 2.6,
                     k % 2 ? Rgb{1.2, 1.2, 1.6} : Rgb{0.8, 0.8, 1.2});
            break;
        case 83:  // the big tree's sap: an amber drop
            Drop(d, 8, 10, 4.6, {4.6, 2.6, 0.6});
            break;
        case 84:  // the big tree's twig
            d.Stick(2, 14, 13, 3, 1.4, {2.8, 1.6, 0.6});
            d.Stick(7, 9, 4.5, 3.5, 1, {2.8, 1.6, 0.6});
            d.Stick(10, 6, 14, 7.5, 0.9, {2.8, 1.6, 0.6});
            Leaf(d, 4.5, 3.5, 3, 0.6, 2, kLeaf);
            Leaf(d, 14, 7.5, 15.6, 10.5, 2, kLeaf);
            break;
        case 85:  // lake water
            WaterJar(d, {1.6, 3, 5}, false);
            break;
        case 86:  // hot spring water
            WaterJar(d, {3, 4.6, 4.4}, true);
            break;
        case 87:  // volcano water
            WaterJar(d, {5, 2, 0.6}, true);
            break;
        case 88:  // fire spirits: a wine bottle with a red label
            d.Box(5, 7, 6, 8, {1, 2, 0.8});
            d.Ball(8, 7, 3, 2, {1, 2, 0.8}, false);
            d.Box(7, 1.5, 2, 5, {1, 2, 0.8});
            d.Box(6.8, 1, 2.4, 1.2, {5, 1, 0.4});
            d.Box(5, 9, 6, 4, {5, 1.2, 0.6});
            Drop(d, 8, 11.6, 1.2, {5, 4.4, 1});
            d.Box(9.6, 7, 1.4, 8, {0.6, 1.4, 0.6});
            break;
        case 89:  // rock salt: a heap of pink cubes
            d.Fill({{1, 11}, {5, 9}, {9, 11}, {9, 15}, {5, 15}, {1, 13}}, {5, 3.8, 4});
            d.Fill({{5, 11.5}, {9, 11}, {9, 15}, {5, 15}}, {4, 2.8, 3});
            d.Fill({{7, 7}, {11, 5}, {15, 7}, {15, 13}, {11, 15}, {7, 13}}, {5, 4.4, 4.4});
            d.Fill({{11, 9}, {15, 7}, {15, 13}, {11, 15}}, {4, 3.2, 3.4});
            d.Fill({{7, 7}, {11, 5}, {15, 7}, {11, 9}}, {5, 5, 5});
            break;
        case 90:  // starfish sand: a little sack of sand with a starfish
            d.Ball(8, 10.5, 6, 4.6, {4.6, 4, 2.6});
            d.Fill({{5, 6}, {11, 6}, {12, 3}, {4, 3}}, {4.4, 3.8, 2.4});
            d.Box(5, 5.6, 6, 1, {3, 1, 1});
            d.Star(8, 11, 2.8, 1.2, 5, {5, 2.6, 1.6});
            break;
        case 91:  // beeswax: a comb of hexagons
            for (int k = 0; k < 4; ++k) {
                const double x = 5 + (k % 2) * 6 - (k / 2) * 3 + 3 * (k / 2),
                             y = 5 + (k / 2) * 5.4 + (k % 2) * 0;
                const double cx = k == 3 ? 8 : x, cy = k == 3 ? 13 : y;
                std::vector<Pt> hex;
                for (int j = 0; j < 6; ++j)
                    hex.push_back(
                        {cx + 3.2 * std::cos(j * kPi / 3), cy + 3.2 * std::sin(j * kPi / 3)});
                d.Fill(hex, {5, 4, 1.2});
                d.Oval(cx - 0.5, cy - 0.6, 1.4, 1.2, {5, 4.8, 3});
            }
            break;
        case 92:  // fragrant oil: a drop over a little dish
            d.Ball(8, 12.6, 6, 2.4, {4.4, 4, 3.4}, false);
            d.Oval(8, 12, 4.4, 1.2, {5, 4.4, 1.6});
            Drop(d, 8, 6.4, 2.8, {5, 4.2, 1.4});
            break;
        case 93:  // golden honey: a pot with honey running down
            d.Ball(8, 10, 6, 5, {3.4, 2, 0.8});
            d.Box(3.5, 4, 9, 2, {2.6, 1.4, 0.6});
            d.Fill({{3.5, 6}, {12.5, 6}, {12, 8}, {4, 8}}, {5, 4, 0.4});
            d.Stick(6, 7, 6, 10.5, 1.4, {5, 4, 0.4});
            d.Stick(10, 7, 10, 9, 1.2, {5, 4, 0.4});
            break;
        case 94:  // fluorescent stone: a rough stone glowing green
            d.Oval(8, 8.6, 7.4, 6.4, {1.6, 3.6, 1.6});
            d.Fill({{3, 12}, {2, 7}, {6, 3}, {11, 3.6}, {14, 8}, {12, 13}, {7, 14}}, {2.4, 5, 2.2});
            d.Fill({{8, 8.6}, {14, 8}, {12, 13}, {7, 14}}, {1.4, 3.8, 1.4});
            d.Oval(6, 6.6, 1.4, 1.2, {4.4, 5, 4.4});
            break;
        case 95:  // starfish stone
            d.Star(8, 8.6, 7.4, 3, 5, {5, 2.8, 1.8});
            d.Oval(8, 8.6, 1.4, 1.4, {5, 4.4, 3.4});
            break;
        case 96:  // ice crystal stone: a spray of icy points
            Crystal(d, 5, 15, 4, 9, {3, 4.4, 5});
            Crystal(d, 11, 15, 4, 10, {3, 4.4, 5});
            Crystal(d, 8, 15, 4.6, 14, {3.8, 4.8, 5});
            break;
        case 97:  // volcanic rock: dark and rough, red in its cracks
            d.Fill({{2, 13}, {1.5, 8}, {5, 4}, {10, 3}, {14.5, 7}, {14, 13}}, {1.4, 1.2, 1.2});
            d.Fill({{8, 8}, {14.5, 7}, {14, 13}, {8, 13}}, {1, 0.8, 0.8});
            d.Stick(4, 9, 7, 7.6, 0.7, {5, 1.6, 0.4});
            d.Stick(7, 7.6, 9, 10.6, 0.7, {5, 1.6, 0.4});
            d.Stick(9, 10.6, 12, 9.4, 0.7, {5, 2.4, 0.4});
            break;
        case 98:  // water spirit stone: a blue drop of a gem, sparkling
            Drop(d, 8, 10, 4.6, {1, 2.6, 5});
            d.Fill({{8, 4}, {11, 8}, {8, 13.6}}, {0.8, 1.8, 4});
            d.Star(4, 3, 2.4, 0.7, 4, {5, 5, 5});
            break;
        case 100:  // 芙蘿蕾's flower crown: a ring of flowers
            d.Ball(8, 8, 6.8, 5.4, kStem, false);
            d.Hole(8, 8, 4.6, 3.2);
            for (int k = 0; k < 6; ++k) {
                const double a = k * kPi / 3 + 0.3;
                Blossom(d, 8 + 5.6 * std::cos(a), 8 + 4.4 * std::sin(a), 3.2,
                        k % 2 ? Rgb{5, 3, 4} : Rgb{5, 5, 5}, {5, 4.4, 1});
            }
            break;
        case 101:  // a maiden's tear: a clear drop with a sparkle
            Drop(d, 8, 10, 4.4, {3.4, 4.4, 5});
            d.Star(12.6, 3, 2.4, 0.7, 4, {5, 5, 5});
            break;
        case 102:  // a net for catching spirits
            d.Stick(2, 15, 7, 9.5, 1.2, {3.2, 1.8, 0.8});
            d.Ball(10.4, 5.6, 4.6, 4.6, {4.4, 4.4, 4.4}, false);
            d.Hole(10.4, 5.6, 3.6, 3.6);
            for (int k = -1; k <= 1; ++k) {  // its mesh
                d.Stick(10.4 + k * 1.8, 2.2, 10.4 + k * 1.8, 9, 0.5, {3.6, 3.6, 3.8});
                d.Stick(7, 5.6 + k * 1.8, 13.8, 5.6 + k * 1.8, 0.5, {3.6, 3.6, 3.8});
            }
            break;
        case 103:  // the mysterious box
            d.Fill({{2, 7}, {8, 4}, {14, 7}, {8, 10}}, {3, 1.4, 3.2});
            d.Fill({{2, 7}, {8, 10}, {8, 15}, {2, 12}}, {2.4, 1, 2.6});
            d.Fill({{8, 10}, {14, 7}, {14, 12}, {8, 15}}, {1.6, 0.6, 1.8});
            d.Stick(8, 10, 8, 15, 0.8, kGold);
            d.Stick(2, 7, 8, 10, 0.8, kGold);
            d.Stick(8, 10, 14, 7, 0.8, kGold);
            d.Star(8, 7, 1.8, 0.7, 4, kGold);
            break;
        case 104:  // a ring someone dropped: gold with a stone
            d.Oval(8, 10, 6, 4.8, kGold);
            d.Hole(8, 10.4, 4.4, 3.2);
            d.Fill({{5.5, 2.6}, {10.5, 2.6}, {12, 4.6}, {8, 8.4}, {4, 4.6}}, {1.6, 3.6, 5});
            d.Fill({{8, 2.6}, {10.5, 2.6}, {12, 4.6}, {8, 8.4}}, {1, 2.4, 4});
            break;
        case 105:
        case 106:  // the mother's keepsake: a necklace with its pendant
            d.Oval(8, 6, 6, 5.4, {4.4, 4.4, 4.6});
            d.Hole(8, 5.6, 5, 4.6);
            Drop(d, 8, 12, 2.8, {1.6, 3.6, 5});
            d.Oval(8, 12, 3.4, 3.4, kGold);
            d.Oval(8, 12, 2.4, 2.4, {1.6, 3.6, 5});
            break;
        default:
            break;
    }
}

}  // namespace

Picture ItemIconPicture(ItemId item, int size, bool missing, std::uint8_t ground) {
    Picture p(size, size, kIconKey);
    const bool big = size > 32;
    Pen pen(p, big ? size * 0.875 / 16 : size / 16.0, big ? size * 0.0625 : 0);
    Draw(pen, item.Number(), big);
    for (std::uint8_t& c : p.Pixels()) {
        if (c == kIconHole) c = kIconKey;
        if (c == ground) c = ground == Cube(5, 5, 5) ? Cube(5, 5, 4) : Cube(5, 5, 5);  // stand out
    }
    // The outline: every ground pixel next to the thing (two deep on the big icon).
    const std::uint8_t edge = missing ? Cube(3, 3, 3) : Cube(1, 0, 1);
    for (int pass = 0; pass < (big ? 2 : 1); ++pass) {
        const Picture before = p;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (before.Get(x, y) != kIconKey) continue;
                auto drawn = [&](int i, int j) {
                    return i >= 0 && j >= 0 && i < size && j < size && before.Get(i, j) != kIconKey;
                };
                if (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1))
                    p.Set(x, y, edge);
            }
    }
    if (missing) {  // the thing in pale greys, as an item not at hand
        static const std::vector<RGBQUAD> pal = GeneratedPalette();
        for (std::uint8_t& c : p.Pixels()) {
            if (c == kIconKey || c == edge) continue;
            const double l =
                (pal[c].rgbRed * 0.3 + pal[c].rgbGreen * 0.55 + pal[c].rgbBlue * 0.15) / 255;
            const int g = std::clamp(int(std::lround(3 + l * 2)), 3, 5);
            c = Cube(g, g, g);
        }
    }
    for (std::uint8_t& c : p.Pixels())
        if (c == kIconKey) c = ground;
    return p;
}

}  // namespace mkgamedata
