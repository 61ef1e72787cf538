/*
 * A small floating clock window shaped from its background picture: a dial face for the game hour,
 * an overlay layer stepped through during an hour change, and a sign shown while the shop is open.
 * DispWatch places it on first show at ShopForm's left edge, level with the top of its title
 * panel. It stores that place in WindowPositions so later shows reuse it, and RenewWatch then sets
 * the pictures. A left-button press on any part starts a window drag.
 */
#include "shop/Watch.h"

#include <cstdio>
#include <utility>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Transcript.h"
#include "shop/GameDialog.h"
#include "shop/GameState.h"
#include "shop/Main.h"
#include "shop/Option.h"
#include "shop/Shop.h"
#include "town/FormRegion.h"

TWatchForm* WatchForm = nullptr;

namespace {

// Where the parts sit on the background (the art is drawn for these places).
constexpr int kDialLeft = 8, kDialTop = 8, kDialSize = 96;
constexpr int kSignLeft = 24, kSignTop = 110, kSignWidth = 64, kSignHeight = 20;
// Overlay picture numbers for the sweep; at 10 ms each, the five steps take at least 50 ms plus
// message handling.
constexpr int kSweepSteps[5] = {2, 4, 6, 8, 10};
constexpr std::uint32_t kSweepStepMs = 10;

}  // namespace

TWatchForm::TWatchForm() {
    Name = "WatchForm";
    WatchForm = this;
    SetBorderStyle(ui::BorderStyle::bsNone);
    SetFormStyle(ui::FormStyle::fsStayOnTop);
    EraseBackground = false;
    ui::Bitmap back = ResourcePicture("WatchBack.bmp");
    // The size is read from back before back is moved into Image1; the window's bounds are later
    // taken from Image1's copy.
    Image1 = ui::Add<ui::Image>(this, "Image1", 0, 0, back.Width(), back.Height());
    Image1->SetPicture(std::move(back));
    Image2 = ui::Add<ui::Image>(this, "Image2", kDialLeft, kDialTop, kDialSize, kDialSize);
    Image2->SetTransparent(true);
    Image3 = ui::Add<ui::Image>(this, "Image3", kDialLeft, kDialTop, kDialSize, kDialSize);
    Image3->SetTransparent(true);
    Image4 = ui::Add<ui::Image>(this, "Image4", kSignLeft, kSignTop, kSignWidth, kSignHeight);
    Image4->SetPicture(ResourcePicture("WatchOpenSign.bmp"));
    Image4->Hide();
    // The whole body drags the window.
    for (ui::Image* i : {Image1, Image2, Image3, Image4})
        i->OnMouseDown = [this](ui::Control&, ui::MouseButton b, ui::ShiftState, int, int) {
            StartDrag(b);
        };
    // In full screen the clock stands in the top rows, where the pointer drops the bar.
    for (ui::Image* i : {Image1, Image2, Image3, Image4})
        i->OnMouseMove = &TShopForm::TrackTitleBarHoverOver;
    SetBounds(0, 0, Image1->Picture().Width(), Image1->Picture().Height());
    // Pure green is passed as the key colour from which the window's shape is taken.
    SetFormRegion(*this, Image1->Picture(), ui::RGB(0, 255, 0), true);
}

TWatchForm::~TWatchForm() {
    if (WatchForm == this) WatchForm = nullptr;
}

void TWatchForm::DispWatch() {
    WindowPosition& p = WindowPositions[kPosWatch];
    // The place is computed only once; after placed is set, the stored place wins even if ShopForm
    // has moved since.
    if (!p.placed && ShopForm) {
        p.left = ShopForm->Left();
        p.top = ShopForm->Top() + ShopForm->TitlePanel->Top();
        p.placed = 1;
    }
    SetBounds(p.left, p.top, Width(), Height());
    RenewWatch();
    Show();
    ui::Record("window", "clock");
}

void TWatchForm::SetPicture(ui::Image* image, const char* format, int n) {
    if (!ShopForm) return;
    char name[20];
    // The name is built in a 20-byte buffer; clock%02d.bmp with 7 gives clock07.bmp.
    std::snprintf(name, sizeof name, format, n);
    image->SetPicture(ShopForm->LoadPackPicture(name));
}

void TWatchForm::RenewWatch() {
    {
        // Both pictures load inside one ShopPackScope, which ends before the sign is updated.
        ShopPackScope pack;
        SetPicture(Image3, "clockm%02d.bmp", 0);
        // Hours map onto 12 dial pictures: hour 15 gives clock03.bmp and hour 12 gives
        // clock00.bmp.
        SetPicture(Image2, "clock%02d.bmp", GameHour() % 12);
    }
    Image4->SetVisible(ShopForm && ShopForm->IsShopOpen());
}

void TWatchForm::AnimateHourChange() {
    const bool sweepOff = OptionForm && OptionForm->OptionWatchAnime->Down();
    const bool fastForward = MainForm && MainForm->FastForward;
    if (sweepOff || fastForward) {
        ShopPackScope pack;
        // With the sweep turned off in the options, or in fast-forward, the face jumps straight to
        // the next hour: from 11, (11 + 1) % 12 = 0 gives clock00.bmp.
        SetPicture(Image2, "clock%02d.bmp", (GameHour() + 1) % 12);
        return;
    }
    for (int k : kSweepSteps) {
        {
            ShopPackScope pack;
            SetPicture(Image3, "clockm%02d.bmp", k);
        }
        // Messages are processed and the window repainted at each step, so each overlay picture is
        // drawn before the sleep.
        if (ui::HaveApp()) ui::App().ProcessMessages();
        Repaint();
        ui::Sleep(kSweepStepMs);
    }
}

void TWatchForm::StartDrag(ui::MouseButton button) {
    if (button != ui::MouseButton::mbLeft) return;
    // Dragging reads 1 only for the duration of DragMove, after capture has been released.
    Dragging = 1;
    ui::ReleaseCapture();
    DragMove();
    Dragging = 0;
}
