/*
 * Checks the two item-details windows: the goods window (ItemDetails1Form, which shows the recipe)
 * and the material window (ItemDetails0Form, which shows the attribute). It covers opening them
 * from the item list, from the mixing list and by calling DispItemDetails0 directly, and checks
 * that closing them shows the opener again. SetUp resets the game state and saved window
 * positions, and hands the dialogs a shown 640×480 shop form through DialogHooks. It also points
 * DispItemDetails0Hook at the real DispItemDetails0, so row and icon clicks open real windows.
 * TearDown deletes any forms still alive and clears the hooks, so every test starts with no
 * dialogs.
 */
#include "shop/Itemdetails.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/Register.h"
#include "platform/Big5.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "shop/ItemPainters.h"
#include "shop/Itemlist.h"
#include "shop/Itemmixlist.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/HeadlessApp.h"

namespace {

// 0 活力花香瓶 (goods: 68 x1 鬱金香, 89 x1 岩鹽, 85 x1 湖水); 3 活力香水 (goods: 0 x1,
// 92 x1, no third material); 64 香草 (a material).
void KnowOnly(std::initializer_list<int> items) {
    // Locks every item first and only then unlocks the listed ones; in the other order the lock
    // loop would undo the unlocks.
    for (ItemId i : AllItems()) LockItem(i);
    for (int i : items) UnlockItem(ItemId::FromNumber(i));
}

class ItemDetailsTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        InitGameState();
        // Zeroed positions make each window open at its default placement instead of where an
        // earlier test left it.
        for (WindowPosition& p : WindowPositions) p = {};
        shop.SetBounds(0, 0, 640, 480);
        shop.Show();
        // The dialogs reach their parent through this hook, so it must stay valid for as long as
        // any dialog lives.
        DialogHooks().shopForm = [this] { return &shop; };
        // The lists route row clicks through this hook; without it a click leaves the list in
        // place and opens nothing.
        DispItemDetails0Hook = &DispItemDetails0;
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so tests that already closed their windows are
        // fine here.
        delete ItemDetails1Form;
        delete ItemDetails0Form;
        delete ItemListForm;
        delete ItemMixListForm;
        // Clearing the hooks drops lambdas that capture this fixture before the fixture is
        // destroyed.
        DialogHooks() = {};
        DispItemDetails0Hook = nullptr;
    }
    void ClickOn(ui::Control& c, int x = 4, int y = 4) {
        // The backend clicks in screen space, so the point (by default 4,4, just inside the
        // control) is converted from client coordinates. Running the loop afterwards lets the
        // click be handled before anything is checked.
        const ui::Point p = c.ClientToScreen({x, y});
        headless.Backend().Click(p.x, p.y);
        headless.RunFor(50);
    }
    ui::Form shop;
};

TEST_F(ItemDetailsTest, GoodsFromTheItemListShowTheRecipeAndCloseBackToTheList) {
    // In number order the list shows goods 3 in row 0 and material 64 in row 1.
    KnowOnly({3, 64});
    OpenItemList();
    headless.RunFor(20);
    ClickOn(*ItemListForm->Rows[0].ItemName);  // goods 3
    // A goods item builds both forms: the material window is created but stays hidden, and the
    // goods window is the one shown.
    ASSERT_NE(ItemDetails1Form, nullptr);
    ASSERT_NE(ItemDetails0Form, nullptr);  // made, hidden
    EXPECT_FALSE(ItemDetails0Form->Visible());
    EXPECT_FALSE(ItemListForm->Visible());
    TItemDetails1Form& d = *ItemDetails1Form;
    // Recipe 3 starts with goods 0 and needs one of its second material. Its third place is empty,
    // so that name is blank and the icon is hidden.
    EXPECT_EQ(ui::Big5ToUtf8(d.MaterialName[0]->Caption()), "活力花香瓶");
    EXPECT_EQ(ui::Big5ToUtf8(d.MaterialNum[1]->Caption()), "× 1");
    EXPECT_EQ(d.MaterialName[2]->Caption(), "");
    EXPECT_FALSE(d.MaterialIcon[2]->Visible());
    ClickOn(*d.CloseButton);
    headless.RunFor(50);
    // Closing the goods window destroys the hidden material window too and shows the list again.
    EXPECT_EQ(ItemDetails1Form, nullptr);
    EXPECT_EQ(ItemDetails0Form, nullptr);
    ASSERT_NE(ItemListForm, nullptr);
    EXPECT_TRUE(ItemListForm->Visible());
    // The chain opens again on fresh windows; the material row gets the plain window.
    ClickOn(*ItemListForm->Rows[1].ItemName);  // material 64
    // A material row builds only the material window, and shows it.
    ASSERT_NE(ItemDetails0Form, nullptr);
    EXPECT_EQ(ItemDetails1Form, nullptr);
    EXPECT_TRUE(ItemDetails0Form->Visible());
    // Item 64's attribute is 風.
    EXPECT_EQ(ui::Big5ToUtf8(ItemDetails0Form->ItemAttribute->Caption()), "風");
    ClickOn(*ItemDetails0Form->CloseButton);
    headless.RunFor(50);
    EXPECT_EQ(ItemDetails0Form, nullptr);
    EXPECT_TRUE(ItemListForm->Visible());
}

