// The title screen's picture in the shop pack "Data\WpData0.Pak": the game's name large
// in the dusk sky over the heroine's shop, whose path leads down to the board where the
// six labels sit. Until the first click shows the labels, the board's plate carries the
// game's crest: the cat on a crescent moon with a flask and the witch's hat, drawn pale
// so that the labels, laid over it later, read clearly. The picture stays under the
// menu, so it carries no words about how the menu comes.
#include <cmath>
#include <filesystem>

#include "tools/mkgamedata/Art.h"
#include "tools/mkgamedata/Scenery.h"

namespace mkgamedata {

namespace {

// The crest on the label plate, centred at (cx, cy), in pale tints of the plate's cream.
void Crest(Picture& p, double cx, double cy) {
    const std::uint8_t ring = Cube(5, 4, 3), line = Cube(4, 4, 5), moon = Cube(5, 5, 3),
                       cat = Cube(5, 4, 5), glass = Cube(4, 5, 5), hat = Cube(4, 4, 5);
    // A round medallion with a dotted border.
    p.Ellipse(cx, cy, 54, 54, ring);
    p.Ellipse(cx, cy, 50, 50, Cube(5, 5, 4));
    for (int k = 0; k < 24; ++k) {
        const double a = k * 3.14159265 / 12;
        p.Ellipse(cx + 46 * std::cos(a), cy + 46 * std::sin(a), 1.6, 1.6, ring);
    }
    // The crescent moon behind the cat.
    p.Ellipse(cx - 8, cy - 8, 34, 34, moon);
    p.Ellipse(cx + 6, cy - 16, 30, 30, Cube(5, 5, 4));
    // The cat sitting, its tail curled round.
    p.Ellipse(cx - 6, cy + 22, 16, 18, cat);
    p.Ellipse(cx - 6, cy - 2, 11, 10, cat);
    p.Polygon({{cx - 16, cy - 6}, {cx - 14, cy - 18}, {cx - 8, cy - 10}}, cat);
    p.Polygon({{cx - 4, cy - 10}, {cx + 2, cy - 18}, {cx + 4, cy - 6}}, cat);
    p.Polygon({{cx + 8, cy + 36}, {cx + 24, cy + 26}, {cx + 26, cy + 30}, {cx + 10, cy + 40}}, cat);
    // Its eyes and whiskers; the witch's hat hangs on the moon's tip.
    p.Rect(int(cx) - 11, int(cy) - 4, 2, 3, line);
    p.Rect(int(cx) - 3, int(cy) - 4, 2, 3, line);
    for (int side : {-1, 1})
        p.Line(int(cx) - 6 + side * 6, int(cy) + 2, int(cx) - 6 + side * 18, int(cy) + side % 2,
               line);
    p.Polygon({{cx + 14, cy - 30}, {cx + 30, cy - 52}, {cx + 38, cy - 28}}, hat);
    p.Rect(int(cx) + 10, int(cy) - 30, 32, 3, hat);
    // A flask beside it.
    p.Ellipse(cx + 26, cy + 24, 10, 12, glass);
    p.Rect(int(cx) + 23, int(cy) + 4, 6, 10, glass);
    p.Line(int(cx) + 16, int(cy) + 24, int(cx) + 36, int(cy) + 24, line);
    // A row of small dots under it, pale like the rest.
    for (int k = -2; k <= 2; ++k) p.Ellipse(cx + k * 14, cy + 66, 2, 2, ring);
}

Picture TitlePicture() {
    Picture p = TitleScene();
    // The game's name in the sky, gold on a dark edge, its line under it.
    p.TextOutlined(0, 92, 648, 80, "露米亞藥坊", 72, Cube(5, 4, 1), Cube(1, 0, 1));
    p.Rect(204, 190, 240, 2, Cube(5, 4, 2));
    p.TextOutlined(0, 198, 648, 24, "魔女緹菈的魔法商店", 20, kWhite, Cube(1, 0, 1));
    // The plate behind the labels (x 275, y 322..463), in the board's frame.
    p.Rect(262, 314, 120, 152, Cube(5, 5, 4));
    p.Frame(262, 314, 120, 152, Cube(3, 2, 1));
    Crest(p, 322, 380);
    return p;
}

}  // namespace

bool WriteTitle(const std::filesystem::path& root) {
    return AddPackMember(root / "Data" / "WpData0.Pak", "Title.bmp", PictureBmp8(TitlePicture()));
}

}  // namespace mkgamedata
