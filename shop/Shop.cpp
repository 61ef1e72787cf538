/*
 * The shop screen's main window: it builds the top bar, the two popup menus, the shop-floor scene
 * and the panels for the upstairs room, the title and the album, and it publishes itself through
 * the global ShopForm so the free functions and hook callbacks here can reach it. The constructor
 * fills the demand, clock, dialog, shop and event-server hook tables, and the destructor clears
 * each entry only while it still points at this file's function. A click on the floor becomes a
 * pending action: the heroine walks to a cell, then ShopPendingAction turns her and opens the
 * window. Upstairs, StartShop2FMode and StepShop2F run modes 1 to 7 (supper, bed, night, save,
 * waking, breakfast, back down), while the Ev functions play the same scene at once with timed
 * pauses.
 */
#include "shop/Shop.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>

#include "core/Hooks.h"
#include "media/FileFaults.h"
#include "media/Qvdib.h"
#include "platform/Application.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Transcript.h"
#include "shop/Book.h"
#include "shop/Calendar.h"
#include "shop/Debugform.h"
#include "shop/Demand.h"
#include "shop/Exhibition.h"
#include "shop/Fsctrl.h"
#include "shop/GameState.h"
#include "shop/Goods.h"
#include "shop/Heroine.h"
#include "shop/Itemdetails.h"
#include "shop/Itemlist.h"
#include "shop/Itemmixlist.h"
#include "shop/Main.h"
#include "shop/Marketlist.h"
#include "shop/Mixing.h"
#include "shop/Note.h"
#include "shop/Option.h"
#include "shop/Saleslist.h"
#include "shop/Savefile.h"
#include "shop/Saveloadlist.h"
#include "shop/ShopSkin.h"
#include "shop/Status.h"
#include "shop/Systemm.h"
#include "shop/Titlebar.h"
#include "story/DayStart.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"

ShopScreenHooks g_ShopHooks;
TShopForm* ShopForm = nullptr;

// The sync flag picks which shop hook is tried; the lambda hands the sound to the event server's
// debug object, and does nothing when there is none.
void PlayShopSound(int n, bool sync) {
    CallOr(
        sync ? g_ShopHooks.PlaySoundSync : g_ShopHooks.PlaySound,
        [sync](int k) {
            if (EventServerDbg)
                sync ? EventServerDbg->PlaySoundSync(k) : EventServerDbg->PlaySound(k);
        },
        n);
}

namespace {

// The scene sits below a 36-pixel bar: 36 + 484 gives the 520-pixel window, and the static_assert
// fails the build if the form's declared screen height stops matching that sum.
constexpr int kSceneWidth = TShopForm::WindowScreenWidth;
constexpr int kSceneHeight = 484;
constexpr int kTopBarHeight = 36;
constexpr int kWindowHeight = kTopBarHeight + kSceneHeight;
static_assert(kWindowHeight == TShopForm::WindowScreenHeight);

// The shop floor's walk regions, a member of the shop pack.
constexpr const char* kWalkRegionsMember = "Shoppoly.plf";

// Sounds of the shop screen.
constexpr int kSoundSupper = 45;
constexpr int kSoundBreakfastDone = 46;
constexpr int kSoundToTown = 47;
constexpr int kSoundWakeUp = 43;
constexpr int kSoundIntoBed = 50;
constexpr int kSoundStairs = 72;

// Scene click regions 10..14 and the floor rows of the customers' side.
constexpr int kRegionItemMix = 10, kRegionItemList = 11, kRegionBook = 12, kRegionNote = 13,
              kRegionBed = 14;
// Floor rows 0..5 are where customers stand: Image1MouseDown opens the sales list for a press
// there, except in column 0, and never walks the heroine into those rows.
constexpr int kCustomerRows = 6;

// A scripted walk gives up after this many shop steps (half a minute of the clock).
constexpr int kMaxWaitSteps = 1000;
// WaitHeroineIdle pauses this long after each step, so kMaxWaitSteps steps come to 1000 × 30 ms =
// 30 s.
constexpr std::uint32_t kShopStepMs = 30;

// Indexed by exhibition slot. The same index is the walk region of that shelf and the Tag of the
// matching item under PM_Exhibition, which Exhibition0Click receives.
const char* const kExhibitionCaptions[kExhibitionSlots] = {
    "優惠商品區", "推薦商品區", "１號區", "２號區", "３號區",
    "４號區",     "５號區",     "６號區", "７號區", "８號區"};

// The demand unit's calls into the shop screen.
bool HookShopOpen() { return ShopForm && ShopForm->IsShopOpen(); }
// The door is Actor2. DestroyShopScene resets it, so the demand unit gets null both without a form
// and without a built scene.
SPMan* HookDoor() { return ShopForm ? ShopForm->Actor2.get() : nullptr; }
void HookWalkToCounter() {
    if (ShopForm) ShopForm->WalkToCounter();
}
void HookWalkBackToWork() {
    if (ShopForm) ShopForm->WalkBackToWork();
}
// Gives -1 when there is no shop form. Otherwise it is the heroine's walk counter, with the side
// effect HeroineWalkState has.
int HookWalkState() { return ShopForm ? ShopForm->HeroineWalkState() : -1; }
void HookPlaySound(int n) { PlayShopSound(n, false); }

// The event server's time primitives step the scene while a story mixing job runs.
void HookShopSceneStep() {
    if (!ShopForm) return;
    ShopForm->UpdateScene();
    ShopForm->ShopPendingAction();
    ShopForm->Repaint();
}
// The end of the tired scene: home to bed.
void HookGoHomeToBed() {
    if (!ShopForm) return;
    ShopForm->ShowShopScreen();
    EnableShopMenus();
    ShopForm->StartShop2FMode(2);
    Call(g_ShopHooks.ShowStage, false);
    Call(g_ShopHooks.HideMapForm);
}
// The clock's calls.
void ClockShopOpen() {
    if (ShopForm) ShopForm->SetShopOpen();
}
void ClockShopClosed() {
    if (ShopForm) ShopForm->SetShopClosed();
}
// The clock asks whether the upstairs room panel is on screen; without a form the answer is false.
bool ClockShop2FVisible() { return ShopForm && ShopForm->Shop2FPanel->Visible(); }
void ClockRedrawShop() { InvalidateSprites(); }

// The hook table takes a void function, so whether the save succeeded is dropped here.
void HookSaveGameFlow() { static_cast<void>(SaveGameFlow()); }

void HookShowTitle() {
    if (ShopForm) ShopForm->ShowTitle();
}

void ShowMessage(const std::string& big5) { Call(g_ShopHooks.ShowMessage, big5); }

// With no hook set, the phase is 2. Phase 2 is the only one in which the next-turn and skip-turn
// buttons act.
int TickPhase() { return Answer(g_ShopHooks.TickPhase, 2); }

// A borderless black panel. The scene, upstairs, title, album and top-bar areas are all built on
// one of these.
ui::Panel* PlainPanel(ui::WinControl* parent, const char* name, int left, int top, int w, int h) {
    auto* p = ui::Add<ui::Panel>(parent, name, left, top, w, h);
    p->SetBevelOuter(ui::BevelCut::bvNone);
    p->SetColor(ui::clBlack);
    return p;
}

// Which pending actions face which way on arrival.
int PendingFacing(int action) {
    switch (action) {
        case kPendingItemMix:
        case kPendingMixing:
            return 2;
        case kPendingItemList:
        case kPendingBook:
            return 1;
        default:
            return -1;
    }
}

}  // namespace

// The glyph strip holds three button states side by side. For a 12×10 button with stripTop 10, the
// source rectangle is (0,10)-(36,20).
TCHBcSpeedButton* MakeTopBarButton(ui::WinControl& parent, TCHBmpContainer& sheet, const char* name,
                                   int left, int top, int width, int height, int stripTop) {
    auto* b = ui::Add<TCHBcSpeedButton>(&parent, name, left, top, width, height);
    b->SetNumGlyphs(3);
    b->Glyph().SetBmpContainer(&sheet);
    b->Glyph().SetSrcLeft(0);
    b->Glyph().SetSrcTop(stripTop);
    b->Glyph().SetSrcRight(3 * width);
    b->Glyph().SetSrcBottom(stripTop + height);
    return b;
}

