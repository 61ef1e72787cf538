/*
 * The mixing list: a paged table of seven headed columns whose rows each carry three small
 * material icons, each icon keeping its material's number in Tag. DrawRow paints the icons,
 * marking a material whose stock is below one batch's need, then the row's shared cells. A row
 * click hides the list and opens a new mixing dialog; an icon click hides it and opens the
 * material's details through DispItemDetails0Hook. OpenItemMixList keeps a single list in
 * ItemMixListForm.
 */
#include "shop/Itemmixlist.h"

#include <cstdio>
#include <cstring>

#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "shop/ItemPainters.h"
#include "shop/Itemlist.h"
#include "shop/Itemmix.h"
#include "shop/ShopSkin.h"

// Name, attribute, price, available, reserve, total, exhibition.
const ItemMixListColumnPlace kItemMixListColumns[7] = {{32, 120}, {154, 32}, {188, 46}, {236, 36},
                                                       {274, 36}, {312, 36}, {350, 30}};
// Icons 20 apart, the first just past the exhibition column, which ends at 380.
const int kItemMixListIconX[3] = {386, 406, 426};

namespace {

// No G or M headings here, unlike the item list.
const ItemListHeading kHeadings[7] = {ItemListHeading::kName,      ItemListHeading::kAttribute,
                                      ItemListHeading::kPrice,     ItemListHeading::kAvailable,
                                      ItemListHeading::kReserve,   ItemListHeading::kTotal,
                                      ItemListHeading::kExhibition};

}  // namespace

TItemMixListForm::TItemMixListForm()
    : TPagedItemListDialog(kPosItemMixList, "DlgItemMixList.bmp", kHeadings, kItemMixListColumns,
                           7) {
    Name = "ItemMixListForm";
    MakeHeadings();
    for (int r = 0; r < ItemListPageSize; ++r) {
        Row& row = Rows[static_cast<std::size_t>(r)];
        MakeRow(r, row);
        char name[32];
        for (int k = 0; k < 3; ++k) {
            // Names such as "MIcon03_1": row in two digits, then the slot.
            std::snprintf(name, sizeof name, "MIcon%02d_%d", r, k);
            ui::Image* icon =
                ui::Add<ui::Image>(this, name, kItemMixListIconX[k], RowTop(r) - 2, 16, 16);
            icon->ShowHint = true;
            // The lambda captures row and slot only; MIconClick reads the material from Tag when
            // clicked, so it follows whatever page is drawn.
            icon->OnClick = [this, r, k](ui::Control&) { MIconClick(r, k); };
            row.MIcon[static_cast<std::size_t>(k)] = icon;
        }
    }
    MakePageButtons();
}

TItemMixListForm::~TItemMixListForm() { ClearFormVariable(); }

void TItemMixListForm::ClearFormVariable() {
    if (ItemMixListForm == this) ItemMixListForm = nullptr;
}

void TItemMixListForm::DrawItemMixList() {
    ShowFirstPage(1);
    ui::Record("window", "調配一覽");
}

void TItemMixListForm::DrawRow(int r, ItemId item) {
    Row& row = Rows[static_cast<std::size_t>(r)];
    for (int k = 2; k >= 0; --k) {
        ui::Image& icon = *row.MIcon[static_cast<std::size_t>(k)];
        // An empty row leaves all three slots blank.
        const ItemId material = item == kNoItem ? kNoItem : RecipeMaterial(item, k);
        if (!IsCatalogItem(material)) {
            ShowItemSmallIcon(icon, -1);
            // Tag -1 and an empty hint mark the slot as holding no material.
            icon.Tag = -1;
            icon.Hint.clear();
            continue;
        }
        // A material short of one batch is drawn from the sheet's second row.
        const bool short_ = RecipeQuantity(item, k) > ItemStock(material);
        // Adding kItemCount picks the same material's picture in the sheet's second row.
        ShowItemSmallIcon(icon, short_ ? material.Number() + kItemCount : material.Number());
        icon.Tag = material.Number();  // the icon keeps its material by number
        const char* name = ::ItemName(material);
        // At most 21 bytes of the name go into the hint.
        icon.Hint.assign(name, strnlen(name, 21));
    }
    PaintRow(row, item);
    row.ItemName->SetFontColor(ui::clBlack);
}

void TItemMixListForm::RowClick(int r) {
    const ItemId item = ItemListRowItem(r);
    // Nothing happens for an empty row or while a mixing dialog is open.
    if (item == kNoItem || ItemMixForm != nullptr) return;
    // Hidden, not released; the mixing dialog shows it again on close.
    Hide();
    ItemMixForm = new TItemMixForm;
    ItemMixForm->DispItemMix(item);
}

void TItemMixListForm::MIconClick(int r, int k) {
    const ItemId material = ItemId::FromNumber(
        Rows[static_cast<std::size_t>(r)].MIcon[static_cast<std::size_t>(k)]->Tag);
    // Both the row and the slot must hold something.
    if (ItemListRowItem(r) == kNoItem || !IsCatalogItem(material)) return;
    // Without the item details window (the list alone, in a test) the list stays shown.
    if (ItemDetails0Form != nullptr || !DispItemDetails0Hook) return;
    Hide();
    DispItemDetails0Hook(material);
}

void OpenItemMixList() {
    if (ItemMixListForm) return;
    ItemMixListForm = new TItemMixListForm;
    ItemMixListForm->DrawItemMixList();
}
