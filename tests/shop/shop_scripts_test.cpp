// The shop driven from outside as `lumia --headless --input` drives it, with the input
// scripts of tests/scripts: the start-up forms, the real pump on the virtual clock, the
// transcript and screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Register.h"
#include "platform/Form.h"
#include "platform/Transcript.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/InputScript.h"
#include "shop/Debugform.h"
#include "shop/Demand.h"
#include "shop/Fsctrl.h"
#include "shop/GameState.h"
#include "shop/Heroine.h"
#include "shop/Main.h"
#include "shop/Option.h"
#include "shop/Shop.h"
#include "story/EventTables.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/ScriptedGame.h"
#include "town/Evsrvfm.h"

namespace {

class ShopScriptTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        g_MainFormHooks = {};
        headless.AnswerMessageBoxes(ui::IDCANCEL);
    }
    void TearDown() override {
        DestroyStartupForms();
        g_MainFormHooks = {};
        // A dialog a script left open (the mixing list at the desk) goes too, so the next
        // test's clicks reach its own title.
        while (!ui::Forms().empty()) delete ui::Forms().back();
    }
    // Plays the script until its stop, or until `done` holds.
    void Play(
        const std::string& name, const std::string& dir,
        const std::function<bool()>& done = [] { return false; }) {
        std::vector<ui::ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(ui::ParseInputScript(test::ReadScript(name, dir), commands, error)) << error;
        ui::InputScriptPlayer player(headless.Backend());
        player.Play(commands);
        headless.RunUntil(done);
        EXPECT_EQ(player.Failures(), 0);
    }
};

TEST_F(ShopScriptTest, TheShopMenuWalksHerToTheMixingDesk) {
    const std::string dir = test::ScratchDir("shop_script_desk");
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    Play("shop_walk_to_desk.txt", dir);
    ASSERT_NE(ShopForm, nullptr);
    EXPECT_EQ(ShopForm->HeroineFigure->User, kDeskCode);
    EXPECT_TRUE(HeroineIdle());
    // The new game's prologue, every line answered by the script, then the walk.
    EXPECT_EQ(transcript->Texts("line").size(), 27u);
    std::vector<std::string> afterPrologue;
    for (const ui::TranscriptEntry& e : transcript->Entries()) {
        if (e.kind == "event" && e.text == "end") afterPrologue.clear();
        if (e.kind == "heroine") afterPrologue.push_back(e.text);
    }
    EXPECT_EQ(afterPrologue, std::vector<std::string>{"stands at 4,8"});
    EXPECT_TRUE(std::filesystem::exists(dir + "/shop-desk.png"));
}

// The story's stage dragged by its menu bar past the bottom of the screen keeps the
// whole bar there (it kept one row, and with the message window closed the screen
// looked empty). The press reaches the program, as where the desktop does not take
// hold of the window by its bar.
TEST_F(ShopScriptTest, TheStageDraggedPastTheBottomKeepsItsMenuBarOnTheScreen) {
    CreateStartupForms();
    // Where the stage's menu bar lies on the screen, taken at each input the script
    // sends after the drag has ended (the stage is hidden once the run stops).
    ui::Rect bar;
    int top = 0;
    const auto route = ui::App().OnInput;
    ui::App().OnInput = [&](const ui::InputEvent& e) {
        if (EventServerDbg && EventServerDbg->Visible() && !EventServerDbg->Dragging()) {
            const ui::Rect strip = EventServerDbg->DragStrip();
            top = EventServerDbg->Top();
            bar = ui::Bounds(EventServerDbg->Left() + strip.Left, top + strip.Top, strip.Width(),
                             strip.Height());
        }
        route(e);
    };
    std::vector<ui::ScriptCommand> prologue, after;
    std::string error;
    ASSERT_TRUE(
        ui::ParseInputScript("@100 click 320 200\n@200 click 320 200\n"
                             "@500 click 320 200\n+300 click 321 392\n"
                             "+2400 click 608 493\n",
                             prologue, error))
        << error;
    ASSERT_TRUE(ui::ParseInputScript("+500 move 5 5\n+500 stop\n", after, error)) << error;
    ui::InputScriptPlayer player(headless.Backend());
    player.Play(prologue);
    // The drag, straight to the program.
    headless.Backend().ScriptAction(
        [] {
            const auto at = [](ui::InputType type, int x, int y, ui::ShiftState shift) {
                return ui::InputEvent{.type = type,
                                      .x = x,
                                      .y = y,
                                      .button = ui::MouseButton::mbLeft,
                                      .shift = shift};
            };
            ui::App().QueueInput(at(ui::InputType::MouseDown, 300, 0, ui::ssLeft));
            ui::App().QueueInput(at(ui::InputType::MouseMove, 300, 600, ui::ssLeft));
            ui::App().QueueInput(at(ui::InputType::MouseUp, 300, 600, 0));
        },
        500);
    player.Play(after);
    headless.RunUntil([] { return false; });
    ui::App().OnInput = route;
    EXPECT_EQ(player.Failures(), 0);
    EXPECT_GT(top, 300);  // the drag moved it down
    ASSERT_FALSE(bar.IsEmpty());
    EXPECT_EQ(bar.Bottom, ui::App().GetScreen().Height());
}

