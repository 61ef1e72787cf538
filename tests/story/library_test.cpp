// 芙蘿蕾 in the library, at the square and in her room, played headless through the
// real message window with the transcript: every event under its own conditions with
// every record of its text accounted for, the walks of the library and the square
// under her schedules, and the knocks at her house after the cure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/Register.h"
#include "platform/Big5.h"
#include "platform/Random.h"
#include "platform/Transcript.h"
#include "shop/GameState.h"
#include "story/Dialogue.h"
#include "story/Events.h"
#include "tests/support/EventResponders.h"
#include "tests/support/RuntimeDraws.h"
#include "tests/support/StoryFixture.h"
#include "town/EvCommands.h"
#include "town/EvControler.h"
#include "town/EventTables.h"
#include "town/Evsrvfm.h"
#include "town/Whereabouts.h"

namespace {

using Counts = test::StoryTest::Counts;
// The script file under test: ExpectAllPlayed checks its records and the line-form test counts
// only scenes whose file is this one.
constexpr char kFile[] = "Library.txt";
// Sounds are compared as these exact names in transcript order; a door visit expects the knock and
// then the door, and EvMove037 also expects the tumble after them.
constexpr char kKnock[] = "seDrNck.wav", kDoor[] = "seDoor.wav", kTumble[] = "seTumbl.wav";

// The state after the cure: the fever (391) cured (396), the first visit after it made
// (400), on a day well after the fever began.
const std::vector<FlagId> kCured = {flag::FloraeCollapsed, flag::PotionGiven,
                                    flag::FloraeBlindVisit};
// Arrange puts the FeverBegan mark on kFeverDay whenever a setup holds FloraeCollapsed, so every
// cured case stands twenty days after the fever began.
constexpr int kCuredDay = 250, kFeverDay = 230;

// Takes the base list by value, so a shared constant such as kCured is never changed; the extra
// flags are appended at the end, and duplicates are kept rather than merged.
std::vector<FlagId> With(std::vector<FlagId> flags, std::initializer_list<FlagId> more) {
    flags.insert(flags.end(), more);
    return flags;
}
// The cured state with all six silent visits done; EvMove041 plays from it, and the failure cases
// build on it.
const std::vector<FlagId> kSilent6 =
    With(kCured, {flag::SilentVisit1, flag::SilentVisit2, flag::SilentVisit3, flag::SilentVisit4,
                  flag::SilentVisit5, flag::SilentVisit6});
// Adding FloraeSpeaksAgain also makes Arrange set SilentVisitCount to 8, so the cheerful rows' own
// vars of 8 only restate it.
const std::vector<FlagId> kCheerful =
    With(kSilent6, {flag::SilentVisitRepeated, flag::FloraeSpeaksAgain});

using test::EventCase;

// What the room and the library show beside the common expectations.
struct Shown {
    // Play checks the count only when it is zero or more; EvMove033 uses -1 and is not counted.
    int thoughts;                // the heroine's thoughts; -1 not counted
    std::vector<TrackId> music;  // tracks started, in order
    // Play compares this list exactly only when firstUses is empty, so a row with both lists
    // empty, such as EvMove137, expects no face record at all.
    std::vector<int> faces;      // every face in order (the room), or
    // When this list is non-empty, Play checks it against the faces reduced to their first uses,
    // so repeated faces in a long scene do not have to be listed.
    std::vector<int> firstUses;  // the faces in order of first use (the library, the square)
    std::vector<std::string> sounds;
};
// Pairs the common case, which StoryTest::Play checks, with the extra records only this arc
// compares.
struct Row {
    EventCase c;
    Shown shown;
};

// Taken from the events' descriptions: counts, flags, clock, place, music and faces.
const std::vector<Row>& Rows() {
    const std::vector<std::string> door = {kKnock, kDoor};
    // Built once on the first call and returned by reference. The first test plays the rows in
    // this order under one ResetPlays, so together they must reach every record of kFile.
    static const std::vector<Row> rows = {
        // ---- the library, at 15:00 on days of her weekday schedule
        {{.name = "EvMove019",
          .event = EvMove019,
          .before = {.day = 1, .hour = 15, .place = place::Library, .draws = {70}},
          .speakers = {{"緹菈", 5}, {"芙蘿蕾", 4}},
          .changed = {flag::LibraryMeeting1}},
         {1, {track::FloraeMusic, track::TownMusic}, {}, {0, 2}, {}}},
        {{.name = "EvMove020",
          .event = EvMove020,
          .before = {.day = 49,
                     .hour = 15,
                     .place = place::Library,
                     .flags = {flag::LibraryMeeting1},
                     .draws = {70}},
          .speakers = {{"緹菈", 13}, {"芙蘿蕾", 11}},
          .changed = {flag::LibraryMeeting2},
          .placeAfter = place::School},
         {0, {track::FloraeMusic, track::TownMusic}, {}, {0, 19, 2, 18, 13, 14, 10, 3, 9, 4}, {}}},
        {{.name = "EvMove021",
          .event = EvMove021,
          .before = {.day = 72,
                     .hour = 15,
                     .place = place::Library,
                     .flags = {flag::LibraryMeeting1, flag::LibraryMeeting2},
                     .draws = {70}},
          .speakers = {{"緹菈", 17}, {"芙蘿蕾", 9}, {"", 1}},
          .changed = {flag::LibraryMeeting3},
          .hours = 1,
          .placeAfter = place::School},
         {0, {track::FloraeMusic, track::TownMusic}, {}, {0, 19, 20, 9, 3, 15, 21, 2, 7, 10}, {}}},
        {{.name = "EvMove022",
          .event = EvMove022,
          .before = {.day = 96,
                     .hour = 15,
                     .place = place::Library,
                     .flags = {flag::LibraryMeeting1, flag::LibraryMeeting2, flag::LibraryMeeting3},
                     .draws = {70}},
          .speakers = {{"緹菈", 18}, {"芙蘿蕾", 8}, {"", 2}},
          .changed = {flag::LibraryMeeting4},
          .hours = 1,
          .placeAfter = place::Bakery},
         {0,
          {track::FloraeMusic, track::BakeryMusic, track::TownMusic},
          {},
          {0, 19, 7, 10, 9, 2, 13, 18, 5, 3, 11},
          {}}},
        // the greeting on a rest day, whose schedule is not the weekday one
        {{.name = "EvMove150",
          .event = EvMove150,
          .before = {.day = 5, .hour = 14, .place = place::Library, .draws = {70}},
          .speakers = {{"緹菈", 4}, {"芙蘿蕾", 3}}},
         {1, {track::FloraeMusic, track::TownMusic}, {}, {0, 2}, {}}},
        // ---- the square, at 16:00
        {{.name = "EvMove033",
          .event = EvMove033,
          .before = {.day = 50, .hour = 16, .place = place::Square, .draws = {30}},
          .speakers = {{"緹菈", 10}, {"", 1}, {"芙蘿蕾", 5}, {"芙蘿蕾的母親", 3}},
          .changed = {flag::SquareMeeting1}},
         {-1, {track::FloraeMusic, track::TownMusic}, {}, {0, 2, 18, 6, 5, 1}, {}}},
        {{.name = "EvMove034",
          .event = EvMove034,
          .before = {.day = 72,
                     .hour = 16,
                     .place = place::Square,
                     .flags = {flag::SquareMeeting1},
                     .draws = {30}},
          .speakers = {{"緹菈", 8}, {"芙蘿蕾", 6}},
          .changed = {flag::SquareMeeting2}},
         {0, {track::FloraeMusic, track::TownMusic}, {}, {0, 2, 13, 4}, {}}},
        {{.name = "EvMove149",
          .event = EvMove149,
          .before = {.day = 10, .hour = 16, .place = place::Square, .draws = {30}},
          .speakers = {{"緹菈", 4}, {"芙蘿蕾", 4}}},
         {0, {track::FloraeMusic, track::TownMusic}, {}, {0, 2}, {}}},
        // ---- her room: her mother in the first month, without knock, music or face
        {{.name = "EvMove137",
          .event = EvMove137,
          .before = {.day = 0, .hour = 10, .place = place::FloraeRoom},
          .speakers = {{"芙蘿蕾的母親", 4}, {"緹菈", 3}},
          .changed = {flag::FloraeMotherMet},
          .placeAfter = place::FloraeHouse},
         {0, {}, {}, {}, {}}},
        // ---- her room after the cure: the silent visits, in order
        {{.name = "EvMove035",
          .event = EvMove035,
          .before = {.day = kCuredDay,
                     .hour = 12,
                     .place = place::FloraeRoom,
                     .flags = kCured,
                     .marks = {{mark::FeverBegan, kFeverDay}}},
          .speakers = {{"緹菈", 7}, {"芙蘿蕾", 2}},
          .changed = {flag::FloraeVisitedToday, flag::SilentVisit1},
          .varsAfter = {{var::SilentVisitCount, 1}},
          .placeAfter = place::FloraeHouse},
         {2, {track::FloraeMusic, track::TownMusic}, {2, 18, 15, 1, 2}, {}, door}},
        {{.name = "EvMove036",
          .event = EvMove036,
          .before = {.day = kCuredDay,
                     .hour = 12,
                     .place = place::FloraeRoom,
                     .flags = With(kCured, {flag::SilentVisit1}),
                     .marks = {{mark::FeverBegan, kFeverDay}}},
          .speakers = {{"緹菈", 10}, {"芙蘿蕾", 2}},
          .changed = {flag::FloraeVisitedToday, flag::SilentVisit2},
          .varsAfter = {{var::SilentVisitCount, 1}},
          .hours = 1,
          .placeAfter = place::FloraeHouse},
         {0, {track::FloraeMusic, track::TownMusic}, {2, 20, 0, 2, 20, 20, 9, 18, 0}, {}, door}},
        {{.name = "EvMove037",
          .event = EvMove037,
          .before = {.day = kCuredDay,
                     .hour = 12,
                     .place = place::FloraeRoom,
                     .flags = With(kCured, {flag::SilentVisit1, flag::SilentVisit2}),
                     .marks = {{mark::FeverBegan, kFeverDay}}},
          .speakers = {{"緹菈", 10}, {"芙蘿蕾", 2}},
          .changed = {flag::FloraeVisitedToday, flag::SilentVisit3},
          .varsAfter = {{var::SilentVisitCount, 1}},
          .placeAfter = place::FloraeHouse},
         {0,
          {track::FloraeMusic, track::TownMusic},
          {2, 51, 22, 18, 2, 13, 11, 2, 3, 0},
          {},
          {kKnock, kDoor, kTumble}}},
        {{.name = "EvMove038",
          .event = EvMove038,
          .before = {.day = kCuredDay,
                     .hour = 12,
                     .place = place::FloraeRoom,
                     .flags =
                         With(kCured, {flag::SilentVisit1, flag::SilentVisit2, flag::SilentVisit3}),
                     .marks = {{mark::FeverBegan, kFeverDay}}},
          .speakers = {{"緹菈", 9}, {"芙蘿蕾", 2}, {"", 1}},
          .changed = {flag::FloraeVisitedToday, flag::SilentVisit4},
          .varsAfter = {{var::SilentVisitCount, 1}},
          .placeAfter = place::FloraeHouse},
         {0, {track::FloraeMusic, track::TownMusic}, {2, 3, 0, 9, 2, 3, 2, 0}, {}, door}},
        {{.name = "EvMove039",
          .event = EvMove039,
          .before = {.day = kCuredDay,
                     .hour = 12,
                     .place = place::FloraeRoom,
                     .flags = With(kCured, {flag::SilentVisit1, flag::SilentVisit2,
                                            flag::SilentVisit3, flag::SilentVisit4}),
                     .marks = {{mark::FeverBegan, kFeverDay}}},
          .speakers = {{"緹菈", 6}, {"芙蘿蕾", 2}},
          .changed = {flag::FloraeVisitedToday, flag::SilentVisit5},
          .varsAfter = {{var::SilentVisitCount, 1}},
          .placeAfter = place::FloraeHouse},
         {1, {track::FloraeMusic, track::TownMusic}, {2, 3, 0, 2, 1, 0}, {}, door}},
        {{.name = "EvMove040",
          .event = EvMove040,
          .before = {.day = kCuredDay,
                     .hour = 12,
                     .place = place::FloraeRoom,
                     .flags =
                         With(kCured, {flag::SilentVisit1, flag::SilentVisit2, flag::SilentVisit3,
                                       flag::SilentVisit4, flag::SilentVisit5}),
                     .marks = {{mark::FeverBegan, kFeverDay}}},
          .speakers = {{"緹菈", 15}, {"芙蘿蕾", 4}, {"", 1}},
          .changed = {flag::FloraeVisitedToday, flag::SilentVisit6},
          .varsAfter = {{var::SilentVisitCount, 1}},
          .placeAfter = place::FloraeHouse},
         {2,
          {track::FloraeMusic, track::MusicBox, track::TownMusic},
          {2, 1, 2, 18, 9, 7, 3, 1, 3, 0, 7},
          {},
          door}},
        {{.name = "EvMove041",
          .event = EvMove041,
          .before = {.day = kCuredDay,
                     .hour = 12,
                     .place = place::FloraeRoom,
                     .flags = kSilent6,
                     .marks = {{mark::FeverBegan, kFeverDay}}},
          .speakers = {{"緹菈", 6}, {"芙蘿蕾", 1}},
          .changed = {flag::FloraeVisitedToday, flag::SilentVisitRepeated},
          .varsAfter = {{var::SilentVisitCount, 1}},
          .placeAfter = place::FloraeHouse},
         {4, {track::FloraeMusic, track::TownMusic}, {2, 0, 1, 0}, {}, door}},
        // ---- the cheerful visits
        {{.name = "EvMove042",
          .event = EvMove042,
          .before = {.day = kCuredDay,
                     .hour = 12,
                     .place = place::FloraeRoom,
                     .flags = kCheerful,
                     .vars = {{var::SilentVisitCount, 8}},
                     .marks = {{mark::FeverBegan, kFeverDay}}},
          .speakers = {{"緹菈", 6}, {"芙蘿蕾", 5}},
          .changed = {flag::FloraeVisitedToday, flag::CheerfulVisit1},
          .placeAfter = place::FloraeHouse},
         {0, {track::FloraeMusic, track::TownMusic}, {2, 0, 2, 0, 2}, {}, door}},
        {{.name = "EvMove043",
          .event = EvMove043,
          .before = {.day = kCuredDay,
                     .hour = 12,
                     .place = place::FloraeRoom,
                     .flags = With(kCheerful, {flag::CheerfulVisit1}),
                     .vars = {{var::SilentVisitCount, 8}},
                     .marks = {{mark::FeverBegan, kFeverDay}}},
          .speakers = {{"緹菈", 4}, {"芙蘿蕾", 5}},
          .changed = {flag::FloraeVisitedToday, flag::CheerfulVisit2},
          .placeAfter = place::FloraeHouse},
         {0, {track::FloraeMusic, track::TownMusic}, {2, 0, 2}, {}, door}},
        {{.name = "EvMove044",
          .event = EvMove044,
          .before = {.day = kCuredDay,
                     .hour = 12,
                     .place = place::FloraeRoom,
                     .flags = With(kCheerful, {flag::CheerfulVisit1, flag::CheerfulVisit2}),
                     .vars = {{var::SilentVisitCount, 8}},
                     .marks = {{mark::FeverBegan, kFeverDay}}},
          .speakers = {{"緹菈", 5}, {"芙蘿蕾", 2}},
          .changed = {flag::FloraeVisitedToday},
          .placeAfter = place::FloraeHouse},
         {3, {track::FloraeMusic, track::TownMusic}, {2, 0, 0}, {}, door}},
    };
    return rows;
}

// Keeps each face at its first appearance and drops later repeats, preserving order; for example
// {0, 2, 0, 18, 2} becomes {0, 2, 18}.
std::vector<int> FirstUses(const std::vector<int>& faces) {
    std::vector<int> out;
    for (int f : faces)
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    return out;
}

// The events of these scenes, by name.
bool OfThisArc(const std::string& name) {
    // Walk keeps only these names from Played(), so introductions and other events met on the same
    // arrival never count as outcomes of this arc.
    static const std::set<std::string> names = {
        "EvMove019", "EvMove020", "EvMove021", "EvMove022", "EvMove033", "EvMove034", "EvMove035",
        "EvMove036", "EvMove037", "EvMove038", "EvMove039", "EvMove040", "EvMove041", "EvMove042",
        "EvMove043", "EvMove044", "EvMove137", "EvMove149", "EvMove150"};
    return names.count(name) > 0;
}

// Each test starts its state with Begin; Arrange then adds the town music and the fever mark or
// visit count implied by the flags, before the case's own marks and variables apply.
class LibraryTest : public test::StoryTest {
protected:
    // The town's music plays before each case. After the fever began (391) it began on
    // kFeverDay; after she speaks again (406) the eight silent visits are behind her (a
    // case's own marks and variables come after).
    void Arrange(const test::GameSetup& s) override {
        // Started before every case, so the town music is already playing when an event begins.
        ev->PlayMusic(track::TownMusic, true);
        // True when the flag appears anywhere in the setup's list, however many times.
        const auto has = [&](FlagId f) {
            return std::count(s.flags.begin(), s.flags.end(), f) > 0;
        };
        if (has(flag::FloraeCollapsed)) DayMarks[mark::FeverBegan] = kFeverDay;
        if (has(flag::FloraeSpeaksAgain)) ev->EventVariable[var::SilentVisitCount] = 8;
    }
    // The heroine's thoughts among the lines.
    int Thoughts() {
        // Counts the lines that start with the heroine's tag and the 『 bracket; a line of hers
        // that opens with 「 is speech and is not counted.
        int n = 0;
        // rfind with position 0 can only match at the start, so this is a prefix test that adds
        // one for each match.
        for (const std::string& l : transcript->Texts("line")) n += l.rfind("緹菈『", 0) == 0;
        return n;
    }
    std::vector<std::string> Sounds() { return transcript->Texts("sound"); }
    std::vector<std::string> Figures() { return transcript->Texts("figure"); }

