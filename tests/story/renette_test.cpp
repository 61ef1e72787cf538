// 蕾妮特's arc played headless through the real message window with the transcript:
// the magic contest down every path of its duel, the first meetings, the quarrel, the
// big tree, her attack and the great wizard, the purification and its twin, the
// earthquake, 可可特's plea and the night search, the cave and each of its answers.
// Every branch plays, and every record of the arc's text is played.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/Register.h"
#include "shop/GameState.h"
#include "story/Dialogue.h"
#include "story/Events.h"
#include "tests/support/EventResponders.h"
#include "tests/support/StoryFixture.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"
#include "town/Mapform.h"

namespace {

using Counts = test::StoryTest::Counts;
// Name of the story data file handed to ExpectAllPlayed at the end of the coverage test: every
// record of the arc's text in it must have been played by then.
constexpr char kFile[] = "Renette.txt";

using test::EventCase;
using test::Join;
using test::Span;

// Adds helpers to StoryTest for this arc: Try runs one event with a fresh transcript and
// responders, Mixing sets the current mix job, and Materials stocks what the purification needs.
// Each test calls Begin before using them.
class RenetteTest : public test::StoryTest {
protected:
    // The night search leaves the map shown.
    void Arrange(const test::GameSetup&) override {
        // MapFm may be absent, hence the check. Hiding it here means the next setup doesn't start
        // with the map a previous night search left up.
        if (MapFm) MapFm->Hide();
    }
    // Runs an event as its walk would, reporting whether it played.
    bool Try(bool (*event)()) {
        // Emptied first so that whatever the transcript holds afterwards comes from this one
        // attempt only.
        transcript->Clear();
        // The responders live only for this call. They acknowledge lines and take the default
        // answers, so an event that plays runs to its end instead of waiting on the window.
        test::EventResponders player(headless.Backend());
        // The event's own return value is the report: true when its conditions held and it played,
        // false when it declined.
        return event();
    }
    // Only the last field is the hours, narrowed to std::uint8_t, so it must stay in 0..255. The
    // twins test uses 5 for a mix under way and 0 for none.
    static void Mixing(int hours) {
        g_GameState.MixJob = {item::VigourPerfume, 1, 10, static_cast<std::uint8_t>(hours)};
    }
    // The purification's three materials in stock.
    static void Materials() {
        // The necklace at 255 with two of each stone. The purification tests check that these
        // counts are still the same after it has played.
        SetItemStock(item::MothersNecklace, 255);
        SetItemStock(item::LongingStone, 2);
        SetItemStock(item::LightStone, 2);
    }
};

// ---- the magic contest

// The duel's scenes: their lines, and the paths through them by the answers given.
constexpr int kSceneLines[] = {4, 2, 5, 3, 4, 3, 5, 5, 4, 2, 2};
// One run of the duel. Answers are handed out front first, one per choice. Scenes holds indexes
// into kSceneLines in the order they play, and won is the expected outcome.
struct Path {
    std::deque<int> answers;  // the first is the opening choice
    std::vector<int> scenes;
    bool won;
};
// Every winning path ends in scene 5, and the two losing paths that reach scene 5 go on to scene 9
// or 10. For example, {1,0,1,2,1} plays scenes 1, 3, 4 and 5 and wins, while {1,0,0,0} plays 1, 3,
// 5 and then 9 and loses.
const Path kPaths[] = {
    {{0, 0, 2, 1}, {0, 2, 5}, true},
    {{1, 0, 0, 1}, {1, 3, 5}, true},
    {{1, 1, 2, 1}, {1, 4, 5}, true},
    {{1, 0, 1, 2, 1}, {1, 3, 4, 5}, true},
    {{1, 0, 0, 0}, {1, 3, 5, 9}, false},
    {{1, 1, 2, 2}, {1, 4, 5, 10}, false},
    {{0, 2}, {0, 6}, false},
    {{0, 1}, {0, 8}, false},
    {{0, 0, 0}, {0, 2, 7}, false},
    {{0, 0, 1}, {0, 2, 8}, false},
    {{1, 0, 2}, {1, 3, 6}, false},
    {{1, 1, 0}, {1, 4, 7}, false},
    {{1, 1, 1}, {1, 4, 8}, false},
    // A choice left without an answer (the run stopped while it waited) loses at once,
    // with no further scene.
    {{test::EventResponders::kNoAnswer}, {}, false},
    {{0, 0, test::EventResponders::kNoAnswer}, {0, 2}, false},
};

TEST_F(RenetteTest, TheContestPlaysEveryPathOfTheDuelAndOnlyTheReflectionInSceneFiveWins) {
    for (const Path& p : kPaths) {
        SCOPED_TRACE(::testing::PrintToString(p.scenes));
        // Hour 10 is the first hour the contest window accepts, as the window test below shows,
        // where 09:00 is refused.
        Begin({.day = 125,
               .hour = 10,
               .place = place::EventGround,
               .staged = false,
               .forgetPlays = true});
        // Fixed at 10 so that the win's gain shows as exactly 13 below.
        SetReputation(10);
        // Baseline for the prize check: a win must add exactly 100000 and a loss nothing.
        const int money = GameMoney();
        test::EventResponders player(headless.Backend());
        player.answers = p.answers;
        // Each path must play. The checks after it would be meaningless against an event that
        // declined.
        ASSERT_TRUE(EvMove005());
        // There are 21 fixed lines, plus 14 for the win ending or 6 for the loss, plus each
        // scene's count. For kPaths[0], scenes {0,2,5} add 4+5+3, giving 21+14+12 = 47. The
        // unanswered first choice plays no scene, giving 21+6 = 27.
        int lines = 21 + (p.won ? 14 : 6);
        for (int s : p.scenes) lines += kSceneLines[s];
        // The responders' count and the transcript's count must agree, so no line reaches one
        // without the other.
        EXPECT_EQ(player.linesAcknowledged, lines);
        EXPECT_EQ(Lines(), lines);
        // Every entry of answers counts as a choice met, kNoAnswer included, so the loop also
        // proves that no answer was left unused.
        EXPECT_EQ(player.choicesAnswered, static_cast<int>(p.answers.size()));
        EXPECT_EQ(Voices(), p.won ? Span(346, 352) : Span(353, 357));
        // Set whatever the outcome, which is what makes the held case of the window test refuse a
        // second play.
        EXPECT_TRUE(ev->TestFlg(flag::MagicContestHeld));
        EXPECT_EQ(ev->TestFlg(flag::MagicContestWon), p.won);
        EXPECT_EQ(GameMoney() - money, p.won ? 100000 : 0);
        EXPECT_EQ(GameReputation(), p.won ? 13 : 10);
        // 15:00 by the wait, three hours after either outcome.
        EXPECT_EQ(GameDay(), 125);
        EXPECT_EQ(GameHour(), 18);
        // The contest leaves the heroine where it found her. Only the clock moves.
        EXPECT_EQ(GameFlow->Place, place::EventGround);
    }
    // The first winning path, speaker by speaker.
    Begin({.day = 125,
           .hour = 13,
           .place = place::EventGround,
           .staged = false,
           .forgetPlays = true});
    // A second run from 13:00, still inside the window, recording who speaks in the first winning
    // path.
    test::EventResponders player(headless.Backend());
    player.answers = kPaths[0].answers;
    ASSERT_TRUE(EvMove005());
    // The host is 司會, but for the hit announced in the second exchange, tagged 司儀.
    EXPECT_EQ(Speakers(),
              (Counts{{"緹菈", 28}, {"蕾妮特", 14}, {"司會", 3}, {"司儀", 1}, {"", 1}}));
    // The transcript joins a choice's captions with " / ". The first choice is the opening one
    // between striking first and letting 蕾妮特 go first.
    EXPECT_EQ(transcript->Texts("choice").front(), "『好、來個先發制人！ / 『先讓蕾妮特出招。");
    // The last choice of this path offers the three spells, fire, reflection and haste, in that
    // order.
    EXPECT_EQ(transcript->Texts("choice").back(), "『火燄魔法！ / 『反射魔法！ / 『加速魔法！");
}

TEST_F(RenetteTest, TheContestIsHeldOnlyFromTenToTwoOnDay125AtTheEventGround) {
    struct When {
        int day, hour;
        PlaceId place;
        bool held, plays;
    };
    // Each row breaks one condition: 09:00 and 14:00 are outside the hours, day 124 is the wrong
    // day, the square is the wrong place, and a contest already held blocks a replay. Only the
    // last row plays.
    for (const When& t : {When{125, 9, place::EventGround, false, false},
                          When{125, 14, place::EventGround, false, false},
                          When{124, 12, place::EventGround, false, false},
                          When{125, 12, place::Square, false, false},
                          When{125, 12, place::EventGround, true, false},
                          When{125, 12, place::EventGround, false, true}}) {
        SCOPED_TRACE(t.hour);
        Begin(
            {.day = t.day, .hour = t.hour, .place = t.place, .staged = false, .forgetPlays = true});
        // Written for every row, false included, so the flag from an earlier row can't leak into
        // this one.
        ev->SetFlg(flag::MagicContestHeld, t.held);
        test::EventResponders player(headless.Backend());
        player.answers = {1, 0, 0, 0};
        EXPECT_EQ(EvMove005(), t.plays);
        // The answers {1,0,0,0} are kPaths[4], scenes 1, 3, 5 and 9, a loss. That gives
        // 21+2+3+3+2+6 = 37 lines, and none when the event declines.
        EXPECT_EQ(Lines(), t.plays ? 21 + 2 + 3 + 3 + 2 + 6 : 0);
    }
}

// ---- every event, and every record accounted for

const std::vector<test::EventCase>& Cases() {
    // Built once on first call and handed to Play one by one. Each case gives the state before the
    // event, the speakers with their line counts, the voices, and the flags expected to change,
    // plus the marks, stock, learnt items, hours and place after where a case lists them.
    static const std::vector<test::EventCase> cases = {
        {.name = "EvTurnStart028",
         .event = EvTurnStart028,
         .before = {.day = 125, .hour = 9, .place = place::ShopInside},
         .speakers = {{"黑皮", 6}, {"緹菈", 7}}},
        {.name = "EvTurnStart024",
         .event = EvTurnStart024,
         .before = {.day = 6, .hour = 14, .place = place::ShopInside},
         .speakers = {{"緹菈", 7}, {"蕾妮特", 6}},
         .changed = {flag::RenetteMet}},
        // In school hours on a working day two more lines wonder at her being here.
        {.name = "EvMove012",
         .event = EvMove012,
         .before = {.day = 0, .hour = 10, .place = place::RivalShop},
         .speakers = {{"緹菈", 10}, {"蕾妮特", 5}},
         .voices = Span(910, 919),
         .changed = {flag::IntroRivalShop, flag::RenetteMet}},
        {.name = "EvMove012 on the rest day",
         .event = EvMove012,
         .before = {.day = 5, .hour = 10, .place = place::RivalShop},
         .speakers = {{"緹菈", 8}, {"蕾妮特", 5}},
         .voices = Span(910, 919),
         .changed = {flag::IntroRivalShop, flag::RenetteMet}},
        {.name = "EvMove012 after school",
         .event = EvMove012,
         .before = {.day = 1, .hour = 14, .place = place::RivalShop},
         .speakers = {{"緹菈", 8}, {"蕾妮特", 5}},
         .voices = Span(910, 919),
         .changed = {flag::IntroRivalShop, flag::RenetteMet}},
        {.name = "EvMove013",
         .event = EvMove013,
         .before = {.day = 192, .hour = 14, .place = place::Square, .flags = {flag::RenetteMet}},
         .speakers = {{"緹菈", 11}, {"蕾妮特", 8}},
         .voices = Join({Span(920, 926), Span(930, 941)}),
         .changed = {flag::RenetteQuarrel}},
        {.name = "EvMove014",
         .event = EvMove014,
         .before =
             {.day = 210, .hour = 17, .place = place::BigTree, .flags = {flag::RenetteQuarrel}},
         .speakers = {{"緹菈", 12}, {"蕾妮特", 8}, {"", 1}},
         .voices = Span(942, 961),
         .changed = {flag::RenetteAtBigTree}},
        // No place test: from anywhere, seven hours on, at the great wizard's house.
        {.name = "EvTurnStart012",
         .event = EvTurnStart012,
         .before = {.day = 234,
                    .hour = 9,
                    .place = place::Park,
                    .flags = {flag::WizardFound, flag::RenetteAtBigTree}},
         .speakers = {{"緹菈", 24 + 17},
                      {"大魔法師", 19},
                      {"蕾妮特的父親", 13},
                      {"可可特", 9},
                      {"蕾妮特", 5},
                      {"黑皮", 1},
                      {"", 1}},
         .voices = Span(962, 997),
         .changed = {flag::RenetteCrisis},
         .marksAfter = {{mark::FirstAttackDay, 234}},
         .itemsAfter = {{item::MothersNecklace, 255}, {item::NecklaceKeepsake, 0}},
         .learns = {item::PurifyingLightPotion},
         .hours = 7,
         .placeAfter = place::WizardHouse},
        {.name = "EvTurnStart012 at ten",
         .event = EvTurnStart012,
         .before = {.day = 240,
                    .hour = 10,
                    .place = place::ShopInside,
                    .flags = {flag::WizardFound, flag::RenetteAtBigTree}},
         .speakers = {{"緹菈", 24 + 17},
                      {"大魔法師", 19},
                      {"蕾妮特的父親", 13},
                      {"可可特", 9},
                      {"蕾妮特", 5},
                      {"黑皮", 1},
                      {"", 1}},
         .voices = Span(962, 997),
         .changed = {flag::RenetteCrisis},
         .marksAfter = {{mark::FirstAttackDay, 240}},
         .hours = 7,
         .placeAfter = place::WizardHouse},
        // The wizard's truth told: from 18:00 the day after, waiting for 19:00 ...
        {.name = "EvTurnStart013",
         .event = EvTurnStart013,
         .before = {.day = 101,
                    .hour = 18,
                    .place = place::ShopInside,
                    .flags = {flag::FathersTruthTold},
                    .marks = {{mark::PurificationDay, 100}}},
         .speakers = {{"緹菈", 8}, {"可可特", 7}, {"", 3}},
         .voices = Span(998, 1008),
         .changed = {flag::NightSearch, flag::IntroLandTown, flag::RenetteRanAway,
                     flag::RenetteMissingNight},
         .hours = 1,
         .placeAfter = place::LandTown},
        // ... and not a whole day when it is later already.
        {.name = "EvTurnStart013 at nine",
         .event = EvTurnStart013,
         .before = {.day = 101,
                    .hour = 21,
                    .place = place::ShopInside,
                    .flags = {flag::FathersTruthTold},
                    .marks = {{mark::PurificationDay, 100}}},
         .speakers = {{"緹菈", 8}, {"可可特", 7}, {"", 3}},
         .voices = Span(998, 1008),
         .changed = {flag::NightSearch, flag::IntroLandTown, flag::RenetteRanAway,
                     flag::RenetteMissingNight},
         .placeAfter = place::LandTown},
        // Without the truth: from the seventh day, at 19:00 or later.
        {.name = "EvTurnStart013 a week on",
         .event = EvTurnStart013,
         .before = {.day = 107,
                    .hour = 23,
                    .place = place::ShopInside,
                    .marks = {{mark::PurificationDay, 100}}},
         .speakers = {{"緹菈", 8}, {"可可特", 7}, {"", 3}},
         .voices = Span(998, 1008),
         .changed = {flag::NightSearch, flag::IntroLandTown, flag::RenetteRanAway,
                     flag::RenetteMissingNight},
         .placeAfter = place::LandTown},
        {.name = "EvTurnStart022",
         .event = EvTurnStart022,
         .before = {.day = 247,
                    .hour = 9,
                    .place = place::ShopInside,
                    .marks = {{mark::FirstAttackDay, 240}}},
         .speakers = {{"緹菈", 26}, {"可可特", 12}, {"蕾妮特的父親", 5}},
         .changed = {flag::EarthquakeDone, flag::WizardDead},
         .hours = 9,
         .placeAfter = place::RivalShop},
        // The night search: nobody at the big tree, then 蕾妮特.
        {.name = "EvSearch001",
         .event = EvSearch001,
         .before = {.day = 241, .hour = 21, .place = place::BigTree, .flags = {flag::NightSearch}},
         .speakers = {{"緹菈", 1}},
         .changed = {flag::IntroBigTree, flag::BigTreeSearched}},
        {.name = "EvSearch001 again",
         .event = EvSearch001,
         .before = {.day = 241,
                    .hour = 23,
                    .place = place::BigTree,
                    .flags = {flag::NightSearch, flag::BigTreeSearched}},
         .speakers = {{"緹菈", 13}, {"蕾妮特", 7}},
         .voices = Span(1009, 1027),
         .changed = {flag::IntroBigTree, flag::RenetteFoundAtBigTree}},
        // Dawn: one hour to 06:00 with no tired scene, home, 可可特 at the door.
        {.name = "EvSearch002",
         .event = EvSearch002,
         .before = {.day = 242, .hour = 5, .place = place::Waterfall, .flags = {flag::NightSearch}},
         .speakers = {{"緹菈", 9}, {"可可特", 6}, {"", 1}},
         .changed = {flag::DawnWithCocotte},
         .hours = 1,
         .placeAfter = place::ShopInside},
        {.name = "EvSearch003",
         .event = EvSearch003,
         .before = {.day = 242, .hour = 2, .place = place::Forest, .flags = {flag::NightSearch}},
         .speakers = {{"緹菈", 1}},
         .changed = {flag::IntroForest}},
    };
    // A reference to the function-local static, so the list outlives every caller.
    return cases;
}

// The cave: night search on, 黑皮's illness played, 蕾妮特 helped with the chocolate, the
// wizard's truth told, 蕾妮特 found at the big tree; 22:00 at the cave.
std::vector<FlagId> Cave(std::vector<FlagId> more) {
    // The flags every cave case shares. The extra flags are appended after them without removing
    // duplicates.
    std::vector<FlagId> f = {flag::NightSearch, flag::HeipiIllnessDone, flag::RenetteHelpedOrder,
                             flag::FathersTruthTold, flag::RenetteFoundAtBigTree};
    // Appended last, so a case's own flags come after the shared ones in the setup list.
    f.insert(f.end(), more.begin(), more.end());
    return f;
}
// These locals are read only while the static list is first built, the one time its initializer
// runs.
const std::vector<test::EventCase>& CaveCases() {
    const FlagId won = flag::MagicContestWon, beauty = flag::BeautyContestWon;
    // In each count the 6 is the opening shared by every cave outcome; the love and 可可特 cases use
    // the same 6 and differ only in the added part.
    const Counts friends = {{"緹菈", 6 + 4}, {"蕾妮特", 6 + 3}};
    // The friends voices 1028..1046 begin with the same 1028..1039 that the love and 可可特 cases
    // join with their own spans.
    const std::vector<int> friendsVoices = Span(1028, 1046);
    const std::vector<FlagId> over = {flag::NightSearch, flag::RenetteSaved};
    // The 可可特 caption needs EndingRenetteSeen and CocotteAskedAboutLove together. The love and
    // friends cases pick captions 1 and 0.
    static const std::vector<test::EventCase> cases = {
        {.name = "love",
         .event = EvMove145,
         .before = {.day = 243, .hour = 22, .place = place::Cave, .flags = Cave({won, beauty})},
         .answers = {1},
         .speakers = {{"緹菈", 6 + 14}, {"蕾妮特", 6 + 13}},
         .voices = Join({Span(1028, 1039), Span(1047, 1073)}),
         .changed = {flag::NightSearch, flag::RouteRenette, flag::RenetteSaved}},
        {.name = "friends by choice",
         .event = EvMove145,
         .before = {.day = 243, .hour = 22, .place = place::Cave, .flags = Cave({won, beauty})},
         .answers = {0},
         .speakers = friends,
         .voices = friendsVoices,
         .changed = over,
         .hours = 1},
        {.name = "可可特",
         .event = EvMove145,
         .before = {.day = 243,
                    .hour = 22,
                    .place = place::Cave,
                    .flags =
                        Cave({won, beauty, flag::EndingRenetteSeen, flag::CocotteAskedAboutLove})},
         .answers = {2},
         .speakers = {{"緹菈", 6 + 6}, {"蕾妮特", 6 + 6}},
         .voices = Join({Span(1028, 1039), Span(1074, 1085)}),
         .changed = over,
         .marksAfter = {{mark::CocotteChosenDay, 243}}},
        // Without either contest won, or on another route: friends, and no choice.
        {.name = "no contest",
         .event = EvMove145,
         .before = {.day = 243, .hour = 22, .place = place::Cave, .flags = Cave({beauty})},
         .speakers = friends,
         .voices = friendsVoices,
         .changed = over,
         .hours = 1},
        {.name = "no beauty contest",
         .event = EvMove145,
         .before = {.day = 243, .hour = 22, .place = place::Cave, .flags = Cave({won})},
         .speakers = friends,
         .voices = friendsVoices,
         .changed = over,
         .hours = 1},
        {.name = "the prince's route",
         .event = EvMove145,
         .before = {.day = 243,
                    .hour = 22,
                    .place = place::Cave,
                    .flags = Cave({won, beauty, flag::RoutePrince})},
         .speakers = friends,
         .voices = friendsVoices,
         .changed = over,
         .hours = 1},
        {.name = "芙蘿蕾's route",
         .event = EvMove145,
         .before = {.day = 243,
                    .hour = 22,
                    .place = place::Cave,
                    .flags = Cave({won, beauty, flag::RouteFlorae})},
         .speakers = friends,
         .voices = friendsVoices,
         .changed = over,
         .hours = 1},
        {.name = "可可特's route",
         .event = EvMove145,
         .before = {.day = 243,
                    .hour = 22,
                    .place = place::Cave,
                    .flags = Cave({won, beauty, flag::RouteCocotte})},
         .speakers = friends,
         .voices = friendsVoices,
         .changed = over,
         .hours = 1},
        // The third caption needs both her ending seen and 可可特's question.
        {.name = "ending seen only",
         .event = EvMove145,
         .before = {.day = 243,
                    .hour = 22,
                    .place = place::Cave,
                    .flags = Cave({won, beauty, flag::EndingRenetteSeen})},
         .answers = {0},
         .speakers = friends,
         .voices = friendsVoices,
         .changed = over,
         .hours = 1},
    };
    return cases;
}

TEST_F(RenetteTest, EveryEventPlaysItsLinesAndChangesAndEveryRecordIsPlayed) {
    // Clears the record of played text first, so the final ExpectAllPlayed counts only what this
    // test plays.
    story::ResetPlays();
    for (const EventCase& c : Cases()) Play(c);
    for (const EventCase& c : CaveCases()) Play(c);
    // The contest's paths and the purification's twins are accounted for here too.
    for (const Path& p : kPaths) {
        Begin({.day = 125, .hour = 10, .place = place::EventGround});
        test::EventResponders player(headless.Backend());
        player.answers = p.answers;
        ASSERT_TRUE(EvMove005());
    }
    // Both twins run from day 240 at 12:00 with the mark on that day and the materials held, so
    // each of them plays.
    for (bool (*twin)() : {EvTurnStart029, EvMove017}) {
        Begin({.day = 240, .hour = 12, .place = place::ShopInside});
        DayMarks[mark::FirstAttackDay] = 240;
        Materials();
        test::EventResponders player(headless.Backend());
        ASSERT_TRUE(twin());
    }
    // Fails for any record of kFile that no case, path or twin above reached.
    ExpectAllPlayed(kFile);
}

TEST_F(RenetteTest, TheCaveOffersTwoOrThreeCaptionsVerbatim) {
    const std::string two = "『想跟蕾妮特保持朋友關係。 / 『我也很喜歡蕾妮特。";
    // The love case offers two captions.
    Play(CaveCases()[0]);
    EXPECT_EQ(transcript->Texts("choice"), std::vector<std::string>{two});
    // The 可可特 case offers the same two captions with the third appended.
    Play(CaveCases()[2]);
    EXPECT_EQ(transcript->Texts("choice"),
              std::vector<std::string>{two + " / 『其實我喜歡可可特。"});
    // Without the beauty contest no choice appears at all.
    Play(CaveCases()[3]);
    EXPECT_TRUE(transcript->Texts("choice").empty());
}

// ---- the purification and the earthquake

TEST_F(RenetteTest, ThePurificationRunsTwoNightsAndAnHourAndTheEarthquakeFollowsWithoutIt) {
    // Day mark 4 on day 240, the materials held, the heroine in the shop.
    auto start = [this](int day, int hour) {
        // Each start resets the game and puts the attack mark on day 240, so the day given is
        // measured against that mark.
        Begin({.day = day,
               .hour = hour,
               .place = place::ShopInside,
               .staged = false,
               .forgetPlays = true});
        DayMarks[mark::FirstAttackDay] = 240;
        Materials();
    };
    // From 20:00 on day 245 the event carries the clock through two nights to 09:00 on day 247.
    start(245, 20);
    {
        test::EventResponders player(headless.Backend());
        ASSERT_TRUE(EvTurnStart029());
        // The same 48 lines that the twin comparison in the quoted texts test counts.
        EXPECT_EQ(player.linesAcknowledged, 48);
    }
    EXPECT_EQ(Speakers(), (Counts{{"緹菈", 24}, {"蕾妮特", 14}, {"黑皮", 9}, {"", 1}}));
    EXPECT_EQ(Voices(), Span(1215, 1261));
    EXPECT_EQ(GameDay(), 247);
    EXPECT_EQ(GameHour(), 9);
    // The purification day is the day it ends, 247, not the day it started.
    EXPECT_EQ(DayMarks[mark::PurificationDay], 247);
    EXPECT_TRUE(ev->TestFlg(flag::RenettePurified));
    EXPECT_EQ(GameFlow->Place, place::ShopInside);
    EXPECT_EQ(ItemStock(item::MothersNecklace), 255);  // tested, never taken
    EXPECT_EQ(ItemStock(item::LongingStone), 2);
    EXPECT_EQ(ItemStock(item::LightStone), 2);
    // It refuses to run again, and the earthquake then refuses too, because the purification
    // happened.
    EXPECT_FALSE(Try(EvTurnStart029));  // once only
    EXPECT_FALSE(Try(EvTurnStart022));  // freed: no earthquake

    // The six days from the mark: day 246 is too late for either twin.
    start(246, 12);
    EXPECT_FALSE(Try(EvTurnStart029));
    EXPECT_FALSE(Try(EvMove017));
    // Without it, the earthquake at 09:00 from the seventh day on.
    start(247, 9);
    {
        test::EventResponders player(headless.Backend());
        ASSERT_TRUE(EvTurnStart022());
        EXPECT_EQ(player.linesAcknowledged, 43);
    }
    // Nine hours on from 09:00, matching hours = 9 in Cases.
    EXPECT_EQ(GameHour(), 18);
    EXPECT_EQ(GameFlow->Place, place::RivalShop);
    EXPECT_TRUE(ev->TestFlg(flag::EarthquakeDone));
    EXPECT_TRUE(ev->TestFlg(flag::WizardDead));
    EXPECT_FALSE(Try(EvTurnStart022));
    // One day short of the seventh, so the earthquake is refused.
    start(246, 9);
    EXPECT_FALSE(Try(EvTurnStart022));
}

// Both twins need the same mark, days and materials. EvTurnStart029 refuses while a mix is running
// and EvMove017 does not, and the hour they start at decides how many mornings pass.
TEST_F(RenetteTest, ThePurificationTwinsDifferInTheMixAndInTheHourTheyStart) {
    struct Run {
        bool (*event)();
        int day, hour;
        bool mixing, plays;
        int endDay;
    };
    // Before 08:00 the first night ends the same morning.
    for (const Run& r :
         {Run{EvTurnStart029, 241, 5, false, true, 242},
          Run{EvTurnStart029, 241, 12, true, false, 241}, Run{EvMove017, 241, 12, true, true, 243},
          Run{EvMove017, 245, 23, false, true, 247}}) {
        // A single number per run, e.g. 24105 for day 241 at 05:00.
        SCOPED_TRACE(r.day * 100 + r.hour);
        Begin({.day = r.day,
               .hour = r.hour,
               .place = place::ShopInside,
               .staged = false,
               .forgetPlays = true});
        DayMarks[mark::FirstAttackDay] = 240;
        Materials();
        // Five hours for a mix under way, zero for none.
        Mixing(r.mixing ? 5 : 0);
        EXPECT_EQ(Try(r.event), r.plays);
        // A refused run leaves the day where it began, 241 in the refused row.
        EXPECT_EQ(GameDay(), r.endDay);
        if (r.plays) {
            // Every run that plays ends at 09:00, whatever hour it started at.
            EXPECT_EQ(GameHour(), 9);
        }
    }
    // Each material is needed (the necklace back in its own form takes 105 away).
    Mixing(0);
    for (ItemId item : {item::MothersNecklace, item::LongingStone, item::LightStone}) {
        Begin({.day = 241,
               .hour = 12,
               .place = place::ShopInside,
               .staged = false,
               .forgetPlays = true});
        DayMarks[mark::FirstAttackDay] = 240;
        Materials();
        // For the necklace, the keepsake's stock is set to 1, and that is what empties the
        // necklace, as the next check shows. For the stones, the stone's own stock is zeroed.
        SetItemStock(item == item::MothersNecklace ? item::NecklaceKeepsake : item,
                     item == item::MothersNecklace ? 1 : 0);
        // Proves that the missing material is really gone before both twins are tried.
        ASSERT_EQ(ItemStock(item), 0);
        EXPECT_FALSE(Try(EvTurnStart029)) << item;
        EXPECT_FALSE(Try(EvMove017)) << item;
    }
}

// Started on day 286 the two nights carry the clock past 09:00 of the last day inside
// the event; nothing of the year is read past it, and the ending is due at once.
TEST_F(RenetteTest, ThePurificationOnDay286EndsPastTheLastMorning) {
    Begin(
        {.day = 286, .hour = 12, .place = place::ShopInside, .staged = false, .forgetPlays = true});
    // Mark on 282, so day 286 is four days after it and inside the twins' window.
    DayMarks[mark::FirstAttackDay] = 282;
    Materials();
    test::EventResponders player(headless.Backend());
    ASSERT_TRUE(EvTurnStart029());
    EXPECT_EQ(player.linesAcknowledged, 48);
    // Compared in hours, 288*24+9 = 6921, so a clock that rolls past the last morning still fails
    // the check.
    EXPECT_EQ(GameDay() * 24 + GameHour(), 288 * 24 + 9);
    EXPECT_EQ(DayMarks[mark::PurificationDay], 288);
}

// ---- the attack and the great wizard

TEST_F(RenetteTest, TheWizardTeachesTheSpellAndTheNecklaceBecomesItsMaterial) {
    Begin({.day = 234, .hour = 9, .place = place::Square, .staged = false, .forgetPlays = true});
    ev->SetFlg(flag::WizardFound, true);
    ev->SetFlg(flag::RenetteAtBigTree, true);
    // The keepsake the event must turn into the necklace at stock 255.
    ev->GiveItem(item::NecklaceKeepsake, 1);
    ASSERT_EQ(ItemStock(item::NecklaceKeepsake), 1);
    ASSERT_FALSE(IsItemUnlocked(item::PurifyingLightPotion));
    {
        test::EventResponders player(headless.Backend());
        ASSERT_TRUE(EvTurnStart012());
    }
    // The 89 lines are the speakers' 41+19+13+9+5+1+1, as in the Cases entry.
    EXPECT_EQ(Lines(), 89);
    EXPECT_TRUE(IsItemUnlocked(item::PurifyingLightPotion));
    EXPECT_EQ(ItemStock(item::MothersNecklace), 255);
    EXPECT_EQ(ItemStock(item::NecklaceKeepsake), 0);
    EXPECT_FALSE(IsItemUnlocked(item::NecklaceKeepsake));
    // Entry 51 of the line texts is the caption naming the wizard's house, shown as the scene
    // moves there.
    EXPECT_EQ(transcript->Texts("line")[51], "大魔法師的家");
    EXPECT_FALSE(Try(EvTurnStart012));  // once
    // Its window: from day 234, at 09:00 or 10:00, after the big tree and the maze.
    struct When {
        int day, hour;
        std::vector<FlagId> flags;
        bool plays;
    };
    // Day 233 is too early, 11:00 too late, and each row with only one of the two flags is
    // refused. Day 287 at 10:00 still plays, so the window has no end day in what is shown.
    for (const When& t :
         {When{233, 9, {flag::RenetteAtBigTree, flag::WizardFound}, false},
          When{234, 11, {flag::RenetteAtBigTree, flag::WizardFound}, false},
          When{234, 9, {flag::WizardFound}, false}, When{234, 9, {flag::RenetteAtBigTree}, false},
          When{287, 10, {flag::RenetteAtBigTree, flag::WizardFound}, true}}) {
        Begin({.day = t.day,
               .hour = t.hour,
               .place = place::ShopInside,
               .staged = false,
               .forgetPlays = true});
        for (FlagId f : t.flags) ev->SetFlg(f, true);
        EXPECT_EQ(Try(EvTurnStart012), t.plays) << t.day << " " << t.hour;
    }
}

// ---- the first meetings

TEST_F(RenetteTest, HerVisitComesInTheAfternoonOnWorkingDaysAndFromTenOnTheRestDay) {
    struct When {
        int day, hour;
        bool met, plays;
    };
    // As traced: on day 6 hours 13 and 18 are refused and 14 and 17 play. On day 11, 09:00 is
    // refused and 10:00 plays. Day 5 at 14:00 is refused, and having met her blocks any visit.
    for (const When& t :
         {When{6, 13, false, false}, When{6, 18, false, false}, When{6, 14, false, true},
          When{6, 17, false, true}, When{11, 9, false, false}, When{11, 10, false, true},
          When{5, 14, false, false}, When{7, 15, true, false}}) {
        Begin({.day = t.day,
               .hour = t.hour,
               .place = place::ShopInside,
               .staged = false,
               .forgetPlays = true});
        ev->SetFlg(flag::RenetteMet, t.met);
        EXPECT_EQ(Try(EvTurnStart024), t.plays) << t.day << " " << t.hour;
    }
    // The rival shop's first visit on day 6 is the plain introduction's, not hers.
    Begin({.day = 6, .hour = 10, .place = place::RivalShop, .staged = false, .forgetPlays = true});
    // Refused here even though Cases plays EvMove012 at this place and hour on days 0 and 5.
    EXPECT_FALSE(Try(EvMove012));
}

TEST_F(RenetteTest, PleaAndSearchKeepToTheirHoursAndFlags) {
    struct When {
        bool (*event)();
        int day, hour;
        PlaceId place;
        std::vector<FlagId> flags;
        bool plays;
    };
    const FlagId night = flag::NightSearch;
    // Every row here must be refused; the cases that play are in Cases.
    for (const When& t : {
             // the plea: the first list from the day after, the second from the seventh
             When{EvTurnStart013, 101, 18, place::ShopInside, {}, false},
             When{EvTurnStart013, 100, 20, place::ShopInside, {flag::FathersTruthTold}, false},
             When{EvTurnStart013, 101, 17, place::ShopInside, {flag::FathersTruthTold}, false},
             When{EvTurnStart013, 107, 18, place::ShopInside, {}, false},
             When{EvTurnStart013, 107, 20, place::MixingRoom, {}, false},
             When{EvTurnStart013, 107, 20, place::ShopInside, {flag::RenetteMissingNight}, false},
             // the search: only in the night search, the dawn once
             When{EvSearch001, 241, 22, place::BigTree, {}, false},
             When{
                 EvSearch001, 241, 22, place::BigTree, {night, flag::RenetteFoundAtBigTree}, false},
             When{EvSearch002, 241, 7, place::Waterfall, {night}, false},
             When{EvSearch002, 241, 6, place::Waterfall, {night, flag::DawnWithCocotte}, false},
             When{EvSearch003, 241, 22, place::Waterfall, {}, false},
         }) {
        Begin(
            {.day = t.day, .hour = t.hour, .place = t.place, .staged = false, .forgetPlays = true});
        // The purification mark on day 100 is set for every row, search rows included, so the
        // plea's day counts run from it.
        DayMarks[mark::PurificationDay] = 100;
        for (FlagId f : t.flags) ev->SetFlg(f, true);
        // Each row's event is tried through Try, so a refusal leaves no transcript behind.
        EXPECT_EQ(Try(t.event), t.plays) << t.day << " " << t.hour;
    }
}

}  // namespace
