/*
 * Checks the item list: a table of known items, 16 rows a page with wrapping page buttons. Clicks
 * on the headings sort it, and clicks on the reserve and stock cells move units for goods.
 * Hovering colours a row's name, and a row click hands the item to DispItemDetails0Hook and hides
 * the list. The view state is the global ItemListView (ids, count, page, lastPage, kind,
 * slotOfItem), which BuildItemListView, BuildItemListViewMaterialsFirst and ResetItemListView
 * fill; some tests call these directly. SetUp empties all ten exhibition slots and the saved
 * positions, and supplies the shop form and a shop-open flag through DialogHooks.
 */
#include "shop/Itemlist.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/Register.h"
#include "platform/Big5.h"
#include "shop/GameState.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/HeadlessApp.h"

namespace {

// Catalogue facts used below (id: name, G, M, attribute, base price):
// 0 活力花香瓶 G M 火 20; 1 清新花香瓶 G M 土 20; 2 芙蘿蕾花香瓶 G M 水 30;
// 3 活力香水 G 火 120; 64 香草 M 風 10; 100 芙蘿蕾的花冠 光 100.
void KnowOnly(std::initializer_list<int> items) {
    for (ItemId i : AllItems()) LockItem(i);
    for (int i : items) UnlockItem(ItemId::FromNumber(i));
}

// Knows exactly items 0 to n-1, so the page count follows from n: 16 fill one page and 17 put one
// row on a second page.
void KnowFirst(int n) {
    for (ItemId i : AllItems()) LockItem(i);
    for (int i = 0; i < n; ++i) UnlockItem(ItemId::FromNumber(i));
}

std::vector<int> ViewIds() {
    std::vector<int> ids;
    // Reads the view's first count entries in display order as item numbers.
    for (int k = 0; k < ItemListView.count; ++k) ids.push_back(ItemListView.ids[k].Name().Number());
    return ids;
}

class ItemListTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        InitGameState();
        // With every slot empty, exhibition marks and the exhibition sort depend only on what a
        // test sets.
        for (int s = 0; s < 10; ++s) SetSlotItem(s, kNoItem);
        for (WindowPosition& p : WindowPositions) p = {};
        shop.SetBounds(0, 0, 640, 480);
        shop.Show();
        DialogHooks().shopForm = [this] { return &shop; };
        // The list reads this flag through the hook; the reserve test sets shopOpen to freeze the
        // reserve and stock cells.
        DialogHooks().shopOpen = [this] { return shopOpen; };
    }
    void TearDown() override {
        delete ItemListForm;
        DialogHooks() = {};
        // A test may have set the details hook to a lambda; it is cleared so the next test starts
        // with none.
        DispItemDetails0Hook = nullptr;
    }
    TItemListForm& Open() {
        OpenItemList();
        EXPECT_NE(ItemListForm, nullptr);
        // Lets the new form finish appearing before its controls are used.
        headless.RunFor(20);
        return *ItemListForm;
    }
    void ClickOn(ui::Control& c, int x = 4, int y = 4) {
        const ui::Point p = c.ClientToScreen({x, y});
        headless.Backend().Click(p.x, p.y);
        headless.RunFor(50);
    }
    void MoveOver(ui::Control& c) {
        const ui::Point p = c.ClientToScreen({3, 3});
        headless.Backend().Move(p.x, p.y);
        headless.RunFor(20);
    }
    std::string RowName(int r) { return ui::Big5ToUtf8(ItemListForm->Rows[r].ItemName->Caption()); }
    std::string PageText() { return ItemListForm->Page->Caption(); }

    ui::Form shop;
    bool shopOpen = false;
};

TEST_F(ItemListTest, SixteenKnownItemsDisableBothPageButtons) {
    KnowFirst(16);
    TItemListForm& f = Open();
    EXPECT_FALSE(f.BackPageButton->Enabled());
    EXPECT_FALSE(f.NextPageButton->Enabled());
    EXPECT_EQ(PageText(), "1/1");
    // Row 15 is the last row of the only page and shows item 15.
    EXPECT_EQ(RowName(15), ui::Big5ToUtf8(ItemName(item::BlackCatWand)));
    // Centred on the shop window: (640 - 461) / 2, (480 - 372) / 2.
    EXPECT_EQ(f.Left(), 89);
    EXPECT_EQ(f.Top(), 54);
}

