// The game-flow controller: its construction, the hourly hooks with the days and
// evenings they must not lose, experience messages and the forms it keeps together.
#include "town/EvControler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Register.h"
#include "platform/Big5.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "platform/Transcript.h"
#include "shop/Calendar.h"
#include "shop/GameDialog.h"
#include "shop/GameState.h"
#include "shop/Main.h"
#include "shop/Savefile.h"
#include "story/EventTables.h"
#include "tests/support/EventResponders.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/ScriptedRandom.h"
#include "town/Evsrvfm.h"
#include "town/Mapform.h"
#include "town/Srcdbtxtform21.h"

namespace {

// Log shared by the hook functions and the settle hook. SetUp clears it, and each test reads it
// directly or filtered through Calls.
std::vector<std::string> calls;

// Joins, in order and comma-separated, the logged entries that start with the prefix (rfind at
// position 0 is a starts-with test). For example, {"settle","request","settle"} with "settle"
// gives "settle,settle". It gives an empty string when nothing matches.
std::string Calls(const std::string& prefix) {
    std::string out;
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) == 0) out += (out.empty() ? "" : ",") + c;
    return out;
}

// Lines, faces and plain messages shown, in order, as "<kind> <text>".
std::vector<std::string> Shown(const ui::Transcript& t) {
    std::vector<std::string> out;
    for (const ui::TranscriptEntry& e : t.Entries())
        if (e.kind == "line" || e.kind == "face" || e.kind == "message")
            out.push_back(e.kind + " " + e.text);
    return out;
}

// TurnEventRuns reports true so TurnStart sees an event that ran. The three functions below only
// log their name and report false.
bool TurnEventRuns() {
    calls.push_back("turnevent");
    return true;
}
bool DayEvent() {
    calls.push_back("dayevent");
    return false;
}
bool RequestEvent() {
    calls.push_back("request");
    return false;
}
bool MoveEvent() {
    calls.push_back("move");
    return false;
}

// SetUp clears the global hooks and the four event tables before building the controller, so
// nothing from an earlier test reaches it. It answers every message box with cancel and hands
// TurnStart a shown shop form through DialogHooks. TearDown clears the same globals again and
// deletes the controller.
class ControllerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        calls.clear();
        InitGameState();
        headless.AnswerMessageBoxes(ui::IDCANCEL);
        // Reset before SettleOrders is set, so it is the only hook a test starts with.
        g_GameFlowHooks = {};
        GameFlowHooks& h = g_GameFlowHooks;
        h.SettleOrders = [] { calls.push_back("settle"); };
        // Tables start empty; each test fills only the slots it checks.
        TurnStartEvents = {};
        DayStartEvents = {};
        CustomerRequestEvents = {};
        MoveEvents = {};
        GameFlow = new TEvControler();
        shop = std::make_unique<ui::Form>();
        shop->Show();
        // TurnStart finds the shop through this hook, so toggling this form's visibility is how a
        // test hides the shop.
        DialogHooks().shopForm = [this] { return shop.get(); };
        // The baseline is day 12 at 8:00; most tests move the clock themselves before calling
        // TurnStart.
        SetGameDay(12);
        SetGameHour(8);
    }
    void TearDown() override {
        // Cleared before the fixture's shop member is destroyed, which happens after TearDown, so
        // the hook never hands out the freed form.
        DialogHooks().shopForm = nullptr;
        delete GameFlow;
        GameFlow = nullptr;
        g_GameFlowHooks = {};
        TurnStartEvents = {};
        DayStartEvents = {};
        CustomerRequestEvents = {};
        MoveEvents = {};
    }
    // A daily flag stands for everything the day change does.
    void ArmDailyFlag() { EventServerDbg->SetFlg(flag::PrinceMetToday, true); }
    // Only meaningful right after ArmDailyFlag: a cleared flag is taken as proof that the day
    // change ran in between.
    bool DayChanged() const { return !EventServerDbg->TestFlg(flag::PrinceMetToday); }

    // Owned by the fixture and reported as the shop by DialogHooks.
    std::unique_ptr<ui::Form> shop;
};

