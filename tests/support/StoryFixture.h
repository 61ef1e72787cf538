#pragma once
// The fixture the story's tests share: the real event server on the headless
// application with the game folder's faces, pictures and music, a transcript of what
// a player saw and heard, and what an event's expectations read from it.
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Register.h"
#include "platform/Transcript.h"
#include "tests/support/EventResponders.h"
#include "tests/support/HeadlessApp.h"
#include "town/Evsrvfm.h"

namespace test {

// Lines per speaker ("" for a line without a tag). A key "A+B" counts the lines of A
// and B together, where what is known of a scene does not split them.
using Counts = std::map<std::string, int>;
// Event variables and day marks by their names, each with its value or day; items with
// their stock.
using VarValues = std::vector<std::pair<VarId, int>>;
using MarkDays = std::vector<std::pair<MarkId, int>>;
using ItemValues = std::vector<std::pair<ItemId, int>>;

// Voice numbers first..last, in order.
std::vector<int> Span(int first, int last);
// Voice ranges one after the other.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts);

// How a story test sets its game up (StoryTest::Begin): a new game on `day` at `hour`
// at `place`, the condition override off, the transcript emptied, and then what the
// fields ask. Rows name their fields ({.day = 72, .hour = 15, .place = place::Library}).
struct GameSetup {
    int day = 0, hour = 10;
    PlaceId place = place::ShopInside;
    int level = 0;                   // the shop's level; 0 leaves the new game's
    std::vector<FlagId> flags = {};  // set
    VarValues vars = {};             // event variable := value
    MarkDays marks = {};             // day mark := day
    ItemValues items = {};           // item := stock
    std::vector<int> draws = {};     // the generator seeded for these draws (SeedFor)
    void (*prepare)() = nullptr;     // whatever else the state needs, last
    // Staged (how every case is played): nobody met there yet (the whereabouts reset),
    // the generator seeded for `draws` and the test's Arrange, before the fields above.
    // Unstaged: the new game with the fields above only, the generator and the
    // whereabouts as they were.
    bool staged = true;
    // Empties the accounting of plays too, so that ExpectAllPlayed counts from here;
    // otherwise one test can account for the records of many set-ups.
    bool forgetPlays = false;
};

// One event played from a state, and what it must leave. Rows name their fields
// ({.name = "...", .event = EvMove009, .before = {.day = 145, ...}, ...}); what a row
// leaves out is the default, and an expectation left out is "nothing changed" unless
// it says "checked only where given".
struct EventCase {
    const char* name = "";
    bool (*event)() = nullptr;

    // The state before, set up as every case is (staged): a new game on `day` at
    // `hour` at `place`, nobody met, the generator seeded for `draws` (when the event
    // passes no hour it must take exactly these).
    GameSetup before = {};
    std::deque<int> answers = {};
    bool forced = false;  // every condition held (the debug window's override)

    // What it leaves.
    Counts speakers = {};
    std::vector<int> voices = {};      // in order
    int voiceRecords = -1;             // the voices played where only their number is known
    std::vector<FlagId> changed = {};  // flags changed, ascending, the persistent ones aside
    VarValues varsAfter = {};          // variables changed, with their values
    MarkDays marksAfter = {};          // day marks changed, with their values
    ItemValues itemsAfter = {};        // items whose stock is this (any other keeps its own)
    std::vector<ItemId> learns = {};   // recipes not known before and known after
    std::optional<int> money = {}, reputation = {};    // changes, checked only where given
    int hours = 0;                                     // the hours passed
    std::optional<PlaceId> placeAfter = std::nullopt;  // none: where it started
};

class StoryTest : public HeadlessTest {
public:
    using Counts = test::Counts;

protected:
    void SetUp() override;
    void TearDown() override;

    // The one way a story test sets its game up; SetUp begins every test with
    // {.staged = false, .forgetPlays = true}: day 0, 10:00, in the shop.
    void Begin(const GameSetup& s);
    // Runs an event with every condition held (the debug window's override; the event's
    // frame clears it again).
    bool Forced(bool (*event)());

    // Plays `c` from its state (Begin(c.before), the accounting of plays kept) and
    // checks every expectation it gives: the lines shown and read on, every answer
    // taken, and the event over (the override cleared, the controller taking commands).
    void Play(const EventCase& c);
    // What a test's staged set-ups share before their own state is set (the new game is
    // made and the generator seeded for the set-up's draws).
    virtual void Arrange(const GameSetup& s) { (void)s; }

    // The flags set now, the persistent ones (pictures and endings seen) aside.
    std::vector<FlagId> FlagsNow() const;
    // The flags in one of two such lists and not in the other, ascending.
    static std::vector<FlagId> FlagsChanged(const std::vector<FlagId>& before,
                                            const std::vector<FlagId>& after);

    // Lines shown per speaker ("" for a line without a tag).
    Counts Speakers();
    int Lines();
    // The numbers of the transcript records of `kind` ("voice", "face" ...), in order.
    std::vector<int> Numbers(const char* kind);
    // The voice numbers played, in order (read from their pack members' names).
    std::vector<int> Voices();
    // The music tracks started, in order (the transcript names them by number).
    std::vector<TrackId> Music();
    // The events whose scenes played since the last reset, in the order the data holds
    // them ("Ev..." names only: shared scenes are left out).
    std::vector<std::string> Played();
    // Every record of `file` an event has not played, and every scene asked for in vain.
    void ExpectAllPlayed(const std::string& file);

    TEventServerDbg* ev = nullptr;
    ui::ScopedTranscript transcript;
};

}  // namespace test
