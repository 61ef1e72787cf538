/*
 * Drives the shop's exhibition dialogs through a headless app by clicking real controls, then
 * checks the global form pointers, slot contents, stock and reserve. Each test opens a dialog with
 * OpenExhibitionList, OpenExhibition or OpenSalesList and lets the loop run. It then clicks
 * through the goods list, the confirmation and the slot dialog, and expects each closed form's
 * global pointer to return to null. The fixture gives every test the same world: ten empty slots,
 * only goods 0 to 2 known, each with stock 10 and reserve 2, and a visible shop form handed out
 * through the shopForm hook.
 */
#include "shop/Exhibition.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/Register.h"
#include "platform/Big5.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "shop/Saleslist.h"
#include "tests/support/HeadlessApp.h"

namespace {

// Goods used below: 0 活力花香瓶 base price 20, 1 清新花香瓶 20, 2 芙蘿蕾花香瓶 30.
void KnowOnly(std::initializer_list<int> items) {
    // Locks every item first, so goods outside the list stay unknown whatever InitGameState
    // unlocked; only then are the listed numbers unlocked.
    for (ItemId i : AllItems()) LockItem(i);
    for (int i : items) UnlockItem(ItemId::FromNumber(i));
}

class ExhibitionTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        InitGameState();
        // Slots 0 to 9 start empty, so each test fills only the ones it needs.
        for (int s = 0; s < 10; ++s) SetSlotItem(s, kNoItem);
        // Clears every stored window position, so a position left by an earlier test does not
        // carry over.
        for (WindowPosition& p : WindowPositions) p = {};
        shop.SetBounds(0, 0, 640, 480);
        shop.Show();
        // The hook captures this, so TearDown must clear it before the fixture is destroyed.
        DialogHooks().shopForm = [this] { return &shop; };
        KnowOnly({0, 1, 2});
        // These numbers give the captions checked below: the stock column shows stock minus
        // reserve, 10 - 2 = 8, and after two reserve raises it shows 10 - 4 = 6.
        for (int i = 0; i < 3; ++i) {
            SetItemStock(ItemId::FromNumber(i), 10);
            SetItemReserve(ItemId::FromNumber(i), 2);
        }
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so every form can be freed whether or not a test
        // left it open; the confirmation goes first, then the list, the slot dialog and the sales
        // list.
        delete ExhibitionConfirmForm;
        delete ExhibitionListForm;
        delete ExhibitionForm;
        delete SalesListForm;
        // Drops the lambda that captured this fixture, along with any hook a test installed, such
        // as setShopMenus.
        DialogHooks() = {};
    }
    void ClickOn(ui::Control& c, int x = 4, int y = 4) {
        // Takes client coordinates, 4,4 by default, just inside the control's corner; after the
        // click the loop runs, so the handlers finish before the test checks anything.
        const ui::Point p = c.ClientToScreen({x, y});
        headless.Backend().Click(p.x, p.y);
        headless.RunFor(50);
    }

    ui::Form shop;
};

TEST_F(ExhibitionTest, ChoosingGoodsForAnEmptySlotPutsThemThere) {
    OpenExhibitionList(2);
    headless.RunFor(20);
    ASSERT_NE(ExhibitionListForm, nullptr);
    ClickOn(*ExhibitionListForm->Rows[1].ItemName);  // goods 1
    ASSERT_NE(ExhibitionConfirmForm, nullptr);
    // Choosing goods hides the list instead of destroying it, so a cancelled confirmation can show
    // it again.
    EXPECT_FALSE(ExhibitionListForm->Visible());
    EXPECT_EQ(ui::Big5ToUtf8(ExhibitionConfirmForm->ExPrice->Caption()), "１號區");
    ClickOn(*ExhibitionConfirmForm->DicodeButton);
    headless.RunFor(20);
    // Confirming places the goods and destroys both the confirmation and the list, nulling their
    // pointers.
    EXPECT_EQ(SlotItem(2), item::FreshnessScentBottle);
    EXPECT_EQ(ExhibitionConfirmForm, nullptr);
    EXPECT_EQ(ExhibitionListForm, nullptr);
}