TEST_F(ItemListTest, SeventeenKnownItemsPageAndWrapBothWays) {
    KnowFirst(17);
    TItemListForm& f = Open();
    EXPECT_TRUE(f.NextPageButton->Enabled());
    EXPECT_TRUE(f.BackPageButton->Enabled());
    // With 17 items both buttons are enabled, because paging wraps in both directions.
    ClickOn(*f.NextPageButton);
    EXPECT_EQ(PageText(), "2/2");
    EXPECT_EQ(RowName(0), ui::Big5ToUtf8(ItemName(item::ThroatDrops)));
    // Page 2 holds only item 16; rows past the end get an empty name and a hidden icon.
    EXPECT_EQ(RowName(1), "");
    EXPECT_FALSE(f.Rows[1].Icon->Visible());
    ClickOn(*f.NextPageButton);  // from the last page back to the first
    EXPECT_EQ(PageText(), "1/2");
    ClickOn(*f.BackPageButton);  // from the first page to the last
    EXPECT_EQ(PageText(), "2/2");
}

TEST_F(ItemListTest, PriceHeadingSortsAscendingThenDescendingAndAnotherHeadingResetsIt) {
    KnowOnly({0, 1, 2, 3, 64, 100});
    TItemListForm& f = Open();
    // Before any heading is clicked, the view is in item-number order.
    EXPECT_EQ(ViewIds(), (std::vector<int>{0, 1, 2, 3, 64, 100}));
    // The exchange sort by price (20, 20, 30, 120, 10, 100): equal keys never swap,
    // but a later swap may carry one past its equal.
    ClickOn(*f.Price);
    // Items 0 and 1 tie at 20 but come out as 1, 0, so the ascending pass does not keep the
    // original order of equal keys.
    EXPECT_EQ(ViewIds(), (std::vector<int>{64, 1, 0, 2, 100, 3}));
    EXPECT_EQ(RowName(0), "香草");
    ClickOn(*f.Price);
    // A second click on the same heading reverses the order; the tied pair again reads 1, 0.
    EXPECT_EQ(ViewIds(), (std::vector<int>{3, 100, 2, 1, 0, 64}));
    ClickOn(*f.Attribute);  // 光 0, 火 1, 水 2, 風 3, 土 4: keys 1, 4, 2, 1, 3, 0
    // Ascending by attribute key: 100 (key 0), then the tie 3 and 0 (key 1) reversed, then 2, 64
    // and 1.
    EXPECT_EQ(ViewIds(), (std::vector<int>{100, 3, 0, 2, 64, 1}));
    ClickOn(*f.Price);  // ascending again
    // Changing headings resets the direction, so Price starts ascending again instead of toggling.
    EXPECT_EQ(ViewIds(), (std::vector<int>{64, 1, 0, 2, 100, 3}));
}

TEST_F(ItemListTest, GoodsMaterialsAndExhibitionHeadings) {
    KnowOnly({0, 3, 64, 100});
    SetSlotItem(4, item::VigourPerfume);
    SetSlotItem(2, item::VigourScentBottle);
    TItemListForm& f = Open();
    ClickOn(*f.Mflag);
    // Materials first: 0 (goods and material) and 64, then 3 (goods only) and 100 (neither).
    EXPECT_EQ(ViewIds(), (std::vector<int>{0, 64, 3, 100}));
    ClickOn(*f.Gflag);
    // Goods first puts 0 and 3 ahead of 64 and 100.
    EXPECT_EQ(ViewIds(), (std::vector<int>{0, 3, 64, 100}));
    ClickOn(*f.Exhibition);  // slot 2, slot 4, then the unexhibited in their order
    // Item 0 is on slot 2 and item 3 on slot 4, so both lead; 64 and 100 follow in their existing
    // order.
    EXPECT_EQ(ViewIds(), (std::vector<int>{0, 3, 64, 100}));
    SetSlotItem(2, kNoItem);
    SetSlotItem(1, item::FloraeCrown);
    // Closing and opening a new form rebuilds the view, which picks up the changed slots.
    f.CloseButtonClick();
    headless.RunFor(20);
    TItemListForm& g = Open();
    ClickOn(*g.Exhibition);  // keys 255, 4, 255, 1: the two unexhibited change places
    EXPECT_EQ(ViewIds(), (std::vector<int>{100, 3, 64, 0}));
    // Item 100 on slot 1 shows ○; item 3 on slot 4 shows □.
    EXPECT_EQ(ui::Big5ToUtf8(g.Rows[0].Exhibition->Caption()), "○");
    EXPECT_EQ(ui::Big5ToUtf8(g.Rows[1].Exhibition->Caption()), "□");
    ClickOn(*g.ItemName);
    // The name heading brings back item-number order.
    EXPECT_EQ(ViewIds(), (std::vector<int>{0, 3, 64, 100}));
}

