// The title screen of the shop window: the title picture with its six text labels (the
// opening, a new game, continue from a slot, the recipe book, the album, the screen
// mode), laid over the scene on TitlePanel.
#include "core/Hooks.h"
#include "core/Register.h"
#include "platform/Application.h"
#include "platform/Big5.h"
#include "platform/Random.h"
#include "platform/Transcript.h"
#include "shop/Book.h"
#include "shop/GameDialog.h"
#include "shop/GameState.h"
#include "shop/Main.h"
#include "shop/Shop.h"
#include "town/Evsrvfm.h"

namespace {

// Label tops run 24 px apart from 322 to 442, leaving 3 px between labels 21 px high.
constexpr int kLabelLeft = 275;
constexpr int kLabelWidth = 93;
constexpr int kLabelHeight = 21;
constexpr int kLabelTop[6] = {322, 346, 370, 394, 418, 442};
const char* const kLabelNames[6] = {"TitleOpeningButton",  "TitleStartButton",
                                    "TitleContinueButton", "TitleBookButton",
                                    "TitleAlbumButton",    "TitleScreenModeButton"};
const char* const kLabelCaptions[6] = {"開頭動畫", "新的遊戲", "讀取進度",
                                       "魔法圖鑑", "事件相簿", "畫面模式"};
constexpr ui::TColor kGrey = 0x808080;
constexpr ui::TColor kBlack = 0x000000;

constexpr int kOpeningCount = 6;
constexpr int kSoundNewGame = 62;
constexpr int kSoundBook = 64;

// Does nothing when no event server exists; the true flag is passed on to its PlayMusic.
void PlayMusic(TrackId track) {
    if (EventServerDbg) EventServerDbg->PlayMusic(track, true);
}

// The recipe book in title mode, and the title's labels again when it closes.
void OpenTitleBook() { OpenBook(1); }
bool TitleBookOpen() { return BookForm != nullptr; }
void ShowTitleButtonsAgain() {
    if (ShopForm) ShopForm->ShowTitleButtons(true);
}
void OpenAlbum() {
    if (ShopForm) ShopForm->TitleAlbumButtonClick();
}

}  // namespace

void TShopForm::BuildTitle() {
    // Each hook is set only if it is empty, so one installed elsewhere is kept. ReleaseTitleHooks
    // later clears only the hooks that still point here.
    if (!g_ShopHooks.OpenTitleBook) g_ShopHooks.OpenTitleBook = &OpenTitleBook;
    if (!g_ShopHooks.TitleBookOpen) g_ShopHooks.TitleBookOpen = &TitleBookOpen;
    if (!ShowTitleButtonsHook) ShowTitleButtonsHook = &ShowTitleButtonsAgain;
    if (!g_ShopHooks.OpenAlbum) g_ShopHooks.OpenAlbum = &OpenAlbum;
    TitleImage->OnClick = [this](ui::Control&) { TitleImageClick(); };
    TitleImage->OnMouseMove = [this](ui::Control&, ui::ShiftState, int, int y) {
        TitleImageMouseMove(y);
    };
    TitleImage->SetPicture(LoadPackPicture("Title.bmp"));
    ui::Label** slots[6] = {&TitleOpeningButton, &TitleStartButton, &TitleContinueButton,
                            &TitleBookButton,    &TitleAlbumButton, &TitleScreenModeButton};
    for (int k = 0; k < 6; ++k) {
        auto* l = ui::Add<ui::Label>(TitlePanel, kLabelNames[k], B5(kLabelCaptions[k]), kLabelLeft,
                                     kLabelTop[k], kLabelWidth, kLabelHeight);
        l->SetAutoSize(false);
        // Tag holds the label's index, which TitleOpeningButtonMouseMove compares to pick the one
        // label drawn black.
        l->Tag = k;
        l->SetTransparent(true);
        l->SetAlignment(ui::Alignment::taCenter);
        l->SetFontName(B5("標楷體"));
        l->SetFontHeight(21);
        l->SetFontBold(true);
        l->SetFontColor(kGrey);
        l->OnMouseMove = [this, k](ui::Control&, ui::ShiftState, int, int) {
            TitleOpeningButtonMouseMove(k);
        };
        l->Hide();
        *slots[k] = l;
        TitleLabels[k] = l;
    }
    TitleOpeningButton->OnClick = [this](ui::Control&) { TitleOpeningButtonClick(); };
    TitleStartButton->OnClick = [this](ui::Control&) { TitleStartButtonClick(); };
    TitleContinueButton->OnClick = [this](ui::Control&) { TitleContinueButtonClick(); };
    TitleBookButton->OnClick = [this](ui::Control&) { TitleBookButtonClick(); };
    TitleAlbumButton->OnClick = [this](ui::Control&) { TitleAlbumButtonClick(); };
    TitleScreenModeButton->OnClick = [this](ui::Control&) { TitleScreenModeButtonClick(); };
}

