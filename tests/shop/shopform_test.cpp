// The shop window on the headless back end: layout, the scene, the top bar, the click
// map, the pending actions and the upstairs room's step machine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/Qvdib.h"
#include "platform/Menus.h"
#include "platform/Transcript.h"
#include "shop/Book.h"
#include "shop/Calendar.h"
#include "shop/Demand.h"
#include "shop/Exhibition.h"
#include "shop/Fashion.h"
#include "shop/GameState.h"
#include "shop/Heroine.h"
#include "shop/Itemlist.h"
#include "shop/Itemmixlist.h"
#include "shop/Mixing.h"
#include "shop/Note.h"
#include "shop/Saleslist.h"
#include "shop/Shop.h"
#include "shop/Status.h"
#include "tests/support/HeadlessApp.h"

namespace {

// Records what the shop asked of its hooks. messageVisible starts true, so a scene click is not
// spent on showing the message window. phase starts at 2, the phase in which the next-turn menu
// passes an hour.
struct Seen {
    std::vector<int> sounds;
    bool messageExists = false;
    bool messageVisible = true;
    int showMessageWindow = 0;
    int phase = 2;
    int resets = 0;
    int saves = 0;
    int maps = 0;
};
// Global, so the captureless hook lambdas that InstallHooks assigns can read and write it.
Seen g_seen;

// The game dialogs open now, by name (the exhibition ones with their slot).
std::vector<std::string> Opened() {
    // The order is fixed by these checks, not by the order the dialogs opened in. Tests compare
    // whole vectors, so a new entry must keep this order.
    std::vector<std::string> out;
    if (ItemMixListForm) out.push_back("mixlist");
    if (ItemListForm) out.push_back("itemlist");
    if (BookForm) out.push_back("book");
    if (SalesListForm) out.push_back("saleslist");
    if (NoteForm) out.push_back("note");
    if (StatusForm) out.push_back("status");
    if (ExhibitionForm) out.push_back("exhibition " + std::to_string(ExhibitionForm->Slot));
    if (ExhibitionListForm)
        out.push_back("exhibitionlist " + std::to_string(ExhibitionListForm->Slot));
    return out;
}

// Closes every game dialog the shop opened, as their close buttons do, and gives the
// shop its menus back.
void CloseDialogs() {
    // Deleting a null pointer does nothing, so dialogs that are not open are simply passed over.
    delete ItemMixListForm;
    delete ItemListForm;
    delete BookForm;
    delete SalesListForm;
    delete NoteForm;
    delete StatusForm;
    delete ExhibitionForm;
    delete ExhibitionListForm;
    // The shop's menus are enabled again, as the dialogs' own close would do. Without this, a
    // later menu click in the same test would be ignored.
    EnableShopMenus();
}

// Clears both the recorded state and the whole hook table before wiring each hook to g_seen, so
// nothing carries over from an earlier test.
void InstallHooks() {
    g_seen = {};
    g_ShopHooks = {};
    g_ShopHooks.MessageWindowExists = [] { return g_seen.messageExists; };
    g_ShopHooks.MessageWindowVisible = [] { return g_seen.messageVisible; };
    // Marks the window visible, so after one click has shown it, the next click reaches the scene
    // (see AClickWithTheMessageWindowHiddenOnlyShowsIt).
    g_ShopHooks.ShowMessageWindow = [] {
        ++g_seen.showMessageWindow;
        g_seen.messageVisible = true;
    };
    g_ShopHooks.PlaySound = [](int n) { g_seen.sounds.push_back(n); };
    g_ShopHooks.PlaySoundSync = [](int n) { g_seen.sounds.push_back(n); };
    g_ShopHooks.TickPhase = [] { return g_seen.phase; };
    g_ShopHooks.ResetTickPhase = [] { ++g_seen.resets; };
    g_ShopHooks.SaveGameFlow = [] { ++g_seen.saves; };
    g_ShopHooks.ShowMap = [] { ++g_seen.maps; };
}

// Screen point of a cell's centre on the scene (window mode: the scene starts at y 36).
ui::Point CellPoint(int x, int y) { return {34 * (x + y) + 16, 17 * (y - x) + 243 + 36 - 17}; }

// Each test gets a fresh demand form and shop form. The shop's dialogs are reached through
// globals, so TearDown must close them before the form goes.
class ShopFormTest : public test::HeadlessTest {
protected:
    // Hooks are installed before the form is built. The scene is built, shown and given its menus
    // before the first UpdateScene draws it.
    void SetUp() override {
        InstallHooks();
        demand = std::make_unique<TDemandForm>();
        form = new TShopForm();
        form->BuildShopScene();
        form->ShowShopScreen();
        EnableShopMenus();
        form->UpdateScene();
    }
    // Undoes SetUp in reverse: dialogs first, then the form it owns through a raw pointer, then
    // the demand form. The hooks are cleared last.
    void TearDown() override {
        CloseDialogs();
        delete form;
        demand.reset();
        g_ShopHooks = {};
    }
    // RunFor(50) lets the headless back end deliver the click and its handlers run before the test
    // reads any state.
    void Click(ui::Point p, ui::MouseButton b = ui::MouseButton::mbLeft) {
        headless.Backend().Click(p.x, p.y, b);
        headless.RunFor(50);
    }
    // Scene steps as the main loop takes them, until she stands idle.
    void Walk(int maxSteps = 300) {
        // Runs one scene step, then one pending-action step, as the main loop does. It stops at
        // the first idle frame, so an action's turn and delay still remain afterwards; tests
        // follow it with Steps().
        for (int i = 0; i < maxSteps && !HeroineIdle(); ++i) {
            form->UpdateScene();
            form->ShopPendingAction();
        }
    }
    // A fixed number of steps whatever the heroine's state. After Walk, this lets the turn, the
    // one-tick delay and the action itself run; that is three calls, as
    // TurningBeforeADialogTakesOneExtraTick shows.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            form->UpdateScene();
            form->ShopPendingAction();
        }
    }

    // Owned here, while the shop form is deleted by hand in TearDown.
    std::unique_ptr<TDemandForm> demand;
    TShopForm* form = nullptr;
};