TEST_F(ItemListTest, SortingKeepsThePage) {
    KnowFirst(17);
    TItemListForm& f = Open();
    ClickOn(*f.NextPageButton);
    ClickOn(*f.Price);
    EXPECT_EQ(PageText(), "2/2");
    // The page index is zero-based: page 1 is the one shown as 2/2.
    EXPECT_EQ(ItemListView.page, 1);
    ClickOn(*f.ItemName);
    EXPECT_EQ(PageText(), "2/2");
    // After the name sort, the second page again holds item 16.
    EXPECT_EQ(RowName(0), ui::Big5ToUtf8(ItemName(item::ThroatDrops)));
}

TEST_F(ItemListTest, ReserveClicksMoveUnitsOnlyForGoodsWhileTheShopIsClosed) {
    KnowOnly({3, 64});
    SetItemStock(item::VigourPerfume, 10);
    SetItemReserve(item::VigourPerfume, 2);
    SetItemStock(item::Herb, 5);
    TItemListForm& f = Open();
    ClickOn(*f.Rows[0].Reserve, 20);
    // A click on the Reserve cell moves one unit into the reserve: 2 becomes 3, and the Stock cell
    // shows 10 − 3 = 7.
    EXPECT_EQ(ItemReserve(item::VigourPerfume), 3);
    EXPECT_EQ(f.Rows[0].Stock->Caption(), "7");
    EXPECT_EQ(f.Rows[0].Reserve->Caption(), "3");
    ClickOn(*f.Rows[0].Stock, 20);
    ClickOn(*f.Rows[0].Stock, 20);
    // Each Stock click moves one unit back: two clicks take the reserve from 3 to 1, and the Stock
    // cell shows 10 − 1 = 9.
    EXPECT_EQ(ItemReserve(item::VigourPerfume), 1);
    EXPECT_EQ(f.Rows[0].Stock->Caption(), "9");
    // A material row changes nothing.
    ClickOn(*f.Rows[1].Reserve, 20);
    ClickOn(*f.Rows[1].Stock, 20);
    EXPECT_EQ(ItemReserve(item::Herb), 0);
    EXPECT_EQ(ItemStock(item::Herb), 5);
    EXPECT_EQ(f.Rows[1].Reserve->Caption(), "-");
    // Nor does anything while the shop is open.
    shopOpen = true;
    ClickOn(*f.Rows[0].Reserve, 20);
    ClickOn(*f.Rows[0].Stock, 20);
    EXPECT_EQ(ItemReserve(item::VigourPerfume), 1);
    EXPECT_EQ(f.Rows[0].Reserve->Caption(), "1");
}

TEST_F(ItemListTest, HoverTurnsTheRowsNameRedAndTheBackgroundTurnsItBlack) {
    KnowFirst(5);
    TItemListForm& f = Open();
    // A gray name tests that leaving a hovered row blackens only the row that was red.
    f.Rows[3].ItemName->SetFontColor(ui::clGray);
    MoveOver(*f.Rows[1].ItemName);
    EXPECT_EQ(f.Rows[1].ItemName->GetFont().Color, ui::clRed);
    MoveOver(*f.Rows[2].Icon);
    EXPECT_EQ(f.Rows[2].ItemName->GetFont().Color, ui::clRed);
    EXPECT_EQ(f.Rows[1].ItemName->GetFont().Color, ui::clBlack);
    EXPECT_EQ(f.Rows[3].ItemName->GetFont().Color, ui::clGray);
    const ui::Point p = f.ClientToScreen({4, 200});  // the background left of the icons
    headless.Backend().Move(p.x, p.y);
    headless.RunFor(20);
    EXPECT_EQ(f.Rows[2].ItemName->GetFont().Color, ui::clBlack);
    EXPECT_EQ(f.Rows[3].ItemName->GetFont().Color, ui::clGray);
}

// The hook takes a plain function, so the captureless lambda records the item in this global.
ItemId g_detailsItem = kNoItem;

