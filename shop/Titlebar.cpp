/*
 * Provides the borderless, always-on-top 640 by 32 strip that serves as the top bar in full
 * screen. It holds the title-bar picture, six menu buttons, minimise, close and a speed toggle,
 * and each click forwards to ShopForm when that exists. The constructor records the form in
 * TitleBarForm and installs two hooks, through which the rest of the game shows or hides the bar
 * and sets its speed button. The destructor removes those hooks only if they are still its own.
 */
#include "shop/Titlebar.h"

#include "shop/Shop.h"
#include "shop/ShopSkin.h"

TTitleBarForm* TitleBarForm = nullptr;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 32;

void HookShowTitleBar(bool show) {
    if (!TitleBarForm) return;
    // A request to show is honoured only while ShopForm is visible; otherwise the bar is hidden
    // even when show is true.
    if (show && ShopForm && ShopForm->Visible())
        TitleBarForm->Show();
    else
        TitleBarForm->Hide();
}

void HookSetTitleBarSpeed(bool down) {
    // Sets the bar's speed button from outside; SpeedButtonClick copies the state the other way,
    // into ShopForm's own button.
    if (TitleBarForm) TitleBarForm->SpeedButton->SetDown(down);
}

}  // namespace

TTitleBarForm::TTitleBarForm() {
    Name = "TitleBarForm";
    TitleBarForm = this;
    SetBorderStyle(ui::BorderStyle::bsNone);
    SetFormStyle(ui::FormStyle::fsStayOnTop);
    EraseBackground = false;
    SetBounds(0, 0, kWidth, kHeight);
    TitleBarImage = ui::Add<ui::Image>(this, "TitleBarImage", 0, 0, kWidth, kHeight);
    // Without a ShopForm the image stays without a picture, since the pack loader belongs to that
    // form.
    if (ShopForm) TitleBarImage->SetPicture(ShopForm->LoadPackPicture("TitleBar.bmp"));
    TShopSkinSheets& sheets = ShopSheets();
    auto button = [this](TCHBmpContainer& sheet, const char* name, int l, int t, int w, int h,
                         int top) { return MakeTopBarButton(*this, sheet, name, l, t, w, h, top); };
    TCHBcSpeedButton** slots[6] = {&MenuSystem,   &MenuStatus,   &MenuNote,
                                   &MenuNextTurn, &MenuSkipTurn, &MenuOption};
    for (int k = 0; k < 6; ++k) {
        const TopBarButton& t = kTopBarButtons[k];
        // The bar sits 4 px further left and up than the window-mode top bar.
        *slots[k] = button(sheets.MainMenuImg, t.name, t.left - 4, t.top - 4, t.width, t.height,
                           t.stripTop);
    }
    MenuSystem->OnClick = [](ui::Control&) {
        if (ShopForm) ShopForm->MenuSystemClick();
    };
    MenuStatus->OnClick = [](ui::Control&) {
        if (ShopForm) ShopForm->MenuStatusClick();
    };
    MenuNote->OnClick = [](ui::Control&) {
        if (ShopForm) ShopForm->MenuNoteClick();
    };
    MenuNextTurn->OnClick = [](ui::Control&) {
        if (ShopForm) ShopForm->MenuNextTurnClick();
    };
    MenuSkipTurn->OnClick = [](ui::Control&) {
        if (ShopForm) ShopForm->MenuSkipTurnClick();
    };
    MenuOption->OnClick = [](ui::Control&) {
        if (ShopForm) ShopForm->MenuOptionClick();
    };
    // Minimise and close share one sheet, at strip tops 0 and 10; the minimise button is created
    // disabled.
    CHBcSpeedButton1 = button(sheets.MainMinCloseButton, "CHBcSpeedButton1", 611, 3, 12, 10, 0);
    CHBcSpeedButton1->SetEnabled(false);
    CHBcSpeedButton1->OnClick = [](ui::Control&) {
        if (ShopForm) ShopForm->ShopFormMinButtonClick();
    };
    ShopFormCloseButton =
        button(sheets.MainMinCloseButton, "ShopFormCloseButton", 625, 3, 12, 10, 10);
    ShopFormCloseButton->OnClick = [](ui::Control&) {
        if (ShopForm) ShopForm->ShopFormCloseButtonClick();
    };
    SpeedButton = button(sheets.SpeedChangeButton, "SpeedButton", 616, 17, 22, 13, 0);
    // Group index 1 together with AllowAllUp lets this lone button toggle between down and up.
    SpeedButton->SetGroupIndex(1);
    SpeedButton->SetAllowAllUp(true);
    SpeedButton->OnClick = [this](ui::Control&) { SpeedButtonClick(); };
    // The pointer anywhere on the bar is in the top rows: each move there shows the bar
    // again, which brings it to the front, above a clock or calendar shown since.
    for (ui::Control* c : Controls()) c->OnMouseMove = &TShopForm::TrackTitleBarHoverOver;
    // These hooks are installed unconditionally, so the newest bar replaces any earlier one; the
    // destructor checks before clearing.
    g_ShopHooks.ShowTitleBarForm = &HookShowTitleBar;
    g_ShopHooks.SetTitleBarSpeed = &HookSetTitleBarSpeed;
}

TTitleBarForm::~TTitleBarForm() {
    if (g_ShopHooks.ShowTitleBarForm == &HookShowTitleBar) g_ShopHooks.ShowTitleBarForm = nullptr;
    if (g_ShopHooks.SetTitleBarSpeed == &HookSetTitleBarSpeed)
        g_ShopHooks.SetTitleBarSpeed = nullptr;
    // Cleared last and only if it still names this form, so a newer bar keeps its entry.
    if (TitleBarForm == this) TitleBarForm = nullptr;
}

void TTitleBarForm::SpeedButtonClick() {
    if (ShopForm) ShopForm->SpeedButton->SetDown(SpeedButton->Down());
}

// Only the six menu buttons change; minimise, close and speed keep their state.
void TTitleBarForm::SetMenus(bool enabled) {
    for (TCHBcSpeedButton* b :
         {MenuSystem, MenuStatus, MenuNote, MenuNextTurn, MenuSkipTurn, MenuOption})
        b->SetEnabled(enabled);
}
