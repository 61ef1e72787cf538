// The event server's time, place, stats and items primitives, the tired scene, the
// new-recipe scene and the two command fallbacks (search and peddling).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Register.h"
#include "platform/Big5.h"
#include "platform/Random.h"
#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "tests/support/EventResponders.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/ScriptedRandom.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"

namespace {

// The transcript of each test; the hooks of the shop and the map write into it too.
ui::Transcript* g_transcript = nullptr;

// What the player saw, in order: "msg <text>", "face <n>", "picture" (a stage picture),
// and from the hooks "bed", "land <0|1>", "scene-step".
std::vector<std::string> Seen() {
    // Entries of any other kind are dropped here, so the "place" entries that SetPlace records
    // never appear in Seen; tests read those through Texts("place").
    std::vector<std::string> out;
    for (const ui::TranscriptEntry& e : g_transcript->Entries()) {
        if (e.kind == "line") out.push_back("msg " + e.text);
        if (e.kind == "face") out.push_back("face " + e.text);
        if (e.kind == "picture") out.push_back("picture");
        // Hook entries are kept as they are, with no prefix, so the expected lists hold bare words
        // such as "bed" and "land 1".
        if (e.kind == "test") out.push_back(e.text);
    }
    return out;
}

std::string Name(ItemId item) {
    // The Big5 name is read for at most 21 bytes, so a name with no terminator within that span
    // still ends, and it is turned to UTF-8 so it can be joined with the UTF-8 text of the
    // expected messages.
    return ui::Big5ToUtf8(std::string(ItemName(item), strnlen(ItemName(item), 21)));
}

class TimePrimitivesTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        // The game state is set up before the controller is made, and GameFlow is the global that
        // PassTime, SetPlace and the searches move the player through.
        InitGameState();
        GameFlow = new TEvControler();
        ev = EventServerDbg;
        // The player reads every line the primitives show in the message window.
        player_ = std::make_unique<test::EventResponders>(headless.Backend());
        transcript_ = std::make_unique<ui::ScopedTranscript>();
        // Seen and Messages are free or static and reach the transcript only through this pointer,
        // so it must point at the scoped transcript before any test body runs.
        g_transcript = &**transcript_;
        // With the flag at zero PassTime runs no shop scene steps; only
        // TheShopSceneRunsWhileTimePassesWhenAsked turns it on.
        ShopRedrawOn = 0;
        // Each hook writes a "test" entry in place of its real work, so going to bed, the map's
        // land state and the shop's scene steps show up in Seen in the order they happen.
        auto& h = TEventServerDbg::Hooks;
        h.ShopSceneStep = [] { ui::Record("test", "scene-step"); };
        h.GoHomeToBed = [] { ui::Record("test", "bed"); };
        h.SetMapLand = [](bool land) { ui::Record("test", land ? "land 1" : "land 0"); };
    }
    void TearDown() override {
        // The hooks hold lambdas that write to the transcript; clearing them and the pointer
        // before the transcript goes keeps a later test from writing into a freed transcript.
        TEventServerDbg::Hooks = {};
        ShopRedrawOn = 0;
        delete GameFlow;
        GameFlow = nullptr;
        g_transcript = nullptr;
        transcript_.reset();
    }
    static void Clear() { g_transcript->Clear(); }
    // A test's starting point: it sets day, hour and place together, and the place is written
    // straight into the controller with no scene and no picture.
    void At(int day, int hour, PlaceId place) {
        SetGameDay(day);
        SetGameHour(hour);
        GameFlow->Place = place;
    }
    static std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const std::string& s : Seen())
            if (s.rfind("msg ", 0) == 0) out.push_back(s.substr(4));
        return out;
    }

    TEventServerDbg* ev = nullptr;
    std::unique_ptr<ui::ScopedTranscript> transcript_;
    std::unique_ptr<test::EventResponders> player_;
};

// ---- PassTime and the tired scene