// After construction the controller stands in the shop, holds no mixed item, is ready, has refresh
// enabled and has no move events pending.
TEST_F(ControllerTest, ConstructionOpensThePlacesButTwoAndIsReady) {
    EXPECT_EQ(GameFlow->Place, place::ShopInside);
    EXPECT_EQ(GameFlow->MixedItem, kNoItem);
    EXPECT_TRUE(GameFlow->IsReady());
    EXPECT_EQ(GameFlow->RefreshEnabled, 1);
    EXPECT_EQ(GameFlow->MoveEventsPending, 0);
    // Flags 96 to 159 are all expected set except 138 and 139; the streamed n names a failing
    // flag.
    for (int n = 96; n <= 159; ++n)
        EXPECT_EQ(EventServerDbg->TestFlg(FlagId::FromNumber(n)), n != 138 && n != 139) << n;
    EXPECT_EQ(GameFlow->CommandLists[0][0], 5) << "the command lists are written";
}

// Each case builds its own folder layout and rebuilds the controller. The art folder is the first
// whose EvPack holds EVGRAPH.PAK, 24-bit before 8-bit, and the face folder follows it. With
// neither folder the paths stay empty and one box is shown.
TEST_F(ControllerTest, ArtFolderIsTheFirstWhoseEventPackOpens) {
    struct Case {
        bool col24, col8;
        bool pack24;  // the 24-bit folder holds its event pack, not just the folder
        const char* art;
        const char* faces;
        const char* box;  // what the player is told of the art, if anything
    };
    const Case cases[] = {
        {true, true, true, "\\col24b", "\\col24b\\palFace", nullptr},
        {false, true, false, "\\col8b", "\\col8b\\palFace", nullptr},
        // A 24-bit folder without its event pack is passed over.
        {true, true, false, "\\col8b", "\\col8b\\palFace", nullptr},
        {false, false, false, "", "", "遊戲目錄的路徑不正確，請結束遊戲。"},
    };
    std::vector<std::string> boxes;
    // Records only boxes about the event pack or the game path, so boxes about other files missing
    // from the scratch folder do not spoil the comparison.
    headless.Backend().SetMessageBoxResponder([&](const ui::MessageBoxRequest& r) {
        // Only what is said of the art folder; the scratch folder lacks everything else.
        const std::string text = ui::Big5ToUtf8(r.text);
        if (text.find("evGraph") != std::string::npos || text.find("遊戲目錄") == 0)
            boxes.push_back(text);
        return r.DefaultAnswer();
    });
    for (const Case& c : cases) {
        const std::string dir = test::ScratchDir("evcontroler_art");
        ui::SetProgramFolder(dir);
        // A folder the case lacks gets nothing. col24b gets EvPack but no pack file when pack24 is
        // false, while col8b always gets its pack. In the third case, for example, col24b/EvPack
        // is empty, so the art folder comes out as \col8b.
        for (auto [has, name] : {std::pair{c.col24, "col24b"}, std::pair{c.col8, "col8b"}}) {
            if (!has) continue;
            std::filesystem::create_directories(dir + "/" + name + "/EvPack");
            if (!c.pack24 && std::string(name) == "col24b") continue;
            std::FILE* f = std::fopen((dir + "/" + name + "/EvPack/EVGRAPH.PAK").c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fclose(f);
        }
        boxes.clear();
        // Rebuilt so the constructor searches again under the scratch program folder.
        delete GameFlow;
        GameFlow = new TEvControler();
        EXPECT_EQ(EventServerDbg->m_ArtFolder, c.art);
        EXPECT_EQ(DbTxtForm2->m_FaceFolder, c.faces);
        EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        // Restores the default folder so the next case and later tests do not search the scratch
        // folder.
        ui::SetProgramFolder(ui::DefaultGameFolder());
    }
    // The last box is the fourth case's path warning, which the test expects to offer retry and
    // cancel.
    const auto& box = headless.Backend().MessageBoxes().back();
    EXPECT_EQ(box.Buttons(), ui::MB_RETRYCANCEL);
}

TEST_F(ControllerTest, SetMixedItemKeepsOnlyGoods) {
    // Pairs of id and stored number: 0 to 63 are kept as given, while 64 and -5 are stored as -1.
    const std::pair<int, int> cases[] = {{0, 0}, {63, 63}, {64, -1}, {-5, -1}, {17, 17}};
    for (auto [id, stored] : cases) {
        GameFlow->SetMixedItem(ItemId::FromNumber(id));
        EXPECT_EQ(GameFlow->MixedItem.Number(), stored) << id;
    }
}

// At 19:00 the settle hook runs whether or not the controller is ready, but customer requests run
// only when Ready is 1.
TEST_F(ControllerTest, AtSevenInTheEveningOrdersAreSettledEvenWhenNotReady) {
    CustomerRequestEvents[0] = &RequestEvent;
    SetGameHour(19);
    GameFlow->Ready = 0;
    GameFlow->TurnStart(true);
    EXPECT_EQ(Calls("request"), "");
    EXPECT_EQ(Calls("settle"), "settle");

    calls.clear();
    GameFlow->Ready = 1;
    GameFlow->TurnStart(true);
    EXPECT_EQ(Calls("request"), "request");
    EXPECT_EQ(Calls("settle"), "settle");
}

// GameStarted at 18:00 leaves day 12's evening unsettled. The jump to 21:00 settles once, 22:00
// does not settle again, and requests are not run late. Day 13 at 20:00 is a new evening, so it
// settles a second time.
TEST_F(ControllerTest, SkippedSevenInTheEveningStillSettlesOnceThatDay) {
    SetGameHour(18);
    GameFlow->GameStarted();
    SetGameHour(21);  // 19:00 went by in one pass
    GameFlow->TurnStart(true);
    SetGameHour(22);
    GameFlow->TurnStart(true);
    EXPECT_EQ(Calls("settle"), "settle");
    EXPECT_EQ(Calls("request"), "");
    // The next day's evening settles again.
    SetGameDay(13);
    SetGameHour(20);
    GameFlow->TurnStart(true);
    EXPECT_EQ(Calls("settle"), "settle,settle");
}

// A turn-start event returning true does not stop the 8:00 day start. The day event runs after it,
// and the day change clears the daily flag and records day 12.
TEST_F(ControllerTest, AtEightATurnStartWhoseEventRanStillRunsTheDayStart) {
    // Records music, lines and other output for the duration of this test.
    ui::ScopedTranscript transcript;
    TurnStartEvents[0] = &TurnEventRuns;
    DayStartEvents[0] = &DayEvent;
    ArmDailyFlag();
    SetGameHour(8);
    const bool ran = GameFlow->TurnStart(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"turnevent", "dayevent"}));
    EXPECT_EQ(transcript->Texts("music").size(), 1u) << "no day-start event: the place's music";
    EXPECT_FALSE(ran) << "the result is the day start's";
    EXPECT_TRUE(DayChanged());
    EXPECT_EQ(GameFlow->LastDayChangeDay, 12);
}

