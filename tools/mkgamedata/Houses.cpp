// The houses of the scenery: a house drawn with its depth and light (the front wall's
// texture, the shaded gable end, the tiled roof with its ridge, framed windows and an
// arched door), and the houses of the town's people, each with what its owner does
// about it: 芙蘿蕾's cottage in her flowers, the great wizard's hut in the forest, the
// heroine's shop one street off the main street and the sisters' busy shop on it.
#include "tools/mkgamedata/Houses.h"

#include <algorithm>
#include <cmath>

namespace mkgamedata::scene {

namespace {

// A small bunch of blooms at (x, y), their colour by k.
void Blooms(Picture& p, Painter& s, double x, double y, int k, double r = 3) {
    static constexpr Rgb kColours[5] = {
        {5, 1.6, 2.6}, {5, 4.6, 1.2}, {5, 5, 5}, {3.6, 2, 5}, {5, 2.6, 1}};
    const Rgb c = kColours[k % 5];
    p.Ellipse(x, y + r, r * 1.6, r * 0.9, s.C(0.6, 2.8, 0.8));
    p.Ellipse(x - r * 0.8, y, r, r, s.C(c));
    p.Ellipse(x + r * 0.8, y - r * 0.3, r, r, s.C(c));
    p.Ellipse(x, y - r * 0.2, r * 0.45, r * 0.45, s.C(5, 4.4, 1));
}

// A bottle's glass, its colour by k.
std::uint8_t Bottle(const Painter& s, int k) {
    static constexpr Rgb kGlass[5] = {
        {1, 3.4, 5}, {5, 1.6, 2.4}, {1.4, 4.4, 1.4}, {5, 4, 1}, {3.4, 1.6, 5}};
    return s.C(kGlass[k % 5]);
}

}  // namespace

void Painter::HouseWindow(int x, int y, int w, int h, const HouseLook& look) {
    Picture& p = p_;
    if (look.shutters)
        for (int side : {-1, 1}) {
            const int sx = side < 0 ? x - 3 - w / 2 : x + w + 3;
            p.Rect(sx, y - 3, w / 2, h + 6, C(look.shutter));
            for (int j = y; j < y + h + 2; j += 4)
                p.Line(sx + 1, j, sx + w / 2 - 2, j, Shade(look.shutter, 0.7));
        }
    p.Rect(x - 3, y - 3, w + 6, h + 6, C(look.trim));
    p.Rect(x - 3 + w + 4, y - 1, 2, h + 4, Shade(look.trim, 0.75));
    p.Rect(x, y, w, h, Pane());
    if (h_ == Hour::Day || h_ == Hour::Rain)  // the sky's light across the glass
        p.Polygon({{x + w * 0.15, y + h * 0.55},
                   {x + w * 0.55, y + 0.0},
                   {x + w * 0.75, y + 0.0},
                   {x + w * 0.3, y + h * 0.75}},
                  Cube(4, 5, 5));
    if (h_ == Hour::Night || h_ == Hour::Evening)  // lamplight inside, brightest low
        p.Rect(x, y + h * 2 / 3, w, h - h * 2 / 3, Cube(5, 5, 4));
    p.Rect(x + w / 2 - 1, y, 2, h, C(look.trim));
    p.Rect(x, y + h / 2 - 1, w, 2, C(look.trim));
    p.Rect(x - 6, y + h + 3, w + 12, 4, Lit(look.trim, 0.3));
    p.Rect(x - 5, y + h + 7, w + 10, 2, Shade(look.wall, 0.6));
    if (look.snow) p.Rect(x - 6, y + h + 1, w + 12, 3, kWhite);
    if (look.flowerBoxes) {
        p.Rect(x - 4, y + h + 9, w + 8, 8, C(3, 1.6, 0.8));
        p.Rect(x - 4, y + h + 9, w + 8, 2, C(3.8, 2.4, 1.2));
        for (int i = 0; i < (w + 8) / 7; ++i) Blooms(p, *this, x - 1 + i * 7, y + h + 5, i, 2.6);
    }
}

void Painter::Cottage(int x, int base, int w, int h, const HouseLook& look) {
    Picture& p = p_;
    const double d = std::max(12, w / 4), rise = w * 0.28 + 14;
    const double dy = d * 0.45;
    const int top = base - h;
    const Rgb wall = look.wall, roof = look.roof;
    // The gable end on the right, in shade, with its texture's lines going back.
    const Pt A{double(x + w), double(base)}, B{x + w + d, base - dy}, D{x + w + d, top - dy},
        E{x + w + d / 2, top - dy / 2 - rise}, Cn{double(x + w), double(top)};
    p.Polygon({A, B, D, E, Cn}, Shade(wall, 0.74));
    if (look.walls != Walls::Plaster && look.walls != Walls::Timber)
        for (int j = top + 8; j < base; j += 7)
            p.Line(x + w, j, int(x + w + d), int(j - dy), Shade(wall, 0.55));
    if (d >= 24) {  // a small window at the side
        const double wx = x + w + d * 0.35, wy = top + h * 0.3 - dy * 0.35;
        p.Polygon({{wx, wy},
                   {wx + d * 0.3, wy - dy * 0.3},
                   {wx + d * 0.3, wy + 16 - dy * 0.3},
                   {wx, wy + 16}},
                  Shade(look.trim, 0.7));
        p.Polygon({{wx + 2, wy + 2},
                   {wx + d * 0.3 - 2, wy + 2 - dy * 0.3},
                   {wx + d * 0.3 - 2, wy + 14 - dy * 0.3},
                   {wx + 2, wy + 14}},
                  Dark() || h_ == Hour::Evening ? Pane() : Cube(1, 2, 3));
    }
    // The front wall and its texture.
    p.Rect(x, top, w, h, C(wall));
    const std::uint8_t line = Shade(wall, 0.8);
    switch (look.walls) {
        case Walls::Boards:
            for (int j = top + 6; j < base; j += 7) {
                p.Line(x, j, x + w - 1, j, line);
                p.Line(x, j + 1, x + w - 1, j + 1, Lit(wall, 0.15));
            }
            break;
        case Walls::Brick:
            for (int j = top + 2, row = 0; j < base; j += 6, ++row) {
                p.Line(x, j, x + w - 1, j, line);
                for (int i = x + (row % 2) * 7; i < x + w; i += 14) p.Line(i, j, i, j + 5, line);
            }
            break;
        case Walls::Stone:
            for (int j = top + 4, row = 0; j < base; j += 10, ++row)
                for (int i = x + (row % 2) * 8 - 8, k = 0; i < x + w; i += 16, ++k) {
                    const double sx = std::clamp(i + 8.0, x + 6.0, x + w - 6.0);
                    p.Ellipse(sx, j + 4, 7, 4, k % 3 ? Lit(wall, 0.12) : Shade(wall, 0.88));
                    p.Line(int(sx) - 6, j + 8, int(sx) + 6, j + 8, Shade(wall, 0.6));
                }
            break;
        case Walls::Timber: {
            const std::uint8_t beam = C(1.8, 1, 0.5);
            p.Rect(x, top, w, 5, beam);
            p.Rect(x, top + h * 45 / 100, w, 5, beam);
            for (int k = 0; k <= 4; ++k) p.Rect(x + k * (w - 5) / 4, top, 5, h, beam);
            for (int k = 0; k < 4; k += 3) {
                const int bx = x + k * (w - 5) / 4;
                p.Line(bx + 4, top + h * 45 / 100 - 1, bx + (w - 5) / 4, top + 6, beam);
                p.Line(bx + 5, top + h * 45 / 100 - 1, bx + (w - 5) / 4 + 1, top + 6, beam);
            }
            break;
        }
        case Walls::Plaster:  // corner stones in a lighter tone
            for (int j = top + 8, k = 0; j < base - 6; j += 9, ++k) {
                p.Rect(x, j, k % 2 ? 9 : 14, 7, Lit(wall, 0.35));
                p.Rect(x + w - (k % 2 ? 9 : 14), j, k % 2 ? 9 : 14, 7, Lit(wall, 0.35));
            }
            break;
    }
    p.Rect(x, base - 7, w, 7, C(2.6, 2.4, 2.3));  // the plinth
    p.Line(x, base - 7, x + w - 1, base - 7, C(3.4, 3.2, 3));
    p.Polygon({A, B, {B.x, B.y - 7}, {A.x, A.y - 7}}, C(1.8, 1.7, 1.6));
    p.Rect(x, top, w, 7, Shade(wall, 0.7));  // the eaves' shadow
    // The roof: the front slope from the eaves to the ridge, its rows of tiles or thatch.
    const double ov = 10, eave = top + 4, ridge = E.y;
    const Pt r0{x - ov, eave}, r1{x + w + 4.0, eave}, r2{E.x + 2, ridge}, r3{x + d / 2 - ov, ridge};
    p.Polygon({r0, r1, r2, r3}, C(roof));
    const double slope = eave - ridge;
    if (look.thatch) {
        for (int k = 0; k < 90; ++k) {  // straws and tufts of moss
            const double t = (k * 37 % 100) / 100.0, u = (k * 61 % 100) / 100.0;
            const double sx = r0.x + (r1.x - r0.x) * u + (r3.x - r0.x) * t, sy = eave - slope * t;
            p.Line(int(sx), int(sy), int(sx) - 2, int(sy) + 7,
                   k % 3 ? Shade(roof, 0.75) : Lit(roof, 0.2));
            if (k % 7 == 0) p.Ellipse(sx, sy, 7, 4, C(1, 2.6, 0.8));
        }
        for (double i = r0.x; i < r1.x; i += 12) p.Ellipse(i + 6, eave + 1, 8, 5, Shade(roof, 0.8));
    } else {
        for (double t = 8; t < slope - 2; t += 8) {
            const double k = t / slope, yy = eave - t;
            const double xl = r0.x + (r3.x - r0.x) * k, xr = r1.x + (r2.x - r1.x) * k;
            p.Line(int(xl), int(yy), int(xr), int(yy), Shade(roof, 0.72));
            p.Line(int(xl), int(yy) + 1, int(xr), int(yy) + 1, Lit(roof, 0.12));
            for (double i = xl + (int(t / 8) % 2) * 6; i < xr - 2; i += 12)
                p.Line(int(i), int(yy) + 1, int(i), int(yy) + 7, Shade(roof, 0.8));
        }
    }
    p.Rect(int(r0.x), int(eave) - 1, int(r1.x - r0.x) + 1, 5, Shade(roof, 0.5));  // the fascia
    Limb(p, r3, r2, 4, Lit(roof, 0.3));                                           // the ridge
    if (look.snow) {
        // Snow over the whole slope, following its edges up to the ridge: brightest high
        // up, bluer low down, furrows running down the slope, a rounded lip hanging over
        // the eaves and icicles under it.
        const double lip = eave - 2;
        for (int j = int(ridge) - 3; j <= int(lip); ++j) {
            const double t = std::clamp((eave - j) / slope, 0.0, 1.0);
            const double xl = r0.x + (r3.x - r0.x) * t - 2, xr = r1.x + (r2.x - r1.x) * t + 2;
            const Rgb c = Mix({3.4, 3.7, 4.8}, {5, 5, 5}, t);
            for (int i = int(xl); i <= int(xr); ++i) p.Set(i, j, Dithered(c, i, j));
        }
        for (double u = 0.06; u < 0.98; u += 0.09) {
            const Pt a{r0.x + (r1.x - r0.x) * u, lip - 5}, b{r3.x + (r2.x - r3.x) * u, ridge + 8};
            p.Line(int(a.x), int(a.y), int(b.x), int(b.y), Cube(3, 4, 5));
        }
        for (double i = r0.x - 2; i < r1.x + 4; i += 9)
            p.Ellipse(i + 4, lip + 2, 6, 4, Cube(3, 4, 5));
        for (double i = r0.x - 2; i < r1.x + 4; i += 9) p.Ellipse(i + 4, lip, 5, 3, Cube(4, 5, 5));
        for (double i = r0.x + 6; i < r1.x; i += 11)  // icicles
            p.Polygon({{i, eave + 4}, {i + 4, eave + 4}, {i + 2, eave + 9 + int(i) % 5}},
                      Cube(4, 5, 5));
    }
    // The gable's bargeboards over the end of the roof.
    Limb(p, {E.x + 1, E.y - 1}, {x + w + 6.0, eave + 1}, 5, C(look.trim));
    Limb(p, {E.x + 1, E.y - 1}, {D.x + 4, D.y + 2}, 5, Shade(look.trim, 0.78));
    // A round window in the gable, wholly inside the bargeboards: at 60 % of the way
    // down, its rim kept clear of both boards (a thatch has none: the straw comes down).
    if (!look.thatch) {
        const double f = 0.6, half = d / 2, cosine = rise / std::hypot(rise, half);
        const double room = (f * half - 3) * cosine - 3;
        const double r = std::min(rise * 0.11, room - 2);
        if (r >= 4) {
            const double wy = E.y + rise * f;
            p.Ellipse(E.x, wy, r + 2, r + 2, Shade(look.trim, 0.8));
            p.Ellipse(E.x, wy, r, r, Pane());
            p.Rect(int(E.x) - 1, int(wy - r), 2, int(2 * r), Shade(look.trim, 0.8));
            p.Rect(int(E.x - r), int(wy) - 1, int(2 * r), 2, Shade(look.trim, 0.8));
        }
    }
    // The chimney through the roof, and its smoke.
    if (look.chimney) {
        const double cx = x + w * 0.72 + d * 0.3, cy = eave - slope * 0.6;
        if (look.chimney == 2) {
            p.Polygon({{cx, cy + 8}, {cx + 2, cy - 30}, {cx + 18, cy - 34}, {cx + 16, cy + 8}},
                      C(2.6, 2.4, 2.2));
            for (int k = 0; k < 4; ++k)
                p.Ellipse(cx + 6 + k % 2 * 6, cy - 24 + k * 8, 4, 3, C(2, 1.9, 1.8));
            p.Rect(int(cx), int(cy) - 38, 20, 5, C(1.8, 1.7, 1.6));
        } else {
            p.Rect(int(cx), int(cy) - 26, 14, 34, C(3.4, 1.4, 1));
            p.Rect(int(cx) + 14, int(cy) - 26, 5, 34, C(2.2, 0.9, 0.6));
            for (int j = int(cy) - 22; j < int(cy) + 6; j += 6)
                p.Line(int(cx), j, int(cx) + 13, j, C(2.6, 1, 0.8));
            p.Rect(int(cx) - 2, int(cy) - 30, 23, 5, C(2.2, 2.2, 2.2));
            if (look.snow) p.Rect(int(cx) - 2, int(cy) - 33, 23, 3, kWhite);
        }
        if (look.smoke) Smoke(cx + 8, cy - 40, look.smoke);
    }
    // The door, arched, in its frame, with a step and a knob.
    const int dw = std::clamp(w / 6, 20, 40), dh = std::clamp(h * 11 / 20, 34, 84);
    const int dx = x + int(w * look.doorAt) - dw / 2;
    p.Rect(dx - 4, base - dh - 2, dw + 8, dh + 2, C(look.trim));
    p.Ellipse(dx + dw / 2.0, base - dh, dw / 2.0 + 4, dw / 3.0 + 4, C(look.trim));
    p.Rect(dx, base - dh, dw, dh, C(look.door));
    p.Ellipse(dx + dw / 2.0, base - dh, dw / 2.0, dw / 3.0, C(look.door));
    for (int i = dx + 5; i < dx + dw - 2; i += 6)
        p.Line(i, base - dh - dw / 4, i, base - 2, Shade(look.door, 0.7));
    p.Rect(dx + dw - 4, base - dh, 4, dh, Shade(look.door, 0.75));
    p.Ellipse(dx + dw - 8, base - dh / 2, 2.5, 2.5, C(5, 4.2, 1));
    p.Rect(dx - 8, base - 4, dw + 16, 4, C(3.4, 3.3, 3.2));
    p.Rect(dx - 8, base - 1, dw + 16, 2, C(2.4, 2.3, 2.2));
    // The windows: beside the door below, and a row upstairs when the house is tall.
    const int upstairs = look.upstairs >= 0 ? look.upstairs : (h >= 110 ? 3 : 0);
    const int below = upstairs ? base - dh + 6 : top + h / 4;
    const int ww = std::clamp(w / 7, 16, 38), wh = std::clamp(h / 4, 18, 44);
    if (look.shop) {  // the display window, bottles on its shelves
        const int sx = x + 18, sw = dx - x - 40, sy = base - dh, sh = dh - 16;
        HouseLook glass = look;
        glass.shutters = glass.flowerBoxes = false;
        HouseWindow(sx, sy, sw, sh, glass);
        for (int r = 0; r < 2; ++r) {
            const int by = sy + (r + 1) * sh / 2 - 2;
            p.Rect(sx, by, sw, 3, C(2.6, 1.4, 0.6));
            for (int i = 0; sx + 8 + i * 14 < sx + sw - 6; ++i) {
                const int bx = sx + 8 + i * 14;
                p.Rect(bx - 1, by - 16, 3, 5, C(4.4, 4.4, 4.6));
                p.Ellipse(bx, by - 6, 5, 6, Bottle(*this, i + r));
            }
        }
    } else {
        for (int side : {0, 1}) {
            const int cx = side == 0 ? (x + dx - 4) / 2 : (dx + dw + 4 + x + w) / 2;
            if ((side == 0 ? dx - x : x + w - dx - dw) < ww + 16) continue;
            HouseWindow(cx - ww / 2, below, ww, wh, look);
        }
    }
    for (int k = 0; k < upstairs; ++k) {
        const int cx = x + (2 * k + 1) * w / (2 * upstairs);
        HouseWindow(cx - ww / 2, top + 16, ww, look.shop ? 22 : std::min(wh, h / 2 - dh / 2), look);
    }
}

void Painter::House(int x, int base, int w, int h, Rgb wall, Rgb roof, int seed) {
    HouseLook look{wall, roof};
    static constexpr Walls kWalls[5] = {Walls::Plaster, Walls::Boards, Walls::Timber, Walls::Brick,
                                        Walls::Plaster};
    const int k = (seed % 5 + 5) % 5;
    look.walls = kWalls[k];
    if (look.walls == Walls::Brick) look.wall = {3.6, 1.8, 1.2};
    look.shutters = k == 1 || k == 4;
    look.shutter = k == 1 ? Rgb{1, 2.4, 1.6} : Rgb{1.2, 1.6, 3.2};
    look.flowerBoxes = k == 2;
    look.chimney = seed % 2 ? 1 : 0;
    look.upstairs = h >= 100 ? 2 : 0;
    look.doorAt = seed % 3 == 0 ? 0.5 : seed % 3 == 1 ? 0.3 : 0.7;
    Cottage(x, base, w, h, look);
}

void Painter::Fence(int x0, int x1, int y, int high, Rgb wood, int step) {
    Picture& p = p_;
    p.Rect(x0, y - high * 3 / 4, x1 - x0, 3, Shade(wood, 0.8));
    p.Rect(x0, y - high / 3, x1 - x0, 3, Shade(wood, 0.8));
    for (int i = x0; i < x1; i += step) {
        p.Rect(i, y - high, 6, high, C(wood));
        p.Polygon({{i + 0.0, y - high + 0.0}, {i + 3.0, y - high - 4.0}, {i + 6.0, y - high + 0.0}},
                  C(wood));
        p.Rect(i + 5, y - high, 1, high, Shade(wood, 0.7));
    }
}

void Painter::Smoke(double x, double y, int puffs) {
    for (int k = 0; k < puffs; ++k)
        p_.Ellipse(x - k * 9, y - k * 16, 7 + k * 3, 5 + k * 2,
                   h_ == Hour::Evening ? (k % 2 ? Cube(4, 3, 4) : Cube(3, 3, 4))
                                       : (k % 2 ? C(4.4, 4.4, 4.6) : C(4, 4, 4.2)));
}

void Painter::Snowfall(int flakes) {
    Scatter(flakes, 0, 0, kW, kH, [&](int x, int y, int i) {
        p_.Rect(x, y, 2 + i % 2, 2 + i % 2, i % 5 ? kWhite : Cube(4, 4, 5));
    });
}

// ---- the people's houses

void FloraeCottage(Painter& s, int horizon) {
    Picture& p = s.P();
    // Her cottage, timbered, rose-roofed, flowers in every window.
    HouseLook look{{5, 4.8, 4.2}, {4.2, 1.6, 2.2}, Walls::Timber};
    look.trim = {5, 5, 4.8};
    look.door = {1.2, 2.8, 1.8};
    look.shutters = true;
    look.shutter = {1.2, 3, 2};
    look.flowerBoxes = true;
    look.smoke = s.When() == Hour::Rain ? 0 : 3;
    look.upstairs = 2;
    s.Cottage(200, horizon, 200, 128, look);
    // Roses climbing the front by the door.
    for (int k = 0; k < 16; ++k) {
        const double rx = 262 + (k % 3) * 5 - (k / 3) % 2 * 4, ry = horizon - 10 - k * 5;
        p.Ellipse(rx, ry, 6, 4, s.C(0.6, 2.6, 0.8));
        if (k % 2) p.Ellipse(rx + 2, ry - 1, 3, 3, s.C(5, 1.6, 2.4));
    }
    // Hollyhocks standing tall against the wall at both corners.
    for (int k = 0; k < 4; ++k) {
        const double hx = k < 2 ? 206 + k * 10 : 382 + (k - 2) * 10,
                     top = horizon - 70 - k % 2 * 14;
        p.Line(int(hx), horizon, int(hx), int(top), s.C(0.6, 2.6, 0.6));
        for (double y = top; y < horizon - 16; y += 9)
            p.Ellipse(hx + (int(y) % 2 ? 2 : -2), y, 4, 4,
                      k % 2 ? s.C(5, 2.4, 3.4) : s.C(5, 4.6, 4.8));
    }
    // The flowerbeds on both sides of the path, in rows of colour, the fence before them.
    for (int side : {0, 1}) {
        const int bx = side ? 336 : 16, bw = side ? 290 : 250;
        p.Ellipse(bx + bw / 2.0, horizon + 24, bw / 2.0 + 6, 24, s.C(2, 1.2, 0.6));
        p.Ellipse(bx + bw / 2.0, horizon + 22, bw / 2.0, 20, s.C(2.6, 1.6, 0.9));
        for (int r = 0; r < 4; ++r)  // rows of one colour each, as a gardener plants
            for (int i = 0; i < bw / 14; ++i)
                Blooms(p, s, bx + 10 + i * 14 + (r % 2) * 7, horizon + 4 + r * 11,
                       (r + side * 2) % 5, 5);
    }
    // The path of stepping stones from her door.
    p.Polygon({{282, double(horizon)}, {318, double(horizon)}, {372, 480}, {228, 480}},
              s.C(3.6, 3.2, 2.4));
    for (int k = 0; k < 7; ++k) {
        const double t = k / 6.0, cy = horizon + 12 + t * t * 150, cx = 300 + (k % 2 ? 8 : -8) * t;
        p.Ellipse(cx, cy, 14 + t * 30, 4 + t * 8, s.C(4.2, 4, 3.6));
    }
    s.Fence(0, 270, horizon + 60, 22, {5, 5, 4.8});
    s.Fence(334, 640, horizon + 60, 22, {5, 5, 4.8});
    // A rose arch over the gate in the fence.
    for (int side : {-1, 1}) p.Rect(300 + side * 32 - 3, horizon + 8, 6, 52, s.C(5, 5, 4.8));
    for (int k = 0; k <= 12; ++k) {
        const double a = kPi * k / 12, ax = 300 - 32 * std::cos(a),
                     ay = horizon + 8 - 22 * std::sin(a);
        p.Ellipse(ax, ay, 4, 4, s.C(5, 5, 4.8));
        p.Ellipse(ax + (k % 2 ? 3 : -3), ay + 2, 5, 4, s.C(0.6, 2.6, 0.8));
        if (k % 2 == 0) p.Ellipse(ax, ay - 1, 3.2, 3.2, s.C(5, 1.4, 2.2));
    }
    for (int k = 0; k < 10; ++k) {  // and more along the path, under the fence
        const double t = k / 9.0, side = k % 2 ? 1 : -1;
        Blooms(p, s, 300 + side * (30 + t * 70), horizon + 76 + t * 100, k, 5 + t * 3);
    }
    // Her watering can at the bed's end, pots of seedlings on the step.
    p.Ellipse(580, horizon - 8, 14, 11, s.C(2, 3.4, 4));
    p.Line(566, horizon - 12, 552, horizon - 24, s.C(2, 3.4, 4));
    p.Line(567, horizon - 11, 553, horizon - 23, s.C(2, 3.4, 4));
    p.Ellipse(580, horizon - 22, 9, 5, s.C(1.6, 2.8, 3.4));
    for (int k = 0; k < 3; ++k) {
        const double px = 226 + k * 16;
        p.Polygon({{px - 6, horizon - 12.0},
                   {px + 6, horizon - 12.0},
                   {px + 4, horizon - 2.0},
                   {px - 4, horizon - 2.0}},
                  s.C(4, 2, 1));
        Blooms(p, s, px, horizon - 16, k + 1, 3);
    }
    if (s.When() == Hour::Day)  // butterflies over the flowers
        for (int k = 0; k < 3; ++k) {
            const double bx = 120 + k * 200, by = horizon - 40 + k % 2 * 20;
            p.Ellipse(bx - 4, by, 4, 3, Cube(5, 5, 2));
            p.Ellipse(bx + 4, by, 4, 3, Cube(5, 5, 2));
            p.Rect(int(bx), int(by) - 2, 1, 5, kInk);
        }
}

void WizardHut(Painter& s, int horizon) {
    Picture& p = s.P();
    // The old forest round the clearing, darker behind.
    for (int k = 0; k < 11; ++k)
        s.Pine(10 + k * 62, horizon - 10 + (k % 3) * 6, 1.5 + (k % 2) * 0.4);
    // Her hut: stone walls, a mossy thatch, a crooked chimney, smoke curling up.
    HouseLook look{{2.8, 2.6, 2.4}, {2.2, 2.4, 1}, Walls::Stone};
    look.thatch = true;
    look.trim = {2.4, 1.4, 0.7};
    look.door = {1.6, 0.8, 1.8};
    look.chimney = 2;
    look.smoke = 4;
    look.upstairs = 0;
    look.doorAt = 0.56;
    s.Cottage(220, horizon + 30, 190, 104, look);
    // Herbs drying under the eaves, a crystal glowing in the window.
    for (int k = 0; k < 6; ++k) {
        const int hx = 236 + k * 11;
        p.Line(hx, horizon - 62, hx, horizon - 52, s.C(2, 1.4, 0.6));
        p.Polygon(
            {{hx - 4.0, horizon - 52.0}, {hx + 4.0, horizon - 52.0}, {hx + 0.0, horizon - 38.0}},
            s.C(0.8 + k % 2, 2.6, 0.6));
    }
    p.Ellipse(263, horizon - 31, 7, 7, Cube(3, 2, 5));
    p.Ellipse(261, horizon - 33, 2.5, 2.5, kWhite);
    // Her sign: a crescent and a star on a board by the door.
    p.Rect(482, horizon - 40, 4, 70, s.C(2, 1.2, 0.6));
    p.Rect(466, horizon - 56, 36, 26, s.C(2.6, 1.6, 0.8));
    p.Frame(466, horizon - 56, 36, 26, s.C(1.6, 1, 0.4));
    p.Ellipse(478, horizon - 43, 8, 8, s.C(5, 4.6, 1.6));
    p.Ellipse(481, horizon - 45, 7, 7, s.C(2.6, 1.6, 0.8));
    p.Polygon({{492, horizon - 49.0}, {494, horizon - 43.0}, {490, horizon - 43.0}},
              s.C(5, 4.6, 1.6));
    p.Polygon({{488, horizon - 46.0}, {496, horizon - 46.0}, {492, horizon - 41.0}},
              s.C(5, 4.6, 1.6));
    // The cauldron on its tripod over a fire, the broom at the wall.
    const double cx = 150, cy = horizon + 22;
    for (int side : {-1, 1})
        p.Line(int(cx), int(cy) - 50, int(cx) + side * 30, int(cy) + 10, s.C(1.6, 1, 0.5));
    p.Ellipse(cx, cy + 6, 22, 6, Cube(5, 2, 0));
    p.Polygon({{cx - 10, cy + 6}, {cx - 4, cy - 8}, {cx + 2, cy + 6}}, Cube(5, 4, 1));
    p.Ellipse(cx, cy - 10, 24, 18, s.C(0.6, 0.6, 0.8));
    p.Ellipse(cx, cy - 24, 22, 6, s.C(0.8, 4, 1.4));
    for (int k = 0; k < 3; ++k) p.Ellipse(cx - 8 + k * 8, cy - 34 - k * 7, 3, 3, s.C(1.6, 5, 2.4));
    p.Line(358, horizon + 28, 370, horizon - 30, s.C(2.6, 1.8, 0.8));
    p.Line(359, horizon + 28, 371, horizon - 30, s.C(2.6, 1.8, 0.8));
    p.Polygon({{350, horizon + 30.0},
               {364, horizon + 30.0},
               {362, horizon + 10.0},
               {356, horizon + 10.0}},
              s.C(4, 3.2, 1.4));
    // The stone path winding to her door, toadstools beside it.
    for (int k = 0; k < 8; ++k) {
        const double t = k / 7.0;
        p.Ellipse(325 + std::sin(t * 3) * 40, horizon + 38 + t * t * 130, 12 + t * 22, 4 + t * 7,
                  s.C(3, 2.9, 2.6));
    }
    for (int k = 0; k < 5; ++k) {
        const double mx = 200 + k * 52 + (k % 2) * 180, my = horizon + 44 + (k * 17) % 30;
        p.Rect(int(mx) - 2, int(my) - 6, 4, 8, s.C(4.6, 4.4, 4));
        p.Ellipse(mx, my - 7, 8, 5, s.C(4.6, 0.8, 0.6));
        p.Set(int(mx) - 3, int(my) - 9, kWhite), p.Set(int(mx) + 2, int(my) - 8, kWhite);
    }
    // Pines in front at the sides, framing the clearing.
    s.Pine(40, 470, 2.4), s.Pine(600, 470, 2.6);
    if (s.Dark())  // fireflies in the clearing
        for (int k = 0; k < 14; ++k)
            p.Rect((k * 131 + 60) % 600 + 20, horizon - 60 + (k * 47) % 120, 2, 2, Cube(5, 5, 2));
}

}  // namespace mkgamedata::scene
