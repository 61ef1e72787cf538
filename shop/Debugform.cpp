/*
 * A developer window that lists 16 catalogue items at a time, chosen by a scroll bar, beside
 * labels for the heroine's condition, level, money, reputation, month and day. The constructor
 * builds every label and hooks its mouse events to a handler. Each handler changes the game state
 * through the GameState functions and then calls Redraw, which reads everything back. The global
 * DebugForm points at the live window: the constructor sets it and the destructor clears it, and
 * closing the window frees it.
 */
#include "shop/Debugform.h"

#include <string>

#include "platform/Big5.h"
#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "shop/ItemPainters.h"

// Set by the constructor; the destructor clears it only if it still points at the form being
// destroyed.
TDebugForm* DebugForm = nullptr;

namespace {

constexpr int kRowTop = 22;
// Row k sits at y = 22 + 16k, so row 15 sits at 262.
constexpr int kRowHeight = 16;
constexpr int kNameX = 8, kNumX = 150, kShowX = 192, kBarX = 218, kSideX = 244, kValueX = 280;

// Steps `v` by `d` within lo..hi, coming round at either end.
int Wrap(int v, int d, int lo, int hi) {
    const int n = hi - lo + 1;
    // C++ `%` keeps the sign of a negative left side, so adding n and taking `%` again keeps the
    // result within lo..hi. For example, Wrap(0, -1, 0, 2) gives n = 3, then -1 % 3 = -1, then (-1
    // + 3) % 3 = 2.
    return ((v - lo + d) % n + n) % n + lo;
}

}  // namespace

TDebugForm::TDebugForm() {
    Name = "DebugForm";
    SetCaption(B5("參數"));
    SetBorderStyle(ui::BorderStyle::bsSingle);
    SetFormStyle(
        ui::FormStyle::fsStayOnTop);  // over the clock, the calendar and the message window
    SetClientWidth(360);
    // With 16 rows this is 22 + 256 + 6 = 284 pixels.
    SetClientHeight(kRowTop + kRows * kRowHeight + 6);
    SetBounds(8, 40, Width(), Height());  // above the message window
    SetVisible(false);

    // Every label is a fixed kRowHeight - 2 = 14 pixels high, and auto size is off so the given
    // width is kept.
    auto label = [this](const char* name, int x, int y, int w, const std::string& caption = {}) {
        ui::Label* l = ui::Add<ui::Label>(this, name, caption, x, y, w, kRowHeight - 2);
        l->SetAutoSize(false);
        return l;
    };
    // Ignores the middle button and hands the handler true for a right press, which subtracts.
    auto press = [](std::function<void(bool, ui::ShiftState)> f) {
        return [f](ui::Control&, ui::MouseButton b, ui::ShiftState s, int, int) {
            if (b != ui::MouseButton::mbMiddle) f(b == ui::MouseButton::mbRight, s);
        };
    };

    DbItemNameHeader = label("DbItemNameHeader", kNameX, 4, 120, B5("物品"));
    DbItemNum = label("DbItemNum", kNumX, 4, 36, B5("數量"));
    DbItemNum->SetAlignment(ui::Alignment::taRightJustify);
    DbItemNum->OnMouseDown =
        press([this](bool r, ui::ShiftState s) { DbItemNumHeaderPress(r, s); });
    DbItemShow = label("DbItemShow", kShowX - 4, 4, 26, B5("已知"));
    DbItemShow->OnDblClick = [this](ui::Control&) { DbItemShowHeaderDblClick(); };

    for (int k = 0; k < kRows; ++k) {
        // Gives the row names the two-digit suffixes "00" to "15".
        const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
        const int y = kRowTop + k * kRowHeight;
        DbItemName[static_cast<std::size_t>(k)] =
            label(("DbItemName" + n).c_str(), kNameX, y, kNumX - kNameX - 4);
        ui::Label* num = label(("DbItemNum" + n).c_str(), kNumX, y, 36);
        num->SetAlignment(ui::Alignment::taRightJustify);
        num->OnMouseDown = press([this, k](bool r, ui::ShiftState s) { DbItemNumPress(k, r, s); });
        DbItemNumRow[static_cast<std::size_t>(k)] = num;
        ui::Label* show = label(("DbItemShow" + n).c_str(), kShowX, y, 16);
        show->OnMouseDown = press([this, k](bool, ui::ShiftState) { DbItemShowPress(k); });
        DbItemShowRow[static_cast<std::size_t>(k)] = show;
    }

    // Made lying and turned upright: turning a bar swaps its width and height.
    ScrollBar1 = ui::Add<ui::ScrollBar>(this, "ScrollBar1", kBarX, kRowTop, kRows * kRowHeight, 16);
    ScrollBar1->SetKind(ui::ScrollBarKind::sbVertical);
    ScrollBar1->Min = 0;
    // Max is 107 - 16 = 91, and at that position the rows show items 91 to 106.
    ScrollBar1->Max = kItemCount - kRows;  // the last page ends at the last item
    ScrollBar1->LargeChange = kRows;
    ScrollBar1->OnChange = [this](ui::Control&) { Redraw(); };

    int y = kRowTop;
    // `y` is captured by reference, so the order of the calls below sets the top-to-bottom order,
    // 20 pixels apart. With a caption, a caption label is made plus a 72-wide value label at
    // kValueX; without one, there is a single 108-wide label at kSideX.
    auto side = [&](const char* name, const char* caption) {
        if (caption) label("", kSideX, y, kValueX - kSideX, B5(caption));
        ui::Label* l = caption ? label(name, kValueX, y, 72) : label(name, kSideX, y, 108);
        y += 20;
        return l;
    };
    Condition = side("Condition", "狀態");
    Condition->OnClick = [this](ui::Control&) { ConditionClick(); };
    Level = side("Level", nullptr);
    Level->OnMouseDown = press([this](bool r, ui::ShiftState) { LevelPress(r); });
    Money = side("Money", "金錢");
    Money->OnMouseDown = press([this](bool r, ui::ShiftState s) { MoneyPress(r, s); });
    Popularity = side("Popularity", "評價");
    Popularity->OnMouseDown = press([this](bool r, ui::ShiftState s) { PopularityPress(r, s); });
    Month = side("Month", nullptr);
    Month->OnMouseDown = press([this](bool r, ui::ShiftState) { MonthPress(r); });
    Day = side("Day", nullptr);
    Day->OnMouseDown = press([this](bool r, ui::ShiftState) { DayPress(r); });

    OnClose = [](ui::Form&, ui::CloseAction& action) { action = ui::CloseAction::caFree; };
    DebugForm = this;
}