TEST_F(ItemDetailsTest, AMaterialIconOfTheMixingListOpensItsDetails) {
    // Recipe 0's first material is 68, a plain material, so its icon opens only the material
    // window.
    KnowOnly({0});
    OpenItemMixList();
    headless.RunFor(20);
    ClickOn(*ItemMixListForm->Rows[0].MIcon[0]);  // 68
    ASSERT_NE(ItemDetails0Form, nullptr);
    EXPECT_FALSE(ItemMixListForm->Visible());
    ClickOn(*ItemDetails0Form->CloseButton);
    headless.RunFor(50);
    EXPECT_EQ(ItemDetails0Form, nullptr);
    EXPECT_TRUE(ItemMixListForm->Visible());
}

TEST_F(ItemDetailsTest, GoodsUsedAsAMaterialOpenTheGoodsWindowFromTheMixingListTwice) {
    // 4 清新香水 is mixed from goods 1 清新花香瓶 (x1) and 92 香油 (x1): its first
    // material icon goes list -> material window (made, hidden) -> goods window.
    KnowOnly({4});
    OpenItemMixList();
    headless.RunFor(20);
    // The icon's Tag holds the material's item number; 1 is goods, so this click must go through
    // the goods window.
    ASSERT_EQ(ItemMixListForm->Rows[0].MIcon[0]->Tag, 1);
    // The second round checks that the chain opens again on new windows after a close.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ClickOn(*ItemMixListForm->Rows[0].MIcon[0]);
        ASSERT_NE(ItemDetails1Form, nullptr);
        ASSERT_NE(ItemDetails0Form, nullptr);
        EXPECT_FALSE(ItemDetails0Form->Visible());
        EXPECT_TRUE(ItemDetails1Form->Visible());
        EXPECT_FALSE(ItemMixListForm->Visible());
        EXPECT_EQ(ui::Big5ToUtf8(ItemDetails1Form->MaterialName[0]->Caption()), "香草");
        // Goods 1's details show 香草 as its first material and one star in the level caption.
        EXPECT_EQ(ui::Big5ToUtf8(ItemDetails1Form->ItemLevel->Caption()), "☆");
        ClickOn(*ItemDetails1Form->CloseButton);
        headless.RunFor(50);
        EXPECT_EQ(ItemDetails1Form, nullptr);
        EXPECT_EQ(ItemDetails0Form, nullptr);
        EXPECT_TRUE(ItemMixListForm->Visible());
    }
}

// The two windows as a player sees them: goods 3 with its difficulty and a recipe of
// two materials (the third place empty), and the material 64; every icon carries the
// heroine's words on her stock as its hint.
TEST_F(ItemDetailsTest, BothWindowsMatchTheirGoldens) {
    KnowOnly({3, 64});
    // A stock of 4 makes the first material icon's hint report a count, which the golden and the
    // hint check rely on.
    SetItemStock(item::VigourScentBottle, 4);
    // A direct call with goods still lands in the goods window, just as a list click does.
    DispItemDetails0(item::VigourPerfume);
    ASSERT_NE(ItemDetails1Form, nullptr);
    TItemDetails1Form& goods = *ItemDetails1Form;
    // Forces drawing, so WindowBitmap holds the finished window before it is compared.
    goods.Repaint();
    EXPECT_TRUE(test::Matches(goods.WindowBitmap(), "itemdetails-goods"));
    EXPECT_EQ(goods.ItemIcon->Hint, StockTalkText(item::VigourPerfume));
    EXPECT_EQ(goods.MaterialIcon[0]->Hint, StockTalkText(item::VigourScentBottle));
    EXPECT_EQ(goods.MaterialIcon[1]->Hint, StockTalkText(item::ScentedOil));
    // Closing clears both globals, so the next call builds a fresh material window.
    ClickOn(*goods.CloseButton);

    DispItemDetails0(item::Herb);
    ASSERT_NE(ItemDetails0Form, nullptr);
    TItemDetails0Form& material = *ItemDetails0Form;
    material.Repaint();
    EXPECT_TRUE(test::Matches(material.WindowBitmap(), "itemdetails-material"));
    EXPECT_EQ(material.ItemIcon->Hint, StockTalkText(item::Herb));
}

}  // namespace
