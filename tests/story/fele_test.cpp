// 斐爾's events played headless through the real message window with the transcript:
// the first song (at the spring and from the shop), the spring festival, 蕾妮特 at the
// spring, the sprained ankle, the beauty contest, the chats at the spring, the meetings
// in town and on the land, the lake and the two scenes overheard. Every branch plays,
// and every record of their text is played.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Register.h"
#include "platform/Big5.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Transcript.h"
#include "shop/GameState.h"
#include "shop/Savefile.h"
#include "story/Dialogue.h"
#include "story/Events.h"
#include "tests/support/EventResponders.h"
#include "tests/support/RuntimeDraws.h"
#include "tests/support/Scratch.h"
#include "tests/support/StoryFixture.h"
#include "town/EvControler.h"
#include "town/EventTables.h"
#include "town/Evsrvfm.h"
#include "town/SoundTables.h"
#include "town/Whereabouts.h"

namespace {

using Counts = test::StoryTest::Counts;
constexpr char kFile[] = "Fele.txt";

using test::Join;
using test::Span;

class FeleTest : public test::StoryTest {
protected:
    // A new day of the same game: the daily flags and the met records go.
    void NextDay(int day, int hour, PlaceId place) {
        // Clears every row of the daily flag table, so flags set by the previous visit, such as
        // FeleSceneToday, cannot refuse the scenes of the new day.
        for (int k = 0; k < kDailyFlagCount; ++k) ev->SetFlg(FlagOfRow(kDailyFlags, k), false);
        // Met records kept from earlier days are dropped here as well; within one day those
        // records are what keep ChkNpc false after a meeting, as the chats test checks.
        ClearNpcMet();
        SetGameDay(day);
        SetGameHour(hour);
        // The place is set last, after the clock, so the move events that Arrive runs see the
        // whole new day at once.
        GameFlow->Place = place;
    }
    // One arrival: the move table's walk; the events whose scenes played.
    std::vector<std::string> Arrive() {
        // Play counts and the transcript are both emptied first, so the returned names, and any
        // later Lines() or Speakers(), cover this one arrival only.
        story::ResetPlays();
        transcript->Clear();
        // The responders answer the message window only while this scope lasts; they are destroyed
        // when Arrive returns.
        test::EventResponders player(headless.Backend());
        // The move table is walked as a real arrival would walk it, so events compete in table
        // order and none is called by hand.
        RunMoveEvents();
        return Played();
    }
    // The lines spoken by `who` with `mark` (「 or 『) after the tag.
    int LinesOf(const std::string& who, const char* mark) {
        int n = 0;
        // rfind(x, 0) == 0 is a prefix test, and the bool adds as 0 or 1; for example "蕾妮特『…"
        // counts for mark 『 but not for 「.
        for (const std::string& line : transcript->Texts("line"))
            n += line.rfind(who + mark, 0) == 0;
        return n;
    }
    // An entry matches only when its whole text equals `text`, and only among entries of the given
    // kind; a partial match does not count.
    bool Transcribed(const char* kind, const std::string& text) {
        for (const std::string& t : transcript->Texts(kind))
            if (t == text) return true;
        return false;
    }
};

// Every event and branch, under the conditions that let it play. Day % 6 is the
// weekday: 1 and 3 are 斐爾's singing days, 5 the rest day.
const std::vector<test::EventCase>& Cases() {
    // Built once and kept in a static, then played in order by the first test. The weekday
    // arithmetic: days 1, 25, 31, 55, 79, 97 and 121 give 1, and days 3 and 147 give 3. The first
    // two cases differ only in day and hour, so the first song plays on both singing days. The
    // 'draws' lists seed the random draws that the town and land meetings make, one entry per
    // draw. 'hours' and 'placeAfter' give the time an event takes and where it leaves the player.
    static const std::vector<test::EventCase> cases = {
        // ---- the first song, the festival, 蕾妮特 at the spring, the ankle
        {.name = "EvMove006",
         .event = EvMove006,
         .before = {.day = 1, .hour = 10, .place = place::ForestSpring},
         .speakers = {{"緹菈", 16}, {"斐爾", 10}, {"", 2}},
         .voices = Span(459, 484),
         .changed = {flag::FeleSceneToday, flag::IntroForestSpring, flag::FeleMet}},
        {.name = "EvMove006 on a wind day",
         .event = EvMove006,
         .before = {.day = 3, .hour = 15, .place = place::ForestSpring},
         .speakers = {{"緹菈", 16}, {"斐爾", 10}, {"", 2}},
         .voices = Span(459, 484),
         .changed = {flag::FeleSceneToday, flag::IntroForestSpring, flag::FeleMet}},
        {.name = "EvTurnStart016",
         .event = EvTurnStart016,
         .before = {.day = 25, .hour = 9, .place = place::ShopInside},
         .speakers = {{"緹菈", 25}, {"黑皮", 4}, {"斐爾", 10}},
         .voices = Span(459, 484),
         .changed = {flag::FeleSceneToday, flag::FeleMet},
         .hours = 1,
         .placeAfter = place::ForestSpring},
        {.name = "EvTurnStart007",
         .event = EvTurnStart007,
         .before = {.day = 48, .hour = 9, .place = place::MixingRoom},
         .speakers = {{"緹菈", 16}, {"黑皮", 5}, {"王子", 3}, {"蕾妮特", 3}, {"", 2}},
         .voices = Span(485, 501),
         .changed = {flag::ShopClosedToday, flag::SpringFestivalSeen, flag::StoryDayOff},
         .hours = 1,
         .placeAfter = place::Bakery},
        {.name = "EvMove007",
         .event = EvMove007,
         .before = {.day = 97,
                    .hour = 12,
                    .place = place::ForestSpring,
                    .flags = {flag::RenetteMet, flag::FeleMet, flag::SpringFestivalSeen}},
         .speakers = {{"緹菈", 17}, {"斐爾", 12}, {"蕾妮特", 8}, {"", 2}},
         .voices = Span(502, 536),
         .changed = {flag::RenetteAtSpring}},
        {.name = "EvMove008",
         .event = EvMove008,
         .before = {.day = 147,
                    .hour = 15,
                    .place = place::ForestSpring,
                    .flags = {flag::RenetteMet, flag::FeleMet, flag::SpringFestivalSeen,
                              flag::RenetteAtSpring}},
         .speakers = {{"緹菈", 21}, {"斐爾", 13}},
         .voices = Span(537, 568),
         .changed = {flag::FeleFellToday, flag::FeleSceneToday, flag::FeleSprainedAnkle},
         .placeAfter = place::Forest},
        // ---- the chats at the spring, each from its first day
        {.name = "EvMove045",
         .event = EvMove045,
         .before = {.day = 1, .hour = 15, .place = place::ForestSpring, .flags = {flag::FeleMet}},
         .speakers = {{"緹菈", 6}, {"斐爾", 6}, {"", 1}},
         .changed = {flag::FeleChat1},
         .hours = 1},
        {.name = "EvMove046",
         .event = EvMove046,
         .before = {.day = 31,
                    .hour = 10,
                    .place = place::ForestSpring,
                    .flags = {flag::FeleMet, flag::FeleChat1}},
         .speakers = {{"緹菈", 8}, {"斐爾", 8}},
         .changed = {flag::FeleChat2},
         .hours = 1},
        {.name = "EvMove047",
         .event = EvMove047,
         .before = {.day = 55,
                    .hour = 10,
                    .place = place::ForestSpring,
                    .flags = {flag::FeleMet, flag::FeleChat2}},
         .speakers = {{"緹菈", 9}, {"斐爾", 10}},
         .changed = {flag::FeleChat3},
         .hours = 1},
        {.name = "EvMove048",
         .event = EvMove048,
         .before = {.day = 79,
                    .hour = 10,
                    .place = place::ForestSpring,
                    .flags = {flag::FeleMet, flag::FeleChat3}},
         .speakers = {{"緹菈", 11}, {"斐爾", 11}},
         .changed = {flag::FeleChat4},
         .hours = 1},
        {.name = "EvMove151",
         .event = EvMove151,
         .before = {.day = 3, .hour = 10, .place = place::ForestSpring, .flags = {flag::FeleMet}},
         .speakers = {{"緹菈", 6}, {"斐爾", 4}},
         .hours = 1},
        // ---- in town (day 2: his everyday schedule, one draw a place) and on the land
        {.name = "EvMove158",
         .event = EvMove158,
         .before =
             {.day = 2, .hour = 12, .place = place::Park, .flags = {flag::FeleMet}, .draws = {10}},
         .speakers = {{"緹菈", 6}, {"斐爾", 5}}},
        {.name = "EvMove159",
         .event = EvMove159,
         .before = {.day = 2,
                    .hour = 18,
                    .place = place::Bakery,
                    .flags = {flag::FeleMet},
                    .draws = {10}},
         .speakers = {{"緹菈", 5}, {"斐爾", 4}}},
        {.name = "EvMove160",
         .event = EvMove160,
         .before = {.day = 2,
                    .hour = 12,
                    .place = place::School,
                    .flags = {flag::FeleMet},
                    .draws = {10}},
         .speakers = {{"緹菈", 5}, {"斐爾", 6}}},
        {.name = "EvMove161",
         .event = EvMove161,
         .before = {.day = 2,
                    .hour = 16,
                    .place = place::Square,
                    .flags = {flag::FeleMet},
                    .draws = {30}},
         .speakers = {{"緹菈", 5}, {"斐爾", 4}}},
        {.name = "EvMove162",
         .event = EvMove162,
         .before = {.day = 98,
                    .hour = 10,
                    .place = place::BigTree,
                    .flags = {flag::FeleMet},
                    .draws = {10}},
         .speakers = {{"緹菈", 6}, {"斐爾", 5}},
         .changed = {flag::FeleNap}},
        {.name = "EvMove163",
         .event = EvMove163,
         .before = {.day = 101,
                    .hour = 14,
                    .place = place::Waterfall,
                    .flags = {flag::FeleMet},
                    .draws = {30}},
         .speakers = {{"緹菈", 11}, {"斐爾", 7}},
         .changed = {flag::FeleFishing}},
        {.name = "EvMove164 at the big tree",
         .event = EvMove164,
         .before = {.day = 2,
                    .hour = 10,
                    .place = place::BigTree,
                    .flags = {flag::FeleMet},
                    .draws = {40, 10}},
         .speakers = {{"緹菈", 6}, {"斐爾", 3}}},
        {.name = "EvMove165 at the beach",
         .event = EvMove165,
         .before = {.day = 2,
                    .hour = 11,
                    .place = place::Beach,
                    .flags = {flag::FeleMet},
                    .draws = {40, -30, 30}},
         .speakers = {{"緹菈", 6}, {"斐爾", 3}}},
        {.name = "EvMove166 at the spring",
         .event = EvMove166,
         .before = {.day = 1,
                    .hour = 10,
                    .place = place::ForestSpring,
                    .flags = {flag::FeleMet},
                    .draws = {20}},
         .speakers = {{"緹菈", 5}, {"斐爾", 4}}},
        {.name = "EvMove166 at the lake",
         .event = EvMove166,
         .before = {.day = 2,
                    .hour = 11,
                    .place = place::Lake,
                    .flags = {flag::FeleMet},
                    .draws = {20, -30, -30, 30}},
         .speakers = {{"緹菈", 5}, {"斐爾", 4}}},
        // ---- the lake (S = 190) and the scenes overheard
        {.name = "EvMove119",
         .event = EvMove119,
         .before = {.day = 190,
                    .hour = 11,
                    .place = place::Lake,
                    .flags = {flag::IntroLake, flag::FeleMet}},
         .speakers =
             {{"緹菈", 26}, {"斐爾", 14}, {"黑皮", 4}, {"粉紅色精靈", 1}, {"水藍色精靈", 2}},
         .changed = {flag::LakeCurse},
         .marksAfter = {{mark::LakeCurseDay, 190}},
         .itemsAfter = {{item::ThroatDrops, 1}},
         .hours = 1,
         .placeAfter = place::ShopInside},
        {.name = "EvMove122",
         .event = EvMove122,
         .before = {.day = 121,
                    .hour = 10,
                    .place = place::ForestSpring,
                    .flags = {flag::FeleMet, flag::RenetteAtSpring}},
         .speakers = {{"緹菈", 8}, {"蕾妮特", 5}, {"斐爾", 4}},
         .changed = {flag::RenetteWarnsFele}},
        {.name = "EvMove123",
         .event = EvMove123,
         .before = {.day = 200,
                    .hour = 19,
                    .place = place::RivalShop,
                    .flags = {flag::CocotteAskedAboutLove}},
         .speakers = {{"緹菈", 7}, {"蕾妮特", 4}, {"可可特", 1}},
         .changed = {flag::QuarrelOverheard},
         .placeAfter = place::Bakery},
    };
    // A reference to the static is returned, so calling Cases() again rebuilds nothing.
    return cases;
}

// ---- every branch, and every record accounted for

TEST_F(FeleTest, EveryEventPlaysItsLinesAndChangesAndEveryRecordIsPlayed) {
    // Plays are reset only once, here, so the counts build up over every case and block below;
    // ExpectAllPlayed at the end needs the total from all of them.
    story::ResetPlays();
    // Each case sets its own state through its 'before' field, so the order of the cases does not
    // change what any one of them sees.
    for (const test::EventCase& c : Cases()) Play(c);
    // The lake's afternoon and the late arrival, on day S.
    const std::vector<FlagId> cursed = {flag::IntroLake, flag::FeleMet, flag::LakeCurse};
    {
        // SCOPED_TRACE tags each failure inside this block with the event's name, since nothing
        // else here names it.
        SCOPED_TRACE("EvMove120");
        // The cursed flags stand for the state EvMove119 leaves behind. The day mark below is set
        // by hand to 190, the same value the EvMove119 case expects in marksAfter.
        Begin({.day = 190, .hour = 14, .place = place::Lake, .flags = cursed});
        DayMarks[mark::LakeCurseDay] = 190;
        test::EventResponders player(headless.Backend());
        // A refusal ends the test here, so the speaker counts are never compared against an empty
        // transcript.
        ASSERT_TRUE(EvMove120());
        EXPECT_EQ(Speakers(), (Counts{{"緹菈", 41},
                                      {"斐爾", 32},
                                      {"黑皮", 3},
                                      {"芙蘿蕾", 7},
                                      {"粉紅色精靈", 2},
                                      {"水藍色精靈", 5}}));
        EXPECT_TRUE(ev->TestFlg(flag::LakeAfternoon));
    }
    {
        SCOPED_TRACE("EvMove121");
        Begin({.day = 190, .hour = 16, .place = place::Forest, .flags = cursed});
        DayMarks[mark::LakeCurseDay] = 190;
        test::EventResponders player(headless.Backend());
        // EvMove121 is called directly at 16:00 in the forest. Unlike the afternoon way, it leaves
        // the player where they are, as the place check below confirms.
        ASSERT_TRUE(EvMove121());
        EXPECT_EQ(Speakers(), (Counts{{"緹菈", 4}, {"蕾妮特", 5}}));
        EXPECT_TRUE(ev->TestFlg(flag::LakeTooLate));
        EXPECT_EQ(GameFlow->Place, place::Forest);
    }
    // The contest's three ways: won, lost, and without the prince.
    for (const auto& [rep, flags] :
         {std::pair{20, std::vector<FlagId>{flag::FeleMet, flag::SpringFestivalSeen}},
          std::pair{19, std::vector<FlagId>{flag::FeleMet, flag::SpringFestivalSeen}},
          std::pair{20, std::vector<FlagId>{flag::FeleMet}}}) {
        // The three runs match the contest's three ways: won at 20, lost at 19, and no prince
        // without SpringFestivalSeen. Each is needed so that every record of the contest is played
        // before the final check.
        Begin({.day = 179, .hour = 9, .place = place::ShopInside, .flags = flags});
        SetReputation(rep);
        test::EventResponders player(headless.Backend());
        ASSERT_TRUE(EvTurnStart026());
    }
    // This check must come last. Dropping any case or block above would leave its records unplayed
    // and fail it.
    ExpectAllPlayed(kFile);
}

// Checks the form of every Line step in the scenes of this file, and counts those steps against a
// fixed total.
TEST_F(FeleTest, TheLinesAreOfTheirForm) {
    int lines = 0;
    // A line may begin with this blank instead of a speaker tag. The check below accepts either
    // form and rejects lines that have neither.
    const std::string blank = B5("　");
    for (const story::Scene& sc : story::Scenes()) {
        // kFile is a char array, so the comparison is by content, and scenes from other files are
        // skipped.
        if (sc.file != kFile) continue;
        for (const story::Step& st : sc.steps) {
            if (st.kind != story::StepKind::Line) continue;
            ++lines;
            EXPECT_TRUE(!story::SpeakerTag(st.text).empty() || st.text.rfind(blank, 0) == 0)
                << sc.key << ": " << ui::Big5ToUtf8(st.text);
            // LineProblem returns an empty string when it finds nothing wrong; the scene key is
            // printed so a failing line can be found.
            EXPECT_EQ(story::LineProblem(st.text), "") << sc.key;
            // The text is converted to UTF-8 so the closing marks can be compared as literals. A
            // line must not end with 」 or 』.
            const std::string utf8 = ui::Big5ToUtf8(st.text);
            for (const std::string close : {"」", "』"})
                EXPECT_FALSE(utf8.ends_with(close)) << sc.key << ": " << utf8;
        }
    }
    // 28 and 13 for the twins' own lines with the 26 they share; the contest, 5.209's
    // chats, the meetings and the lake.
    EXPECT_EQ(lines, 2 + 13 + 26 + 29 + 39 + 34 + 126 + 80 + 96 + 175);
}

// The 26 voiced lines of the first meeting are one record set: the shop's twin plays
// them as its lines 11..36, after its own prologue.
TEST_F(FeleTest, TheTwinsPlayTheSameVoicedRecords) {
    // Plays are reset once, and the responders are created once, for both events below. Each
    // scene's count should then reach 2, one play from each twin.
    story::ResetPlays();
    test::EventResponders player(headless.Backend());
    Begin({.day = 25, .hour = 9, .place = place::ShopInside});
    ASSERT_TRUE(EvTurnStart016());
    // A line is recorded when a voice entry came just before it.
    std::vector<int> voicedLines;  // 1-based numbers of the lines after a voice
    int lines = 0;
    bool voiced = false;
    for (const ui::TranscriptEntry& e : transcript->Entries()) {
        if (e.kind == "voice") voiced = true;
        if (e.kind != "line") continue;
        ++lines;
        if (voiced) voicedLines.push_back(lines);
        voiced = false;
    }
    // Span(11, 36) holds 26 numbers (36 − 11 + 1), one for each voiced line of the shared record
    // set.
    EXPECT_EQ(voicedLines, Span(11, 36));
    // Day 3 is a singing day (3 % 6 = 3). Begin does not reset the play counts, which is why each
    // scene is expected to reach 2 after this run.
    Begin({.day = 3, .hour = 10, .place = place::ForestSpring});
    ASSERT_TRUE(EvMove006());
    for (const char* scene : {"song", "meeting"}) {
        // Scenes are looked up by file stem and key. A missing scene fails the test through
        // ASSERT_NE before it is dereferenced.
        const story::Scene* sc = story::FindScene("Fele", scene);
        ASSERT_NE(sc, nullptr);
        EXPECT_EQ(sc->plays, 2) << scene;
    }
}

// ---- the beauty contest

TEST_F(FeleTest, TheContestIsWonAtReputation20AndLostAt19) {
    // One way through the contest: the starting reputation, and what that way must leave behind.
    struct Way {
        int reputation;
        int lines;
        std::vector<int> voices;
        std::vector<FlagId> changed;
        int money, reputationAfter;
    };
    // Both ways share voices 590..618, then 645, which plays out of numeric order, then 619
    // onward. The win goes 619..638 and 646..679. The loss stops at 629 and takes 639..644. From
    // 50000, the win ends with 150000 and reputation 25 (+5); the loss leaves the money unchanged
    // and ends at 20 (+1).
    const Way ways[] = {
        {20,
         115,
         Join({Span(590, 618), {645}, Span(619, 638), Span(646, 679)}),
         {flag::PrinceMetAtContest, flag::BeautyContestWon, flag::PalaceInvitation},
         150000,
         25},
        {19,
         73,
         Join({Span(590, 618), {645}, Span(619, 629), Span(639, 644)}),
         {flag::PrinceMetAtContest},
         50000,
         20},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.reputation);
        Begin({.day = 179,
               .hour = 9,
               .place = place::ShopInside,
               .flags = {flag::FeleMet, flag::SpringFestivalSeen}});
        SetMoney(50000);
        SetReputation(w.reputation);
        // The flag snapshot taken before the event lets FlagsChanged list only the flags the
        // contest itself turned on or off.
        const std::vector<FlagId> before = FlagsNow();
        test::EventResponders player(headless.Backend());
        ASSERT_TRUE(EvTurnStart026());
        EXPECT_EQ(Lines(), w.lines);
        EXPECT_EQ(Voices(), w.voices);
        EXPECT_EQ(FlagsChanged(before, FlagsNow()), w.changed);
        EXPECT_EQ(GameMoney(), w.money);
        EXPECT_EQ(GameReputation(), w.reputationAfter);
        EXPECT_EQ(GameDay(), 179);
        // The contest spends the day from 09:00 until 17:00 and ends on the event ground,
        // whichever way it goes.
        EXPECT_EQ(GameHour(), 17);
        EXPECT_EQ(GameFlow->Place, place::EventGround);
    }
    // The whole contest by speaker, over its three branches.
    Counts all;
    // The expected counts below are written as sums of two terms, one per run. The 王子 and 斐爾 lines
    // come only from the first run, which has both flags.
    for (const auto& [rep, prince] : {std::pair{20, true}, std::pair{19, false}}) {
        Begin({.day = 179,
               .hour = 9,
               .place = place::ShopInside,
               .flags = prince ? std::vector<FlagId>{flag::FeleMet, flag::SpringFestivalSeen}
                               : std::vector<FlagId>{flag::FeleMet}});
        SetReputation(rep);
        test::EventResponders player(headless.Backend());
        ASSERT_TRUE(EvTurnStart026());
        // Missing speakers start at 0 in the map, so counts from both runs simply add up.
        for (const auto& [who, n] : Speakers()) all[who] += n;
    }
    EXPECT_EQ(all, (Counts{{"緹菈", 62 + 23},
                           {"王子", 16},
                           {"司儀", 13 + 5},
                           {"斐爾", 10},
                           {"蕾妮特", 9 + 4},
                           {"黑皮", 5 + 5},
                           {"受理處", 1 + 1},
                           {"", 10 + 5}}));
}