// ============================================================================ the form

TShopForm::TShopForm() {
    Name = "ShopForm";
    // Set before anything else here, because the hook callbacks installed below reach the form
    // only through this global.
    ShopForm = this;
    SetBorderStyle(ui::BorderStyle::bsNone);
    SetFontName(B5("新細明體"));
    SetFontHeight(12);
    // The scene image covers the whole client area, so there is no background to erase.
    EraseBackground = false;
    SetColor(ui::clBlack);

    // The scene image starts below the top bar (y = 36). Its popup menu is PopupMenu1, which
    // SetShopMenus can stop from popping up on its own.
    Image1 = ui::Add<ui::Image>(this, "Image1", 0, kTopBarHeight, kSceneWidth, kSceneHeight);
    Image1->SetPopupMenu(&PopupMenu1);
    Image1->OnMouseDown = [this](ui::Control&, ui::MouseButton b, ui::ShiftState s, int x, int y) {
        Image1MouseDown(b, s, x, y);
    };
    Image1->OnMouseMove = [this](ui::Control&, ui::ShiftState, int, int y) {
        TrackTitleBarHover(y);
    };

    // Same bounds as Image1, drawn over it. It stays hidden until FadeToShop2F shows the upstairs
    // room.
    Shop2FPanel = PlainPanel(this, "Shop2FPanel", 0, kTopBarHeight, kSceneWidth, kSceneHeight);
    Shop2FImage = ui::Add<ui::Image>(Shop2FPanel, "Shop2FImage", 0, 0, kSceneWidth, kSceneHeight);
    Shop2FImage->OnClick = [this](ui::Control&) { Shop2FImageClick(); };
    Shop2FImage->OnMouseMove = [this](ui::Control&, ui::ShiftState, int, int y) {
        TrackTitleBarHover(y);
    };
    Shop2FPanel->Hide();

    // The title and the album draw themselves on these panels (the title screen).
    TitlePanel = PlainPanel(this, "TitlePanel", 0, kTopBarHeight, kSceneWidth, kSceneHeight);
    TitleImage = ui::Add<ui::Image>(TitlePanel, "TitleImage", 0, 0, kSceneWidth, kSceneHeight);
    TitlePanel->Hide();
    BuildTitle();
    AlbumPanel = PlainPanel(this, "AlbumPanel", 0, kTopBarHeight, kSceneWidth, kSceneHeight);
    AlbumPanel->Hide();
    BuildAlbum();

    // Two off-screen DIBs of the scene's size. Only QvDib1 is tied to Image1; RenderLayer is given
    // both, and BuildShopScene loads the sprite palette into each.
    QvDib1 = std::make_unique<TQvDib>(kSceneWidth, kSceneHeight);
    QvDib2 = std::make_unique<TQvDib>(kSceneWidth, kSceneHeight);
    QvDib1->InitDib();
    QvDib2->InitDib();
    QvDib1->SetImage(Image1);

    BuildTopBar();
    BuildMenus();

    SetBounds(0, 0, kSceneWidth, kWindowHeight);
    // No pending walk, no scene and no album entry selected (-1) until BuildShopScene and the
    // album set them.
    PendingAction = PendingDelay = 0;
    SceneBuilt = 0;
    AlbumEntry = -1;

    // These demand hooks are set outright, as one group. The destructor tests the first of them to
    // decide whether to clear all seven.
    g_DemandHooks.IsShopOpen = &HookShopOpen;
    g_DemandHooks.IsShopSceneIdle = &IsShopSceneIdle;
    g_DemandHooks.DoorSprite = &HookDoor;
    g_DemandHooks.HideMixingAnimation = &HideMixAnimation;
    g_DemandHooks.WalkToCounter = &HookWalkToCounter;
    g_DemandHooks.WalkBackToWork = &HookWalkBackToWork;
    g_DemandHooks.HeroineWalkState = &HookWalkState;
    // Sound and redraw are set only when empty, so a handler installed earlier is kept. The
    // destructor clears them only if they are still this file's.
    if (!g_DemandHooks.PlaySound) g_DemandHooks.PlaySound = &HookPlaySound;
    g_ClockHooks.SetShopOpen = &ClockShopOpen;
    g_ClockHooks.SetShopClosed = &ClockShopClosed;
    g_ClockHooks.IsShop2FVisible = &ClockShop2FVisible;
    if (!g_ClockHooks.RedrawShop) g_ClockHooks.RedrawShop = &ClockRedrawShop;

    ShopWindowHooks& dialogs = DialogHooks();
    // The dialog hooks capture nothing and go through the ShopForm global. Each one checks it for
    // null, so a call after the form is gone does nothing.
    dialogs.shopForm = []() -> ui::Form* { return ShopForm; };
    dialogs.setShopMenus = [](bool buttons, bool autoPopup, bool sceneClicks) {
        if (ShopForm) ShopForm->SetShopMenus(buttons, autoPopup, sceneClicks);
    };
    dialogs.roomAndTitleHidden = [] {
        return ShopForm && !ShopForm->Shop2FPanel->Visible() && !ShopForm->TitlePanel->Visible();
    };
    dialogs.shopOpen = [] { return ShopForm && ShopForm->IsShopOpen(); };
    if (!g_MainFormHooks.ShowTitle) g_MainFormHooks.ShowTitle = &HookShowTitle;
    // Each shop and event hook below is filled only when empty. The destructor compares each with
    // the same function before clearing it, so an outside replacement survives both.
    if (!g_ShopHooks.SaveGameFlow) g_ShopHooks.SaveGameFlow = &HookSaveGameFlow;
    if (!g_ShopHooks.LoadFromListFlow) g_ShopHooks.LoadFromListFlow = &LoadFromListFlow;
    if (!g_ShopHooks.OpenSystemMenu) g_ShopHooks.OpenSystemMenu = &OpenSystemMenu;
    // The stage's menu buttons wait until these are closed.
    if (!EventServerHooks.ShopStatusPanel) EventServerHooks.ShopStatusPanel = &RunStatusWindow;
    if (!EventServerHooks.OpenNotebook) EventServerHooks.OpenNotebook = &RunNotebookWindow;
    if (!DispItemDetails0Hook) DispItemDetails0Hook = &DispItemDetails0;
    if (!g_ShopHooks.RunPrologue) g_ShopHooks.RunPrologue = &EvPrologue;

    TEventServerDbg::PrimitiveHooks& primitives = TEventServerDbg::Hooks;
    if (!primitives.ShopSceneStep) primitives.ShopSceneStep = &HookShopSceneStep;
    if (!primitives.GoHomeToBed) primitives.GoHomeToBed = &HookGoHomeToBed;

    // The game flow controller is created once, if absent, and this form never deletes it.
    if (!GameFlow) GameFlow = new TEvControler();
    // Half-written temporary files from a save that was cut short go first. Only then is the
    // system file read, so nothing from an aborted write is ever loaded.
    RemoveSaveLeftovers();
    // Before the first save there is none: nothing was ever unlocked or seen, which
    // is what memory holds already.
    LoadSystemFileAtStart();
    // The window the program sizes itself shows the window's screen, with its bar.
    if (ui::HaveApp()) ui::App().GetBackend().SetWindowScreen(kSceneWidth, kWindowHeight);
    LayoutForScreen();
    Shop2FMode = 0;
    OpeningPlayed = 0;
    // Closing this form is refused outright; quitting goes through the main form
    // (ShopFormCloseButtonClick).
    OnCloseQuery = [](ui::Form&, bool& canClose) { canClose = false; };
    OnShow = [](ui::Form&) { InvalidateSprites(); };
    OnHide = [](ui::Form&) { Call(g_ShopHooks.ShowTitleBarForm, false); };
    // Closing tears down the scene, the same as the destructor does first.
    OnClose = [this](ui::Form&, ui::CloseAction&) { DestroyShopScene(); };
}

