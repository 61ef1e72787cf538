/*
 * The item list window: builds a paged table of nine headed columns, two of them the G and M flag
 * columns, fills each row with the item's cells and marks, and hands a clicked row to the details
 * window through DispItemDetails0Hook. OpenItemList keeps at most one list, held in ItemListForm.
 * CanMoveReserve allows reserve moves only for shop goods while the shop is closed.
 */
#include "shop/Itemlist.h"

#include "core/Hooks.h"
#include "platform/Transcript.h"
#include "shop/GameState.h"
#include "shop/ItemPainters.h"
#include "shop/ShopSkin.h"

void (*DispItemDetails0Hook)(ItemId item) = nullptr;

// Name, G, M, attribute, price, available, reserve, total, exhibition.
const ItemListColumnPlace kItemListColumns[9] = {{32, 120}, {154, 28}, {184, 28},
                                                 {214, 32}, {248, 46}, {296, 40},
                                                 {338, 40}, {380, 40}, {422, 30}};

namespace {

bool ShopIsOpen() {
    ShopWindowHooks& h = DialogHooks();
    return Ask(h.shopOpen);
}

// Entry for entry in the order of kItemListColumns, so the G and M headings take the second and
// third places.
const ItemListHeading kHeadings[9] = {
    ItemListHeading::kName,      ItemListHeading::kGoodsFirst, ItemListHeading::kMaterialsFirst,
    ItemListHeading::kAttribute, ItemListHeading::kPrice,      ItemListHeading::kAvailable,
    ItemListHeading::kReserve,   ItemListHeading::kTotal,      ItemListHeading::kExhibition};

}  // namespace

TItemListForm::TItemListForm()
    : TPagedItemListDialog(kPosItemList, "DlgItemList.bmp", kHeadings, kItemListColumns, 9) {
    Name = "ItemListForm";
    // Gflag and Mflag receive the two extra heading buttons.
    MakeHeadings(&Gflag, &Mflag);
    for (int r = 0; r < ItemListPageSize; ++r) {
        Row& row = Rows[static_cast<std::size_t>(r)];
        // Each row gets its own G and M mark labels besides the shared cells.
        MakeRow(r, row, &row.Gflag, &row.Mflag);
    }
    MakePageButtons();
}

TItemListForm::~TItemListForm() { ClearFormVariable(); }

void TItemListForm::ClearFormVariable() {
    // Cleared only while it still names this form, so a newer list stays recorded.
    if (ItemListForm == this) ItemListForm = nullptr;
}

void TItemListForm::DispItemList() {
    ShowFirstPage(0);
    ui::Record("window", "物品一覽");
}

void TItemListForm::DrawRow(int r, ItemId item) {
    Row& row = Rows[static_cast<std::size_t>(r)];
    // The shared cells are painted first; the marks and the black name colour are set after them.
    PaintRow(row, item);
    ShowGoodsMark(*row.Gflag, item);
    ShowMaterialMark(*row.Mflag, item);
    row.ItemName->SetFontColor(ui::clBlack);
}

void TItemListForm::RowClick(int row) {
    const ItemId item = ItemListRowItem(row);
    // Empty rows do nothing, and so does a click while a details window is open, so only one
    // exists at a time.
    if (item == kNoItem || ItemDetails0Form != nullptr) return;
    // Without the item details window (the list alone, in a test) the list stays shown.
    if (!DispItemDetails0Hook) return;
    // The list is hidden, not released; ItemListForm still names it.
    Hide();
    DispItemDetails0Hook(item);
}

bool TItemListForm::CanMoveReserve(ItemId item) const { return !ShopIsOpen() && IsShopGoods(item); }

void OpenItemList() {
    if (ItemListForm) return;
    ItemListForm = new TItemListForm;
    ItemListForm->DispItemList();
}
