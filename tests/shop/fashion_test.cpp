/*
 * Checks the per-goods demand model: a Fashion is a wrap-around 8 by 8 grid of 64 cells, each
 * empty (0), wanting (1) or immune (2) with a life, plus a shared immune timer, a per-day history
 * and five parameters. ScriptedRandom scripts every random draw, and Done confirms that exactly
 * the scripted draws were taken. This pins down the draw order of DailyUpdate, the seeds,
 * RandomDemandBoost and DatedDemandEvents. Further tests cover the fixed-size save record, the
 * trend ranking, the parameter table indexed by goods, month and variant, and the monthly reset.
 */
#include "shop/Fashion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Random.h"
#include "shop/Calendar.h"
#include "shop/GameState.h"
#include "tests/support/ScriptedRandom.h"

namespace {

class FashionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the clock hooks, seeds the platform random source with a fixed value, and gives
        // every Fashion its default, so each test starts from empty grids.
        g_ClockHooks = {};
        ui::Srand(5);
        InitGameState();
        for (Fashion& f : Fashions) f = Fashion();
    }
};

int Live(const Fashion& f) {
    int n = 0;
    // Counts cells in any non-empty state, wanting or immune.
    for (int c = 0; c < kFashionCells; ++c) n += f.CellState(c) != 0;
    return n;
}

