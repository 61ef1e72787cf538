/*
 * Checks the hourly clock in AdvanceHour and the calendar rules it runs. Recorder hooks write each
 * step the clock calls into a shared log, so a test can compare the exact order of an hour's
 * rules. Other tests read game state afterwards: open hours, reputation on the rest day, market
 * draws, slot copies, the monthly fashion reset and variant draw, rest upstairs, and the clock
 * past the last day. SetUp clears every hook and seeds the random source with a fixed number, and
 * each test installs only the hooks it needs.
 */
#include "shop/Calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Register.h"
#include "platform/Random.h"
#include "shop/Fashion.h"
#include "shop/GameState.h"
#include "shop/Market.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// Every hook writes its name into the log, so a test sees the clock's order of rules.
std::vector<std::string> g_log;
int g_spawnBusy = 0;  // SpawnHourlyCustomers answers true this many times per hour
// Counts down within one hour: ResetTickPhase refills it from g_spawnBusy, and each Spawn call
// uses one.
int g_spawnLeft = 0;
// What IsShop2FVisible answers, so a test can put the player upstairs.
bool g_upstairs = false;

void InstallRecorder() {
    g_log.clear();
    g_ClockHooks.ResetTickPhase = [] {
        g_log.push_back("ResetTickPhase");
        // Refilled here because the clock calls ResetTickPhase first in each hour, before any
        // Spawn.
        g_spawnLeft = g_spawnBusy;
    };
    g_ClockHooks.SpawnHourlyCustomers = [](bool finish) {
        g_log.push_back(finish ? "Spawn(true)" : "Spawn(false)");
        // Post-decrement: with two busy answers the calls return true, true, then false once the
        // counter has reached 0, so the clock calls Spawn three times.
        return g_spawnLeft-- > 0;
    };
    g_ClockHooks.RedrawShop = [] { g_log.push_back("RedrawShop"); };
    g_ClockHooks.AnimateHourChange = [] { g_log.push_back("AnimateHourChange"); };
    g_ClockHooks.SetShopOpen = [] { g_log.push_back("SetShopOpen"); };
    g_ClockHooks.SetShopClosed = [] { g_log.push_back("SetShopClosed"); };
    g_ClockHooks.GenerateDailyDemand = [] { g_log.push_back("GenerateDailyDemand"); };
    g_ClockHooks.SettleDailyFashion = [] { g_log.push_back("SettleDailyFashion"); };
    g_ClockHooks.IsShop2FVisible = [] {
        g_log.push_back("IsShop2FVisible");
        return g_upstairs;
    };
    g_ClockHooks.RenewWatch = [] { g_log.push_back("RenewWatch"); };
    g_ClockHooks.ClearDoorBell = [] { g_log.push_back("ClearDoorBell"); };
    g_ClockHooks.RenewCalender = [] { g_log.push_back("RenewCalender"); };
}

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_ClockHooks = {};
        // A fixed seed keeps the random draws the same on every run.
        ui::Srand(99);
        InitGameState();
        g_spawnBusy = 0;
        g_upstairs = false;
        SetBoostCountdown(200);  // no boosts unless a test wants them
    }
    void TearDown() override { g_ClockHooks = {}; }
    static void GoTo(int day, int hour) {
        g_GameState.Day = day;
        g_GameState.Hour = hour;
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(CalendarTest, HourlyRulesRunInOrder) {
    InstallRecorder();
    g_spawnBusy = 2;

    GoTo(1, 9);  // 09:00 -> 10:00 of an open day
    AdvanceHour();
    // Spawn is called for as long as it answers true, so g_spawnBusy of 2 gives three calls. The
    // hour to 10:00 opens the shop and generates that day's demand before the upstairs check.
    EXPECT_EQ(g_log, (Log{"ResetTickPhase", "Spawn(true)", "Spawn(true)", "Spawn(true)",
                          "RedrawShop", "AnimateHourChange", "SetShopOpen", "GenerateDailyDemand",
                          "IsShop2FVisible", "RenewWatch", "ClearDoorBell"}));

    g_spawnBusy = 0;
    g_log.clear();
    GoTo(1, 18);  // closing time: 19:00
    AdvanceHour();
    // At 19:00 the shop closes and the day's fashion is settled.
    EXPECT_EQ(g_log, (Log{"ResetTickPhase", "Spawn(true)", "RedrawShop", "AnimateHourChange",
                          "SetShopClosed", "SettleDailyFashion", "IsShop2FVisible", "RenewWatch",
                          "ClearDoorBell"}));

    g_log.clear();
    GoTo(1, 23);  // midnight: the day changes before any rule of 00:00
    AdvanceHour();
    EXPECT_EQ(g_log, (Log{"ResetTickPhase", "Spawn(true)", "RedrawShop", "AnimateHourChange",
                          "RenewCalender", "SetShopClosed", "IsShop2FVisible", "RenewWatch",
                          "ClearDoorBell"}));
    // 23:00 plus one hour wraps to hour 0 of the next day.
    EXPECT_EQ(GameDay(), 2);
    EXPECT_EQ(GameHour(), 0);
}

TEST_F(CalendarTest, OneDayCallsEachDailyRuleOnce) {
    InstallRecorder();
    GoTo(3, 0);
    for (int h = 0; h < 24; ++h) AdvanceHour();
    auto count = [](const char* name) {
        int n = 0;
        for (const std::string& s : g_log) n += s == name;
        return n;
    };
    EXPECT_EQ(count("ResetTickPhase"), 24);
    EXPECT_EQ(count("RenewWatch"), 24);
    // Open hours are 10:00 through 18:00, nine of the 24. The other 15 set the shop closed, so
    // each hour makes exactly one of the two calls.
    EXPECT_EQ(count("SetShopOpen"), 9);
    EXPECT_EQ(count("SetShopClosed"), 15);
    EXPECT_EQ(count("GenerateDailyDemand"), 1);
    EXPECT_EQ(count("SettleDailyFashion"), 1);
    EXPECT_EQ(count("RenewCalender"), 1);
    EXPECT_EQ(GameDay(), 4);
}

TEST_F(CalendarTest, OpenHoursOverTheWholeYear) {
    // Static, so the captureless hook lambdas can reach them.
    static std::vector<std::pair<int, int>> opened, demanded;
    opened.clear();
    demanded.clear();
    g_ClockHooks.SetShopOpen = [] { opened.push_back({GameDay(), GameHour()}); };
    g_ClockHooks.GenerateDailyDemand = [] { demanded.push_back({GameDay(), GameHour()}); };
    GoTo(0, 9);
    while (GameDay() < kGameDays - 1 || GameHour() < 23) AdvanceHour();

    std::vector<std::pair<int, int>> expected, expectedDemand;
    for (int d = 0; d < kGameDays; ++d) {
        // Every sixth day (d % 6 == 5) and day 48 stay closed. Each other day opens from 10:00 to
        // 18:00 and generates demand once, at 10:00.
        if (d % 6 == 5 || d == 48) continue;
        for (int h = 10; h <= 18; ++h) expected.push_back({d, h});
        expectedDemand.push_back({d, 10});
    }
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(demanded, expectedDemand);
    // Of the 288 days, 48 are sixth days, and day 48 (48 % 6 = 0) is one more closed day. That
    // leaves 239 open days of nine hours each.
    EXPECT_EQ(opened.size(), (288u - 48u - 1u) * 9u);
}

TEST_F(CalendarTest, WeeklyReputationOnTheRestDay) {
    struct Case {
        int reputation, sold, expected;
    };
    // At reputation 10, 49 sales add nothing, 50 to 99 add one and 100 add two. Reputation 100
    // does not rise above 100, and reputation 0 with no sales becomes 2.
    const Case cases[] = {
        {10, 100, 12}, {10, 99, 11},     {10, 50, 11},    {10, 49, 10},
        {0, 0, 2},     {100, 1000, 100}, {100, 999, 100},
    };
    for (const Case& c : cases) {
        // Reputation and sales are folded into one number to tell the cases apart in a failure.
        SCOPED_TRACE(c.reputation * 10000 + c.sold);
        InitGameState();
        SetBoostCountdown(200);
        SetReputation(c.reputation);
        // Sales spread over days 6..10, plus sales that must not count: today and day 5.
        for (int k = 0; k < c.sold; ++k)
            AddDailySoldCount(ItemId::FromNumber(k % 64), 6 + k % 5, 1);
        AddDailySoldCount(item::VigourPerfume, 11, 50);
        AddDailySoldCount(item::VigourPerfume, 5, 50);
        AddDailySoldCount(item::FloraeFlowers, 8, 50);  // a material is not goods
        // Day 11 is a rest day (11 % 6 == 5); the hour from 07:00 to 08:00 runs the weekly check.
        GoTo(11, 7);
        AdvanceHour();
        EXPECT_EQ(GameReputation(), c.expected);
        AdvanceHour();  // 09:00: no second check
        EXPECT_EQ(GameReputation(), c.expected);
    }
    // No check at 08:00 of a working day.
    InitGameState();
    SetReputation(0);
    GoTo(10, 7);
    AdvanceHour();
    EXPECT_EQ(GameReputation(), 0);
    // Day 5 sums days 0..4.
    SetReputation(1);
    AddDailySoldCount(item::VigourScentBottle, 0, 10);
    GoTo(5, 7);
    AdvanceHour();
    // Ten units sold on day 0 raise reputation 1 to 3.
    EXPECT_EQ(GameReputation(), 3);
}

TEST_F(CalendarTest, MarketRestocksAtNineAndSellsOffTenToSeventeen) {
    static int draws;
    // A static function pointer, so SetRandomSource gets a plain function that counts each draw
    // before passing it on to ui::Rand.
    static int (*counting)() = [] {
        ++draws;
        return ui::Rand();
    };
    // Working day 2 and rest day 5 must give the same counts: at least ten draws at 9:00, five in
    // each hour from 10:00 to 17:00, and none otherwise.
    SetRandomSource(counting);
    for (int day : {2, 5}) {  // a working day and a rest day
        SCOPED_TRACE(day);
        GoTo(day, 0);
        for (int h = 1; h <= 23; ++h) {
            draws = 0;
            AdvanceHour();
            ASSERT_EQ(GameHour(), h);
            if (h == 9)
                EXPECT_GE(draws, 10);
            else if (h >= 10 && h <= 17)
                EXPECT_EQ(draws, 5);
            else
                EXPECT_EQ(draws, 0);
        }
    }
    // Restores the default source so later tests do not go through the counter.
    SetRandomSource(nullptr);
}

TEST_F(CalendarTest, EveningAndYesterdayCopiesOfTheSlots) {
    GoTo(7, 17);
    SetSlotItem(0, item::VigourPerfume);
    AdvanceHour();  // 18:00: no copy yet
    EXPECT_EQ(EveningSlotItem(0), kNoItem);
    SetSlotItem(0, item::BlackCatJuice);
    AdvanceHour();  // 19:00: evening copy
    EXPECT_EQ(EveningSlotItem(0), item::BlackCatJuice);
    // The evening copy takes every slot, not only the one the test set.
    for (int s = 1; s < 10; ++s) EXPECT_EQ(EveningSlotItem(s), SlotItem(s));
    EXPECT_EQ(YesterdaySlotItem(0), kNoItem);
    SetSlotItem(0, item::ReflectSpellPotion);  // changed after the evening copy
    while (GameHour() != 0) AdvanceHour();
    // Midnight copies the evening copy, so ReflectSpellPotion, set after 19:00, never reaches
    // yesterday's slots.
    EXPECT_EQ(YesterdaySlotItem(0), item::BlackCatJuice);
    EXPECT_EQ(EveningSlotItem(0), item::BlackCatJuice);
    // Slots 1 to 9 were never set and keep their initial items through both copies.
    for (int s = 1; s < 10; ++s) EXPECT_EQ(YesterdaySlotItem(s), InitialSlots[s]);
}

TEST_F(CalendarTest, VariantIsRedrawnAfterTheMonthlyReset) {
    SetGameVariant(0);
    // 23:00 on day 71, so one hour reaches day 72.
    GoTo(71, 23);
    {
        // Day 72: no calendar seeds, the boost counts down; then the variant draw.
        test::ScriptedRandom rnd({1});
        AdvanceHour();
        // The script holds one value, which becomes variant 1. Done checks that the hour used it.
        EXPECT_TRUE(rnd.Done());
    }
    EXPECT_EQ(GameDay(), 72);
    EXPECT_EQ(GameVariant(), 1);
    for (ItemId g : AllGoods()) {
        // Index 3 matches the month begun at day 72, which is 3 × 24 days in. Variant 0, not the
        // newly drawn 1, is used because the reset runs before the draw.
        EXPECT_EQ(FashionOf(g).WantRate(), FashionParams[g.Number()][3][0].WantRate) << g;
        EXPECT_EQ(FashionOf(g).WantLife(), FashionParams[g.Number()][3][0].WantLife) << g;
    }
    // The two variants differ for item 0, so the checks above can tell which variant the reset
    // used.
    EXPECT_NE(FashionParams[0][3][0].WantRate, FashionParams[0][3][1].WantRate);

    // The variant is drawn only on days 72, 120 and 240.
    GoTo(72, 23);
    {
        // An empty script: the hour into day 73 is not a draw day, so the variant stays 1.
        test::ScriptedRandom rnd(std::vector<int>{});
        AdvanceHour();
    }
    EXPECT_EQ(GameVariant(), 1);
}

TEST_F(CalendarTest, RestInTheUpperRoomRecoversCondition) {
    InstallRecorder();
    g_upstairs = true;
    SetCondition(2);
    GoTo(4, 18);
    AdvanceHour();
    // Resting upstairs from 18:00 to 19:00 takes condition 2 down to 0, while the hour from 00:00
    // to 01:00 takes off only one. Downstairs it stays at 2.
    EXPECT_EQ(GameCondition(), 0);
    SetCondition(2);
    GoTo(4, 0);
    AdvanceHour();
    EXPECT_EQ(GameCondition(), 1);
    g_upstairs = false;
    SetCondition(2);
    GoTo(4, 18);
    AdvanceHour();
    EXPECT_EQ(GameCondition(), 2);
}

TEST_F(CalendarTest, CustomerMessagesClearAtEight) {
    AddCustomerMessage(70);
    GoTo(6, 6);
    AdvanceHour();
    // Still there at 07:00; the hour to 08:00 clears it to -1.
    EXPECT_EQ(CustomerMessage(0), 70);
    AdvanceHour();
    EXPECT_EQ(CustomerMessage(0), -1);
}

TEST_F(CalendarTest, AdvanceToMorning) {
    static int hours;
    hours = 0;
    // Counts hours through ResetTickPhase, the first hook each AdvanceHour calls.
    g_ClockHooks.ResetTickPhase = [] { ++hours; };
    GoTo(3, 8);
    AdvanceToMorning();
    // Already at 08:00, it runs a full day to the next 08:00. From 07:00 it takes one hour, and
    // from 22:00 ten.
    EXPECT_EQ(hours, 24);
    EXPECT_EQ(GameDay(), 4);
    EXPECT_EQ(GameHour(), 8);
    hours = 0;
    GoTo(3, 7);
    AdvanceToMorning();
    EXPECT_EQ(hours, 1);
    hours = 0;
    GoTo(3, 22);
    AdvanceToMorning();
    EXPECT_EQ(hours, 10);
}

TEST_F(CalendarTest, TheClockRunsSafelyPastTheLastDay) {
    // The ending stops a real game at day 287; the rules must stay safe beyond it.
    for (ItemId g : AllGoods()) SeedDemand(g, 5);
    AddDailySoldCount(item::VigourPerfume, 287, 7);
    // Countdown 0, so boosts run as well during the days past the end.
    SetBoostCountdown(0);
    GoTo(286, 0);
    while (GameDay() < 320) AdvanceHour();
    // Sales stored for day 287 survive the later days, and no visitors are recorded for that day.
    EXPECT_EQ(DailySoldCount(item::VigourPerfume, 287), 7);
    EXPECT_EQ(DailyVisitors(287), 0);
    // Day 312 began month 14 of the clock, which wraps round to the second month.
    for (ItemId g : AllGoods())
        EXPECT_EQ(FashionOf(g).WantRate(), FashionParams[g.Number()][1][GameVariant()].WantRate);
    // With the clock at 312 / 24 = 13 months in, the fourteenth month wraps to index 1 of a
    // twelve-month table.
    for (ItemId g : AllGoods()) {
        FashionOf(g).DailyUpdate();
        // After a daily update past the last day, the history for today reads 0.
        EXPECT_EQ(FashionOf(g).HistoryOf(GameDay()), 0);
    }
}