// In the window a press on the stage's menu bar takes hold of the program's window: the
// desktop moves the window by the pointer's travel and brings it whole onto the desktop,
// and the program sees none of it. A headless script's drag does the same, so the
// stage stays over the whole screen (it was dragged inside it, and a strip of it was
// left at the bottom left, under the message window).
TEST_F(ShopScriptTest, ADragOfTheStagesBarMovesTheProgramsWindow) {
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    ui::HeadlessBackend& backend = headless.Backend();
    const ui::Point start = backend.WindowPosition();
    // The stage, and the buttons of its bar, at each input the program is given.
    ui::Rect stage, buttons;
    bool moved = false;
    const auto route = ui::App().OnInput;
    ui::App().OnInput = [&](const ui::InputEvent& e) {
        if (EventServerDbg && EventServerDbg->Visible()) {
            stage = EventServerDbg->BoundsRect();
            buttons = ui::ProgramWindowBarButtons();
            moved = moved || stage.Left != 0 || stage.Top != 0;
        }
        route(e);
    };
    std::vector<ui::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(
        ui::ParseInputScript("@100 click 320 200\n@200 click 320 200\n"
                             "@500 click 320 200\n+300 click 321 392\n"
                             "+2400 click 608 493\n+500 press 532 10\n"
                             "+100 move -1 1100\n+100 release 648 -600\n"
                             "+100 move 5 5\n+100 stop\n",
                             commands, error))
        << error;
    ui::InputScriptPlayer player(backend);
    player.Play(commands);
    headless.RunUntil([] { return false; });
    ui::App().OnInput = route;
    EXPECT_EQ(player.Failures(), 0);
    EXPECT_FALSE(moved);
    EXPECT_EQ(stage,
              (ui::Rect{0, 0, ui::App().GetScreen().Width(), ui::App().GetScreen().Height()}));
    // Moved by (116, -610), then down until the whole window is on the desktop.
    ASSERT_FALSE(buttons.IsEmpty());
    const ui::Point dragged{start.x + 116, start.y - 610};
    EXPECT_EQ(backend.WindowPosition(), (ui::Point{dragged.x, 0}));
    EXPECT_EQ(transcript->Texts("desktop"),
              (std::vector<std::string>{"window dragged to " + std::to_string(dragged.x) + " " +
                                            std::to_string(dragged.y),
                                        "window at " + std::to_string(dragged.x) + " 0"}));
}