TEST_F(ShopFormTest, LaysOutForWindowFromFiveHundredTwentyLines) {
    struct Case {
        int height;
        int fullScreen, width, formHeight, sceneX, sceneY;
        bool bar;
    };
    // At 520 lines or more, the form is the 648×520 window with the top bar, and the scene sits 36
    // rows down. At 519 or fewer, it is the 640×480 full screen with no bar, and the scene shifted
    // 4 columns left.
    const Case cases[] = {{520, 0, 648, 520, 0, 36, true},
                          {519, 1, 640, 480, -4, 0, false},
                          {768, 0, 648, 520, 0, 36, true},
                          {480, 1, 640, 480, -4, 0, false}};
    for (const Case& c : cases) {
        form->LayoutForScreen(1024, c.height);
        EXPECT_EQ(form->FullScreen, c.fullScreen) << c.height;
        EXPECT_EQ(form->Width(), c.width);
        EXPECT_EQ(form->Height(), c.formHeight);
        EXPECT_EQ(form->Image1->Left(), c.sceneX);
        EXPECT_EQ(form->Image1->Top(), c.sceneY);
        EXPECT_EQ(form->Shop2FPanel->Left(), c.sceneX);
        EXPECT_EQ(form->TitleBarPanel->Visible(), c.bar);
    }
}

TEST_F(ShopFormTest, SceneHoldsHeroineActorsAndShelves) {
    ASSERT_TRUE(form->SceneBuilt);
    ASSERT_NE(form->HeroineFigure, nullptr);
    EXPECT_EQ(form->HeroineFigure->User, 71);
    EXPECT_EQ(form->Actor2->Sheet(), 18);
    EXPECT_EQ(form->Actor3->Sheet(), 19);
    EXPECT_EQ(form->Actor4->Sheet(), 17);
    EXPECT_EQ(form->Actor4->Depth(), 155812);
    EXPECT_TRUE(form->Actor3->Flags() & SPM_TRANSPARENT);
    EXPECT_EQ(form->WalkRegions->Count(), 15);
    // Destroying the scene also clears the global Heroine, not just the form's flag.
    form->DestroyShopScene();
    EXPECT_FALSE(form->SceneBuilt);
    EXPECT_EQ(Heroine, nullptr);
}

TEST_F(ShopFormTest, AClickWithTheMessageWindowHiddenOnlyShowsIt) {
    g_seen.messageExists = true;
    g_seen.messageVisible = false;
    // With the message window hidden, this click only shows it. The heroine keeps her starting
    // target.
    Click(CellPoint(6, 8));
    EXPECT_EQ(g_seen.showMessageWindow, 1);
    EXPECT_TRUE(HeroineIdle());
    EXPECT_EQ(form->HeroineFigure->User, 71);
    // The next click walks.
    Click(CellPoint(6, 8));
    EXPECT_EQ(form->HeroineFigure->User, CellCode(6, 8));
}

