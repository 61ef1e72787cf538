/*
 * Drives the recipe book form through real clicks on a headless shop window. Each test first
 * decides which items count as known, through the lock table or the ever-unlocked array, then
 * opens the book in mode 0 or mode 1 and reads the form's entry, filter fields and captions after
 * each click. The fixture shows a 640 by 480 form and routes the dialog hook to it. A book left
 * open by a test is deleted in TearDown, so the next test starts with no book.
 */
#include "shop/Book.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "core/Register.h"
#include "platform/Big5.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/HeadlessApp.h"

namespace {

// 0 活力花香瓶 goods 火; 3 活力香水 goods 火; 64 香草 material 風; 100 芙蘿蕾的花冠
// neither goods nor material (a treasure) 光.
void KnowOnly(std::initializer_list<int> items) {
    // Every item is locked first, so only the listed numbers are known, whatever InitGameState or
    // an earlier call left unlocked.
    for (ItemId i : AllItems()) LockItem(i);
    for (int i : items) UnlockItem(ItemId::FromNumber(i));
}

class BookTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        InitGameState();
        // Cleared because mode 1 lists the items ever known, and it must see only what a test
        // sets.
        std::memset(EverUnlocked, 0, sizeof EverUnlocked);
        // Reset so that a window position saved by an earlier test does not carry over into where
        // the book opens.
        for (WindowPosition& p : WindowPositions) p = {};
        shop.SetBounds(0, 0, 640, 480);
        shop.Show();
        // The book asks this hook for the shop form, which here is the fixture's own form.
        DialogHooks().shopForm = [this] { return &shop; };
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so this also covers tests that already closed the
        // book.
        delete BookForm;
        DialogHooks() = {};
        // Title-mode tests set this hook; clearing it keeps a later test from calling a lambda
        // left behind.
        ShowTitleButtonsHook = nullptr;
    }
    TBookForm& Open(int mode) {
        OpenBook(mode);
        // Gives the form 20 ms to show before the test reads its fields.
        headless.RunFor(20);
        EXPECT_NE(BookForm, nullptr);
        return *BookForm;
    }
    void ClickOn(ui::Control& c) {
        // Four pixels in from the control's top left corner lands inside even a small button. The
        // point is turned into screen coordinates because the backend clicks on the whole screen.
        const ui::Point p = c.ClientToScreen({4, 4});
        headless.Backend().Click(p.x, p.y);
        headless.RunFor(50);
    }
    ui::Form shop;
};

TEST_F(BookTest, NextWrapsAndBackGoesTheOtherWay) {
    KnowOnly({0, 3, 64});
    TBookForm& b = Open(0);
    // Entries are item numbers and the page caption counts from one, so item 0 shows as "No. 1".
    EXPECT_EQ(b.Entry, 0);
    EXPECT_EQ(b.Page->Caption(), "No. 1");
    ClickOn(*b.NextButton);
    EXPECT_EQ(b.Entry, 3);
    ClickOn(*b.NextButton);
    EXPECT_EQ(b.Entry, 64);
    ClickOn(*b.NextButton);  // the last wraps to the first
    EXPECT_EQ(b.Entry, 0);
    // Back from the first entry wraps the other way, to the last known item.
    ClickOn(*b.BackButton);
    EXPECT_EQ(b.Entry, 64);
}

TEST_F(BookTest, ASingleEntryStays) {
    KnowOnly({64});
    TBookForm& b = Open(0);
    EXPECT_EQ(b.Entry, 64);
    ClickOn(*b.NextButton);
    EXPECT_EQ(b.Entry, 64);
    ClickOn(*b.BackButton);
    EXPECT_EQ(b.Entry, 64);
    // 香草 is a material, so the first recipe place stays empty.
    EXPECT_EQ(b.MaterialName[0]->Caption(), "");  // a material has no recipe
}

TEST_F(BookTest, TitleModeListsTheItemsEverKnown) {
    KnowOnly({0});
    // Mode 1 ignores the current lock table. Item 0 is known but was never marked ever-unlocked,
    // so the list holds only 3 and 64 and starts at 3.
    EverUnlocked[item::VigourPerfume.Number()] = 1;
    EverUnlocked[64] = 1;
    TBookForm& b = Open(1);
    EXPECT_EQ(b.Entry, 3);
    ClickOn(*b.NextButton);
    EXPECT_EQ(b.Entry, 64);
    ClickOn(*b.NextButton);
    EXPECT_EQ(b.Entry, 3);
    // A no-op, so closing the book in title mode calls nothing on a title that is not there.
    ShowTitleButtonsHook = [] {};
    ClickOn(*b.CloseButton);
    headless.RunFor(20);
    EXPECT_EQ(BookForm, nullptr);
}

TEST_F(BookTest, AnAttributeWithoutGoodsDisablesTheGoodsButton) {
    KnowOnly({0, 3, 64});
    TBookForm& b = Open(0);
    ClickOn(*b.AtrButton[3]);  // 風: only the material
    // The filter keeps the button index, 3 for 風. Of the three known items, only 64 has that
    // attribute.
    EXPECT_EQ(b.AttributeFilter, 3);
    EXPECT_EQ(b.Entry, 64);
    EXPECT_FALSE(b.MagicItembutton->Enabled());
    EXPECT_TRUE(b.MaterialItemButton->Enabled());
    ClickOn(*b.AtrButton[3]);  // released
    EXPECT_EQ(b.AttributeFilter, -1);
    EXPECT_TRUE(b.MagicItembutton->Enabled());
}