// The program's window released past each edge of the 1024x768 desktop comes back by
// one rule at the title and in a story scene, whose bars differ: the whole window on
// the desktop.
TEST_F(ShopScriptTest, AWindowReleasedPastAnEdgeComesBackAlikeInEveryScene) {
    CreateStartupForms();
    ui::HeadlessBackend& backend = headless.Backend();
    const int w = ui::App().GetScreen().Width(), h = ui::App().GetScreen().Height();
    const ui::Point start{188, 124};
    // Where the window comes back to after a drag of its bar by each of these.
    const ui::Point drags[] = {{900, 0}, {-700, 0}, {0, -500}, {0, 700}, {900, 700}};
    auto releases = [&](const char* scene) {
        std::vector<ui::Point> after;
        std::optional<ui::Point> grip;
        for (int y = 0; y < 40 && !grip; ++y)
            for (int x = 0; x < w && !grip; ++x)
                if (ui::DragsProgramWindow(x, y)) grip = ui::Point{x, y};
        if (!grip) {
            ADD_FAILURE() << "no bar drags the window at " << scene;
            return after;
        }
        for (const ui::Point d : drags) {
            backend.PlaceWindow(start.x, start.y);
            EXPECT_TRUE(backend.DragWindowBar(*grip, ui::Point{grip->x + d.x, grip->y + d.y}));
            after.push_back(backend.WindowPosition());
        }
        return after;
    };
    std::vector<ui::Point> title, story;
    bool onStage = false;
    // The logo movie and the opening passed: the title; then 新的遊戲, and the prologue's
    // first line passed: its stage.
    backend.Click(320, 200, ui::MouseButton::mbLeft, 0, 100);
    backend.Click(320, 200, ui::MouseButton::mbLeft, 0, 100);
    backend.Click(320, 200, ui::MouseButton::mbLeft, 0, 300);
    backend.ScriptAction([&] { title = releases("the title"); }, 600);
    backend.Click(321, 392);
    backend.Click(608, 493, ui::MouseButton::mbLeft, 0, 2400);
    backend.ScriptAction(
        [&] {
            onStage = EventServerDbg && EventServerDbg->Visible();
            story = releases("the story scene");
        },
        500);
    backend.ScriptAction([] { ui::App().Terminate(); }, 100);
    headless.RunUntil([] { return false; });
    EXPECT_TRUE(onStage);
    const std::vector<ui::Point> whole = {
        {1024 - w, 124}, {0, 124}, {188, 0}, {188, 768 - h}, {1024 - w, 768 - h}};
    EXPECT_EQ(title, whole);
    EXPECT_EQ(story, whole);
}

// The desktop makes the window larger (maximised, its own full screen, a tile): where
// the bare picture shows larger than the window's, or whole where the window's would
// be shrunk, the screen takes the full screen's layout, and a click lands where the
// picture shows 新的遊戲; given back its own size, or one that shows the window
// picture as large, the window's layout comes back, mid-scene too. The player's screen
// mode stays the window's throughout.
TEST_F(ShopScriptTest, AWindowTheDesktopMakesLargerShowsTheFullScreensPictureWhereItFitsBetter) {
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    ui::HeadlessBackend& backend = headless.Backend();
    const ui::Screen& screen = ui::App().GetScreen();
    ASSERT_EQ(screen.Width(), 648);
    backend.Click(320, 200, ui::MouseButton::mbLeft, 0, 100);
    backend.Click(320, 200, ui::MouseButton::mbLeft, 0, 100);
    backend.Click(320, 200, ui::MouseButton::mbLeft, 0, 300);
    struct Step {
        int w, h;
        int screenW, screenH;
    };
    const Step steps[] = {
        {1920, 1080, 648, 520},  // both twice: the window's picture
        {1280, 960, 640, 480},   // twice against once
        {0, 0, 648, 520},        // its own size again
        {640, 938, 640, 480},    // a narrow tile: whole against shrunk
        {1276, 910, 648, 520},   // once either way
        {1280, 960, 640, 480},
    };
    for (const Step& st : steps) {
        backend.ScriptAction([&backend, st] { backend.SizeWindow(st.w, st.h); }, 300);
        backend.ScriptAction(
            [&screen, st] {
                const std::string at = std::to_string(st.w) + "x" + std::to_string(st.h);
                EXPECT_EQ(screen.Width(), st.screenW) << at;
                EXPECT_EQ(screen.Height(), st.screenH) << at;
                EXPECT_EQ(ShopForm->FullScreen, st.screenH == 480 ? 1 : 0) << at;
                EXPECT_EQ(IsFullScreenMode(), 0) << at;
            },
            100);
    }
    // 新的遊戲 where the full screen's picture shows it: the prologue's stage fills it.
    backend.Click(317, 356, ui::MouseButton::mbLeft, 0, 100);
    ui::Rect stage, stageAfter;
    int screenAfter = 0;
    backend.ScriptAction(
        [&] {
            if (EventServerDbg && EventServerDbg->Visible()) stage = EventServerDbg->BoundsRect();
            backend.SizeWindow(0, 0);
        },
        2400);
    backend.ScriptAction(
        [&] {
            screenAfter = screen.Width();
            if (EventServerDbg && EventServerDbg->Visible())
                stageAfter = EventServerDbg->BoundsRect();
        },
        100);
    backend.ScriptAction([] { ui::App().Terminate(); }, 100);
    headless.RunUntil([] { return false; });
    EXPECT_EQ(transcript->Texts("screen"),
              (std::vector<std::string>{"window, the full screen's picture", "window",
                                        "window, the full screen's picture", "window",
                                        "window, the full screen's picture", "window"}));
    EXPECT_FALSE(transcript->Texts("line").empty());
    // As in full screen: the stage at the corner, its menu bar gone.
    EXPECT_EQ(stage, (ui::Rect{0, 0, 648, 480}));
    // Its own size again, mid-scene: the stage takes the window's layout.
    EXPECT_EQ(screenAfter, 648);
    EXPECT_EQ(stageAfter, (ui::Rect{0, 0, 648, 520}));
    EXPECT_FALSE(backend.IsFullScreen());
}

