#include "tools/mkgamedata/Heroine.h"

#include <vector>

#include "tools/mkgamedata/Painter.h"

namespace mkgamedata {

namespace {

constexpr std::uint8_t kDress = Cube(1, 1, 3);
constexpr std::uint8_t kDressShade = Cube(0, 0, 2);
constexpr std::uint8_t kDressLight = Cube(2, 2, 4);
constexpr std::uint8_t kGold = Cube(5, 4, 1);
constexpr std::uint8_t kGoldShade = Cube(4, 3, 0);
constexpr std::uint8_t kHair = Cube(4, 2, 1);
constexpr std::uint8_t kHairShade = Cube(3, 1, 0);
constexpr std::uint8_t kHairLight = Cube(5, 3, 2);
constexpr std::uint8_t kSkinShade = Cube(5, 3, 2);
constexpr std::uint8_t kIris = Cube(1, 3, 2);
constexpr std::uint8_t kMouth = Cube(4, 1, 1);
constexpr std::uint8_t kBlush = Cube(5, 3, 3);
constexpr std::uint8_t kDrop = Cube(1, 3, 5);
constexpr std::uint8_t kStocking = Cube(1, 0, 1);
constexpr std::uint8_t kShoe = Cube(2, 1, 0);
constexpr std::uint8_t kOutline = Cube(0, 0, 1);
constexpr std::uint8_t kHandle = Cube(3, 2, 0);
constexpr std::uint8_t kStraw = Cube(5, 4, 2);
constexpr std::uint8_t kStrawShade = Cube(4, 3, 1);

// Draws in the figure's own units (200 wide, 300 from her hat's tip to her soles),
// placed at (ox, oy) and scaled by k.
struct Pen {
    Picture& p;
    double ox, oy, k;