// The message window shown again by a click on the shop (after its × hid it) stays
// under an open dialog: it would otherwise cover the dialog's 關閉 at the window's
// bottom, as it lies over the lower part of the shop.
TEST_F(ShopFormTest, TheMessageWindowShownAgainStaysUnderAnOpenDialog) {
    // A borderless stay-on-top form covering y 300 to 520 of the shop, the strip where the sales
    // list's close button lies.
    ui::Form* message = ui::CreateForm<ui::Form>();
    message->SetBorderStyle(ui::BorderStyle::bsNone);
    message->SetFormStyle(ui::FormStyle::fsStayOnTop);
    message->SetBounds(0, 300, 648, 220);
    // Static, because the hook slots take captureless lambdas. It is reset before the form is
    // deleted.
    static ui::Form* s_message = nullptr;
    s_message = message;
    g_ShopHooks.ShowMessageWindow = [] { s_message->Show(); };
    g_ShopHooks.MessageWindowVisible = [] { return s_message->Visible(); };
    g_seen.messageExists = true;

    form->PM_SalesListClick();
    ASSERT_NE(SalesListForm, nullptr);
    // The close button's screen point is taken before the click, so the same spot can be checked
    // for the topmost form afterwards.
    const ui::Point close = SalesListForm->CloseButton->ClientToScreen(ui::Point{10, 10});
    ASSERT_EQ(ui::FormAt(close.x, close.y), SalesListForm);
    message->Hide();             // the message window's ×
    // While the message form is hidden, this point inside its bounds reaches the shop, which then
    // shows the message form again.
    Click(ui::Point{300, 460});  // the shop below the dialog
    EXPECT_TRUE(message->Visible());
    EXPECT_EQ(ui::FormAt(close.x, close.y), SalesListForm) << "關閉 lies under the message";
    CloseDialogs();
    s_message = nullptr;
    delete message;
}

TEST_F(ShopFormTest, ExhibitionRegionOpensTheSlotWhileClosedAndFallsThroughWhileOpen) {
    // The shelf of slot 2 stands on (7,3), on the customers' side.
    const FloorStep cell = {7, 3};
    const ui::Point shelf{FloorSpriteX(cell.dx, cell.dy, 0),
                          FloorSpriteY(cell.dx, cell.dy, 0) + 36 - 20};
    // Region lookup works in scene coordinates, so the 36-row top bar is taken off again.
    ASSERT_EQ(form->WalkRegions->FindRegion(shelf.x, shelf.y - 36), 2);
    SetSlotItem(2, kNoItem);
    Click(shelf);
    EXPECT_EQ(Opened(), std::vector<std::string>{"exhibitionlist 2"});
    CloseDialogs();
    // Once the shop is open, the same shelf click no longer opens its slot and falls through to
    // the sales list.
    form->SetShopOpen();
    Click(shelf);
    EXPECT_EQ(Opened(), std::vector<std::string>{"saleslist"});
}

TEST_F(ShopFormTest, StairsAndDoorClicksAreIgnoredWhileSheWalks) {
    Click(CellPoint(6, 7));
    ASSERT_FALSE(HeroineIdle());
    Click(CellPoint(7, 6));
    Click(CellPoint(0, 7));
    // Clicks on the stairs and the door while she walks set no pending action and keep her first
    // target.
    EXPECT_EQ(form->PendingAction, 0);
    EXPECT_EQ(form->HeroineFigure->User, CellCode(6, 7));
    Walk();
    Click(CellPoint(7, 6));
    // The same stairs click, made once she is idle, queues the walk to bed.
    EXPECT_EQ(form->PendingAction, kPendingBed);
}

TEST_F(ShopFormTest, MenuWalksDoNothingWhileAPendingActionIsSet) {
    form->PM_ItemListClick();
    EXPECT_EQ(form->PendingAction, kPendingItemList);
    // A pending action turns off scene clicks. The later menu walks and GoToBed leave both the
    // action and her target unchanged.
    EXPECT_FALSE(form->SceneClicksEnabled);
    form->PM_BookClick();
    form->PM_ItemMixClick();
    form->GoToBed();
    EXPECT_EQ(form->PendingAction, kPendingItemList);
    EXPECT_EQ(form->HeroineFigure->User, CellCode(6, 8));
}

