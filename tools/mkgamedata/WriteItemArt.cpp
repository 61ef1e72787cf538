// The item pictures of the shop pack "Data\WpData0.Pak": the small icon sheet
// "IconS.bmp" (16 x 16 per item; the first row as the items are, the second drawn as
// missing), the big icons "IconB%03d.Bmp" (64 x 64) and the name pictures
// "IName%03d.Bmp" that carry each item's catalogue name (drawn for the dialogs' caption
// strips).
//
// An icon shows the item as the thing it is (ItemIcons.cpp); the big icon's frame and
// the name picture's underline take the colour of the item's attribute (光 yellow,
// 火 red, 水 blue, 風 green, 土 brown, 闇 violet).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Big5.h"
#include "shop/Catalog.h"
#include "tools/mkgamedata/Art.h"
#include "tools/mkgamedata/ItemIcons.h"

namespace mkgamedata {

namespace {

constexpr std::uint8_t kAttributeColour[6] = {Cube(5, 5, 1), Cube(5, 1, 0), Cube(1, 2, 5),
                                              Cube(1, 4, 1), Cube(3, 2, 0), Cube(2, 0, 3)};
constexpr std::uint8_t kAttributeDark[6] = {Cube(3, 3, 0), Cube(3, 0, 0), Cube(0, 0, 3),
                                            Cube(0, 2, 0), Cube(2, 1, 0), Cube(1, 0, 2)};
constexpr std::uint8_t kParchment = Cube(5, 5, 4);

std::string NameUtf8(ItemId item) { return ui::Big5ToUtf8(ItemName(item)); }

Picture SmallIcon(ItemId item, bool missing) {
    return ItemIconPicture(item, 16, missing, kParchment);
}

// The big icon: the thing on parchment in a frame of its attribute's colour.
Picture BigIcon(ItemId item) {
    Picture p = ItemIconPicture(item, 64, false, kParchment);
    const int a = ItemAttribute(item) % 6;
    p.Frame(0, 0, 64, 64, kAttributeDark[a]);
    p.Frame(1, 1, 62, 62, kAttributeColour[a]);
    return p;
}

// The name sits on a dialog's caption strip: white on the strip's violet.
Picture NamePicture(ItemId item) {
    Picture p(240, 22, Cube(2, 1, 3));
    p.Text(4, 3, NameUtf8(item), 16, kWhite, true);
    p.Line(4, 20, 235, 20, kAttributeColour[ItemAttribute(item) % 6]);
    return p;
}

}  // namespace

bool WriteItemArt(const std::filesystem::path& root) {
    const std::filesystem::path pack = root / "Data" / "WpData0.Pak";
    Picture sheet(16 * kItemCount, 32, kWhite);
    for (ItemId i : AllItems()) {
        // The sheet's cells and the members' names are the items' numbers.
        sheet.Put(16 * i.Number(), 0, SmallIcon(i, false));
        sheet.Put(16 * i.Number(), 16, SmallIcon(i, true));
    }
    if (!AddPackMember(pack, "IconS.bmp", PictureBmp8(sheet))) return false;
    for (ItemId i : AllItems()) {
        char big[32], name[32];
        std::snprintf(big, sizeof big, "IconB%03d.Bmp", i.Number());
        std::snprintf(name, sizeof name, "IName%03d.Bmp", i.Number());
        if (!AddPackMember(pack, big, PictureBmp8(BigIcon(i)))) return false;
        if (!AddPackMember(pack, name, PictureBmp8(NamePicture(i)))) return false;
    }
    return true;
}

}  // namespace mkgamedata
