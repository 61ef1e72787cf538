/*
 * Keeps the one shared view of unlocked items in display order, together with its paging state and
 * a sort direction per column, and the paged dialog base that shows it. Each build refills ids in
 * catalogue order, then ComputeLastPage pulls the page back into range. Each column sort rebuilds,
 * reorders with an exchange sort and flips that column's direction, so repeated clicks alternate.
 * ResetItemListView also records in slotOfItem the slot each item is shown in; the exhibition sort
 * reads this, so it holds the slots as of the last reset. TPagedItemListDialog makes heading
 * buttons and row labels from the caller's heading and place tables. It sends clicks to sorting,
 * paging and reserve changes and passes each row's item to DrawRow.
 */
#include "shop/ItemListView.h"

#include <cstdio>
#include <string>
#include <utility>

#include "shop/GameState.h"
#include "shop/ItemPainters.h"
#include "shop/ShopSkin.h"

TItemListView ItemListView{};

namespace {

// Example: with a count of 2 × ItemListPageSize + 1, lastPage is 2, and an empty list still has
// page 0. The page is then clamped into 0..lastPage.
void ComputeLastPage() {
    ItemListView.lastPage =
        ItemListView.count > 0 ? (ItemListView.count - 1) / ItemListPageSize : 0;
    if (ItemListView.page > ItemListView.lastPage) ItemListView.page = ItemListView.lastPage;
    if (ItemListView.page < 0) ItemListView.page = 0;
}

void Append(ItemId id) { ItemListView.ids[ItemListView.count++] = id; }
ItemId ViewItem(int index) { return ItemListView.ids[index]; }

// Known items that pass `first` in id order, then the other known ones.
template <class Pred>
void BuildSplit(Pred first) {
    ItemListView.count = 0;
    // Two passes with opposite conditions put each unlocked item in exactly once, and each group
    // keeps catalogue order. Unlike BuildItemListView, kind is not consulted.
    for (ItemId id : AllItems())
        if (IsItemUnlocked(id) && first(id)) Append(id);
    for (ItemId id : AllItems())
        if (IsItemUnlocked(id) && !first(id)) Append(id);
    ComputeLastPage();
}

// The exchange sort: for every pair i < j, ids that are out of order swap; equal keys
// never do.
template <class Key>
void ExchangeSort(Key key, bool descending) {
    auto& ids = ItemListView.ids;
    // Each pair (i, j) is compared as it stands after earlier swaps. Example: ascending keys 3, 1,
    // 2 swap to 1, 3, 2 at (0, 1), then to 1, 2, 3 at (1, 2).
    for (int i = 0; i + 1 < ItemListView.count; ++i)
        for (int j = i + 1; j < ItemListView.count; ++j) {
            const int a = key(ViewItem(i)), b = key(ViewItem(j));
            if (descending ? a < b : a > b) std::swap(ids[i], ids[j]);
        }
}

template <class Key>
void SortByColumn(int column, Key key) {
    // Rebuilding first means each sort starts from catalogue order rather than from the previous
    // sort. The first click on a column sorts ascending, the second descending.
    BuildItemListView();
    ExchangeSort(key, ItemListView.descending[column] != 0);
    ItemListView.descending[column] ^= 1;
}

}  // namespace

void BuildItemListView() {
    ItemListView.count = 0;
    for (ItemId id : AllItems()) {
        // Kind 1 limits the list to shop goods; any other kind takes every unlocked item.
        if (ItemListView.kind == 1 && !IsShopGoods(id)) continue;
        if (IsItemUnlocked(id)) Append(id);
    }
    ComputeLastPage();
}

void BuildItemListViewGoodsFirst() {
    BuildSplit([](ItemId id) { return IsShopGoods(id); });
}

void BuildItemListViewMaterialsFirst() {
    BuildSplit([](ItemId id) { return IsMaterial(id); });
}

void SortItemListViewByAttribute() { SortByColumn(kColAttribute, ItemAttribute); }
void SortItemListViewByPrice() { SortByColumn(kColPrice, ItemBasePrice); }
void SortItemListViewByAvailable() {
    // Stock minus reserve, the units that can be sold; a key item's 255 stock makes it sort high.
    SortByColumn(kColAvailable, [](ItemId id) { return ItemStock(id) - ItemReserve(id); });
}
void SortItemListViewByReserve() { SortByColumn(kColReserve, ItemReserve); }
void SortItemListViewByTotal() { SortByColumn(kColTotal, ItemStock); }