    // Plays one row and checks what it shows beside what it leaves: the persistent
    // flags (kept by a new game) stay as they were.
    void Play(const Row& r) {
        // The persistent flags are recorded in the order of kPersistentFlags, so the snapshot
        // before and the one after can be compared as vectors.
        std::vector<FlagId> persistent;
        for (int k = 0; k < kPersistentFlags.Count(); ++k)
            if (ev->TestFlg(FlagOfRow(kPersistentFlags, k)))
                persistent.push_back(FlagOfRow(kPersistentFlags, k));
        // Runs the common checks of the case: the speakers' line counts, the changed flags, the
        // variables, the hours and the place after.
        StoryTest::Play(r.c);
        // Placed after the base play, so only the checks below carry the row's name in their
        // failure messages.
        SCOPED_TRACE(r.c.name);
        std::vector<FlagId> persistentAfter;
        for (int k = 0; k < kPersistentFlags.Count(); ++k)
            if (ev->TestFlg(FlagOfRow(kPersistentFlags, k)))
                persistentAfter.push_back(FlagOfRow(kPersistentFlags, k));
        // Any persistent flag that the event sets or clears changes the vector, which fails the
        // case.
        EXPECT_EQ(persistentAfter, persistent);
        if (r.shown.thoughts >= 0) {
            EXPECT_EQ(Thoughts(), r.shown.thoughts);
        }
        EXPECT_EQ(Music(), r.shown.music);
        // A non-empty firstUses selects the first-use comparison; otherwise every face is checked
        // in order.
        if (!r.shown.firstUses.empty()) {
            EXPECT_EQ(FirstUses(Numbers("face")), r.shown.firstUses);
        } else {
            EXPECT_EQ(Numbers("face"), r.shown.faces);
        }
        // Compared exactly, so a room visit that makes an unexpected sound, or misses one, fails.
        EXPECT_EQ(Sounds(), r.shown.sounds);
    }

