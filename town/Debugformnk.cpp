/*
 * A debug window that runs a chosen slot of an event table, reads and sets flags, lists variables,
 * steps the game by one tick and shows or hides the event stage. The constructor builds every
 * control and records itself in DbgFm. It also installs three hooks: adding a check line, clearing
 * the memo and showing the type name. Each hook reaches the window only while DbgFm is set, and
 * the destructor removes them. Both the run button and Check go through RunSelectedSlot, differing
 * only in the ConditionOverride they leave in place while the slot runs. Each handler that uses
 * EventServerDbg, GameFlow or MainForm tests it for null first.
 */
#include "town/Debugformnk.h"

#include <array>
#include <cerrno>
#include <cstdlib>

#include "platform/Big5.h"
#include "platform/Screen.h"
#include "shop/Main.h"
#include "story/EventTables.h"
#include "town/EvControler.h"
#include "town/EventTables.h"
#include "town/Evsrvfm.h"

// The single window the hooks reach; while it is null every hook installed below does nothing.
TDbgFm* DbgFm = nullptr;

namespace {

constexpr int kListed = 16;  // flags and variables listed per press

// The selector's numbering: 2 is the move table and 3 the search table here.
const std::array<const char*, TDbgFm::kTypeCount> kTypeNames = {
    "觀看指令事件", "交談指令事件", "移動時的事件", "尋找指令事件", "每日起始事件",
    "回合前頭事件", "花圃事件",     "結局事件",     "交貨事件",     "顧客委託事件",
};

// Selector position to table; 7 and anything outside 0..9 give null, so RunSelectedSlot handles 7
// itself and treats the rest as empty slots.
EventTable* TableOfType(int type) {
    switch (type) {
        case 0:
            return &LookEvents;
        case 1:
            return &TalkEvents;
        case 2:
            return &MoveEvents;
        case 3:
            return &SearchEvents;
        case 4:
            return &DayStartEvents;
        case 5:
            return &TurnStartEvents;
        case 6:
            return &FlowerbedEvents;
        case 8:
            return &DeliveryEvents;
        case 9:
            return &CustomerRequestEvents;
        default:
            return nullptr;  // 7 is the endings table, of another entry type
    }
}

// The whole text as a decimal number; false for anything else.
bool ParseInt(const std::string& text, long& out) {
    if (text.empty()) return false;
    // Reset so a stale ERANGE from an earlier call cannot fail this parse.
    errno = 0;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    // The end pointer must have moved and reached the terminator: "12" parses, "12a" stops at 'a'
    // and fails, and an out-of-range value fails through errno.
    return end != text.c_str() && *end == 0 && errno == 0;
}

// A number field read leniently: anything not a number counts as 0.
int NumberIn(const ui::Edit* edit) {
    long n = 0;
    // Bounding to plus or minus 1e9 keeps the cast exact and keeps n + 15 in the listings below
    // int range, e.g. 1000000000 + 15 = 1000000015.
    if (!ParseInt(edit->Text(), n) || n < -1000000000L || n > 1000000000L) return 0;
    return static_cast<int>(n);
}

// Target of the event server's check-memo hook; lines are dropped when no window exists.
void DbgCheckMemo(const std::string& line) {
    if (DbgFm) DbgFm->m_MemChk->Add(line);
}

}  // namespace

std::string TDbgFm::EventTypeName(int type) {
    // An out-of-range position gives an empty caption rather than indexing past kTypeNames.
    if (type < 0 || type >= kTypeCount) return {};
    return ui::Utf8ToBig5(kTypeNames[type]);
}

