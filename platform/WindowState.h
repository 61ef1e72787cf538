#pragma once
#include <cstdint>

#include "platform/Bitmap.h"
#include "platform/Screen.h"

// The program's window as the game and the desktop have made it, and the one rule from
// that to the size the window asks for and the layout its screen takes. Both back ends
// keep one: the SDL window in step with what the desktop tells it, the headless one as
// the desktop it plays.
//
// - The game's own screen mode (its full screen, set by the screen-mode switch) is one
//   thing; what the desktop made of the window (free, maximised, its own full screen, a
//   size it or the player gave, such as a tile or a drag of an edge) is another, and is
//   kept under the game's full screen: leaving full screen, by the game's switch or by
//   the desktop's own way out, comes back to it, and the game's mode follows the
//   desktop's way out.
// - A window whose size the game chooses (at opening, back from full screen to a free
//   window) asks for the window screen (the screen with the game's own bar) at a whole
//   multiple, whatever screen it shows then.
// - The bare screen (kScreenWidth x kScreenHeight, the full screen's layout) is laid out
//   in the game's full screen, and in a size the desktop or the player gave where it
//   shows larger, or whole where the window screen would be shrunk
//   (BareScreenFitsBetter): BareLayout, which the back ends answer the program by.
namespace ui {

enum class DesktopHold : std::uint8_t {
    Free,   // the size the window asks for
    Given,  // a size the desktop or the player gave a free window (a tile, an edge drag)
    Maximised,
    FullScreen,  // the desktop's own full screen
};

const char* DesktopHoldName(DesktopHold hold);

class WindowState {
public:
    // ---- what the window is shown in and at
    // The screen the game shows in a window of its own size (its window layout, with
    // its bar): the size asked for is this at the scale.
    void SetWindowScreen(int width, int height) { screen_ = Point{width, height}; }
    Point WindowScreen() const { return screen_; }
    void SetScale(int scale) { scale_ = scale < 1 ? 1 : scale; }
    int Scale() const { return scale_; }
    // The desktop's whole size (its full screen) and the part a maximised window takes.
    void SetDesktop(Point whole, Point maximised) {
        desktop_ = whole;
        maximised_ = maximised;
    }

    // ---- the game's switch
    void SetGameFullScreen(bool on) { game_ = on; }

    // ---- the desktop's doings
    void SetMaximised(bool on) { isMaximised_ = on; }
    void SetDesktopFullScreen(bool on) { desktopFull_ = on; }
    // The desktop's full screen is left, whoever entered it: the game's full screen
    // ends with it (the game's mode follows), and so does the desktop's own.
    void LeaveFullScreen() {
        game_ = false;
        desktopFull_ = false;
    }
    // A free window is given a size (none, or the size asked: its own again).
    void GiveSize(Point size);

    // ---- the rule
    bool GameFullScreen() const { return game_; }
    // What the desktop holds the window in, under the game's full screen too (where the
    // window comes back to).
    DesktopHold Hold() const;
    // Whether the window fills the desktop's screen (the game's or the desktop's full
    // screen): nothing moves it, and no bar drags it.
    bool FillsScreen() const { return game_ || desktopFull_; }
    // The size the window asks for: the window screen at the scale.
    Point AskedSize() const { return Point{screen_.x * scale_, screen_.y * scale_}; }
    // The size the window has.
    Point Size() const;
    // Whether the screen takes the full screen's layout (the bare screen): the one rule
    // the back ends answer the program by (Backend::BareLayout).
    bool BareLayout() const;

private:
    // Whether a bare screen shows better in the window than the window screen, the
    // game's own full screen aside.
    bool WindowFitsBareScreen() const;

    Point screen_{kScreenWidth, kScreenHeight};
    int scale_ = 1;
    Point desktop_{1024, 768};
    Point maximised_{1024, 768};
    bool game_ = false;
    bool isMaximised_ = false;
    bool desktopFull_ = false;
    Point given_;  // (0, 0): none
};

}  // namespace ui