    // One walk of the move table; the events of this arc that played.
    std::vector<std::string> Walk(void (*arrive)()) {
        // Resetting the plays and clearing the transcript limits both Played() and the records to
        // this one arrival.
        story::ResetPlays();
        transcript->Clear();
        // The responders answer the window's prompts while the arrival runs and are bound to the
        // headless backend for this walk only.
        test::EventResponders player(headless.Backend());
        // A plain function pointer, so only the static arrivals below or capture-less functions
        // can be passed.
        arrive();
        std::vector<std::string> out;
        for (const std::string& name : Played())
            if (OfThisArc(name)) out.push_back(name);
        return out;
    }
    // Arrives once per seed 1..seeds: each time at most one event of this arc plays,
    // one that `may` holds ("" for none), and every event `may` names plays for some seed.
    void ExpectOutcomes(std::uint32_t seeds, const std::set<std::string>& may,
                        const std::function<void()>& setUp, void (*arrive)()) {
        // Starts with "" so the final comparison never demands an arrival where nothing played; it
        // still requires every named event to play for some seed, and "" to be in may.
        std::set<std::string> seen = {""};
        for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
            // The setup runs before the seed is set, so only the arrival's draws follow the seed.
            setUp();
            ui::Srand(seed);
            const std::vector<std::string> played = Walk(arrive);
            // A fatal failure here returns from this helper only; the calling test's loop goes on
            // with its next case.
            ASSERT_LE(played.size(), 1u);
            const std::string name = played.empty() ? "" : played.front();
            // An event outside may, or a second arc event that the previous check already caught,
            // fails with the seed and the name of the event.
            EXPECT_EQ(may.count(name), 1u) << "seed " << seed << ": " << name;
            seen.insert(name);
        }
        EXPECT_EQ(seen, may);
    }
    // Arrives through the move command, as a player leaving for the library would.
    static void Library() { GameFlow->DoMoveCommand(command::kLibrary); }
    // Runs the move events where the game already stands, so the setup must place the game in the
    // square.
    static void Square() { RunMoveEvents(); }
    // Knocks at her house at the current game hour, which is why the knock tests set the hour
    // before each walk.
    static void Knock() { VisitFlowerHouse(GameHour()); }
};