TEST_F(BookTest, TheTreasureButtonListsItemsNeitherGoodsNorMaterial) {
    KnowOnly({0, 64});
    {
        TBookForm& b = Open(0);
        EXPECT_FALSE(b.TreasureItemButton->Enabled());
        // Closing here lets the second Open start from the new list of known items.
        ClickOn(*b.CloseButton);
        headless.RunFor(20);
    }
    KnowOnly({0, 64, 100});
    TBookForm& b = Open(0);
    EXPECT_TRUE(b.TreasureItemButton->Enabled());
    ClickOn(*b.TreasureItemButton);
    // Category 2 is treasure. Items 0 and 64 are known too, but only 100 is listed, so Next stays
    // on it.
    EXPECT_EQ(b.CategoryFilter, 2);
    EXPECT_EQ(b.Entry, 100);
    ClickOn(*b.NextButton);
    EXPECT_EQ(b.Entry, 100);
}

// Goods that are also materials belong to both categories: with only 活力花香瓶 known,
// both buttons are on and each lists it.
TEST_F(BookTest, AnItemThatIsGoodsAndMaterialIsListedUnderBoth) {
    ASSERT_TRUE(IsShopGoods(item::VigourScentBottle));
    ASSERT_TRUE(IsMaterial(item::VigourScentBottle));
    KnowOnly({0});
    TBookForm& b = Open(0);
    EXPECT_TRUE(b.MagicItembutton->Enabled());
    EXPECT_TRUE(b.MaterialItemButton->Enabled());
    EXPECT_FALSE(b.TreasureItemButton->Enabled());
    ClickOn(*b.MaterialItemButton);
    // Category 1 is material, and item 0 is listed here as well as under goods.
    EXPECT_EQ(b.CategoryFilter, 1);
    EXPECT_EQ(b.Entry, 0);
    EXPECT_TRUE(
        b.AtrButton[static_cast<std::size_t>(ItemAttribute(item::VigourScentBottle))]->Enabled());
    ClickOn(*b.MaterialItemButton);  // released
    // With the category released, the attribute filter alone still leaves both category buttons
    // enabled, because item 0 is both goods and material.
    ClickOn(*b.AtrButton[static_cast<std::size_t>(ItemAttribute(item::VigourScentBottle))]);
    EXPECT_TRUE(b.MagicItembutton->Enabled());
    EXPECT_TRUE(b.MaterialItemButton->Enabled());
}

TEST_F(BookTest, GoodsPagesShowDifficultyAndRecipeUnderTheBarOtherPagesLeaveThemEmpty) {
    // Items 105 and 106 (the keepsake in its two forms) share page 106, drawn as 106.
    const struct {
        int known, entry;
        const char* page;
        bool goods;
        const char* attribute;
    } cases[] = {
        {0, 0, "No. 1", true, "火"},
        {64, 64, "No. 65", false, "風"},
        {106, 105, "No. 106", false, "光"},
        {105, 105, "No. 106", false, "光"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.known);
        KnowOnly({c.known});
        TBookForm& b = Open(0);
        EXPECT_EQ(b.Entry, c.entry);
        EXPECT_EQ(b.Page->Caption(), c.page);
        EXPECT_EQ(ui::Big5ToUtf8(b.ItemAttribute->Caption()), c.attribute);
        EXPECT_EQ(ui::Big5ToUtf8(b.Labels[0]->Caption()), "屬性");
        EXPECT_EQ(ui::Big5ToUtf8(b.Labels[1]->Caption()), "：");
        // Image2 and the difficulty and recipe rows show only for goods. On other pages the four
        // label captions are emptied rather than hidden.
        EXPECT_EQ(b.Image2->Visible(), c.goods);
        const char* goodsLabels[4] = {"調配難度", "：", "明細", "："};
        for (int l = 0; l < 4; ++l)
            EXPECT_EQ(ui::Big5ToUtf8(b.Labels[static_cast<std::size_t>(l + 2)]->Caption()),
                      c.goods ? goodsLabels[l] : "");
        EXPECT_EQ(ui::Big5ToUtf8(b.ItemLevel->Caption()), c.goods ? "☆" : "");
        EXPECT_EQ(b.MaterialIcon[0]->Visible(), c.goods);
        // Item 0's first recipe material, as this expectation states.
        EXPECT_EQ(ui::Big5ToUtf8(b.MaterialName[0]->Caption()), c.goods ? "鬱金香" : "");
        ClickOn(*b.CloseButton);
        headless.RunFor(20);
        ASSERT_EQ(BookForm, nullptr);
    }
}

// A goods page with a recipe of two materials: the item's name picture, icon,
// attribute, difficulty and description, and under the bar the two materials with
// their quantities and the third place empty. The book gives no stock talk.
TEST_F(BookTest, AGoodsPageMatchesItsGolden) {
    KnowOnly({3});
    TBookForm& b = Open(0);
    // Repaint first, so the window bitmap holds the drawn page before it is compared.
    b.Repaint();
    EXPECT_TRUE(test::Matches(b.WindowBitmap(), "book-goods-page"));
    EXPECT_FALSE(b.ItemIcon->ShowHint);
    EXPECT_FALSE(b.MaterialIcon[0]->ShowHint);
}

}  // namespace
