/*
 * Builds the sales graph dialog and draws one item's page. The constructor lays out the labels,
 * six attribute toggles, the paging buttons and three hidden scale images. It takes the background
 * from a bitmap file or, failing that, a white fill. DispGraph clears the filter, draws the
 * current Item and enables each toggle only if some unlocked shop good has that attribute.
 * DrawItemGraph fills the labels, chooses the scale, draws the bars and grid on a copy of the
 * background, then sums the totals. Step walks the catalogue numbers in a cycle to the next item
 * that Matches, and the paging handlers redraw after it.
 */
#include "shop/Graph.h"

#include <algorithm>
#include <cstdio>

#include "platform/Canvas.h"
#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "shop/ItemPainters.h"
#include "shop/Note.h"
#include "shop/ShopSkin.h"

namespace {

constexpr int kWidth = 481;
constexpr int kHeight = 300;
constexpr int kGridRight = 397;
constexpr ui::TColor kGridGrey = 0x808080;

// Day -1 makes every day loop empty and the white fill zero-wide. A day past the year draws as day
// 287.
int LastDay() { return std::clamp(GameDay(), -1, kGameDays - 1); }

}  // namespace

TGraphForm::TGraphForm() : TGameDialog(kWidth, kHeight, kPosGraph, CaptionStrip(8, 472, 8, 34)) {
    Name = "GraphForm";
    GraphForm = this;
    if (LoadBackground("DlgGraph.bmp")) {
        background_ = Image1->Picture();
        // The loaded picture is forced to 24-bit. A missing file gives a white bitmap of the
        // window's size instead.
        background_.SetFormat(ui::PixelFormat::pf24bit);
    } else {
        background_ = ui::Bitmap(kWidth, kHeight);
        ui::Canvas c(background_);
        c.Brush.Color = ui::clWhite;
        c.FillRect(ui::Rect{0, 0, kWidth, kHeight});
    }
    ItemIcon = ui::Add<ui::Image>(this, "ItemIcon", 16, 42, 64, 64);
    auto cell = [this](int x, int y, int w, ui::Alignment a, const char* name) {
        ui::Label* l = MakeFixedLabel(x, y, w, name);
        l->SetAlignment(a);
        return l;
    };
    constexpr auto left = ui::Alignment::taLeftJustify;
    constexpr auto right = ui::Alignment::taRightJustify;
    constexpr auto centre = ui::Alignment::taCenter;
    ItemName00 = cell(90, 46, 200, left, "ItemName00");
    Page = cell(396, 46, 70, right, "Page");
    Attribute00 = cell(90, 84, 30, centre, "Attribute00");
    Price00 = cell(126, 84, 40, right, "Price00");
    Total00 = cell(172, 84, 40, right, "Total00");
    Stock00 = cell(218, 84, 40, right, "Stock00");
    Reserve00 = cell(264, 84, 40, right, "Reserve00");
    Exhibition00 = cell(310, 84, 30, centre, "Exhibition00");
    SalesNum = cell(90, 252, 60, right, "SalesNum");
    SalesGold = cell(256, 252, 80, right, "SalesGold");
    TShopSkinSheets& s = ShopSheets();
    TCHBmpContainer* at[6] = {&s.ChAt0, &s.ChAt1, &s.ChAt2, &s.ChAt3, &s.ChAt4, &s.ChAt5};
    char name[32];
    for (int a = 0; a < 6; ++a) {
        std::snprintf(name, sizeof name, "AtrButton%d", a);
        TCHBcSpeedButton* b = MakeSheetButton(*at[a], 90 + 44 * a, 110, 40, 23, name);
        b->SetNumGlyphs(4);  // normal, disabled, pressed, held down
        b->Tag = a;
        // All six toggles share group 1 and may all be up, which is why AtrButtonClick checks
        // Down() before filtering.
        b->SetGroupIndex(1);
        b->SetAllowAllUp(true);
        b->OnClick = [this, a](ui::Control&) { AtrButtonClick(a); };
        AtrButton[static_cast<std::size_t>(a)] = b;
    }
    BackButton = MakeSheetButton(s.ChBtBack, 16, 269, 75, 23, "BackButton");
    BackButton->OnClick = [this](ui::Control&) { PrevGraphItem(); };
    NextButton = MakeSheetButton(s.ChBtNext, 97, 269, 75, 23, "NextButton");
    NextButton->OnClick = [this](ui::Control&) { NextGraphItem(); };
    CloseButton->SetBounds(398, 269, 75, 23);
    auto scale = [this](const char* name, const char* picture) {
        ui::Image* img = ui::Add<ui::Image>(this, name, 78, 140, 28, 90);
        LoadPicture(*img, picture);
        img->Hide();
        return img;
    };
    NumImg1 = scale("NumImg1", "GraphScale1.bmp");
    NumImg2 = scale("NumImg2", "GraphScale2.bmp");
    NumImg4 = scale("NumImg4", "GraphScale4.bmp");
}

TGraphForm::~TGraphForm() { ClearFormVariable(); }

// The pointer is cleared only while it still names this form, so destroying an older form leaves a
// newer one's pointer alone.
void TGraphForm::ClearFormVariable() {
    if (GraphForm == this) GraphForm = nullptr;
}

// A filter of -1 lets any attribute through. Only unlocked shop goods are ever shown.
bool TGraphForm::Matches(ItemId item) const {
    return IsShopGoods(item) && IsItemUnlocked(item) &&
           (AttributeFilter == -1 || ItemAttribute(item) == AttributeFilter);
}