    Pt At(double x, double y) const { return {ox + x * k, oy + y * k}; }
    void Ell(double x, double y, double rx, double ry, std::uint8_t c) const {
        p.Ellipse(ox + x * k, oy + y * k, rx * k, ry * k, c);
    }
    void Poly(std::vector<Pt> pts, std::uint8_t c) const {
        for (Pt& q : pts) q = At(q.x, q.y);
        p.Polygon(pts, c);
    }
    void Band(double x0, double y0, double x1, double y1, double w, std::uint8_t c) const {
        scene::Limb(p, At(x0, y0), At(x1, y1), w * k, c);
    }
    // A stroke through three points, at least a pixel and a half wide.
    void Stroke(Pt a, Pt b, Pt c, double w, std::uint8_t col) const {
        const double ww = std::max(1.5 / k, w);
        Band(a.x, a.y, b.x, b.y, ww, col);
        Band(b.x, b.y, c.x, c.y, ww, col);
        Ell(c.x, c.y, ww / 2, ww / 2, col);
    }
};

// A key-coloured pixel next to the figure becomes its outline, so that she reads on
// any ground.
void Outline(Picture& p, std::uint8_t key) {
    const Picture src = p;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            if (src.Get(x, y) != key) continue;
            const auto in = [&](int i, int j) {
                return i >= 0 && j >= 0 && i < p.Width() && j < p.Height() && src.Get(i, j) != key;
            };
            if (in(x - 1, y) || in(x + 1, y) || in(x, y - 1) || in(x, y + 1)) p.Set(x, y, kOutline);
        }
}

// A sleeve from the shoulder through the elbow to the wrist, its edge in shade so
// that it reads against the bodice, the white cuff and the hand.
void Arm(const Pen& d, Pt shoulder, Pt elbow, Pt wrist, Pt hand) {
    d.Band(shoulder.x, shoulder.y, elbow.x, elbow.y, 17, kDressShade);
    d.Band(elbow.x, elbow.y, wrist.x, wrist.y, 15, kDressShade);
    d.Ell(shoulder.x, shoulder.y, 13, 12, kDressShade);
    d.Band(shoulder.x, shoulder.y, elbow.x, elbow.y, 13, kDress);
    d.Band(elbow.x, elbow.y, wrist.x, wrist.y, 11, kDress);
    d.Ell(shoulder.x, shoulder.y, 11, 10, kDress);
    d.Ell(shoulder.x - 3, shoulder.y - 3, 4, 3, kDressLight);
    const double cx = wrist.x + (hand.x - wrist.x) * 0.25, cy = wrist.y + (hand.y - wrist.y) * 0.25;
    d.Ell(cx, cy, 8, 5, kWhite);
    d.Ell(hand.x, hand.y, 7, 8, kSkin);
    d.Ell(hand.x + 2, hand.y + 3, 3, 3, kSkinShade);
}

void Eyes(const Pen& d, const HeroineMood& m) {
    for (const double x : {87.0, 113.0}) {
        const double side = x < 100 ? -1 : 1;
        switch (m.eyes) {
            case 1:  // closed
                d.Stroke({x - 7, 101}, {x, 104}, {x + 7, 101}, 2, kInk);
                break;
            case 2:  // smiling arcs
                d.Stroke({x - 7, 103}, {x, 97}, {x + 7, 103}, 2, kInk);
                break;
            case 3:  // wide
                d.Ell(x, 100, 8, 9.5, kWhite);
                d.Ell(x, 101, 4, 5, kIris);
                d.Ell(x, 101, 2, 3, kInk);
                d.Ell(x - 2, 98, 1.5, 1.5, kWhite);
                d.Band(x - 8, 90, x + 8, 90, 2, kInk);
                break;
            default:  // open
                d.Ell(x, 101, 7, 8, kWhite);
                d.Ell(x, 102, 5.5, 7, kIris);
                d.Ell(x, 103, 2.5, 4, kInk);
                d.Ell(x - 2, 98.5, 1.8, 1.8, kWhite);
                d.Band(x - 8, 93.5, x + 8, 93.5, 2.4, kInk);
                d.Band(x + side * 7, 93.5, x + side * 10, 91.5, 1.6, kInk);  // the lashes' flick
                break;
        }
        // Brows: soft arcs, raised when she is startled, their inner ends up when she is
        // troubled.
        const double lift = m.eyes == 3 ? -3 : 0, worry = m.mouth == 3 ? 2.5 : 0;
        d.Stroke({x - 6 * side, 85.5 + lift - worry}, {x, 84 + lift}, {x + 7 * side, 86 + lift},
                 1.4, kHairShade);
    }
}

void Mouth(const Pen& d, const HeroineMood& m) {
    switch (m.mouth) {
        case 1:
            d.Band(95, 118, 105, 118, 1.6, kMouth);
            break;
        case 2:
            d.Ell(100, 118, 4.5, 5, kMouth);
            d.Ell(100, 120, 3, 2, Cube(5, 2, 2));
            break;
        case 3:
            d.Stroke({93, 121}, {100, 117}, {107, 121}, 1.6, kMouth);
            break;
        default:
            d.Stroke({93, 116}, {100, 119.5}, {107, 116}, 1.6, kMouth);
            break;
    }
    switch (m.mark) {
        case 1:
            d.Ell(80, 112, 6, 3, kBlush), d.Ell(120, 112, 6, 3, kBlush);
            break;
        case 2:
            d.Ell(131, 84, 3.5, 6, kDrop), d.Ell(130, 86, 1, 1.5, kWhite);
            break;
        case 3:
            d.Ell(81, 111, 2.5, 5, kDrop);
            break;
        default:
            break;
    }
}

// Her head: the face, the hair framing it and her hat.
void Head(const Pen& d, const HeroineMood& m) {
    d.Ell(100, 96, 34, 36, kSkin);
    d.Ell(100, 126, 10, 3, kSkin);
    d.Poly({{62, 74}, {74, 74}, {74, 126}, {60, 134}}, kHair);  // the locks by her cheeks
    d.Poly({{126, 74}, {138, 74}, {140, 134}, {126, 126}}, kHair);
    d.Band(66, 88, 64, 128, 1.5, kHairShade);
    d.Band(134, 88, 136, 128, 1.5, kHairShade);
    d.Ell(100, 72, 37, 14, kHair);  // the fringe
    d.Poly({{64, 70}, {84, 70}, {70, 100}}, kHair);
    d.Poly({{78, 70}, {100, 70}, {88, 92}}, kHair);
    d.Poly({{98, 70}, {118, 70}, {109, 90}}, kHair);
    d.Poly({{114, 70}, {136, 70}, {130, 100}}, kHair);
    d.Band(84, 74, 78, 88, 1.5, kHairShade);
    d.Band(110, 74, 116, 88, 1.5, kHairShade);
    d.Ell(82, 74, 9, 2.5, kHairLight);
    Eyes(d, m);
    d.Ell(100, 110, 1.3, 1, kSkinShade);
    Mouth(d, m);
    // The hat: its brim's dark underside, the brim, the cone with its tip bent over,
    // its gold band and buckle.
    d.Ell(100, 65, 64, 12, kDressShade);
    d.Ell(100, 62, 62, 10, kDress);
    d.Ell(76, 60, 18, 3, kDressLight);
    d.Poly({{66, 62}, {134, 62}, {112, 14}, {104, 14}}, kDress);
    d.Poly({{112, 14}, {134, 62}, {124, 62}, {108, 18}}, kDressShade);
    d.Poly({{101, 26}, {117, 12}, {141, 5}}, kDress);
    d.Poly({{110, 19}, {117, 12}, {141, 5}}, kDressShade);
    d.Poly({{75.5, 50}, {128.5, 50}, {134, 62}, {66, 62}}, kGold);
    d.Band(67, 61, 133, 61, 1.5, kGoldShade);
    d.Poly({{95, 51}, {105, 51}, {105, 61}, {95, 61}}, kGoldShade);
    d.Poly({{97.5, 53.5}, {102.5, 53.5}, {102.5, 58.5}, {97.5, 58.5}}, kDress);
}

// Her body below the head: long hair behind, the dress with its light and folds, the
// collar and bow, her arms, stockings and shoes; `broom` puts her broom in her left
// hand, bristles down beside her.
void Body(const Pen& d, bool broom) {
    if (broom) d.Band(158, 92, 160, 250, 5, kHandle);
    d.Ell(100, 98, 44, 46, kHair);  // the hair behind her, to her shoulders
    d.Poly({{56, 100}, {144, 100}, {150, 166}, {50, 166}}, kHair);
    d.Ell(100, 165, 50, 9, kHair);
    d.Band(62, 120, 58, 164, 1.5, kHairShade), d.Band(138, 120, 142, 164, 1.5, kHairShade);
    // The skirt, lit from the left, its folds and the gold band at the hem.
    d.Poly({{80, 188}, {120, 188}, {166, 282}, {34, 282}}, kDress);
    d.Poly({{82, 194}, {91, 194}, {60, 278}, {44, 278}}, kDressLight);
    d.Poly({{110, 194}, {119, 192}, {165, 280}, {140, 280}}, kDressShade);
    d.Band(98, 196, 90, 278, 1.5, kDressShade);
    d.Band(106, 196, 118, 278, 1.5, kDressShade);
    d.Poly({{34, 276}, {166, 276}, {168, 286}, {32, 286}}, kGold);
    d.Band(33, 285, 167, 285, 1.5, kGoldShade);
    // Stockings and shoes.
    d.Poly({{86, 286}, {96, 286}, {96, 296}, {86, 296}}, kStocking);
    d.Poly({{104, 286}, {114, 286}, {114, 296}, {104, 296}}, kStocking);
    d.Ell(89, 296, 10, 5, kShoe), d.Ell(111, 296, 10, 5, kShoe);
    d.Ell(86, 294, 3, 1.5, Cube(3, 2, 1)), d.Ell(108, 294, 3, 1.5, Cube(3, 2, 1));
    if (broom) {  // the bristles, bound with a red cord
        d.Poly({{151, 248}, {167, 248}, {184, 296}, {136, 296}}, kStraw);
        for (int k = 0; k < 5; ++k) d.Band(154 + k * 3, 254, 142 + k * 9, 294, 1.2, kStrawShade);
        d.Poly({{150, 244}, {168, 244}, {168, 252}, {150, 252}}, Cube(4, 0, 1));
    }
    // The bodice and its belt with a gold buckle.
    d.Poly({{76, 140}, {124, 140}, {120, 192}, {80, 192}}, kDress);
    d.Poly({{114, 142}, {124, 140}, {120, 192}, {113, 192}}, kDressShade);
    d.Poly({{79, 185}, {121, 185}, {121, 193}, {79, 193}}, kDressShade);
    d.Poly({{96, 185}, {104, 185}, {104, 193}, {96, 193}}, kGold);
    // Her neck, the white collar, the gold bow.
    d.Poly({{93, 120}, {107, 120}, {107, 142}, {93, 142}}, kSkin);
    d.Ell(100, 131, 7, 3, kSkinShade);
    d.Ell(90, 143, 12, 6, kWhite), d.Ell(110, 143, 12, 6, kWhite);
    d.Poly({{100, 146}, {89, 139}, {89, 153}}, kGold);
    d.Poly({{100, 146}, {111, 139}, {111, 153}}, kGold);
    d.Ell(100, 146, 3, 3, kGoldShade);
    // Her arms: the right at her side, the left holding the broom (or at her side).
    Arm(d, {77, 150}, {66, 194}, {70, 224}, {71, 235});
    if (broom)
        Arm(d, {123, 150}, {138, 190}, {151, 204}, {158, 207});
    else
        Arm(d, {123, 150}, {134, 194}, {130, 224}, {129, 235});
}

}  // namespace