// GameStarted at 23:00 marks day 12 as changed. Moving to day 13 at 11:00 runs the missed change,
// so the flag clears, but the day-start table is not walked. The flag is re-armed at 12:00 and
// survives, showing the change ran only once for day 13.
TEST_F(ControllerTest, ASkippedEightRunsTheMissedDayChangeOnce) {
    DayStartEvents[0] = &DayEvent;
    SetGameHour(23);
    GameFlow->GameStarted();  // day 12 already changed
    SetGameDay(13);
    SetGameHour(11);  // the night and the morning went by at once
    ArmDailyFlag();
    GameFlow->TurnStart(true);
    EXPECT_TRUE(DayChanged());
    EXPECT_EQ(Calls("dayevent"), "") << "the morning's events are not played late";
    ArmDailyFlag();
    SetGameHour(12);
    GameFlow->TurnStart(true);
    EXPECT_FALSE(DayChanged()) << "once a day";
}

// Day 13 at 3:00 is before the 8:00 change, so nothing is missed yet and the flag stays armed.
TEST_F(ControllerTest, BeforeEightNoDayChangeIsMissedYet) {
    SetGameHour(22);
    GameFlow->GameStarted();
    SetGameDay(13);
    SetGameHour(3);
    ArmDailyFlag();
    GameFlow->TurnStart(true);
    EXPECT_FALSE(DayChanged());
}

// GameStarted at 14:00 counts day 12 as already changed, so the 15:00 turn does not run it.
TEST_F(ControllerTest, ALoadedOrStartedGameCountsItsDayAsChanged) {
    SetGameHour(14);
    GameFlow->GameStarted();
    ArmDailyFlag();
    SetGameHour(15);
    GameFlow->TurnStart(true);
    EXPECT_FALSE(DayChanged());
}

