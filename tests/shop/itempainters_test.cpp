/*
 * Checks the painters that write game state into a control: heroine status texts, and item names,
 * marks, attribute, price, stock, reserve, slot marks, difficulty stars and day sale counts. It
 * also covers the stock talk hint, slot headings with their price lines, and item pictures from
 * the shop pack and from a small-icon sheet. Caption hands each painter a label already captioned
 * "old", so an empty expected string proves the painter cleared it; the result is converted from
 * Big5 to UTF-8. SetUp clears today's and yesterday's exhibition slots.
 */
#include "shop/ItemPainters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Register.h"
#include "platform/Big5.h"
#include "platform/Controls.h"
#include "shop/GameState.h"
#include "tests/support/HeadlessApp.h"

namespace {

// Items of the catalogue: 0 "活力花香瓶" (G and M, 火, 20), 3 "活力香水" (G, 火, 120),
// 64 "香草" (M, 風, 10), 100 "芙蘿蕾的花冠" (neither, 光, 100).
class ItemPaintersTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        InitGameState();
        for (int s = 0; s < 10; ++s) {
            SetSlotItem(s, kNoItem);
            // Yesterday's slots are cleared as well, because ShowItemYesterdaySlotMark reads only
            // those.
            g_GameState.ExhibitionSlotsYesterday[s] = kNoItem;
        }
    }
    std::string Caption(const std::function<void(ui::Control&)>& paint) {
        ui::Label label;
        label.SetCaption("old");
        paint(label);
        return ui::Big5ToUtf8(label.Caption());
    }
};

TEST_F(ItemPaintersTest, HeroinePainters) {
    struct Case {
        std::function<void()> set;
        std::function<void(ui::Control&)> paint;
        const char* want;
    };
    const Case cases[] = {
        {[] { SetCondition(0); }, ShowConditionText, "健康！！"},
        {[] { SetCondition(1); }, ShowConditionText, "睏倦"},
        {[] { SetCondition(2); }, ShowConditionText, "疲憊"},
        {[] { SetGameLevel(1); }, ShowLevelStars, "☆"},
        {[] { SetGameLevel(3); }, ShowLevelStars, "☆"},
        {[] { SetGameLevel(4); }, ShowLevelStars, "☆☆"},
        {[] { SetGameLevel(20); }, ShowLevelStars, "☆☆☆☆☆☆"},
        {[] { SetExperience(37); }, ShowExperience, "37/100"},
        {[] { SetMoney(1234567); }, ShowMoney, "1234567Ｇ"},
        {[] { SetReputation(55); }, ShowReputation, "55"},
    };
    for (const Case& c : cases) {
        // The cases share state, and each sets only the value its painter reads.
        c.set();
        EXPECT_EQ(Caption(c.paint), c.want);
    }
}