TEST_F(TimePrimitivesTest, TooLateOutsideTheShopSendsHerHomeToBed) {
    At(10, 4, place::Square);
    // Four plus three would be 07:00, but with condition 0 the clock stops at 06:00: PassTime
    // returns false, the condition rises to 1 and she is sent home. The dawn flag stays off
    // because NightSearch was not set; compare BackToTheMapOneHourOnly.
    EXPECT_FALSE(ev->PassTime(3));
    EXPECT_EQ(GameHour(), 6);
    EXPECT_EQ(GameCondition(), 1);
    EXPECT_EQ(GameFlow->Place, place::ShopInside);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"face 7", "msg 我已經累了", "bed", "face 0"}));
    EXPECT_FALSE(ev->TestFlg(flag::DawnWithCocotte));
}

TEST_F(TimePrimitivesTest, InTheShopAllHoursPass) {
    // All three of these places count as inside the shop: the full three hours pass (4 + 3 = 7)
    // with no limit and no scene.
    for (const PlaceId place : {place::ShopInside, place::MixingRoom, place::HomeRooms}) {
        At(10, 4, place);
        EXPECT_TRUE(ev->PassTime(3)) << place;
        EXPECT_EQ(GameHour(), 7);
        EXPECT_EQ(GameCondition(), 0);
    }
    EXPECT_TRUE(Seen().empty());
}

TEST_F(TimePrimitivesTest, InsideAnEventTheClockStopsWithoutAScene) {
    // During an event the clock still stops at the limit, but the condition, the place and the
    // screen are left alone.
    ev->m_InEvent = 1;
    At(10, 4, place::Square);
    EXPECT_FALSE(ev->PassTime(3));
    EXPECT_EQ(GameHour(), 6);
    EXPECT_EQ(GameCondition(), 0);
    EXPECT_EQ(GameFlow->Place, place::Square);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(TimePrimitivesTest, TheLimitFollowsTheCondition) {
    // {condition, start hour, hours, hour reached, passed}
    const struct {
        int condition, start, hours, end;
        bool passed;
    } cases[] = {
        {0, 1, 8, 6, false}, {1, 1, 8, 3, false}, {2, 22, 8, 0, false},
        {1, 4, 3, 7, true},  {2, 1, 4, 5, true},  {0, 8, 10, 18, true},
    };
    for (const auto& c : cases) {
        At(10, c.start, place::Park);
        SetCondition(c.condition);
        EXPECT_EQ(ev->PassTime(c.hours), c.passed) << c.condition << " " << c.start;
        EXPECT_EQ(GameHour(), c.end) << c.condition << " " << c.start;
        // A failure raises the condition by one but never above 2: {2, 22, 8} stops at 00:00 and
        // the condition stays 2.
        EXPECT_EQ(GameCondition(), c.passed ? c.condition : std::min(c.condition + 1, 2));
    }
}

TEST_F(TimePrimitivesTest, NoHoursPassNothing) {
    At(10, 5, place::Square);
    EXPECT_TRUE(ev->PassTime(0));
    // Zero and negative counts succeed and move nothing.
    EXPECT_TRUE(ev->PassTime(-3));
    EXPECT_EQ(GameHour(), 5);
}

TEST_F(TimePrimitivesTest, BackToTheMapOneHourOnly) {
    // With NightSearch set, PassTime moves the clock by one hour whatever count it is given: 10 +
    // 5 gives 11, not 15.
    ev->SetFlg(flag::NightSearch, true);
    At(10, 10, place::Square);
    EXPECT_TRUE(ev->PassTime(5));
    EXPECT_EQ(GameHour(), 11);
    // At 05:00 the one hour brings 06:00: home to bed, and the map knows why.
    At(10, 5, place::Square);
    EXPECT_FALSE(ev->PassTime(5));
    EXPECT_EQ(GameHour(), 6);
    EXPECT_TRUE(ev->TestFlg(flag::DawnWithCocotte));
    EXPECT_EQ(GameFlow->Place, place::ShopInside);
}

TEST_F(TimePrimitivesTest, TheShopSceneRunsWhileTimePassesWhenAsked) {
    At(10, 9, place::ShopInside);
    ev->PassTime(2);
    EXPECT_TRUE(Seen().empty());
    // With the redraw flag on, each passing hour runs one shop scene step, so two hours record two
    // steps.
    ShopRedrawOn = 1;
    ev->PassTime(2);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"scene-step", "scene-step"}));
}