// ---- every event, and every record of its text

TEST_F(LibraryTest, EveryEventPlaysItsLinesAndChangesAndEveryRecordIsPlayed) {
    // Reset once, not per row, so the plays of all rows add up before ExpectAllPlayed checks that
    // every record of kFile was played.
    story::ResetPlays();
    for (const Row& r : Rows()) Play(r);
    ExpectAllPlayed(kFile);
}

TEST_F(LibraryTest, TheLinesAreOfTheirFormAndCount) {
    // A full-width space in Big5; a line that starts with it counts as narration.
    const std::string blank = B5("　");
    int lines = 0, bare = 0, narration = 0, silences = 0;
    Counts speakers;
    for (const story::Scene& sc : story::Scenes()) {
        if (sc.file != kFile) continue;
        for (const story::Step& st : sc.steps) {
            // Only the line steps of this file's scenes are counted; other kinds of step are
            // skipped.
            if (st.kind != story::StepKind::Line) continue;
            ++lines;
            // Lines are stored in Big5; the UTF-8 copy is used for comparisons with the literals
            // and for failure messages.
            const std::string utf8 = ui::Big5ToUtf8(st.text);
            // An empty string from LineProblem means the line passes its form check.
            EXPECT_EQ(story::LineProblem(st.text), "") << sc.key << ": " << utf8;
            // No line may end with a closing bracket of either kind.
            for (const std::string close : {"」", "』"})
                EXPECT_FALSE(utf8.ends_with(close)) << sc.key << ": " << utf8;
            const std::string tag = story::SpeakerTag(st.text);
            if (!tag.empty()) ++speakers[ui::Big5ToUtf8(tag)];
            narration += st.text.rfind(blank, 0) == 0;
            // A bare line has no speaker tag and does not open with the blank.
            bare += tag.empty() && st.text.rfind(blank, 0) != 0;
            silences += utf8 == "芙蘿蕾「……";
        }
    }
    // 250 lines in all; the 244 tagged lines, the 5 narration lines and the 1 bare line below add
    // up to the same 250.
    EXPECT_EQ(lines, 95 + 41 + 114);
    EXPECT_EQ(speakers, (Counts{{"緹菈", 160}, {"芙蘿蕾", 77}, {"芙蘿蕾的母親", 7}}));
    EXPECT_EQ(narration, 5);
    EXPECT_EQ(bare, 1);  // the square: her words to her late mother
    // Every reply of 芙蘿蕾 in the silent visits is a silence.
    EXPECT_EQ(silences, 2 + 2 + 2 + 2 + 2 + 4 + 1);
}