TEST_F(ExhibitionTest, CancellingTheConfirmationRestoresTheReserve) {
    OpenExhibitionList(3);
    headless.RunFor(20);
    ClickOn(*ExhibitionListForm->Rows[0].ItemName);
    ASSERT_NE(ExhibitionConfirmForm, nullptr);
    TExhibitionConfirmForm& c = *ExhibitionConfirmForm;
    // Each raise adds one to the reserve: 2 becomes 4, and the stock caption becomes 10 - 4 = 6
    // while the stock itself stays 10.
    ClickOn(*c.UpReserveButton);
    ClickOn(*c.UpReserveButton);
    EXPECT_EQ(ItemReserve(item::VigourScentBottle), 4);
    EXPECT_EQ(c.Reserve00->Caption(), "4");
    EXPECT_EQ(c.Stock00->Caption(), "6");
    // Closing cancels: the reserve returns to its value from before the confirmation, the slot
    // stays empty and the list shows again.
    ClickOn(*c.CloseButton);
    headless.RunFor(20);
    EXPECT_EQ(ItemReserve(item::VigourScentBottle), 2);
    EXPECT_EQ(ExhibitionConfirmForm, nullptr);
    EXPECT_EQ(SlotItem(3), kNoItem);
    ASSERT_NE(ExhibitionListForm, nullptr);
    EXPECT_TRUE(ExhibitionListForm->Visible());
}

TEST_F(ExhibitionTest, GoodsOnASlotAreGreyAndCannotBeChosen) {
    SetSlotItem(5, item::FloraeScentBottle);
    OpenExhibitionList(4);
    headless.RunFor(20);
    TExhibitionListForm& l = *ExhibitionListForm;
    // Slot 5 already holds goods 2, so that row is grey in both columns even though the list was
    // opened for slot 4.
    EXPECT_EQ(l.Rows[2].ItemName->GetFont().Color, ui::clGray);
    EXPECT_EQ(l.Rows[2].Price->GetFont().Color, ui::clGray);
    EXPECT_EQ(l.Rows[0].ItemName->GetFont().Color, ui::clBlack);
    // A click on a grey row opens no confirmation and leaves the list up.
    ClickOn(*l.Rows[2].ItemName);
    EXPECT_EQ(ExhibitionConfirmForm, nullptr);
    EXPECT_TRUE(l.Visible());
}

TEST_F(ExhibitionTest, ReplacingASlotsGoodsKeepsTheOldOnesInStock) {
    SetSlotItem(0, item::VigourScentBottle);
    OpenExhibition(0);
    headless.RunFor(20);
    ASSERT_NE(ExhibitionForm, nullptr);
    // Slot 0 sells at half price: 20 / 2.
    EXPECT_EQ(ui::Big5ToUtf8(ExhibitionForm->Infomation->Caption()), "販售價格 10G ");
    // The slot dialog hides while the list is open instead of closing.
    ClickOn(*ExhibitionForm->ExhibitionButton);
    ASSERT_NE(ExhibitionListForm, nullptr);
    EXPECT_FALSE(ExhibitionForm->Visible());
    ClickOn(*ExhibitionListForm->Rows[1].ItemName);
    ASSERT_NE(ExhibitionConfirmForm, nullptr);
    ClickOn(*ExhibitionConfirmForm->DicodeButton);
    headless.RunFor(20);
    EXPECT_EQ(SlotItem(0), item::FreshnessScentBottle);
    // Goods 0, taken off the slot, keep their stock of 10.
    EXPECT_EQ(ItemStock(item::VigourScentBottle), 10);
    EXPECT_EQ(ExhibitionForm, nullptr);
    EXPECT_EQ(ExhibitionListForm, nullptr);
}