TEST_F(TimePrimitivesTest, TiredTwiceStaysExhausted) {
    SetCondition(2);
    // At condition 2 the refusal cannot raise it further, and inside an event it leaves the
    // condition untouched.
    ev->TiredRefusal();
    EXPECT_EQ(GameCondition(), 2);
    ev->m_InEvent = 1;
    SetCondition(0);
    ev->TiredRefusal();
    EXPECT_EQ(GameCondition(), 0);
}

// ---- the clock

TEST_F(TimePrimitivesTest, WaitHour) {
    At(10, 10, place::Square);
    ev->WaitHour(10);
    EXPECT_EQ(GameHour(), 10);
    // Hours outside 0..23 are ignored and change neither hour nor day.
    for (const int bad : {-1, 24, 100}) ev->WaitHour(bad);
    EXPECT_EQ(GameHour(), 10);
    EXPECT_EQ(GameDay(), 10);
    ev->WaitHour(15);
    EXPECT_EQ(GameHour(), 15);
    // An hour earlier than the current one is reached on the next day: from 15:00, waiting for
    // 08:00 turns day 10 into day 11.
    ev->WaitHour(8);
    EXPECT_EQ(GameHour(), 8);
    EXPECT_EQ(GameDay(), 11);
}

TEST_F(TimePrimitivesTest, PassNights) {
    At(10, 12, place::ShopInside);
    // Zero or negative nights change nothing. Two nights from day 10 give day 12, and the clock is
    // set to 08:00.
    ev->PassNights(0);
    ev->PassNights(-2);
    EXPECT_EQ(GameDay(), 10);
    ev->PassNights(2);
    EXPECT_EQ(GameDay(), 12);
    EXPECT_EQ(GameHour(), 8);
    EXPECT_EQ(ev->GetHour(), 8);
}

TEST_F(TimePrimitivesTest, SeasonsAndMonths) {
    const struct {
        int day, month, season;
    } cases[] = {
        {0, 1, 0},   {47, 2, 0},  {48, 3, 1},   {119, 5, 1},  {120, 6, 2},
        {191, 8, 2}, {192, 9, 3}, {263, 11, 3}, {264, 12, 0}, {287, 12, 0},
    };
    for (const auto& c : cases) {
        SetGameDay(c.day);
        int season = -1, month = -1;
        EXPECT_EQ(ev->GetSeason(season, month), c.day);
        EXPECT_EQ(month, c.month) << c.day;
        EXPECT_EQ(season, c.season) << c.day;
    }
}

TEST_F(TimePrimitivesTest, TickMod) {
    headless.Clock().Set(1234);
    // A zero divisor gives 0 rather than dividing. At tick 1234, modulo 100 gives 34.
    EXPECT_EQ(ev->TickMod(0), 0);
    EXPECT_EQ(ev->TickMod(100), 34);
    EXPECT_EQ(ev->TickMod(7), 1234 % 7);
}

// ---- place, stats and items

TEST_F(TimePrimitivesTest, SetPlace) {
    ev->SetPlace(place::Waterfall, false);
    EXPECT_EQ(GameFlow->Place, place::Waterfall);
    ev->SetPlace(place::Square, true);
    EXPECT_EQ(GameFlow->Place, place::Square);
    // The land hook follows the place, not the second argument: the waterfall records land 1 and
    // the square land 0. Only the call with true draws a picture.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"land 1", "land 0", "picture"}));
    EXPECT_EQ(g_transcript->Texts("place"), (std::vector<std::string>{"35", "3"}));
}

