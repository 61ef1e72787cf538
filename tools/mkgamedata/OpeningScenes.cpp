// The pictures a new player sees first: the opening's four seasons of the heroine's
// year and the title's landscape, drawn with the scenery's painter.
#include <cmath>

#include "tools/mkgamedata/Houses.h"
#include "tools/mkgamedata/Painter.h"
#include "tools/mkgamedata/Scenery.h"

namespace mkgamedata {

namespace {

using namespace scene;

// The heroine's shop as the opening shows it: boards, a violet roof, the black cat's
// sign over its display window.
HouseLook ShopLook(bool snow) {
    HouseLook look{{4.4, 3.6, 2.6}, {1.2, 0.6, 2.4}, Walls::Boards};
    look.shop = true;
    look.upstairs = 0;
    look.doorAt = 0.74;
    look.door = {1.2, 0.8, 2};
    look.smoke = 3;
    look.snow = snow;
    return look;
}

void ShopSign(Painter& s, int x, int y, int w) {
    Picture& p = s.P();
    s.Sign(x, y, w, "黑貓魔法店", {0.8, 0.5, 1.6});
    if (s.Dark()) p.TextCentred(x, y, w, 30, "黑貓魔法店", 18, Cube(5, 5, 3), true);
    const std::uint8_t fur = Cube(0, 0, 0);
    const double cx = x + w - 2, cy = y + 6;
    p.Ellipse(cx, cy, 10, 9, fur);
    p.Ellipse(cx, cy - 12, 7, 6, fur);
    p.Polygon({{cx - 6, cy - 15}, {cx - 5, cy - 22}, {cx - 1, cy - 16}}, fur);
    p.Polygon({{cx + 1, cy - 16}, {cx + 5, cy - 22}, {cx + 6, cy - 15}}, fur);
    p.Set(int(cx) - 3, int(cy) - 13, Cube(5, 5, 0)),
        p.Set(int(cx) + 2, int(cy) - 13, Cube(5, 5, 0));
}

// A broad-leaved tree in the season's colours: a tapering trunk with its branches, and a
// crown of leafy clumps, each dark at its lower right and lit at its upper left, with
// leaves picked out over them so that it reads as foliage, not as a flat shape.
void SeasonTree(Painter& s, double x, double base, double k, Rgb leaf, bool bare = false) {
    Picture& p = s.P();
    const Rgb bark = {2, 1.2, 0.6};
    p.Polygon({{x - 9 * k, base},
               {x + 9 * k, base},
               {x + 4 * k, base - 78 * k},
               {x - 4 * k, base - 78 * k}},
              s.C(bark));
    p.Polygon({{x + 2 * k, base},
               {x + 9 * k, base},
               {x + 4 * k, base - 78 * k},
               {x + 1 * k, base - 78 * k}},
              s.Shade(bark, 0.65));
    Limb(p, {x, base - 50 * k}, {x - 28 * k, base - 88 * k}, 4 * k, s.C(bark));
    Limb(p, {x, base - 58 * k}, {x + 26 * k, base - 94 * k}, 4 * k, s.C(bark));
    Limb(p, {x, base - 70 * k}, {x - 4 * k, base - 110 * k}, 3 * k, s.C(bark));
    if (bare) return;
    struct Clump {
        double dx, dy, r;
    };
    static constexpr Clump kClumps[] = {{-34, -92, 24},  {32, -96, 24},  {0, -90, 26},
                                        {-44, -114, 18}, {44, -116, 18}, {-20, -124, 26},
                                        {20, -128, 26},  {0, -146, 22}};
    const Rgb dark = {leaf.r * 0.55, leaf.g * 0.55, leaf.b * 0.55};
    // Green leaves light up greener (a paler green turns olive in the evening's light),
    // blossom and autumn leaves paler.
    const Rgb lit = leaf.g >= leaf.r
                        ? Rgb{leaf.r * 1.1 + 0.2, leaf.g * 1.4 + 0.5, leaf.b * 0.9 + 0.2}
                        : Mix(leaf, {5, 5, 5}, 0.3);
    for (const Clump& c : kClumps)  // the crown's shadowed edge
        p.Ellipse(x + c.dx * k + 2 * k, base + c.dy * k + 3 * k, c.r * k, c.r * k * 0.85,
                  s.C(dark));
    for (const Clump& c : kClumps)
        p.Ellipse(x + c.dx * k, base + c.dy * k, c.r * k * 0.92, c.r * k * 0.78, s.C(leaf));
    for (const Clump& c : kClumps)  // each clump's lit top
        p.Ellipse(x + (c.dx - c.r * 0.25) * k, base + (c.dy - c.r * 0.3) * k, c.r * k * 0.45,
                  c.r * k * 0.3, s.C(lit));
    // Single leaves over the clumps: dark ones low and right, light ones high and left.
    int i = 0;
    for (const Clump& c : kClumps)
        for (int j = 0; j < 9; ++j, ++i) {
            const double a = (i * 137 % 360) * kPi / 180, d = ((i * 53) % 10) / 10.0;
            const double lx = x + (c.dx + std::cos(a) * c.r * 0.8 * d) * k,
                         ly = base + (c.dy + std::sin(a) * c.r * 0.7 * d) * k;
            const double side = std::cos(a) + std::sin(a);
            if (side < -0.4)
                p.Ellipse(lx, ly, 2 * k, 1.3 * k, s.C(lit));
            else if (side > 0.4)
                p.Ellipse(lx, ly, 2 * k, 1.3 * k, s.C(dark));
        }
}

Picture Spring() {
    Picture pic(kW, kH, 0);
    Painter s(pic, Hour::Day);
    Picture& p = pic;
    s.Sky(300);
    for (int k = 0; k < 4; ++k) p.Ellipse(80 + k * 180, 306, 170, 44, s.C(2.2 + k % 2 * 0.6, 4, 2));
    s.Ground(300, {1.2, 3.6, 1}, {2, 4.2, 1.4});
    SeasonTree(s, 604, 350, 1.5, {5, 3.4, 4});  // blossom at the right
    Scatter(260, 530, 130, 110, 130, [&](int x, int y, int i) {
        const double dx = (x - 604) / 72.0, dy = (y - 196) / 58.0;
        if (dx * dx + dy * dy < 1) p.Rect(x, y, 2, 2, i % 3 ? kWhite : Cube(4, 2, 3));
    });
    const HouseLook look = ShopLook(false);
    s.Cottage(50, 334, 240, 150, look);
    ShopSign(s, 80, 204, 150);
    // The opening day's bunting from the eaves, the board by the door.
    for (int k = 0; k < 12; ++k) {
        const double fx = 44 + k * 22, fy = 186 + std::sin(k * 0.5) * 4;
        p.Polygon({{fx, fy}, {fx + 16, fy}, {fx + 8, fy + 14}}, k % 3 == 0   ? Cube(5, 1, 1)
                                                                : k % 3 == 1 ? Cube(5, 5, 1)
                                                                             : Cube(1, 3, 5));
    }
    p.Line(44, 186, 308, 186, s.C(1, 1, 1));
    p.Polygon({{300, 352}, {316, 290}, {360, 290}, {376, 352}}, s.C(2.6, 1.6, 0.8));
    p.Rect(310, 296, 56, 46, s.C(5, 4.8, 4.2));
    p.TextCentred(310, 296, 56, 22, "本日", 18, Cube(4, 0, 0), true);
    p.TextCentred(310, 318, 56, 22, "開店", 18, Cube(4, 0, 0), true);
    // Her path, tulips along the front.
    p.Polygon({{208, 334}, {238, 334}, {300, 480}, {180, 480}}, s.C(4.4, 4, 3));
    for (int k = 0; k < 16; ++k) {
        const double tx = 20 + k * 12 + (k > 13 ? 120 : 0), ty = 352 + (k % 2) * 6;
        p.Line(int(tx), int(ty), int(tx), int(ty) + 14, s.C(0.6, 3, 0.6));
        p.Ellipse(tx, ty, 4, 6,
                  k % 3 == 0   ? s.C(5, 1.4, 1.6)
                  : k % 3 == 1 ? s.C(5, 4.6, 1)
                               : s.C(5, 3, 4));
    }
    Scatter(70, 0, 0, kW, 400, [&](int x, int y, int i) {  // petals in the wind
        p.Ellipse(x, y, 2.5, 1.6, i % 3 ? Cube(5, 4, 5) : kWhite);
    });
    return pic;
}

Picture Summer() {
    Picture pic(kW, kH, 0);
    Painter s(pic, Hour::Day);
    Picture& p = pic;
    s.Room(330, {4.4, 3.6, 2.6}, {3.2, 2, 1});
    for (int x = 0; x < kW; x += 32) p.Line(x, 330, x - 60, kH, s.C(2.6, 1.6, 0.8));  // boards
    // The open window on a summer day: deep sky, a tall cloud, sunflowers below.
    p.Rect(40, 50, 220, 170, s.C(2, 1, 0.4));
    s.Raw(48, 58, 204, 154, {0.6, 2.6, 5}, {2.6, 4.4, 5});
    p.Ellipse(110, 110, 40, 30, kWhite), p.Ellipse(150, 96, 36, 34, kWhite),
        p.Ellipse(190, 118, 34, 22, kWhite);
    p.Ellipse(226, 80, 14, 14, Cube(5, 5, 3));
    p.Rect(48, 176, 204, 36, s.C(1.4, 3.6, 1));
    for (int k = 0; k < 6; ++k) {
        const int fx = 64 + k * 34, fy = 164 + (k % 2) * 10;
        p.Line(fx, fy, fx, 212, s.C(0.6, 2.6, 0.6));
        p.Ellipse(fx, fy, 10, 10, Cube(5, 4, 0));
        p.Ellipse(fx, fy, 4, 4, Cube(2, 1, 0));
    }
    p.Rect(148, 58, 4, 154, s.C(2, 1, 0.4));
    p.Rect(34, 218, 232, 8, s.C(3.4, 2, 1));
    // The sun falling through it onto the floor.
    p.Polygon({{48, 330}, {252, 330}, {330, 420}, {110, 420}}, s.C(3.8, 2.6, 1.4));
    // Herbs from the beam, bottles on the shelves behind her.
    p.Rect(0, 16, kW, 8, s.C(2, 1.2, 0.6));
    for (int k = 0; k < 12; ++k) {
        const int hx = 290 + k * 28;
        p.Line(hx, 24, hx, 36 + (k % 3) * 5, s.C(2, 1, 0));
        p.Polygon({{hx - 7.0, 36.0 + (k % 3) * 5},
                   {hx + 7.0, 36.0 + (k % 3) * 5},
                   {double(hx), 62.0 + (k % 3) * 6}},
                  s.C(0.6 + (k % 3) * 0.8, 2.6 + (k % 2) * 0.6, 0.6));
    }
    s.Shelf(300, 80, 320, 3, false);
    // The work table with its flasks, and the cauldron bubbling on its fire.
    s.Table(14, 286, 150);
    for (int k = 0; k < 4; ++k)
        p.Ellipse(36 + k * 34, 274, 9, 12, k % 2 ? s.C(5, 2, 3) : s.C(1, 4, 5));
    const double cx = 250, cy = 336;
    p.Ellipse(cx, cy + 50, 70, 12, Cube(5, 2, 0));
    p.Polygon({{cx - 30, cy + 52}, {cx - 14, cy + 20}, {cx, cy + 52}}, Cube(5, 4, 1));
    p.Polygon({{cx + 4, cy + 52}, {cx + 20, cy + 14}, {cx + 34, cy + 52}}, Cube(5, 4, 1));
    s.Cauldron(int(cx), int(cy));
    p.Ellipse(cx - 22, cy - 14, 18, 18, s.C(1, 1, 1.2));  // the iron's shine
    p.Ellipse(cx - 26, cy - 18, 6, 8, s.C(2, 2, 2.4));
    for (int k = 0; k < 6; ++k)  // the good steam rising, sparkling
        p.Ellipse(cx - 30 + k * 14 + (k % 2) * 6, cy - 80 - k * 18, 14 + k * 2, 10 + k,
                  s.C(4.6, 4.8, 5));
    for (int k = 0; k < 7; ++k) {
        const int sx = int(cx) - 50 + k * 18, sy = int(cy) - 110 - (k * 37) % 90;
        p.Line(sx - 4, sy, sx + 4, sy, Cube(5, 5, 2)),
            p.Line(sx, sy - 4, sx, sy + 4, Cube(5, 5, 2));
    }
    return pic;
}

Picture Autumn() {
    Picture pic(kW, kH, 0);
    Painter s(pic, Hour::Day);
    Picture& p = pic;
    s.Raw(0, 0, kW, 260, {2, 3, 5}, {5, 4.2, 3});
    s.Cloud(140, 60, 0.9, Cube(5, 5, 4)), s.Cloud(470, 90, 0.7, Cube(5, 5, 4));
    // The town's houses behind the square, the trees turned.
    for (int i = 0; i < 6; ++i)
        s.House(-30 + i * 116, 262, 86, 84 + (i * 31) % 40, {4.6, 4 - (i % 2) * 0.6, 3.2},
                {3.6 - (i % 2), 1 + (i % 3) * 0.4, 0.4}, i + 1);
    for (int k = 0; k < 4; ++k)
        SeasonTree(s, 80 + k * 160, 270, 0.9, k % 2 ? Rgb{5, 2.4, 0.4} : Rgb{5, 4, 0.8});
    s.Gradient(0, 262, kW, kH - 262, {3.8, 3.2, 2.4}, {3.2, 2.6, 2});
    for (int y = 272; y < kH; y += 14)
        for (int x = (y / 14 % 2) * 14; x < kW; x += 28) p.Frame(x, y, 24, 10, s.C(2.8, 2.2, 1.6));
    // Bunting across the market.
    p.Line(0, 40, kW - 1, 60, s.C(1.4, 1, 0.6));
    for (int k = 0; k < 32; ++k) {
        const double fx = k * 20.0, fy = 40 + k * 20 / 32.0;
        p.Polygon({{fx, fy}, {fx + 16, fy + 1}, {fx + 8, fy + 15}}, k % 3 == 0   ? Cube(5, 2, 0)
                                                                    : k % 3 == 1 ? Cube(5, 5, 1)
                                                                                 : Cube(4, 1, 0));
    }
    // Three stalls: apples and pumpkins, bread, and jars of jam, under striped awnings.
    static constexpr Rgb kAwnings[3] = {{5, 2.4, 0.4}, {1.4, 3.4, 1.4}, {4.6, 1, 1.2}};
    for (int k = 0; k < 3; ++k) {
        const int sx = 10 + k * 124, top = 236 + (k % 2) * 10, base = 376;
        p.Rect(sx + 4, top, 5, base - top, s.C(2, 1.2, 0.6));
        p.Rect(sx + 104, top, 5, base - top, s.C(2, 1.2, 0.6));
        p.Rect(sx, base - 50, 114, 50, s.C(3.2, 2, 1));
        for (int j = base - 44; j < base; j += 10) p.Line(sx, j, sx + 113, j, s.C(2.4, 1.4, 0.7));
        for (int i = 0; i < 6; ++i)
            p.Polygon({{sx - 6 + i * 21.0, double(top)},
                       {sx + 15 + i * 21.0, double(top)},
                       {sx + 15 + i * 21.0, top + 24.0},
                       {sx - 6 + i * 21.0, top + 24.0}},
                      i % 2 ? s.C(5, 5, 4.6) : s.C(kAwnings[k]));
        for (int i = 0; i < 6; ++i)
            p.Ellipse(sx + 4.5 + i * 21, top + 24, 10.5, 5,
                      i % 2 ? s.C(5, 5, 4.6) : s.C(kAwnings[k]));
        for (int i = 0; i < 7; ++i) {
            const double gx = sx + 12 + i * 15, gy = base - 58 - (i % 2) * 6;
            if (k == 0)
                p.Ellipse(gx, gy, i % 3 ? 7 : 10, i % 3 ? 7 : 8,
                          i % 3 ? s.C(4.6, 0.6, 0.4) : s.C(5, 2.6, 0.4));
            else if (k == 1)
                p.Ellipse(gx, gy + 2, 8, 5, s.C(4.4, 3, 1.4));
            else {
                p.Rect(int(gx) - 5, int(gy) - 8, 10, 14, s.C(4, 1 + i % 3, 0.8 + i % 2 * 2));
                p.Rect(int(gx) - 6, int(gy) - 10, 12, 3, s.C(4.8, 4.6, 4));
            }
        }
    }
    // Baskets of apples and a heap of pumpkins on the ground.
    for (int k = 0; k < 4; ++k) {
        p.Ellipse(30 + k * 30, 388, 15, 11, s.C(5, 2.6, 0.4));
        p.Line(30 + k * 30, 380, 30 + k * 30, 386, s.C(1.4, 3, 0.6));
        p.Line(22 + k * 30, 384, 38 + k * 30, 384, s.C(4, 1.8, 0.2));
    }
    p.Ellipse(340, 390, 26, 10, s.C(3, 2, 1));
    p.Rect(314, 386, 52, 10, s.C(3, 2, 1));
    for (int k = 0; k < 5; ++k) p.Ellipse(326 + k * 7, 382, 6, 6, s.C(4.6, 0.6, 0.4));
    // Townsfolk come to buy, baskets on their arms.
    static constexpr Rgb kCoats[3] = {{1.4, 2, 3.6}, {3.6, 1.4, 1.4}, {1.6, 3, 1.6}};
    const int folk[3][2] = {{398, 372}, {612, 362}, {636, 384}};
    for (int k = 0; k < 3; ++k) {
        const double fx = folk[k][0], fb = folk[k][1];
        p.Polygon({{fx - 9, fb - 46}, {fx + 9, fb - 46}, {fx + 15, fb - 6}, {fx - 15, fb - 6}},
                  s.C(kCoats[k]));
        p.Rect(int(fx) - 8, int(fb) - 6, 6, 6, kInk), p.Rect(int(fx) + 2, int(fb) - 6, 6, 6, kInk);
        p.Ellipse(fx, fb - 56, 9, 10, kSkin);
        p.Ellipse(fx, fb - 62, 10, 6, k == 1 ? s.C(4.4, 3.6, 1.4) : s.C(1.6, 1, 0.4));
        p.Ellipse(fx + 14, fb - 24, 8, 6, s.C(3.4, 2.2, 1));
        p.Ellipse(fx + 12, fb - 29, 3, 3, s.C(4.6, 0.6, 0.4));
    }
    Scatter(40, 0, 60, kW, 400, [&](int x, int y, int i) {  // leaves falling
        p.Ellipse(x, y, 4, 2.4,
                  i % 3 == 0   ? Cube(5, 2, 0)
                  : i % 3 == 1 ? Cube(5, 4, 0)
                               : Cube(4, 1, 0));
        p.Line(x - 3, y + 1, x + 3, y - 1, Cube(3, 1, 0));
    });
    return pic;
}

Picture Winter() {
    Picture pic(kW, kH, 0);
    Painter s(pic, Hour::Night);
    Picture& p = pic;
    s.Sky(300);
    s.Raw(0, 300, kW, kH - 300, {2.6, 2.8, 4.2}, {3.8, 4, 5});  // snow, in the night's blue
    for (int k = 0; k < 5; ++k) {                               // pines with snow on their boughs
        const double x = 14 + k * 90 + (k > 2 ? 300 : 0), base = 300 + (k % 2) * 8;
        s.Pine(x, base, 1.2);
        for (int j = 0; j < 3; ++j)
            p.Ellipse(x - 4, base - (92 - 25 * j) * 1.2, (12 + 6 * j) * 1.2, 3.5, s.C(5, 5, 5));
    }
    // The light of her windows on the snow, a wreath on the door.
    for (int j = 0; j < 44; ++j) {
        const double t = j / 44.0;
        s.Raw(int(70 - 30 * t), 336 + j, int(130 + 70 * t), 1,
              Mix({4.8, 4.6, 3}, {3.7, 3.9, 4.8}, t), Mix({4.8, 4.6, 3}, {3.7, 3.9, 4.8}, t));
    }
    s.Cottage(60, 336, 230, 150, ShopLook(true));
    ShopSign(s, 88, 206, 150);
    p.Ellipse(220, 270, 11, 11, Cube(0, 2, 0));
    p.Ellipse(220, 270, 6, 6, Flat(Toned({5, 4, 3}, Hour::Night)));
    p.Polygon({{216, 280}, {224, 280}, {220, 274}}, Cube(4, 0, 0));
    // A street lamp by the path, its glow on the snow.
    p.Ellipse(360, 388, 40, 10, Cube(4, 4, 3));
    p.Ellipse(358, 244, 30, 30, Cube(1, 1, 2));
    p.Ellipse(358, 244, 22, 22, Cube(2, 2, 2));
    p.Rect(356, 250, 5, 140, Cube(1, 1, 1));
    p.Rect(350, 236, 17, 18, Cube(5, 5, 2));
    p.Rect(348, 232, 21, 4, Cube(1, 1, 1));
    // Footprints to the door.
    for (int k = 0; k < 9; ++k)
        p.Ellipse(228 + (k % 2) * 10 + k * 9, 350 + k * 14, 3, 2, Cube(2, 2, 4));
    s.Snowfall(260);
    return pic;
}

}  // namespace

Picture SeasonScene(int season) {
    switch (season) {
        case 0:
            return Spring();
        case 1:
            return Summer();
        case 2:
            return Autumn();
        default:
            return Winter();
    }
}

Picture TitleScene() {
    constexpr int kTw = 648, kTh = 484, kHill = 326;
    Picture pic(kTw, kTh, 0);
    Painter s(pic, Hour::Evening);
    Picture& p = pic;
    // A dusk sky, night above, the last light low over the hills; stars and the moon.
    s.Raw(0, 0, kTw, 170, {0.2, 0.2, 1.2}, {1.6, 0.9, 2.6});
    s.Raw(0, 170, kTw, kHill - 170, {1.6, 0.9, 2.6}, {5, 3, 1.6});
    for (int i = 0; i < 70; ++i) {
        const int x = (i * 173 + 37) % kTw, y = (i * 97 + 11) % 150;
        p.Set(x, y, i % 4 ? Cube(4, 4, 5) : kWhite);
        if (i % 9 == 0)
            p.Set(x + 1, y, kWhite), p.Set(x - 1, y, kWhite), p.Set(x, y - 1, kWhite),
                p.Set(x, y + 1, kWhite);
    }
    Crescent(p, 566, 66, 30, 12, -8, Cube(5, 5, 4));
    // The far hills, the castle on the furthest, the town's roofs with their lights.
    for (int k = 0; k < 5; ++k)
        p.Ellipse(60 + k * 150, kHill + 4, 130, 34 + k % 2 * 10, Cube(1, 1, 2));
    p.Rect(470, 262, 70, 50, Cube(1, 1, 2));
    for (int x : {462, 500, 532}) {
        p.Rect(x, 240, 18, 60, Cube(1, 1, 2));
        p.Polygon({{x - 3.0, 241}, {x + 9.0, 220}, {x + 21.0, 241}}, Cube(1, 0, 2));
    }
    for (int k = 0; k < 6; ++k) p.Rect(474 + k * 11, 276 + (k % 2) * 12, 2, 3, Cube(5, 4, 1));
    for (int k = 0; k < 14; ++k) {
        const double hx = 250 + k * 30 + (k % 3) * 4, hb = kHill + 14 - (k % 2) * 6;
        p.Rect(int(hx), int(hb) - 16, 22, 18, Cube(1, 0, 1));
        p.Polygon({{hx - 3, hb - 15}, {hx + 11, hb - 28}, {hx + 25, hb - 15}}, Cube(1, 0, 1));
        p.Rect(int(hx) + 6, int(hb) - 10, 3, 4, Cube(5, 4, 1));
    }
    // The near slope in the last light.
    s.Gradient(0, kHill + 10, kTw, kTh - kHill - 10, {1.2, 2.6, 1}, {0.4, 1.4, 0.5});
    for (int k = 0; k < 5; ++k) p.Ellipse(80 + k * 140, kHill + 16, 120, 18, s.C(1.2, 2.6, 1));
    // The heroine's shop on the left, its windows lit, its path winding to the board.
    s.Cottage(30, 420, 170, 112, ShopLook(false));
    ShopSign(s, 40, 340, 116);
    for (int k = 0; k < 9; ++k) {
        const double t = k / 8.0;
        p.Ellipse(150 + t * 160 + std::sin(t * 3) * 12, 428 + t * 44, 14 + t * 18, 4 + t * 5,
                  s.C(3.6, 3.2, 2.4));
    }
    for (int k = 0; k < 2; ++k) {  // lamps along the path
        const int lx = 214 + k * 18, ly = 400 + k * 34;
        p.Ellipse(lx + 2, ly - 36, 10, 10, s.C(3.6, 3, 1.2));
        p.Rect(lx, ly - 36, 4, 40, Cube(1, 1, 1));
        p.Rect(lx - 3, ly - 42, 10, 10, Cube(5, 5, 3));
    }
    // Trees at the right, a fence to the board.
    SeasonTree(s, 600, 440, 1.5, {0.2, 2.2, 1.2});
    SeasonTree(s, 486, 416, 1.0, {0.4, 2.6, 1.2});
    s.Fence(392, 648, 456, 20, {4.4, 3.8, 3});
    // The board the menu sits on: a wooden frame on two posts round the plate.
    const std::uint8_t wood = s.C(2.4, 1.4, 0.6), dark = s.C(1.4, 0.8, 0.3);
    p.Rect(270, 440, 10, 44, dark), p.Rect(364, 440, 10, 44, dark);
    p.Rect(252, 304, 140, 172, wood);
    p.Frame(252, 304, 140, 172, dark);
    p.Frame(257, 309, 130, 162, dark);
    for (int k = 0; k < 4; ++k)
        p.Ellipse(257 + (k % 2) * 130, 309 + (k / 2) * 162, 2.5, 2.5, Cube(5, 4, 1));
    // 黑皮 sitting on the board's top, his tail hanging down its side.
    const std::uint8_t fur = Cube(0, 0, 0);
    p.Ellipse(372, 292, 12, 13, fur);
    p.Ellipse(370, 274, 9, 8, fur);
    p.Polygon({{362, 270}, {364, 261}, {368, 268}}, fur);
    p.Polygon({{372, 268}, {377, 261}, {378, 271}}, fur);
    p.Rect(382, 298, 4, 26, fur);
    p.Ellipse(384, 324, 3, 3, fur);
    p.Set(367, 273, Cube(4, 5, 1)), p.Set(373, 273, Cube(4, 5, 1));
    // Fireflies in the grass.
    for (int k = 0; k < 16; ++k)
        p.Rect((k * 151 + 40) % 620 + 10, 350 + (k * 61) % 120, 2, 2, Cube(5, 5, 2));
    return pic;
}

}  // namespace mkgamedata