// The slot image is built while the clock reads day 20 at 15:00, then the clock is moved back to
// day 12 before GameStarted. Applying the image restores day 20, and a 16:00 turn must not change
// the day again.
TEST_F(ControllerTest, ALoadedSlotCountsItsDayAsChanged) {
    SetGameDay(20);
    SetGameHour(15);
    std::vector<std::uint8_t> image(kSlotFileSize);
    BuildSlotImage(image.data());
    SetGameDay(12);
    SetGameHour(8);
    GameFlow->GameStarted();  // a game that stood on day 12
    ASSERT_TRUE(ApplySlotImage(image.data(), image.size()));
    EXPECT_EQ(GameDay(), 20);
    ArmDailyFlag();
    SetGameHour(16);
    GameFlow->TurnStart(true);
    EXPECT_FALSE(DayChanged()) << "day 20's change ran before it was saved";
}

// Turn-start events run only when all three hold: the shop is shown, the caller allows them and
// Ready is 1. Each case changes exactly one of the three, and TurnStart's result follows whether
// the event ran.
TEST_F(ControllerTest, TurnStartEventsOnlyWithTheShopShownAndReady) {
    TurnStartEvents[0] = &TurnEventRuns;
    SetGameHour(13);
    struct Case {
        bool shopShown, allow, ready;
        bool runs;
    };
    for (const Case& c : {Case{true, true, true, true}, Case{false, true, true, false},
                          Case{true, false, true, false}, Case{true, true, false, false}}) {
        calls.clear();
        shop->SetVisible(c.shopShown);
        GameFlow->Ready = c.ready ? 1 : 0;
        EXPECT_EQ(GameFlow->TurnStart(c.allow), c.runs);
        EXPECT_EQ(Calls("turnevent"), c.runs ? "turnevent" : "");
    }
}

// Calls TurnStart from inside a turn-start event and logs the inner result. It returns true so the
// outer call reports an event.
bool ReenterTurnStart() {
    calls.push_back(GameFlow->TurnStart(true) ? "inner ran" : "inner refused");
    return true;
}

// The inner call is refused and the outer call still returns true. The test expects TurnStartGuard
// to read 1 afterwards.
TEST_F(ControllerTest, TurnStartEnteredAgainFromAnEventReturnsFalseAtOnce) {
    TurnStartEvents[0] = &ReenterTurnStart;
    SetGameHour(13);
    EXPECT_TRUE(GameFlow->TurnStart(true));
    EXPECT_EQ(calls, std::vector<std::string>{"inner refused"});
    EXPECT_EQ(TEvControler::TurnStartGuard, 1);
}

TEST_F(ControllerTest, ShopClosedFlagClosesTheShopFromTen) {
    int closed = 0;
    // Static because the hook is given a lambda without captures, which can only reach the local
    // count through a static pointer.
    static int* counter = nullptr;
    counter = &closed;
    // Saved and put back after the loop, so later tests get the original hook.
    auto keep = g_ClockHooks.SetShopClosed;
    g_ClockHooks.SetShopClosed = [] { ++*counter; };
    GameFlow->GameStarted();  // today's change is done: ShopClosedToday is a daily flag
    EventServerDbg->SetFlg(flag::ShopClosedToday, true);
    // 9:00 is before ten, so only the 10:00 and 15:00 turns close the shop, giving a count of 2.
    for (int h : {9, 10, 15}) {
        SetGameHour(h);
        GameFlow->TurnStart(true);
    }
    g_ClockHooks.SetShopClosed = keep;
    EXPECT_EQ(closed, 2);
}

// Level 1 with 95 experience plus 10 gains a level, so GainExperience returns true in both places.
// Away from the library it shows one plain message; at the library it shows one line instead.
TEST_F(ControllerTest, GainExperienceTellsWhatWasLearnt) {
    // A level gained elsewhere: a plain message; at the library: a line.
    SetGameLevel(1);
    SetExperience(95);
    GameFlow->Place = place::Square;
    {
        ui::ScopedTranscript transcript;
        EXPECT_TRUE(GameFlow->GainExperience(10));
        EXPECT_TRUE(calls.empty());
        const auto shown = transcript->Texts("message");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("的調配法學會了！"), std::string::npos);
    }

    ui::ScopedTranscript transcript;
    // Acknowledges lines so that the library's line does not wait forever.
    test::EventResponders player(headless.Backend());
    SetExperience(95);
    GameFlow->Place = place::Library;
    EXPECT_TRUE(GameFlow->GainExperience(10));
    const auto shown = Shown(*transcript);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("line ", 0), 0u);
    EXPECT_NE(shown[0].find("的調配法學會了！"), std::string::npos);
}