// ---- the library

TEST_F(LibraryTest, TheLibraryMeetingsTheirPlacesAndTheirHour) {
    test::EventResponders player(headless.Backend());
    // The third: an hour asleep in the library, then out at the school.
    Begin({.day = 72,
           .hour = 15,
           .place = place::Library,
           .flags = {flag::LibraryMeeting1, flag::LibraryMeeting2}});
    // Seeded for the same draw list as the row, so the event's draw passes and the event plays.
    ui::Srand(test::SeedFor({70}));
    ASSERT_TRUE(EvMove021());
    EXPECT_EQ(transcript->Texts("place"), (std::vector<std::string>{"17", "7"}));
    EXPECT_EQ(Figures(), (std::vector<std::string>{
                             "show 44 centre", "show 43 centre", "show 44 centre", "show 46 centre",
                             "show 44 centre", "show 43 centre", "show 44 centre"}));
    // The fourth: an hour on to the bakery, with its music.
    Begin({.day = 96,
           .hour = 15,
           .place = place::Library,
           .flags = {flag::LibraryMeeting1, flag::LibraryMeeting2, flag::LibraryMeeting3}});
    ui::Srand(test::SeedFor({70}));
    ASSERT_TRUE(EvMove022());
    EXPECT_EQ(transcript->Texts("place"), std::vector<std::string>{"4"});
    // Started at 15:00; the event's one hour brings the clock to 16.
    EXPECT_EQ(GameHour(), 16);
    // An hour that reaches the heroine's limit shows no tired scene inside an event:
    // the event runs on to its end, at the bakery.
    Begin({.day = 96,
           .hour = 23,
           .place = place::Library,
           .flags = {flag::LibraryMeeting1, flag::LibraryMeeting2, flag::LibraryMeeting3}});
    // No seed is set for this play; ConditionOverride with m_ScheduleVariant 0 is the setting
    // under which the next test shows the chain playing.
    SetCondition(2);
    ev->ConditionOverride = 1;
    ev->m_ScheduleVariant = 0;
    ASSERT_TRUE(EvMove022());
    EXPECT_EQ(GameFlow->Place, place::Bakery);
    EXPECT_TRUE(ev->TestFlg(flag::LibraryMeeting4));
    // The row's speakers give 18 + 8 + 2 = 28, so running to the limit hour shows every line and
    // nothing more.
    EXPECT_EQ(Lines(), 28);
}

TEST_F(LibraryTest, TheChainNeedsHerWeekdayScheduleEvenUnderTheOverride) {
    test::EventResponders player(headless.Backend());
    // Variants -1, 1 and 2 each refuse both the first and the fourth link and show no line; only
    // variant 0 lets EvMove019 play.
    for (int variant : {-1, 1, 2}) {
        Begin({.day = 100, .hour = 15, .place = place::Library});
        ev->ConditionOverride = 1;
        ev->m_ScheduleVariant = variant;
        EXPECT_FALSE(EvMove019()) << variant;
        EXPECT_FALSE(EvMove022()) << variant;
        EXPECT_EQ(Lines(), 0);
    }
    Begin({.day = 100, .hour = 15, .place = place::Library});
    ev->ConditionOverride = 1;
    ev->m_ScheduleVariant = 0;
    EXPECT_TRUE(EvMove019());
    EXPECT_TRUE(ev->TestFlg(flag::LibraryMeeting1));
}

