/*
 * Runs story events against the shared event server and checks what they leave. Begin puts the
 * game into a known state, and Play snapshots flags, variables, day marks, stock, money,
 * reputation, time and the random state. Play then runs the event with scripted responders and
 * compares the transcript's records and the state changes with an EventCase. The helpers read the
 * transcript's records by kind ("speaker", "line", "voice", "music") or the story's play counts.
 * SetUp must create GameFlow before Begin writes its place, and TearDown deletes it.
 */
#include "tests/support/StoryFixture.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "platform/Files.h"
#include "platform/Random.h"
#include "shop/GameState.h"
#include "story/Dialogue.h"
#include "tests/support/RuntimeDraws.h"
#include "town/EvControler.h"
#include "town/Mdpform.h"
#include "town/SoundTables.h"
#include "town/Srcdbtxtform21.h"
#include "town/Whereabouts.h"

namespace test {

// Inclusive at both ends: Span(3, 5) is {3, 4, 5}, and first > last gives an empty list.
std::vector<int> Span(int first, int last) {
    std::vector<int> out;
    for (int v = first; v <= last; ++v) out.push_back(v);
    return out;
}

// Concatenates the parts in order, keeping duplicates.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

namespace {

// The lines per speaker as `want` groups them: a speaker named in a key "A+B" counts
// under that key.
Counts Grouped(const Counts& got, const Counts& want) {
    Counts out;
    // A speaker found in several "+" keys ends under the last one in map order. A speaker found in
    // none keeps its own name, so an unexpected speaker appears as an extra entry. For example,
    // got {A:2, B:1, C:1} grouped by want {"A+B":3, C:1} gives {"A+B":3, C:1}.
    for (const auto& [who, n] : got) {
        std::string group = who;
        for (const auto& [key, m] : want) {
            if (key.find('+') == std::string::npos) continue;
            std::stringstream names(key);
            for (std::string name; std::getline(names, name, '+');)
                if (name == who) group = key;
        }
        out[group] += n;
    }
    return out;
}

// A table of variables or day marks with `changes` applied.
template <class Key, std::size_t N>
IdTable<Key, std::int32_t, N> Applied(IdTable<Key, std::int32_t, N> before,
                                      const std::vector<std::pair<Key, int>>& changes) {
    // A later change to the same key overrides an earlier one.
    for (auto [k, v] : changes) before[k] = v;
    return before;
}

std::vector<int> ItemsApplied(std::vector<int> before, const ItemValues& changes) {
    // Indexes by item number, so `before` must be laid out the way Stock builds it, one entry per
    // number.
    for (auto [item, v] : changes) before[static_cast<std::size_t>(item.Number())] = v;
    return before;
}

std::vector<int> Stock() {
    std::vector<int> out;
    for (ItemId i : AllItems()) out.push_back(ItemStock(i));
    return out;
}

}  // namespace

// NewGameReset comes first because it wipes what the later steps set. For a staged game, the
// whereabouts reset, seeding and Arrange all run before the fields, so the fields override them.
void StoryTest::Begin(const GameSetup& s) {
    ev->NewGameReset();
    ev->ConditionOverride = 0;
    SetGameDay(s.day);
    SetGameHour(s.hour);
    GameFlow->Place = s.place;
    if (s.forgetPlays) story::ResetPlays();
    if (s.staged) {
        ClearNpcMet();
        ui::Srand(SeedFor(s.draws));
        Arrange(s);
    }
    if (s.level) SetGameLevel(s.level);
    for (FlagId f : s.flags) ev->SetFlg(f, true);
    for (auto [k, v] : s.vars) ev->EventVariable[k] = v;
    for (auto [k, day] : s.marks) DayMarks[k] = day;
    for (auto [item, n] : s.items) SetItemStock(item, n);
    if (s.prepare) s.prepare();
    // Cleared last, so records made by the set-up itself (Arrange, prepare) are not counted
    // against the event.
    transcript->Clear();
}

void StoryTest::Play(const EventCase& c) {
    SCOPED_TRACE(c.name);
    Begin(c.before);

    const std::vector<FlagId> flags = FlagsNow();
    const auto vars = ev->EventVariable;
    const auto marks = DayMarks;
    const std::vector<int> stock = Stock();
    const int money = GameMoney(), reputation = GameReputation();
    // Time as absolute hours: day 145 at 15:00 gives 145 * 24 + 15 = 3495, and the difference
    // after the event is the hours it passed.
    const int start = GameDay() * 24 + GameHour();
    // The generator's state before the event, from which DrawsSince counts the draws taken.
    const std::uint32_t seeded = ui::RandState();
    for (ItemId recipe : c.learns) EXPECT_FALSE(IsItemUnlocked(recipe)) << "recipe " << recipe;

    EventResponders player(headless.Backend());
    player.answers = c.answers;
    // ASSERT ends the case at once if the event reports that it did not run; no other expectation
    // would mean anything.
    ASSERT_TRUE(c.forced ? Forced(c.event) : c.event());

    // Only the conditions draw, but the hours an event passes may draw too.
    if (!c.before.draws.empty() && c.hours == 0) {
        EXPECT_EQ(DrawsSince(seeded), static_cast<int>(c.before.draws.size()));
    }
    // Lines are regrouped by the case's keys before the comparison, so a combined "A+B" count can
    // match.
    EXPECT_EQ(Grouped(Speakers(), c.speakers), c.speakers);
    int lines = 0;
    // Every expected line must appear in the transcript and also be acknowledged by the
    // responders.
    for (const auto& [who, n] : c.speakers) lines += n;
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(player.linesAcknowledged, lines);
    EXPECT_EQ(player.choicesAnswered, static_cast<int>(c.answers.size()));
    // A non-negative voiceRecords checks only the count. Otherwise, the size check also catches
    // voice records matching no known name, which Voices drops.
    if (c.voiceRecords >= 0) {
        EXPECT_EQ(static_cast<int>(transcript->Texts("voice").size()), c.voiceRecords);
    } else {
        EXPECT_EQ(Voices(), c.voices);
        EXPECT_EQ(transcript->Texts("voice").size(), c.voices.size());
    }
    // Both lists come from FlagsNow and are ascending, as the symmetric difference needs.
    EXPECT_EQ(FlagsChanged(flags, FlagsNow()), c.changed);
    // Whole tables are compared, so any variable or mark changed but not listed fails.
    EXPECT_EQ(ev->EventVariable, Applied(vars, c.varsAfter));
    EXPECT_EQ(DayMarks, Applied(marks, c.marksAfter));
    const std::vector<int> stockNow = Stock(), stockWanted = ItemsApplied(stock, c.itemsAfter);
    // Checked item by item so that a failure names the item's index.
    for (std::size_t i = 0; i < stockNow.size(); ++i)
        EXPECT_EQ(stockNow[i], stockWanted[i]) << "item " << i;
    for (ItemId recipe : c.learns) EXPECT_TRUE(IsItemUnlocked(recipe)) << "recipe " << recipe;
    if (c.money) {
        EXPECT_EQ(GameMoney() - money, *c.money);
    }
    if (c.reputation) {
        EXPECT_EQ(GameReputation() - reputation, *c.reputation);
    }
    EXPECT_EQ(GameDay() * 24 + GameHour() - start, c.hours);
    // With no placeAfter, the event must end where it started.
    EXPECT_EQ(GameFlow->Place, c.placeAfter.value_or(c.before.place));
    // The event is over: the override is cleared and the controller takes commands.
    EXPECT_EQ(ev->ConditionOverride, 0);
    EXPECT_EQ(ev->m_InEvent, 0);
    EXPECT_TRUE(GameFlow->IsReady());
}

std::vector<FlagId> StoryTest::FlagsNow() const {
    std::vector<FlagId> on;
    // Counts up from 1, skipping flag 0, so the result is ascending without sorting.
    for (int n = 1; n < kEventFlagCount; ++n) {
        const FlagId f = FlagId::FromNumber(n);
        if (kPersistentFlags.Holds(f)) continue;
        if (ev->TestFlg(f)) on.push_back(f);
    }
    return on;
}

// Both inputs must be sorted. A flag set before and cleared after appears here just like one newly
// set.
std::vector<FlagId> StoryTest::FlagsChanged(const std::vector<FlagId>& before,
                                            const std::vector<FlagId>& after) {
    std::vector<FlagId> out;
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                  std::back_inserter(out));
    return out;
}