void SortItemListViewByExhibition() {
    BuildItemListView();
    // Items not on show hold 255 and therefore follow every shown item. This sort always runs
    // ascending and has no direction to flip.
    ExchangeSort([](ItemId id) { return int(ItemListView.slotOfItem[id]); }, false);
}

void ResetItemListViewSort() {
    for (std::uint8_t& d : ItemListView.descending) d = 0;
}

void ResetItemListView() {
    BuildItemListView();
    // Slots are visited from 9 down to 0, so an item shown in several slots keeps its lowest slot
    // number.
    ItemListView.slotOfItem.fill(255);
    for (int slot = kExhibitionSlots - 1; slot >= 0; --slot) {
        const ItemId item = SlotItem(slot);
        if (IsCatalogItem(item)) ItemListView.slotOfItem[item] = static_cast<std::uint8_t>(slot);
    }
    // The page is forced to 0 and the range checked again after the build.
    ItemListView.page = 0;
    ComputeLastPage();
    ResetItemListViewSort();
}

ItemId ItemListRowItem(int row) {
    // Rows past the list's end on the last page come back as kNoItem and draw empty.
    if (row < 0 || row >= ItemListPageSize) return kNoItem;
    const int index = ItemListView.page * ItemListPageSize + row;
    return index >= 0 && index < ItemListView.count ? ViewItem(index) : kNoItem;
}

void SortItemListViewByHeading(ItemListHeading heading) {
    // Name, goods-first, materials-first and exhibition have no direction. They clear all five
    // directions, so the next column sort starts ascending.
    switch (heading) {
        case ItemListHeading::kName:
            ResetItemListViewSort();
            BuildItemListView();
            return;
        case ItemListHeading::kGoodsFirst:
            ResetItemListViewSort();
            BuildItemListViewGoodsFirst();
            return;
        case ItemListHeading::kMaterialsFirst:
            ResetItemListViewSort();
            BuildItemListViewMaterialsFirst();
            return;
        case ItemListHeading::kExhibition:
            ResetItemListViewSort();
            SortItemListViewByExhibition();
            return;
        default:
            break;
    }
    // Columns count from kAttribute: attribute 0, price 1, stock 2 (sorted by units available),
    // reserve 3, total 4. Example: the stock heading runs SortItemListViewByAvailable.
    const int column = static_cast<int>(heading) - static_cast<int>(ItemListHeading::kAttribute);
    // Only the clicked column keeps its direction; every other column starts ascending again.
    for (int c = 0; c < 5; ++c)
        if (c != column) ItemListView.descending[c] = 0;
    void (*sorts[5])() = {&SortItemListViewByAttribute, &SortItemListViewByPrice,
                          &SortItemListViewByAvailable, &SortItemListViewByReserve,
                          &SortItemListViewByTotal};
    sorts[column]();
}

void MarkHoveredName(ui::Label& name, bool hovered) {
    const ui::TColor c = name.GetFont().Color;
    // A grey name is never recoloured. Hovering turns any other name red, and leaving turns red
    // back to black.
    if (c == ui::clGray) return;
    if (hovered)
        name.SetFontColor(ui::clRed);
    else if (c == ui::clRed)
        name.SetFontColor(ui::clBlack);
}

ui::Image* MakeRowIcon(ui::WinControl& owner, int row, int y) {
    char name[32];
    std::snprintf(name, sizeof name, "Icon%02d", row);
    // The icon sits 2 px above the row's text and carries the row in Tag, like the row's labels.
    ui::Image* icon = ui::Add<ui::Image>(&owner, name, 10, y - 2, 16, 16);
    icon->Tag = row;
    return icon;
}

