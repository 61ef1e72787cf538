#include "tools/mkgamedata/Rooms.h"

#include <cmath>

namespace mkgamedata::scene {

namespace {

// Boards across the floor from `y` down, their joints staggered, darker to the front.
void BoardFloor(Painter& s, int y, Rgb wood) {
    Picture& p = s.P();
    s.Gradient(0, y, kW, kH - y, Mix(wood, {5, 5, 5}, 0.08), Mix(wood, {0, 0, 0}, 0.3));
    for (int j = y + 10, k = 0; j < kH; j += 10 + k * 2, ++k) {
        p.Line(0, j, kW - 1, j, s.Shade(wood, 0.6));
        for (int i = (k * 97) % 150; i < kW; i += 150 + k * 10)
            p.Line(i, j - 9 - k * 2, i, j, s.Shade(wood, 0.65));
    }
    p.Rect(0, y - 6, kW, 6, s.Shade(wood, 0.55));  // the skirting
    p.Line(0, y - 6, kW - 1, y - 6, s.Lit(wood, 0.2));
}

// A framed picture on the wall.
void WallPicture(Painter& s, int x, int y, int w, int h, Rgb frame) {
    Picture& p = s.P();
    p.Rect(x, y, w, h, s.C(frame));
    p.Rect(x + w - 3, y + 3, 3, h - 3, s.Shade(frame, 0.6));
    p.Rect(x + 5, y + 5, w - 10, h - 10, s.C(4.8, 4.8, 4.4));
}

// A potted plant: the pot's top middle at (x, y).
void PotPlant(Painter& s, double x, double y, double size, int kind) {
    Picture& p = s.P();
    const double w = 9 * size;
    for (int k = 0; k < 7; ++k) {
        const double a = -2.6 + k * 0.37, r = (14 + (k % 3) * 4) * size;
        Limb(p, {x, y}, {x + r * std::cos(a) * 0.8, y + r * std::sin(a)}, 3.4 * size,
             s.C(0.6 + (k % 2) * 0.4, 2.6 + (k % 2) * 0.6, 0.7));
    }
    if (kind % 2)
        for (int k = 0; k < 3; ++k)
            p.Ellipse(x - 8 * size + k * 8 * size, y - (14 + (k % 2) * 6) * size, 3.4 * size,
                      3.4 * size, kind == 1 ? s.C(5, 1.8, 2.6) : s.C(5, 4.6, 1.4));
    p.Polygon(
        {{x - w, y}, {x + w, y}, {x + w * 0.75, y + 12 * size}, {x - w * 0.75, y + 12 * size}},
        s.C(3.8, 1.8, 1));
    p.Rect(int(x - w - 1), int(y), int(2 * w + 2), int(3 * size), s.C(4.2, 2.2, 1.2));
}

}  // namespace

void FloraeRoomInside(Painter& s) {
    Picture& p = s.P();
    constexpr int kFloor = 330;
    // Papered walls: pale rose with stripes and sprigs of flowers between them.
    const Rgb paper{5, 4.5, 4.1};
    s.Gradient(0, 0, kW, kFloor, Mix(paper, {0, 0, 0}, 0.1), paper);
    for (int x = 12; x < kW; x += 40) p.Rect(x, 14, 3, kFloor - 100, s.C(4.8, 4, 3.8));
    for (int y = 40, r = 0; y < kFloor - 100; y += 44, ++r)
        for (int x = 32 + (r % 2) * 20; x < kW; x += 40) {
            p.Line(x, y, x, y + 6, s.C(2.4, 3.6, 2));
            p.Ellipse(x - 2, y, 2.2, 2.2, s.C(5, 3, 3.6));
            p.Ellipse(x + 2, y - 1, 2.2, 2.2, s.C(5, 3.4, 4));
        }
    // The ceiling's beam, the rail and the wainscot of panelled wood below it.
    const Rgb wood{3.6, 2.4, 1.4};
    p.Rect(0, 0, kW, 14, s.Shade(wood, 0.7));
    p.Rect(0, 14, kW, 3, s.Shade(wood, 0.5));
    p.Rect(0, 230, kW, 6, s.Lit(wood, 0.15));
    s.Gradient(0, 236, kW, kFloor - 236, {4.2, 3.2, 2.2}, {3.4, 2.4, 1.5});
    for (int x = 8; x < kW; x += 80) {
        p.Frame(x, 246, 66, kFloor - 262, s.Shade(wood, 0.7));
        p.Line(x + 1, 247, x + 64, 247, s.Lit(wood, 0.25));
    }
    BoardFloor(s, kFloor, {3.4, 2.2, 1.2});
    // A round rag rug on the floor.
    p.Ellipse(320, 410, 200, 46, s.C(4.4, 2.6, 2.8));
    p.Ellipse(320, 410, 170, 36, s.C(4.8, 4.2, 3.4));
    p.Ellipse(320, 410, 130, 26, s.C(3.4, 3.6, 4.4));
    p.Ellipse(320, 410, 80, 15, s.C(4.8, 4.2, 3.4));

    // The window at the left, flowered curtains tied back, pots of flowers on the sill.
    const int wx = 50, wy = 54, ww = 140, wh = 132;
    p.Rect(wx - 8, wy - 8, ww + 16, wh + 16, s.C(4.8, 4.6, 4.2));
    p.Rect(wx, wy, ww, wh, s.Pane());
    if (s.When() == Hour::Day) {
        p.Ellipse(wx + 40, wy + 40, 26, 10, kWhite);  // a cloud
        p.Ellipse(wx + 58, wy + 34, 18, 10, kWhite);
        p.Rect(wx, wy + wh - 30, ww, 30, s.C(1.4, 3.4, 1.2));  // the garden outside
        for (int k = 0; k < 9; ++k)
            p.Ellipse(wx + 8 + k * 16, wy + wh - 26 + (k % 2) * 6, 4, 4,
                      k % 3 ? s.C(5, 2, 3) : s.C(5, 4.6, 1.4));
    }
    p.Rect(wx + ww / 2 - 2, wy, 4, wh, s.C(4.8, 4.6, 4.2));
    p.Rect(wx, wy + wh / 2 - 2, ww, 4, s.C(4.8, 4.6, 4.2));
    p.Rect(wx - 14, wy - 14, ww + 28, 5, s.Shade(wood, 0.6));  // the curtain rod
    for (int side : {0, 1}) {
        const double x0 = side ? wx + ww + 14 : wx - 14, in = side ? -34 : 34;
        p.Polygon({{x0, wy - 10.0},
                   {x0 + in, wy - 10.0},
                   {x0 + in * 0.3, wy + 90.0},
                   {x0 + in * 0.7, wy + wh + 20.0},
                   {x0, wy + wh + 20.0}},
                  s.C(5, 3.6, 3.8));
        for (int k = 0; k < 16; ++k)  // little roses on the cloth
            p.Ellipse(x0 + in * (0.2 + (k % 3) * 0.22), wy + k * 10.0, 2, 2, s.C(4.4, 1.6, 2.4));
        p.Rect(int(x0 + in * 0.3) - (side ? 6 : 2), wy + 84, 8, 6, s.C(4.4, 1.6, 2.4));  // tie
    }
    p.Rect(wx - 14, wy + wh + 4, ww + 28, 8, s.C(4.8, 4.6, 4.2));  // the sill
    p.Rect(wx - 14, wy + wh + 12, ww + 28, 3, s.Shade(wood, 0.6));
    for (int k = 0; k < 3; ++k) PotPlant(s, wx + 22 + k * 48, wy + wh - 8, 0.9, k);

    // Her chest of drawers under the window: three drawers with knobs, flowers on top.
    const int cx = 42, cy = 238, cw = 156;
    p.Rect(cx, cy, cw, kFloor - cy - 4, s.C(4.4, 3.4, 2.4));
    p.Rect(cx + cw - 8, cy, 8, kFloor - cy - 4, s.C(3.4, 2.4, 1.6));
    p.Rect(cx - 4, cy - 6, cw + 8, 8, s.C(4.8, 3.8, 2.8));
    for (int k = 0; k < 3; ++k) {
        const int dy = cy + 8 + k * 26;
        p.Frame(cx + 8, dy, cw - 24, 22, s.C(3, 2, 1.2));
        p.Ellipse(cx + 8 + (cw - 24) / 2.0, dy + 11, 3, 3, s.C(5, 4.2, 1.4));
    }
    // A vase of flowers and a small framed picture of her mother and her.
    p.Polygon({{70, 232.0}, {86, 232.0}, {90, 212.0}, {66, 212.0}}, s.C(2.6, 3.6, 4.8));
    p.Ellipse(78, 212, 12, 3, s.C(2, 3, 4.2));
    for (int k = 0; k < 7; ++k) {
        const double fx = 62 + k * 5.4, fy = 190 - (k % 3) * 7;
        p.Line(78, 212, int(fx), int(fy), s.C(0.8, 2.6, 0.6));
        p.Ellipse(fx, fy, 4.4, 4.4, k % 2 ? s.C(5, 2, 3) : s.C(5, 5, 4.6));
        p.Ellipse(fx, fy, 1.6, 1.6, s.C(5, 4.4, 1));
    }
    WallPicture(s, 132, 204, 34, 28, {4.6, 3.8, 1.4});
    p.Ellipse(144, 220, 5, 6, s.C(2.6, 3.4, 1.6));
    p.Ellipse(155, 220, 4, 5, s.C(2.4, 3.8, 1.6));

    // The bed along the right wall: its headboard at the wall, the foot post clear of
    // the middle, a patchwork quilt and two pillows.
    const int bx = 446, by = 270;
    p.Rect(596, 176, 34, kFloor - 176, s.C(3.6, 2.2, 1.2));  // the headboard
    p.Ellipse(613, 176, 17, 14, s.C(3.6, 2.2, 1.2));
    p.Rect(622, 176, 8, kFloor - 176, s.C(2.6, 1.6, 0.8));
    p.Ellipse(613, 178, 7, 6, s.C(5, 3, 3.6));    // a heart cut in it
    p.Rect(bx, by, 152, 40, s.C(4.8, 4.8, 4.6));  // the sheet and the side board
    p.Rect(bx, by + 40, 152, 16, s.C(3.4, 2, 1));
    p.Ellipse(570, by - 4, 24, 10, kWhite);  // the pillows
    p.Ellipse(566, by - 8, 20, 8, s.C(5, 4.4, 4.6));
    for (int j = 0; j < 3; ++j)  // the quilt in patches
        for (int i = 0; i < 6; ++i) {
            static constexpr Rgb kPatch[4] = {
                {5, 3, 3.4}, {3.6, 4.4, 3}, {5, 4.6, 2.6}, {3.4, 3.8, 5}};
            p.Rect(bx + 4 + i * 18, by + 4 + j * 12, 18, 12, s.C(kPatch[(i + j * 3) % 4]));
        }
    p.Rect(bx + 4, by + 40, 108, 6, s.C(5, 3, 3.4));                // the quilt's hem
    p.Rect(bx, by - 20, 12, kFloor - by + 20, s.C(3.6, 2.2, 1.2));  // the foot post
    p.Ellipse(bx + 6, by - 22, 8, 7, s.C(4.2, 2.8, 1.6));
    p.Rect(bx + 8, by - 20, 4, kFloor - by + 20, s.C(2.6, 1.6, 0.8));
    // A shelf over the bed with plants and books, a painting of flowers beside it.
    p.Rect(452, 150, 130, 6, s.Shade(wood, 0.8));
    for (int side : {0, 1})
        p.Polygon({{458.0 + side * 112, 156}, {470.0 + side * 112, 156}, {458.0 + side * 112, 168}},
                  s.Shade(wood, 0.6));
    PotPlant(s, 474, 132, 0.8, 1);
    for (int k = 0; k < 5; ++k)
        p.Rect(500 + k * 9, 122 + (k % 2) * 4, 8, 28 - (k % 2) * 4,
               s.C(1 + (k % 3) * 1.4, 2 + (k % 2) * 1.6, 4 - k * 0.6));
    PotPlant(s, 562, 132, 0.8, 2);
    WallPicture(s, 452, 44, 96, 70, {3.4, 2.2, 1});
    for (int k = 0; k < 5; ++k) {  // flowers in the painting
        const double fx = 470 + k * 15, fy = 84 - (k % 2) * 14;
        p.Line(int(fx), int(fy), int(fx), 104, s.C(1, 2.8, 0.8));
        p.Ellipse(fx, fy, 5, 5, k % 2 ? s.C(5, 2.4, 3) : s.C(3.6, 3, 5));
    }
    // A watering can by the bed, her slippers on the floor.
    p.Ellipse(434, 318, 10, 8, s.C(2, 3.4, 4));
    p.Line(425, 315, 414, 304, s.C(2, 3.4, 4));
    p.Ellipse(470, 336, 9, 4, s.C(5, 3, 3.6));
    p.Ellipse(488, 338, 9, 4, s.C(5, 3, 3.6));
}

void WizardRoomInside(Painter& s) {
    Picture& p = s.P();
    constexpr int kFloor = 330;
    // Stone walls in a dim violet light, the blocks laid in courses.
    const Rgb stone{2.4, 2.1, 2.6};
    s.Gradient(0, 0, kW, kFloor, Mix(stone, {0, 0, 0}, 0.25), stone);
    for (int y = 30, r = 0; y < kFloor; y += 22, ++r) {
        p.Line(0, y, kW - 1, y, s.Shade(stone, 0.6));
        for (int x = (r % 2) * 24; x < kW; x += 48) {
            p.Line(x, y - 21, x, y, s.Shade(stone, 0.6));
            p.Line(x + 1, y - 21, x + 46, y - 21, s.Lit(stone, 0.08));
        }
    }
    BoardFloor(s, kFloor, {2.4, 1.6, 1});
    p.Ellipse(320, 412, 220, 48, s.C(2.4, 0.8, 1.2));  // a worn red rug
    p.Ellipse(320, 412, 196, 40, s.C(3, 1.2, 1.4));
    // The beams under the ceiling, herbs and a lantern hung from them.
    const Rgb beam{1.8, 1.1, 0.6};
    p.Rect(0, 0, kW, 22, s.C(beam));
    p.Rect(0, 22, kW, 4, s.Shade(beam, 0.6));
    for (int k = 0; k < 3; ++k) {
        const int hx = 26 + k * 36;
        const int len = 20 + (k % 3) * 10;
        p.Line(hx, 26, hx, 26 + len, s.C(2.6, 2, 1));
        p.Polygon({{hx - 9.0, 26.0 + len},
                   {hx + 9.0, 26.0 + len},
                   {hx + 2.0, 60.0 + len},
                   {hx - 2.0, 60.0 + len}},
                  k % 2 ? s.C(1.4, 2.6, 0.8) : s.C(2.4, 2.8, 1));
        p.Rect(hx - 4, 24 + len, 8, 4, s.C(3.4, 1, 1));
    }
    // A lamp on a chain at each side of the middle, burning.
    for (int lx : {214, 426}) {
        p.Line(lx, 26, lx, 92, s.C(1.2, 1.2, 1.2));
        for (int j = 70; j < 150; ++j)  // its glow on the wall, fading out
            for (int i = lx - 46; i < lx + 46; ++i) {
                const double d = std::hypot((i - lx) / 46.0, (j - 108) / 40.0);
                if (d < 1 && p.Get(i, j) != s.Shade(stone, 0.6))
                    p.Set(i, j, Dithered(Toned(Mix({3.6, 2.8, 2}, stone, d), s.When()), i, j));
            }
        p.Polygon({{lx - 10.0, 96}, {lx + 10.0, 96}, {lx + 7.0, 122}, {lx - 7.0, 122}},
                  s.C(1, 1, 1.2));
        p.Polygon({{lx - 7.0, 99}, {lx + 7.0, 99}, {lx + 5.0, 119}, {lx - 5.0, 119}},
                  s.C(5, 4.6, 2));
        p.Polygon({{lx - 12.0, 96}, {lx + 12.0, 96}, {double(lx), 86}}, s.C(1, 1, 1.2));
    }

    // The bookcase at the left, full of old books and jars, an owl on top.
    const int kx = 18, ky = 70, kw = 176;
    p.Rect(kx - 6, ky, kw + 12, kFloor - ky, s.C(1.8, 1, 0.5));
    p.Rect(kx, ky + 6, kw, kFloor - ky - 14, s.C(0.8, 0.5, 0.3));
    for (int r = 0; r < 5; ++r) {
        const int sy = ky + 6 + r * 50;
        p.Rect(kx, sy + 44, kw, 6, s.C(2.2, 1.3, 0.6));
        for (int i = 0, x = kx + 4; x < kx + kw - 10; ++i) {
            const int bw = 8 + (i * 7 + r * 3) % 7, bh = 30 + (i * 5 + r) % 12;
            if ((i + r) % 7 == 5) {  // a jar among the books
                p.Ellipse(x + 8, sy + 36, 8, 8, s.C(1.4 + (r % 3), 3.4, 2.6 + (i % 2)));
                p.Rect(x + 4, sy + 24, 8, 6, s.C(3, 2, 1));
                x += 18;
                continue;
            }
            const double hue = (i * 3 + r * 2) % 6;
            const Rgb c{1 + (hue < 3 ? hue : 5 - hue) * 0.7, 0.6 + (int(hue) % 3) * 0.5,
                        0.8 + (int(hue + 2) % 4) * 0.5};
            p.Rect(x, sy + 44 - bh, bw, bh, s.C(c));
            p.Rect(x, sy + 48 - bh, bw, 2, s.C(4.4, 3.6, 1.2));
            p.Rect(x, sy + 36, bw, 2, s.C(4.4, 3.6, 1.2));
            x += bw + 1;
        }
    }
    // The owl, perched on the bookcase.
    p.Ellipse(150, 48, 16, 20, s.C(3, 2.2, 1.2));
    p.Ellipse(150, 54, 10, 13, s.C(4.4, 3.8, 2.8));
    for (int side : {-1, 1}) {
        p.Ellipse(150 + side * 7, 40, 6, 6, s.C(5, 5, 4));
        p.Ellipse(150 + side * 7, 40, 3, 3, kInk);
        p.Polygon({{150 + side * 8.0, 30}, {150 + side * 14.0, 22}, {150 + side * 14.0, 33}},
                  s.C(3, 2.2, 1.2));
    }
    p.Polygon({{147, 45}, {153, 45}, {150, 51}}, s.C(4.6, 3.4, 0.6));

    // The hearth at the right: a chimney breast of bigger stones, the fire in its mouth,
    // the cauldron over it, and her crystal ball among candles on the mantel.
    const int hx = 452, hw = 178;
    const Rgb brick{3, 2.4, 2.2};
    p.Rect(hx + 14, 26, hw - 28, 196, s.C(brick));
    for (int y = 40, r = 0; y < 222; y += 16, ++r)
        for (int x = hx + 14 + (r % 2) * 14; x < hx + hw - 14; x += 28)
            p.Frame(x, y - 16, 28, 16, s.Shade(brick, 0.7));
    p.Rect(hx, 214, hw, 12, s.C(1.8, 1, 0.5));  // the mantel shelf
    p.Rect(hx, 226, hw, 4, s.C(1.2, 0.6, 0.3));
    p.Rect(hx + 6, 230, hw - 12, kFloor - 230, s.C(brick));
    p.Rect(hx + 34, 254, hw - 68, kFloor - 254, s.C(0.4, 0.3, 0.3));  // the fire's mouth
    p.Ellipse(hx + hw / 2.0, 254, (hw - 68) / 2.0, 18, s.C(0.4, 0.3, 0.3));
    for (int k = 0; k < 5; ++k)
        p.Frame(hx + 6 + (k % 2) * 120 + (k / 2) * 2, 236 + k * 16, 28, 16, s.Shade(brick, 0.7));
    const double fx = hx + hw / 2.0;
    p.Ellipse(fx, 326, 46, 8, s.C(5, 2.4, 0.4));
    for (int k = 0; k < 4; ++k)
        p.Polygon({{fx - 36 + k * 20, 326},
                   {fx - 28 + k * 20, 292.0 - (k % 2) * 10},
                   {fx - 20 + k * 20, 326}},
                  s.C(5, 3.4 + (k % 2) * 1.2, 0.6));
    p.Line(int(fx), 240, int(fx), 276, s.C(0.8, 0.8, 0.8));  // the hook and the cauldron
    p.Ellipse(fx, 296, 36, 26, s.C(0.6, 0.6, 0.8));
    p.Ellipse(fx, 276, 36, 8, s.C(0.8, 0.8, 1));
    p.Ellipse(fx, 277, 31, 6, s.C(2.6, 1, 3.6));
    for (int k = 0; k < 3; ++k) p.Ellipse(fx - 12 + k * 12, 264 - k * 6, 4, 4, s.C(3.6, 2, 4.6));
    // On the mantel: candles, a jar, and the crystal ball on its stand.
    for (int k = 0; k < 2; ++k) {
        const int x = hx + 16 + k * 22;
        p.Rect(x, 192, 8, 22, s.C(4.8, 4.6, 4));
        p.Ellipse(x + 4, 186, 3, 5, s.C(5, 4.4, 1.2));
        p.Ellipse(x + 4, 212, 8, 3, s.C(3.4, 3, 1.6));
    }
    p.Polygon({{fx - 10, 214}, {fx + 10, 214}, {fx + 6, 200}, {fx - 6, 200}}, s.C(3.8, 3, 1.2));
    p.Ellipse(fx, 184, 18, 18, s.C(2.6, 3.4, 5));
    p.Ellipse(fx + 4, 188, 10, 10, s.C(3.4, 4, 5));
    p.Ellipse(fx - 6, 178, 5, 5, kWhite);
    p.Rect(hx + hw - 36, 194, 16, 20, s.C(1.6, 3.4, 2.4));  // a jar of something green
    p.Rect(hx + hw - 38, 190, 20, 5, s.C(3, 2, 1));
    // A broom leaning by the hearth.
    p.Line(438, 326, 452, 200, s.C(2.6, 1.6, 0.8));
    p.Line(439, 326, 453, 200, s.C(2.6, 1.6, 0.8));
    p.Polygon({{426, 332}, {448, 332}, {444, 300}, {436, 300}}, s.C(4, 3.2, 1.4));
    // A round window high in the wall, beside the middle, the forest's night through it.
    const double ox = 258, oy = 60;
    p.Ellipse(ox, oy, 30, 30, s.C(1.8, 1, 0.5));
    p.Ellipse(ox, oy, 24, 24, s.C(0.4, 0.6, 1.8));
    for (int k = 0; k < 6; ++k) p.Set(int(ox - 14 + k * 6), int(oy - 12 + (k * 7) % 20), kWhite);
    p.Rect(int(ox) - 1, int(oy) - 24, 3, 48, s.C(1.8, 1, 0.5));
    p.Rect(int(ox) - 24, int(oy) - 1, 48, 3, s.C(1.8, 1, 0.5));
}

}  // namespace mkgamedata::scene
