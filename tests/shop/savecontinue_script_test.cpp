// The save-and-continue input script as `lumia --headless --input` plays it: a new game
// saved into slot 2 at bedtime, back to the title, and Continue from slot 2; the same
// slot loaded after a look at the event album; and the morning's save offer when the
// shop window was dragged mostly off the screen, or the program's window mostly off the
// desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Form.h"
#include "platform/Menus.h"
#include "platform/Reach.h"
#include "platform/Timer.h"
#include "platform/Transcript.h"
#include "platform/headless/InputScript.h"
#include "shop/GameState.h"
#include "shop/Main.h"
#include "shop/Savefile.h"
#include "shop/Saveloadmsg.h"
#include "shop/Shop.h"
#include "tests/support/ScriptedGame.h"
#include "town/Evsrvfm.h"
#include "town/Srcdbtxtform21.h"

namespace fs = std::filesystem;

namespace {

using SaveContinueScriptTest = test::ScriptedGameTest;

TEST_F(SaveContinueScriptTest, SavedAtBedtimeThenContinuedFromTheTitle) {
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    EXPECT_EQ(test::PlayScript(headless, test::ReadScript("save_and_continue.txt", dir)), 0);
    EXPECT_EQ(transcript->Texts("save"), std::vector<std::string>{"slot 2"});
    EXPECT_EQ(transcript->Texts("load"), std::vector<std::string>{"slot 2"});
    EXPECT_TRUE(fs::exists(dir + "/QDV3.QDV"));
    EXPECT_TRUE(fs::exists(dir + "/loaded-morning.png"));
    EXPECT_EQ(GameDay(), 1);  // the loaded game's morning
    EXPECT_TRUE(ShopForm->Shop2FPanel->Visible());
    EXPECT_FALSE(ShopForm->TitlePanel->Visible());
}

// A game saved as above; the program started again, the album's first picture looked
// at and the title back, Continue loads the slot: the heroine's face stands beside the
// message window as after a load without the album.
TEST_F(SaveContinueScriptTest, AfterTheAlbumTheLoadedGameShowsTheHeroinesFace) {
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    // Event picture 0 seen: the album's first entry opens.
    EventServerDbg->SetFlg(kPersistentFlags.First(), true);
    std::string save = test::ReadScript("save_and_continue.txt", dir);
    save = save.substr(0, save.find("+12300 click 35 27"));
    std::vector<ui::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ui::ParseInputScript(save, commands, error)) << error;
    {
        ui::InputScriptPlayer player(headless.Backend());
        player.Play(commands);
        headless.RunUntil([&] { return !transcript->Texts("save").empty(); });
        headless.RunFor(1000);  // the slot list closes
        EXPECT_EQ(player.Failures(), 0);
    }
    ASSERT_EQ(transcript->Texts("save"), std::vector<std::string>{"slot 2"});
    DestroyStartupForms();

    CreateStartupForms();
    EXPECT_EQ(test::PlayScript(headless, test::ReadScript("album_then_continue.txt", dir)), 0);
    const std::vector<std::string> pictures = transcript->Texts("picture");
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "0x300 evg00.bmp"), pictures.end());
    EXPECT_EQ(transcript->Texts("load"), std::vector<std::string>{"slot 2"});
    EXPECT_FALSE(ShopForm->TitlePanel->Visible());
    ASSERT_NE(DbTxtForm2, nullptr);
    EXPECT_TRUE(DbTxtForm2->Visible());
    EXPECT_TRUE(DbTxtForm2->WindowRegion()->Contains(80, 92));  // the face's part of it
    EXPECT_TRUE(fs::exists(dir + "/album-loaded.png"));
}