// The scene goes first, while the hooks it calls (SetSceneActive, DeleteWatchAndCalendar) are
// still in place. Then the debug windows are deleted and the hook entries this form set are
// released.
TShopForm::~TShopForm() {
    DestroyShopScene();
    delete DebugForm;
    delete FsCtrlForm;
    ReleaseTitleHooks();
    // The constructor sets these seven hooks together, so the first one stands for the group: if
    // it is still ours, they all are.
    if (g_DemandHooks.IsShopOpen == &HookShopOpen) {
        g_DemandHooks.IsShopOpen = nullptr;
        g_DemandHooks.IsShopSceneIdle = nullptr;
        g_DemandHooks.DoorSprite = nullptr;
        g_DemandHooks.HideMixingAnimation = nullptr;
        g_DemandHooks.WalkToCounter = nullptr;
        g_DemandHooks.WalkBackToWork = nullptr;
        g_DemandHooks.HeroineWalkState = nullptr;
    }
    if (g_DemandHooks.PlaySound == &HookPlaySound) g_DemandHooks.PlaySound = nullptr;
    if (g_ClockHooks.SetShopOpen == &ClockShopOpen) {
        g_ClockHooks.SetShopOpen = nullptr;
        g_ClockHooks.SetShopClosed = nullptr;
        g_ClockHooks.IsShop2FVisible = nullptr;
    }
    if (g_ClockHooks.RedrawShop == &ClockRedrawShop) g_ClockHooks.RedrawShop = nullptr;
    if (g_MainFormHooks.ShowTitle == &HookShowTitle) g_MainFormHooks.ShowTitle = nullptr;
    if (g_ShopHooks.SaveGameFlow == &HookSaveGameFlow) g_ShopHooks.SaveGameFlow = nullptr;
    if (g_ShopHooks.LoadFromListFlow == &LoadFromListFlow) g_ShopHooks.LoadFromListFlow = nullptr;
    if (g_ShopHooks.OpenSystemMenu == &OpenSystemMenu) g_ShopHooks.OpenSystemMenu = nullptr;
    using Plain = void (*)();
    // target<Plain>() is null unless the std::function holds a plain function pointer. A lambda or
    // other callable set elsewhere is therefore left in place; only RunStatusWindow itself is
    // removed.
    if (auto* f = EventServerHooks.ShopStatusPanel.target<Plain>(); f && *f == &RunStatusWindow)
        EventServerHooks.ShopStatusPanel = nullptr;
    if (auto* f = EventServerHooks.OpenNotebook.target<Plain>(); f && *f == &RunNotebookWindow)
        EventServerHooks.OpenNotebook = nullptr;
    if (DispItemDetails0Hook == &DispItemDetails0) DispItemDetails0Hook = nullptr;
    if (g_ShopHooks.RunPrologue == &EvPrologue) g_ShopHooks.RunPrologue = nullptr;
    TEventServerDbg::PrimitiveHooks& primitives = TEventServerDbg::Hooks;
    if (primitives.ShopSceneStep == &HookShopSceneStep) primitives.ShopSceneStep = nullptr;
    if (primitives.GoHomeToBed == &HookGoHomeToBed) primitives.GoHomeToBed = nullptr;
    if (QvDib1) QvDib1->SetImage(nullptr);
    // The global and the dialog hooks are cleared only by the form that is current. A second,
    // older instance being destroyed leaves the live one reachable.
    if (ShopForm == this) {
        ShopForm = nullptr;
        DialogHooks().shopForm = nullptr;
        DialogHooks().setShopMenus = nullptr;
        DialogHooks().roomAndTitleHidden = nullptr;
        DialogHooks().shopOpen = nullptr;
    }
}

// The pack path is resolved through ui::FindPath on each open.
bool TShopForm::OpenDataPack() { return QvPack1.OpenPack(ui::FindPath(kShopPackPath)); }

void TShopForm::CloseDataPack() { QvPack1.ClosePack(); }

// On failure the result is an empty Bitmap. A pack that won't open is reported by its path; a
// member that won't load is reported with its name too. The pack is closed again only if this call
// opened it, so a caller holding it open keeps it open.
ui::Bitmap TShopForm::LoadPackPicture(const std::string& name) {
    ui::Bitmap b;
    const bool wasOpen = QvPack1.IsOpen();
    // Without the pack or the picture the window shows blank where it goes: the player
    // is told which file is at fault.
    if (!wasOpen && !OpenDataPack()) {
        TellFileFault(kShopPackPath);
        return b;
    }
    std::unique_ptr<TMemoryStream> s = QvPack1.QvMakeStream(name.c_str());
    if (!s || !b.LoadFromMemory(std::span<const std::uint8_t>(
                  s->Memory(), static_cast<std::size_t>(s->Size())))) {
        ui::Record("error", "picture refused: " + name);
        b = ui::Bitmap();
        TellFileFault(kShopPackPath, name);
    }
    if (!wasOpen) CloseDataPack();
    return b;
}

void TShopForm::BuildTopBar() {
    TitleBarPanel = PlainPanel(this, "TitleBarPanel", 0, 0, kSceneWidth, kTopBarHeight);
    TitleBarImage =
        ui::Add<ui::Image>(TitleBarPanel, "TitleBarImage", 0, 0, kSceneWidth, kTopBarHeight);
    TitleBarImage->OnMouseDown = [this](ui::Control&, ui::MouseButton b, ui::ShiftState s, int x,
                                        int y) { TitleBarImageMouseDown(b, s, x, y); };

    // A missing TitleBar.bmp leaves the bar blank, already reported by LoadPackPicture.
    TitleBarImage->SetPicture(LoadPackPicture("TitleBar.bmp"));
    // The strip that drags the window (TitleBarImageMouseDown) stays on the screen; on
    // a desktop, where the shop fills the program's window, it moves that window.
    SetDragStrip(ui::Rect{4, 4, 644, 19});
    TitleBarImage->WindowDragArea = ui::Rect{4, 4, 644, 19};
    TShopSkinSheets& sheets = ShopSheets();

    auto button = [this](TCHBmpContainer& sheet, const char* name, int l, int t, int w, int h,
                         int top) {
        return MakeTopBarButton(*TitleBarPanel, sheet, name, l, t, w, h, top);
    };
    // The order must match kTopBarButtons entries 0..5; each pointer slot receives the button
    // built from the entry of the same index.
    TCHBcSpeedButton** slots[6] = {&MenuSystem,   &MenuStatus,   &MenuNote,
                                   &MenuNextTurn, &MenuSkipTurn, &MenuOption};
    for (int k = 0; k < 6; ++k) {
        const TopBarButton& t = kTopBarButtons[k];
        *slots[k] =
            button(sheets.MainMenuImg, t.name, t.left, t.top, t.width, t.height, t.stripTop);
    }
    MenuSystem->OnClick = [this](ui::Control&) { MenuSystemClick(); };
    MenuStatus->OnClick = [this](ui::Control&) { MenuStatusClick(); };
    MenuNote->OnClick = [this](ui::Control&) { MenuNoteClick(); };
    MenuNextTurn->OnClick = [this](ui::Control&) { MenuNextTurnClick(); };
    MenuSkipTurn->OnClick = [this](ui::Control&) { MenuSkipTurnClick(); };
    MenuOption->OnClick = [this](ui::Control&) { MenuOptionClick(); };
    // Minimise and close share one sheet: their strips start at rows 0 and 10, each 10 pixels
    // high.
    ShopFormMinButton = button(sheets.MainMinCloseButton, "ShopFormMinButton", 615, 7, 12, 10, 0);
    ShopFormCloseButton =
        button(sheets.MainMinCloseButton, "ShopFormCloseButton", 629, 7, 12, 10, 10);
    ShopFormMinButton->OnClick = [this](ui::Control&) { ShopFormMinButtonClick(); };
    ShopFormCloseButton->OnClick = [this](ui::Control&) { ShopFormCloseButtonClick(); };
    SpeedButton = button(sheets.SpeedChangeButton, "SpeedButton", 620, 21, 22, 13, 0);
    // Group 1 with AllowAllUp makes this a toggle that can also be released. FastMode reads its
    // Down state, and StepShop2F uses that to double its rate.
    SpeedButton->SetGroupIndex(1);
    SpeedButton->SetAllowAllUp(true);
    SpeedButton->OnClick = [this](ui::Control&) { SpeedButtonClick(); };
}