void StoryTest::SetUp() {
    // The program folder is set before the state and the faces are loaded from it.
    ui::SetProgramFolder(LUMIA_TEST_GAMEDATA);
    InitGameState();
    GameFlow = new TEvControler();
    // Points at the global debug server; the fixture does not own it.
    ev = EventServerDbg;
    DbTxtForm2->m_FaceFolder = "\\col24b\\palFace";
    DbTxtForm2->LoadFaces();
    MdpFm->OpenCdAudio();
    // An unstaged start that also empties the play accounting, so every test starts from the same
    // new game.
    Begin({.staged = false, .forgetPlays = true});
}

void StoryTest::TearDown() {
    delete GameFlow;
    GameFlow = nullptr;
}

bool StoryTest::Forced(bool (*event)()) {
    // The override is on only for this call and is back to 0 once it returns.
    ev->ConditionOverride = 1;
    const bool ran = event();
    ev->ConditionOverride = 0;
    return ran;
}

StoryTest::Counts StoryTest::Speakers() {
    Counts out;
    // Keeps the text before the last " face ", so "Fele face 3" counts under "Fele"; a record
    // without " face " counts whole.
    for (const std::string& s : transcript->Texts("speaker")) ++out[s.substr(0, s.rfind(" face "))];
    return out;
}

int StoryTest::Lines() { return static_cast<int>(transcript->Texts("line").size()); }

std::vector<int> StoryTest::Numbers(const char* kind) {
    std::vector<int> out;
    // Records that are not numbers read as 0 through atoi.
    for (const std::string& s : transcript->Texts(kind)) out.push_back(std::atoi(s.c_str()));
    return out;
}

std::vector<int> StoryTest::Voices() {
    std::vector<int> out;
    // A record that matches no voice name adds nothing.
    for (const std::string& member : transcript->Texts("voice"))
        for (int v = kFirstVoice; v <= kLastVoice; ++v)
            if (member == VoiceNames[v - kFirstVoice].data()) out.push_back(v);
    return out;
}

std::vector<TrackId> StoryTest::Music() {
    std::vector<TrackId> out;
    for (const std::string& s : transcript->Texts("music"))
        if (s.rfind("track ", 0) == 0) out.push_back(TrackId::FromNumber(std::atoi(s.c_str() + 6)));
    return out;
}

std::vector<std::string> StoryTest::Played() {
    std::vector<std::string> out;
    // Scenes are taken in the data's order; consecutive scenes of one event collapse into one
    // name, but a later separate run of the same event adds it again.
    for (const story::Scene& s : story::Scenes()) {
        if (s.plays == 0) continue;
        const std::string name = s.key.substr(0, s.key.find(':'));
        if (name.rfind("Ev", 0) != 0) continue;
        if (out.empty() || out.back() != name) out.push_back(name);
    }
    return out;
}

void StoryTest::ExpectAllPlayed(const std::string& file) {
    // Each fault is its own non-fatal failure, so one test reports them all.
    for (const std::string& fault : story::Unaccounted(file)) ADD_FAILURE() << fault;
}

}  // namespace test
