// 蕾妮特 on the land map, the volcano and love-potion commissions and the great
// wizard, played headless through the real message window with the transcript: each
// event's lines, speakers, flags, items, money, reputation, clock and place, the
// conditions in their order with the draws they take, and the two commissions and the
// wizard's visits through the real walks and commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Register.h"
#include "platform/Big5.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "shop/Savefile.h"
#include "story/Dialogue.h"
#include "story/Events.h"
#include "tests/support/EventResponders.h"
#include "tests/support/RuntimeDraws.h"
#include "tests/support/Scratch.h"
#include "tests/support/StoryFixture.h"
#include "town/EvCommands.h"
#include "town/EvControler.h"
#include "town/EventTables.h"
#include "town/Evsrvfm.h"
#include "town/Whereabouts.h"

namespace {

using Counts = test::StoryTest::Counts;
using test::DrawsSince;
using test::SeedFor;
// Name of the scene file these tests cover; it filters story::Scenes() by file and is what
// ExpectAllPlayed checks against.
constexpr char kFile[] = "RenetteLand.txt";

using test::EventCase;

// Fixture over test::StoryTest that adds a row player, a one-arrival walk and a transcript
// counter, all reading the shared transcript, GameFlow and play record the base class holds.
class RenetteLandTest : public test::StoryTest {
protected:
    // Plays a row: no event of hers pays or costs anything unless it says so.
    void PlayRow(EventCase r) {
        // value_or keeps a row's own amounts, such as EvMove113's 10000 money and 3 reputation.
        // Rows that leave them unset, such as EvMove140, get 0, so Play checks those fields too
        // rather than skipping them.
        r.money = r.money.value_or(0);
        r.reputation = r.reputation.value_or(0);
        Play(r);
    }
    // One arrival: the move table's walk. The events whose scenes played, by name.
    std::vector<std::string> Arrive(PlaceId place) {
        // The play record and transcript are both emptied first, so Played() and Lines()
        // afterwards reflect only this one walk and not earlier scenes in the same test.
        story::ResetPlays();
        transcript->Clear();
        // The place is set before the walk because the move events test it; "the crater elsewhere"
        // fails with no draw when the heroine stands on the mountain path.
        GameFlow->Place = place;
        RunMoveEvents();
        return Played();
    }
    // The lines after the last record of `kind` whose text is `text`; -1 when none.
    int LinesAfter(const char* kind, const std::string& text) {
        int lines = -1;
        for (const ui::TranscriptEntry& e : transcript->Entries()) {
            if (e.kind == kind && e.text == text)
                lines = 0;
            else if (e.kind == "line" && lines >= 0)
                ++lines;
        }
        return lines;
    }
};

// A working day outside the festival windows at 16:00: 蕾妮特's schedule answers each
// land place with one draw of 20 per cent.
test::GameSetup At(PlaceId place, std::vector<int> draws = {}) {
    // Day 100 at 16:00 is the fixed working-day setup the spring, waterfall and cave rows also
    // use; draws are handed through unchanged.
    return {.day = 100, .hour = 16, .place = place, .draws = std::move(draws)};
}
// No draws and no flags: cases built with this fail or pass on day, hour and place alone.
test::GameSetup On(int day, int hour, PlaceId place) {
    return {.day = day, .hour = hour, .place = place};
}
// Flags, marks and stock replace whatever g already held rather than merging with it, so
// With(At(...), {flag::RouteRenette}) carries only that one flag.
test::GameSetup With(test::GameSetup g, std::vector<FlagId> flags, test::MarkDays marks = {},
                     test::ItemValues stock = {}) {
    g.flags = std::move(flags);
    g.marks = std::move(marks);
    g.items = std::move(stock);
    return g;
}

// A negative value makes the draw fail and a positive one makes it pass; the magnitude matches the
// chance being asked (10, 20, 30 or 40 in the cases below). "a chance meeting that fails its draw"
// uses -20 that way.
constexpr int kNo = -20, kYes = 20;  // one ask of her schedule at 16:00

const std::vector<test::EventCase>& Rows() {
    // Built once on first call. Each row's speaker counts add up to the event's line count in the
    // per-event table below; for EvMove140, 6 + 5 + 1 = 12, the empty speaker being a line with no
    // name.
    static const std::vector<test::EventCase> rows = {
        // ---- at set places
        {.name = "EvMove138",
         .event = EvMove138,
         .before = {.day = 50, .hour = 15, .place = place::Crater},
         .speakers = {{"緹菈+蕾妮特", 24}},
         .changed = {flag::RenetteAtCrater}},
        {.name = "EvMove139",
         .event = EvMove139,
         .before = {.day = 168, .hour = 14, .place = place::Beach},
         .speakers = {{"緹菈+蕾妮特", 21}},
         .changed = {flag::RenetteAtBeach}},
        {.name = "EvMove140",
         .event = EvMove140,
         .before = {.day = 100, .hour = 16, .place = place::ForestSpring, .draws = {kYes}},
         .speakers = {{"緹菈", 6}, {"蕾妮特", 5}, {"", 1}}},
        {.name = "EvMove141",
         .event = EvMove141,
         .before = {.day = 100,
                    .hour = 16,
                    .place = place::ForestSpring,
                    .items = {{item::Mushroom, 0}},
                    .draws = {kYes}},
         .speakers = {{"緹菈", 8}, {"蕾妮特", 8}, {"", 1}},
         .itemsAfter = {{item::Mushroom, 1}}},
        {.name = "EvMove142",
         .event = EvMove142,
         .before = {.day = 100,
                    .hour = 16,
                    .place = place::ForestSpring,
                    .items = {{item::Lily, 5}},
                    .draws = {kYes}},
         .speakers = {{"緹菈", 12}, {"蕾妮特", 8}},
         .itemsAfter = {{item::Lily, 6}}},
        {.name = "EvMove143",
         .event = EvMove143,
         .before = {.day = 100, .hour = 16, .place = place::Waterfall, .draws = {kYes}},
         .speakers = {{"緹菈", 6}, {"蕾妮特", 5}, {"", 1}}},
        {.name = "EvMove144",
         .event = EvMove144,
         .before = {.day = 100,
                    .hour = 16,
                    .place = place::Waterfall,
                    .items = {{item::Nightglow, 0}},
                    .draws = {kYes}},
         .speakers = {{"緹菈", 8}, {"蕾妮特", 8}, {"", 1}},
         .itemsAfter = {{item::Nightglow, 1}}},
        // ---- met by chance, in the cave (the first place asked)
        {.name = "EvMove152",
         .event = EvMove152,
         .before = {.day = 100, .hour = 16, .place = place::Cave, .draws = {20, kYes}},
         .speakers = {{"緹菈", 7}, {"蕾妮特", 5}}},
        {.name = "EvMove153",
         .event = EvMove153,
         .before = {.day = 100, .hour = 16, .place = place::Cave, .draws = {20, kYes}},
         .speakers = {{"緹菈", 6}, {"蕾妮特", 6}}},
        {.name = "EvMove154",
         .event = EvMove154,
         .before = {.day = 100, .hour = 16, .place = place::Cave, .draws = {20, kYes}},
         .speakers = {{"緹菈", 11}, {"蕾妮特", 7}, {"", 1}}},
        {.name = "EvMove155",
         .event = EvMove155,
         .before = {.day = 100, .hour = 16, .place = place::Cave, .draws = {10, kYes}},
         .speakers = {{"緹菈", 17}, {"蕾妮特", 8}}},
        {.name = "EvMove156",
         .event = EvMove156,
         .before = {.day = 100, .hour = 16, .place = place::Cave, .draws = {20, kYes}},
         .speakers = {{"緹菈", 3}, {"蕾妮特", 2}}},
        {.name = "EvMove157",
         .event = EvMove157,
         .before = {.day = 100, .hour = 16, .place = place::Cave, .draws = {20, kYes}},
         .speakers = {{"緹菈", 7}, {"蕾妮特", 4}, {"", 2}}},
        {.name = "EvMove191",
         .event = EvMove191,
         .before = {.day = 100,
                    .hour = 16,
                    .place = place::Cave,
                    .flags = {flag::RouteRenette},
                    .draws = {40, kYes}},
         .speakers = {{"緹菈", 4}, {"蕾妮特", 4}}},
        // ---- the volcano commission
        {.name = "EvMove112",
         .event = EvMove112,
         .before =
             {.day = 110, .hour = 12, .place = place::Crater, .flags = {flag::RenetteAtCrater}},
         .speakers = {{"緹菈+蕾妮特", 11}},
         .changed = {flag::VolcanoTremor},
         .marksAfter = {{mark::VolcanoNotice, 110}}},
        {.name = "EvMove113",
         .event = EvMove113,
         .before = {.day = 128,
                    .hour = 12,
                    .place = place::Crater,
                    .flags = {flag::RenetteAtCrater, flag::VolcanoTremor, flag::VolcanoCommission},
                    .marks = {{mark::VolcanoNotice, 110}},
                    .items = {{item::GlacierPebble, 1}}},
         .speakers = {{"緹菈+蕾妮特的父親", 13}, {"", 1}},
         .changed = {flag::VolcanoCommissionDone},
         .money = 10000,
         .reputation = 3},
        {.name = "EvMove114",
         .event = EvMove114,
         .before = {.day = 128,
                    .hour = 12,
                    .place = place::Crater,
                    .flags = {flag::RenetteAtCrater, flag::VolcanoTremor, flag::VolcanoCommission},
                    .marks = {{mark::VolcanoNotice, 110}}},
         .speakers = {{"緹菈", 2}}},
        // ---- the love potion
        {.name = "EvMove125",
         .event = EvMove125,
         .before = {.day = 100,
                    .hour = 10,
                    .place = place::Library,
                    .flags = {flag::LovePotionCommission},
                    .marks = {{mark::LovePotionNotice, 100}}},
         .speakers = {{"緹菈", 12}, {"蕾妮特", 1}},
         .changed = {flag::LovePotionRecipe},
         .learns = {item::LovePotion}},
        {.name = "EvMove126",
         .event = EvMove126,
         .before = {.day = 105,
                    .hour = 10,
                    .place = place::HotSpring,
                    .flags = {flag::LovePotionCommission, flag::LovePotionRecipe},
                    .marks = {{mark::LovePotionNotice, 100}},
                    .items = {{item::Kiwiberry, 1}, {item::ScentedOil, 1}}},
         .speakers = {{"緹菈+蕾妮特+黑皮", 49}, {"", 1}},
         .changed = {flag::LovePotionCommissionDone},
         .itemsAfter = {{item::Kiwiberry, 0}, {item::ScentedOil, 0}},
         .money = 300,
         .hours = 2,
         .placeAfter = place::ShopInside},
        {.name = "EvMove127",
         .event = EvMove127,
         .before = {.day = 105,
                    .hour = 10,
                    .place = place::HotSpring,
                    .flags = {flag::LovePotionCommission, flag::LovePotionRecipe},
                    .marks = {{mark::LovePotionNotice, 100}},
                    .items = {{item::Kiwiberry, 0}, {item::ScentedOil, 1}}},
         .speakers = {{"緹菈", 1}}},
        // ---- the great wizard
        {.name = "EvMove129",
         .event = EvMove129,
         .before = {.day = 200,
                    .hour = 14,
                    .place = place::WizardHouseInside,
                    .marks = {{mark::PurificationDay, 190}}},
         .speakers = {{"大魔法師", 23}, {"緹菈", 9}},
         .changed = {flag::FathersTruthTold},
         .hours = 1,
         .placeAfter = place::WizardHouse},
        {.name = "EvMove188",
         .event = EvMove188,
         .before = {.day = 240,
                    .hour = 22,
                    .place = place::WizardHouseInside,
                    .flags = {flag::NightSearch}},
         .speakers = {{"大魔法師", 6}, {"緹菈", 8}},
         .changed = {flag::IntroWizardHouse, flag::WizardAdvice},
         .placeAfter = place::WizardHouse},
    };
    // All 22 rows are returned in Part order: set places, chance meetings, volcano, potion,
    // wizard.
    return rows;
}

// ---- every event, and every record accounted for

TEST_F(RenetteLandTest, EveryEventPlaysItsLinesAndChangesAndEveryRecordIsPlayed) {
    // Reset once, before the loop, so plays build up across every row and ExpectAllPlayed sees the
    // union of all 22 events.
    story::ResetPlays();
    // Lines() counts only the row just played, so the running total is summed here.
    int lines = 0;
    for (const EventCase& r : Rows()) {
        PlayRow(r);
        lines += Lines();
    }
    // 354 is the sum of the per-event table below: the four Part sums 123 + 94 + 27 + 64 = 308,
    // plus EvMove129's 32 and EvMove188's 14.
    EXPECT_EQ(lines, 354);
    // Fails if any record of the file was not reached by some row above.
    ExpectAllPlayed(kFile);
}

TEST_F(RenetteLandTest, TheLinesPerPartAreAsTheyAreCounted) {
    // Lines per event as the data holds them, and their sums per Part.
    std::map<std::string, int> per;
    // Counts straight from the scene data instead of by playing, so a line the player never
    // reaches still shows up in the table.
    for (const story::Scene& sc : story::Scenes()) {
        if (sc.file != kFile) continue;
        for (const story::Step& st : sc.steps) {
            if (st.kind != story::StepKind::Line) continue;
            // The event name is the key up to its first ':'; a key with no ':' is used whole
            // because substr gets npos.
            ++per[sc.key.substr(0, sc.key.find(':'))];
            // LineProblem must return an empty string for every line of the file.
            EXPECT_EQ(story::LineProblem(st.text), "") << sc.key;
            // The Big5 text is converted to UTF-8 before the end check, because the quote marks
            // are compared as UTF-8 strings.
            const std::string utf8 = ui::Big5ToUtf8(st.text);
            EXPECT_FALSE(utf8.ends_with("」") || utf8.ends_with("』")) << sc.key << ": " << utf8;
        }
    }
    // per[...] inserts 0 for a name it lacks. This lambda therefore runs only after the comparison
    // with want, so it cannot add keys that would make that comparison fail.
    auto sum = [&per](std::initializer_list<int> events) {
        int n = 0;
        for (int e : events) n += per["EvMove" + std::to_string(e)];
        return n;
    };
    const std::map<std::string, int> want = {
        {"EvMove138", 24}, {"EvMove139", 21}, {"EvMove140", 12}, {"EvMove141", 17},
        {"EvMove142", 20}, {"EvMove143", 12}, {"EvMove144", 17}, {"EvMove152", 12},
        {"EvMove153", 12}, {"EvMove154", 19}, {"EvMove155", 25}, {"EvMove156", 5},
        {"EvMove157", 13}, {"EvMove191", 8},  {"EvMove112", 11}, {"EvMove113", 14},
        {"EvMove114", 2},  {"EvMove125", 13}, {"EvMove126", 50}, {"EvMove127", 1},
        {"EvMove129", 32}, {"EvMove188", 14}};
    // Compares whole maps: an event in the file but not in want, or the reverse, fails here.
    EXPECT_EQ(per, want);
    // 24 + 21 + 12 + 17 + 20 + 12 + 17 = 123.
    EXPECT_EQ(sum({138, 139, 140, 141, 142, 143, 144}), 123);
    // 12 + 12 + 19 + 25 + 5 + 13 + 8 = 94.
    EXPECT_EQ(sum({152, 153, 154, 155, 156, 157, 191}), 94);
    // 11 + 14 + 2 = 27.
    EXPECT_EQ(sum({112, 113, 114}), 27);
    // 13 + 50 + 1 = 64.
    EXPECT_EQ(sum({125, 126, 127}), 64);
}

TEST_F(RenetteLandTest, TheLetterThoughtsAndSoundsStandWhereTheScenesPutThem) {
    // Kept alive for the whole test, across every scene played below.
    test::EventResponders player(headless.Backend());
    // Gathers the transcript's "line" texts in order, so indexes match line numbers within the
    // scene just played.
    auto lines = [this] {
        std::vector<std::string> out;
        for (const std::string& l : transcript->Texts("line")) out.push_back(l);
        return out;
    };
    // The letter: its first line 蕾妮特's, the other three read by the heroine.
    Begin(With(On(105, 10, place::HotSpring), {flag::LovePotionCommission, flag::LovePotionRecipe},
               {{mark::LovePotionNotice, 100}}, {{item::Kiwiberry, 1}, {item::ScentedOil, 1}}));
    // ASSERT stops the test here, before the index checks below could read past the end of a short
    // transcript.
    ASSERT_TRUE(EvMove126());
    std::vector<std::string> l = lines();
    ASSERT_EQ(l.size(), 50u);
    // 27 lines after the sound out of 50 puts the letter sound just before l[23], the first of the
    // letter's lines.
    EXPECT_EQ(LinesAfter("sound", "seLetter.wav"), 50 - 23);
    EXPECT_TRUE(l[23].starts_with("蕾妮特『")) << l[23];
    for (int i = 24; i < 27; ++i) EXPECT_TRUE(l[i].starts_with("緹菈『")) << l[i];
    for (int i = 46; i < 50; ++i) EXPECT_TRUE(l[i].starts_with("緹菈『")) << l[i];
    // The writing on her face: the stage goes black, the place comes back without
    // figures, and the fourth closing line is a thought.
    Begin(At(place::Cave, {10, kYes}));
    ASSERT_TRUE(EvMove155());
    l = lines();
    EXPECT_TRUE(l[22].starts_with("緹菈『")) << l[22];
    // Music() lists tracks in the order they started: her track, then the land track on return.
    EXPECT_EQ(Music(), (std::vector<TrackId>{track::RenetteMusic, track::LandMusic}));
    // The wizard's last two lines come after the door.
    Begin(With(On(200, 14, place::WizardHouseInside), {}, {{mark::PurificationDay, 190}}));
    ASSERT_TRUE(EvMove129());
    // The door sound must come exactly two lines before the end of the 32-line tale.
    EXPECT_EQ(LinesAfter("sound", "seDoor.wav"), 2);
    EXPECT_EQ(Music().front(), track::WizardHouseMusic);
    // The night of the search ends on the map with the house's outside track playing.
    Begin(With(On(240, 22, place::WizardHouseInside), {flag::NightSearch}));
    ASSERT_TRUE(EvMove188());
    EXPECT_EQ(Music(), (std::vector<TrackId>{track::WizardHouseMusic, track::NightSearchMusic}));
    // At night only one line follows the door, unlike the two of the day tale.
    EXPECT_EQ(LinesAfter("sound", "seDoor.wav"), 1);
    // The beach's waves come before anything is said.
    Begin(On(169, 13, place::Beach));
    ASSERT_TRUE(EvMove139());
    // All 21 of EvMove139's lines come after the waves.
    EXPECT_EQ(LinesAfter("sound", "seminWav.wav"), 21);
}

// ---- the conditions

// 蕾妮特 at the crater: the rest day widens the hours to 12..18.
TEST_F(RenetteLandTest, TheCraterAndTheBeachKeepTheirDaysAndHours) {
    // The rows probe edges: crater days 47/48 and 95/96 and hours 14/15 and 18/19; beach days
    // 167/168 and 191/192 and, per day, the hours either side of a gap.
    test::EventResponders player(headless.Backend());
    struct Case {
        bool (*event)();
        int day, hour;
        bool plays;
    };
    const Case cases[] = {
        {EvMove138, 53, 12, true},   {EvMove138, 50, 12, false},  {EvMove138, 50, 14, false},
        {EvMove138, 50, 15, true},   {EvMove138, 53, 18, true},   {EvMove138, 50, 19, false},
        {EvMove138, 53, 19, false},  {EvMove138, 48, 12, false},  {EvMove138, 48, 15, true},
        {EvMove138, 47, 15, false},  {EvMove138, 95, 15, true},   {EvMove138, 96, 15, false},
        {EvMove139, 168, 14, true},  {EvMove139, 168, 15, false}, {EvMove139, 168, 16, true},
        {EvMove139, 169, 13, true},  {EvMove139, 169, 14, false}, {EvMove139, 169, 15, true},
        {EvMove139, 169, 17, true},  {EvMove139, 173, 13, true},  {EvMove139, 173, 17, true},
        {EvMove139, 173, 12, false}, {EvMove139, 173, 18, false}, {EvMove139, 170, 16, true},
        {EvMove139, 171, 17, true},  {EvMove139, 167, 14, false}, {EvMove139, 192, 14, false},
        {EvMove139, 191, 17, true},
    };
    for (const Case& c : cases) {
        // The place is chosen by comparing function pointers, because the table only holds the
        // event.
        const PlaceId place = c.event == EvMove138 ? place::Crater : place::Beach;
        // Each case starts fresh with no flags, so a meeting played in one case does not block the
        // next.
        Begin(On(c.day, c.hour, place));
        EXPECT_EQ(c.event(), c.plays) << place << " day " << c.day << " at " << c.hour;
        // Once played, never again.
        if (c.plays) {
            // The first call set the met flag (RenetteAtCrater or RenetteAtBeach, per the rows),
            // so a second call on the same state must fail.
            EXPECT_FALSE(c.event()) << place << " day " << c.day;
        }
    }
}

TEST_F(RenetteLandTest, ConditionsFailInTheirOrderWithNothingChanged) {
    test::EventResponders player(headless.Backend());
    struct Case {
        const char* what;
        bool (*event)();
        test::GameSetup given;
        // How many random draws the event takes before it gives up; this pins down where in the
        // order the failing condition sits.
        int draws;
    };
    const Case cases[] = {
        {"the crater met already", EvMove138,
         With(On(50, 15, place::Crater), {flag::RenetteAtCrater}), 0},
        {"the crater elsewhere", EvMove138, On(50, 15, place::MountainPath), 0},
        {"the beach met already", EvMove139,
         With(On(168, 14, place::Beach), {flag::RenetteAtBeach}), 0},
        {"the spring, her route taken", EvMove140,
         With(At(place::ForestSpring, {kYes}), {flag::RouteRenette}), 1},
        {"the spring, she is elsewhere", EvMove140, At(place::ForestSpring, {kNo}), 1},
        {"the spring, the heroine elsewhere", EvMove142, At(place::Forest, {kYes}), 1},
        {"the waterfall, her route taken", EvMove144,
         With(At(place::Waterfall, {kYes}), {flag::RouteRenette}), 1},
        {"a chance meeting that fails its draw", EvMove152, At(place::Cave, {-20}), 1},
        {"a chance meeting at the waterfall", EvMove153,
         At(place::Waterfall, {20, kYes, kYes, kYes, kYes, kYes, kYes, kYes, kYes}), 9},
        {"a chance meeting after her route", EvMove157,
         With(At(place::Cave, {20, kYes}), {flag::RouteRenette}), 2},
        {"her route's meeting before it", EvMove191, At(place::Cave, {40, kYes}), 2},
        {"the tremor before the crater meeting", EvMove112, On(110, 12, place::Crater), 0},
        {"the tremor on day 107", EvMove112,
         With(On(107, 12, place::Crater), {flag::RenetteAtCrater}), 0},
        {"the tremor on day 132", EvMove112,
         With(On(132, 12, place::Crater), {flag::RenetteAtCrater}), 0},
        {"the tremor again", EvMove112,
         With(On(110, 12, place::Crater), {flag::RenetteAtCrater, flag::VolcanoTremor}), 0},
        {"the stone without the notice", EvMove113,
         With(On(112, 12, place::Crater), {flag::RenetteAtCrater, flag::VolcanoTremor},
              {{mark::VolcanoNotice, 110}}, {{item::GlacierPebble, 1}}),
         0},
        {"the stone on day m+19", EvMove113,
         With(On(129, 12, place::Crater),
              {flag::RenetteAtCrater, flag::VolcanoTremor, flag::VolcanoCommission},
              {{mark::VolcanoNotice, 110}}, {{item::GlacierPebble, 1}}),
         0},
        {"the stone after the commission", EvMove113,
         With(On(112, 12, place::Crater),
              {flag::RenetteAtCrater, flag::VolcanoTremor, flag::VolcanoCommission,
               flag::VolcanoCommissionDone},
              {{mark::VolcanoNotice, 110}}, {{item::GlacierPebble, 1}}),
         0},
        {"the heat on day m+19", EvMove114,
         With(On(129, 12, place::Crater),
              {flag::RenetteAtCrater, flag::VolcanoTremor, flag::VolcanoCommission},
              {{mark::VolcanoNotice, 110}}),
         0},
        {"the heat after the commission", EvMove114,
         With(On(112, 12, place::Crater),
              {flag::RenetteAtCrater, flag::VolcanoTremor, flag::VolcanoCommission,
               flag::VolcanoCommissionDone},
              {{mark::VolcanoNotice, 110}}),
         0},
        {"the heat without a mark", EvMove114,
         With(On(112, 12, place::Crater),
              {flag::RenetteAtCrater, flag::VolcanoTremor, flag::VolcanoCommission}),
         0},
        {"the recipe before the commission", EvMove125,
         With(On(100, 10, place::Library), {}, {{mark::LovePotionNotice, 100}}), 0},
        {"the recipe again", EvMove125,
         With(On(100, 10, place::Library), {flag::LovePotionCommission, flag::LovePotionRecipe},
              {{mark::LovePotionNotice, 100}}),
         0},
        {"the recipe on day D+6", EvMove125,
         With(On(106, 10, place::Library), {flag::LovePotionCommission},
              {{mark::LovePotionNotice, 100}}),
         0},
        {"the recipe after the delivery", EvMove125,
         With(On(100, 10, place::Library),
              {flag::LovePotionCommission, flag::LovePotionCommissionDone},
              {{mark::LovePotionNotice, 100}}),
         0},
        {"the spring before the recipe", EvMove126,
         With(On(101, 10, place::HotSpring), {flag::LovePotionCommission},
              {{mark::LovePotionNotice, 100}}),
         0},
        {"the spring on day D+6", EvMove126,
         With(On(106, 10, place::HotSpring), {flag::LovePotionCommission, flag::LovePotionRecipe},
              {{mark::LovePotionNotice, 100}}),
         0},
        {"the spring with no 香油", EvMove126,
         With(On(101, 10, place::HotSpring), {flag::LovePotionCommission, flag::LovePotionRecipe},
              {{mark::LovePotionNotice, 100}}, {{item::ScentedOil, 0}}),
         0},
        {"the reminder with neither", EvMove127,
         With(On(101, 10, place::HotSpring), {flag::LovePotionCommission, flag::LovePotionRecipe},
              {{mark::LovePotionNotice, 100}}, {{item::Kiwiberry, 0}, {item::ScentedOil, 0}}),
         0},
        {"the reminder after the delivery", EvMove127,
         With(On(101, 10, place::HotSpring),
              {flag::LovePotionCommission, flag::LovePotionRecipe, flag::LovePotionCommissionDone},
              {{mark::LovePotionNotice, 100}}, {{item::Kiwiberry, 0}}),
         0},
        {"the tale without day mark 2", EvMove129, On(200, 14, place::WizardHouseInside), 0},
        {"the tale after she ran away", EvMove129,
         With(On(200, 14, place::WizardHouseInside), {flag::RenetteRanAway},
              {{mark::PurificationDay, 190}}),
         0},
        {"the tale told", EvMove129,
         With(On(200, 14, place::WizardHouseInside), {flag::FathersTruthTold},
              {{mark::PurificationDay, 190}}),
         0},
        {"the advice outside the search", EvMove188, On(240, 22, place::WizardHouseInside), 0},
        {"the advice given", EvMove188,
         With(On(240, 22, place::WizardHouseInside), {flag::NightSearch, flag::WizardAdvice}), 0},
    };
    for (const Case& c : cases) {
        Begin(c.given);
        // The random state is taken after Begin has seeded it, so DrawsSince counts only this
        // event's draws.
        const std::uint32_t seeded = ui::RandState();
        const auto marks = DayMarks;
        const int money = GameMoney();
        // Beyond returning false, a failing condition must leave no lines, no new day marks and no
        // money change.
        EXPECT_FALSE(c.event()) << c.what;
        EXPECT_EQ(DrawsSince(seeded), c.draws) << c.what;
        EXPECT_EQ(Lines(), 0) << c.what;
        EXPECT_EQ(DayMarks, marks) << c.what;
        EXPECT_EQ(GameMoney(), money) << c.what;
    }
}

// The spring's three and the waterfall's two each ask her schedule afresh: the first
// member that finds her plays.
TEST_F(RenetteLandTest, EachMemberAtTheSpringAndTheWaterfallAsksHerAfresh) {
    // Each family member takes exactly one schedule draw whether or not it plays, so a case's draw
    // count equals the members tried.
    test::EventResponders player(headless.Backend());
    struct Case {
        PlaceId place;
        std::vector<int> draws = {};
        const char* plays;
    };
    const Case cases[] = {
        {place::ForestSpring, {kYes}, "EvMove140"},
        {place::ForestSpring, {kNo, kYes}, "EvMove141"},
        {place::ForestSpring, {kNo, kNo, kYes}, "EvMove142"},
        {place::ForestSpring, {kNo, kNo, kNo, kNo, kNo}, ""},
        // At the waterfall the spring's three ask for 34 first.
        {place::Waterfall, {kNo, kNo, kNo, kYes}, "EvMove143"},
        {place::Waterfall, {kYes, kNo, kYes, kNo, kYes}, "EvMove144"},
        {place::Waterfall, {kNo, kNo, kNo, kNo, kNo}, ""},
    };
    // Listed in the slot order the walk uses; the loop stops at the first that returns true.
    bool (*const family[])() = {EvMove140, EvMove141, EvMove142, EvMove143, EvMove144};
    for (const Case& c : cases) {
        Begin(At(c.place, c.draws));
        story::ResetPlays();
        const std::uint32_t seeded = ui::RandState();
        // As the walk tries them, in slot order, to the first that runs.
        for (auto event : family)
            if (event()) break;
        const std::vector<std::string> played = Played();
        EXPECT_EQ(played.empty() ? "" : played.front(), std::string(c.plays)) << c.place;
        EXPECT_EQ(DrawsSince(seeded), static_cast<int>(c.draws.size())) << c.plays;
    }
    // A full stock stays full, and the scene plays all the same.
    Begin(With(At(place::ForestSpring, {kNo, kYes}), {}, {}, {{item::Mushroom, 99}}));
    EXPECT_FALSE(EvMove140());
    EXPECT_TRUE(EvMove141());
    // The row shows EvMove141 taking Mushroom from 0 to 1; at 99 the count is not raised.
    EXPECT_EQ(ItemStock(item::Mushroom), 99);
    // 17 is EvMove141's full line count from the table, so the scene was not cut short.
    EXPECT_EQ(Lines(), 17);
}

// 蕾妮特 met by chance: the cave, the spring, the forest, the mountain path, the big
// tree, the beach, the crater, then the lake, each asked in turn; the chance first.
TEST_F(RenetteLandTest, ChanceMeetingsTryHerPlacesInOrder) {
    test::EventResponders player(headless.Backend());
    // The rest day at 13:00: every one of the eight places draws (10 per cent, the big
    // tree 30).
    const std::vector<int> foundLast = {20, -10, -10, -10, -10, -30, -10, -10, 10};
    test::GameSetup lake = On(5, 13, place::Lake);
    lake.draws = foundLast;
    Begin(lake);
    std::uint32_t seeded = ui::RandState();
    EXPECT_TRUE(EvMove152());
    EXPECT_EQ(DrawsSince(seeded), 9);
    // 12 lines is EvMove152 played in full.
    EXPECT_EQ(Lines(), 12);
    Begin(lake);
    seeded = ui::RandState();
    // The same nine draws are taken before the route flag stops it.
    EXPECT_FALSE(EvMove191());  // 40 per cent; her route not taken
    EXPECT_EQ(DrawsSince(seeded), 9);
    // The cave is asked first.
    lake.place = place::Cave;
    // EvMove155's 10 per cent chance, then the cave found on the first ask: two draws.
    lake.draws = {10, 10};
    Begin(lake);
    seeded = ui::RandState();
    EXPECT_TRUE(EvMove155());
    EXPECT_EQ(DrawsSince(seeded), 2);
    EXPECT_EQ(Lines(), 25);
    // Her route taken: the six before it draw their chance and fail; the seventh plays.
    // The first finds her at the mountain path and fails only on the flag.
    test::GameSetup route = With(At(place::MountainPath), {flag::RouteRenette});
    // EvMove152 takes 20, three kNo and kYes at the mountain path (5). The next five each take
    // only their failing chance, -20, -20, -10, -20, -20 (10 in all). EvMove191 takes 40 and the
    // same four asks (15).
    route.draws = {20, kNo, kNo, kNo, kYes, -20, -20, -10, -20, -20, 40, kNo, kNo, kNo, kYes};
    Begin(route);
    seeded = ui::RandState();
    EXPECT_FALSE(EvMove152());
    EXPECT_EQ(DrawsSince(seeded), 5);
    for (auto event : {EvMove153, EvMove154, EvMove155, EvMove156, EvMove157})
        EXPECT_FALSE(event());
    EXPECT_EQ(DrawsSince(seeded), 10);
    EXPECT_TRUE(EvMove191());
    EXPECT_EQ(DrawsSince(seeded), 15);
    EXPECT_EQ(Lines(), 8);
    // A walk tries them in slot order: the first whose chance and schedule hold plays.
    test::GameSetup cave = At(place::Cave);
    // EvMove152's and EvMove153's chances fail at -20; EvMove154's 20 passes and the cave's kYes
    // finds her, so EvMove155 is never tried.
    cave.draws = {-20, -20, 20, kYes};
    Begin(cave);
    story::ResetPlays();
    for (auto event : {EvMove152, EvMove153, EvMove154, EvMove155})
        if (event()) break;
    EXPECT_EQ(Played(), std::vector<std::string>{"EvMove154"});
}

// ---- the commissions and the wizard through the real walks and commands

TEST_F(RenetteLandTest, TheVolcanoFromTheCraterMeetingToTheDeadline) {
    test::EventResponders player(headless.Backend());
    Begin(On(50, 15, place::Crater));
    // With IntroCrater set, the arrival below plays only EvMove138.
    ev->SetFlg(flag::IntroCrater, true);
    EXPECT_EQ(Arrive(place::Crater), std::vector<std::string>{"EvMove138"});
    EXPECT_EQ(Lines(), 24);
    EXPECT_TRUE(ev->TestFlg(flag::RenetteAtCrater));
    // The tremor, on day 110.
    SetGameDay(110);
    SetGameHour(12);
    EXPECT_EQ(Arrive(place::Crater), std::vector<std::string>{"EvMove112"});
    EXPECT_EQ(Lines(), 11);
    // The notice mark takes the tremor's day, 110, which sets the commission's window.
    EXPECT_EQ(DayMarks[mark::VolcanoNotice], 110);
    // The notice read: with the stone, the commission on any of days 110..128; the
    // stone stays.
    for (int day = 110; day <= 128; ++day) {
        Begin(With(On(day, 12, place::Crater),
                   {flag::IntroCrater, flag::RenetteAtCrater, flag::VolcanoTremor,
                    flag::VolcanoCommission},
                   {{mark::VolcanoNotice, 110}}, {{item::GlacierPebble, 1}}));
        const int money = GameMoney(), reputation = GameReputation();
        EXPECT_EQ(Arrive(place::Crater), std::vector<std::string>{"EvMove113"}) << day;
        EXPECT_EQ(Lines(), 14);
        // Money and reputation are compared as differences from the start of the day, matching the
        // row's 10000 and 3.
        EXPECT_EQ(GameMoney() - money, 10000);
        EXPECT_EQ(GameReputation() - reputation, 3);
        EXPECT_TRUE(ev->TestFlg(flag::VolcanoCommissionDone));
        EXPECT_EQ(ItemStock(item::GlacierPebble), 1);
        // Done: the crater is quiet after, and the deadline passes unmarked.
        EXPECT_EQ(Arrive(place::Crater), std::vector<std::string>{});
    }
    // The state left by day 128's loop has VolcanoCommissionDone set, so the day-start events do
    // not set CommissionExpired.
    SetGameDay(129);
    RunDayStartEvents();
    EXPECT_EQ(DayMarks[mark::CommissionExpired], 0);
    // Without the stone, the heat on any of days 110..128, again and again.
    for (int day = 110; day <= 128; ++day) {
        Begin(With(On(day, 12, place::Crater),
                   {flag::IntroCrater, flag::RenetteAtCrater, flag::VolcanoTremor,
                    flag::VolcanoCommission},
                   {{mark::VolcanoNotice, 110}}, {{item::GlacierPebble, 0}}));
        EXPECT_EQ(Arrive(place::Crater), std::vector<std::string>{"EvMove114"}) << day;
        EXPECT_EQ(Lines(), 2);
        // A second arrival plays the heat reminder again; it has no flag of its own stopping it.
        EXPECT_EQ(Arrive(place::Crater), std::vector<std::string>{"EvMove114"}) << day;
    }
    // Day 129: neither; the morning arms 蕾妮特's visit.
    Begin(With(
        On(129, 12, place::Crater),
        {flag::IntroCrater, flag::RenetteAtCrater, flag::VolcanoTremor, flag::VolcanoCommission},
        {{mark::VolcanoNotice, 110}}, {{item::GlacierPebble, 1}}));
    EXPECT_EQ(Arrive(place::Crater), std::vector<std::string>{});
    SetGameHour(8);
    RunDayStartEvents();
    // The expiry mark takes the day it was set on.
    EXPECT_EQ(DayMarks[mark::CommissionExpired], 129);
}

TEST_F(RenetteLandTest, ThePotionRaceFromTheLibraryToTheDelivery) {
    test::EventResponders player(headless.Backend());
    // A new game holds 4 葛棗 and 3 香油.
    EXPECT_EQ(ItemStock(item::Kiwiberry), 4);
    EXPECT_EQ(ItemStock(item::ScentedOil), 3);
    // Every day of the window is raced from the school, library first, then the hot spring, each
    // from a fresh setup.
    for (int day = 100; day <= 105; ++day) {
        SCOPED_TRACE(day);
        Begin(With(On(day, 10, place::School),
                   {flag::IntroLibrary, flag::HotSpringFound, flag::LovePotionCommission},
                   {{mark::LovePotionNotice, 100}}, {{item::Kiwiberry, 4}, {item::ScentedOil, 3}}));
        SetGameLevel(9);  // the hot spring's two inspirations could play too
        // The library.
        story::ResetPlays();
        // Goes through the real move command, not the move table's walk, and must land in the
        // library.
        GameFlow->DoMoveCommand(command::kLibrary);
        EXPECT_EQ(Played(), std::vector<std::string>{"EvMove125"});
        EXPECT_EQ(Lines(), 13);
        EXPECT_TRUE(IsItemUnlocked(item::LovePotion));
        EXPECT_EQ(GameFlow->Place, place::Library);
        // The hot spring, before its inspirations and the bath.
        const int money = GameMoney();
        EXPECT_EQ(Arrive(place::HotSpring), std::vector<std::string>{"EvMove126"});
        EXPECT_EQ(Lines(), 50);
        // Ten o'clock plus EvMove126's two hours; the delivery also moves the heroine into the
        // shop.
        EXPECT_EQ(GameHour(), 12);
        // One of each material is used, taking 4 and 3 down to 3 and 2.
        EXPECT_EQ(ItemStock(item::Kiwiberry), 3);
        EXPECT_EQ(ItemStock(item::ScentedOil), 2);
        EXPECT_EQ(GameMoney() - money, 300);
        EXPECT_EQ(GameFlow->Place, place::ShopInside);
        EXPECT_TRUE(ev->TestFlg(flag::LovePotionCommissionDone));
    }
    // Exactly one of the two materials: the reminder, and nothing changes.
    for (auto [kudzu, balm] : {std::pair{1, 0}, std::pair{0, 1}}) {
        Begin(With(On(103, 14, place::HotSpring),
                   {flag::HotSpringFound, flag::LovePotionCommission, flag::LovePotionRecipe},
                   {{mark::LovePotionNotice, 100}},
                   {{item::Kiwiberry, kudzu}, {item::ScentedOil, balm}}));
        SetGameLevel(9);
        EXPECT_EQ(Arrive(place::HotSpring), std::vector<std::string>{"EvMove127"});
        EXPECT_EQ(Lines(), 1);
        EXPECT_EQ(ItemStock(item::Kiwiberry), kudzu);
        EXPECT_EQ(ItemStock(item::ScentedOil), balm);
    }
    // Both materials before the library: nothing of the race, the spring's own
    // inspiration instead.
    Begin(With(On(103, 14, place::HotSpring), {flag::HotSpringFound, flag::LovePotionCommission},
               {{mark::LovePotionNotice, 100}}, {{item::Kiwiberry, 4}, {item::ScentedOil, 3}}));
    SetGameLevel(9);
    EXPECT_EQ(Arrive(place::HotSpring), std::vector<std::string>{"EvMove167"});
    EXPECT_EQ(ItemStock(item::Kiwiberry), 4);
    // Undelivered on day 107: the morning arms 蕾妮特's visit; delivered, it does not.
    Begin(With(On(107, 8, place::ShopInside),
               {flag::HotSpringFound, flag::LovePotionCommission, flag::LovePotionRecipe},
               {{mark::LovePotionNotice, 100}}));
    RunDayStartEvents();
    // Day 107 is past the window that closes after day 105; with no delivery, the morning marks
    // the expiry on that day.
    EXPECT_EQ(DayMarks[mark::CommissionExpired], 107);
    Begin(With(On(107, 8, place::ShopInside),
               {flag::HotSpringFound, flag::LovePotionCommission, flag::LovePotionRecipe,
                flag::LovePotionCommissionDone},
               {{mark::LovePotionNotice, 100}}));
    // With LovePotionCommissionDone set, the same morning leaves the mark at 0.
    RunDayStartEvents();
    EXPECT_EQ(DayMarks[mark::CommissionExpired], 0);
}

TEST_F(RenetteLandTest, TheWizardsTwoTalksThroughHerHousesDoor) {
    test::EventResponders player(headless.Backend());
    // Day mark 2 armed and 蕾妮特 still at home: the tale, then outside an hour later.
    Begin(With(On(200, 14, place::WizardHouse), {}, {{mark::PurificationDay, 190}}));
    story::ResetPlays();
    // The hour argument is the time of the knock; the tale adds one hour, giving 15.
    VisitWizardHouse(14);
    EXPECT_EQ(Played(), std::vector<std::string>{"EvMove129"});
    // The counts match EvMove129's row: 23 + 9 = 32 lines.
    EXPECT_EQ(Speakers(), (Counts{{"大魔法師", 23}, {"緹菈", 9}}));
    EXPECT_TRUE(ev->TestFlg(flag::FathersTruthTold));
    EXPECT_EQ(GameHour(), 15);
    EXPECT_EQ(GameFlow->Place, place::WizardHouse);
    // Told once: the next knock finds nobody.
    story::ResetPlays();
    // FathersTruthTold is now set, so no event plays and the heroine stays outside.
    VisitWizardHouse(15);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(GameFlow->Place, place::WizardHouse);
    // The night of the search: the advice, once, ending on the map with track 20.
    Begin(With(On(240, 22, place::WizardHouse), {flag::NightSearch}));
    story::ResetPlays();
    // The advice adds no time, so the clock stays at 22 and play ends outside the house.
    VisitWizardHouse(22);
    EXPECT_EQ(Played(), std::vector<std::string>{"EvMove188"});
    EXPECT_TRUE(ev->TestFlg(flag::WizardAdvice));
    EXPECT_EQ(Music().back(), track::NightSearchMusic);
    EXPECT_EQ(GameFlow->Place, place::WizardHouse);
    EXPECT_EQ(GameHour(), 22);
}

// The save tests/scripts/renette_crater.txt loads (slot 2 of a copy of the game folder):
// the morning of day 50, the land's places already introduced, so that a walk from
// the shop to the crater arrives there at 15:00 and meets 蕾妮特.
TEST_F(RenetteLandTest, TheCraterScriptsSaveLoadsOnTheMorningOfDay50) {
    const std::string dir = test::ScratchDir("renette_crater");
    // Saving and loading use the program folder, so it is pointed at a scratch copy for this test
    // and set back to LUMIA_TEST_GAMEDATA at the end.
    ui::SetProgramFolder(dir);
    Begin(With(On(50, 8, place::ShopInside),
               {flag::IntroForest, flag::IntroForestSpring, flag::IntroWaterfall, flag::IntroCave,
                flag::IntroMountainPath, flag::IntroCrater, flag::IntroBigTree, flag::IntroLake,
                flag::IntroBeach}));
    ASSERT_TRUE(SaveGame(1));
    // Day 0 wipes the state, so the day and flags read after the load can only come from the save.
    Begin(On(0, 8, place::ShopInside));
    ASSERT_TRUE(LoadGame(1));
    EXPECT_EQ(GameDay(), 50);
    EXPECT_TRUE(ev->TestFlg(flag::IntroCrater));
    // The crater meeting has not yet happened in the saved game, so the scripted walk can still
    // trigger EvMove138.
    EXPECT_FALSE(ev->TestFlg(flag::RenetteAtCrater));
    ui::SetProgramFolder(LUMIA_TEST_GAMEDATA);
}

}  // namespace
