// 可可特 and the shop's own days played headless through the real message window with
// the transcript: every branch of every event with its lines, speakers, voices, flags,
// meetings, items, clock and place; the evening walk's three paths and its loop; the
// shop visits of days 100..204 through the visit command; the visit that an event took
// elsewhere; and the orders of a night spent inside an event.
#include "story/Cocotte.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Register.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "shop/GameDialog.h"
#include "shop/GameState.h"
#include "shop/Savefile.h"
#include "story/Dialogue.h"
#include "story/EventTables.h"
#include "story/Events.h"
#include "tests/support/EventResponders.h"
#include "tests/support/RuntimeDraws.h"
#include "tests/support/Scratch.h"
#include "tests/support/StoryFixture.h"
#include "town/EvCommands.h"
#include "town/EvControler.h"
#include "town/EventTables.h"
#include "town/Evsrvfm.h"
#include "town/Orders.h"

namespace {

using Counts = test::StoryTest::Counts;
// The record file passed to ExpectAllPlayed at the end of the first test, which checks that every
// record in it has been played.
constexpr char kFile[] = "Cocotte.txt";
// The meeting count that gates the evening walk and that the shop talks raise. Walk sets it to 5,
// and the condition test shows that 4 keeps the walk from playing.
constexpr VarId kMeetings = var::CocotteMeetingCount;

// The prepare hook of the EvTurnStart009 case, which begins on day 266, six days after the mark it
// sets.
void ChoseCocotteOnDay260() { DayMarks[mark::CocotteChosenDay] = 260; }
// The prepare hook of the EvTurnStart017 case. That event needs a finished mix, and the condition
// test below shows that no item, VigourScentBottle or CharmChocolate is not enough.
void MixedAGood() { GameFlow->MixedItem = item::VigourPerfume; }
// The prepare hook of the EvTurnStart021 case, which sets the silent visit count through the debug
// event server before the event runs.
void SevenRoomVisits() { EventServerDbg->SetVariable(var::SilentVisitCount, 7); }
// The prepare hook of the EvTurnStart027 case. With this seed the event's chance comes out so the
// case plays its three lines, while the condition test seeds with {-30} and sees the event refuse
// even when it draws.
void ChanceHolds() { ui::Srand(test::SeedFor({30})); }

// Builds the table that PlayCase plays one entry at a time. Each entry gives the state before the
// event (day, hour, place, flags, variables and an optional prepare hook), the answers for its
// choices, and the speakers with their line counts. It also gives the voice ids, the flags that
// change, the variables, items and place afterwards, whether it is forced, the money and the hours
// that pass.
std::vector<test::EventCase> Cases() {
    // The shop talks form a chain: each talk needs the flag of the one before it and raises the
    // meeting count by one (EvMove049 takes it from 1 to 2). The three chocolate cases start at
    // 18, 19 and 20 and take 15, 14 and 13 hours, so each ends at hour 33, that is 9 the next
    // morning. EvTurnStart018 runs 2 hours from 22, ending at day 41 hour 0.
    return {
        // ---- 微笑魔法店: the two voiced scenes, the eight talks, the chats
        {.name = "EvMove015",
         .event = EvMove015,
         .before = {.day = 100, .hour = 16, .place = place::RivalShopInside},
         .speakers = {{"", 1}, {"可可特", 8}, {"緹菈", 7}},
         .voices = test::Span(1086, 1100),
         .changed = {flag::IntroRivalShopRoom, flag::CocotteMet},
         .varsAfter = {{var::CocotteMeetingCount, 1}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove016",
         .event = EvMove016,
         .before = {.day = 204,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .flags = {flag::CocotteTalk8},
                    .vars = {{var::CocotteMeetingCount, 20}}},
         .speakers = {{"可可特", 10}, {"緹菈", 12}},
         .voices = test::Span(1146, 1167),
         .changed = {flag::CocotteAskedAboutLove, flag::CocotteQuestionDone},
         .placeAfter = place::RivalShop},
        {.name = "EvMove049",
         .event = EvMove049,
         .before = {.day = 102,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .vars = {{var::CocotteMeetingCount, 1}}},
         .speakers = {{"可可特", 6}, {"緹菈", 6}},
         .changed = {flag::CocotteTalk1},
         .varsAfter = {{var::CocotteMeetingCount, 2}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove050",
         .event = EvMove050,
         .before = {.day = 102,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .flags = {flag::CocotteTalk1},
                    .vars = {{var::CocotteMeetingCount, 2}}},
         .speakers = {{"可可特", 8}, {"緹菈", 10}},
         .changed = {flag::CocotteTalk2},
         .varsAfter = {{var::CocotteMeetingCount, 3}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove051",
         .event = EvMove051,
         .before = {.day = 102,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .flags = {flag::CocotteTalk1, flag::CocotteTalk2},
                    .vars = {{var::CocotteMeetingCount, 3}}},
         .speakers = {{"可可特", 10}, {"緹菈", 11}},
         .changed = {flag::CocotteTalk3},
         .varsAfter = {{var::CocotteMeetingCount, 4}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove052",
         .event = EvMove052,
         .before = {.day = 102,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .flags = {flag::CocotteTalk3},
                    .vars = {{var::CocotteMeetingCount, 4}}},
         .speakers = {{"可可特", 13}, {"緹菈", 11}},
         .changed = {flag::CocotteTalk4},
         .varsAfter = {{var::CocotteMeetingCount, 5}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove053",
         .event = EvMove053,
         .before = {.day = 108,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .flags = {flag::CocotteTalk4},
                    .vars = {{var::CocotteMeetingCount, 5}}},
         .speakers = {{"可可特", 6}, {"緹菈", 6}},
         .changed = {flag::CocotteTalk5},
         .varsAfter = {{var::CocotteMeetingCount, 6}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove054",
         .event = EvMove054,
         .before = {.day = 132,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .flags = {flag::CocotteTalk5},
                    .vars = {{var::CocotteMeetingCount, 6}}},
         .speakers = {{"可可特", 6}, {"緹菈", 13}},
         .changed = {flag::CocotteTalk6},
         .varsAfter = {{var::CocotteMeetingCount, 7}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove055",
         .event = EvMove055,
         .before = {.day = 156,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .flags = {flag::CocotteTalk6},
                    .vars = {{var::CocotteMeetingCount, 7}}},
         .speakers = {{"可可特", 8}, {"緹菈", 10}},
         .changed = {flag::CocotteTalk7},
         .varsAfter = {{var::CocotteMeetingCount, 8}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove056",
         .event = EvMove056,
         .before = {.day = 180,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .flags = {flag::CocotteTalk7},
                    .vars = {{var::CocotteMeetingCount, 20}}},
         .speakers = {{"可可特", 8}, {"緹菈", 11}},
         .changed = {flag::CocotteTalk8, flag::CocotteCrush},
         .varsAfter = {{var::CocotteMeetingCount, 21}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove148",
         .event = EvMove148,
         .before = {.day = 106,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .flags = {flag::CocotteTalk1},
                    .vars = {{var::CocotteMeetingCount, 9}}},
         .speakers = {{"可可特", 4}, {"緹菈", 6}},
         .varsAfter = {{var::CocotteMeetingCount, 10}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove147",
         .event = EvMove147,
         .before = {.day = 190,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .flags = {flag::CocotteCrush},
                    .vars = {{var::CocotteMeetingCount, 30}}},
         .speakers = {{"可可特", 5}, {"緹菈", 8}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove189",
         .event = EvMove189,
         .before = {.day = 270,
                    .hour = 16,
                    .place = place::RivalShopInside,
                    .flags = {flag::RouteCocotte},
                    .vars = {{var::CocotteMeetingCount, 30}}},
         .speakers = {{"可可特", 5}, {"緹菈", 4}},
         .placeAfter = place::RivalShop},
        {.name = "EvMove136",
         .event = EvMove136,
         .before = {.day = 120,
                    .hour = 16,
                    .place = place::RivalShop,
                    .flags = {flag::IntroRivalShopRoom},
                    .vars = {{var::CocotteMeetingCount, 12}}},
         .forced = true,
         .speakers = {{"可可特", 7}, {"緹菈", 7}},
         .changed = {flag::RivalShopVisitedToday}},
        // ---- in town
        {.name = "EvMove130",
         .event = EvMove130,
         .before = {.day = 155,
                    .hour = 14,
                    .place = place::Square,
                    .vars = {{var::CocotteMeetingCount, 3}}},
         .forced = true,
         .speakers = {{"可可特", 4}, {"緹菈", 4}},
         .changed = {flag::CocotteSwayingWalk}},
        {.name = "EvMove131",
         .event = EvMove131,
         .before = {.day = 100,
                    .hour = 15,
                    .place = place::Square,
                    .vars = {{var::CocotteMeetingCount, 3}}},
         .forced = true,
         .speakers = {{"可可特", 4}, {"緹菈", 6}}},
        {.name = "EvMove132",
         .event = EvMove132,
         .before = {.day = 100,
                    .hour = 15,
                    .place = place::Square,
                    .vars = {{var::CocotteMeetingCount, 3}}},
         .forced = true,
         .speakers = {{"可可特", 4}, {"緹菈", 5}}},
        {.name = "EvMove133",
         .event = EvMove133,
         .before = {.day = 100,
                    .hour = 15,
                    .place = place::Square,
                    .vars = {{var::CocotteMeetingCount, 3}}},
         .forced = true,
         .speakers = {{"可可特", 5}, {"緹菈", 6}}},
        {.name = "EvMove134",
         .event = EvMove134,
         .before = {.day = 101,
                    .hour = 14,
                    .place = place::Park,
                    .flags = {flag::CocotteMet},
                    .vars = {{var::CocotteMeetingCount, 3}}},
         .forced = true,
         .speakers = {{"可可特", 13}, {"緹菈", 5}},
         .changed = {flag::CocotteMelodrama}},
        {.name = "EvMove135",
         .event = EvMove135,
         .before = {.day = 100,
                    .hour = 15,
                    .place = place::Square,
                    .vars = {{var::CocotteMeetingCount, 3}}},
         .forced = true,
         .speakers = {{"可可特", 4}, {"緹菈", 5}}},
        {.name = "EvMove190",
         .event = EvMove190,
         .before = {.day = 270,
                    .hour = 15,
                    .place = place::Square,
                    .flags = {flag::RouteCocotte},
                    .vars = {{var::CocotteMeetingCount, 3}}},
         .forced = true,
         .speakers = {{"可可特", 5}, {"緹菈", 4}}},
        // ---- the turn start
        {.name = "EvTurnStart009",
         .event = EvTurnStart009,
         .before = {.day = 266,
                    .hour = 14,
                    .place = place::ShopInside,
                    .vars = {{var::CocotteMeetingCount, 30}},
                    .prepare = ChoseCocotteOnDay260},
         .speakers = {{"可可特", 10}, {"緹菈", 24}, {"蕾妮特", 8}, {"黑皮", 5}},
         .voices = test::Span(1168, 1214),
         .changed = {flag::RouteCocotte},
         .hours = 1,
         .placeAfter = place::BigTree},
        {.name = "EvTurnStart014",
         .event = EvTurnStart014,
         .before = {.day = 160,
                    .hour = 20,
                    .place = place::ShopInside,
                    .vars = {{var::CocotteMeetingCount, 10}}},
         .speakers = {{"可可特", 12}, {"緹菈", 15}, {"蕾妮特", 4}},
         .voices = test::Span(1101, 1131),
         .changed = {flag::BathWithCocotte},
         .hours = 1},
        {.name = "EvTurnStart017",
         .event = EvTurnStart017,
         .before = {.day = 30, .hour = 14, .place = place::ShopInside, .prepare = MixedAGood},
         .speakers = {{"緹菈", 4}, {"黑皮", 4}},
         .changed = {flag::FirstOwnPotion}},
        {.name = "EvTurnStart018",
         .event = EvTurnStart018,
         .before = {.day = 40, .hour = 22, .place = place::ShopInside},
         .speakers = {{"緹菈", 27}, {"黑皮", 23}},
         .changed = {flag::OwnMagicCandy},
         .itemsAfter = {{item::TiraCandy, 10}},
         .learns = {item::TiraCandy},
         .hours = 2},
        {.name = "EvTurnStart019",
         .event = EvTurnStart019,
         .before = {.day = 49, .hour = 9, .place = place::MixingRoom},
         .speakers = {{"緹菈", 7}, {"芙蘿蕾", 3}},
         .placeAfter = place::ShopInside},
        {.name = "EvTurnStart021",
         .event = EvTurnStart021,
         .before = {.day = 150, .hour = 9, .place = place::ShopInside, .prepare = SevenRoomVisits},
         .speakers = {{"緹菈", 11}, {"糕餅店的大嬸", 11}},
         .changed = {flag::BakeryNewCake}},
        {.name = "EvTurnStart027",
         .event = EvTurnStart027,
         .before = {.day = 40,
                    .hour = 20,
                    .place = place::ShopInside,
                    .flags = {flag::EndingCocotteSeen},
                    .prepare = ChanceHolds},
         .speakers = {{"緹菈", 3}},
         .voices = {1101},
         .changed = {flag::BathAfterEnding}},
        // ---- the chocolates: 蕾妮特 helps; declined, with and without her secret help
        {.name = "EvTurnStart020 helped",
         .event = EvTurnStart020,
         .before = {.day = 80, .hour = 18, .place = place::ShopInside},
         .answers = {0},
         .speakers = {{"緹菈", 48}, {"蕾妮特", 21}, {"黑皮", 8}, {"貴族男士", 4}},
         .changed = {flag::RenetteHelpedOrder, flag::ChocolateOrder},
         .money = 10000,
         .hours = 15},
        {.name = "EvTurnStart020 secret help",
         .event = EvTurnStart020,
         .before = {.day = 80,
                    .hour = 19,
                    .place = place::ShopInside,
                    .flags = {flag::EndingRenetteSeen}},
         .answers = {1},
         .speakers = {{"緹菈", 50}, {"蕾妮特", 17}, {"黑皮", 23}, {"貴族男士", 4}},
         .changed = {flag::ChocolateOrder},
         .money = 10000,
         .hours = 14},
        {.name = "EvTurnStart020 declined",
         .event = EvTurnStart020,
         .before = {.day = 80, .hour = 20, .place = place::ShopInside},
         .answers = {1},
         .speakers = {{"緹菈", 48}, {"蕾妮特", 9}, {"黑皮", 16}, {"貴族男士", 4}},
         .changed = {flag::ChocolateOrder},
         .money = 10000,
         .hours = 13},
    };
}

// Story fixture for these events. It adds a per-case reset, PlayCase, the Walk helper that runs
// EvTurnStart023 and reports its scenes, and Plays, which reads a scene's play count.
class CocotteTest : public test::StoryTest {
protected:
    // Unlocks the chocolate recipe once for the whole test, before any case or direct event call.
    void SetUp() override {
        StoryTest::SetUp();
        UnlockItem(item::CharmChocolate);  // the chocolates' recipe, for the nobleman's order
    }
    // Every case: the chocolates' recipe known, the endings of an earlier case
    // forgotten, her schedule's first variant.
    void Arrange(const test::GameSetup&) override {
        // Unlocked again for every case, because a case's Begin may reset what SetUp unlocked.
        UnlockItem(item::CharmChocolate);
        // Clears all six ending flags so that an ending set by one case cannot satisfy another
        // case's condition. For example, the EvTurnStart020 "secret help" case depends on
        // EndingRenetteSeen, and EvTurnStart027 depends on an ending.
        for (FlagId f : {flag::EndingFloraeSeen, flag::EndingDebtPaidSeen, flag::EndingGoodwillSeen,
                         flag::EndingPrinceSeen, flag::EndingRenetteSeen, flag::EndingCocotteSeen})
            ev->SetFlg(f, false);
        // Variant 0 is a weekday schedule. The schedule test shows that variants 2 and 5 stop
        // EvMove135 and EvMove136 from playing, so the forced town and shop cases would fail under
        // them.
        ev->m_ScheduleVariant = 0;
    }
    // Plays a case; only the nobleman's order pays.
    void PlayCase(test::EventCase c) {
        // An unset money expectation becomes 0, so Play also checks that the money did not change
        // for every case that is not a chocolate order.
        c.money = c.money.value_or(0);
        Play(c);
    }
    // The evening walk on day 70 at `hour`, answered with `answers`; the walk's scenes
    // played, by number.
    std::vector<int> Walk(int hour, std::deque<int> answers) {
        // Unstaged start at day 70 in the shop. A repeated Walk begins again from this point,
        // which is why the three paths can be run one after another.
        Begin({.day = 70, .hour = hour, .place = place::ShopInside, .staged = false});
        SetCondition(0);
        // These four flags are all required; the condition test clears FeleMet alone and the walk
        // no longer plays.
        for (FlagId f :
             {flag::FlowerbedFirstVisit, flag::RenetteMet, flag::CocotteMet, flag::FeleMet})
            ev->SetFlg(f, true);
        // Five meetings is the lowest count the walk accepts.
        ev->SetVariable(kMeetings, 5);
        std::vector<int> before;
        // Play counts are recorded before the walk rather than reset, so a scene counts as played
        // when its count has risen. This also works when Walk is called several times without
        // ResetPlays.
        for (int k = 1; k <= 7; ++k) before.push_back(Plays(k));
        // The responder answers the walk's choices in order from the deque; kNoAnswer leaves a
        // choice unanswered.
        test::EventResponders player(headless.Backend());
        player.answers = std::move(answers);
        // {-1} means the event did not play at all. That keeps it distinct from an empty list,
        // which means the event played but no scene followed an unanswered first choice.
        if (!EvTurnStart023()) return {-1};
        std::vector<int> scenes;
        for (int k = 1; k <= 7; ++k)
            if (Plays(k) > before[k - 1]) scenes.push_back(k);
        return scenes;
    }
    // The scene name is "Scene0" followed by the number, so only single-digit scenes resolve. The
    // result is -1 when FindScene has no such scene under EvTurnStart023.
    static int Plays(int scene) {
        const std::string name = "Scene0" + std::to_string(scene);
        const story::Scene* s = story::FindScene("EvTurnStart023", name);
        return s ? s->plays : -1;
    }
};

// ---- every event, every branch, every record

TEST_F(CocotteTest, EveryEventPlaysItsLinesAndChangesAndEveryRecordIsPlayed) {
    // Play counts start from zero so that ExpectAllPlayed judges only what this test plays.
    story::ResetPlays();
    // Each case runs through PlayCase, so every case has a money check and the Arrange reset.
    for (const test::EventCase& c : Cases()) PlayCase(c);
    // The item of the invention: ten more, kept within 99, and its recipe.
    Begin({.day = 40, .hour = 22, .place = place::ShopInside, .staged = false});
    // 95 plus the event's 10 would be 105, so the stock must end clamped at 99.
    SetItemStock(item::TiraCandy, 95);
    {
        // The responder exists only while the event runs.
        test::EventResponders player(headless.Backend());
        ASSERT_TRUE(EvTurnStart018());
    }
    EXPECT_EQ(ItemStock(item::TiraCandy), 99);
    EXPECT_TRUE(IsItemUnlocked(item::TiraCandy));
    // Starting at hour 22, the event's two hours carry the clock to hour 0 of day 41.
    EXPECT_EQ(GameDay(), 41);
    EXPECT_EQ(GameHour(), 0);
    // The evening walk's three paths.
    EXPECT_EQ(Walk(21, {0, 0}), (std::vector<int>{1, 3, 4, 6}));
    EXPECT_EQ(Walk(21, {0, 1}), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(Walk(21, {1}), (std::vector<int>{2, 7}));
    // Runs last, so the plays from the capped candy replay and the three walks count as well as
    // those of the table.
    ExpectAllPlayed(kFile);
}

// Each path is checked for its scenes, its line count and the same ending: day 71, hour 8, in the
// shop, with the EveningWalk flag set.
TEST_F(CocotteTest, TheEveningWalksThreePathsEndAtEightInTheShop) {
    struct Path {
        std::deque<int> answers;
        std::vector<int> scenes;
        int lines;
    };
    // The line counts 79, 70 and 61 differ from path to path, so each one also serves as the trace
    // label that identifies a failing path.
    const Path paths[] = {
        {{0, 0}, {1, 3, 4, 6}, 79}, {{0, 1}, {1, 3, 5, 7}, 70}, {{1}, {2, 7}, 61}};
    for (const Path& p : paths) {
        SCOPED_TRACE(p.lines);
        EXPECT_EQ(Walk(21, p.answers), p.scenes);
        EXPECT_EQ(Lines(), p.lines);
        // The walk starts at hour 21 on day 70 and, whatever the path, ends on the next morning at
        // 8.
        EXPECT_EQ(GameDay(), 71);
        EXPECT_EQ(GameHour(), 8);
        EXPECT_EQ(GameFlow->Place, place::ShopInside);
        EXPECT_TRUE(ev->TestFlg(flag::EveningWalk));
        // The third transcript line is the same shop-front text on every path.
        EXPECT_EQ(transcript->Texts("line")[2], "黑貓魔法店‧店頭");
    }
    // Once played, never again.
    EXPECT_FALSE(EvTurnStart023());
}

TEST_F(CocotteTest, TheEveningWalkWaitsForItsDaysHoursAndMeetings) {
    // Hour 20 is too early, so Walk reports that the event did not play.
    EXPECT_EQ(Walk(20, {}), std::vector<int>{-1});
    // A choice left without an answer, the first or the one at the stage: no further
    // scene of the walk plays.
    EXPECT_EQ(Walk(21, {test::EventResponders::kNoAnswer}), std::vector<int>{});
    EXPECT_EQ(Walk(21, {0, test::EventResponders::kNoAnswer}), (std::vector<int>{1, 3}));
    // Hour 22 is still within the walk's hours, and the walk ends at the same time as one started
    // at 21.
    EXPECT_EQ(Walk(22, {1}), (std::vector<int>{2, 7}));
    EXPECT_EQ(GameDay(), 71);
    EXPECT_EQ(GameHour(), 8);
    // Four meetings, or day 95, or a flag of the four missing: nothing.
    Begin({.day = 70, .hour = 21, .place = place::ShopInside, .staged = false});
    for (FlagId f : {flag::FlowerbedFirstVisit, flag::RenetteMet, flag::CocotteMet, flag::FeleMet})
        ev->SetFlg(f, true);
    ev->SetVariable(kMeetings, 4);
    EXPECT_FALSE(EvTurnStart023());
    ev->SetVariable(kMeetings, 5);
    // Day 95 alone stops the walk even with five meetings; the day is then put back to 60 so the
    // next check tests only the missing flag.
    SetGameDay(95);
    EXPECT_FALSE(EvTurnStart023());
    SetGameDay(60);
    ev->SetFlg(flag::FeleMet, false);
    EXPECT_FALSE(EvTurnStart023());
    // None of the refused attempts printed a line.
    EXPECT_EQ(Lines(), 0);
}

TEST_F(CocotteTest, AWalkFromASceneNumberThatNamesNoSceneEndsAtOnce) {
    // Hour 23 is used so that any time spent by a walk would show in the hour check below.
    Begin({.day = 70, .hour = 23, .place = place::ShopInside, .staged = false});
    test::EventResponders player(headless.Backend());
    // Numbers outside scenes 1 to 7, including 0, 8, 100 and -1, play nothing and leave the clock
    // untouched.
    for (int scene : {0, 8, 100, -1}) story::EveningWalk(scene);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(GameHour(), 23);
    // A walk from scene 2 plays 2 and 7.
    story::EveningWalk(2);
    // A direct walk from scene 2 prints 18 lines, while the whole event on the same path prints
    // 61. The other 43 lines come from EvTurnStart023 itself.
    EXPECT_EQ(Lines(), 15 + 3);
}

// ---- conditions

TEST_F(CocotteTest, TheBathAfterAnEndingDrawsItsChanceOnlyWhenTheRestHolds) {
    test::EventResponders player(headless.Backend());
    struct Try {
        std::vector<FlagId> flags;
        int hour;
        PlaceId place;
        bool draws;
    };
    // Each try fails one condition in turn: no ending, only the heroine's own endings, the hour,
    // then the place. The last try passes them all, so only that one reaches the chance.
    const Try tries[] = {
        {{}, 20, place::ShopInside, false},  // no ending seen
        // the heroine's own endings do not count
        {{flag::EndingDebtPaidSeen, flag::EndingGoodwillSeen}, 20, place::ShopInside, false},
        {{flag::EndingCocotteSeen}, 19, place::ShopInside, false},  // the hour
        {{flag::EndingPrinceSeen}, 21, place::MixingRoom, false},   // the place
        {{flag::EndingFloraeSeen}, 21, place::ShopInside, true},    // then the chance
    };
    for (const Try& t : tries) {
        Begin({.day = 40, .hour = t.hour, .place = t.place, .staged = false});
        for (FlagId f : t.flags) ev->SetFlg(f, true);
        // Reseeded before each try so that the random state before the event is always the same.
        // With this seed the event refuses even when it draws.
        ui::Srand(test::SeedFor({-30}));
        const std::uint32_t seeded = ui::RandState();
        EXPECT_FALSE(EvTurnStart027());
        // Whether a draw happened shows as a change in the random state, which proves the chance
        // is drawn only after the flags, hour and place all pass.
        EXPECT_EQ(ui::RandState() != seeded, t.draws) << t.flags.size();
    }
    EXPECT_EQ(Lines(), 0);
}

TEST_F(CocotteTest, TheFirstOwnPotionNeedsAFinishedMixOfItsShelfRows) {
    test::EventResponders player(headless.Backend());
    Begin({.day = 30, .hour = 14, .place = place::ShopInside, .staged = false});
    // With no mixed item the event cannot play.
    GameFlow->MixedItem = kNoItem;
    EXPECT_FALSE(EvTurnStart017());
    GameFlow->MixedItem = item::VigourScentBottle;  // shelf row 4
    EXPECT_FALSE(EvTurnStart017());
    GameFlow->MixedItem = item::CharmChocolate;  // shelf row 11
    EXPECT_FALSE(EvTurnStart017());
    GameFlow->MixedItem = item::GravityCrystal;
    // A mix outside those two shelf rows is enough for the event to play.
    EXPECT_TRUE(EvTurnStart017());
    // Once played, the event refuses a second time.
    EXPECT_FALSE(EvTurnStart017());
}

TEST_F(CocotteTest, TheSweepingAndTheSquareReadTheScheduleEvenUnderTheOverride) {
    test::EventResponders player(headless.Backend());
    // Variants 2 and 5 are the days off, and both events depend on the variant in the same way.
    for (int variant : {0, 1, 3, 4, 2, 5}) {
        const bool weekday = variant != 2 && variant != 5;
        // A fresh Begin for each event and variant keeps one event's flags from reaching the
        // other's check.
        Begin({.day = 120, .hour = 16, .place = place::RivalShop, .staged = false});
        ev->SetFlg(flag::IntroRivalShopRoom, true);
        ev->m_ScheduleVariant = variant;
        // Forced reports whether the forced event played.
        EXPECT_EQ(Forced(EvMove136), weekday) << variant;
        Begin({.day = 120, .hour = 16, .place = place::Square, .staged = false});
        ev->m_ScheduleVariant = variant;
        EXPECT_EQ(Forced(EvMove135), weekday) << variant;
    }
}

// ---- the shop visits of a year's middle

TEST_F(CocotteTest, AVisitAtFourOnEveryDayFrom100To204PlaysTheTalksInOrder) {
    // One unstaged Begin for the whole run; each day then moves the clock and the place by hand.
    Begin({.day = 100, .hour = 16, .place = place::RivalShop, .staged = false});
    std::map<std::string, int> count;
    std::vector<std::pair<int, std::string>> notable;
    for (int day = 100; day <= 204; ++day) {
        SetGameDay(day);
        SetGameHour(16);
        GameFlow->Place = place::RivalShop;
        // The visit sets this flag, so it is cleared each day to let the next day's visit count.
        ev->SetFlg(flag::RivalShopVisitedToday, false);
        // Plays and the transcript are cleared each day so that Played and Lines describe only
        // that day's visit.
        story::ResetPlays();
        transcript->Clear();
        {
            test::EventResponders player(headless.Backend());
            VisitRivalShop(16);
        }
        const std::vector<std::string> played = Played();
        EXPECT_EQ(GameFlow->Place, place::RivalShop) << day;
        // Days with a remainder of 5 after dividing by 6 (101, 107, ... 203) are the shop's 18
        // rest days out of the 105. That leaves 87 visits: 10 notable ones, 58 EvMove148 and 19
        // EvMove147.
        if (day % 6 == 5) {
            EXPECT_TRUE(played.empty()) << day << " is a rest day";
            EXPECT_FALSE(ev->TestFlg(flag::RivalShopVisitedToday)) << day;
            EXPECT_GT(Lines(), 0) << day << ": the closed sign";
            continue;
        }
        ASSERT_EQ(played.size(), 1u) << day;
        EXPECT_TRUE(ev->TestFlg(flag::RivalShopVisitedToday)) << day;
        // Counts how often each event played, so the totals can be checked after the loop.
        ++count[played[0]];
        if (played[0] != "EvMove148" && played[0] != "EvMove147")
            notable.emplace_back(day, played[0]);
        if (played[0] == "EvMove147") {
            EXPECT_GE(day, 180) << "the chat after talk 8";
        }
        // From day 100 to 179 there are 80 days, 14 of them rest days. Each of the 66 visits
        // before day 180 adds one meeting.
        if (day == 179) {
            EXPECT_EQ(ev->EventVariable[kMeetings], 66);
        }
        // Talk 8 on day 180 adds the 67th meeting. After it neither EvMove147 nor EvMove016 adds
        // one, so the count stays at 67.
        if (day >= 180) {
            EXPECT_EQ(ev->EventVariable[kMeetings], 67) << day;
        }
    }
    const std::vector<std::pair<int, std::string>> want = {
        {100, "EvMove015"}, {102, "EvMove049"}, {103, "EvMove050"}, {104, "EvMove051"},
        {105, "EvMove052"}, {108, "EvMove053"}, {132, "EvMove054"}, {156, "EvMove055"},
        {180, "EvMove056"}, {204, "EvMove016"}};
    // The talks play in order, each on the first visit day that its conditions allow. That is why
    // talk 5 waits from day 105 to 108 and the later talks come 24 days apart.
    EXPECT_EQ(notable, want);
    EXPECT_EQ(count["EvMove148"], 58);
    // EvMove147 plays on each of the 19 open days from 181 to 203; day 204 goes to EvMove016.
    EXPECT_EQ(count["EvMove147"], 19);
}

// A move event that moves the player into the shop and reports that it played.
bool TakesHerHome() {
    EventServerDbg->SetPlace(place::ShopInside, false);
    return true;
}

TEST_F(CocotteTest, AVisitWhoseEventTookHerElsewhereLeavesHerThere) {
    // The move event table is swapped for one that holds only TakesHerHome, and the original is
    // put back before the checks.
    const auto saved = MoveEvents;
    MoveEvents = {};
    MoveEvents[0] = &TakesHerHome;
    Begin({.day = 102, .hour = 16, .place = place::RivalShop, .staged = false});
    {
        test::EventResponders player(headless.Backend());
        VisitRivalShop(16);
    }
    MoveEvents = saved;
    // The visit keeps the place the event chose instead of putting the player back at the rival
    // shop, and it still marks the visit as done.
    EXPECT_EQ(GameFlow->Place, place::ShopInside);
    EXPECT_TRUE(ev->TestFlg(flag::RivalShopVisitedToday));
}

// ---- the orders of a night spent inside the chocolates

TEST_F(CocotteTest, OrdersDueOnTheNightOfTheChocolatesAreSettledTheNextMorning) {
    // A shown form is handed out as the shop form. The hook captures the local pointer by
    // reference, so it is cleared before the form goes out of scope.
    auto shop = std::make_unique<ui::Form>();
    shop->Show();
    DialogHooks().shopForm = [&shop] { return shop.get(); };
    Begin({.day = 80, .hour = 18, .place = place::ShopInside, .staged = false});
    UnlockItem(item::CharmChocolate);
    GameFlow->GameStarted();
    // Two goods of the shop's catalogue, ordered: one in stock, one not.
    constexpr ItemId kCovered = item::VigourPerfume, kShort = item::FloraePerfume;
    SetItemStock(kCovered, 2);
    SetItemStock(kShort, 0);
    // Due on day 80 with 2 needed and 2 in stock, so the order can be delivered.
    OrderSlot covered;
    covered.Id = 1;
    covered.Deadline = 80;
    covered.Kind = 0;
    covered.Flag = kOrderFlags.First();
    covered.Item = kCovered;
    covered.Quantity = 2;
    covered.Reward = 700;
    // Also due on day 80, but with none in stock, so it fails.
    OrderSlot short_ = covered;
    short_.Id = 2;
    short_.Flag = FlagOfRow(kOrderFlags, 1);
    short_.Item = kShort;
    // Due on day 82, so settling day 80 leaves it waiting.
    OrderSlot later = covered;
    later.Id = 3;
    later.Flag = FlagOfRow(kOrderFlags, 2);
    later.Deadline = 82;
    // Each order uses a different row of the order flags; the fourth slot is empty.
    Orders = {covered, short_, later, OrderSlot{}};
    // Sets a known starting reputation, so the change can be measured.
    SetReputation(10);
    const int money = GameMoney(), reputation = GameReputation();
    {
        test::EventResponders player(headless.Backend());
        // Answer 0 takes the helped path of EvTurnStart020, which runs 15 hours from 18 and ends
        // at 9 on day 81.
        player.answers = {0};
        ASSERT_TRUE(GameFlow->TurnStart(true));
    }
    DialogHooks().shopForm = nullptr;
    EXPECT_EQ(GameDay(), 81);
    EXPECT_EQ(GameHour(), 9);
    // The covered one delivered from stock, the other failed; the later one held.
    EXPECT_EQ(GameMoney() - money, 10000 + 700);
    EXPECT_EQ(ItemStock(kCovered), 0);
    EXPECT_EQ(GameReputation() - reputation, -1);
    EXPECT_EQ(Orders[0].Id, 3);
    EXPECT_EQ(Orders[1].Id, 0);
    // The orders were settled as those of day 80, and the day change is recorded for day 81.
    EXPECT_EQ(GameFlow->LastOrdersDay, 80);
    EXPECT_EQ(GameFlow->LastDayChangeDay, 81);
    // The evening's customers were not caught up.
    for (const std::string& o : transcript->Texts("order"))
        EXPECT_EQ(o.rfind("accepted", 0), std::string::npos) << o;
}

}  // namespace

// ---- a save for the real program

// A game on the morning of day 100, the rival shop introduced and 蕾妮特 met, saved into
// slot 1 as the morning saves it: loaded in the real program, an afternoon trip to
// 微笑魔法店 and its 拜訪商店 meet 可可特 (the slot file stays in the scratch folder for
// that run).
TEST_F(CocotteTest, ASaveOnTheMorningOfDay100LoadsForTheFirstMeeting) {
    // The save is written into its own scratch folder, where it remains after the test.
    const std::string dir = test::ScratchDir("cocotte_meeting_save");
    ui::SetProgramFolder(dir);
    // Forgetting plays at each Begin keeps the records of this test from those of other tests.
    Begin(
        {.day = 100, .hour = 8, .place = place::ShopInside, .staged = false, .forgetPlays = true});
    // The two flags the first meeting needs. IntroRivalShopRoom is left unset because EvMove015
    // sets it at that meeting.
    for (FlagId f : {flag::IntroRivalShop, flag::RenetteMet}) ev->SetFlg(f, true);
    ASSERT_TRUE(SaveGame(0));
    // The game is moved to another day before loading, so the day and flags checked below must
    // come from the save.
    Begin({.day = 3, .hour = 9, .place = place::ShopInside, .staged = false, .forgetPlays = true});
    ASSERT_TRUE(LoadGame(0));
    // The program folder goes back to the test game data before the checks, so a failing check
    // cannot leave it pointing at the scratch folder.
    ui::SetProgramFolder(LUMIA_TEST_GAMEDATA);
    EXPECT_EQ(GameDay(), 100);
    EXPECT_EQ(GameHour(), 8);
    EXPECT_TRUE(ev->TestFlg(flag::RenetteMet));
    // The save still comes before the first meeting, because the room introduction that EvMove015
    // sets has not happened.
    EXPECT_FALSE(ev->TestFlg(flag::IntroRivalShopRoom));
}
