// The generated pictures a new player sees first: the title's menu reads over its
// board, the heroine of the opening's seasons stands whole in her picture, and the top
// bar's writing shows whole on the full screen's bar.
#include <gtest/gtest.h>

#include <string>

#include "media/Qvbitmap.h"
#include "media/Qvpack.h"
#include "tools/mkgamedata/Art.h"
#include "tools/mkgamedata/Scenery.h"

namespace {

// A picture of the generated game folder's picture pack, as the game reads it.
bool LoadGeneratedPicture(const char* name, TQvRGB** px, int* w, int* h) {
    TQvPack pack;
    return pack.SetPackName(std::string(LUMIA_TEST_GAMEDATA) + "/Data/WpData0.Pak") &&
           LoadBmp24Pack(&pack, name, px, w, h);
}

// The title's six labels are drawn grey (and black under the pointer) over the picture,
// in the column x 275..368 from y 322 to 463: every pixel under them is light, the
// crest on the plate drawn in pale tints only.
TEST(FirstPictures, TheTitlesLabelsReadOverALightPlate) {
    TQvRGB* px = nullptr;
    int w = 0, h = 0;
    ASSERT_TRUE(LoadGeneratedPicture("Title.bmp", &px, &w, &h));
    EXPECT_EQ(w, 648);
    EXPECT_EQ(h, 484);
    int dark = 0, lightest = 255;
    for (int y = 322; y < 463; ++y)
        for (int x = 275; x < 368; ++x) {
            const TQvRGB& c = px[y * w + x];
            const int luma = (c.r * 30 + c.g * 59 + c.b * 11) / 100;
            dark += luma < 180;
            lightest = std::min(lightest, luma);
        }
    QvFree(px);
    EXPECT_EQ(dark, 0) << "the darkest pixel under the labels has a luma of " << lightest;
}

// The opening lays the heroine over each season: her hat's tip, her sides and her feet
// are inside her picture (nothing cut at its edges), and she stands on its bottom rows.
TEST(FirstPictures, TheOpeningsHeroineStandsWholeInHerPicture) {
    constexpr std::uint8_t kKey = mkgamedata::Cube(5, 0, 5);
    const mkgamedata::Picture p = mkgamedata::HeroineStanding(160, 240, kKey);
    ASSERT_EQ(p.Width(), 160);
    ASSERT_EQ(p.Height(), 240);
    int top = p.Height(), bottom = -1;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.Get(x, y) != kKey) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GT(top, 0) << "her hat is cut at the top";
    EXPECT_GE(bottom, p.Height() - 8) << "she floats above the ground";
    for (int y = 0; y < p.Height(); ++y) {
        EXPECT_EQ(p.Get(0, y), kKey) << "cut at the left, row " << y;
        EXPECT_EQ(p.Get(p.Width() - 1, y), kKey) << "cut at the right, row " << y;
    }
}

// In full screen the bar that drops down from the top shows the top 640x32 of the shop's
// bar picture (648x36 in the window): what is written on it (the shop's name, 快速
// beside the fast-mode button) lies there, and the rows below it are the bar's plain
// ground, which the screen underneath covers.
TEST(FirstPictures, TheTopBarsWritingShowsWholeOnTheFullScreensBar) {
    TQvRGB* px = nullptr;
    int w = 0, h = 0;
    ASSERT_TRUE(LoadGeneratedPicture("TitleBar.bmp", &px, &w, &h));
    ASSERT_EQ(w, 648);
    ASSERT_EQ(h, 36);
    const TQvRGB ground = px[32 * w];
    int written = 0;
    for (int y = 32; y < 35; ++y)
        for (int x = 0; x < 640; ++x) {
            const TQvRGB& c = px[y * w + x];
            written += c.r != ground.r || c.g != ground.g || c.b != ground.b;
        }
    QvFree(px);
    EXPECT_EQ(written, 0) << "pixels of writing below the full screen's bar";
}

}  // namespace