void TShopForm::BuildMenus() {
    PopupMenu1.Name = "PopupMenu1";
    ui::MenuItem& m = PopupMenu1.Items;
    // Top-level items all get Tag 0. Only the exhibition sub-items carry a slot number in their
    // Tag.
    auto item = [&m](const char* name, const char* caption, std::function<void()> f) {
        ui::MenuItem* i = m.Add(B5(caption), 0, [f](ui::MenuItem&) { f(); });
        i->Name = name;
        return i;
    };
    PM_ItemMix = item("PM_ItemMix", "調配魔法", [this] { PM_ItemMixClick(); });
    // The exhibition item only opens its submenu: its own click is cleared, and each sub-item
    // passes its Tag k (0..kExhibitionSlots-1) to Exhibition0Click. SetShopOpen disables the whole
    // branch while the shop is open.
    PM_Exhibition = item("PM_Exhibition", "陳列商品", {});
    PM_Exhibition->OnClick = nullptr;
    for (int k = 0; k < kExhibitionSlots; ++k) {
        ui::MenuItem* e =
            PM_Exhibition->Add(B5(kExhibitionCaptions[k]), k,
                               [this](ui::MenuItem& sender) { Exhibition0Click(sender.Tag); });
        e->Name = "Exhibition" + std::to_string(k);
    }
    PM_ExitShop = item("PM_ExitShop", "到鎮上", [this] { PM_ExitShopClick(); });
    PM_Sleep = item("PM_Sleep", "就寢", [this] { PM_SleepClick(); });
    m.AddSeparator()->Name = "N2";
    PM_ItemList = item("PM_ItemList", "物品一覽", [this] { PM_ItemListClick(); });
    PM_SalesList = item("PM_SalesList", "販售商品一覽", [this] { PM_SalesListClick(); });
    PM_Note = item("PM_Note", "經營記事本", [this] { PM_NoteClick(); });
    PM_Status = item("PM_Status", "狀態", [this] { PM_StatusClick(); });
    PM_Book = item("PM_Book", "魔法圖鑑", [this] { PM_BookClick(); });
    m.AddSeparator()->Name = "N1";
    PM_End = item("PM_End", "結束遊戲", [this] { PM_Exit1Click(); });

    // The developer menu never pops up by itself. TitleBarImageMouseDown opens it only on a
    // Shift+Alt right-click at the bar's lower right.
    PopupMenu2.Name = "PopupMenu2";
    PopupMenu2.AutoPopup = false;
    const struct {
        const char* name;
        const char* caption;
        void (TShopForm::*click)();
    } dev[4] = {{"DM_Status", "參數", &TShopForm::DM_StatusClick},
                {"DM_Market", "市場", &TShopForm::DM_MarketClick},
                {"DM_Fashon", "流行", &TShopForm::DM_FashonClick},
                {"DM_Demand", "需要", &TShopForm::DM_DemandClick}};
    for (int k = 0; k < 4; ++k) {
        ui::MenuItem* i = PopupMenu2.Items.Add(
            B5(dev[k].caption), k, [this, f = dev[k].click](ui::MenuItem&) { (this->*f)(); });
        i->Name = dev[k].name;
    }
}

// ============================================================================ layout

void TShopForm::LayoutForScreen() {
    // Without an application, the default screen size stands in for the desktop.
    int w = ui::kScreenWidth, h = ui::kScreenHeight;
    if (ui::HaveApp()) ui::App().DesktopSize(w, h);
    LayoutForScreen(w, h);
}

void TShopForm::LayoutForScreen(int screenWidth, int screenHeight) {
    ui::Control* const panes[4] = {Image1, Shop2FPanel, TitlePanel, AlbumPanel};
    // A desktop at least 520 pixels tall (for example 768) gets the windowed layout, with the bar
    // on top and the panes at y = 36. A shorter one gets the full-screen layout, with the panes at
    // (-4, 0) and the bar hidden. FullScreen = 1 is what lets TrackTitleBarHover drop down the
    // separate title-bar form.
    if (screenHeight >= kWindowHeight) {
        // The window is the program's whole screen: the virtual screen takes its size
        // and the form is centred on it.
        if (ui::HaveApp()) ui::App().GetScreen().Resize(kSceneWidth, kWindowHeight);
        SetBounds(0, 0, kSceneWidth, kWindowHeight);
        for (ui::Control* c : panes) c->SetBounds(0, kTopBarHeight, kSceneWidth, kSceneHeight);
        TitleBarPanel->Show();
        // The full-screen bar, if the pointer had dropped it down, goes with the full
        // screen: it would lie over the window's own bar, which it no longer follows.
        Call(g_ShopHooks.ShowTitleBarForm, false);
        FullScreen = 0;
    } else {
        if (ui::HaveApp()) ui::App().GetScreen().Resize(ui::kScreenWidth, ui::kScreenHeight);
        SetBounds(0, 0, ui::kScreenWidth, ui::kScreenHeight);
        for (ui::Control* c : panes) c->SetBounds(-4, 0, kSceneWidth, kSceneHeight);
        TitleBarPanel->Hide();
        FullScreen = 1;
    }
    (void)screenWidth;
    // Every window back at its first place for the new screen, the clock and the
    // calendar too.
    ResetAllWindowPositions();
}

// ============================================================================ the scene

void TShopForm::BuildShopScene() {
    // The scene is always rebuilt from nothing: whatever scene was there is torn down first, with
    // its sprites, customers and the cache of upstairs pictures.
    DestroyShopScene();
    if (SceneBuilt) return;
    SceneBuilt = 1;
    // Order: the game state, then the sprite engine reading from the pack, then the palette into
    // both DIBs. A missing palette is only recorded, and the build goes on.
    InitGameState();
    InitSpriteEngine(&QvPack1);
    if (!LoadSpritePalette(&QvPack1, QvDib1.get()) || !LoadSpritePalette(&QvPack1, QvDib2.get()))
        ui::Record("error", "sprite palette missing");
    WalkRegions = std::make_unique<PolygonField>();
    if (OpenDataPack()) {
        // Without the walk regions the heroine cannot walk the floor. A member the pack
        // lists but cannot give (a record past the file's end, regions that do not
        // read) is damaged, and told as the pack's damaged pictures are.
        if (!WalkRegions->LoadFromPack(&QvPack1, kWalkRegionsMember)) {
            ui::Record("error", std::string("walk regions refused: ") + kWalkRegionsMember);
            // CheckFileName >= 0 means the pack lists the member. Only then is the failure
            // reported to the player; a member the pack does not list is only recorded.
            if (QvPack1.CheckFileName(kWalkRegionsMember) >= 0)
                TellFileFault(kShopPackPath, kWalkRegionsMember);
        }
        CloseDataPack();
    }
    // A fresh scene starts with the shop closed, so the exhibition menu is enabled.
    SetShopClosed();
    ResetWindowPositions();

    // The background sprite takes the largest depth value, INT_MAX, above every other depth given
    // in this file.
    Background = std::make_unique<SPMan>(0, 0, 0, 0, INT_MAX, 0);
    Background->Show();
    // She starts at her home code with WaitTicks -1, the same state mode 7 gives her when she
    // comes back downstairs.
    HeroineFigure = std::make_unique<Figure>(0, 4, 0, 7);
    HeroineFigure->User = kHomeCode;
    HeroineFigure->WaitTicks = -1;
    auto actor = [](int sheet, int x, int y, int depth) {
        auto s = std::make_unique<SPMan>(0, sheet, y, x, depth, 0);
        s->Show();
        s->SetTransparent();
        return s;
    };
    // Three fixed sprites: Actor2 is the door the demand unit asks for, Actor3 is the gate, and
    // Actor4 is hidden during the visitor events and shown again by EvShowActor4 and mode 7.
    Actor2 = actor(18, 111, 77, 211130);
    Actor3 = actor(19, 386, 146, 166794);
    Actor4 = actor(17, 321, 182, 155812);
    Floor.Init({-18, 226}, {34, 17}, {68, 0}, {34, -17});
    // Heroine and GateActor are plain aliases of owned objects. DestroyShopScene nulls them before
    // the objects are reset.
    Heroine = HeroineFigure.get();
    GateActor = Actor3.get();
    // A route made only of kRouteEnd means no walk is planned.
    std::fill(std::begin(HeroineRoute), std::end(HeroineRoute), kRouteEnd);
    CreateShelfSlots();
    CreateFurniture();
    InvalidateSprites();
    Call(g_ShopHooks.SetSceneActive, true);
    ui::Record("place", "shop");
}

