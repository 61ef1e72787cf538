/*
 * A calendar window: a borderless, stay-on-top form sized to its background picture. The picture
 * and pure green are passed to SetFormRegion. Three part images over the background show the
 * month, day and weekday pictures, which come from the shop's pack and are chosen by GameDay. A
 * left press on any part drags the whole window. The window's place is kept in
 * WindowPositions[kPosCalender], and the first time the window is shown it is set against the shop
 * form's top right corner.
 */
#include "shop/Calender.h"

#include <cstdio>

#include "platform/Transcript.h"
#include "shop/GameDialog.h"
#include "shop/GameState.h"
#include "shop/Option.h"
#include "shop/Shop.h"
#include "town/FormRegion.h"

TCalenderForm* CalenderForm = nullptr;

namespace {

// Where the parts sit on the background (the art is drawn for these places).
constexpr int kPartLeft = 8, kPartWidth = 84;
constexpr int kMonthTop = 16, kMonthHeight = 20;
constexpr int kDayTop = 40, kDayHeight = 54;
constexpr int kWeekTop = 98, kWeekHeight = 18;
constexpr int kRightMargin = 4;

ui::Bitmap PackPicture(const char* format, int n) {
    // With no shop form there is no pack to read, so the part shows an empty bitmap.
    if (!ShopForm) return {};
    // The longest name format, "calm%02d.bmp" with a two-digit number, needs 13 bytes with its
    // terminator.
    char name[20];
    std::snprintf(name, sizeof name, format, n);
    return ShopForm->LoadPackPicture(name);
}

}  // namespace

TCalenderForm::TCalenderForm() {
    Name = "CalenderForm";
    CalenderForm = this;
    SetBorderStyle(ui::BorderStyle::bsNone);
    SetFormStyle(ui::FormStyle::fsStayOnTop);
    EraseBackground = false;
    ui::Bitmap back = ResourcePicture("CalenderBack.bmp");
    Image1 = ui::Add<ui::Image>(this, "Image1", 0, 0, back.Width(), back.Height());
    Image1->SetPicture(std::move(back));
    auto part = [this](const char* name, int top, int height) {
        return ui::Add<ui::Image>(this, name, kPartLeft, top, kPartWidth, height);
    };
    MonthImg = part("MonthImg", kMonthTop, kMonthHeight);
    DayImg = part("DayImg", kDayTop, kDayHeight);
    WeekImg = part("WeekImg", kWeekTop, kWeekHeight);
    for (ui::Image* i : {Image1, MonthImg, DayImg, WeekImg})
        i->OnMouseDown = [this](ui::Control&, ui::MouseButton b, ui::ShiftState, int, int) {
            StartDrag(b);
        };
    // In full screen the calendar stands in the top rows, where the pointer drops the bar.
    for (ui::Image* i : {Image1, MonthImg, DayImg, WeekImg})
        i->OnMouseMove = &TShopForm::TrackTitleBarHoverOver;
    // The form takes the background picture's size.
    SetBounds(0, 0, Image1->Picture().Width(), Image1->Picture().Height());
    SetFormRegion(*this, Image1->Picture(), ui::RGB(0, 255, 0), true);
}

TCalenderForm::~TCalenderForm() {
    if (CalenderForm == this) CalenderForm = nullptr;
}

void TCalenderForm::DispCalender() {
    WindowPosition& p = WindowPositions[kPosCalender];
    if (!p.placed && ShopForm) {
        // On the first showing, the window's right edge stands kRightMargin (4 pixels) inside the
        // shop form's right edge, and its top is level with the title panel. Marking placed keeps
        // this position, or any later saved one, for every later showing.
        p.left = ShopForm->Left() + ShopForm->Width() - Width() - kRightMargin;
        p.top = ShopForm->Top() + ShopForm->TitlePanel->Top();
        p.placed = 1;
    }
    SetBounds(p.left, p.top, Width(), Height());
    RenewCalender();
    Show();
    ui::Record("window", "calendar");
}

void TCalenderForm::RenewCalender() {
    const int day = GameDay();
    {
        ShopPackScope pack;
        // The pictures are numbered from one. Day 0 shows month 1, day 1 and weekday 1. The pack
        // scope lasts only while the three pictures load, and the repaint comes after it.
        MonthImg->SetPicture(PackPicture("calm%02d.bmp", day / kDaysPerMonth + 1));
        DayImg->SetPicture(PackPicture("cald%02d.bmp", day % kDaysPerMonth + 1));
        WeekImg->SetPicture(PackPicture("calw%d.bmp", day % kDaysPerWeek + 1));
    }
    Repaint();
}

void TCalenderForm::StartDrag(ui::MouseButton button) {
    // Only the left button drags the window.
    if (button != ui::MouseButton::mbLeft) return;
    Dragging = 1;
    // The capture is released before DragMove. Dragging stays 1 only while DragMove runs.
    ui::ReleaseCapture();
    DragMove();
    Dragging = 0;
}
