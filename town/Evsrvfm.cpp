/*
 * Holds the event server's story state and its rules: flags as 32-bit words, day marks, variables,
 * countdown timers and order slots, with the daily turnover, new-game reset, the fixed-layout save
 * block and the Chk conditions that events test. The global EventServerDbg lets the free helpers
 * Flag and SetFlag reach the flags, and they do nothing while it is null. Most Chk methods return
 * true at once while ConditionOverride is set. DayChange counts the timers down and then arms and
 * drops orders, while LoadEventBlock keeps only orders whose numbers index known tables. DebugStep
 * can hold the server until the Next button is pressed.
 */
#include "town/Evsrvfm.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "core/Register.h"
#include "media/Qvpack.h"
#include "platform/Application.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "shop/Mixing.h"
#include "skin/BcImg.h"
#include "skin/BcPanel.h"
#include "skin/CHBCBTN.h"
#include "skin/CHBmpCnt.h"
#include "town/EvControler.h"
#include "town/EventTables.h"
#include "town/Whereabouts.h"

// Null until set; Flag then reports false and SetFlag does nothing.
TEventServerDbg* EventServerDbg = nullptr;

bool Flag(FlagId flag) { return EventServerDbg && EventServerDbg->TestFlg(flag); }
void SetFlag(FlagId flag) {
    if (EventServerDbg) EventServerDbg->SetFlg(flag, true);
}

bool IsShopRoom(PlaceId place) {
    return place == place::ShopInside || place == place::MixingRoom || place == place::HomeRooms;
}

TEventServerHooks EventServerHooks;
std::string TEventServerDbg::DiscFolder;
IdTable<MarkId, std::int32_t, kDayMarkCount> DayMarks{};
std::array<OrderSlot, kOrderSlotCount> Orders{};

namespace {

// ChkWeekday with a negative n accepts every weekday but this one.
constexpr int kRestWeekday = 5;
// Shelf-picture rows of the goods that count as a mixed item for the story.
constexpr int kMixedItemRows[] = {0, 1, 2, 6, 7, 8, 12, 13};

// NeverSet and numbers past kEventFlagCount can be neither set nor read as set.
bool IsSettableFlag(FlagId n) { return n != flag::NeverSet && n.IsIndexBelow(kEventFlagCount); }

// Fifteen 32-bit words, 60 bytes, in the same order GetOrder reads them: ten fields at offsets
// 0..40, Spare at 40, then the four tail words at 44..56.
void PutOrder(std::uint8_t* p, const OrderSlot& o) {
    const std::int32_t words[15] = {o.Id,       o.Reward,  o.AcceptedDay,   o.Deadline,
                                    o.Reserved, o.Kind,    o.Flag.Number(), o.Item.Number(),
                                    o.Quantity, o.Client,  o.Spare,         o.Tail[0],
                                    o.Tail[1],  o.Tail[2], o.Tail[3]};
    for (int i = 0; i < 15; ++i) ui::StoreI32(p + 4 * i, words[i]);
}

OrderSlot GetOrder(const std::uint8_t* p) {
    OrderSlot o;
    o.Id = ui::LoadI32(p + 0);
    o.Reward = ui::LoadI32(p + 4);
    o.AcceptedDay = ui::LoadI32(p + 8);
    o.Deadline = ui::LoadI32(p + 12);
    o.Reserved = ui::LoadI32(p + 16);
    o.Kind = ui::LoadI32(p + 20);
    o.Flag = FlagId::FromNumber(ui::LoadI32(p + 24));
    o.Item = ItemId::FromNumber(ui::LoadI32(p + 28));
    o.Quantity = ui::LoadI32(p + 32);
    o.Client = ui::LoadI32(p + 36);
    o.Spare = ui::LoadI32(p + 40);
    for (int i = 0; i < 4; ++i) o.Tail[i] = ui::LoadI32(p + 44 + 4 * i);
    return o;
}

// A loaded order is kept only when every number it indexes a table with is known.
bool IsKnownOrder(const OrderSlot& o) {
    return o.Id >= 1 && o.Id <= kOrderIdCount && o.Client >= 0 && o.Client < kOrderClientCount &&
           o.Item.IsIndexBelow(kOrderItemCount);
}

void ResetMixedItem() {
    if (GameFlow) GameFlow->MixedItem = kNoItem;
}

// A variable or day mark the server's tables have an entry for: the story's text may
// name any number.
bool InTable(VarId v) { return v.IsIndexBelow(kEventVariableCount); }
bool InTable(MarkId k) { return k.IsIndexBelow(kDayMarkCount); }

}  // namespace