// Each arrival in the library, whatever the draws: the events of this arc that may
// play, and those that must play for some seeds.
TEST_F(LibraryTest, EachVisitPlaysAtMostTheLinkItsDayAndScheduleAllow) {
    // One arrival setting: the day, the hour and the flags, with the set of outcomes allowed
    // across the seeds.
    struct Case {
        const char* what;
        int day, hour;
        std::vector<FlagId> flags;
        std::set<std::string> may;  // "" for nothing of this arc; each event is seen too
    };
    // With the library introduced, an arrival may show the first link, the greeting or nothing,
    // and each of the three must appear in some seed.
    const std::set<std::string> chain1 = {"EvMove019", "EvMove150", ""};
    const std::set<std::string> greeting = {"EvMove150", ""};
    // Each case begins at the school and moves to the library, so the move command's own
    // conditions apply.
    const Case cases[] = {
        // Unintroduced: a failed draw leaves the room to the library's introduction.
        {"the first visit, the library not introduced", 1, 15, {}, {"EvMove019", ""}},
        {"a school day at 15:00", 1, 15, {flag::IntroLibrary}, chain1},
        {"a school day at 14:00", 2, 14, {flag::IntroLibrary}, chain1},
        {"the rest day", 5, 14, {flag::IntroLibrary}, greeting},
        {"a special day", 30, 14, {flag::IntroLibrary}, greeting},
        {"day 48, special too", 48, 14, {flag::IntroLibrary, flag::LibraryMeeting1}, greeting},
        {"the second link before day 48",
         20,
         15,
         {flag::IntroLibrary, flag::LibraryMeeting1},
         greeting},
        {"the second link from day 48",
         49,
         15,
         {flag::IntroLibrary, flag::LibraryMeeting1},
         {"EvMove020", "EvMove150", ""}},
        {"the third before day 72",
         70,
         15,
         {flag::IntroLibrary, flag::LibraryMeeting1, flag::LibraryMeeting2},
         greeting},
        {"the fourth from day 96",
         97,
         15,
         {flag::IntroLibrary, flag::LibraryMeeting1, flag::LibraryMeeting2, flag::LibraryMeeting3},
         {"EvMove022", "EvMove150", ""}},
        {"the chain done",
         100,
         15,
         {flag::IntroLibrary, flag::LibraryMeeting1, flag::LibraryMeeting2, flag::LibraryMeeting3,
          flag::LibraryMeeting4},
         greeting},
        {"during her fever", 240, 15, {flag::IntroLibrary, flag::FloraeCollapsed}, {""}},
        {"she is gone", 100, 15, {flag::IntroLibrary, flag::FloraeDied}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Twelve seeds per case; each must give an allowed outcome, and together they must show
        // every outcome in may.
        ExpectOutcomes(
            12, c.may,
            [&] {
                Begin({.day = c.day, .hour = c.hour, .place = place::School, .flags = c.flags});
            },
            Library);
    }
}

TEST_F(LibraryTest, OverTheYearTheLinksComeInOrderOnePerVisitFromTheirDays) {
    // Flag 516 marks the ghost night as played: from day 132 it would take the visit
    // after the fourth link (its own test plays it).
    Begin({.day = 0,
           .hour = 15,
           .place = place::School,
           .flags = {flag::IntroLibrary, flag::GhostNight}});
    // The arc's links as they play, each paired with the day it played on; greetings are left out.
    std::vector<std::pair<std::string, int>> links;
    for (int day = 0; day < 140; ++day) {
        // Daily flags and met NPCs are cleared by hand each day, because only the day, hour and
        // place are set here, not a new turn.
        ev->ClearDailyFlags();
        ClearNpcMet();
        SetGameDay(day);
        SetGameHour(15);
        GameFlow->Place = place::School;
        // A distinct, repeatable seed for each day, so the walk over the year plays the same way
        // on every run.
        ui::Srand(1000 + day);
        for (const std::string& name : Walk(Library))
            if (name != "EvMove150") links.emplace_back(name, day);
    }
    // Exactly four links in 140 days: one for each link, with no repeats.
    ASSERT_EQ(links.size(), 4u);
    const char* names[] = {"EvMove019", "EvMove020", "EvMove021", "EvMove022"};
    const int firstDays[] = {0, 48, 72, 96};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(links[i].first, names[i]);
        EXPECT_GE(links[i].second, firstDays[i]);
        const int d = links[i].second;
        // The days her weekday schedule excludes are every sixth day (5, 11, …) and days 24 to 48;
        // so the second link, allowed from day 48, can first play on day 49, as its row does.
        EXPECT_FALSE(d % 6 == 5 || (d >= 24 && d <= 48)) << d;  // her weekday schedule
        // Each link must come on a later day than the one before, so two links never share a
        // visit.
        if (i) {
            EXPECT_GT(d, links[i - 1].second);
        }
    }
    EXPECT_TRUE(ev->TestFlg(flag::LibraryMeeting4));
}

// ---- the square

TEST_F(LibraryTest, HerMotherComesInOnTheLeftAndMovesHerDaughterToTheRight) {
    test::EventResponders player(headless.Backend());
    // The setup already places the game in the square, so the event is called directly rather than
    // through an arrival.
    Begin({.day = 50, .hour = 16, .place = place::Square});
    ui::Srand(test::SeedFor({30}));
    ASSERT_TRUE(EvMove033());
    EXPECT_EQ(Figures(), (std::vector<std::string>{"show 43 centre", "show 44 centre",
                                                   "show 43 centre", "show 35 left",
                                                   "show 44 right", "clear left", "clear right"}));
    // The town's music comes back before her thoughts, the last five lines.
    const std::vector<std::string> lines = transcript->Texts("line");
    // The third line from the end is the bare line the line-form test counts: her words with no
    // speaker tag.
    EXPECT_EQ(lines[lines.size() - 3], "媽媽，請妳在天上看著我。\n我一定會成為了不起的魔法師。");
}