TEST_F(ShopFormTest, TurningBeforeADialogTakesOneExtraTick) {
    form->PM_BookClick();  // (6,10), arriving downwards, then face 1
    // Only UpdateScene is called here, so the pending action cannot run during the walk. The turn,
    // the delay and the opening can then be watched one call at a time.
    for (int i = 0; i < 300 && !HeroineIdle(); ++i) form->UpdateScene();
    ASSERT_TRUE(HeroineIdle());
    EXPECT_NE(form->HeroineFigure->Direction(), 1);
    form->ShopPendingAction();  // turns
    EXPECT_EQ(form->HeroineFigure->Direction(), 1);
    EXPECT_EQ(form->PendingDelay, 1);
    EXPECT_TRUE(Opened().empty());
    form->ShopPendingAction();  // the delay
    EXPECT_TRUE(Opened().empty());
    form->ShopPendingAction();
    EXPECT_EQ(Opened(), std::vector<std::string>{"book"});
    EXPECT_EQ(form->PendingAction, 0);
}

TEST_F(ShopFormTest, WhereSheStopsIsRecorded) {
    ui::ScopedTranscript transcript;
    form->PM_ItemMixClick();
    Walk();
    EXPECT_EQ(transcript->Texts("heroine"), std::vector<std::string>{"stands at 4,8"});
}

TEST_F(ShopFormTest, PendingActionsReachTheirPlaces) {
    struct Case {
        int entry;
        int code;
        const char* opened;
    };
    // Each case names a menu entry, the User value she should end on, and the one dialog it opens.
    const Case cases[] = {{0, 72, "mixlist"}, {1, 104, "itemlist"}, {2, 106, "book"}};
    for (const Case& c : cases) {
        // Closing first also enables the menus again, so each case's menu click is accepted and
        // Opened() shows only that case's dialog.
        CloseDialogs();
        if (c.entry == 0) form->PM_ItemMixClick();
        if (c.entry == 1) form->PM_ItemListClick();
        if (c.entry == 2) form->PM_BookClick();
        Walk();
        // Four steps cover the turn, the delay and the opening, with one to spare.
        Steps(4);
        EXPECT_EQ(form->HeroineFigure->User, c.code);
        EXPECT_EQ(Opened(), std::vector<std::string>{c.opened});
    }
}

TEST_F(ShopFormTest, GoingToTownLeavesThroughTheDoor) {
    form->PM_ExitShopClick();
    Walk();
    Steps(1);
    // Leaving plays exactly one sound, shows the map once and hides the shop.
    EXPECT_EQ(g_seen.sounds, std::vector<int>{47});
    EXPECT_EQ(g_seen.maps, 1);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->HeroineFigure->User, 7);
    EXPECT_EQ(form->HeroineFigure->Direction(), 1);
}

TEST_F(ShopFormTest, NextTurnPassesAnHourOnlyInTheShopPhase) {
    SetGameHour(12);
    g_seen.phase = 1;
    // With TickPhase reporting 1, the hour stays at 12.
    form->MenuNextTurnClick();
    EXPECT_EQ(GameHour(), 12);
    g_seen.phase = 2;
    form->MenuNextTurnClick();
    EXPECT_EQ(GameHour(), 13);
}

TEST_F(ShopFormTest, ShopOpenDisablesTheExhibitionMenu) {
    form->SetShopOpen();
    EXPECT_TRUE(form->IsShopOpen());
    EXPECT_FALSE(form->PM_Exhibition->Enabled);
    form->SetShopClosed();
    EXPECT_FALSE(form->IsShopOpen());
    EXPECT_TRUE(form->PM_Exhibition->Enabled);
}

// Calls of StepShop2F until the supper (mode 1) gives way to bed (mode 2).
int CallsToEndSupper(TShopForm* form) {
    int calls = 0;
    // The cap of 1000 ends the loop if supper never gives way.
    while (form->Shop2FMode == 1 && calls < 1000) {
        form->StepShop2F();
        ++calls;
    }
    return calls;
}