// The work bitmap is filled black and copied into the source bitmap, so both stages start black
// before the brushes and layout are set up.
TEventServerDbg::TEventServerDbg() : m_Pack(std::make_unique<TQvPack>()) {
    DayMarks.fill(0);
    Orders.fill(OrderSlot{});
    BuildForm();
    m_Work = ui::Bitmap(kStageWidth, kStageHeight);
    m_Src = ui::Bitmap(kStageWidth, kStageHeight);
    m_Work.GetCanvas().Brush.Color = ui::clBlack;
    m_Work.GetCanvas().FillRect(ui::Rect{0, 0, kStageWidth, kStageHeight});
    m_Src = m_Work;
    MakeBrushes();
    m_TransitionRunning = 0;
    m_TransitionOn = 1;
    LayoutStage(false);
    ConnectWindows();
}

TEventServerDbg::~TEventServerDbg() = default;

// --- Flags, marks and variables ---

void TEventServerDbg::SetFlg(FlagId flag, bool on) {
    if (!IsSettableFlag(flag)) return;
    const int n = flag.Number();  // bit n & 31 of word n >> 5
    // E.g. flag 37 is bit 5 of word 1.
    const std::uint32_t bit = 1u << (n & 31);
    if (on)
        EventFlags[n >> 5] |= bit;
    else
        EventFlags[n >> 5] &= ~bit;
    ui::Record("flag", (on ? "set " : "clear ") + std::to_string(n));
    DebugStep((on ? "SetFlg1:" : "SetFlg0:") + std::to_string(n));
}

bool TEventServerDbg::TestFlg(FlagId flag) const {
    if (!IsSettableFlag(flag)) return false;
    const int n = flag.Number();  // bit n & 31 of word n >> 5
    return (EventFlags[n >> 5] >> (n & 31)) & 1u;
}

// Goes through SetFlg, so each clear is recorded and can stop the debug stepper.
void TEventServerDbg::ClearDailyFlags() {
    for (int k = 0; k < kDailyFlagCount; ++k) SetFlg(FlagOfRow(kDailyFlags, k), false);
}

void TEventServerDbg::SetDayMark(MarkId k) {
    // A mark stores the day it was set; ChkDayMark reads 0 as never set.
    if (InTable(k)) DayMarks[k] = GameDay();
}

void TEventServerDbg::ClearDayMark(MarkId k) {
    if (InTable(k)) DayMarks[k] = 0;
}

std::int32_t TEventServerDbg::Variable(VarId i) const { return InTable(i) ? EventVariable[i] : 0; }

bool TEventServerDbg::SetVariable(VarId i, std::int32_t value) {
    if (!InTable(i)) return false;
    EventVariable[i] = value;
    return true;
}

// --- Day change and new game ---

void TEventServerDbg::DayChange() {
    // Timers with FlagToClear NeverSet are empty and skipped. A timer with DaysLeft 3 becomes 2;
    // at 1 or below it fires: it clears its flag, sets FlagToSet if that is above NeverSet, and
    // empties the slot. Orders are handled only after all timers.
    ui::Srand(ui::GetTickCount() % 1000);
    ClearNpcMet();
    ClearDailyFlags();
    for (CountdownTimer& t : CountdownTimers) {
        if (t.FlagToClear == flag::NeverSet) continue;
        // Counted in 64 bits: a loaded record may hold any days-left value.
        const std::int64_t left = static_cast<std::int64_t>(t.DaysLeft) - 1;
        if (left >= 1) {
            t.DaysLeft = static_cast<std::int32_t>(left);
            continue;
        }
        SetFlg(t.FlagToClear, false);
        if (t.FlagToSet > flag::NeverSet) SetFlg(t.FlagToSet, true);
        t = CountdownTimer{};
    }
    ArmOrderFlags();
    DropOverdueOrders();
}

void TEventServerDbg::NewGameReset() {
    // Flag words 1 and 2 survive a new game: they are copied out before everything is zeroed and
    // written back before the place-open flags are set.
    std::uint8_t persistent[kPersistentFlagsSize];
    GetPersistentFlags(persistent, sizeof persistent);
    EventFlags.fill(0);
    CountdownTimers.fill(CountdownTimer{});
    EventVariable.fill(0);
    DayMarks.fill(0);
    Orders.fill(OrderSlot{});
    ResetMixedItem();
    PutPersistentFlags(persistent, sizeof persistent);
    for (int k = 0; k < kPlaceOpenFlagCount; ++k) SetFlg(FlagOfRow(kPlaceOpenFlags, k), true);
    SetFlg(flag::HotSpringOpen, false);
    SetFlg(flag::WizardHouseOpen, false);
}