void TGraphForm::DispGraph() {
    AttributeFilter = -1;
    Place();
    DrawItemGraph();
    int known[6] = {0, 0, 0, 0, 0, 0};
    for (ItemId i : AllItems()) {
        const int a = ItemAttribute(i);
        // Attributes outside 0..5 count toward no button.
        if (IsShopGoods(i) && IsItemUnlocked(i) && a >= 0 && a < 6) ++known[a];
    }
    for (int a = 0; a < 6; ++a) AtrButton[static_cast<std::size_t>(a)]->SetEnabled(known[a] > 0);
    Show();
    ui::Record("window", "銷售圖表");
}

void TGraphForm::DrawItemGraph() {
    ShowItemIcon(*ItemIcon, Item);
    ShowItemName(*ItemName00, Item);
    ShowItemAttribute(*Attribute00, Item);
    ShowItemPrice(*Price00, Item);
    ShowItemStock(*Total00, Item);
    ShowItemAvailable(*Stock00, Item);
    ShowItemReserve(*Reserve00, Item);
    ShowItemSlotMark(*Exhibition00, Item);
    Page->SetCaption("No. " + IntToText(Item.Number() + 1));

    const int today = LastDay();
    // 4 px per unit; 2 once a day sold 20 or more; 1 once a day sold 40 or more.
    int s = 4;
    // Example: days selling 5, 25 and 10 give s = 2. A day of 40 sets s = 1 and stops the scan,
    // since no later day can raise it.
    for (int d = 0; d <= today; ++d) {
        const int sold = DailySoldCount(Item, d);
        if (sold > 39) {
            s = 1;
            break;
        }
        if (sold > 19 && s == 4) s = 2;
    }
    NumImg1->SetVisible(s == 1);
    NumImg2->SetVisible(s == 2);
    NumImg4->SetVisible(s == 4);

    // Drawing on a copy keeps background_ clean, so bars from an earlier item never remain.
    ui::Bitmap picture = background_;
    ui::Canvas c(picture);
    c.Brush.Color = ui::clWhite;
    // Only columns of days 0..today turn white. Later days keep the background.
    c.FillRect(ui::Rect{kPlotLeft, kPlotTop, today + kPlotLeft + 1, kPlotBottom});
    // A bar taller than the plot stops at its top rather than running over the window.
    c.SetClipRect(ui::Rect{0, kPlotTop, kWidth, kHeight});
    c.Pen.Color = ui::clBlue;
    for (int d = 0; d <= today; ++d) {
        // The plot is 79 rows high. At scale 4 the most a day can sell is 19, giving 76 px, and at
        // scale 2 it is 39, giving 78 px. Only scale 1 can reach the clip, from 79 units on.
        const int h = s * DailySoldCount(Item, d);
        if (h <= 0) continue;
        // Rows 223 up to 224 - h, both ends: h pixels, s px for each unit sold.
        c.MoveTo(kPlotLeft + d, kPlotBottom - 1);
        c.LineTo(kPlotLeft + d, kPlotBottom - h - 1);
    }
    c.ResetClip();
    // Horizontal lines every 10 px up to 70 px, black at each multiple of 20 and grey between.
    for (int y = 10; y <= 70; y += 10) {
        c.Pen.Color = y % 20 == 0 ? ui::clBlack : kGridGrey;
        c.MoveTo(kPlotLeft, kPlotBottom - y);
        c.LineTo(kGridRight, kPlotBottom - y);
    }
    // A vertical line every 12 days, black every 24, so month boundaries stand out. The last line,
    // at day 288, falls on x 396.
    for (int k = 12; k <= 288; k += 12) {
        c.Pen.Color = k % 24 == 0 ? ui::clBlack : kGridGrey;
        c.MoveTo(kPlotLeft - 1 + k, kPlotBottom - 1);
        c.LineTo(kPlotLeft - 1 + k, kPlotTop - 1);
    }
    Image1->SetPicture(std::move(picture));

    // The totals cover the same days as the bars, day 0 to today.
    int sold = 0, takings = 0;
    for (int d = 0; d <= today; ++d) {
        sold += DailySoldCount(Item, d);
        takings += DailyRevenue(Item, d);
    }
    SalesNum->SetCaption(IntToText(sold));
    SalesGold->SetCaption(IntToText(takings));
}

void TGraphForm::Step(int delta) {
    // The catalogue's numbers, round and round.
    int i = Item.Number();
    // From number 0, a delta of -1 gives kItemCount - 1. After at most kItemCount steps the loop
    // ends, leaving Item unchanged when nothing matches.
    for (int n = 0; n < kItemCount; ++n) {
        i = (i + delta + kItemCount) % kItemCount;
        const ItemId next = ItemId::FromNumber(i);
        if (next == Item) return;  // round to the start: nothing else matches
        if (Matches(next)) {
            Item = next;
            return;
        }
    }
}

void TGraphForm::PrevGraphItem() {
    Step(-1);
    DrawItemGraph();
}

void TGraphForm::NextGraphItem() {
    Step(1);
    DrawItemGraph();
}

void TGraphForm::AtrButtonClick(int tag) {
    // A toggle going up removes the filter without moving. Going down keeps the current item if it
    // has that attribute, and otherwise pages forward, which also redraws.
    if (!AtrButton[static_cast<std::size_t>(tag)]->Down()) {
        AttributeFilter = -1;
        return;
    }
    AttributeFilter = tag;
    if (!Matches(Item)) NextGraphItem();
}

void TGraphForm::CloseButtonClick() {
    // The position is saved before hiding, and GraphForm is cleared so the next opening makes a
    // new form.
    SaveWindowPosition(*this, kPosGraph);
    Hide();
    Release();
    ClearFormVariable();
    BackToNotebook();
}