TEST_F(ControllerTest, ReadingWithoutALevelShowsARemarkOnlyAtTheLibrary) {
    ui::ScopedTranscript transcript;
    test::EventResponders player(headless.Backend());
    // Scripted random values 0 and 1 choose the remarks, so the shown order is fixed.
    test::ScriptedRandom random({0, 1});
    SetGameLevel(1);
    SetExperience(0);
    GameFlow->Place = place::Library;
    // Experience 0 plus 5, 5 and 10 gains no level, so each call returns false. The three calls
    // give four shown entries at the library, including a face 20, and nothing at the square.
    EXPECT_FALSE(GameFlow->GainExperience(5));
    EXPECT_FALSE(GameFlow->GainExperience(5));
    EXPECT_FALSE(GameFlow->GainExperience(10));
    const std::vector<std::string> want = {
        "line 緹菈「嗯～。\n還不行、我大概還比不上媽媽那樣吧…",
        "face 20",
        "line 緹菈「我是不是工作過度啦？\n…眼睛有點乾澀。",
        "line 緹菈「嗯！\n今天的工作好像進行得很順利噢！",
    };
    EXPECT_EQ(Shown(*transcript), want);
    transcript->Clear();
    GameFlow->Place = place::Square;
    EXPECT_FALSE(GameFlow->GainExperience(5));
    EXPECT_TRUE(Shown(*transcript).empty());
}

// Pending move events wait while the stage is hidden and while Ready is 0. They run once the stage
// is shown and the controller is ready, after which the pending count drops to 0 and the
// controller is ready again.
TEST_F(ControllerTest, CommandMenuRunsTheMoveEventsOnceTheStageShows) {
    MoveEvents[0] = &MoveEvent;
    ui::Form* stage = EventServerDbg;
    GameFlow->MoveEventsPending = 1;
    GameFlow->CommandMenu();  // the stage is hidden: nothing
    EXPECT_EQ(Calls("move"), "");
    EXPECT_EQ(GameFlow->MoveEventsPending, 1);
    stage->Show();
    GameFlow->Ready = 0;  // a command runs
    GameFlow->CommandMenu();
    EXPECT_EQ(Calls("move"), "");
    GameFlow->Ready = 1;
    GameFlow->CommandMenu();  // the next step would show the place's menu
    EXPECT_EQ(Calls("move"), "move");
    EXPECT_EQ(GameFlow->MoveEventsPending, 0);
    EXPECT_TRUE(GameFlow->IsReady());
}

// Tick calls the ShowTypeName hook, which calls Refresh from inside. The test expects the hook to
// run once and RefreshEnabled to read 1 afterwards.
TEST_F(ControllerTest, RefreshIsNotEnteredAgain) {
    g_GameFlowHooks.ShowTypeName = [] {
        calls.push_back("tick");
        GameFlow->Refresh();
    };
    GameFlow->Tick();
    EXPECT_EQ(Calls("tick"), "tick");
    EXPECT_EQ(GameFlow->RefreshEnabled, 1);
}

// AlignForms leaves the shown shop and stage where they are and moves the hidden map to the
// stage's position, 5 and 6.
TEST_F(ControllerTest, AlignFormsMovesTheHiddenOnesToTheVisibleOne) {
    ui::Form* map = MapFm;
    ui::Form* stage = EventServerDbg;
    shop->SetLeft(30);
    shop->SetTop(40);
    map->Hide();
    map->SetLeft(1);
    map->SetTop(2);
    stage->Show();
    stage->SetLeft(5);
    stage->SetTop(6);
    GameFlow->AlignForms();
    EXPECT_EQ(shop->Left(), 30) << "visible ones stay";
    EXPECT_EQ(stage->Left(), 5);
    EXPECT_EQ(map->Left(), 5);
    EXPECT_EQ(map->Top(), 6);

    // ShowMap: the map comes up where the shop is.
    stage->Hide();
    GameFlow->ShowMap();
    EXPECT_TRUE(map->Visible());
    EXPECT_EQ(map->Left(), 30);
    EXPECT_EQ(map->Top(), 40);
    EXPECT_EQ(stage->Left(), 30);
}

}  // namespace