TEST_F(ItemListTest, RowClicksOpenTheDetailsAndHideTheList) {
    KnowOnly({3, 64});
    TItemListForm& f = Open();
    // Until the details window exists the list stays.
    ClickOn(*f.Rows[1].ItemName);
    EXPECT_TRUE(f.Visible());
    DispItemDetails0Hook = [](ItemId item) { g_detailsItem = item; };
    ClickOn(*f.Rows[1].ItemName);
    EXPECT_EQ(g_detailsItem, item::Herb);
    EXPECT_FALSE(f.Visible());
    f.Show();
    g_detailsItem = kNoItem;
    ClickOn(*f.Rows[0].Icon);
    EXPECT_EQ(g_detailsItem, item::VigourPerfume);
    f.Show();
    g_detailsItem = kNoItem;
    // Only two items are known, so row 5 has no item and the click opens nothing.
    ClickOn(*f.Rows[5].ItemName);  // an empty row
    EXPECT_EQ(g_detailsItem, kNoItem);
    EXPECT_TRUE(f.Visible());
}

TEST_F(ItemListTest, CloseForgetsTheFormAndReopensWhereItWasLeft) {
    KnowFirst(3);
    TItemListForm& f = Open();
    f.SetBounds(30, 20, f.Width(), f.Height());
    ClickOn(*f.CloseButton);
    EXPECT_EQ(ItemListForm, nullptr);
    // Closing nulls the global and saves the form's left edge under kPosItemList.
    EXPECT_EQ(WindowPositions[kPosItemList].left, 30);
    TItemListForm& g = Open();
    EXPECT_EQ(g.Left(), 30);
    EXPECT_EQ(g.Top(), 20);
    // While a form exists, OpenItemList reuses it and builds no second one.
    OpenItemList();  // already open: the same form
    EXPECT_EQ(ItemListForm, &g);
}

TEST_F(ItemListTest, ViewOfGoodsOnlyAndOfNothing) {
    KnowOnly({0, 3, 64, 100});
    // Kind 1 keeps only goods, so 64 and 100 drop out.
    ItemListView.kind = 1;
    BuildItemListView();
    EXPECT_EQ(ViewIds(), (std::vector<int>{0, 3}));
    // Goods first and materials first do not look at the kind.
    BuildItemListViewMaterialsFirst();
    EXPECT_EQ(ViewIds(), (std::vector<int>{0, 64, 3, 100}));
    KnowOnly({});
    ItemListView.kind = 0;
    ResetItemListView();
    // With no known items the view has no entries and a last page index of 0.
    EXPECT_EQ(ItemListView.count, 0);
    EXPECT_EQ(ItemListView.lastPage, 0);
    KnowFirst(33);  // (33 - 1) / 16
    ResetItemListView();
    // 32 known: (32 − 1) / 16 = 1, so two full pages.
    EXPECT_EQ(ItemListView.lastPage, 2);
    KnowFirst(32);
    ResetItemListView();
    EXPECT_EQ(ItemListView.lastPage, 1);
}

TEST_F(ItemListTest, ResetNotesTheLowestSlotOfAnItemOnTwoSlots) {
    KnowOnly({3});
    SetSlotItem(6, item::VigourPerfume);
    SetSlotItem(2, item::VigourPerfume);
    ResetItemListView();
    // Items on two slots keep the lower slot number; 255 marks an item on no slot.
    EXPECT_EQ(ItemListView.slotOfItem[item::VigourPerfume], 2);
    EXPECT_EQ(ItemListView.slotOfItem[item::FreshnessPerfume], 255);
}

TEST_F(ItemListTest, OneRowInTheTwelvePixelFont) {
    KnowOnly({3});
    SetItemStock(item::VigourPerfume, 12);
    SetItemReserve(item::VigourPerfume, 5);
    // Slot 0 gives this row the ◎ exhibition mark drawn in the golden row.
    SetSlotItem(0, item::VigourPerfume);
    TItemListForm& f = Open();
    f.Repaint();
    const ui::Bitmap& window = f.WindowBitmap();
    // Row 0: icon to exhibition mark, y 60 .. 77.
    ui::Bitmap row(446, 17, ui::PixelFormat::pf24bit);
    for (int y = 0; y < row.Height(); ++y)
        for (int x = 0; x < row.Width(); ++x) row.SetPixel(x, y, window.GetPixel(8 + x, 60 + y));
    EXPECT_TRUE(test::Matches(row, "itemlist-row"));
}

}  // namespace