TEST_F(TimePrimitivesTest, StatsAndItems) {
    SetItemStock(item::FloraeFlowers, 0);
    ev->GiveItem(item::FloraeFlowers, 5);
    EXPECT_EQ(ItemStock(item::FloraeFlowers), 5);
    EXPECT_TRUE(IsItemUnlocked(item::FloraeFlowers));
    ev->GiveItem(item::FloraeFlowers, 200);
    // The stock is capped at 99 and never falls below 0: 5 + 200 gives 99, and 99 − 150 gives 0.
    EXPECT_EQ(ItemStock(item::FloraeFlowers), 99);
    ev->TakeItem(item::FloraeFlowers, 150);
    EXPECT_EQ(ItemStock(item::FloraeFlowers), 0);
    ev->GiveItem(kNoItem, 3);  // no such item: nothing
    // These calls use numbers that are not items; nothing is checked after them, so they only have
    // to return without harm.
    ev->GiveItem(ItemId::FromNumber(107), 3);
    ev->TakeItem(ItemId::FromNumber(500), 1);
    ev->LearnRecipe(ItemId::FromNumber(200));

    ev->LearnRecipe(item::BlackCatJuice);
    EXPECT_TRUE(IsItemUnlocked(item::BlackCatJuice));

    SetMoney(100);
    ev->GiveMoney(-250);
    // Money may go below zero (100 − 250 = −150) but is capped at 9,999,999 at the top.
    EXPECT_EQ(GameMoney(), -150);
    ev->GiveMoney(20000000);
    EXPECT_EQ(GameMoney(), 9999999);

    SetReputation(95);
    ev->GiveReputation(10);
    // Reputation is kept within 0..100 in both directions.
    EXPECT_EQ(GameReputation(), 100);
    ev->GiveReputation(-200);
    EXPECT_EQ(GameReputation(), 0);

    SetCondition(2);
    ev->ResetCondition();
    EXPECT_EQ(GameCondition(), 0);
}

TEST_F(TimePrimitivesTest, TheNewRecipeScene) {
    ev->LearnRecipeScene(item::MagicHandWarmer);
    EXPECT_TRUE(IsItemUnlocked(item::MagicHandWarmer));
    // The last line is built from the item's catalogue name, so the test follows the catalogue
    // text.
    EXPECT_EQ(Seen(), (std::vector<std::string>{
                          "face 10", "msg 緹菈「……", "face 2", "msg 緹菈「……對了！！",
                          "msg 緹菈腦海中閃過一道新魔法藥的調配法。",
                          "msg " + Name(item::MagicHandWarmer) + "的調配法學會了！"}));
}

// ---- the default search

TEST_F(TimePrimitivesTest, APlaceWithoutFindsGivesOneDandelion) {
    // Places whose row lies past the table: the shop's room 11 and land place 43.
    for (const PlaceId place : {place::MixingRoom, place::WizardHouse}) {
        Clear();
        At(10, 19, place);
        SetItemStock(item::Dandelion, 0);
        // A ScriptedRandom with no draws: Count() afterwards proves the fallback used no random
        // number at all.
        test::ScriptedRandom none;  // no draw at all
        ev->DefaultSearch();
        EXPECT_EQ(Messages(), (std::vector<std::string>{"取得了一株蒲公英"})) << place;
        EXPECT_EQ(ItemStock(item::Dandelion), 1);
        // Every search costs one hour, 19:00 to 20:00.
        EXPECT_EQ(GameHour(), 20);
        EXPECT_EQ(none.Count(), 0u);
    }
}

TEST_F(TimePrimitivesTest, FourFindsOfOneItemAreOneLine) {
    // Place 0 at 20:00 (an even hour) looks at 67, 79, 78 and 81. (Searches here end
    // outside 9..17, when the market draws nothing.)
    At(10, 19, place::ShopFront);
    SetItemStock(item::LaughMushroom, 0);
    test::ScriptedRandom draws({1, 2, 0, 5, 2, 0, 9, 2, 0, 1, 2, 0});  // candidate 1 each time
    ev->DefaultSearch();
    // Finds of the same item are summed into one line with the total, not shown as four lines.
    EXPECT_EQ(Messages(), (std::vector<std::string>{Name(item::LaughMushroom) + "取得了４個"}));
    EXPECT_EQ(ItemStock(item::LaughMushroom), 4);
    // Done() means all twelve scripted draws were used, three for each of the four finds.
    EXPECT_TRUE(draws.Done());
}