TEST_F(LibraryTest, EachArrivalAtTheSquarePlaysAtMostTheMeetingItsDayAllows) {
    struct Case {
        const char* what;
        int day;
        std::vector<FlagId> flags;
        std::set<std::string> may;
    };
    // Each case pairs a day with the meeting flags, and may lists the meeting that can play, the
    // greeting EvMove149 and nothing.
    const Case cases[] = {
        {"before day 24", 10, {flag::IntroSquare}, {"EvMove149", ""}},
        {"from day 24", 50, {flag::IntroSquare}, {"EvMove033", "EvMove149", ""}},
        {"the second before day 72",
         60,
         {flag::IntroSquare, flag::SquareMeeting1},
         {"EvMove149", ""}},
        {"the second from day 72",
         80,
         {flag::IntroSquare, flag::SquareMeeting1},
         {"EvMove034", "EvMove149", ""}},
        {"both done",
         80,
         {flag::IntroSquare, flag::SquareMeeting1, flag::SquareMeeting2},
         {"EvMove149", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Twenty-four seeds per case, twice the library's count, with the same rule that every
        // allowed outcome must appear.
        ExpectOutcomes(
            24, c.may,
            [&] { Begin({.day = c.day, .hour = 16, .place = place::Square, .flags = c.flags}); },
            Square);
    }
}

// ---- her room

TEST_F(LibraryTest, HerMotherReceivesTheHeroineOnceOnASchoolDayOfTheFirstMonth) {
    struct Case {
        const char* what;
        int day, hour;
        std::vector<FlagId> flags;
        bool plays;
    };
    // Only a school day before day 24, within the hours that let her in and before FloraeMotherMet
    // is set, lets her mother receive the heroine.
    const Case cases[] = {
        {"day 0 at 10:00", 0, 10, {}, true},
        {"day 22 at 14:00", 22, 14, {}, true},
        {"the rest day", 5, 10, {}, false},
        {"at 15:00", 1, 15, {}, false},
        {"day 24", 24, 10, {}, false},
        {"once met", 1, 10, {flag::FloraeMotherMet}, false},
        {"at 9:00, refused at the door", 1, 9, {}, false},
    };
    test::EventResponders player(headless.Backend());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin({.day = c.day, .hour = c.hour, .place = place::FloraeHouse, .flags = c.flags});
        // Each case knocks from the house; whether the mother's scene plays or not, the game must
        // end outside the house.
        const std::vector<std::string> played = Walk(Knock);
        EXPECT_EQ(played,
                  c.plays ? std::vector<std::string>{"EvMove137"} : std::vector<std::string>{});
        EXPECT_EQ(GameFlow->Place, place::FloraeHouse);
    }
}

// The knocks at 12:00 on the days after the first visit after the cure.
TEST_F(LibraryTest, TheKnocksAfterTheCurePlayTheSilentVisitsThenTheCheerfulOnes) {
    // The cure's first visit is already behind her; the knocks begin on the following day.
    Begin({.day = kCuredDay, .hour = 12, .place = place::FloraeHouse, .flags = kCured});
    test::EventResponders player(headless.Backend());
    int day = kCuredDay;
    // The day advances before each knock, so the first knock falls on kCuredDay + 1 and no two
    // knocks share a day; the hour defaults to 12.
    auto knock = [&](int hour = 12) {
        ev->ClearDailyFlags();
        ClearNpcMet();
        SetGameDay(++day);
        SetGameHour(hour);
        GameFlow->Place = place::FloraeHouse;
        const std::vector<std::string> played = Walk(Knock);
        EXPECT_EQ(GameFlow->Place, place::FloraeHouse);
        return played.empty() ? std::string() : played.front();
    };
    // EvMove041 appears twice: after the six silent visits it plays again on each later knock
    // until she speaks.
    const char* silent[] = {"EvMove035", "EvMove036", "EvMove037", "EvMove038",
                            "EvMove039", "EvMove040", "EvMove041", "EvMove041"};
    int lines = 0;
    for (const char* want : silent) {
        EXPECT_EQ(knock(), want);
        // Only EvMove036 takes an hour, so its knock leaves the clock at 13.
        EXPECT_EQ(GameHour(), std::string(want) == "EvMove036" ? 13 : 12);
        lines += Lines();
        // A second knock the same day is turned away at the door.
        SetGameHour(14);
        EXPECT_TRUE(Walk(Knock).empty());
        EXPECT_EQ(Lines(), 1);
    }
    // The rows give 9 + 12 + 12 + 12 + 8 + 20 + 7 + 7 = 87 for the eight silent knocks.
    EXPECT_EQ(lines, 87);
    // Each silent knock adds one to the count, so the eight knocks give 8.
    EXPECT_EQ(ev->EventVariable[var::SilentVisitCount], 8);
    for (FlagId f : {flag::SilentVisit1, flag::SilentVisit2, flag::SilentVisit3, flag::SilentVisit4,
                     flag::SilentVisit5, flag::SilentVisit6, flag::SilentVisitRepeated})
        EXPECT_TRUE(ev->TestFlg(f)) << f;

    // She speaks again (the turn-start scene sets 406).
    ev->SetFlg(flag::FloraeSpeaksAgain, true);
    // 11 + 9 + 7 + 7 = 34 for the four cheerful knocks; EvMove044 plays again because it sets no
    // flag of its own beyond the daily one.
    lines = 0;
    for (const char* want : {"EvMove042", "EvMove043", "EvMove044", "EvMove044"}) {
        EXPECT_EQ(knock(), want);
        lines += Lines();
    }
    EXPECT_EQ(lines, 34);
    // The cheerful visits leave the silent count where the silent visits left it.
    EXPECT_EQ(ev->EventVariable[var::SilentVisitCount], 8);
    EXPECT_TRUE(ev->TestFlg(flag::CheerfulVisit1) && ev->TestFlg(flag::CheerfulVisit2));
    // Outside her hours she is not called on; with her sight back nothing of this plays.
    EXPECT_EQ(knock(19), "");
    ev->SetFlg(flag::FloraeSightRestored, true);
    EXPECT_EQ(knock(), "");
}

TEST_F(LibraryTest, TheMusicBoxPlaysUntilItFallsAndTheSighIsOutside) {
    test::EventResponders player(headless.Backend());
    Begin({.day = kCuredDay,
           .hour = 12,
           .place = place::FloraeRoom,
           .flags = With(kCured, {flag::SilentVisit1, flag::SilentVisit2, flag::SilentVisit3,
                                  flag::SilentVisit4, flag::SilentVisit5})});
    ASSERT_TRUE(EvMove040());
    const std::vector<std::string> music = transcript->Texts("music");
    // The music box starts as a looping track; the record right after it must be the stop, with
    // nothing between.
    const auto box = std::find(music.begin(), music.end(), "track 3 loop");
    ASSERT_NE(box, music.end());
    EXPECT_EQ(*(box + 1), "stop");
    // The frame shows her room, the knock shows it again, then the house outside.
    EXPECT_EQ(transcript->Texts("place"), (std::vector<std::string>{"12", "12", "1"}));
    // The sigh opens with 「, so it is speech, not a thought counted by Thoughts; as the last line,
    // it comes after the place record of the house outside.
    EXPECT_EQ(transcript->Texts("line").back(), "緹菈「唉……");
}

TEST_F(LibraryTest, TheDozingVisitShowsHerRoomAgainAfterTheHour) {
    test::EventResponders player(headless.Backend());
    Begin({.day = kCuredDay,
           .hour = 12,
           .place = place::FloraeRoom,
           .flags = With(kCured, {flag::SilentVisit1})});
    // EvMove036 is the row with one hour, which is why its room is shown a third time.
    ASSERT_TRUE(EvMove036());
    // The frame, the knock, the hour later, the house outside.
    EXPECT_EQ(transcript->Texts("place"), (std::vector<std::string>{"12", "12", "12", "1"}));
    EXPECT_EQ(Figures(), (std::vector<std::string>{"show 54 centre", "show 54 centre"}));
}

// A refused event must leave no trace: no draw from the generator, no lines and no move.
TEST_F(LibraryTest, FailedConditionsDrawNothingAndShowNothing) {
    struct Case {
        const char* what;
        bool (*event)();
        int day, hour;
        PlaceId place;
        std::vector<FlagId> flags;
    };
    const Case cases[] = {
        {"the first link done", EvMove019, 1, 15, place::Library, {flag::LibraryMeeting1}},
        {"the second before day 48", EvMove020, 47, 15, place::Library, {flag::LibraryMeeting1}},
        {"the third before the second", EvMove021, 80, 15, place::Library, {flag::LibraryMeeting1}},
        {"the fourth before day 96",
         EvMove022,
         95,
         15,
         place::Library,
         {flag::LibraryMeeting1, flag::LibraryMeeting2, flag::LibraryMeeting3}},
        {"the square before day 24", EvMove033, 23, 16, place::Square, {}},
        {"the second square meeting before 72",
         EvMove034,
         71,
         16,
         place::Square,
         {flag::SquareMeeting1}},
        {"a silent visit before the cure's visit",
         EvMove035,
         kCuredDay,
         12,
         place::FloraeRoom,
         {flag::FloraeCollapsed, flag::PotionGiven}},
        {"a silent visit out of order", EvMove037, kCuredDay, 12, place::FloraeRoom,
         With(kCured, {flag::SilentVisit1})},
        {"a silent visit once she speaks", EvMove041, kCuredDay, 12, place::FloraeRoom,
         With(kSilent6, {flag::FloraeSpeaksAgain})},
        {"a silent visit outside her room", EvMove035, kCuredDay, 12, place::FloraeHouse, kCured},
        {"a cheerful visit before she speaks", EvMove042, kCuredDay, 12, place::FloraeRoom,
         kSilent6},
        {"a cheerful visit with her sight back", EvMove044, kCuredDay, 12, place::FloraeRoom,
         With(kCheerful, {flag::CheerfulVisit1, flag::CheerfulVisit2, flag::FloraeSightRestored})},
        {"her mother on the rest day", EvMove137, 11, 10, place::FloraeRoom, {}},
        {"her mother after 14:00", EvMove137, 1, 15, place::FloraeRoom, {}},
    };
    test::EventResponders player(headless.Backend());
    for (const Case& c : cases) {
        Begin({.day = c.day, .hour = c.hour, .place = c.place, .flags = c.flags});
        // The generator's state before the call; an unchanged state after it shows the conditions
        // failed before any draw was taken.
        const std::uint32_t state = ui::RandState();
        EXPECT_FALSE(c.event()) << c.what;
        EXPECT_EQ(ui::RandState(), state) << c.what;
        EXPECT_EQ(Lines(), 0) << c.what;
        // A refused event leaves the game in the place it was called from, whether that is the
        // room or the house outside.
        EXPECT_EQ(GameFlow->Place, c.place) << c.what;
    }
}

}  // namespace