TEST_F(ShopScriptTest, DaysSkippedWithNextTurnBringCustomers) {
    const std::string dir = test::ScratchDir("shop_script_days");
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    // Up to the first customer: nobody comes on the first day of a new game, whose
    // demand is only drawn at the day change.
    Play("shop_open_day.txt", dir, [&] { return !transcript->Texts("customer").empty(); });
    EXPECT_FALSE(transcript->Texts("customer").empty());
    EXPECT_GE(GameDay(), 1);
    // On the way the evenings' order offers played, each answered by the script.
    int offers = 0;
    for (const std::string& l : transcript->Texts("line"))
        offers += l.rfind("顧客「", 0) == 0 ? 1 : 0;
    EXPECT_GE(offers, 8);  // an offer and a farewell each
    EXPECT_TRUE(ShopForm->IsShopOpen());
}

// The kinds and texts between the first entry of `from` and the next of `to`, as
// "kind text" lines.
std::vector<std::string> Between(const ui::Transcript& t, const std::string& from,
                                 const std::string& to) {
    std::vector<std::string> out;
    bool in = false;
    for (const ui::TranscriptEntry& e : t.Entries()) {
        if (!in) {
            in = e.kind == from;
            continue;
        }
        if (e.kind == to) break;
        out.push_back(e.kind + " " + e.text);
    }
    return out;
}

TEST_F(ShopScriptTest, MixedGoodsPutOnSlotTwoSellInTheOpenShop) {
    const std::string dir = test::ScratchDir("shop_script_mix_sell");
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    Play("mix_exhibit_sell.txt", dir);
    // Ten planned, one hour, nine made (difficulty 2 at level 1 takes one unit).
    EXPECT_EQ(transcript->Texts("mix start"), std::vector<std::string>{"活力花香瓶 10 1h"});
    const std::vector<std::string> job = Between(*transcript, "mix start", "mix result");
    EXPECT_NE(std::find(job.begin(), job.end(), "hour day 0 10:00"), job.end());
    EXPECT_EQ(transcript->Texts("mix result"), std::vector<std::string>{"活力花香瓶 9"});
    EXPECT_EQ(transcript->Texts("exhibit"), std::vector<std::string>{"活力花香瓶 2"});
    EXPECT_EQ(SlotItem(2), item::VigourScentBottle);
    // The shop was open from 10:00 and its customer bought from slot 2 at the full price.
    const std::vector<std::string> customers = transcript->Texts("customer");
    EXPECT_NE(std::find(customers.begin(), customers.end(), "活力花香瓶 at slot 2"),
              customers.end());
    const std::vector<std::string> sales = transcript->Texts("sale");
    ASSERT_FALSE(sales.empty());
    for (const std::string& sale : sales) EXPECT_EQ(sale, "活力花香瓶 20 at slot 2");
    EXPECT_EQ(DailySoldCount(item::VigourScentBottle, 0), static_cast<int>(sales.size()));
    EXPECT_EQ(ItemStock(item::VigourScentBottle), 19 - static_cast<int>(sales.size()));
    // Every offer of the evening had its answer from the script, and the day goes on.
    EXPECT_FALSE(transcript->Texts("choice").empty());
    EXPECT_EQ(transcript->Texts("answer"),
              std::vector<std::string>(transcript->Texts("choice").size(), "1"));
    EXPECT_EQ(GameHour(), 19);
    EXPECT_TRUE(HeroineIdle());
    for (const char* shot : {"mix-dialog.png", "mix-result.png", "exhibit-confirm.png",
                             "shop-open.png", "shop-evening.png"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + shot)) << shot;
}

}  // namespace