TEST_F(ShopFormTest, FastModeDoublesTheUpstairsPace) {
    form->StartShop2FMode(1);
    EXPECT_TRUE(form->Shop2FPanel->Visible());
    const int normal = CallsToEndSupper(form);
    // The supper is restarted with the speed button down, so the two counts differ only by pace.
    form->SpeedButton->SetDown(true);
    form->StartShop2FMode(1);
    const int fast = CallsToEndSupper(form);
    EXPECT_EQ(normal, 47);  // 24 steps, every other call
    EXPECT_EQ(fast, 24);
}

TEST_F(ShopFormTest, AClickDuringAMealEndsItAtTheNextStep) {
    form->StartShop2FMode(6);
    form->StepShop2F();
    form->StepShop2F();
    form->Shop2FImageClick();
    EXPECT_EQ(form->Shop2FCounter, 100);
    // The hour is set just before the step that ends the meal, so the one hour it passes reads 8
    // to 9.
    SetGameHour(8);
    form->StepShop2F();
    EXPECT_EQ(form->Shop2FMode, 0);  // 7 ran: back down
    EXPECT_EQ(GameHour(), 9);
    EXPECT_FALSE(form->Shop2FPanel->Visible());
    EXPECT_EQ(form->HeroineFigure->User, 102);
}

TEST_F(ShopFormTest, AWalkLeftOnTheFloorAtNightIsNotWalkedOnAfterBreakfast) {
    // Home late from a night out, she goes straight to bed while a walk to the stairs
    // was set on the floor below; after breakfast she comes down and stays down.
    SetGameHour(3);
    form->GoToBed();
    ASSERT_EQ(form->PendingAction, kPendingBed);
    form->StartShop2FMode(2);
    // The 2000 bound stops a night that never ends. The assertion then checks that it ended at
    // 08:00.
    for (int i = 0; i < 2000 && form->Shop2FMode != 0; ++i) form->StepShop2F();
    ASSERT_EQ(GameHour(), 8);
    form->StartShop2FMode(6);
    for (int i = 0; i < 200 && form->Shop2FMode != 0; ++i) form->StepShop2F();
    ASSERT_FALSE(form->Shop2FPanel->Visible());
    EXPECT_EQ(form->PendingAction, 0);
    EXPECT_TRUE(HeroineIdle());
    Steps(60);
    EXPECT_FALSE(form->Shop2FPanel->Visible());
    EXPECT_EQ(form->Shop2FMode, 0);
    EXPECT_EQ(form->HeroineFigure->User, CellCode(6, 6));
    EXPECT_EQ(GameHour(), 9);
    // The floor's menus are hers again.
    form->PM_ItemListClick();
    EXPECT_EQ(form->PendingAction, kPendingItemList);
}

TEST_F(ShopFormTest, TheNightRunsFromSupperToMorningWithTheSaveOffer) {
    ui::ScopedTranscript transcript;
    SetGameHour(21);
    form->GoToBed();
    Walk();
    Steps(1);
    EXPECT_EQ(form->Shop2FMode, 1);
    // The whole night runs through StepShop2F alone. The save offer is counted once, and four
    // pictures and four sounds are recorded in order.
    for (int i = 0; i < 2000 && form->Shop2FMode != 0; ++i) form->StepShop2F();
    EXPECT_EQ(GameHour(), 8);
    EXPECT_EQ(g_seen.saves, 1);
    EXPECT_TRUE(form->Shop2FPanel->Visible());
    const std::vector<std::string> pictures = {"2F supper", "2F bed", "2F night", "2F getting up"};
    EXPECT_EQ(transcript->Texts("picture"), pictures);
    EXPECT_EQ(g_seen.sounds, (std::vector<int>{72, 45, 50, 43}));
}

TEST_F(ShopFormTest, MixingAnimationHidesTheHeroine) {
    // While the mix animation is shown, the heroine's sprite is hidden. Hiding or stopping the
    // animation shows her again.
    StartMixAnimation();
    ASSERT_TRUE(HasMixAnimation());
    EXPECT_EQ(form->MixAnimation->Sheet(), 23);
    EXPECT_EQ(form->MixAnimation->X(), 388);
    EXPECT_EQ(form->MixAnimation->Y(), 192);
    EXPECT_FALSE(form->HeroineFigure->Sprite()->IsVisible());
    HideMixAnimation();
    EXPECT_TRUE(form->HeroineFigure->Sprite()->IsVisible());
    StopMixAnimation();
    EXPECT_FALSE(HasMixAnimation());
    EXPECT_TRUE(form->HeroineFigure->Sprite()->IsVisible());
}