// The shop window dragged 500 px to the left before the morning: the save offer, centred
// on it, still opens with its caption strip on the screen, and its 否 takes a click, so
// the morning goes on.
TEST_F(SaveContinueScriptTest, TheSaveOfferOfAShopDraggedAwayOpensWithinReach) {
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    std::string script = test::ReadScript("save_and_continue.txt", dir);
    script = script.substr(0, script.find("+14000 click 271 306"));
    std::vector<ui::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ui::ParseInputScript(script, commands, error)) << error;
    ui::InputScriptPlayer player(headless.Backend());
    player.Play(commands);
    // The drag of the shop's bar, straight to the program, as where the press reaches it
    // (a scripted one is the desktop's, which moves the program's window).
    headless.Backend().ScriptAction(
        [] {
            const auto at = [](ui::InputType type, int x, ui::ShiftState shift) {
                return ui::InputEvent{.type = type,
                                      .x = x,
                                      .y = 8,
                                      .button = ui::MouseButton::mbLeft,
                                      .shift = shift};
            };
            ui::App().QueueInput(at(ui::InputType::MouseMove, 500, 0));
            ui::App().QueueInput(at(ui::InputType::MouseDown, 500, ui::ssLeft));
            ui::App().QueueInput(at(ui::InputType::MouseMove, 0, ui::ssLeft));
            ui::App().QueueInput(at(ui::InputType::MouseUp, 0, 0));
        },
        1500);
    // The offer waits in a modal loop of its own: looked at and answered from a timer.
    bool seen = false;
    int shopLeft = 0;
    ui::Rect strip;
    ui::Timer answer;
    answer.SetInterval(50);
    answer.OnTimer = [&] {
        if (seen || !SaveLoadMessageForm || !SaveLoadMessageForm->Visible()) return;
        seen = true;
        shopLeft = ShopForm->Left();
        const ui::Rect s = SaveLoadMessageForm->DragStrip();
        const ui::Point at = SaveLoadMessageForm->ClientToScreen({s.Left, s.Top});
        strip = ui::Bounds(at.x, at.y, s.Width(), s.Height());
        const ui::Point no = SaveLoadMessageForm->NoButton->ClientToScreen({10, 10});
        headless.Backend().Click(no.x, no.y);
    };
    headless.RunUntil(
        [&] { return ShopForm->Shop2FMode == 6 || transcript->Texts("save").size(); });
    headless.RunUntil(
        [] { return ShopForm->Shop2FMode == 0 && !ShopForm->Shop2FPanel->Visible(); });
    ASSERT_TRUE(seen);
    EXPECT_LT(shopLeft, -400);  // the drag took the shop window away
    const ui::Rect screen{0, 0, ui::App().GetScreen().Width(), ui::App().GetScreen().Height()};
    EXPECT_EQ(ui::Intersect(strip, screen), strip);
    EXPECT_EQ(player.Failures(), 0);
    EXPECT_TRUE(transcript->Texts("save").empty());
    std::vector<std::string> hours = transcript->Texts("hour");
    ASSERT_FALSE(hours.empty());
    EXPECT_EQ(hours.back(), "day 1 09:00");  // breakfast over, the shop's morning
}

// The program's window put at x -560 of the 1024x768 desktop as the heroine goes to
// bed, 88 pixels of it on it: the morning's save offer, centred on the shop, opens
// wholly on the desktop, and its 否 takes a click. Later the floor menu, opened at the
// scene's right end, brings the window on the least that shows it; a move of the
// window that leaves it partly off the desktop brings it whole back.
TEST_F(SaveContinueScriptTest, TheOfferAndTheFloorMenuBringAWindowOffTheDesktopWithinReach) {
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    ui::HeadlessBackend& backend = headless.Backend();
    std::string script = test::ReadScript("save_and_continue.txt", dir);
    script = script.substr(0, script.find("+14000 click 271 306"));
    std::vector<ui::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ui::ParseInputScript(script, commands, error)) << error;
    ui::InputScriptPlayer player(backend);
    player.Play(commands);
    const ui::Rect desktop{0, 0, 1024, 768};
    auto onDesktop = [&backend](const ui::Rect& r) {
        const ui::Point at = backend.WindowPosition();
        return ui::Rect{r.Left + at.x, r.Top + at.y, r.Right + at.x, r.Bottom + at.y};
    };
    // The window is put there as the heroine goes to bed.
    bool placed = false, seen = false;
    ui::Rect offer;
    ui::Point window;
    ui::Timer answer;
    answer.SetInterval(50);
    answer.OnTimer = [&] {
        if (!placed && ShopForm->Shop2FPanel->Visible()) {
            placed = true;
            backend.PlaceWindow(-560, 124);
        }
        if (seen || !SaveLoadMessageForm || !SaveLoadMessageForm->Visible()) return;
        seen = true;
        offer = SaveLoadMessageForm->BoundsRect();
        window = backend.WindowPosition();
        const ui::Point no = SaveLoadMessageForm->NoButton->ClientToScreen({10, 10});
        backend.Click(no.x, no.y);
    };
    headless.RunUntil(
        [&] { return ShopForm->Shop2FMode == 6 || transcript->Texts("save").size(); });
    headless.RunUntil(
        [] { return ShopForm->Shop2FMode == 0 && !ShopForm->Shop2FPanel->Visible(); });
    ASSERT_TRUE(placed);
    ASSERT_TRUE(seen);
    // The choice window of the 2F room (x 164 to 644) has brought the window on first.
    EXPECT_GT(window.x, -offer.Left - 1);
    EXPECT_EQ(window.y, 124);
    const ui::Rect offerOnDesktop{offer.Left + window.x, offer.Top + window.y,
                                  offer.Right + window.x, offer.Bottom + window.y};
    EXPECT_EQ(ui::Intersect(offerOnDesktop, desktop), offerOnDesktop);
    EXPECT_EQ(player.Failures(), 0);
    EXPECT_TRUE(transcript->Texts("save").empty());
    ASSERT_FALSE(transcript->Texts("hour").empty());
    EXPECT_EQ(transcript->Texts("hour").back(), "day 1 09:00");

    // The floor menu, on a right click at the scene's right end.
    headless.RunFor(1000);
    backend.PlaceWindow(-560, 124);
    ui::Rect menu;
    const int id = backend.AddResponder([&] {
        if (!ui::MenuOpen() || !menu.IsEmpty()) return false;
        for (ui::Form* f : ui::Forms())
            if (f->IsPopupWindow() && f->Visible()) menu = onDesktop(f->BoundsRect());
        backend.Key(ui::vk::Escape);
        return true;
    });
    backend.Click(600, 300, ui::MouseButton::mbRight);
    headless.RunUntil([&] { return !menu.IsEmpty() && !ui::MenuOpen(); });
    backend.RemoveResponder(id);
    EXPECT_EQ(menu.Left, 0);
    EXPECT_EQ(ui::Intersect(menu, desktop), menu);

    // The top bar's buttons: 系統 at x 10 to the speed button's right end at 642.
    EXPECT_EQ(ui::ProgramWindowBarButtons(), (ui::Rect{10, 7, 642, 36}));
    backend.MoveWindow(-560, 124);
    EXPECT_EQ(backend.WindowPosition(), (ui::Point{0, 124}));
}

