/*
 * Shows the day's demand for each goods, one row per goods and one cell per open hour, on behalf
 * of TDemandForm. ShowView makes the view on first use, and RedrawView refreshes it when the
 * demand changes. Each cell reads DemandForm's DemandTable through HourOrder, so the cells run in
 * clock order rather than table-column order. A scroll bar picks which goods fill the fixed number
 * of rows.
 */
#include "shop/Demandform.h"

#include <cstdio>

#include "platform/Big5.h"
#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/Demand.h"
#include "shop/ItemPainters.h"

namespace {
constexpr int kRowTop = 22;
constexpr int kRowHeight = 16;
constexpr int kNameX = 8, kCellsX = 146, kMarkX = 364, kBarX = 384;
}  // namespace

TDemandView::TDemandView() {
    Name = "DemandForm";
    SetCaption(B5("需要"));
    SetBorderStyle(ui::BorderStyle::bsSingle);
    SetFormStyle(
        ui::FormStyle::fsStayOnTop);  // over the clock, the calendar and the message window
    SetClientWidth(kBarX + 16 + 4);
    SetClientHeight(kRowTop + kRows * kRowHeight + 6);
    SetBounds(236, 40, Width(), Height());
    SetVisible(false);

    auto label = [this](const std::string& name, int x, int y, int w) {
        ui::Label* l = ui::Add<ui::Label>(this, name, x, y, w, kRowHeight - 2);
        l->SetAutoSize(false);
        return l;
    };
    Header = label("Header", kCellsX, 4, kMarkX - kCellsX);
    Header->SetCaption(kHeader);
    for (int k = 0; k < kRows; ++k) {
        char digits[12];
        std::snprintf(digits, sizeof digits, "%02d", k);
        const std::string n = digits;
        const int y = kRowTop + k * kRowHeight;
        const std::size_t r = static_cast<std::size_t>(k);
        DbItemName[r] = label("DbItemName" + n, kNameX, y, kCellsX - kNameX - 4);
        DbItemNum[r] = label("DbItemNum" + n, kCellsX, y, kMarkX - kCellsX);
        DbItemExhibition[r] = label("DbItemExhibition" + n, kMarkX, y, 16);
    }
    // Made lying and turned upright: turning a bar swaps its width and height.
    ScrollBar1 = ui::Add<ui::ScrollBar>(this, "ScrollBar1", kBarX, kRowTop, kRows * kRowHeight, 16);
    ScrollBar1->SetKind(ui::ScrollBarKind::sbVertical);
    ScrollBar1->Min = 0;
    // Max is kGoodsCount - kRows, so the top row stops where the last goods fills the bottom row;
    // LargeChange pages by one screen of rows.
    ScrollBar1->Max = kGoodsCount - kRows;
    ScrollBar1->LargeChange = kRows;
    ScrollBar1->OnChange = [this](ui::Control&) { Redraw(); };
}

std::string TDemandView::CellsText(int goods) {
    std::string s;
    for (int j = 0; j < kOpenHours; ++j) {
        char cell[8];
        // Hour j (10:00 + j) shows table column HourOrder[j]; with HourOrder[0] = 8, for example,
        // the 10:00 cell prints DemandTable[goods][8]. Without a DemandForm, or with an order
        // entry of 255, the cell prints a dash instead.
        const int c = DemandForm ? DemandForm->HourOrder[j] : 255;
        if (c < kOpenHours)
            std::snprintf(cell, sizeof cell, "%2d", DemandForm->DemandTable[goods][c]);
        else
            std::snprintf(cell, sizeof cell, " -");
        if (j) s += ' ';
        s += cell;
    }
    return s;
}

void TDemandView::Redraw() {
    for (int k = 0; k < kRows; ++k) {
        const std::size_t r = static_cast<std::size_t>(k);
        const int g = ScrollBar1->Position() + k;
        const bool row = g >= 0 && g < kGoodsCount;
        // The rows show the goods by number from the scroll bar's position.
        const ItemId goods = row ? ItemId::FromNumber(g) : kNoItem;
        ShowItemName(*DbItemName[r], goods);
        DbItemNum[r]->SetCaption(row ? CellsText(g) : std::string());
        ShowItemSlotMark(*DbItemExhibition[r], goods);
    }
}

// ---- the customers' object shows its view

void TDemandForm::ShowView() {
    // The view is made only once and is kept between shows; the redraw before Show brings a
    // reopened view up to date.
    if (!View) View = std::make_unique<TDemandView>();
    View->Redraw();
    View->Show();
    ui::Record("window", "需要");
}

bool TDemandForm::IsViewVisible() const { return View && View->Visible(); }

void TDemandForm::RedrawView() {
    if (View) View->Redraw();
}
