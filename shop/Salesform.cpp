/*
 * Builds and fills the sales report dialog: ten rows of item cells, then visitor, takings and
 * money labels. DispSales picks today or yesterday, and DrawSalesPanel fills the report from the
 * exhibition slots, packing occupied slots toward the top. While the dialog exists, the global
 * SalesForm points at it. The free hook functions, stored in g_DemandHooks, forward demand updates
 * through that pointer to the Refresh methods. Those methods redraw only today's report.
 */
#include "shop/Salesform.h"

#include <cstdio>

#include "platform/Big5.h"
#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/Demand.h"
#include "shop/GameState.h"
#include "shop/ItemPainters.h"
#include "shop/Note.h"
#include "shop/ShopSkin.h"

namespace {

constexpr int kWidth = 449;
constexpr int kHeight = 358;
// Rows start at y 71 and step 17 pixels, so the last row (r = 9) sits at 71 + 153 = 224, above the
// totals block that begins at 276.
constexpr int kRowTop = 71;
constexpr int kRowPitch = 17;

// Each hook goes through the global pointer rather than a captured object, so a call after
// ClearFormVariable has nulled it does nothing.
void HookVisitors() {
    if (SalesForm) SalesForm->RefreshVisitors();
}
void HookSlotRow(int slot) {
    if (SalesForm) SalesForm->RefreshSlotRow(slot);
}
void HookRevenue() {
    if (SalesForm) SalesForm->RefreshRevenue();
}
void HookMoney() {
    if (SalesForm) SalesForm->RefreshMoney();
}

}  // namespace

TSalesForm::TSalesForm() : TGameDialog(kWidth, kHeight, kPosSales, CaptionStrip(8, 440, 8, 34)) {
    Name = "SalesForm";
    SalesForm = this;
    LoadBackground("DlgSales.bmp");
    char name[32];
    // The lambda reads the shared name buffer, so each cell's snprintf must run before the cell
    // call that uses that name.
    auto cell = [this, &name](int x, int y, int w, ui::Alignment a) {
        ui::Label* l = MakeFixedLabel(x, y, w, name);
        l->SetAlignment(a);
        return l;
    };
    constexpr auto left = ui::Alignment::taLeftJustify;
    constexpr auto right = ui::Alignment::taRightJustify;
    constexpr auto centre = ui::Alignment::taCenter;
    for (int r = 0; r < 10; ++r) {
        Row& row = Rows[static_cast<std::size_t>(r)];
        const int y = kRowTop + kRowPitch * r;
        std::snprintf(name, sizeof name, "Icon%02d", r);
        row.Icon = ui::Add<ui::Image>(this, name, 14, y - 2, 16, 16);
        // Icons start hidden, so an unused row shows no image until DrawRow paints it.
        row.Icon->Hide();
        std::snprintf(name, sizeof name, "ItemName%02d", r);
        row.ItemName = cell(34, y, 120, left);
        // Pressing on the item name drags the dialog, as the title image does.
        row.ItemName->OnMouseDown = [this](ui::Control&, ui::MouseButton b, ui::ShiftState, int,
                                           int) { DragByControl(b); };
        std::snprintf(name, sizeof name, "Attribute%02d", r);
        row.Attribute = cell(158, y, 28, centre);
        std::snprintf(name, sizeof name, "Price%02d", r);
        row.Price = cell(190, y, 40, right);
        std::snprintf(name, sizeof name, "Total%02d", r);
        row.Total = cell(236, y, 36, right);
        std::snprintf(name, sizeof name, "Stock%02d", r);
        row.Stock = cell(278, y, 36, right);
        std::snprintf(name, sizeof name, "Reserve%02d", r);
        row.Reserve = cell(320, y, 36, right);
        std::snprintf(name, sizeof name, "Exhibition%02d", r);
        row.Exhibition = cell(362, y, 24, centre);
        std::snprintf(name, sizeof name, "SalesNum%02d", r);
        row.SalesNum = cell(392, y, 40, right);
    }
    std::snprintf(name, sizeof name, "Guest");
    Guest = cell(180, 276, 90, right);
    std::snprintf(name, sizeof name, "SalesGold");
    SalesGold = cell(180, 293, 90, right);
    std::snprintf(name, sizeof name, "TotalGold");
    TotalGold = cell(180, 310, 90, right);
    Image2 = ui::Add<ui::Image>(this, "Image2", 168, 12, 96, 18);
    LoadPicture(*Image2, "SalesYesterdayTitle.bmp");
    Image2->OnMouseDown = [this](ui::Control&, ui::MouseButton b, ui::ShiftState, int, int) {
        DragByControl(b);
    };
    Image3 = ui::Add<ui::Image>(this, "Image3", 23, 271, 64, 52);
    LoadPicture(*Image3, "SalesYesterdayStamp.bmp");
    CloseButton->Glyph().SetBmpContainer(&ShopSheets().ChBtReturn);
    CloseButton->SetBounds(366, 327, 75, 23);
    // Hooks are installed only when none are set, so hooks already placed elsewhere are kept.
    if (!g_DemandHooks.RefreshVisitors) {
        g_DemandHooks.RefreshVisitors = &HookVisitors;
        g_DemandHooks.RefreshSlotRow = &HookSlotRow;
        g_DemandHooks.RefreshRevenue = &HookRevenue;
        g_DemandHooks.RefreshMoney = &HookMoney;
    }
}