namespace {

// Per heading, in ItemListHeading's order: its sheet and its name (a row's cell of the
// column is the name and the row's number).
struct HeadingLook {
    TCHBmpContainer TShopSkinSheets::*sheet;
    const char* name;
};
// Indexed by the heading's enum value, so the order must match ItemListHeading.
const HeadingLook kHeadingLooks[9] = {
    {&TShopSkinSheets::ChName, "ItemName"},        {&TShopSkinSheets::ChGoods, "Gflag"},
    {&TShopSkinSheets::ChMaterial, "Mflag"},       {&TShopSkinSheets::ChAttribute, "Attribute"},
    {&TShopSkinSheets::ChPrice, "Price"},          {&TShopSkinSheets::ChStock, "Stock"},
    {&TShopSkinSheets::ChReserve, "Reserve"},      {&TShopSkinSheets::ChTotal, "Total"},
    {&TShopSkinSheets::ChExhibition, "Exhibition"}};

const HeadingLook& LookOf(ItemListHeading h) { return kHeadingLooks[static_cast<int>(h)]; }

// Names from the left, numbers from the right, marks in the middle.
ui::Alignment CellAlignment(ItemListHeading h) {
    // Goods and material flags, attribute and exhibition are centred.
    if (h == ItemListHeading::kName) return ui::Alignment::taLeftJustify;
    if (h >= ItemListHeading::kPrice && h <= ItemListHeading::kTotal)
        return ui::Alignment::taRightJustify;
    return ui::Alignment::taCenter;
}

}  // namespace

TPagedItemListDialog::TPagedItemListDialog(int record, const char* background,
                                           const ItemListHeading* headings,
                                           const ItemListColumnPlace* places, int count)
    : TGameDialog(461, 372, record, CaptionStrip(8, 452, 8, 34)),
      headings_(headings),
      places_(places),
      count_(count) {
    LoadBackground(background);
    // Moving over the background rather than a row clears the hover mark on every row.
    Image1->OnMouseMove = [this](ui::Control&, ui::ShiftState, int, int) { HoverRow(-1); };
}

void TPagedItemListDialog::MakeHeadings(TCHBcSpeedButton** goods, TCHBcSpeedButton** materials) {
    constexpr int kHeadingTop = 40;
    constexpr int kHeadingHeight = 19;
    // Only headings named in headings_ get a button. A null goods or materials pointer means that
    // button is made but not stored.
    TCHBcSpeedButton** buttons[9] = {&ItemName, goods,    materials, &Attribute, &Price,
                                     &Stock,    &Reserve, &Total,    &Exhibition};
    TShopSkinSheets& sheets = ShopSheets();
    for (int c = 0; c < count_; ++c) {
        const ItemListHeading h = headings_[c];
        const HeadingLook& look = LookOf(h);
        TCHBcSpeedButton* b = MakeSheetButton(sheets.*look.sheet, places_[c].x, kHeadingTop,
                                              places_[c].width, kHeadingHeight, look.name);
        b->OnClick = [this, h](ui::Control&) { HeadingClick(h); };
        if (TCHBcSpeedButton** into = buttons[static_cast<int>(h)]) *into = b;
    }
}

void TPagedItemListDialog::MakeRow(int r, ItemListRow& row, ui::Label** goods,
                                   ui::Label** materials) {
    // Cells are named heading name plus two-digit row, as in Price03, and are inset 2 px on each
    // side of the heading's place.
    const int y = RowTop(r);
    row.Icon = MakeRowIcon(*this, r, y);
    char name[32];
    ui::Label** cells[9] = {&row.ItemName, goods,        materials,  &row.Attribute, &row.Price,
                            &row.Stock,    &row.Reserve, &row.Total, &row.Exhibition};
    for (int c = 0; c < count_; ++c) {
        const ItemListHeading h = headings_[c];
        std::snprintf(name, sizeof name, "%s%02d", LookOf(h).name, r);
        ui::Label* l = MakeLabel(places_[c].x + 2, y, name);
        l->Tag = r;
        l->SetAutoSize(false);
        l->SetBounds(places_[c].x + 2, y, places_[c].width - 4, 12);
        l->SetAlignment(CellAlignment(h));
        if (ui::Label** into = cells[static_cast<int>(h)]) *into = l;
    }
    // rows_ keeps a pointer to the caller's row, so the row must outlive the dialog. The handlers
    // set up below need the headings to include name, stock and reserve, because only those calls
    // fill row.ItemName, row.Stock and row.Reserve.
    rows_[static_cast<std::size_t>(r)] = &row;
    for (ui::Control* c :
         {static_cast<ui::Control*>(row.Icon), static_cast<ui::Control*>(row.ItemName)}) {
        c->OnClick = [this, r](ui::Control&) { RowClick(r); };
        c->OnMouseMove = [this, r](ui::Control&, ui::ShiftState, int, int) { HoverRow(r); };
    }
    row.Stock->OnClick = [this, r](ui::Control&) { StockCellClick(r); };
    row.Reserve->OnClick = [this, r](ui::Control&) { ReserveCellClick(r); };
}