TEST_F(ShopFormTest, ScreenshotOfTheShop) {
    form->PM_ItemMixClick();
    Walk();
    // The same walk and steps as PendingActionsReachTheirPlaces, so the screenshot shows her at
    // the mixing desk.
    Steps(4);
    form->UpdateScene();
    headless.RunFor(100);
    const std::string dir = test::ScratchDir("shopform");
    EXPECT_TRUE(headless.Backend().WriteScreenPng(dir + "/shop.png"));
    // Full screen: the scene's middle 640 columns, no top bar.
    form->LayoutForScreen(640, 480);
    // The layout has moved the scene, so the sprites are invalidated before the next scene step
    // draws them at their new place.
    InvalidateSprites();
    form->UpdateScene();
    headless.RunFor(100);
    EXPECT_EQ(headless.App().GetScreen().Height(), 480);
    EXPECT_TRUE(headless.Backend().WriteScreenPng(dir + "/shop-fullscreen.png"));
}

}  // namespace

namespace {

TEST_F(ShopFormTest, ScreenshotOfTheRoomAtSupper) {
    form->StartShop2FMode(1);
    for (int i = 0; i < 5; ++i) form->StepShop2F();
    headless.RunFor(50);
    const std::string dir = test::ScratchDir("shopform-room");
    EXPECT_TRUE(headless.Backend().WriteScreenPng(dir + "/room.png"));
    // The same counter value a click sets (as checked in AClickDuringAMealEndsItAtTheNextStep), so
    // supper ends at the next step. The loop then steps on until mode 3, with a cap of 20.
    form->Shop2FCounter = 100;  // supper ends
    for (int i = 0; i < 20 && form->Shop2FMode != 3; ++i) form->StepShop2F();
    headless.RunFor(50);
    EXPECT_EQ(form->Shop2FMode, 3);
    EXPECT_TRUE(headless.Backend().WriteScreenPng(dir + "/night.png"));
}

}  // namespace

namespace {

TEST_F(ShopFormTest, TheRightClickMenuWalksHerToTheMixingDesk) {
    const ui::Point p = CellPoint(3, 3);
    // A right click on the scene opens the shop's menu at this point.
    headless.Backend().Click(p.x, p.y, ui::MouseButton::mbRight);
    // The first entry, "調配魔法", lies just under the point the menu opened at.
    headless.Backend().Click(p.x + 20, p.y + ui::kMenuBorder + ui::kMenuItemHeight / 2,
                             ui::MouseButton::mbLeft, 0, 100);
    headless.RunFor(300);
    EXPECT_EQ(form->PendingAction, kPendingItemMix);
    EXPECT_EQ(form->HeroineFigure->User, kDeskCode);
}

TEST_F(ShopFormTest, NoMenuWhileTheMenusAreOff) {
    DisableShopMenus();
    const ui::Point p = CellPoint(3, 3);
    // With the menus off, no menu opens, and the following left click sets no pending action.
    headless.Backend().Click(p.x, p.y, ui::MouseButton::mbRight);
    headless.Backend().Click(p.x + 20, p.y + ui::kMenuBorder + ui::kMenuItemHeight / 2,
                             ui::MouseButton::mbLeft, 0, 100);
    headless.RunFor(300);
    EXPECT_EQ(form->PendingAction, 0);
}

}  // namespace

namespace {

TEST_F(ShopFormTest, AnOpenDaySkippedWithNextTurnSellsToCustomers) {
    ui::ScopedTranscript transcript;
    SetGameDay(1);
    SetGameHour(9);
    // Each of the ten slots holds its own goods, with 99 in stock, and its want is seeded 40
    // times.
    for (int g = 0; g < 10; ++g) {
        SetSlotItem(g, ItemId::FromNumber(g));
        SetItemStock(ItemId::FromNumber(g), 99);
        for (int n = 0; n < 40; ++n) FashionOf(ItemId::FromNumber(g)).SeedWant();
    }
    SetReputation(60);
    // The main loop's shop phase: customers step until the hour is served, then the
    // player takes the next turn.
    while (GameHour() != 19) {
        form->MenuNextTurnClick();
        for (int step = 0; step < 200 && demand->SpawnHourlyCustomers(false); ++step)
            form->UpdateScene();
    }
    EXPECT_FALSE(transcript->Texts("sale").empty());
    EXPECT_GT(DailyVisitors(1), 0);
}

}  // namespace