TDbgFm::TDbgFm() {
    Name = "DbgFm";
    SetCaption("DbgFm");
    SetBorderStyle(ui::BorderStyle::bsSingle);
    SetClientWidth(360);
    SetClientHeight(440);
    // The whole game screen is the stage, so the window stands at its right edge.
    SetBounds(ui::kScreenWidth - Width(), 0, Width(), Height());
    SetVisible(false);

    auto button = [this](ui::Button*& b, const char* name, const std::string& caption, int x, int y,
                         int w, std::function<void()> click) {
        b = ui::Add<ui::Button>(this, name, caption, x, y, w, 22);
        // The click is copied into the handler, so it outlives the helper's call.
        b->OnClick = [click](ui::Control&) { click(); };
    };
    auto edit = [this](ui::Edit*& e, const char* name, const std::string& text, int x, int y,
                       int w) { e = ui::Add<ui::Edit>(this, name, text, x, y, w, 20); };
    // The captions of the fields are labels without a name.
    auto label = [this](const char* name, const std::string& caption, int x, int y, int w) {
        return ui::Add<ui::Label>(this, name, caption, x, y, w, 16);
    };

    // The event runner (the top row is left free for "pos:").
    m_LblTpName = label("m_LblTpName", "", 8, 20, 160);
    m_UDnTpSel = ui::Add<ui::UpDown>(this, "m_UDnTpSel", 170, 18, 18, 22);
    m_UDnTpSel->Min = 0;
    m_UDnTpSel->Max = kTypeCount - 1;
    edit(m_EdtEvIx, "m_EdtEvIx", "0", 194, 18, 150);
    button(m_BtnEvExec, "m_BtnEvExec", B5("實行"), 8, 44, 70, [this] { m_BtnEvExecClick(); });
    m_BtnEvExec->SetEnabled(false);
    button(m_BtnDbgMode, "m_BtnDbgMode", B5("除虫模式"), 84, 44, 80,
           [this] { m_BtnDbgModeClick(); });
    button(m_BtnChk, "m_BtnChk", "Check", 170, 44, 70, [this] { m_BtnChkClick(); });
    button(m_BtnTimer, "m_BtnTimer", "timer", 246, 44, 70, [this] { m_BtnTimerClick(); });

    // Date and time (the set buttons do nothing).
    edit(m_EdtM, "m_EdtM", "1", 8, 72, 40);
    label("", B5("月"), 50, 74, 16);
    edit(m_EdtD, "m_EdtD", "1", 68, 72, 40);
    label("", B5("日"), 110, 74, 16);
    button(m_BtnDaySet, "m_BtnDaySet", "day set", 130, 71, 70, [this] { m_BtnDaySetClick(); });
    edit(m_EdtTime, "m_EdtTime", "9", 206, 72, 40);
    button(m_BtnTimeSet, "m_BtnTimeSet", "time set", 250, 71, 70, [this] { m_BtnTimeSetClick(); });

    // Stage and shop, place and visitor figures.
    button(m_BtnEvFm, "m_BtnEvFm", "ev form", 8, 100, 80, [this] { m_BtnEvFmClick(); });
    button(m_BtnShpFm, "m_BtnShpFm", "shop form", 94, 100, 80, [this] { m_BtnShpFmClick(); });
    button(Button1, "Button1", "place", 8, 128, 60, [this] { Button1Click(); });
    edit(m_EdtPos, "m_EdtPos", "", 74, 129, 60);
    button(Button2, "Button2", "walk in", 140, 128, 70, [this] { Button2Click(); });
    button(Button3, "Button3", "leave", 216, 128, 70, [this] { Button3Click(); });

    // Flags and variables.
    edit(m_EdtFlNum, "m_EdtFlNum", "1", 8, 157, 60);
    button(m_BtnFlChk, "m_BtnFlChk", "flag check", 74, 156, 80, [this] { m_BtnFlChkClick(); });
    m_CbxFlag = ui::Add<ui::CheckBox>(this, "m_CbxFlag", "on", 160, 158, 40, 18);
    button(m_BtnFlSet, "m_BtnFlSet", "flag set", 204, 156, 70, [this] { m_BtnFlSetClick(); });
    edit(Edit1, "Edit1", "0", 8, 185, 60);
    button(m_BtnVal, "m_BtnVal", "var", 74, 184, 60, [this] { m_BtnValClick(); });
    button(m_BtnValSet, "m_BtnValSet", "var set", 140, 184, 70, [this] { m_BtnValSetClick(); });

    m_MemChk = ui::Add<ui::Memo>(this, "m_MemChk", 8, 212, 344, 220);
    m_MemChk->ReadOnly = true;

    OnPaint = [this](ui::Form&) {
        // Nothing is drawn while m_LastPos is negative; ShowTypeName sets it and repaints.
        if (m_LastPos >= 0) GetCanvas().TextOut(0, 0, "pos:" + std::to_string(m_LastPos));
    };

    DbgFm = this;
    // These hooks hold plain callbacks, so they reach the window only through DbgFm.
    TEventServerDbg::Hooks.CheckMemo = DbgCheckMemo;
    EventServerHooks.ClearCheckMemo = [] {
        if (DbgFm) DbgFm->m_MemChk->Clear();
    };
    g_GameFlowHooks.ShowTypeName = [] {
        if (DbgFm) DbgFm->ShowTypeName();
    };
}

TDbgFm::~TDbgFm() {
    // Only the window still registered clears the hooks, so destroying another instance leaves the
    // live one's hooks in place.
    if (DbgFm == this) {
        DbgFm = nullptr;
        TEventServerDbg::Hooks.CheckMemo = nullptr;
        EventServerHooks.ClearCheckMemo = nullptr;
        g_GameFlowHooks.ShowTypeName = nullptr;
    }
}

void TDbgFm::ShowTypeName() {
    const int pos = m_UDnTpSel->Position();
    // An unchanged position skips the caption update and repaint.
    if (pos == m_LastPos) return;
    m_LastPos = pos;
    m_LblTpName->SetCaption(EventTypeName(pos));
    Repaint();
}

