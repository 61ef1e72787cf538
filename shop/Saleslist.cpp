/*
 * Shows the ten exhibition slots as a list, one row per slot, with item name, sale price,
 * available stock and reserve. Rows are not packed, so an empty slot leaves a blank row.
 * OpenSalesList creates the dialog through the global SalesListForm and fills it, and the
 * destructor nulls that global.
 */
#include "shop/Saleslist.h"

#include <cstdio>

#include "platform/Transcript.h"
#include "shop/GameState.h"
#include "shop/ItemPainters.h"

TSalesListForm::TSalesListForm()
    : TGameDialog(579, 270, kPosSalesList, CaptionStrip(8, 571, 8, 34)) {
    Name = "SalesListForm";
    LoadBackground("DlgSalesList.bmp");
    char name[32];
    auto cell = [this, &name](int x, int y, int w, ui::Alignment a) {
        // Auto-size is turned off and a fixed 12-pixel height is set, so the alignment applies
        // within the given width.
        ui::Label* l = MakeLabel(x, y, name);
        l->SetAutoSize(false);
        l->SetBounds(x, y, w, 12);
        l->SetAlignment(a);
        return l;
    };
    for (int s = 0; s < 10; ++s) {
        Row& row = Rows[static_cast<std::size_t>(s)];
        const int y = 63 + 17 * s;
        std::snprintf(name, sizeof name, "ItemName%02d", s);
        row.ItemName = cell(332, y, 126, ui::Alignment::taLeftJustify);
        std::snprintf(name, sizeof name, "Price%02d", s);
        row.Price = cell(462, y, 44, ui::Alignment::taRightJustify);
        // Price colours go by slot: slot 0 red, slot 1 green, the rest black.
        row.Price->SetFontColor(s == 0 ? ui::clRed : s == 1 ? ui::clGreen : ui::clBlack);
        std::snprintf(name, sizeof name, "Stock%02d", s);
        row.Stock = cell(510, y, 32, ui::Alignment::taRightJustify);
        std::snprintf(name, sizeof name, "Reserve%02d", s);
        row.Reserve = cell(546, y, 28, ui::Alignment::taRightJustify);
    }
    CloseButton->SetBounds(496, 240, 75, 23);
}

TSalesListForm::~TSalesListForm() { ClearFormVariable(); }

void TSalesListForm::ClearFormVariable() {
    if (SalesListForm == this) SalesListForm = nullptr;
}

void TSalesListForm::DispSalesList() {
    Place();
    MakeSalesList();
    Show();
    ui::Record("window", "販售一覽");
}

void TSalesListForm::MakeSalesList() {
    for (int s = 0; s < 10; ++s) ShowSalesRow(s);
}

void TSalesListForm::ShowSalesRow(int s) {
    Row& row = Rows[static_cast<std::size_t>(s)];
    const ItemId item = SlotItem(s);
    ShowItemName(*row.ItemName, item);
    // An empty slot gets an empty caption; otherwise the price comes from SalePrice for that slot
    // and item.
    row.Price->SetCaption(item == kNoItem ? std::string() : std::to_string(SalePrice(s, item)));
    ShowItemAvailable(*row.Stock, item);
    ShowItemReserve(*row.Reserve, item);
}

void OpenSalesList() {
    // Allows one list at a time: while the global is set, a second call returns without creating
    // another.
    if (SalesListForm) return;
    SalesListForm = new TSalesListForm;
    SalesListForm->DispSalesList();
}
