/*
 * Tests the event server's condition checks at the edges of their ranges and on ids outside them,
 * using a shared table in which each case pairs an arrange step with a check and its expected
 * answer. Two tests replay the whole table: once plainly, and once with the condition override on.
 * Before each case the fixture is torn down and set up again, so the case starts from a newly made
 * controller and the SetUp values. The cases rely on this: a flag set in one case reads clear in
 * the next. The remaining tests cover the checks the override leaves alone, the shelf rows of
 * mixed items, the single random draw and a missing controller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Register.h"
#include "platform/Random.h"
#include "shop/GameState.h"
#include "shop/Mixing.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"

namespace {

// SetUp's values are the edges the "at" and "above" cases probe. For example, ChkLevel(5) holds
// and ChkLevel(6) fails, and likewise money 1000/1001, reputation 40/41 and four FloraeFlowers
// against five.
class ConditionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameFlow = new TEvControler();
        ev = EventServerDbg;
        SetGameDay(30);
        SetGameHour(12);
        SetGameLevel(5);
        SetMoney(1000);
        SetReputation(40);
        SetItemStock(item::FloraeFlowers, 4);
        // The lock and unlock here set what IsRecipeKnown answers in the exempt test.
        LockItem(item::InfatuationPotion);
        UnlockItem(item::MemoryPotion);
    }
    void TearDown() override {
        while (MixHoursLeft() > 0) MixStep();
        delete GameFlow;
        GameFlow = nullptr;
    }
    // Copied from EventServerDbg after the controller is made. The table's lambdas reach the
    // server through the global instead, since they are built outside the fixture.
    TEventServerDbg* ev = nullptr;
};

// One row of the shared table: arrange runs on fresh state, test is the check, and expect is its
// answer with the override off.
struct Case {
    std::string what;
    std::function<void()> arrange;
    std::function<bool()> test;
    bool expect;
};

std::vector<Case> BoundaryCases() {
    // This is a reference to the global pointer, not a copy. The [&] lambdas read EventServerDbg
    // when they run, after the loop has made the case's controller.
    auto& ev = EventServerDbg;
    auto day = [](int d) { return [d] { SetGameDay(d); }; };
    auto hour = [](int h) { return [h] { SetGameHour(h); }; };
    // Day and hour windows include both ends. ChkDay(24, 24) holds on days 24 through 47 (24 + 24
    // − 1) and fails on 23 and 48. After a mark set on day 10, ChkDayMark(mark, 21, 3) holds on
    // days 31 to 33, while a mark set on day 0 reads as unarmed. ChkVar's third argument picks >=
    // (0), <= (1) or = (2), and any other mode fails. When ChkVar's last argument is true, its
    // second argument is a variable index, and an index outside the variables fails.
    auto none = [] {};
    // clang-format off
    return {
        {"ChkFlg set want set", [&] { ev->SetFlg(flag::FloraeBlindVisit, true); }, [&] { return ev->ChkFlg(flag::FloraeBlindVisit, true); }, true},
        {"ChkFlg clear want set", none, [&] { return ev->ChkFlg(flag::FloraeBlindVisit, true); }, false},
        {"ChkFlg clear want clear", none, [&] { return ev->ChkFlg(flag::FloraeBlindVisit, false); }, true},
        {"ChkFlg 0 want set", none, [&] { return ev->ChkFlg(flag::NeverSet, true); }, false},
        {"ChkFlg 0 want clear", none, [&] { return ev->ChkFlg(flag::NeverSet, false); }, true},
        {"ChkFlg 0 stays clear", [&] { ev->SetFlg(flag::NeverSet, true); }, [&] { return ev->ChkFlg(flag::NeverSet, false); }, true},
        {"ChkFlg 1024 want clear", none, [&] { return ev->ChkFlg(FlagId::FromNumber(1024), false); }, false},
        {"ChkFlg -1 want clear", none, [&] { return ev->ChkFlg(FlagId::FromNumber(-1), false); }, false},
        {"ChkNot false", none, [&] { return ev->ChkNot(false); }, true},
        {"ChkNot true", none, [&] { return ev->ChkNot(true); }, false},
        {"ChkPlace here", [] { GameFlow->Place = place::Forest; }, [&] { return ev->ChkPlace(place::Forest); }, true},
        {"ChkPlace elsewhere", [] { GameFlow->Place = place::Forest; }, [&] { return ev->ChkPlace(place::LandTown); }, false},
        {"ChkDay first day", day(24), [&] { return ev->ChkDay(24, 24); }, true},
        {"ChkDay last day", day(47), [&] { return ev->ChkDay(24, 24); }, true},
        {"ChkDay day after", day(48), [&] { return ev->ChkDay(24, 24); }, false},
        {"ChkDay day before", day(23), [&] { return ev->ChkDay(24, 24); }, false},
        {"ChkDay huge length", day(287), [&] { return ev->ChkDay(1, 0x7FFFFFFF); }, true},
        {"ChkHour from", hour(18), [&] { return ev->ChkHour(18, 22); }, true},
        {"ChkHour to", hour(22), [&] { return ev->ChkHour(18, 22); }, true},
        {"ChkHour after", hour(23), [&] { return ev->ChkHour(18, 22); }, false},
        {"ChkHour before", hour(17), [&] { return ev->ChkHour(18, 22); }, false},
        {"ChkWeekday(-1) rest day 5", day(5), [&] { return ev->ChkWeekday(-1); }, false},
        {"ChkWeekday(-1) rest day 11", day(11), [&] { return ev->ChkWeekday(-1); }, false},
        {"ChkWeekday(-1) day 12", day(12), [&] { return ev->ChkWeekday(-1); }, true},
        {"ChkWeekday(5) day 17", day(17), [&] { return ev->ChkWeekday(5); }, true},
        {"ChkWeekday(5) day 16", day(16), [&] { return ev->ChkWeekday(5); }, false},
        {"ChkWeekday(0) day 6", day(6), [&] { return ev->ChkWeekday(0); }, true},
        {"ChkDayMark unarmed", day(0), [&] { return ev->ChkDayMark(mark::PurificationDay, 0, 5); }, false},
        {"ChkDayMark set on day 0", [&] { SetGameDay(0); ev->SetDayMark(mark::PurificationDay); }, [&] { return ev->ChkDayMark(mark::PurificationDay, 0, 5); }, false},
        {"ChkDayMark first day", [&] { SetGameDay(10); ev->SetDayMark(mark::PurificationDay); SetGameDay(31); }, [&] { return ev->ChkDayMark(mark::PurificationDay, 21, 3); }, true},
        {"ChkDayMark last day", [&] { SetGameDay(10); ev->SetDayMark(mark::PurificationDay); SetGameDay(33); }, [&] { return ev->ChkDayMark(mark::PurificationDay, 21, 3); }, true},
        {"ChkDayMark past", [&] { SetGameDay(10); ev->SetDayMark(mark::PurificationDay); SetGameDay(34); }, [&] { return ev->ChkDayMark(mark::PurificationDay, 21, 3); }, false},
        {"ChkDayMark early", [&] { SetGameDay(10); ev->SetDayMark(mark::PurificationDay); SetGameDay(30); }, [&] { return ev->ChkDayMark(mark::PurificationDay, 21, 3); }, false},
        {"ChkDayMark index 10", [] { DayMarks.fill(30); }, [&] { return ev->ChkDayMark(MarkId::FromNumber(10), 0, 5); }, false},
        {"ChkDayMark index -1", [] { DayMarks.fill(30); }, [&] { return ev->ChkDayMark(MarkId::FromNumber(-1), 0, 5); }, false},
        {"ChkDayMark huge mark", [] { DayMarks[mark::FirstAttackDay] = 0x7FFFFFFF; }, [&] { return ev->ChkDayMark(mark::FirstAttackDay, 0x7FFFFFFF, 5); }, false},
        {"ChkVar >= at", [&] { ev->EventVariable[var::GardenVisitCount] = 2; }, [&] { return ev->ChkVar(var::GardenVisitCount, 2, 0, false); }, true},
        {"ChkVar >= below", [&] { ev->EventVariable[var::GardenVisitCount] = 1; }, [&] { return ev->ChkVar(var::GardenVisitCount, 2, 0, false); }, false},
        {"ChkVar <= at", [&] { ev->EventVariable[var::BedsideVisitCount] = 2; }, [&] { return ev->ChkVar(var::BedsideVisitCount, 2, 1, false); }, true},
        {"ChkVar <= above", [&] { ev->EventVariable[var::BedsideVisitCount] = 3; }, [&] { return ev->ChkVar(var::BedsideVisitCount, 2, 1, false); }, false},
        {"ChkVar = variables", [&] { ev->EventVariable[var::GardenVisitCount] = -4; ev->EventVariable[var::CocotteMeetingCount] = -4; }, [&] { return ev->ChkVar(var::GardenVisitCount, var::CocotteMeetingCount.Number(), 2, true); }, true},
        {"ChkVar = variables differ", [&] { ev->EventVariable[var::GardenVisitCount] = -4; ev->EventVariable[var::CocotteMeetingCount] = 4; }, [&] { return ev->ChkVar(var::GardenVisitCount, var::CocotteMeetingCount.Number(), 2, true); }, false},
        {"ChkVar mode 3", none, [&] { return ev->ChkVar(var::GardenVisitCount, 0, 3, false); }, false},
        {"ChkVar a out of range", none, [&] { return ev->ChkVar(VarId::FromNumber(64), 0, 2, false); }, false},
        {"ChkVar b variable out of range", none, [&] { return ev->ChkVar(var::FlowerGiftCount, -1, 2, true); }, false},
        {"ChkVar b value out of variable range", none, [&] { return ev->ChkVar(var::FlowerGiftCount, -1, 0, false); }, true},
        {"ChkLevel at", none, [&] { return ev->ChkLevel(5); }, true},
        {"ChkLevel above", none, [&] { return ev->ChkLevel(6); }, false},
        {"ChkMoney at", none, [&] { return ev->ChkMoney(1000); }, true},
        {"ChkMoney above", none, [&] { return ev->ChkMoney(1001); }, false},
        {"ChkReputation at", none, [&] { return ev->ChkReputation(40); }, true},
        {"ChkReputation above", none, [&] { return ev->ChkReputation(41); }, false},
        {"ChkItem at", none, [&] { return ev->ChkItem(item::FloraeFlowers, 4); }, true},
        {"ChkItem above", none, [&] { return ev->ChkItem(item::FloraeFlowers, 5); }, false},
        {"ChkItem key item", [] { SetItemStock(item::HeipiFur, 1); }, [&] { return ev->ChkItem(item::HeipiFur, 255); }, true},
        {"ChkItem id 107", none, [&] { return ev->ChkItem(ItemId::FromNumber(107), 0); }, false},
        {"ChkItem id -1", none, [&] { return ev->ChkItem(kNoItem, 0); }, false},
        {"ChkMixing running", [] { StartMixJob(item::BlackCatJuice, 1, 10); }, [&] { return ev->ChkMixing(); }, true},
        {"ChkMixing idle", [] { StartMixJob(item::BlackCatJuice, 1, 10); MixStep(); }, [&] { return ev->ChkMixing(); }, false},
        {"ChkRandom 100", none, [&] { return ev->ChkRandom(100); }, true},
        {"ChkRandom 0", none, [&] { return ev->ChkRandom(0); }, false},
        {"IsPictureSeen set", [&] { ev->SetFlg(FlagOfRow(kPersistentFlags, 7), true); }, [&] { return ev->IsPictureSeen(7); }, true},
        {"IsPictureSeen clear", none, [&] { return ev->IsPictureSeen(8); }, false},
        {"IsPictureSeen past the flags", none, [&] { return ev->IsPictureSeen(0x7FFFFFF0); }, false},
    };
    // clang-format on
}

TEST_F(ConditionTest, BoundaryCases) {
    for (const Case& c : BoundaryCases()) {
        // The first case is included, so the fixture's own setup is replaced too. The fixture's
        // TearDown later removes the last case's controller.
        TearDown();
        SetUp();
        c.arrange();
        EXPECT_EQ(c.test(), c.expect) << c.what;
    }
}

TEST_F(ConditionTest, OverrideForcesEveryTestTrueAndDrawsNothing) {
    for (const Case& c : BoundaryCases()) {
        TearDown();
        SetUp();
        c.arrange();
        // The override is set after arrange, so the state is the case's own. Every check must then
        // answer true, even those expected false. No check may move the random state, ChkRandom(0)
        // included.
        ev->ConditionOverride = 1;
        const auto state = ui::RandState();
        EXPECT_TRUE(c.test()) << c.what;
        EXPECT_EQ(ui::RandState(), state) << c.what;
    }
}

// ChkMixedItem, IsRecipeKnown and TestFlg are left out of the override and still answer from the
// game state.
TEST_F(ConditionTest, ExemptTestsReadTheirStateUnderOverride) {
    ev->ConditionOverride = 1;
    EXPECT_FALSE(ev->ChkMixedItem());  // nothing mixed since the new game
    EXPECT_FALSE(ev->IsRecipeKnown(item::InfatuationPotion));
    EXPECT_TRUE(ev->IsRecipeKnown(item::MemoryPotion));
    EXPECT_FALSE(ev->TestFlg(flag::FloraeBlindVisit));
    EXPECT_FALSE(ev->TestFlg(flag::NeverSet));
    ev->SetFlg(flag::FloraeBlindVisit, true);
    EXPECT_TRUE(ev->TestFlg(flag::FloraeBlindVisit));
}

TEST_F(ConditionTest, MixedItemCountsOnlyItsShelfRows) {
    for (int id = 0; id < 64; ++id) {
        GameFlow->SetMixedItem(ItemId::FromNumber(id));
        const int row = ItemShelfRow(ItemId::FromNumber(id));
        // Only items on shelf rows 0–2, 6–8, 12 and 13 count as mixed.
        const bool expected = row == 0 || row == 1 || row == 2 || row == 6 || row == 7 ||
                              row == 8 || row == 12 || row == 13;
        EXPECT_EQ(ev->ChkMixedItem(), expected) << id;
    }
    // Both an id set straight on the field, outside the catalogue, and kNoItem answer false.
    GameFlow->MixedItem =
        ItemId::FromNumber(200);  // written past the setter: never indexes the catalogue
    EXPECT_FALSE(ev->ChkMixedItem());
    GameFlow->MixedItem = kNoItem;
    EXPECT_FALSE(ev->ChkMixedItem());
}

TEST_F(ConditionTest, RecipeKnownOutOfRangeIsFalse) {
    EXPECT_FALSE(ev->IsRecipeKnown(kNoItem));
    EXPECT_FALSE(ev->IsRecipeKnown(ItemId::FromNumber(107)));
}

TEST_F(ConditionTest, ChkRandomDrawsExactlyOncePerCall) {
    for (int n : {0, 1, 50, 60, 100, 101}) {
        // Reseeding with the state read before the call and drawing once must reach the same state
        // as the call, which proves ChkRandom drew exactly once. Its answer is n >= draw % 100 +
        // 1. For example, draw % 100 == 59 gives a threshold of 60: true for 60, 100 and 101,
        // false for 0, 1 and 50.
        ui::Srand(4242 + n);
        const std::uint32_t before = ui::RandState();
        const bool got = ev->ChkRandom(n);
        const std::uint32_t after = ui::RandState();
        ui::Srand(before);
        const int draw = ui::Rand();
        EXPECT_EQ(after, ui::RandState()) << n;
        EXPECT_EQ(got, n >= draw % 100 + 1) << n;
    }
}

// Since draw % 100 + 1 lies in 1..100, a chance of 100 meets every draw and 0 meets none. This
// test checks that over 500 calls from a fixed seed.
TEST_F(ConditionTest, ChkRandomHundredAlwaysZeroNever) {
    ui::Srand(1);
    for (int i = 0; i < 500; ++i) {
        EXPECT_TRUE(ev->ChkRandom(100));
        EXPECT_FALSE(ev->ChkRandom(0));
    }
}

TEST_F(ConditionTest, PlaceWithoutControllerIsNowhere) {
    // With no controller there is no place and no mixed item to read, so both checks answer false.
    // The pointer is put back afterwards so that TearDown deletes it.
    TEvControler* keep = GameFlow;
    GameFlow = nullptr;
    EXPECT_FALSE(ev->ChkPlace(place::ShopInside));
    EXPECT_FALSE(ev->ChkMixedItem());
    GameFlow = keep;
}

}  // namespace