Picture HeroineFigure(int w, int h, std::uint8_t key) {
    Picture p(w, h, key);
    const double k = std::min((w - 8) / 200.0, (h - 6) / 300.0);
    const Pen d{p, w / 2.0 - 100 * k, h - 3 - 300 * k, k};
    const HeroineMood smile{0, 0, 1};
    Body(d, true);
    Head(d, smile);
    Outline(p, key);
    return p;
}

Picture HeroineBust(const HeroineMood& mood, std::uint8_t key) {
    Picture p(160, 200, key);
    constexpr double k = 1.05;
    const Pen d{p, 80 - 100 * k, 4, k};
    Body(d, false);
    Head(d, mood);
    Outline(p, key);
    return p;
}

namespace {

// The small figure, drawn pixel by pixel: `stirring` holds her left arm out to the
// cauldron at her side instead of swinging it.
void Walker(Picture& f, bool front, int step, bool stirring) {
    const std::uint8_t key = f.Get(0, 0);
    const int stride = step == 1 ? 2 : step == 3 ? -2 : 0;
    // Legs and shoes, apart on the walk's middle frames.
    f.Rect(11 + stride, 60, 3, 8, kStocking);
    f.Rect(18 - stride, 60, 3, 8, kStocking);
    f.Rect(10 + stride, 67, 5, 3, kShoe);
    f.Rect(17 - stride, 67, 5, 3, kShoe);
    // Long hair down her back, seen from behind.
    if (!front) {
        f.Ellipse(16, 20, 8.5, 8, kHair);
        f.Rect(8, 20, 17, 14, kHair);
    }
    // The skirt lit from the left (from the right seen from behind), its gold hem.
    f.Polygon({{12, 35}, {20, 35}, {26.5, 61}, {5.5, 61}}, kDress);
    if (front) {
        f.Polygon({{12, 37}, {14, 37}, {10, 58}, {7, 58}}, kDressLight);
        f.Polygon({{18, 37}, {20, 37}, {26, 58}, {22, 58}}, kDressShade);
    } else {
        f.Polygon({{18, 37}, {20, 37}, {25, 58}, {22, 58}}, kDressLight);
        f.Polygon({{12, 37}, {14, 37}, {10, 58}, {6, 58}}, kDressShade);
    }
    f.Polygon({{6.5, 58}, {25.5, 58}, {26.5, 61}, {5.5, 61}}, kGold);
    // The bodice and belt.
    f.Rect(11, 27, 10, 9, kDress);
    f.Rect(11, 34, 10, 2, kDressShade);
    if (front) f.Rect(15, 34, 2, 2, kGold);
    if (!front) f.Rect(10, 27, 12, 5, kHair);  // her hair over her shoulders
    // Arms: sleeves and hands, swinging with the steps.
    const int swing = step == 1 ? 1 : step == 3 ? -1 : 0;
    f.Rect(8, 28, 3, 9 + swing, kDress);
    f.Rect(8, 37 + swing, 3, 3, front ? kSkin : kDress);
    f.Rect(8, 36 + swing, 3, 1, kWhite);
    if (stirring) {
        scene::Limb(f, {22, 29}, {28, 36}, 3, kDress);
        f.Rect(27, 35, 2, 1, kWhite);
        f.Ellipse(29.5, 37.5, 1.8, 1.8, kSkin);
    } else {
        f.Rect(21, 28, 3, 9 - swing, kDress);
        f.Rect(21, 37 - swing, 3, 3, front ? kSkin : kDress);
        f.Rect(21, 36 - swing, 3, 1, kWhite);
    }
    // The head: the face framed by her hair, or her hair from behind.
    if (front) {
        f.Ellipse(16, 19, 8.5, 8, kHair);
        f.Rect(8, 19, 3, 11, kHair), f.Rect(22, 19, 3, 11, kHair);
        f.Ellipse(16, 21.5, 5.8, 6, kSkin);
        f.Rect(10, 14, 13, 3, kHair);
        f.Set(11, 17, kHair), f.Set(15, 17, kHair), f.Set(16, 17, kHair), f.Set(21, 17, kHair);
        f.Set(13, 20, kInk), f.Set(13, 21, kIris), f.Set(19, 20, kInk), f.Set(19, 21, kIris);
        f.Set(12, 20, kInk), f.Set(20, 20, kInk);
        f.Set(11, 23, kBlush), f.Set(21, 23, kBlush);
        f.Set(15, 25, kMouth), f.Set(16, 25, kMouth);
        f.Rect(13, 27, 7, 2, kWhite);  // the collar and its bow
        f.Rect(15, 28, 3, 1, kGold);
    } else {
        f.Ellipse(16, 19, 8.5, 8, kHair);
        f.Line(13, 18, 12, 31, kHairShade);
        f.Line(19, 18, 20, 31, kHairShade);
    }
    // The hat: the brim, the cone and its bent tip, the gold band.
    f.Rect(5, 13, 23, 2, kDress);
    f.Rect(6, 15, 21, 1, kDressShade);
    f.Polygon({{10, 13}, {22, 13}, {18.5, 2}, {15.5, 2}}, kDress);
    f.Line(19, 3, 21, 12, kDressShade);
    f.Line(18, 2, 22, 0, kDress);
    f.Line(18, 3, 21, 1, kDress);
    f.Rect(11, 10, 11, 2, kGold);
    Outline(f, key);
}

}  // namespace