// Closing the goods list opened from a filled slot, directly or after cancelling the
// confirmation, brings the slot dialog back; its close gives the shop its menus again.
TEST_F(ExhibitionTest, ClosingTheListShowsTheSlotDialogAgainAndFreesTheMenus) {
    bool menusOn = true;
    // Records the buttons flag of each setShopMenus call; the other two flags are ignored.
    DialogHooks().setShopMenus = [&](bool buttons, bool, bool) { menusOn = buttons; };
    // Runs the same path twice, closing the list at once or after a cancelled confirmation; slot 0
    // is refilled each time.
    for (bool viaConfirm : {false, true}) {
        SCOPED_TRACE(viaConfirm);
        SetSlotItem(0, item::VigourScentBottle);
        OpenExhibition(0);
        headless.RunFor(20);
        ASSERT_NE(ExhibitionForm, nullptr);
        EXPECT_FALSE(menusOn);
        ClickOn(*ExhibitionForm->ExhibitionButton);
        ASSERT_NE(ExhibitionListForm, nullptr);
        if (viaConfirm) {
            ClickOn(*ExhibitionListForm->Rows[1].ItemName);
            ASSERT_NE(ExhibitionConfirmForm, nullptr);
            ClickOn(*ExhibitionConfirmForm->CloseButton);
            ASSERT_NE(ExhibitionListForm, nullptr);
        }
        ClickOn(*ExhibitionListForm->Rows[0].Reserve);  // a reserve moved in the list shows too
        ClickOn(*ExhibitionListForm->CloseButton);
        headless.RunFor(20);
        EXPECT_EQ(ExhibitionListForm, nullptr);
        ASSERT_NE(ExhibitionForm, nullptr);
        EXPECT_TRUE(ExhibitionForm->Visible());
        // Compared with the live reserve rather than a fixed number, because the Reserve click
        // changes it and the second pass starts from the first pass's value.
        EXPECT_EQ(ExhibitionForm->Reserve00->Caption(),
                  std::to_string(ItemReserve(item::VigourScentBottle)));
        // The menus stay off while the slot dialog is back; only closing it turns them on.
        EXPECT_FALSE(menusOn);
        ClickOn(*ExhibitionForm->CloseButton);
        headless.RunFor(20);
        EXPECT_EQ(ExhibitionForm, nullptr);
        EXPECT_TRUE(menusOn);
        // Closing without choosing leaves the goods on the slot.
        EXPECT_EQ(SlotItem(0), item::VigourScentBottle);
    }
}

TEST_F(ExhibitionTest, PutAwayEmptiesTheSlot) {
    SetSlotItem(6, item::FloraeScentBottle);
    OpenExhibition(6);
    headless.RunFor(20);
    ClickOn(*ExhibitionForm->PutAwayButton);
    headless.RunFor(20);
    EXPECT_EQ(SlotItem(6), kNoItem);
    // Putting goods away empties the slot without changing stock.
    EXPECT_EQ(ItemStock(item::FloraeScentBottle), 10);
    EXPECT_EQ(ExhibitionForm, nullptr);
}

TEST_F(ExhibitionTest, SalesListShowsEverySlotAndEmptyRowsForEmptySlots) {
    SetSlotItem(0, item::VigourScentBottle);
    SetSlotItem(1, item::FloraeScentBottle);
    SetSlotItem(4, item::FreshnessScentBottle);
    OpenSalesList();
    headless.RunFor(20);
    ASSERT_NE(SalesListForm, nullptr);
    TSalesListForm& f = *SalesListForm;
    EXPECT_EQ(ui::Big5ToUtf8(f.Rows[0].ItemName->Caption()), "活力花香瓶");
    EXPECT_EQ(f.Rows[0].Price->Caption(), "10");  // half of 20
    // Slot 0's half price is shown in red and slot 1's price in green.
    EXPECT_EQ(f.Rows[0].Price->GetFont().Color, ui::clRed);
    EXPECT_EQ(f.Rows[1].Price->GetFont().Color, ui::clGreen);
    EXPECT_EQ(f.Rows[4].Price->Caption(), "20");
    // The stock column shows stock minus reserve: 10 - 2 = 8.
    EXPECT_EQ(f.Rows[4].Stock->Caption(), "8");
    EXPECT_EQ(f.Rows[4].Reserve->Caption(), "2");
    // Empty slots still get a row, with blank captions.
    for (int s : {2, 3, 5, 9}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(f.Rows[s].ItemName->Caption(), "");
        EXPECT_EQ(f.Rows[s].Price->Caption(), "");
        EXPECT_EQ(f.Rows[s].Stock->Caption(), "");
    }
    ClickOn(*f.CloseButton);
    headless.RunFor(20);
    EXPECT_EQ(SalesListForm, nullptr);
}

}  // namespace