TDebugForm::~TDebugForm() {
    if (DebugForm == this) DebugForm = nullptr;
}

void TDebugForm::Disp(int first) {
    // The position is set before Redraw so the rows match the first shown item.
    ScrollBar1->SetPosition(first);
    Redraw();
    Show();
    ui::Record("window", "參數");
}

ItemId TDebugForm::RowItem(int row) const {
    // The rows show the catalogue by number from the scroll bar's position.
    const int i = ScrollBar1->Position() + row;
    // Rows outside 0..15 and positions past item 106 give kNoItem, which the handlers treat as
    // nothing to do.
    return row >= 0 && row < kRows && i >= 0 && i < kItemCount ? ItemId::FromNumber(i) : kNoItem;
}

void TDebugForm::Redraw() {
    for (int k = 0; k < kRows; ++k) {
        const std::size_t r = static_cast<std::size_t>(k);
        const ItemId i = RowItem(k);
        ShowItemName(*DbItemName[r], i);
        // The name is still drawn for an empty row; only the stock and mark cells are cleared.
        if (i == kNoItem) {
            DbItemNumRow[r]->SetCaption({});
            DbItemShowRow[r]->SetCaption({});
            continue;
        }
        ShowItemStock(*DbItemNumRow[r], i);
        DbItemShowRow[r]->SetCaption(B5(IsItemUnlocked(i) ? "○" : "×"));
    }
    ShowConditionText(*Condition);
    Level->SetCaption("Lv. " + std::to_string(GameLevel()));
    Money->SetCaption(std::to_string(GameMoney()));
    Popularity->SetCaption(std::to_string(GameReputation()));
    // Months and days are stored from 0 and shown from 1.
    Month->SetCaption(std::to_string(MonthOfDay(GameDay()) + 1).append(B5("月")));
    Day->SetCaption(std::to_string(GameDay() % kDaysPerMonth + 1).append(B5("日")));
}

void TDebugForm::DbItemNumHeaderPress(bool right, ui::ShiftState shift) {
    // Shift steps every item's stock by 10 instead of 1.
    const int n = (shift & ui::ssShift) ? 10 : 1;
    for (ItemId i : AllItems()) AddItemStock(i, right ? -n : n);
    Redraw();
}

void TDebugForm::DbItemNumPress(int row, bool right, ui::ShiftState shift) {
    const ItemId i = RowItem(row);
    if (i == kNoItem) return;
    const int n = (shift & ui::ssShift) ? 10 : 1;
    AddItemStock(i, right ? -n : n);
    Redraw();
}

void TDebugForm::DbItemShowHeaderDblClick() {
    for (ItemId i : AllItems()) {
        // The header alternates: it unlocks all items, then locks all on the next double click,
        // whatever the current flags are.
        if (allKnownNext_)
            UnlockItem(i);
        else
            LockItem(i);
    }
    allKnownNext_ = !allKnownNext_;
    Redraw();
}

void TDebugForm::DbItemShowPress(int row) {
    const ItemId i = RowItem(row);
    if (i == kNoItem) return;
    if (IsItemUnlocked(i))
        LockItem(i);
    else
        UnlockItem(i);
    Redraw();
}

void TDebugForm::ConditionClick() {
    // The condition cycles 0, 1, 2, then back to 0.
    SetCondition(Wrap(GameCondition(), 1, 0, 2));
    Redraw();
}

void TDebugForm::LevelPress(bool right) {
    // A right press at level 1 wraps round to kMaxLevel.
    SetGameLevel(Wrap(GameLevel(), right ? -1 : 1, 1, kMaxLevel));
    Redraw();
}

void TDebugForm::MoneyPress(bool right, ui::ShiftState shift) {
    // Ctrl wins over Shift, so the steps are 10000, then 1000, then 100.
    const int n = (shift & ui::ssCtrl) ? 10000 : (shift & ui::ssShift) ? 1000 : 100;
    AddMoney(right ? -n : n);  // no lower bound: the money may go below 0
    Redraw();
}

void TDebugForm::PopularityPress(bool right, ui::ShiftState shift) {
    const int n = (shift & ui::ssShift) ? 10 : 1;
    AddReputation(right ? -n : n);
    Redraw();
}

void TDebugForm::MonthPress(bool right) {
    const int d = GameDay();
    // Only the month changes and the day within it is kept; a left press in month index 11 goes to
    // month 0 of the same year count.
    SetGameDay(Wrap(MonthOfDay(d), right ? -1 : 1, 0, 11) * kDaysPerMonth + d % kDaysPerMonth);
    Redraw();
}

void TDebugForm::DayPress(bool right) {
    const int d = GameDay();
    // Only the day changes, within 0..23, and the month is kept; a right press on day 0 goes to
    // day 23.
    SetGameDay(MonthOfDay(d) * kDaysPerMonth + Wrap(d % kDaysPerMonth, right ? -1 : 1, 0, 23));
    Redraw();
}