TEST_F(TimePrimitivesTest, ASearchWithForcedDraws) {
    // Place 3 at 20:00, level 1: 89 (50 %), 79 (20 %), 67 (10 %); 78 needs level 8.
    At(10, 19, place::Square);
    for (const ItemId item : {item::RockSalt, item::LaughMushroom, item::Dandelion})
        SetItemStock(item, 0);
    test::ScriptedRandom draws({
        0, 2, 49,  // candidate 0 wins: 89 x (50*2/100 + 1) = 2
        4, 1, 19,  // candidate 1 wins: 79 x (20*1/100 + 1) = 1
        2, 0, 30,  // nobody wins: candidate 0 once, 89 x 1
        2, 5, 15,  // 67 loses, 79 below it wins: 79 x (20*2/100 + 1) = 1
    });
    ev->DefaultSearch();
    // Finds are summed per item in the order of each item's first find: rock salt gathers 2 + 1 =
    // 3 and laugh mushroom 1 + 1 = 2, and the items are joined by newlines in a single message.
    EXPECT_EQ(Messages(), (std::vector<std::string>{Name(item::RockSalt) + "取得了３個\n" +
                                                    Name(item::LaughMushroom) + "取得了２個"}));
    EXPECT_EQ(ItemStock(item::RockSalt), 3);
    EXPECT_EQ(ItemStock(item::LaughMushroom), 2);
    EXPECT_EQ(ItemStock(item::Dandelion), 0);
    EXPECT_TRUE(draws.Done());
}

TEST_F(TimePrimitivesTest, TheLowestWinnerBelowCounts) {
    // Place 1 at 22:00, level 2: 67 (10 %), 75 (30 %), 71 (30 %), 80 (20 %).
    At(10, 21, place::FloraeHouse);
    // Level 2 lets in the candidates that need it, which level 1 in the other searches leaves out.
    SetGameLevel(2);
    test::ScriptedRandom draws({3, 2, 25, 3, 2, 25, 3, 2, 25, 3, 1, 25});
    ev->DefaultSearch();
    // 80 loses at 25; 71 and 75 win, 75 (the lower) counts: 30*2/100 + 1 = 1, three
    // times, then 30*1/100 + 1 = 1.
    EXPECT_EQ(Messages(), (std::vector<std::string>{Name(item::FireApple) + "取得了４個"}));
}

TEST_F(TimePrimitivesTest, OddHoursLevelsAndBandsChooseTheCandidates) {
    // Place 2 at level 1. At 21:00 (odd): 69, 75 (level 2), 73, and 67 already at
    // record 6: 69 and 73. At 08:00 (even): 64, 72 (band 2: not in 8..18), 71 (level 2)
    // and 67: 64 and 67. At 20:00 the band lets 72 in.
    const struct {
        int hour;  // the hour the search reaches
        std::vector<int> draws;
        std::string text;
    } cases[] = {
        {21,
         {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0},
         Name(item::Cosmos) + "取得了２個\n" + Name(item::Nightglow) + "取得了２個"},
        {8,
         {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0},
         Name(item::Herb) + "取得了２個\n" + Name(item::Dandelion) + "取得了２個"},
        {20,
         {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0},
         Name(item::Herb) + "取得了２個\n" + Name(item::NightMorningGlory) + "取得了１個\n" +
             Name(item::Dandelion) + "取得了１個"},
    };
    for (const auto& c : cases) {
        // Clearing between cases keeps each case's Messages to its own search.
        Clear();
        // The search itself passes one hour, so it starts an hour early to reach the hour whose
        // candidates are meant.
        At(10, c.hour - 1, place::RivalShop);
        test::ScriptedRandom draws(c.draws);  // every find wins at once (r = 0), one unit each
        ev->DefaultSearch();
        EXPECT_EQ(Messages(), std::vector<std::string>{c.text}) << c.hour;
        EXPECT_TRUE(draws.Done());
    }
}

TEST_F(TimePrimitivesTest, EveningSearchShowsTheEveningPicture) {
    At(10, 16, place::Square);
    test::ScriptedRandom draws({}, 0);
    ev->DefaultSearch();
    ASSERT_FALSE(Seen().empty());
    // Starting at 16:00, the search reaches 17:00, and the evening picture comes before any
    // message.
    EXPECT_EQ(Seen()[0], "picture");
}

TEST_F(TimePrimitivesTest, ASearchTooLateStops) {
    At(10, 5, place::Square);
    test::ScriptedRandom none;
    // From 05:00 the search's hour reaches 06:00, so the tired scene takes its place: only the
    // tired line is shown, and she is sent into the shop with no find.
    ev->DefaultSearch();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"我已經累了"}));
    EXPECT_EQ(GameFlow->Place, place::ShopInside);
}

// ---- peddling