TEST_F(ItemPaintersTest, ItemPainterCases) {
    using P = void (*)(ui::Control&, ItemId);
    struct Case {
        const char* what;
        std::function<void()> set;
        P paint;
        ItemId item;
        const char* want;
    };
    const Case cases[] = {
        {"name", [] {}, ShowItemName, item::VigourPerfume, "活力香水"},
        {"empty row", [] {}, ShowItemName, kNoItem, ""},
        {"G mark on G", [] {}, ShowGoodsMark, item::VigourPerfume, "○"},
        {"G mark on M", [] {}, ShowGoodsMark, item::Herb, ""},
        {"M mark on M", [] {}, ShowMaterialMark, item::Herb, "○"},
        {"M mark on G+M", [] {}, ShowMaterialMark, item::VigourScentBottle, "○"},
        {"M mark on neither", [] {}, ShowMaterialMark, item::FloraeCrown, ""},
        {"attribute 火", [] {}, ShowItemAttribute, item::VigourPerfume, "火"},
        {"attribute 風", [] {}, ShowItemAttribute, item::Herb, "風"},
        {"attribute 光", [] {}, ShowItemAttribute, item::FloraeCrown, "光"},
        {"price", [] {}, ShowItemPrice, item::VigourPerfume, "120"},
        {"available of G",
         [] {
             SetItemStock(item::VigourPerfume, 12);
             // The available count for goods is stock minus reserve: 12 − 5 = 7.
             SetItemReserve(item::VigourPerfume, 5);
         },
         ShowItemAvailable, item::VigourPerfume, "7"},
        {"available of M", [] { SetItemStock(item::Herb, 9); }, ShowItemAvailable, item::Herb, "-"},
        {"reserve of G",
         [] {
             SetItemStock(item::VigourPerfume, 12);
             SetItemReserve(item::VigourPerfume, 5);
         },
         ShowItemReserve, item::VigourPerfume, "5"},
        {"reserve of M", [] {}, ShowItemReserve, item::Herb, "-"},
        {"stock", [] { SetItemStock(item::Herb, 9); }, ShowItemStock, item::Herb, "9"},
        {"stock of a key item", [] { SetItemStock(item::FloraeCrown, 255); }, ShowItemStock,
         item::FloraeCrown, "∞"},
        {"slot 0", [] { SetSlotItem(0, item::VigourPerfume); }, ShowItemSlotMark,
         item::VigourPerfume, "◎"},
        {"slot 1", [] { SetSlotItem(1, item::VigourPerfume); }, ShowItemSlotMark,
         item::VigourPerfume, "○"},
        {"slot 7", [] { SetSlotItem(7, item::VigourPerfume); }, ShowItemSlotMark,
         item::VigourPerfume, "□"},
        {"not exhibited", [] {}, ShowItemSlotMark, item::VigourPerfume, ""},
        {"slots 0 and 5: the highest one's mark",
         [] {
             SetSlotItem(0, item::VigourPerfume);
             // With two slots, the mark of the higher slot number wins: slot 5 gives □, not slot
             // 0's ◎.
             SetSlotItem(5, item::VigourPerfume);
         },
         ShowItemSlotMark, item::VigourPerfume, "□"},
        {"slots 0 and 1: the highest one's mark",
         [] {
             SetSlotItem(0, item::VigourPerfume);
             SetSlotItem(1, item::VigourPerfume);
         },
         ShowItemSlotMark, item::VigourPerfume, "○"},
        {"yesterday's slot 0, today none",
         [] { g_GameState.ExhibitionSlotsYesterday[0] = item::VigourPerfume; },
         ShowItemYesterdaySlotMark, item::VigourPerfume, "◎"},
        {"yesterday reads yesterday's slots", [] { SetSlotItem(0, item::VigourPerfume); },
         ShowItemYesterdaySlotMark, item::VigourPerfume, ""},
        {"difficulty 2", [] {}, ShowDifficultyStars, item::VigourScentBottle, "☆"},
        {"difficulty 4", [] {}, ShowDifficultyStars, item::FloraeScentBottle, "☆☆"},
    };
    for (const Case& c : cases) {
        // SetUp runs again before each case, so stock, reserve and slots set by an earlier case do
        // not leak into the next.
        SetUp();
        c.set();
        EXPECT_EQ(Caption([&](ui::Control& l) { c.paint(l, c.item); }), c.want) << c.what;
    }
}

TEST_F(ItemPaintersTest, SoldTodayAndYesterday) {
    SetGameDay(0);
    // Day 0 sold 4. The false flag asks for the day before, which does not exist on day 0, so the
    // caption is 0.
    AddDailySoldCount(item::VigourPerfume, 0, 4);
    EXPECT_EQ(Caption([](ui::Control& l) { ShowItemSoldToday(l, item::VigourPerfume, true); }),
              "4");
    // The day before the first day: "0".
    EXPECT_EQ(Caption([](ui::Control& l) { ShowItemSoldToday(l, item::VigourPerfume, false); }),
              "0");
    SetGameDay(10);
    AddDailySoldCount(item::VigourPerfume, 9, 6);
    // On day 10 the false flag reads day 9 (6) and the true flag reads day 10 (2).
    AddDailySoldCount(item::VigourPerfume, 10, 2);
    EXPECT_EQ(Caption([](ui::Control& l) { ShowItemSoldToday(l, item::VigourPerfume, true); }),
              "2");
    EXPECT_EQ(Caption([](ui::Control& l) { ShowItemSoldToday(l, item::VigourPerfume, false); }),
              "6");
}

TEST_F(ItemPaintersTest, StockTalkSetsTheHintNotTheCaption) {
    struct Case {
        ItemId item;
        int stock, reserve;
        const char* want;
    };
    const Case cases[] = {
        {item::FloraeCrown, 255, 0, "有很多噢"},
        {item::VigourPerfume, 0, 0, "並未持有"},
        {item::VigourPerfume, 12, 5, "有12個噢。其中有5個是隨身攜帶的"},
        {item::VigourPerfume, 12, 0, "有12個噢"},
        {item::Herb, 9, 0, "有9個噢"},
    };
    for (const Case& c : cases) {
        SetItemStock(c.item, c.stock);
        SetItemReserve(c.item, c.reserve);
        ui::Label label;
        label.SetCaption("x");
        ShowStockTalk(label, c.item);
        EXPECT_EQ(ui::Big5ToUtf8(label.Hint), c.want) << c.item;
        // The painter writes only the hint; the caption keeps its "x".
        EXPECT_EQ(label.Caption(), "x");
    }
}