void TPagedItemListDialog::PaintRow(const ItemListRow& row, ItemId item) {
    // Every cell painted here must have been made by MakeRow. The Total cell shows stock, and the
    // Stock cell shows units available.
    ShowItemSmallIcon(*row.Icon, item);
    ShowItemName(*row.ItemName, item);
    ShowItemAttribute(*row.Attribute, item);
    ShowItemPrice(*row.Price, item);
    ShowItemStock(*row.Total, item);
    ShowItemSlotMark(*row.Exhibition, item);
    ShowItemAvailable(*row.Stock, item);
    ShowItemReserve(*row.Reserve, item);
}

void TPagedItemListDialog::MakePageButtons() {
    TShopSkinSheets& sheets = ShopSheets();
    Page = MakeLabel(11, 346, "Page");
    BackPageButton = MakeSheetButton(sheets.ChBtBack, 208, 341, 75, 23, "BackPageButton");
    BackPageButton->OnClick = [this](ui::Control&) { BackPageButtonClick(); };
    NextPageButton = MakeSheetButton(sheets.ChBtNext, 287, 341, 75, 23, "NextPageButton");
    NextPageButton->OnClick = [this](ui::Control&) { NextPageButtonClick(); };
    CloseButton->SetBounds(378, 341, 75, 23);
}

void TPagedItemListDialog::ShowFirstPage(std::uint8_t kind) {
    // Kind is set first because the build inside ResetItemListView reads it.
    ItemListView.kind = kind;
    Place();
    ResetItemListView();
    DrawPage();
    if (ItemListView.lastPage == 0) {
        BackPageButton->SetEnabled(false);
        NextPageButton->SetEnabled(false);
    }
    Show();
}

void TPagedItemListDialog::DrawPage() {
    for (int r = 0; r < ItemListPageSize; ++r) DrawRow(r, ItemListRowItem(r));
    // The caption is one-based, as in 2/5.
    Page->SetCaption(std::to_string(ItemListView.page + 1) + "/" +
                     std::to_string(ItemListView.lastPage + 1));
}

void TPagedItemListDialog::BackPageButtonClick() {
    // Paging wraps: back from page 0 goes to the last page, and next from the last page goes to 0.
    ItemListView.page = ItemListView.page == 0 ? ItemListView.lastPage : ItemListView.page - 1;
    DrawPage();
}

void TPagedItemListDialog::NextPageButtonClick() {
    ItemListView.page = ItemListView.page >= ItemListView.lastPage ? 0 : ItemListView.page + 1;
    DrawPage();
}

void TPagedItemListDialog::HeadingClick(ItemListHeading heading) {
    SortItemListViewByHeading(heading);
    DrawPage();
}

void TPagedItemListDialog::HoverRow(int row) {
    for (int r = 0; r < ItemListPageSize; ++r)
        if (const ItemListRow* cells = rows_[static_cast<std::size_t>(r)])
            MarkHoveredName(*cells->ItemName, r == row);
}

// Here every item may have its reserve moved.
bool TPagedItemListDialog::CanMoveReserve(ItemId) const { return true; }

// A click on the Stock cell lowers the reserve, a click on the Reserve cell raises it, and each
// repaints only those two cells of the row.
void TPagedItemListDialog::StockCellClick(int r) {
    const ItemId item = ItemListRowItem(r);
    if (item == kNoItem || !CanMoveReserve(item)) return;
    DecreaseReserve(item);
    ReserveMoved(r, item);
}

void TPagedItemListDialog::ReserveCellClick(int r) {
    const ItemId item = ItemListRowItem(r);
    if (item == kNoItem || !CanMoveReserve(item)) return;
    IncreaseReserve(item);
    ReserveMoved(r, item);
}

void TPagedItemListDialog::ReserveMoved(int r, ItemId item) {
    const ItemListRow& row = *rows_[static_cast<std::size_t>(r)];
    ShowItemAvailable(*row.Stock, item);
    ShowItemReserve(*row.Reserve, item);
}