void HeroineWalker(Picture& f, bool front, int step) { Walker(f, front, step, false); }

void HeroineMixing(Picture& f, int frame) {
    const std::uint8_t key = f.Get(0, 0);
    // The fire under the cauldron, then the cauldron, its brew and bubbles.
    for (int k = 0; k < 4; ++k) {
        const double fx = 32 + k * 8, fh = 5 + (frame + k) % 3 * 2;
        f.Polygon({{fx - 3, 71}, {fx + 3, 71}, {fx, 71 - fh}},
                  k % 2 ? Cube(5, 4, 1) : Cube(5, 2, 0));
    }
    f.Ellipse(44, 57, 18, 12, kInk);
    f.Ellipse(40, 55, 5, 4, Cube(1, 1, 1));
    f.Ellipse(44, 48, 16, 4.5, Cube(1, 1, 1));
    f.Ellipse(44, 48, 14, 3.2, Cube(0, 4, 1));
    f.Ellipse(40, 47.5, 4, 1.2, Cube(2, 5, 2));
    for (int k = 0; k < 3; ++k) {
        const double bx = 38 + 6 * k, by = 42 - ((frame + k) % 4) * 8;
        f.Ellipse(bx, by, 2.5, 2.5, Cube(1, 5, 2));
        f.Set(int(bx) - 1, int(by) - 1, kWhite);
    }
    Picture girl(32, 72, key);
    Walker(girl, true, 0, true);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 32; ++x)
            if (girl.Get(x, y) != key) f.Set(x, y, girl.Get(x, y));
    // The ladle from her hand into the brew, stirring round.
    const int ladle = frame % 2 == 0 ? 0 : frame == 1 ? 4 : -4;
    f.Line(30, 37, 42 + ladle, 49, kHandle);
    f.Line(31, 37, 43 + ladle, 49, kHandle);
}

}  // namespace mkgamedata
