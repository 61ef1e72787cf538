// The picture catalogue's captions over every code a 16-bit picture number of the four
// kinds can hold (0x000..0x3FF): a caption where the catalogue shows one, "" for every
// other code, and no read past the caption tables (the sanitizers stop the test there).
#include "town/EvPictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "core/Register.h"

namespace {

// The codes the catalogue shows a caption for: the 58 poses, the three hours of the
// town places 0..7 and 9..18 and the three upstairs rooms, the four variants of the
// land places 33..44, and the event pictures 0x320..0x331.
std::set<int> CataloguedCodes() {
    std::set<int> codes;
    for (int pose = 0; pose < 58; ++pose) codes.insert(PictureCode(kFigureKind, pose));
    for (int row = 0; row <= 18; ++row) {
        if (row == 8) continue;  // the outskirts have no picture
        for (int v = 0; v < 3; ++v) codes.insert(PictureCode(kTownKind, row * 4 + v));
    }
    for (int index : {0x50, 0x51, 0x52}) codes.insert(PictureCode(kTownKind, index));
    for (int row = 1; row <= 12; ++row)
        for (int v = 0; v < 4; ++v) codes.insert(PictureCode(kLandKind, row * 4 + v));
    for (int k = 0x20; k <= 0x31; ++k) codes.insert(PictureCode(kEventKind, k));
    return codes;
}

TEST(PictureCaptions, EveryCodeOfEveryKindHasItsCaptionOrNone) {
    const std::set<int> catalogued = CataloguedCodes();
    ASSERT_EQ(catalogued.size(), 181u);
    int shown = 0;
    for (int code = 0; code <= 0x3FF; ++code) {
        const std::string caption = PictureCaption(code);
        EXPECT_EQ(!caption.empty(), catalogued.contains(code))
            << std::hex << code << " " << caption;
        shown += !caption.empty();
    }
    EXPECT_EQ(shown, 181);
    // Past the four kinds, and below zero, there is no picture.
    for (int code : {-1, -0x100, 0x400, 0x1180, 0x2280, 0xFFFF})
        EXPECT_EQ(PictureCaption(code), "");
}

// The rows past the places of each kind (town rows 22..63, land rows 13..63) give no
// caption, whatever the variant.
TEST(PictureCaptions, RowsPastThePlacesGiveNone) {
    for (int row = 22; row < 64; ++row)
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(PictureCaption(PictureCode(kTownKind, row * 4 + v)), "") << row << " " << v;
        }
    for (int row = 13; row < 64; ++row)
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(PictureCaption(PictureCode(kLandKind, row * 4 + v)), "") << row << " " << v;
        }
}

// Captions that stay as the catalogue writes them.
TEST(PictureCaptions, TheCataloguesCaptionsStay) {
    const std::pair<int, const char*> cases[] = {
        {0x001, "笑容"},
        {0x038, "普通透明"},
        {0x100, "黑貓魔法店‧店頭（晝）"},
        {0x126, "城堡前（夜）"},
        {0x14A, "被破壞的小鎮景象（夜）"},
        {0x152, "背景‧在母親房間"},
        {0x20F, "；瀑布（雨）"},
        {0x232, "：大魔法師的家中（夜）婆婆的房間"},
        {0x326, "的地圖"},
        {0x330, "蕾妮特特、結局訊息。"},
    };
    for (auto [code, caption] : cases) EXPECT_EQ(PictureCaption(code), caption) << std::hex << code;
}

}  // namespace