// The teardown of the scene runs only when one is built. The watch, the calendar and the message
// window are dealt with on every call, scene or not.
void TShopForm::DestroyShopScene() {
    if (SceneBuilt) {
        Call(g_ShopHooks.SetSceneActive, false);
        Heroine = nullptr;
        GateActor = nullptr;
        MixAnimation.reset();
        Companion.reset();
        Background.reset();
        HeroineFigure.reset();
        Actor2.reset();
        Actor3.reset();
        Actor4.reset();
        WalkRegions.reset();
        // Customers are cleared before the shelf slots and sprite sheets they may use are freed.
        if (DemandForm) DemandForm->ClearCustomers();
        DestroyShelfSlots();
        DestroyFurniture();
        FreeSpriteSheets();
        ClearSpriteLayers();
        // A walk left pending would otherwise fire in the next scene. The cleared picture cache
        // makes the next scene load the upstairs pictures again.
        PendingAction = PendingDelay = 0;
        roomPictures_.clear();
        SceneBuilt = 0;
    }
    Call(g_ShopHooks.DeleteWatchAndCalendar);
    Call(g_ShopHooks.HideMessageWindow);
}

void TShopForm::ShowShopScreen() {
    Show();
    Call(g_ShopHooks.ShowWatchAndCalendar);
}

// The walk steps even without a scene, so the walk code must cope with no figure; only the
// rendering needs SceneBuilt.
void TShopForm::UpdateScene() {
    StepHeroineWalk();
    if (SceneBuilt) RenderLayer(QvDib1.get(), QvDib2.get(), 0);
}

// ============================================================================ top bar

void TShopForm::MenuSystemClick() { Call(g_ShopHooks.OpenSystemMenu); }

// Outside phase 2 the button does nothing. Otherwise one game hour passes and the fashion control
// window, if open, redraws for it.
void TShopForm::MenuNextTurnClick() {
    if (TickPhase() != 2) return;
    ui::Record("command", "next turn");
    AdvanceHour();
    if (FsCtrlForm) FsCtrlForm->Redraw();
}

// While mixing hours remain, skip turns on fast-forward instead of passing a single hour.
void TShopForm::MenuSkipTurnClick() {
    if (TickPhase() != 2) return;
    if (MixHoursLeft() > 0) {
        Call(g_ShopHooks.SetFastForward);
        return;
    }
    MenuNextTurnClick();
}

void TShopForm::MenuOptionClick() { Call(g_ShopHooks.OpenOption); }

void TShopForm::ShopFormMinButtonClick() {
    if (ui::HaveApp()) ui::App().Minimize();
}

// When the shop itself is the main form, or there is none, the button does nothing.
void TShopForm::ShopFormCloseButtonClick() {
    // The main form asks whether to quit.
    if (ui::Form* main = ui::MainForm(); main && main != this) main->Close();
}

void TShopForm::SpeedButtonClick() { Call(g_ShopHooks.SetTitleBarSpeed, SpeedButton->Down()); }

bool TShopForm::FastMode() const { return SpeedButton && SpeedButton->Down(); }

// The three switches are independent: buttons on the bar and its full-screen twin, the popup menu
// opening by itself, and clicks on the floor (read by Image1MouseDown).
void TShopForm::SetShopMenus(bool buttons, bool autoPopup, bool sceneClicks) {
    for (TCHBcSpeedButton* b :
         {MenuSystem, MenuStatus, MenuNote, MenuNextTurn, MenuSkipTurn, MenuOption})
        b->SetEnabled(buttons);
    if (TitleBarForm) TitleBarForm->SetMenus(buttons);
    PopupMenu1.AutoPopup = autoPopup;
    SceneClicksEnabled = sceneClicks ? 1 : 0;
}

// Shelves can be changed only while the shop is closed. Image1MouseDown applies the same rule to
// presses on the shelf regions.
void TShopForm::SetShopOpen() {
    ShopOpen = 1;
    PM_Exhibition->Enabled = false;
}

void TShopForm::SetShopClosed() {
    ShopOpen = 0;
    PM_Exhibition->Enabled = true;
}

// Only in the full-screen layout: a pointer in the top 32 pixels shows the title-bar form, and
// anywhere lower hides it.
void TShopForm::TrackTitleBarHover(int y) {
    if (!FullScreen) return;
    Call(g_ShopHooks.ShowTitleBarForm, y < 32);
}

// Turns a control's local y into a screen y, so hovering over any control gives the same answer as
// over the scene.
void TShopForm::TrackTitleBarHoverOver(ui::Control& on, ui::ShiftState, int, int y) {
    if (ShopForm) ShopForm->TrackTitleBarHover(on.ClientToScreen({0, y}).y);
}

// ============================================================================ menus

void TShopForm::StartPending(int action, int x, int y) {
    // Refused while another action is pending, while she is walking, or when there is no scene
    // figure. Once accepted, the menus stay disabled until something downstream enables them
    // again.
    if (PendingAction != kPendingNone || !HeroineIdle() || !HeroineFigure) return;
    DisableShopMenus();
    PendingAction = action;
    WalkHeroineTo(x, y);
    HeroineFigure->User = CellCode(x, y);
}

// Target cells: the mixing desk (4,8) is the cell WalkBackToWork and EvWalkToMixing use; the door
// (0,7) is where LeaveShop places her; the bed (7,6) is the cell a floor press sends to
// PM_SleepClick.
void TShopForm::PM_ItemMixClick() { StartPending(kPendingItemMix, 4, 8); }
void TShopForm::PM_ItemListClick() { StartPending(kPendingItemList, 6, 8); }
void TShopForm::PM_BookClick() { StartPending(kPendingBook, 6, 10); }
void TShopForm::PM_ExitShopClick() { StartPending(kPendingTown, 0, 7); }
void TShopForm::GoToBed() { StartPending(kPendingBed, 7, 6); }

void TShopForm::PM_SleepClick() {
    // The message line is replaced by one full-width space before she walks to bed.
    ShowMessage(B5("　"));
    GoToBed();
}

void TShopForm::PM_SalesListClick() { OpenSalesList(); }
void TShopForm::PM_NoteClick() { OpenNote(); }
void TShopForm::PM_StatusClick() { OpenStatus(); }

// An occupied shelf opens its exhibition window; an empty one opens the list to choose an item
// from.
void TShopForm::OpenExhibitionSlot(int slot) {
    if (slot < 0 || slot >= kExhibitionSlots) return;
    if (SlotItem(slot) != kNoItem)
        OpenExhibition(slot);
    else
        OpenExhibitionList(slot);
}

// ============================================================================ clicks