// The first number the runtime generator draws after a seed, by its rule.
int FirstDraw(std::uint32_t seed) {
    // The generator takes one step from the seed and returns bits 16..30 of the new state, a
    // number in 0..32767.
    const std::uint32_t state = seed * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}
// A seed whose first draw makes ChkRandom(60) hold (or fail).
std::uint32_t SeedFor(bool lucky) {
    for (std::uint32_t s = 1;; ++s)
        if ((60 >= FirstDraw(s) % 100 + 1) == lucky) return s;
}

// The first shop goods item below 1000 in base price, by the catalogue.
ItemId CheapGoods() {
    // This returns the first match in AllGoods order, or kNoItem when none is cheap enough;
    // PeddlingSellsOneCarriedItem asserts it found one.
    for (ItemId i : AllGoods())
        if (IsShopGoods(i) && ItemBasePrice(i) < 1000) return i;
    return kNoItem;
}

TEST_F(TimePrimitivesTest, NoPeddlingOnHolidays) {
    // Peddling on these days is refused without spending time.
    for (const int day : {48, 5, 11}) {  // day 48, and two rest days
        Clear();
        At(day, 12, place::Square);
        ev->Peddle();
        EXPECT_EQ(Messages(), (std::vector<std::string>{"今天是假日，所以沒辦法到處兜售。"}))
            << day;
        EXPECT_EQ(GameHour(), 12);
    }
}

TEST_F(TimePrimitivesTest, NoPeddlingWhenNobodyIsAbout) {
    // At 09:00, 19:00 and 02:00 peddling is refused and the hour is unchanged.
    for (const int hour : {9, 19, 2}) {
        Clear();
        At(10, hour, place::Square);
        ev->Peddle();
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{"緹菈「附近什麼人都沒有，\n兜售是沒有意義的。"}));
        EXPECT_EQ(GameHour(), hour);
    }
}

// Peddling at 17:00 reaches 18:00, when the market draws nothing, and shows the
// evening picture.
TEST_F(TimePrimitivesTest, PeddlingWithoutLuck) {
    At(10, 17, place::Square);
    ui::Srand(SeedFor(false));
    ev->Peddle();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"picture", "msg 運氣真不好，一個也沒賣掉。"}));
    EXPECT_EQ(GameHour(), 18);
}

TEST_F(TimePrimitivesTest, PeddlingWithNothingToSell) {
    At(10, 17, place::Square);
    // What she carries is the reserve, so every reserve is set to zero. The lucky seed makes sure
    // the refusal comes from having nothing to sell, not from bad luck.
    for (ItemId i : AllGoods()) SetItemReserve(i, 0);
    SetItemStock(CheapGoods(), 9);  // in the shop, not carried
    ui::Srand(SeedFor(true));
    ev->Peddle();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"身上沒有攜帶任何可以兜售的物品喔。"}));
}

TEST_F(TimePrimitivesTest, PeddlingSellsOneCarriedItem) {
    const ItemId item = CheapGoods();
    ASSERT_NE(item, kNoItem);
    const int price = ItemBasePrice(item);
    for (const int reputation : {10, 20}) {
        Clear();
        At(10, 17, place::Square);
        for (ItemId i : AllGoods()) SetItemReserve(i, 0);
        SetItemStock(item, 5);
        SetItemReserve(item, 2);
        SetMoney(1000);
        SetReputation(reputation);
        ui::Srand(SeedFor(true));
        test::ScriptedRandom draws({0});
        ev->Peddle();
        EXPECT_EQ(Messages(), (std::vector<std::string>{Name(item) + "賣掉了１個囉。"}));
        // One unit leaves both the stock (5 to 4) and the carried reserve (2 to 1).
        EXPECT_EQ(ItemStock(item), 4);
        EXPECT_EQ(ItemReserve(item), 1);
        EXPECT_EQ(GameMoney(), 1000 + price);
        // Reputation rises from 10 to 11 on a sale, but at 20 it stays 20.
        EXPECT_EQ(GameReputation(), reputation == 10 ? 11 : 20);
        EXPECT_TRUE(draws.Done());
    }
    // Both loop rounds sell on day 10, so the day's records add up: two units and twice the base
    // price.
    EXPECT_EQ(DailyRevenue(item, 10), 2 * price);
    EXPECT_EQ(DailySoldCount(item, 10), 2);
}

}  // namespace