// The prince needs both flags, and the contest plays only on day 179 at a start hour up to noon.
TEST_F(FeleTest, TheContestNeedsBothFlagsForThePrinceAndKeepsToItsDay) {
    // 412 without 413, and 413 without 412: no prince scene, 418 stays clear.
    for (const std::vector<FlagId>& flags :
         {std::vector<FlagId>{flag::FeleMet}, std::vector<FlagId>{flag::SpringFestivalSeen}}) {
        // With either flag alone, at reputation 0, the contest still plays: 54 lines (43 + 11), no
        // prince, and it ends at 17:00.
        Begin({.day = 179, .hour = 10, .place = place::ShopInside, .flags = flags});
        SetReputation(0);
        test::EventResponders player(headless.Backend());
        ASSERT_TRUE(EvTurnStart026());
        EXPECT_EQ(Lines(), 43 + 11);
        EXPECT_FALSE(ev->TestFlg(flag::PrinceMetAtContest));
        EXPECT_EQ(GameHour(), 17);
    }
    // Set out at noon: on the ground at 16:00, no wait; the win ends at 19:00 that day.
    Begin({.day = 179,
           .hour = 12,
           .place = place::ShopInside,
           .flags = {flag::FeleMet, flag::SpringFestivalSeen}});
    // Starting 10 below kMoneyCap, the win's 100000 (seen in the earlier test) would go over the
    // cap. The money check below expects it to stop at kMoneyCap exactly.
    SetReputation(30);
    SetMoney(kMoneyCap - 10);
    {
        test::EventResponders player(headless.Backend());
        // The responders are scoped to this one run, so they are gone before the checks and the
        // refusals that follow.
        ASSERT_TRUE(EvTurnStart026());
    }
    EXPECT_EQ(GameDay(), 179);
    // Starting from 12:00 instead of 09:00, the win ends at 19:00 instead of 17:00, on the same
    // day.
    EXPECT_EQ(GameHour(), 19);
    EXPECT_EQ(GameMoney(), kMoneyCap);
    // The prince into layer 0 moves 斐爾 from the centre to layer 2, which is cleared.
    EXPECT_TRUE(Transcribed("transition", "slide centre to right"));
    EXPECT_TRUE(Transcribed("figure", "clear right"));
    // Not on another day, nor after noon.
    for (auto [day, hour] : {std::pair{178, 9}, std::pair{180, 9}, std::pair{179, 13}}) {
        // The contest refuses on days 178 and 180, and at 13:00 on its own day. The zero line
        // count shows nothing is shown before a refusal.
        Begin({.day = day,
               .hour = hour,
               .place = place::ShopInside,
               .flags = {flag::FeleMet, flag::SpringFestivalSeen}});
        EXPECT_FALSE(EvTurnStart026()) << day << " " << hour;
        EXPECT_EQ(Lines(), 0);
    }
}