std::uint32_t U32At(const std::uint8_t* p) {
    // Reads four bytes little-endian; p[3] is widened to 32 bits before the shift, because a byte
    // of 0x80 or more shifted 24 places in a promoted int would overflow it.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

TEST_F(FashionTest, SpreadingWrapsRoundTheEdges) {
    struct Case {
        int cell, dir, neighbour;
    };
    // Directions 0 to 3 step row + 1, column + 1, row - 1 and column - 1, wrapping: cell 63 (row
    // 7, column 7) reaches 7 by row + 1 and 56 by column + 1, and cell 8 (row 1, column 0) reaches
    // 15 by column - 1.
    const Case cases[] = {
        {63, 0, 7}, {63, 1, 56}, {0, 2, 56}, {0, 3, 7},
        {5, 0, 13}, {7, 1, 0},   {56, 0, 0}, {8, 3, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell * 10 + c.dir);
        // The arguments follow the record and table order: want rate, want life, immune rate,
        // immune life, immune period.
        Fashion f(100, 3, 40, 4, 12);
        f.SetCell(c.cell, 1, 5);
        test::ScriptedRandom rnd(
            {0x7FFC + c.dir, 99});  // only the low two bits choose the direction
        // The draw 99 is below the rate of 100, so the cell spreads; the new cell gets the want
        // life of 3 and the spreading cell drops from 5 to 4.
        f.DailyUpdate();
        EXPECT_TRUE(rnd.Done());
        EXPECT_EQ(f.CellState(c.neighbour), 1);
        EXPECT_EQ(f.CellLife(c.neighbour), 3);
        EXPECT_EQ(f.CellLife(c.cell), 4);
        EXPECT_EQ(Live(f), 2);
    }
}

TEST_F(FashionTest, TheRateDrawDecidesWhetherACellSpreads) {
    struct Case {
        int draw;
        bool spreads;
    };
    for (Case c :
         {Case{29, true}, Case{30, false}, Case{99, false}, Case{130, false}, Case{229, true}}) {
        Fashion f(30, 3, 40, 4, 12);
        f.SetCell(20, 1, 5);
        test::ScriptedRandom rnd({0, c.draw});
        f.DailyUpdate();
        EXPECT_EQ(f.CellState(28), c.spreads ? 1 : 0) << c.draw;
    }
}

TEST_F(FashionTest, ImmunityOverridesWantingAndNotTheReverse) {
    {
        // A wanting cell meets an immune neighbour: it passes on to the next direction.
        Fashion f(100, 3, 40, 4, 12);
        // Cells are walked from 63 down, so immune cell 8 draws before cell 0; cell 0's blocked
        // direction takes no fresh draw but moves on to direction 1, cell 1, which the rate draw 0
        // lets it reach.
        f.SetCell(0, 1, 5);
        f.SetCell(8, 2, 4);
        test::ScriptedRandom rnd({0, 99,   // cell 8 (immune): the rate draw fails
                                  0, 0});  // cell 0: direction 0 is cell 8, immune; then cell 1
        f.DailyUpdate();
        EXPECT_TRUE(rnd.Done());
        EXPECT_EQ(f.CellState(8), 2);
        EXPECT_EQ(f.CellState(1), 1);
    }
    {
        // An immune cell spreads into a wanting neighbour.
        Fashion f(50, 3, 40, 6, 12);
        // Cell 8's immune rate is 40, so the draw 0 turns wanting cell 0 immune with the full
        // immune life of 6; the four scripted draws show that cell 0 still draws after turning
        // immune that day.
        f.SetCell(0, 1, 5);
        f.SetCell(8, 2, 4);
        test::ScriptedRandom rnd({2, 0,     // cell 8: direction 2 (row - 1) is cell 0
                                  0, 99});  // cell 0: the rate draw fails
        f.DailyUpdate();
        EXPECT_TRUE(rnd.Done());
        EXPECT_EQ(f.CellState(0), 2);
        EXPECT_EQ(f.CellLife(0), 6);
    }
    {
        // A want seed overwrites an immune cell; an immune seed restarts the timer.
        Fashion f(30, 3, 40, 4, 12);
        f.SetCell(5, 2, 4);
        // The seed cell is the draw modulo 64 (64 + 5 lands on cell 5); the want seed takes want
        // life 3, the immune seed takes immune life 4 and sets the timer to the period of 12.
        test::ScriptedRandom rnd({64 + 5, 9});
        f.SeedWant();
        EXPECT_EQ(f.CellState(5), 1);
        EXPECT_EQ(f.CellLife(5), 3);
        f.SeedImmune();
        EXPECT_EQ(f.CellState(9), 2);
        EXPECT_EQ(f.CellLife(9), 4);
        EXPECT_EQ(f.ImmuneTimer(), 12u);
    }
}

TEST_F(FashionTest, ACellChangedTodayDoesNotSpreadToday) {
    Fashion f(100, 3, 40, 4, 12);
    f.SetCell(9, 1, 5);
    f.SetCell(20, 1, 1);               // dies in this update: no spreading, no draws
    test::ScriptedRandom rnd({2, 0});  // cell 9 spreads to cell 1, which is later in the walk
    f.DailyUpdate();
    EXPECT_TRUE(rnd.Done());
    // Cell 1 is created this update and comes later in the walk, yet it takes no draws: the script
    // is finished after cell 9's two.
    EXPECT_EQ(f.CellState(1), 1);
    EXPECT_EQ(f.CellState(20), 0);
    EXPECT_EQ(Live(f), 2);
}

TEST_F(FashionTest, ImmunityEndsTogetherWhenTheTimerRunsOut) {
    // Both rates are 0, so nothing spreads, and the immune life of 10 outlasts the period of 2, so
    // only the timer can end immunity.
    Fashion f(0, 3, 0, 10, 2);
    f.SetCell(40, 1, 5);
    test::ScriptedRandom rnd({12, 13});
    // Draws 12 and 13 seed two immune cells; the second seed sets the timer back to 2 instead of
    // adding to it.
    f.SeedImmune();
    f.SeedImmune();
    EXPECT_EQ(f.ImmuneTimer(), 2u);
    // Every live cell draws a direction and a rate, 63 down to 0; rate 0 never spreads.
    rnd.Script({0, 0, 0, 0, 0, 0});
    f.DailyUpdate();
    EXPECT_TRUE(rnd.Done());
    EXPECT_EQ(f.ImmuneTimer(), 1u);
    EXPECT_EQ(f.CellState(12), 2);
    EXPECT_EQ(f.CellLife(12), 9);
    rnd.Script({0, 0});  // only the wanting cell is left to draw
    f.DailyUpdate();
    EXPECT_TRUE(rnd.Done());
    EXPECT_EQ(f.ImmuneTimer(), 0u);
    // When the timer reaches 0, both immune cells are emptied at once although their life would
    // still be 8, and they take no draws; cell 40 goes 5, 4, 3.
    EXPECT_EQ(f.CellState(12), 0);
    EXPECT_EQ(f.CellState(13), 0);
    EXPECT_EQ(f.CellState(40), 1);
    EXPECT_EQ(f.CellLife(40), 3);
}

TEST_F(FashionTest, HistoryAddsThePopularityOfEachUpdate) {
    // History is kept by day: two wanting cells add 2 to day 3 on each of two updates, 4 in all,
    // while immune cell 3 adds nothing.
    g_GameState.Day = 3;
    Fashion f(0, 3, 0, 4, 12);
    f.SetCell(1, 1, 5);
    f.SetCell(2, 1, 5);
    f.SetCell(3, 2, 5);
    test::ScriptedRandom rnd({}, 0);
    f.DailyUpdate();
    f.DailyUpdate();
    EXPECT_EQ(f.HistoryOf(3), 4);
    EXPECT_EQ(f.HistoryOf(2), 0);

    std::uint8_t rec[kFashionRecordSize];
    // History bytes start at offset 128, one per day; 200 reads back as 200 - 256 = -56.
    f.SaveRecord(rec);
    rec[128 + 3] = 200;  // read back as a signed byte
    ASSERT_TRUE(f.LoadRecord(rec));
    EXPECT_EQ(f.HistoryOf(3), -56);
    // Days outside the stored range, such as 288 and -1, read as 0.
    EXPECT_EQ(f.HistoryOf(288), 0);
    EXPECT_EQ(f.HistoryOf(-1), 0);
}

TEST_F(FashionTest, TopTrendsFollowTheExchangeSortAndTheThreshold) {
    struct Case {
        std::vector<std::pair<int, int>> popularity;  // goods, wanting cells
        int first, second, third;
    };
    // Goods need more than 10 wanting cells to rank: 11 qualifies and 10 does not, so goods 9
    // never appears, and unfilled places read -1.
    const Case cases[] = {
        // Equal popularity: the exchange sort puts 5 before 3.
        {{{5, 12}, {3, 12}, {40, 20}, {7, 11}, {9, 10}}, 40, 5, 3},
        {{{2, 11}, {9, 10}}, 2, -1, -1},
        {{}, -1, -1, -1},
        {{{0, 64}, {1, 64}, {2, 64}, {63, 64}}, 0, 1, 2},
        {{{63, 11}, {62, 12}, {61, 13}}, 61, 62, 63},
    };
    for (const Case& c : cases) {
        for (Fashion& f : Fashions) f = Fashion();
        for (auto [g, n] : c.popularity)
            for (int k = 0; k < n; ++k) FashionOf(ItemId::FromNumber(g)).SetCell(k, 1, 3);
        ItemId a = kNoItem, b = kNoItem, d = kNoItem;
        TopFashionTrends(a, b, d);
        EXPECT_EQ(a.Number(), c.first);
        EXPECT_EQ(b.Number(), c.second);
        EXPECT_EQ(d.Number(), c.third);
    }
}

TEST_F(FashionTest, BoostDrawsForALockedAndAnUnlockedGoods) {
    // Every goods gets the same parameters, so only the chosen goods and the draws decide the
    // outcome.
    for (Fashion& f : Fashions) f = Fashion(30, 3, 30, 4, 10);
    {
        SetBoostCountdown(0);
        test::ScriptedRandom rnd({3 + 13 * 5, 45});  // candidate 3 is goods 10, not yet known
        // A locked candidate seeds no cells and takes just one more draw after the candidate,
        // which leaves the countdown at 5.
        RandomDemandBoost();
        EXPECT_TRUE(rnd.Done());
        EXPECT_EQ(BoostCountdown(), 5);
        EXPECT_EQ(FashionOf(item::FlowingShampoo).Popularity(), 0);
    }
    {
        SetBoostCountdown(0);
        std::vector<int> draws = {5};  // goods 12, known from the start
        // After the candidate draw, 30 draws name cells 0 to 29, each becoming a distinct wanting
        // cell, and the final draw leaves the countdown at 23.
        for (int k = 0; k < 30; ++k) draws.push_back(k);
        draws.push_back(33);
        test::ScriptedRandom rnd(draws);
        RandomDemandBoost();
        EXPECT_TRUE(rnd.Done());
        EXPECT_EQ(BoostCountdown(), 23);
        EXPECT_EQ(FashionOf(item::BlackCatJuice).Popularity(), 30);
    }
    {
        SetBoostCountdown(4);
        // While the countdown is above 0 the call only lowers it, 4 to 3, taking no draws.
        test::ScriptedRandom rnd(std::vector<int>{});
        RandomDemandBoost();
        EXPECT_EQ(BoostCountdown(), 3);
    }
}

TEST_F(FashionTest, CalendarSeedsOfTheDay) {
    struct Case {
        int day, variant;
        std::vector<std::pair<int, int>> seeds;
    };
    // Day 24 seeds the same in both variants, while days 0 and 227 differ by variant; days 1 and
    // 300 have no events and take no draws.
    const Case cases[] = {
        {0, 0, {{0, 15}, {59, 10}, {33, 10}}},
        {0, 1, {{0, 20}, {33, 5}}},
        {24, 0, {{18, 20}}},
        {24, 1, {{18, 20}}},
        {48, 1, {{0, 15}, {33, 10}}},
        {227, 1, {{5, 5}, {33, 2}}},
        {227, 0, {{0, 5}, {33, 10}}},
        {192, 0, {{6, 10}, {27, 10}}},
        {1, 0, {}},
        {300, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day * 10 + c.variant);
        for (Fashion& f : Fashions) f = Fashion(30, 3, 30, 4, 10);
        g_GameState.Day = c.day;
        SetGameVariant(c.variant);
        std::vector<int> draws;
        for (auto [g, n] : c.seeds)
            for (int k = 0; k < n; ++k) draws.push_back(static_cast<int>(draws.size()) % 64);
        test::ScriptedRandom rnd(draws);
        DatedDemandEvents();
        EXPECT_TRUE(rnd.Done());
        int total = 0;
        for (const Fashion& f : Fashions) total += f.Popularity();
        EXPECT_EQ(total, static_cast<int>(draws.size()));
        for (auto [g, n] : c.seeds)
            EXPECT_GT(FashionOf(ItemId::FromNumber(g)).Popularity(), 0) << g;
    }
}

TEST_F(FashionTest, RecordBytesRoundTrip) {
    Fashion f(36, 5, 40, 4, 12);
    f.SetCell(0, 1, 5);
    f.SetCell(63, 2, 3);
    g_GameState.Day = 287;
    {
        // Nothing spreads in this update; cell 0 drops to life 4 and records one wanting cell for
        // day 287.
        test::ScriptedRandom rnd({}, 99);
        f.DailyUpdate();  // history of day 287 and a running timer
        f.SeedImmune();
    }
    std::uint8_t rec[kFashionRecordSize];
    std::memset(rec, 0xEE, sizeof rec);
    f.SaveRecord(rec);
    EXPECT_EQ(rec[0], 1);
    EXPECT_EQ(rec[64], 4);  // life after one update
    EXPECT_EQ(rec[128 + 287], 1);
    EXPECT_EQ(rec[416], 0);
    // Cell states take offsets 0 to 63, lives 64 to 127 and history from 128; the five parameters
    // follow as little-endian 32-bit values from 417, in constructor order, with the timer at 437.
    EXPECT_EQ(U32At(rec + 417), 36u);
    EXPECT_EQ(U32At(rec + 421), 5u);
    EXPECT_EQ(U32At(rec + 425), 40u);
    EXPECT_EQ(U32At(rec + 429), 4u);
    EXPECT_EQ(U32At(rec + 433), 12u);
    EXPECT_EQ(U32At(rec + 437), 12u);

    Fashion g;
    ASSERT_TRUE(g.LoadRecord(rec));
    std::uint8_t again[kFashionRecordSize];
    g.SaveRecord(again);
    EXPECT_EQ(std::memcmp(rec, again, sizeof rec), 0);

    // Records the game could never write are refused, and nothing changes.
    std::uint8_t bad[kFashionRecordSize];
    std::memcpy(bad, rec, sizeof bad);
    bad[10] = 3;  // a state outside 0..2
    EXPECT_FALSE(Fashion::CheckRecord(bad));
    // A refused load leaves g unchanged, which the later save confirms by still matching rec.
    EXPECT_FALSE(g.LoadRecord(bad));
    std::memcpy(bad, rec, sizeof bad);
    bad[64 + 0] = 0;  // cell 0 wants with a life of 0
    EXPECT_FALSE(g.LoadRecord(bad));
    bad[0] = 0xFF;  // -1 as a signed state
    EXPECT_FALSE(g.LoadRecord(bad));
    g.SaveRecord(again);
    EXPECT_EQ(std::memcmp(rec, again, sizeof rec), 0);
    // An empty cell may have any life.
    std::memcpy(bad, rec, sizeof bad);
    bad[5] = 0;
    bad[64 + 5] = 0;
    // An empty cell with life 0 loads.
    EXPECT_TRUE(g.LoadRecord(bad));
    // A new cell's life of 0 would let a sale seed a cell that never dies, which the
    // next save could not load again.
    for (std::size_t at : {421u, 429u}) {
        std::memcpy(bad, rec, sizeof bad);
        std::memset(bad + at, 0, 4);
        EXPECT_FALSE(Fashion::CheckRecord(bad)) << "life at " << at;
    }
}

// A record the loader takes plays on to records it takes again.
TEST_F(FashionTest, ALoadedRecordSavesOneThatLoadsAfterASale) {
    Fashion f(36, 5, 40, 4, 12);
    std::uint8_t rec[kFashionRecordSize];
    f.SaveRecord(rec);
    std::memset(rec + 421, 0, 4);  // a damaged want life
    Fashion g;
    // The body runs only if the damaged record is accepted; a refused record leaves nothing to
    // check.
    if (g.LoadRecord(rec)) {
        g.SeedWant();  // a sale
        g.SaveRecord(rec);
        EXPECT_TRUE(Fashion::CheckRecord(rec));
    }
}

TEST(FashionParamsTable, StaysInRangeAndGivesEachGoodsACharacter) {
    int seasonal = 0, variantDiffers = 0;
    // Every goods, months 0 to 11 and variants 0 and 1, is checked against fixed ranges.
    for (ItemId g : AllGoods()) {
        bool changesWithMonth = false;
        for (int m = 0; m < 12; ++m)
            for (int v = 0; v < 2; ++v) {
                const FashionParamSet& p = FashionParams[g.Number()][m][v];
                SCOPED_TRACE(g.Number() * 100 + m * 10 + v);
                EXPECT_GE(p.WantRate, 20);
                EXPECT_LE(p.WantRate, 40);
                EXPECT_GE(p.WantLife, 2);
                EXPECT_LE(p.WantLife, 6);
                EXPECT_TRUE(p.ImmuneRate == 30 || p.ImmuneRate == 40);
                EXPECT_EQ(p.ImmuneLife, 4);
                EXPECT_TRUE(p.ImmunePeriod == 10 || p.ImmunePeriod == 12);
                // A goods is seasonal when some month's want rate differs from month 0 in either
                // variant; variantDiffers counts goods-month pairs whose variant 1 want rate
                // differs from variant 0's.
                changesWithMonth |= p.WantRate != FashionParams[g.Number()][0][v].WantRate;
                variantDiffers += v == 1 && p.WantRate != FashionParams[g.Number()][m][0].WantRate;
            }
        seasonal += changesWithMonth;
    }
    EXPECT_GT(seasonal, 32);
    EXPECT_GT(variantDiffers, 100);

    auto same = [](const FashionParamSet& p, FashionParamSet q) {
        return p.WantRate == q.WantRate && p.WantLife == q.WantLife &&
               p.ImmuneRate == q.ImmuneRate && p.ImmuneLife == q.ImmuneLife &&
               p.ImmunePeriod == q.ImmunePeriod;
    };
    // Months 0 to 2 of goods 0, 12 and 63 hold exactly these sets, in constructor order.
    for (int m = 0; m < 3; ++m) {
        EXPECT_TRUE(same(FashionParams[0][m][0], {36, 5, 40, 4, 12}));
        EXPECT_TRUE(same(FashionParams[0][m][1], {34, 5, 40, 4, 12}));
        EXPECT_TRUE(same(FashionParams[12][m][0], {30, 4, 30, 4, 10}));
        EXPECT_TRUE(same(FashionParams[12][m][1], {30, 4, 30, 4, 10}));
        EXPECT_TRUE(same(FashionParams[63][m][0], {30, 3, 30, 4, 10}));
    }
    // Warming goods are wanted more in winter, cooling goods in summer.
    EXPECT_GT(FashionParams[20][0][0].WantRate, FashionParams[20][6][0].WantRate);
    EXPECT_LT(FashionParams[21][0][0].WantRate, FashionParams[21][6][0].WantRate);
}

TEST_F(FashionTest, MonthlyResetTakesTheMonthAndVariant) {
    // Day 144 is 24 * 6, month 6, so every goods should take its month 6, variant 1 set.
    g_GameState.Day = 24 * 6;
    SetGameVariant(1);
    FashionOf(item::MagicHandWarmer).SetCell(3, 1, 2);
    MonthlyFashionReset();
    for (ItemId g : AllGoods()) {
        const FashionParamSet& p = FashionParams[g.Number()][6][1];
        EXPECT_EQ(FashionOf(g).WantRate(), p.WantRate);
        EXPECT_EQ(FashionOf(g).WantLife(), p.WantLife);
        EXPECT_EQ(FashionOf(g).ImmuneRate(), p.ImmuneRate);
        EXPECT_EQ(FashionOf(g).ImmuneLife(), p.ImmuneLife);
        EXPECT_EQ(FashionOf(g).ImmunePeriod(), p.ImmunePeriod);
    }
    EXPECT_EQ(FashionOf(item::MagicHandWarmer).CellState(3), 1);  // cells unchanged
}