void TShopForm::ShowTitle() {
    DisableShopMenus();
    if (!OpeningPlayed) {
        // The first title since start-up or since an ending opens with a random opening.
        const int n = ui::Rand() % kOpeningCount + 1;
        ui::Record("opening", std::to_string(n));
        Call(g_ShopHooks.PlayOpening, n);
        // Set after the first play, so later returns to the title skip the opening until the flag
        // is cleared again.
        OpeningPlayed = 1;
    }
    // Every return to the title resets all labels to grey and hidden, so a hover colour or a shown
    // menu from last time does not carry over; a click on the picture shows them.
    for (ui::Label* l : TitleLabels) {
        l->SetFontColor(kGrey);
        l->Hide();
    }
    TitlePanel->Show();
    TitlePanel->SetEnabled(true);
    Show();
    Repaint();
    ui::Record("picture", "title");
    PlayMusic(track::TitleMusic);
}

void TShopForm::ShowTitleButtons(bool show) {
    bool unlocked = false;
    // The book label shows only if at least one item was ever unlocked; with no items the loop
    // leaves unlocked false. Once unlocked is true, the || skips further IsEverUnlocked calls,
    // though the loop still runs to the end.
    for (ItemId i : AllItems()) unlocked = unlocked || IsEverUnlocked(i);
    for (ui::Label* l : TitleLabels) l->SetVisible(show && (l != TitleBookButton || unlocked));
    if (show) ui::Record("menu", "title");
}

void TShopForm::TitleImageClick() {
    // While the book is open, a click on the picture does nothing, so the labels stay hidden
    // behind it.
    if (Ask(g_ShopHooks.TitleBookOpen)) return;
    ShowTitleButtons(true);
}

void TShopForm::TitleImageMouseMove(int y) {
    TrackTitleBarHover(y);
    // Moving over the picture itself, off every label, returns all labels to grey.
    for (ui::Label* l : TitleLabels) l->SetFontColor(kGrey);
}

void TShopForm::TitleOpeningButtonMouseMove(int index) {
    for (ui::Label* l : TitleLabels) l->SetFontColor(l->Tag == index ? kBlack : kGrey);
}

void TShopForm::TitleOpeningButtonClick() {
    if (EventServerDbg) EventServerDbg->StopMusic();
    // Replays opening 1 rather than a random one, then restarts the title music that the stop cut.
    Call(g_ShopHooks.PlayOpening, 1);
    PlayMusic(track::TitleMusic);
}

void TShopForm::TitleStartButtonClick() {
    ui::Record("command", "new game");
    if (EventServerDbg) EventServerDbg->NewGameReset();
    // The panel is disabled before the scene is built, so further clicks on the labels are ignored
    // while the new game starts.
    TitlePanel->SetEnabled(false);
    PlayShopSound(kSoundNewGame, true);
    BuildShopScene();
    UpdateScene();
    // Without the story: the day begins.
    CallOr(g_ShopHooks.RunPrologue, [] { Call(g_ShopHooks.ShowMessageWindow); });
    TitlePanel->Hide();
    Shop2FPanel->Hide();
    ShowShopScreen();
    if (MainForm) MainForm->ResumeTicks();
}

void TShopForm::TitleContinueButtonClick() {
    ui::Record("command", "continue");
    ShowTitleButtons(false);
    // The scene is built before the load flow that fills it. When Ask returns false, the scene is
    // destroyed again and the labels come back, leaving the title as it was.
    BuildShopScene();
    if (!Ask(g_ShopHooks.LoadFromListFlow)) {
        DestroyShopScene();
        ShowTitleButtons(true);
        return;
    }
    TitlePanel->SetEnabled(false);
    if (EventServerDbg) EventServerDbg->PlaySeasonMusic();
    UpdateScene();
    TitlePanel->Hide();
    ShowShopScreen();
    Call(g_ShopHooks.ShowMessageWindow);
    if (MainForm) MainForm->ResumeTicks();
}

void TShopForm::TitleBookButtonClick() {
    // The labels are hidden before the book opens; if the book is already open, it is not opened a
    // second time.
    ShowTitleButtons(false);
    PlayShopSound(kSoundBook);
    if (Ask(g_ShopHooks.TitleBookOpen)) return;
    Call(g_ShopHooks.OpenTitleBook);
}

void TShopForm::TitleScreenModeButtonClick() {
    // Without the option window (the title alone, in a test): the display alone.
    CallOr(g_ShopHooks.ToggleScreenMode, [] {
        if (ui::HaveApp()) ui::App().SetFullScreen(!ui::App().IsFullScreen());
    });
}

void TShopForm::ReleaseTitleHooks() {
    // Only hooks still holding this file's functions are cleared, so a hook replaced by another
    // owner survives.
    if (g_ShopHooks.OpenTitleBook == &OpenTitleBook) g_ShopHooks.OpenTitleBook = nullptr;
    if (g_ShopHooks.TitleBookOpen == &TitleBookOpen) g_ShopHooks.TitleBookOpen = nullptr;
    if (ShowTitleButtonsHook == &ShowTitleButtonsAgain) ShowTitleButtonsHook = nullptr;
    if (g_ShopHooks.OpenAlbum == &OpenAlbum) g_ShopHooks.OpenAlbum = nullptr;
}