// ---- the spring

// The festival's morning, before the walk to the square: winter is over, the new year
// opens with the spring festival, and tomorrow 芙蘿蕾's class are third-years.
TEST_F(FeleTest, TheFestivalMorningOpensTheNewYear) {
    // The festival's opening lines are played on day 48, when the festival case also plays.
    Begin({.day = 48, .hour = 9, .place = place::ShopInside});
    test::EventResponders player(headless.Backend());
    ASSERT_TRUE(EvTurnStart007());
    std::vector<std::string> morning;
    for (const std::string& l : transcript->Texts("line")) {
        // The first blank line marks the walk to the square; every line before it belongs to the
        // morning.
        if (l == "　") break;  // the square
        morning.push_back(l);
    }
    ASSERT_EQ(morning.size(), 10u);
    // Returns true only when one single line contains all the given words. Words split across two
    // lines do not count.
    const auto says = [&](std::initializer_list<const char*> words) {
        for (const std::string& l : morning) {
            bool all = true;
            for (const char* w : words) all = all && l.find(w) != std::string::npos;
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(says({"冬天", "結束"}));
    EXPECT_TRUE(says({"新的一年", "春之祭典"}));
    EXPECT_TRUE(says({"三年級"}));
}

// Each refusal below must return false and show no line. The responders exist only so that a
// wrongly played scene shows up in the line count rather than stalling.
TEST_F(FeleTest, TheSpringScenesKeepToTheSingingDaysHoursAndOrder) {
    test::EventResponders player(headless.Backend());
    struct Refusal {
        const char* what;
        bool (*event)();
        int day, hour;
        PlaceId place;
        std::vector<FlagId> flags;
    };
    // Weekday arithmetic for these cases: day 2 gives 2, day 144 gives 0, and days 1, 25, 91, 97,
    // 139 and 145 give 1. So the weekday-0 case refuses only by its weekday. Days 24, 49, 91, 139
    // and 145 test the first or last day each event allows.
    const Refusal refusals[] = {
        {"the first song at 16:00", EvMove006, 1, 16, place::ForestSpring, {}},
        {"the first song at 09:00", EvMove006, 1, 9, place::ForestSpring, {}},
        {"the first song on weekday 2", EvMove006, 2, 10, place::ForestSpring, {}},
        {"the first song from day 24", EvMove006, 25, 10, place::ForestSpring, {}},
        {"the first song met already", EvMove006, 1, 10, place::ForestSpring, {flag::FeleMet}},
        {"the first song in the forest", EvMove006, 1, 10, place::Forest, {}},
        {"the shop's song on day 24", EvTurnStart016, 24, 9, place::ShopInside, {}},
        {"the shop's song in the mixing room", EvTurnStart016, 25, 9, place::MixingRoom, {}},
        {"the shop's song met already", EvTurnStart016, 25, 9, place::ShopInside, {flag::FeleMet}},
        {"the shop's song at 10:00", EvTurnStart016, 25, 10, place::ShopInside, {}},
        {"the festival on day 49", EvTurnStart007, 49, 9, place::ShopInside, {}},
        {"the festival seen", EvTurnStart007, 48, 9, place::ShopInside, {flag::SpringFestivalSeen}},
        {"蕾妮特 at the spring before her step 386",
         EvMove007,
         97,
         10,
         place::ForestSpring,
         {flag::FeleMet, flag::SpringFestivalSeen}},
        {"蕾妮特 at the spring before day 96",
         EvMove007,
         91,
         10,
         place::ForestSpring,
         {flag::RenetteMet, flag::FeleMet, flag::SpringFestivalSeen}},
        {"蕾妮特 at the spring after the ring",
         EvMove007,
         97,
         10,
         place::ForestSpring,
         {flag::RenetteMet, flag::FeleMet, flag::SpringFestivalSeen, flag::RingFound}},
        {"the ankle before 蕾妮特's visit",
         EvMove008,
         145,
         10,
         place::ForestSpring,
         {flag::RenetteMet, flag::FeleMet, flag::SpringFestivalSeen}},
        {"the ankle before day 144",
         EvMove008,
         139,
         10,
         place::ForestSpring,
         {flag::RenetteMet, flag::FeleMet, flag::SpringFestivalSeen, flag::RenetteAtSpring}},
        {"the ankle on weekday 0",
         EvMove008,
         144,
         10,
         place::ForestSpring,
         {flag::RenetteMet, flag::FeleMet, flag::SpringFestivalSeen, flag::RenetteAtSpring}},
    };
    // Each refusal starts from fresh state through Begin, so the flags of one case never leak into
    // the next.
    for (const Refusal& r : refusals) {
        Begin({.day = r.day, .hour = r.hour, .place = r.place, .flags = r.flags});
        EXPECT_FALSE(r.event()) << r.what;
        EXPECT_EQ(Lines(), 0) << r.what;
    }
}

TEST_F(FeleTest, TheChatsComeOneADayInOrderAndTheShortChatFillsTheRest) {
    // 412 met, 354 the spring introduced; arrivals at 10:00 on his singing days.
    Begin({.day = 1,
           .hour = 10,
           .place = place::ForestSpring,
           .flags = {flag::IntroForestSpring, flag::FeleMet}});
    struct Visit {
        int day;
        std::vector<std::string> played;
    };
    // Each chat follows its predecessor by 24 days (1, 31, 55, 79), each arriving on weekday 1.
    // Two days later, on weekday 3, the short chat EvMove151 fills the visit.
    const Visit visits[] = {
        {1, {"EvMove045"}},  {3, {"EvMove151"}},  {31, {"EvMove046"}}, {33, {"EvMove151"}},
        {55, {"EvMove047"}}, {57, {"EvMove151"}}, {79, {"EvMove048"}}, {81, {"EvMove151"}},
    };
    for (const Visit& v : visits) {
        // NextDay clears only the daily flags and met records. FeleChat1..4 stay set, which is how
        // each chat unlocks the next.
        NextDay(v.day, 10, place::ForestSpring);
        EXPECT_EQ(Arrive(), v.played) << v.day;
        // Met today: not at the spring again, whatever the hour.
        EXPECT_EQ(GameHour(), 11) << v.day;
        // The place is put back to the spring so a second arrival on the same day can be tested;
        // it must play nothing.
        GameFlow->Place = place::ForestSpring;
        EXPECT_EQ(Arrive(), std::vector<std::string>{}) << v.day;
        EXPECT_FALSE(ev->ChkNpc(npc::Fele, place::ForestSpring)) << v.day;
    }
    // After all eight visits, every chat flag has been set, and none was lost along the way.
    for (FlagId f : {flag::FeleChat1, flag::FeleChat2, flag::FeleChat3, flag::FeleChat4})
        EXPECT_TRUE(ev->TestFlg(f)) << f;
    // Chat 1 passes its hour after the farewell, the others before it (the lines after
    // the hour are the farewell's); 15:00 ends at 16:00.
    struct Farewell {
        bool (*event)();
        int day;
        std::vector<FlagId> flags;
        // How many lines come after the last hour entry; those lines are the farewell.
        int linesAfterHour;
    };
    // Starting at 15:00 makes the hour entry easy to spot. Each run must still end at 16:00.
    for (const Farewell& f : {Farewell{EvMove045, 1, {flag::FeleMet}, 0},
                              Farewell{EvMove046, 31, {flag::FeleMet, flag::FeleChat1}, 4},
                              Farewell{EvMove047, 55, {flag::FeleMet, flag::FeleChat2}, 4},
                              Farewell{EvMove048, 79, {flag::FeleMet, flag::FeleChat3}, 12},
                              Farewell{EvMove151, 3, {flag::FeleMet}, 4}}) {
        Begin({.day = f.day, .hour = 15, .place = place::ForestSpring, .flags = f.flags});
        test::EventResponders player(headless.Backend());
        ASSERT_TRUE(f.event()) << f.day;
        // Stays −1 if no hour entry is ever written. Each hour entry resets it to 0, so only lines
        // after the last one are counted; for EvMove048 that is 12.
        int after = -1;
        for (const ui::TranscriptEntry& e : transcript->Entries()) {
            if (e.kind == "hour") after = 0;
            if (e.kind == "line" && after >= 0) ++after;
        }
        EXPECT_EQ(after, f.linesAfterHour) << f.day;
        EXPECT_EQ(GameHour(), 16) << f.day;
    }
    // Under the override the chats run only when the last real whereabouts test left
    // schedule variant 0.
    Begin({.day = 31,
           .hour = 10,
           .place = place::ForestSpring,
           .flags = {flag::FeleMet, flag::FeleChat1}});
    // The schedule variant is set by hand here. A nonzero variant makes the forced chat refuse; 0
    // lets it play.
    ev->m_ScheduleVariant = 4;
    EXPECT_FALSE(Forced(EvMove046));
    ev->m_ScheduleVariant = 0;
    {
        // Responders are needed only for the run that plays. The refused run above shows no lines.
        test::EventResponders player(headless.Backend());
        EXPECT_TRUE(Forced(EvMove046));
    }
}

// ---- town and land meetings

TEST_F(FeleTest, TheChanceMeetingsDrawFirstThenAskEachPlaceAfresh) {
    // One set of responders serves every run in this test, since only the first event is expected
    // to play.
    test::EventResponders player(headless.Backend());
    // At the beach at 11:00 on day 2: the chance, then the big tree's draw (lost) and
    // the beach's (won); the spring draws nothing.
    Begin({.day = 2, .hour = 11, .place = place::Beach, .flags = {flag::FeleMet}});
    // The seed makes the draws come out in the listed order: the chance, the big tree, then the
    // beach, as the comment above says.
    const std::uint32_t seed = test::SeedFor({40, -30, 30});
    ui::Srand(seed);
    ASSERT_TRUE(EvMove164());
    // A lost chance draws once and asks nothing.
    Begin({.day = 2, .hour = 11, .place = place::Beach, .flags = {flag::FeleMet}});
    ui::Srand(test::SeedFor({-40}));
    // The random state is saved before the event, so DrawsSince can count exactly the draws the
    // refused event made: one.
    const std::uint32_t from = ui::RandState();
    EXPECT_FALSE(EvMove164());
    EXPECT_EQ(test::DrawsSince(from), 1);
    // The waterfall has only the fishing; the chance meetings never play there.
    Begin({.day = 101, .hour = 14, .place = place::Waterfall, .flags = {flag::FeleMet}});
    // Five draws are seeded, yet the waterfall still refuses. The refusal comes from the place,
    // not from a lost draw.
    ui::Srand(test::SeedFor({20, 30, 30, 30, 30}));
    EXPECT_FALSE(EvMove166());
    // Before 412 and after 491 he is nowhere.
    for (FlagId f : {flag::NeverSet, flag::FeleLeft}) {
        // NeverSet stands for the run with no flags at all (FeleMet absent). FeleLeft runs
        // together with FeleMet, so only the leaving can be what refuses.
        Begin({.day = 2,
               .hour = 12,
               .place = place::Park,
               .flags = f != flag::NeverSet ? std::vector<FlagId>{flag::FeleMet, f}
                                            : std::vector<FlagId>{}});
        // The draw is reseeded each time, so both runs get the same winning draw and only the
        // flags differ.
        ui::Srand(test::SeedFor({10}));
        EXPECT_FALSE(EvMove158()) << f;
    }
    // The nap waits for day 96 and plays once.
    Begin({.day = 95, .hour = 10, .place = place::BigTree, .flags = {flag::FeleMet}});
    ui::Srand(test::SeedFor({10}));
    EXPECT_FALSE(EvMove162());
    // Day 98 is the day the nap case plays. With FeleNap already set it refuses, which shows the
    // nap plays once.
    Begin(
        {.day = 98, .hour = 10, .place = place::BigTree, .flags = {flag::FeleMet, flag::FeleNap}});
    ui::Srand(test::SeedFor({10}));
    EXPECT_FALSE(EvMove162());
    EXPECT_EQ(Lines(), 0);
}

// ---- the lake and the scenes overheard

TEST_F(FeleTest, TheLakeDayTakesOneOfItsTwoWaysOrLeavesHimNowhere) {
    // S = 190: 412 set, 391 clear, the lake introduced; arrival at 11:00.
    auto curse = [&] {
        // curse calls Begin each time, so every call starts the lake day again from a fresh state.
        Begin({.day = 190,
               .hour = 11,
               .place = place::Lake,
               .flags = {flag::IntroLake, flag::FeleMet}});
        ASSERT_EQ(Arrive(), std::vector<std::string>{"EvMove119"});
        // EvMove119 plays 47 lines in one hour and moves the player back to the shop.
        EXPECT_EQ(Lines(), 47);
        EXPECT_EQ(GameHour(), 12);
        EXPECT_EQ(GameFlow->Place, place::ShopInside);
        EXPECT_TRUE(ev->TestFlg(flag::LakeCurse));
        EXPECT_TRUE(IsItemUnlocked(item::ThroatDrops));
        EXPECT_EQ(DayMarks[mark::LakeCurseDay], 190);
    };
    // (A) Back at the lake at 14:00: the clock goes to 15:00 first.
    SetItemStock(item::ThroatDrops, 0);
    curse();
    EXPECT_EQ(ItemStock(item::ThroatDrops), 1);
    // Once cursed, he is not at the square, the spring or the lake.
    for (PlaceId p : {place::Square, place::ForestSpring, place::Lake})
        EXPECT_FALSE(ev->ChkNpc(npc::Fele, p)) << p;
    SetGameHour(14);
    GameFlow->Place = place::Lake;
    ASSERT_EQ(Arrive(), std::vector<std::string>{"EvMove120"});
    // The first hour entry already reads 15:00, so the clock moves on before the afternoon scene
    // plays.
    EXPECT_EQ(transcript->Texts("hour").front(), "day 190 15:00");
    EXPECT_EQ(Lines(), 90);
    EXPECT_EQ(GameHour(), 19);
    EXPECT_EQ(GameFlow->Place, place::ShopInside);
    EXPECT_EQ(ItemStock(item::SpiritNet), 1);
    EXPECT_EQ(ItemStock(item::MaidensTears), 1);
    EXPECT_TRUE(ev->TestFlg(flag::LakeAfternoon));
    // Once the afternoon way is taken, the late way refuses on the same day.
    EXPECT_FALSE(EvMove121());
    // (B) Instead, a first arrival anywhere from 16:00.
    curse();
    SetGameHour(16);
    // With the park already introduced, the arrival is expected to report EvMove121 alone.
    GameFlow->Place = place::Park;
    ev->SetFlg(flag::IntroPark, true);
    ASSERT_EQ(Arrive(), std::vector<std::string>{"EvMove121"});
    EXPECT_EQ(Lines(), 9);
    EXPECT_TRUE(ev->TestFlg(flag::LakeTooLate));
    // (C) Neither: from day 191 he is at no place at any hour.
    curse();
    // If neither way is taken, the next day clears the daily flags and met records. He must then
    // be absent everywhere.
    NextDay(191, 8, place::ShopInside);
    for (int hour = 0; hour < 24; ++hour) {
        SetGameHour(hour);
        // Every place number from ShopFront through WizardHouseInside is tried at every one of the
        // 24 hours.
        for (int n = place::ShopFront.Number(); n <= place::WizardHouseInside.Number(); ++n)
            EXPECT_FALSE(ev->ChkNpc(npc::Fele, PlaceId::FromNumber(n))) << hour << " " << n;
    }
    // The episode waits for 10:00..12:59, and never starts once 芙蘿蕾 is ill.
    for (auto [hour, flags] :
         {std::pair{13, std::vector<FlagId>{flag::FeleMet}},
          std::pair{9, std::vector<FlagId>{flag::FeleMet}},
          std::pair{11, std::vector<FlagId>{flag::FeleMet, flag::FloraeCollapsed}},
          std::pair{11, std::vector<FlagId>{}}}) {
        // Refused at 13:00 and at 09:00, when FloraeCollapsed is set, and without FeleMet. The
        // failing hour is printed with each failure.
        Begin({.day = 190, .hour = hour, .place = place::Lake, .flags = flags});
        EXPECT_FALSE(EvMove119()) << hour;
    }
    // Within the hours but five days before day 190, EvMove119 still refuses.
    Begin({.day = 185, .hour = 12, .place = place::Lake, .flags = {flag::FeleMet}});
    EXPECT_FALSE(EvMove119());
}

TEST_F(FeleTest, TheOverheardScenesClearTheRightLayerAndTagTheWallWithThoughts) {
    // The responders are made once and serve both overheard scenes that play below.
    test::EventResponders player(headless.Backend());
    // 蕾妮特 into layer 0 moves 斐爾 to layer 2; that layer is cleared when he goes.
    Begin({.day = 121,
           .hour = 10,
           .place = place::ForestSpring,
           .flags = {flag::FeleMet, flag::RenetteAtSpring}});
    ASSERT_TRUE(EvMove122());
    const std::vector<std::string> figures = transcript->Texts("figure");
    // The exact order of figure entries is checked: two shows, then the left layer cleared, then
    // the right.
    const std::vector<std::string> want = {"show 5 centre", "show 14 left", "clear left",
                                           "clear right"};
    EXPECT_EQ(figures, want);
    EXPECT_TRUE(Transcribed("transition", "slide centre to right"));
    // Not while his schedule puts him elsewhere, nor outside the sixth month.
    Begin({.day = 122,
           .hour = 10,
           .place = place::ForestSpring,
           .flags = {flag::FeleMet, flag::RenetteAtSpring}});
    // Day 122 is weekday 2 (122 % 6), so it falls outside the spring scene's day.
    EXPECT_FALSE(EvMove122());
    Begin({.day = 144,
           .hour = 9,
           .place = place::ForestSpring,
           .flags = {flag::FeleMet, flag::RenetteAtSpring}});
    // Day 144 at 09:00 refuses as well, though the flags match the day-121 run.
    EXPECT_FALSE(EvMove122());
    // The quarrel: four lines through the wall, then 蕾妮特 aloud.
    Begin({.day = 200,
           .hour = 19,
           .place = place::RivalShop,
           .flags = {flag::CocotteAskedAboutLove}});
    ASSERT_TRUE(EvMove123());
    // The four lines heard through the wall are tagged 『, whether spoken by 蕾妮特 or 可可特. Her one
    // line said aloud is tagged 「.
    EXPECT_EQ(LinesOf("蕾妮特", "『") + LinesOf("可可特", "『"), 4);
    EXPECT_EQ(LinesOf("蕾妮特", "「"), 1);
    Begin({.day = 200,
           .hour = 19,
           .place = place::RivalShop,
           .flags = {flag::CocotteAskedAboutLove, flag::RenetteCrisis}});
    // With RenetteCrisis set, the quarrel refuses even on its own day and hour.
    EXPECT_FALSE(EvMove123());
}

// ---- a save for the real program

// The morning of day 1, a singing day, at 08:00: the save that
// tests/scripts/fele_first_song.txt loads to walk to the spring.
TEST_F(FeleTest, TheFirstSongsMorningSavesAndLoads) {
    // The save is taken at 08:00, before any arrival, so the script that loads it can play the
    // morning from the start.
    Begin({.day = 1, .hour = 8, .place = place::ShopInside});
    // The program folder points at a scratch directory so the save lands there. It is reset below,
    // after loading, so later tests read the test game data.
    ui::SetProgramFolder(test::ScratchDir("fele"));
    ASSERT_TRUE(SaveGame(1));
    // Begin moves the game to day 0 at 10:00. The checks below can only pass if LoadGame restores
    // day 1 at 08:00.
    Begin({.day = 0, .hour = 10, .place = place::ShopInside});
    ASSERT_TRUE(LoadGame(1));
    ui::SetProgramFolder(LUMIA_TEST_GAMEDATA);
    EXPECT_EQ(GameDay(), 1);
    EXPECT_EQ(GameHour(), 8);
    // FeleMet is still clear after loading, so the first song is left to play from this save.
    EXPECT_FALSE(ev->TestFlg(flag::FeleMet));
}

}  // namespace