void TShopForm::Image1MouseDown(ui::MouseButton button, ui::ShiftState, int x, int y) {
    // When the message window exists but is hidden, a press only brings it back and raises the
    // dialogs above the scene; the press is not used for anything else.
    if (Ask(g_ShopHooks.MessageWindowExists) && !Ask(g_ShopHooks.MessageWindowVisible)) {
        Call(g_ShopHooks.ShowMessageWindow);
        RaiseGameDialogs();
        return;
    }
    // Presses are ignored while mixing hours remain, for buttons other than the left one, while
    // scene clicks are switched off, and when no scene is built.
    if (MixHoursLeft() > 0 || button != ui::MouseButton::mbLeft || !SceneClicksEnabled ||
        !SceneBuilt)
        return;
    // Mode 7 sets FloorSettling. A press within FloorSettleMs of FloorShownAt is dropped, and the
    // first press after that window clears the flag.
    if (FloorSettling) {
        // A press in the first moments after the 2F room gave way was aimed at the room.
        if (ui::GetTickCount() - FloorShownAt < FloorSettleMs) return;
        FloorSettling = 0;
    }
    // Without walk regions every press goes straight to the floor-cell handling below.
    const int region = WalkRegions ? WalkRegions->FindRegion(x, y) : -1;
    // Regions 0..kExhibitionSlots-1 are the shelves and act only while the shop is closed. While
    // it is open they match no case below and fall through to the floor cell.
    if (!IsShopOpen() && region >= 0 && region < kExhibitionSlots) {
        OpenExhibitionSlot(region);
        return;
    }
    switch (region) {
        case kRegionItemMix:
            PM_ItemMixClick();
            return;
        case kRegionItemList:
            PM_ItemListClick();
            return;
        case kRegionBook:
            PM_BookClick();
            return;
        case kRegionNote:
            PM_NoteClick();
            return;
        case kRegionBed:
            PM_SleepClick();
            return;
        default:
            break;
    }
    // CellAt gives -1 off the diamond grid. A cell number is row × kCellsW + column, so cell 0 is
    // row 0, column 0.
    const int cell = Floor.CellAt(x, y);
    if (cell < 0) return;
    const int row = cell / DiamondF0::kCellsW, column = cell % DiamondF0::kCellsW;
    if (row < kCustomerRows) {
        if (column != 0) PM_SalesListClick();
        return;
    }
    if (!HeroineIdle() || !HeroineFigure) return;
    // Two cells are special: (7,6) is the bed and (0,7) is the door. Any other free cell is a
    // plain walk, tagged with its own cell code.
    if (column == 7 && row == 6) {
        PM_SleepClick();
    } else if (column == 0 && row == 7) {
        PM_ExitShopClick();
    } else if (IsFloorCellFree(column, row)) {
        WalkHeroineTo(column, row);
        HeroineFigure->User = CellCode(column, row);
    }
}

void TShopForm::TitleBarImageMouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
    // The developer menu opens at a fixed offset from the window's top-left corner, not at the
    // pointer.
    if (button == ui::MouseButton::mbRight && (shift & ui::ssShift) && (shift & ui::ssAlt) &&
        x >= 616 && y > 18) {
        PopupMenu2.Popup(Left() + 540, Top() + 19);
        return;
    }
    // The test matches the drag strip set in BuildTopBar. Capture is released so DragMove can take
    // the pointer, and Dragging is 1 only for the duration of that call.
    if (button == ui::MouseButton::mbLeft && x >= 4 && x < 644 && y > 3 && y < 19) {
        Dragging = 1;
        ui::ReleaseCapture();
        DragMove();
        Dragging = 0;
    }
}

// ============================================================================ developer menu

void TShopForm::DM_StatusClick() {
    // Each developer window is opened only once: a second click while its global is set does
    // nothing.
    if (DebugForm) return;
    (new TDebugForm())->Disp(0);
}

void TShopForm::DM_MarketClick() {
    if (MarketListForm) return;
    MarketListForm = new TMarketListForm();
    MarketListForm->DispMarketList();
}

void TShopForm::DM_FashonClick() {
    if (FsCtrlForm) return;
    (new TFsCtrlForm())->Disp();
}

void TShopForm::DM_DemandClick() {
    if (DemandForm) DemandForm->ShowView();
}

// ============================================================================ the heroine

void TShopForm::WalkToCounter() {
    // Under the same guards as StartPending, she walks to the counter at (6,4), tagged
    // kCounterCode.
    if (PendingAction != kPendingNone || !HeroineIdle() || !HeroineFigure) return;
    WalkHeroineTo(6, 4);
    HeroineFigure->User = kCounterCode;
}

void TShopForm::WalkBackToWork() {
    if (PendingAction != kPendingNone || !HeroineIdle() || !HeroineFigure) return;
    // With a mixing animation, whether shown or only hidden by HideMixAnimation, she goes back to
    // the desk (4,8); otherwise to the work cell (6,7).
    if (MixAnimation) {
        WalkHeroineTo(4, 8);
        HeroineFigure->User = kDeskCode;
    } else {
        WalkHeroineTo(6, 7);
        HeroineFigure->User = kWorkCode;
    }
}

int TShopForm::HeroineWalkState() {
    // Once she has stopped (counter below zero) at the desk while a mixing animation exists, the
    // animation is shown again in her place. It was hidden when she left for the counter.
    if (MixAnimation && HeroineFigure && HeroineWalkCounter() < 0 &&
        HeroineFigure->User == kDeskCode)
        ShowMixAnimation();
    return HeroineWalkCounter();
}

void TShopForm::ShopPendingAction() {
    // After a turn to face the target, one call is skipped, so the turned figure is painted before
    // the window opens. From arrival: the turn, then a skipped call, then the window.
    if (PendingDelay > 0) {
        --PendingDelay;
        return;
    }
    if (PendingAction == kPendingNone || !HeroineIdle() || !HeroineFigure) return;
    const int action = PendingAction;
    const int facing = PendingFacing(action);
    if (facing >= 0) {
        if (HeroineFigure->Direction() != facing) {
            HeroineFigure->SetDirection(facing);
            InvalidateSprites();
            PendingDelay = 1;
            return;
        }
        // The action is cleared before the window opens, so any scene step that runs while it is
        // open finds nothing pending.
        PendingAction = kPendingNone;
        switch (action) {
            case kPendingItemMix:
                OpenItemMixList();
                break;
            case kPendingItemList:
                OpenItemList();
                break;
            case kPendingBook:
                OpenGameBook();
                break;
            case kPendingMixing:
                StartMixAnimation();
                break;
            default:
                break;
        }
        InvalidateSprites();
        return;
    }
    // Bed plays the stairs sound and starts the supper mode upstairs. Town plays its sound
    // synchronously, shows the map, hides this form and parks her at the door for her return.
    if (action == kPendingBed) {
        HookPlaySound(kSoundStairs);
        PendingAction = kPendingNone;
        StartShop2FMode(1);
    } else if (action == kPendingTown) {
        PlayShopSound(kSoundToTown, true);
        ui::Record("place", "town");
        Call(g_ShopHooks.ShowMap);
        Hide();
        LeaveShop();
        PendingAction = kPendingNone;
    }
}

// She is placed at the door cell facing 1, and the scene is stepped once so the placement is
// drawn.
void TShopForm::LeaveShop() {
    if (!HeroineFigure) return;
    HeroineFigure->PlaceAt(0, 7);
    HeroineFigure->SetDirection(1);
    HeroineFigure->User = kDoorCode;
    InvalidateSprites();
    UpdateScene();
}

// ============================================================================ upstairs

void TShopForm::Pause(std::uint32_t ms, const char* why) {
    if (ui::HaveApp()) ui::App().Delay(ms, why);
}

// Only the 640×480 area from x 4 is blacked out, and the picture is marked changed so the repaint
// shows it at once.
void TShopForm::FillBlack(ui::Image* image) {
    ui::Canvas& c = image->GetCanvas();
    c.Brush.Style = ui::BrushStyle::bsSolid;
    c.Brush.Color = ui::clBlack;
    c.FillRect(ui::Rect{4, 0, 644, 480});
    image->Picture().Changed();
    image->Repaint();
}

