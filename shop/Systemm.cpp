/*
 * Builds the system menu dialog with three picture buttons: load a saved game, return to the
 * title, and quit through the shop window. The form records itself in SystemMForm while it is
 * alive. OpenSystemMenu reuses an existing form and only places and shows it again, unlike
 * OpenStatus, which leaves an open status form alone.
 */
#include "shop/Systemm.h"

#include "core/Hooks.h"
#include "platform/Transcript.h"
#include "shop/Demand.h"
#include "shop/Saveloadlist.h"
#include "shop/Shop.h"

namespace {

constexpr int kWidth = 215;
constexpr int kHeight = 169;
constexpr int kButtonWidth = 107;
constexpr int kButtonHeight = 23;

// The three buttons' sheet (strips 23 px apart), loaded on first use.
TCHBmpContainer& SystemButtonImg() {
    static TCHBmpContainer sheet;
    static bool loaded = false;
    if (!loaded) {
        // loaded is set before the attempt, so a failed load is logged once and not retried; later
        // calls return the sheet as that attempt left it.
        loaded = true;
        if (!sheet.LoadFromResource("SystemButtonImg.bmp"))
            ui::Record("error", "system menu button pictures missing");
    }
    return sheet;
}

}  // namespace

TSystemMForm::TSystemMForm()
    : TGameDialog(kWidth, kHeight, kPosSystemM, CaptionStrip(8, 206, 8, 34)) {
    Name = "SystemMForm";
    SystemMForm = this;
    LoadBackground("DlgSystemM.bmp");
    auto button = [this](const char* name, int top, int stripTop) {
        return MakeStripButton(SystemButtonImg(), 52, top, kButtonWidth, kButtonHeight, name,
                               stripTop);
    };
    // Each strip top is a multiple of kButtonHeight (0, 23 and 46), picking one row of the shared
    // sheet per button.
    LoadButton = button("LoadButton", 48, 0);
    TitleButton = button("TitleButton", 75, 23);
    GameExitButton = button("GameExitButton", 102, 46);
    LoadButton->OnClick = [this](ui::Control&) { LoadButtonClick(); };
    TitleButton->OnClick = [this](ui::Control&) { TitleButtonClick(); };
    GameExitButton->OnClick = [this](ui::Control&) { GameExitButtonClick(); };
}

TSystemMForm::~TSystemMForm() { ClearFormVariable(); }

void TSystemMForm::ClearFormVariable() {
    if (SystemMForm == this) SystemMForm = nullptr;
}

void TSystemMForm::DispSystemM() {
    Place();
    Show();
    ui::Record("window", "system menu");
}

void TSystemMForm::LoadButtonClick() {
    // The menu hides during the load flow and is shown again, with nothing else changed, when
    // LoadGameFlow returns false.
    Hide();
    if (!LoadGameFlow()) {
        Show();
        return;
    }
    // After a successful load, the demand window's customers are cleared and ShopForm's second and
    // third actors stop animating before the menu closes. Null actors are skipped.
    if (DemandForm) DemandForm->ClearCustomers();
    if (ShopForm) {
        for (SPMan* actor : {ShopForm->Actor2.get(), ShopForm->Actor3.get()}) {
            if (!actor) continue;
            actor->ClearAnimating();
            actor->StopAnimation();
        }
    }
    CloseButtonClick();
}

void TSystemMForm::TitleButtonClick() {
    // Closes the menu first, then hides the message window, then tears down the shop scene before
    // the title is shown over it.
    CloseButtonClick();
    Call(g_ShopHooks.HideMessageWindow);
    if (ShopForm) {
        ShopForm->DestroyShopScene();
        ShopForm->ShowTitle();
    }
}

void TSystemMForm::GameExitButtonClick() {
    if (ShopForm) ShopForm->ShopFormCloseButtonClick();
}

void OpenSystemMenu() {
    if (!SystemMForm) new TSystemMForm();
    SystemMForm->DispSystemM();
}