bool TDbgFm::RunSelectedSlot() {
    const std::string text = m_EdtEvIx->Text();
    long index = -1;
    const bool number = ParseInt(text, index);
    // An index outside the table is an empty slot, never a read past it.
    const bool inTable = number && index >= 0 && index < kEventTableSlots;
    const int type = m_UDnTpSel->Position();
    bool ran = false;
    if (inTable) {
        // Endings hold EndingProc entries, not EventProc, so they are indexed directly.
        if (type == 7) {
            if (EndingProc p = EndingEvents[index]) {
                p();
                ran = true;
            }
        } else if (EventTable* table = TableOfType(type)) {
            if (EventProc p = (*table)[index]) {
                p();
                ran = true;
            }
        }
    }
    // Example: text "3" with type 9 and an empty CustomerRequestEvents[3] leaves "3" followed by
    // the Big5 message in the edit; that text no longer parses, so the next run reports the slot
    // missing until the number is retyped.
    if (!ran) m_EdtEvIx->SetText(text + B5("號事件並不存在"));
    return ran;
}

void TDbgFm::m_BtnDbgModeClick() {
    // The override stays at 1 until a run; only then is the run button usable.
    if (EventServerDbg) EventServerDbg->ConditionOverride = 1;
    m_BtnDbgMode->SetEnabled(false);
    m_BtnEvExec->SetEnabled(true);
}

void TDbgFm::m_BtnEvExecClick() {
    if (!EventServerDbg || !EventServerDbg->ConditionOverride) return;
    // Every condition of the slot holds; its EventBegin already clears the override.
    RunSelectedSlot();
    // The override and the buttons go back to their starting state whether or not a slot ran.
    if (EventServerDbg) EventServerDbg->ConditionOverride = 0;
    m_BtnDbgMode->SetEnabled(true);
    m_BtnEvExec->SetEnabled(false);
}

void TDbgFm::m_BtnChkClick() {
    if (!EventServerDbg) return;
    // The event's own conditions decide; a pending debug mode waits for "實行".
    const std::uint8_t pending = EventServerDbg->ConditionOverride;
    EventServerDbg->ConditionOverride = 0;
    RunSelectedSlot();
    if (EventServerDbg) EventServerDbg->ConditionOverride = pending;
}

void TDbgFm::m_BtnTimerClick() {
    // Timer1 is stopped around one manual Tick and always re-enabled afterwards, even if it was
    // off before.
    if (MainForm) MainForm->Timer1.SetEnabled(false);
    if (GameFlow) GameFlow->Tick();
    if (MainForm) MainForm->Timer1.SetEnabled(true);
}

void TDbgFm::m_BtnEvFmClick() {
    if (EventServerDbg) EventServerDbg->ShowStage();
}

void TDbgFm::m_BtnShpFmClick() {
    if (EventServerDbg) EventServerDbg->HideStage();
}

void TDbgFm::Button1Click() {
    if (GameFlow) m_EdtPos->SetText(std::to_string(GameFlow->Place.Number()));
}

void TDbgFm::Button2Click() {
    // Walk in passes 0 and leave passes 1, with the position read leniently so a blank field means
    // 0.
    if (EventServerDbg) EventServerDbg->ShopAction(NumberIn(m_EdtPos), 0);
}

void TDbgFm::Button3Click() {
    if (EventServerDbg) EventServerDbg->ShopAction(NumberIn(m_EdtPos), 1);
}

void TDbgFm::m_BtnFlChkClick() {
    m_MemChk->Clear();
    const int n = NumberIn(m_EdtFlNum);
    // The developer types the first flag's number: the list is of numbers, not a row.
    for (int k = 0; k < kListed; ++k) {
        // Example: n = 5 lists "0:5: T" through "15:20: F"; with no event server every line shows
        // F.
        const FlagId flag = FlagId::FromNumber(n + k);
        const bool on = EventServerDbg && EventServerDbg->TestFlg(flag);
        m_MemChk->Add(std::to_string(k) + ":" + std::to_string(n + k) + ": " + (on ? "T" : "F"));
    }
}

void TDbgFm::m_BtnFlSetClick() {
    // The developer types the flag's number.
    const FlagId flag = FlagId::FromNumber(NumberIn(m_EdtFlNum));
    // The check box's state is written as the flag's new value.
    if (EventServerDbg) EventServerDbg->SetFlg(flag, m_CbxFlag->Checked());
}

void TDbgFm::ListVariables() {
    m_MemChk->Clear();
    const int n = NumberIn(Edit1);
    for (int k = 0; k < kListed; ++k) {
        // With no event server every value lists as 0.
        const int value = EventServerDbg ? EventServerDbg->Variable(VarId::FromNumber(n + k)) : 0;
        m_MemChk->Add(std::to_string(k) + ":" + std::to_string(n + k) + ":" +
                      std::to_string(value));
    }
}

void TDbgFm::m_BtnValClick() { ListVariables(); }

// The set button only lists again; no variable is written.
void TDbgFm::m_BtnValSetClick() { ListVariables(); }
