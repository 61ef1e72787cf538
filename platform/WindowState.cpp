/*
 * Gives each desktop hold a name for logs, and derives the window's hold, size and layout from the
 * flags its setters keep. Full screen, the game's or the desktop's, comes first, then maximised,
 * then a given size, and otherwise the asked size.
 */
#include "platform/WindowState.h"

#include "platform/sdl/PictureFit.h"

namespace ui {

const char* DesktopHoldName(DesktopHold hold) {
    switch (hold) {
        case DesktopHold::Free:
            return "free";
        case DesktopHold::Given:
            return "given a size";
        case DesktopHold::Maximised:
            return "maximised";
        case DesktopHold::FullScreen:
            return "the desktop's full screen";
    }
    return "?";
}

void WindowState::GiveSize(Point size) {
    // A size equal to the asked one, or with a zero or negative side, clears the given size, so
    // Hold falls back to Free.
    given_ = size == AskedSize() || size.x <= 0 || size.y <= 0 ? Point{} : size;
}

DesktopHold WindowState::Hold() const {
    if (desktopFull_) return DesktopHold::FullScreen;
    if (isMaximised_) return DesktopHold::Maximised;
    if (given_ != Point{}) return DesktopHold::Given;
    return DesktopHold::Free;
}

Point WindowState::Size() const {
    // Either full screen outranks whatever hold is kept beneath it.
    if (FillsScreen()) return desktop_;
    switch (Hold()) {
        case DesktopHold::Maximised:
            return maximised_;
        case DesktopHold::Given:
            return given_;
        default:
            return AskedSize();
    }
}

bool WindowState::WindowFitsBareScreen() const {
    if (game_ || Hold() == DesktopHold::Free) return false;
    const Point size = Size();
    return BareScreenFitsBetter(size.x, size.y, screen_.x, screen_.y);
}

bool WindowState::BareLayout() const { return game_ || WindowFitsBareScreen(); }

}  // namespace ui