void TShopForm::ShowRoom(const ui::Bitmap& room) {
    // Shown at the pump's next paint (the animations' frames ask for it at once).
    Shop2FImage->SetPicture(room);
}

void TShopForm::FadeToShop2F() {
    ShowMessage(B5("　"));
    // The message line is cleared even when the room is already up; only the fade is skipped then.
    if (Shop2FPanel->Visible()) return;
    // The floor goes black for 500 ms and the messages are pumped, so the black is on screen
    // before the room replaces it.
    FillBlack(Image1);
    Pause(500, "FadeToShop2F");
    if (ui::HaveApp()) ui::App().ProcessMessages();
    ShowRoom(RoomPicture("Shop_2F.bmp"));
    Shop2FPanel->Show();
    Shop2FPanel->BringToFront();
}

const ui::Bitmap& TShopForm::RoomPicture(const std::string& name) {
    // Each name is loaded once per scene, failures included, so a missing member is reported once
    // until DestroyShopScene clears the cache. A missing Shop_2F.bmp becomes a blank picture of
    // the scene's size, so the frames always have a room to draw on.
    auto it = roomPictures_.find(name);
    if (it == roomPictures_.end()) {
        ui::Bitmap b = LoadPackPicture(name);
        if (b.Empty() && name == "Shop_2F.bmp") b = ui::Bitmap(kSceneWidth, kSceneHeight);
        if (!b.Empty()) b.SetFormat(ui::PixelFormat::pf24bit);
        it = roomPictures_.emplace(name, std::move(b)).first;
    }
    return it->second;
}

void TShopForm::Frame2F(const char* name, int frame, ui::Rect from, ui::Rect to) {
    // Sixteen characters hold every name built here: "Bed%02d.bmp" with frame 11 gives
    // "Bed11.bmp", and "Eat%d.bmp" with frame 3 gives "Eat3.bmp".
    char member[16];
    std::snprintf(member, sizeof member, name, frame);
    // The room with the frame's part drawn over it (pictures reuse the buffers of the
    // last frame's, so a frame maps no new memory).
    ui::Bitmap part = RoomPicture(member);
    ui::Bitmap room = RoomPicture("Shop_2F.bmp");
    // When a frame picture is missing, the plain room is shown instead.
    if (!part.Empty()) room.GetCanvas().CopyRect(to, part.GetCanvas(), from);
    ShowRoom(room);
}

void TShopForm::DrawShop2FBed(int frame) {
    // The 90×108 bed part goes to (17,116)-(107,224), the same size at that place.
    Frame2F("Bed%02d.bmp", frame, ui::Rect{0, 0, 90, 108}, ui::Rect{17, 116, 107, 224});
}

void TShopForm::DrawShop2FEat(int frame) {
    // The 100×130 eating part goes to (314,188)-(414,318).
    Frame2F("Eat%d.bmp", frame, ui::Rect{0, 0, 100, 130}, ui::Rect{314, 188, 414, 318});
}

void TShopForm::StartShop2FMode(int mode) {
    // Upstairs, no walk of the shop floor goes on: one still pending (a scene that sent
    // her to bed before the night did) would otherwise fire in a later scene.
    PendingAction = kPendingNone;
    PendingDelay = 0;
    Shop2FDivider = 0;
    // Modes: 1 supper, 2 bed, 3 night, 4 save, 5 getting up, 6 breakfast, 7 down to the floor, 0
    // none. Modes 2 and 5 start their sound before the 500 ms fade, while modes 1 and 6 start it
    // after the room is shown.
    Shop2FMode = mode;
    switch (mode) {
        case 1:
            // At supper the visitor of an event is dropped from the shop.
            if (DemandForm) DemandForm->DropEventVisitor();
            FadeToShop2F();
            HookPlaySound(kSoundSupper);
            Shop2FCounter = 0;
            Call(g_ShopHooks.ResetTickPhase);
            ui::Record("picture", "2F supper");
            break;
        case 2:
            HookPlaySound(kSoundIntoBed);
            FadeToShop2F();
            Shop2FCounter = 0;
            Call(g_ShopHooks.ResetTickPhase);
            ui::Record("picture", "2F bed");
            break;
        case 5:
            HookPlaySound(kSoundWakeUp);
            Call(g_ShopHooks.ResetTickPhase);
            FadeToShop2F();
            Shop2FCounter = 0;
            ui::Record("picture", "2F getting up");
            break;
        case 6:
            FadeToShop2F();
            HookPlaySound(kSoundSupper);
            Shop2FCounter = 0;
            Call(g_ShopHooks.ResetTickPhase);
            ui::Record("picture", "2F breakfast");
            break;
        case 7:
            FillBlack(Shop2FImage);
            Pause(500, "Shop2F back down");
            if (ui::HaveApp()) ui::App().ProcessMessages();
            // Mode 7 finishes at once and stepping nothing, so the mode returns to 0 here rather
            // than in StepShop2F.
            Shop2FMode = 0;
            // She comes down to a new day: a walk or menu action set on the floor before
            // she went up (a bed walk begun as she came home late) is dropped, or it
            // would take her back upstairs or hold the menus closed.
            PendingAction = PendingDelay = 0;
            std::fill(std::begin(HeroineRoute), std::end(HeroineRoute), kRouteEnd);
            if (HeroineFigure) {
                HeroineFigure->WaitTicks = -1;
                HeroineFigure->PlaceAt(6, 6);
                HeroineFigure->SetDirection(3);
                HeroineFigure->User = kGateInCode;
            }
            InvalidateSprites();
            UpdateScene();
            if (Actor4) Actor4->Show();
            Shop2FPanel->Hide();
            // From here, Image1MouseDown ignores presses for FloorSettleMs.
            FloorShownAt = ui::GetTickCount();
            FloorSettling = 1;
            ui::Record("picture", "shop");
            break;
        default:
            // Modes 3 and 4 need no setup; StepShop2F does their work.
            if (mode == 3) ui::Record("picture", "2F night");
            break;
    }
}

void TShopForm::StepShop2F() {
    // The divider halves the rate. At normal speed it goes 0 (act), 1 (skip), then wraps to 0. In
    // fast mode it goes 0, then 2, which wraps to 0, so every call acts.
    if (Shop2FDivider == 0) {
        switch (Shop2FMode) {
            case 1:
                // Frames 1..23 cycle through Eat0..Eat5; at 24 she goes to bed. Shop2FImageClick
                // sets the counter to 100 to jump there.
                ++Shop2FCounter;
                if (Shop2FCounter < 24)
                    DrawShop2FEat(Shop2FCounter % 6);
                else
                    StartShop2FMode(2);
                break;
            case 2:
                // Frames Bed00..Bed05 are shown one per step, then Bed05 is drawn again and the
                // night begins.
                DrawShop2FBed(Shop2FCounter);
                ++Shop2FCounter;
                if (Shop2FCounter >= 6) {
                    DrawShop2FBed(5);
                    StartShop2FMode(3);
                }
                break;
            case 3:
                // One game hour passes per step until the clock reads 8, the hour the game saves
                // at.
                AdvanceHour();
                if (GameHour() == 8) StartShop2FMode(4);
                break;
            case 4:
                // The save runs through the hook, so a replaced save flow is honoured. Waking
                // follows whether or not a save happened.
                Call(g_ShopHooks.SaveGameFlow);
                StartShop2FMode(5);
                break;
            case 5:
                // The counter runs 0..6, showing Bed05..Bed11. The mode is then set to 0 directly,
                // so the room stays on screen; a loaded game enters this same mode through
                // StartShop2FMode(5).
                DrawShop2FBed(Shop2FCounter + 5);
                ++Shop2FCounter;
                if (Shop2FCounter >= 7) Shop2FMode = 0;
                break;
            case 6:
                // Like supper, but at 24 (or after a skipping click) breakfast ends: an hour
                // passes and she goes down to the floor.
                ++Shop2FCounter;
                if (Shop2FCounter >= 24) {
                    HookPlaySound(kSoundBreakfastDone);
                    AdvanceHour();
                    StartShop2FMode(7);
                } else {
                    DrawShop2FEat(Shop2FCounter % 6);
                }
                break;
            default:
                break;
        }
    }
    Shop2FDivider += FastMode() ? 2 : 1;
    if (Shop2FDivider > 1) Shop2FDivider = 0;
}