// --- Save block and system file ---

bool TEventServerDbg::SaveEventBlock(std::uint8_t* buffer, std::size_t size) const {
    // The buffer must be exactly kEventSaveSize bytes; anything else writes nothing and returns
    // false.
    if (!buffer || size != kEventSaveSize) return false;
    for (int w = 0; w < kEventFlagWords; ++w)
        ui::StoreU32(buffer + kEventFlagsOffset + 4 * w, EventFlags[w]);
    for (int i = 0; i < kCountdownTimerCount; ++i) {
        std::uint8_t* p = buffer + kCountdownOffset + kCountdownRecordSize * i;
        ui::StoreI32(p, CountdownTimers[i].FlagToClear.Number());
        ui::StoreI32(p + 4, CountdownTimers[i].DaysLeft);
        ui::StoreI32(p + 8, CountdownTimers[i].FlagToSet.Number());
    }
    // Variable and mark i are the i-th word of their part.
    for (int i = 0; i < kEventVariableCount; ++i)
        ui::StoreI32(buffer + kVariablesOffset + 4 * i, EventVariable[VarId::FromNumber(i)]);
    for (int i = 0; i < kDayMarkCount; ++i)
        ui::StoreI32(buffer + kDayMarksOffset + 4 * i, DayMarks[MarkId::FromNumber(i)]);
    for (int i = 0; i < kOrderSlotCount; ++i)
        PutOrder(buffer + kOrdersOffset + kOrderSlotSize * i, Orders[i]);
    return true;
}

bool TEventServerDbg::LoadEventBlock(const std::uint8_t* buffer, std::size_t size) {
    if (!buffer || size != kEventSaveSize) return false;
    for (int w = 0; w < kEventFlagWords; ++w)
        EventFlags[w] = ui::LoadU32(buffer + kEventFlagsOffset + 4 * w);
    for (int i = 0; i < kCountdownTimerCount; ++i) {
        const std::uint8_t* p = buffer + kCountdownOffset + kCountdownRecordSize * i;
        CountdownTimers[i] = {FlagId::FromNumber(ui::LoadI32(p)), ui::LoadI32(p + 4),
                              FlagId::FromNumber(ui::LoadI32(p + 8))};
    }
    for (int i = 0; i < kEventVariableCount; ++i)
        EventVariable[VarId::FromNumber(i)] = ui::LoadI32(buffer + kVariablesOffset + 4 * i);
    for (int i = 0; i < kDayMarkCount; ++i)
        DayMarks[MarkId::FromNumber(i)] = ui::LoadI32(buffer + kDayMarksOffset + 4 * i);
    // Unknown orders are dropped and the held ones close up, so free slots follow.
    Orders.fill(OrderSlot{});
    int held = 0;
    for (int i = 0; i < kOrderSlotCount; ++i) {
        const OrderSlot o = GetOrder(buffer + kOrdersOffset + kOrderSlotSize * i);
        if (IsKnownOrder(o)) Orders[held++] = o;
    }
    ResetMixedItem();
    return true;
}

bool TEventServerDbg::GetPersistentFlags(std::uint8_t* buffer, std::size_t size) const {
    if (!buffer || size != kPersistentFlagsSize) return false;
    // Words 1 and 2 hold flags 32..95.
    ui::StoreU32(buffer, EventFlags[1]);
    ui::StoreU32(buffer + 4, EventFlags[2]);
    return true;
}

bool TEventServerDbg::PutPersistentFlags(const std::uint8_t* buffer, std::size_t size) {
    if (!buffer || size != kPersistentFlagsSize) return false;
    EventFlags[1] = ui::LoadU32(buffer);
    EventFlags[2] = ui::LoadU32(buffer + 4);
    return true;
}

// --- Conditions ---

bool TEventServerDbg::ChkFlg(FlagId n, bool want) const {
    // ConditionOverride makes this and most other checks pass unconditionally.
    if (ConditionOverride) return true;
    // Flag 0 exists but is never set, so it always tests clear.
    if (!n.IsIndexBelow(kEventFlagCount)) return false;
    return TestFlg(n) == want;
}

bool TEventServerDbg::ChkNot(bool b) const { return ConditionOverride || !b; }

bool TEventServerDbg::ChkPlace(PlaceId place) const {
    if (ConditionOverride) return true;
    return GameFlow && GameFlow->Place == place;
}