TSalesForm::~TSalesForm() {
    // Clears the hooks only when they are this file's, matching the constructor's check.
    if (g_DemandHooks.RefreshVisitors == &HookVisitors) {
        g_DemandHooks.RefreshVisitors = nullptr;
        g_DemandHooks.RefreshSlotRow = nullptr;
        g_DemandHooks.RefreshRevenue = nullptr;
        g_DemandHooks.RefreshMoney = nullptr;
    }
    ClearFormVariable();
}

void TSalesForm::ClearFormVariable() {
    if (SalesForm == this) SalesForm = nullptr;
}

void TSalesForm::DispSales(bool today) {
    // Today must be set first, because ReportDay, DrawRow and every Refresh method read it.
    Today = today;
    Place();
    // The yesterday title and stamp appear only on yesterday's report.
    Image2->SetVisible(!today);
    Image3->SetVisible(!today);
    DrawSalesPanel();
    Show();
    ui::Record("window", today ? "營業報告 今日" : "營業報告 昨日");
}

// On day 0, yesterday's report gives day -1, which DrawSalesPanel treats as a day with no sales.
int TSalesForm::ReportDay() const { return Today ? GameDay() : GameDay() - 1; }

void TSalesForm::DrawRow(int r, ItemId item) {
    Row& row = Rows[static_cast<std::size_t>(r)];
    ShowItemSmallIcon(*row.Icon, item);
    ShowItemName(*row.ItemName, item);
    ShowItemAttribute(*row.Attribute, item);
    ShowItemPrice(*row.Price, item);
    ShowItemStock(*row.Total, item);
    ShowItemAvailable(*row.Stock, item);
    ShowItemReserve(*row.Reserve, item);
    if (Today)
        ShowItemSlotMark(*row.Exhibition, item);
    else
        ShowItemYesterdaySlotMark(*row.Exhibition, item);
    ShowItemSoldToday(*row.SalesNum, item, Today);
}

void TSalesForm::DrawSalesPanel() {
    const int day = ReportDay();
    int r = 0;
    // Packs occupied slots upward: with only slots 0 and 3 filled, they take rows 0 and 1.
    for (int s = 0; s < 10; ++s) {
        // Yesterday's slots on the first day are nobody's: the rows stay empty.
        const ItemId item = Today ? SlotItem(s) : (day >= 0 ? YesterdaySlotItem(s) : kNoItem);
        if (item != kNoItem) DrawRow(r++, item);
    }
    // The remaining rows are blanked by drawing kNoItem into them.
    for (; r < 10; ++r) DrawRow(r, kNoItem);
    if (day < 0) {
        // Yesterday on the first day: nobody came and nothing was taken.
        Guest->SetCaption(B5("０"));
        SalesGold->SetCaption(B5("０"));
    } else {
        DrawVisitors(day);
        DrawRevenue(day);
    }
    // The money shown is the current amount for either report.
    RefreshMoney();
}

void TSalesForm::DrawVisitors(int day) { Guest->SetCaption(IntToText(DailyVisitors(day))); }

void TSalesForm::DrawRevenue(int day) {
    int takings = 0;
    // Takings sum DailyRevenue over shop goods only; other items add nothing.
    for (ItemId i : AllItems())
        if (IsShopGoods(i)) takings += DailyRevenue(i, day);
    SalesGold->SetCaption(IntToText(takings));
}

void TSalesForm::RefreshSlotRow(int slot) {
    // Yesterday's report is fixed, so live updates are ignored, as are slot numbers outside 0 to
    // 9.
    if (!Today || slot < 0 || slot >= 10) return;
    const ItemId item = SlotItem(slot);
    if (item == kNoItem) return;
    // Maps the slot to its packed row by subtracting the empty slots before it. For example, slot
    // 4 with slots 1 and 2 empty is drawn on row 2.
    int row = slot;
    for (int s = 0; s < slot; ++s)
        if (SlotItem(s) == kNoItem) --row;
    DrawRow(row, item);
}

void TSalesForm::RefreshVisitors() {
    if (Today) DrawVisitors(GameDay());
}

void TSalesForm::RefreshRevenue() {
    if (Today) DrawRevenue(GameDay());
}

void TSalesForm::RefreshMoney() { TotalGold->SetCaption(IntToText(GameMoney())); }

// Saves the position before hiding. It then nulls the global so the hooks stop reaching this
// dialog.
void TSalesForm::CloseButtonClick() {
    SaveWindowPosition(*this, kPosSales);
    Hide();
    Release();
    ClearFormVariable();
    BackToNotebook();
}