void TShopForm::Shop2FImageClick() {
    if (Ask(g_ShopHooks.MessageWindowExists) && !Ask(g_ShopHooks.MessageWindowVisible)) {
        Call(g_ShopHooks.ShowMessageWindow);
        RaiseGameDialogs();
        return;
    }
    // A click skips only the eating animations; other modes ignore it.
    if (Shop2FMode == 1 || Shop2FMode == 6) Shop2FCounter = 100;
}

// ============================================================================ shop actions

void TShopForm::WaitHeroineIdle() {
    // The wait is bounded by kMaxWaitSteps and stops at once if the scene is destroyed meanwhile.
    // Customers keep moving too. Without an application there is no pumping or pause, so the loop
    // simply steps.
    for (int step = 0; step < kMaxWaitSteps && SceneBuilt && !HeroineIdle(); ++step) {
        if (DemandForm) DemandForm->UpdateCustomers(false);
        UpdateScene();
        if (!ui::HaveApp()) continue;
        // The pass paints what changed; the update presents anything left.
        ui::App().ProcessMessages();
        Update();
        Pause(kShopStepMs, "shop walk");
    }
}

// Each frame is drawn, pumped and shown, then held for ms milliseconds.
void TShopForm::PlayFrame(void (TShopForm::*draw)(int), int frame, std::uint32_t ms) {
    (this->*draw)(frame);
    if (ui::HaveApp()) ui::App().ProcessMessages();
    Update();
    Pause(ms, "shop animation");
}

void TShopForm::EvPlaceAtDoor() {
    // The door sprite Actor4 is hidden while she and the companion stand at (2,7) and beside it.
    // EvShowActor4 undoes this.
    if (!HeroineFigure) return;
    if (Actor4) Actor4->Hide();
    HeroineFigure->PlaceAt(2, 7);
    HeroineFigure->SetDirection(1);
    HeroineFigure->User = CellCode(2, 7);
    // The shop visitor's figure (figure 1, sheet 2) comes in beside her.
    Companion = std::make_unique<Figure>(1, 3, 3, 7);
    InvalidateSprites();
    UpdateScene();
    if (ui::HaveApp()) ui::App().ProcessMessages();
    Repaint();
}

void TShopForm::EvEatAnimation() {
    // The room fades in, the first eating frame is held 1 s, then 24 frames run at 100 ms each:
    // 3.4 s after the fade.
    FadeToShop2F();
    PlayFrame(&TShopForm::DrawShop2FEat, 0, 1000);
    for (int i = 0; i < 24; ++i) PlayFrame(&TShopForm::DrawShop2FEat, i % 6, 100);
}

void TShopForm::EvWalkToMixing() {
    // The walk to the desk is queued as the mixing action, but only when nothing else is pending.
    // It ends in StartMixAnimation once ShopPendingAction runs after her arrival; the wait itself
    // only steps the walk.
    if (PendingAction == kPendingNone && HeroineIdle() && HeroineFigure) {
        PendingAction = kPendingMixing;
        WalkHeroineTo(4, 8);
        HeroineFigure->User = kDeskCode;
    }
    WaitHeroineIdle();
}

void TShopForm::EvWakeUp() {
    // Bed05 is held 1 s, then Bed06..Bed11 at 100 ms each. The fast version below holds every
    // frame 30 ms.
    FadeToShop2F();
    PlayFrame(&TShopForm::DrawShop2FBed, 5, 1000);
    for (int f = 6; f <= 11; ++f) PlayFrame(&TShopForm::DrawShop2FBed, f, 100);
}

void TShopForm::EvWakeUpFast() {
    FadeToShop2F();
    PlayFrame(&TShopForm::DrawShop2FBed, 5, 30);
    for (int f = 6; f <= 11; ++f) PlayFrame(&TShopForm::DrawShop2FBed, f, 30);
}

void TShopForm::EvWalkToDoor() {
    // Unlike the menu actions, this walk ignores a pending action and queues none: it only moves
    // her to the door and waits.
    if (HeroineIdle() && HeroineFigure) {
        WalkHeroineTo(0, 7);
        HeroineFigure->User = kDoorCode;
    }
    WaitHeroineIdle();
}

void TShopForm::EvEnterShop() {
    // She appears at (1,7) beside the door, is drawn there once, then walks to (4,7), and the call
    // blocks until she stops.
    if (!HeroineFigure) return;
    if (Actor4) Actor4->Hide();
    if (DemandForm) DemandForm->AddShopVisitor();
    HeroineFigure->PlaceAt(1, 7);
    HeroineFigure->SetDirection(1);
    HeroineFigure->User = CellCode(1, 7);
    InvalidateSprites();
    UpdateScene();
    WalkHeroineTo(4, 7);
    HeroineFigure->User = kHomeCode;
    WaitHeroineIdle();
}

void TShopForm::EvStopMixing() { StopMixAnimation(); }

void TShopForm::EvShowActor4() {
    // The companion from EvPlaceAtDoor leaves and the door sprite returns.
    Companion.reset();
    if (Actor4) Actor4->Show();
    InvalidateSprites();
}

void TShopForm::EvFadeOut2F() {
    // The reverse of FadeToShop2F: the room goes black for 500 ms, then its panel hides to reveal
    // the floor.
    FillBlack(Shop2FImage);
    Pause(500, "EvFadeOut2F");
    if (ui::HaveApp()) ui::App().ProcessMessages();
    Shop2FPanel->Hide();
}

// ============================================================================ mixing animation

void StartMixAnimation() {
    // At most one mixing animation, and only in a built scene. The heroine is hidden for as long
    // as it runs, because the looping animation shows her at the desk.
    if (!ShopForm || ShopForm->MixAnimation || !ShopForm->SceneBuilt) return;
    if (ShopForm->HeroineFigure) ShopForm->HeroineFigure->Hide();
    auto s = std::make_unique<SPMan>(0, kMixSheet, 192, 388, 16, 0);
    s->Show();
    s->SetTransparent();
    s->StartAnimation(1, SPM_LOOP);
    ShopForm->MixAnimation = std::move(s);
    InvalidateSprites();
}

void StopMixAnimation() {
    // Stopping destroys the animation, so HasMixAnimation becomes false and WalkBackToWork goes to
    // the work cell again.
    if (!ShopForm || !ShopForm->MixAnimation) return;
    ShopForm->MixAnimation.reset();
    if (ShopForm->HeroineFigure) ShopForm->HeroineFigure->Show();
    InvalidateSprites();
}

void HideMixAnimation() {
    // Hiding keeps the animation object, so the desk remains her place to return to.
    // HeroineWalkState shows it again when she arrives there.
    if (!ShopForm || !ShopForm->MixAnimation) return;
    ShopForm->MixAnimation->Hide();
    if (ShopForm->HeroineFigure) ShopForm->HeroineFigure->Show();
    InvalidateSprites();
}

void ShowMixAnimation() {
    if (!ShopForm || !ShopForm->MixAnimation) return;
    if (ShopForm->HeroineFigure) ShopForm->HeroineFigure->Hide();
    ShopForm->MixAnimation->Show();
    InvalidateSprites();
}

// True from StartMixAnimation until StopMixAnimation or the scene's teardown, whether the
// animation is shown or hidden.
bool HasMixAnimation() { return ShopForm && ShopForm->MixAnimation != nullptr; }