bool TEventServerDbg::ChkDay(int first, int length) const {
    if (ConditionOverride) return true;
    // Sums are taken in 64 bits so first + length cannot overflow; first 10 and length 3 accept
    // days 10, 11 and 12.
    const std::int64_t today = GameDay();
    return first <= today && today < static_cast<std::int64_t>(first) + length;
}

bool TEventServerDbg::ChkHour(int from, int to) const {
    if (ConditionOverride) return true;
    const int hour = GameHour();
    return from <= hour && hour <= to;
}

bool TEventServerDbg::ChkWeekday(int n) const {
    if (ConditionOverride) return true;
    const int weekday = GameDay() % kDaysPerWeek;
    // A negative n means any day except the rest weekday.
    return n >= 0 ? weekday == n : weekday != kRestWeekday;
}

bool TEventServerDbg::ChkDayMark(MarkId k, int offset, int length) const {
    if (ConditionOverride) return true;
    // E.g. a mark set on day 20 with offset 2 and length 3 accepts days 22 to 24.
    if (!InTable(k) || DayMarks[k] == 0) return false;
    const std::int64_t today = GameDay();
    const std::int64_t first = static_cast<std::int64_t>(DayMarks[k]) + offset;
    return first <= today && today < first + length;
}

// b is a constant, or with bIsVariable the number of a second variable; both must be in the table.
// Mode 0 tests at least, 1 at most, 2 equal, and any other mode fails.
bool TEventServerDbg::ChkVar(VarId a, int b, int mode, bool bIsVariable) const {
    if (ConditionOverride) return true;
    if (!InTable(a)) return false;
    const VarId other = VarId::FromNumber(b);
    if (bIsVariable && !InTable(other)) return false;
    const std::int32_t v = bIsVariable ? EventVariable[other] : b;
    const std::int32_t x = EventVariable[a];
    switch (mode) {
        case 0:
            return x >= v;
        case 1:
            return x <= v;
        case 2:
            return x == v;
        default:
            return false;
    }
}

bool TEventServerDbg::ChkLevel(int n) const { return ConditionOverride || GameLevel() >= n; }

bool TEventServerDbg::ChkMoney(int n) const { return ConditionOverride || GameMoney() >= n; }

bool TEventServerDbg::ChkReputation(int n) const {
    return ConditionOverride || GameReputation() >= n;
}

bool TEventServerDbg::ChkItem(ItemId item, int n) const {
    if (ConditionOverride) return true;
    if (!IsCatalogItem(item)) return false;
    return ItemStock(item) >= n;
}

bool TEventServerDbg::ChkMixing() const { return ConditionOverride || MixHoursLeft() != 0; }

bool TEventServerDbg::ChkRandom(int n) const {
    if (ConditionOverride) return true;
    // Rand() % 100 + 1 runs 1..100, so n of 60 passes on 60 of the 100 values.
    return n >= ui::Rand() % 100 + 1;
}

// Unlike the other checks this ignores ConditionOverride; it passes only when the mixed item's
// shelf row is one of kMixedItemRows.
bool TEventServerDbg::ChkMixedItem() const {
    if (!GameFlow) return false;
    const ItemId item = GameFlow->MixedItem;
    if (!IsCatalogItem(item)) return false;
    const int row = ItemShelfRow(item);
    return std::find(std::begin(kMixedItemRows), std::end(kMixedItemRows), row) !=
           std::end(kMixedItemRows);
}

bool TEventServerDbg::IsRecipeKnown(ItemId item) const {
    return IsCatalogItem(item) && IsItemUnlocked(item);
}

bool TEventServerDbg::IsPictureSeen(int k) const {
    if (ConditionOverride) return true;
    // Picture k is the k-th row of kPersistentFlags; k outside that table is never seen.
    return k >= 0 && k < kPersistentFlags.Count() && TestFlg(FlagOfRow(kPersistentFlags, k));
}

// --- Debug window ---

void TEventServerDbg::DebugStep(const std::string& text) {
    // The step mark is cleared first; with the debug box checked, the caption shows the command
    // and the loop waits until m_BtnNxtClick sets the mark.
    m_Step = 0;
    if (!m_CbxDbg || !m_CbxDbg->Checked()) return;
    m_LblCommand->SetCaption(text);
    // Messages go on meanwhile, so "Next Step" can be pressed.
    if (ui::HaveApp()) ui::App().PumpUntil([this] { return m_Step != 0; }, "DebugStep");
}

void TEventServerDbg::m_BtnNxtClick() { m_Step = 1; }