// The morning after the first evening, the save offer refused: while breakfast ends and
// the floor comes back from the 2F room, presses on the stairs (500, 218) meant for the
// room do nothing; one made once the floor has settled sends her to bed.
TEST_F(SaveContinueScriptTest, APressAsBreakfastGivesWayDoesNotActOnTheFloor) {
    ui::ScopedTranscript transcript;
    CreateStartupForms();
    std::string script = test::ReadScript("save_and_continue.txt", dir);
    script = script.substr(0, script.find("+14000 click 271 306"));
    std::vector<ui::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ui::ParseInputScript(script, commands, error)) << error;
    ui::InputScriptPlayer player(headless.Backend());
    player.Play(commands);
    // The save offer refused from inside its modal loop; a press on the black that ends
    // breakfast made from inside the pause that shows it.
    bool refused = false, pressedOnBlack = false;
    ui::Timer watch;
    watch.SetInterval(20);
    watch.OnTimer = [&] {
        if (!refused && SaveLoadMessageForm && SaveLoadMessageForm->Visible()) {
            refused = true;
            const ui::Point no = SaveLoadMessageForm->NoButton->ClientToScreen({10, 10});
            headless.Backend().Click(no.x, no.y);
        }
        if (!pressedOnBlack && ShopForm->Shop2FMode == 7) {
            pressedOnBlack = true;
            headless.Backend().Click(500, 218);
        }
    };
    headless.RunUntil([] { return ShopForm->Shop2FMode == 6; });
    // A press on the room's last frames.
    headless.RunUntil([] { return ShopForm->Shop2FCounter >= 23; });
    headless.Backend().Click(500, 218);
    headless.RunUntil(
        [] { return ShopForm->Shop2FMode == 0 && !ShopForm->Shop2FPanel->Visible(); });
    EXPECT_TRUE(pressedOnBlack);
    const std::uint32_t shown = ui::GetTickCount();
    for (const std::uint32_t at : {0u, 150u, 200u, 300u, 450u}) {
        headless.RunFor(shown + at - ui::GetTickCount() + 1);
        headless.Backend().Click(500, 218);
        headless.RunFor(1);
        EXPECT_EQ(ShopForm->PendingAction, kPendingNone) << "a press " << at << " ms after";
    }
    headless.RunFor(shown + 600 - ui::GetTickCount());
    headless.Backend().Click(500, 218);
    headless.RunFor(1);
    EXPECT_EQ(ShopForm->PendingAction, kPendingBed);
    EXPECT_EQ(transcript->Texts("hour").back(), "day 1 09:00");
}

}  // namespace