TEST_F(ShopScriptTest, ShiftAltRightClickOpensTheDeveloperMenuAndItsPanels) {
    const std::string dir = test::ScratchDir("shop_script_developer");
    CreateStartupForms();
    Play("developer_menu.txt", dir);
    ASSERT_NE(DebugForm, nullptr);
    EXPECT_TRUE(DebugForm->Visible());
    EXPECT_EQ(GameMoney(), 900);  // a new game's 1000, less the right press
    ASSERT_NE(FsCtrlForm, nullptr);
    EXPECT_TRUE(FsCtrlForm->Visible());
    ASSERT_NE(DemandForm, nullptr);
    EXPECT_TRUE(DemandForm->IsViewVisible());
    for (const char* png : {"developer-menu.png", "developer-parameters.png",
                            "developer-fashion.png", "developer-panels.png"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + png)) << png;
}

TEST_F(ShopScriptTest, ATripBuysAtTheMarketWalksTheLandAndComesHome) {
    const std::string dir = test::ScratchDir("shop_script_trip");
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    const int herbs = ItemStock(item::Herb);
    Play("map_trip.txt", dir);
    EXPECT_EQ(ItemStock(item::Herb), herbs + 3);
    EXPECT_EQ(transcript->Texts("action"), std::vector<std::string>{"buy 3"});
    const std::vector<std::string> trips = transcript->Texts("travel");
    EXPECT_EQ(trips, (std::vector<std::string>{"中央噴水廣場 1h", "郊外 1h", "達利姆森林 1h",
                                               "鎮上 1h", "黑貓魔法店 1h"}));
    EXPECT_EQ(GameHour(), 14);
    EXPECT_TRUE(ShopForm->Visible());
    for (const char* png : {"map-town.png", "map-market.png", "map-land.png", "map-home.png"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + png)) << png;
}

TEST_F(ShopScriptTest, TheSquareIntroducesItselfAndItsBoardIsRead) {
    const std::string dir = test::ScratchDir("shop_script_square");
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    Play("square_board.txt", dir);
    EXPECT_EQ(transcript->Texts("travel"), std::vector<std::string>{"中央噴水廣場 1h"});
    // After the walk: the introduction's name line and her 4, then the board's 7.
    std::vector<std::string> lines;
    for (const std::string& l : Between(*transcript, "travel", "")) {
        if (l.rfind("line ", 0) == 0) lines.push_back(l.substr(5));
    }
    ASSERT_EQ(lines.size(), 5u + 7u);
    EXPECT_EQ(lines[0], "中央噴水廣場");
    EXPECT_EQ(lines[5].substr(0, lines[5].find('\n')), "緹菈「這是鎮上的佈告欄。");
    EXPECT_TRUE(EventServerDbg->TestFlg(flag::IntroSquare));       // the square introduced
    EXPECT_TRUE(EventServerDbg->TestFlg(flag::NoticeBoardIntro));  // the board's first notice read
    EXPECT_EQ(GameDay(), 0);
    EXPECT_EQ(GameHour(), 10);
    for (const char* png : {"square-intro.png", "square-board.png", "square-after.png"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + png)) << png;
}