TEST_F(ItemPaintersTest, SlotHeadingsAndPriceLines) {
    const char* names[10] = {"特惠商品區", "推薦商品區", "１號區", "２號區", "３號區",
                             "４號區",     "５號區",     "６號區", "７號區", "８號區"};
    ui::Label heading, price;
    for (int s = 0; s < 10; ++s) {
        ShowSlotHeading(heading, price, s, item::VigourPerfume);
        EXPECT_EQ(ui::Big5ToUtf8(heading.Caption()), names[s]);
        if (s >= 2) {
            EXPECT_EQ(price.Caption(), "");
            EXPECT_EQ(price.GetFont().Color, ui::clBlack);
        }
    }
    // 120 G at half price on slot 0 (red), three quarters on slot 1 (green).
    ShowSlotHeading(heading, price, 0, item::VigourPerfume);
    // Item 3 costs 120: half is 60 on slot 0, and three quarters is 90 on slot 1.
    EXPECT_EQ(ui::Big5ToUtf8(price.Caption()), "販售價格 60G ");
    EXPECT_EQ(price.GetFont().Color, ui::clRed);
    ShowSlotHeading(heading, price, 1, item::VigourPerfume);
    EXPECT_EQ(ui::Big5ToUtf8(price.Caption()), "販售價格 90G ");
    EXPECT_EQ(price.GetFont().Color, ui::clGreen);
}

TEST_F(ItemPaintersTest, PicturesComeFromTheShopPack) {
    ui::Image image;
    ShowItemIcon(image, item::FloraePerfume);
    EXPECT_TRUE(image.Visible());
    EXPECT_EQ(image.Picture().Width(), 64);
    EXPECT_EQ(image.Picture().Height(), 64);
    // No item hides the image.
    ShowItemIcon(image, kNoItem);
    EXPECT_FALSE(image.Visible());
    ShowItemNamePicture(image, item::FloraePerfume);
    EXPECT_TRUE(image.Visible());
    EXPECT_FALSE(image.Picture().Empty());
}

TEST_F(ItemPaintersTest, SmallIconsAreCellsOfTheSheetRows) {
    // A sheet whose cell (16 n, 0) holds colour index n + 1 and (16 n, 16) index 200 + n.
    ui::Bitmap sheet(16 * 107, 32, ui::PixelFormat::pf8bit);
    ui::Palette pal{};
    // Palette entry i has blue i, so the colour table check below can confirm a copied cell kept
    // the sheet's palette.
    for (int i = 0; i < 256; ++i) pal[i] = ui::RGBQuad{std::uint8_t(i), 0, 0, 0};
    sheet.SetColorTable(pal);
    for (int n = 0; n < 107; ++n)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                sheet.SetRaw(16 * n + x, y, std::uint32_t(n + 1));
                sheet.SetRaw(16 * n + x, 16 + y, std::uint32_t(n < 50 ? 200 + n : 0));
            }
    SetSmallIconSheet(&sheet);
    ui::Image image;
    struct Case {
        int picture;
        std::uint32_t raw;
    };
    // A sheet row holds 107 cells. Pictures 0 to 106 come from row 0 (raw n + 1), and pictures
    // from 107 come from row 1 at n − 107: 107 gives raw 200 and 112 gives raw 205.
    for (Case c : {Case{0, 1}, Case{106, 107}, Case{107, 200}, Case{107 + 5, 205}}) {
        ShowItemSmallIcon(image, c.picture);
        EXPECT_TRUE(image.Visible());
        ASSERT_EQ(image.Picture().Width(), 16);
        EXPECT_EQ(image.Picture().GetRaw(0, 0), c.raw) << c.picture;
        EXPECT_EQ(image.Picture().GetRaw(15, 15), c.raw) << c.picture;
        EXPECT_EQ(image.Picture().ColorTable()[c.raw].Blue, c.raw);
    }
    // A negative picture number hides the image.
    ShowItemSmallIcon(image, -1);
    EXPECT_FALSE(image.Visible());
    // The sheet is a local, so the pointer is cleared before the sheet goes out of scope.
    SetSmallIconSheet(nullptr);
}

}  // namespace
