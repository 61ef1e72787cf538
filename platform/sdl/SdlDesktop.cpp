#include <algorithm>
#include <cstring>

#include "platform/Form.h"
#include "platform/Reach.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/X11Size.h"

// The SDL window on the desktop: the size it asks for and the sizes it is given, the
// window's states as the desktop reports them (WindowState), the game's full screen and
// the way back from it, moves by the game's bar and the window kept whole on the desktop,
// and what each desktop does its own way.
namespace ui {

void SdlBackend::TakeScale(bool say) {
    const Point screen = state_.WindowScreen();
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(DisplayIndex(), &usable) != 0) usable = {0, 0, 0, 0};
    const int scale = WindowScale(askedScale_, usable.w, usable.h, screen.x, screen.y);
    if (say && askedScale_ > 0 && scale < askedScale_ && scale != toldScale_) {
        toldScale_ = scale;
        if (scaleLowered_)
            scaleLowered_(askedScale_, scale, usable.w, usable.h, screen.x, screen.y);
    }
    state_.SetScale(scale);
}

void SdlBackend::FollowDesktopSizes() {
    // A compositor places and sizes the window alone: every size it configures is taken,
    // a float's after KeepFloatSize's rule.
    desktop_.sizesWindow = true;
    SDL_SetWindowResizable(window_, SDL_TRUE);
}

void SdlBackend::KeepFloatSize() {
    // A compositor says no word of whether the size it gives is a tile's or a float's.
    // A float smaller both ways than the size asked for (sway floats a window at the
    // size it first had) takes the size asked for, which the compositor, following a
    // float's surface, takes too; a tile narrower or lower only one way (a split) is
    // kept, and the picture shrunk into it. The compositor is told no least size: SDL
    // would then hold every configure to it, a split tile's too, which overflows.
    if (SdlFullScreen()) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Point asked = state_.AskedSize();
    if (w < asked.x && h < asked.y) SDL_SetWindowSize(window_, asked.x, asked.y);
}

void SdlBackend::AskSize() {
    // A scale lowered to fit is told for the window that opens.
    TakeScale(true);
    state_.GiveSize(Point{});
    const Point size = state_.AskedSize();
    const int w = size.x, h = size.y;
    int oldW = 0, oldH = 0;
    SDL_GetWindowSize(window_, &oldW, &oldH);
    if (w == oldW && h == oldH && desktop_.shown) return;
    const Point at = WindowPlace();
    // The window keeps its middle where it stands, by the size the X server has it at:
    // SDL's idea can still be the full screen's the window has left.
    X11WindowSize(window_, oldW, oldH);
    if (desktop_.shown) AskDesktopPlace();
    // A window manager may keep the window at a size of its own (a tiling one's tile)
    // without a word SDL hears: its answer is followed (FollowSizeAnswer), and SDL then
    // draws and maps the mouse for the size the window has.
    const std::optional<unsigned long> from =
        desktop_.shown ? X11NextRequest(window_) : std::optional<unsigned long>{};
    // SDL hands on the X server's events while the answer is awaited (FollowSizeAnswer
    // stops it).
    if (from) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_SetWindowSize(window_, w, h);
    if (from) desktop_.sizeAsked = DesktopReport::SizeAsked{*from, size};
    if (!desktop_.shown) {
        const int display = DisplayIndex();
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    } else if (KnowsWindowPlace() &&
               StandsOnItsDisplay(Rect{at.x, at.y, at.x + oldW, at.y + oldH})) {
        SDL_SetWindowPosition(window_, at.x - (w - oldW) / 2, at.y - (h - oldH) / 2);
    }
    // The size hints ask for this place and size, by which the window opens (SDL leaves
    // there the place it asked for at the window's first size).
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (KnowsWindowPlace()) X11AskPlace(window_, x, y);
}

void SdlBackend::FollowSizeAnswer(const SDL_Event& e) {
    int w = 0, h = 0;
    if (!desktop_.sizeAsked || !X11ConfigureAnswer(window_, e, desktop_.sizeAsked->from, w, h))
        return;
    const DesktopReport::SizeAsked asked = *desktop_.sizeAsked;
    desktop_.sizeAsked.reset();
    // The X server's events are not handed on any more until a size is asked again: each
    // would wake the pump for nothing.
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    if (Point{w, h} == asked.size || SdlFullScreen()) return;
    // A size the desktop has given since (maximised, its full screen) is no answer.
    bool maximised = false, full = false;
    X11WindowStates(window_, maximised, full);
    if (maximised || full) return;
    X11KeepAskedSize(window_, asked.size.x, asked.size.y, w, h);
}

bool SdlBackend::StandsOnItsDisplay(const Rect& window) const {
    // A window partly off its display is half-way between a place and a size (KWin, back
    // from full screen under XWayland, moves it to where it stood before it sizes it):
    // its middle is no place to keep, and the desktop places it.
    SDL_Rect display{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(DisplayIndex(), &display) != 0) return false;
    return window.Left >= display.x && window.Top >= display.y &&
           window.Right <= display.x + display.w && window.Bottom <= display.y + display.h;
}

void SdlBackend::SetWindowScreen(int width, int height) {
    if (width <= 0 || height <= 0 || state_.WindowScreen() == Point{width, height}) return;
    state_.SetWindowScreen(width, height);
    TakeScale(false);
    // A window not yet shown is made the size it will open at; a shown free one asks
    // for its new size.
    if (!desktop_.shown) {
        if (!SdlFullScreen())
            SDL_SetWindowSize(window_, state_.AskedSize().x, state_.AskedSize().y);
    } else if (!state_.FillsScreen() && state_.Hold() == DesktopHold::Free) {
        AskSize();
    }
}

bool SdlBackend::SetFullScreen(bool on) {
    if (!window_) return false;
    if (on) {
        if (state_.GameFullScreen()) return true;
        if (!desktop_.shown && desktop_.sizesWindow) {
            // A compositor gives a window that opens in full screen no place of its own,
            // and brings it back from there where it likes (mutter: the screen's corner,
            // under its top bar): the window opens as a window, placed, and takes the
            // full screen at its first picture (Present).
        } else if (state_.Hold() == DesktopHold::FullScreen) {
            // Over the desktop's own full screen the window fills the screen already
            // (SDL may count that full screen as its own: it does on Wayland).
            desktop_.fullScreenSeen = true;
        } else {
            AskDesktopPlace();  // the place SDL comes back to
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
            desktop_.fullScreenSeen = false;
        }
        state_.SetGameFullScreen(true);
        return true;
    }
    if (!state_.GameFullScreen() && !SdlFullScreen()) return true;
    state_.SetGameFullScreen(false);
    desktop_.fullScreenSeen = false;
    ComeBack();
    return true;
}

void SdlBackend::FollowDesktop(std::deque<InputEvent>& out) {
    if (!window_ || !desktop_.shown) return;
    bool maximised = false, full = false;
    if (!X11WindowStates(window_, maximised, full)) {
        // Elsewhere SDL's own flags follow the desktop.
        const Uint32 flags = SDL_GetWindowFlags(window_);
        maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        full = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    }
    if (state_.GameFullScreen()) {
        if (full) {
            desktop_.fullScreenSeen = true;
        } else if (desktop_.fullScreenSeen) {
            // The desktop has left the game's full screen its own way: the game's mode
            // follows, and the window comes back to what it was before.
            desktop_.fullScreenSeen = false;
            state_.LeaveFullScreen();
            ComeBack();
            InputEvent resize;
            resize.type = InputType::Resize;
            out.push_back(resize);
            return;
        }
    } else {
        state_.SetDesktopFullScreen(full);
    }
    // Under the game's full screen the maximised state read is the full screen's, not
    // the player's: a window manager may drop it for the full screen (openbox holds the
    // window full screen and maximised, then full screen alone), and gives it back as the
    // full screen ends. What the window comes back to is what it was before.
    if (!state_.GameFullScreen()) state_.SetMaximised(maximised);
    // The size the desktop has the window at goes into the state, by its hold: that of
    // its full screen, of its maximised window, or a size given a free window.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) {
        SDL_Rect display{0, 0, w, h};
        if (SDL_GetDisplayBounds(DisplayIndex(), &display) != 0) display = SDL_Rect{0, 0, w, h};
        if (state_.FillsScreen())
            state_.SetDesktop(Point{w, h}, Point{w, h});
        else if (state_.Hold() == DesktopHold::Maximised)
            state_.SetDesktop(Point{display.w, display.h}, Point{w, h});
        else
            state_.GiveSize(Point{w, h});
    }
    if (state_.FillsScreen() || state_.Hold() == DesktopHold::Maximised) return;
    KeepWholeWindow();
}

void SdlBackend::ComeBack() {
    // The desktop's own full screen stays: SDL, which on Wayland hears of it and counts
    // it as its own, is not told to leave it.
    if (SdlFullScreen() && state_.Hold() != DesktopHold::FullScreen)
        SDL_SetWindowFullscreen(window_, 0);
    switch (state_.Hold()) {
        case DesktopHold::Maximised:
            // A window manager that dropped the state for the full screen is asked for it
            // again. SDL asks only where its flag, which follows the desktop's states as
            // SDL reads them, says the window is not maximised: one it has not yet read
            // the drop of would ask nothing. On X11 the request goes to the window
            // manager whatever SDL last read (after SDL's own, which takes the state
            // away where its flag says so).
            if (!X11AskMaximised(window_) &&
                (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) == 0)
                SDL_MaximizeWindow(window_);
            break;
        case DesktopHold::Free:
            // SDL gives back the size the window had before, which may be one a desktop
            // had given it since: the window asks for its own. A compositor that sizes
            // the window alone gives it back a float's own size or its tile (a window
            // opened in full screen learns its tile only now), and KeepFloatSize's rule
            // takes that; a size asked now would be kept over the tile.
            if (!desktop_.sizesWindow) AskSize();
            break;
        default:
            break;  // the desktop's full screen, kept; a size it gave, given back by SDL
    }
}

void SdlBackend::KeepWholeWindow() {
    if (!window_ || desktop_.moving) return;
    // The size by the X server, as the place is: SDL's can still be the maximised one
    // the window has just left, and the window at its restored place would seem to reach
    // past the desktop.
    int w = 0, h = 0;
    if (!X11WindowSize(window_, w, h)) SDL_GetWindowSize(window_, &w, &h);
    MoveOntoDesktop(Rect{0, 0, w, h});
}

void SdlBackend::WindowEvent(const SDL_WindowEvent& e, std::deque<InputEvent>& out) {
    InputEvent in;
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            in.type = InputType::Close;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            in.type = InputType::Activate;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            in.type = InputType::Deactivate;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            in.type = InputType::Minimize;
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            FollowDesktop(out);
            return;
        case SDL_WINDOWEVENT_RESTORED:
            FollowDesktop(out);
            in.type = InputType::Restore;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (desktop_.sizesWindow) KeepFloatSize();
            FollowDesktop(out);
            // The picture is placed anew at the next present, and the screen's
            // layout follows the size (BareLayout).
            in.type = InputType::Resize;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            in.type = InputType::Expose;
            break;
        case SDL_WINDOWEVENT_MOVED:
            desktop_.moving = true;
            desktop_.movedAt = SDL_GetTicks();
            return;
        case SDL_WINDOWEVENT_HIT_TEST:
            // A press on the bar, handed to the desktop. Whatever it makes of it
            // (a move, an unmaximise under the pointer, with or without motion),
            // the window is brought back whole once it is let go, as after a
            // drag: also where SDL hears of no move (it takes a place the window
            // manager gave while SDL waited on a request of its own as its own).
            desktop_.moving = true;
            desktop_.movedAt = SDL_GetTicks();
            return;
        default:
            return;
    }
    out.push_back(in);
}

SDL_HitTestResult SdlBackend::HitTest(int windowX, int windowY) {
    if (!window_ || state_.FillsScreen()) return SDL_HITTEST_NORMAL;
    const Point p = WindowFit().ToPicture(Point{windowX, windowY});
    if (!DragsProgramWindow(p.x, p.y)) return SDL_HITTEST_NORMAL;
    // SDL tells the window manager the point pressed as its idea of the window's place
    // plus the point in the window; a window manager moves the window as the pointer
    // moves from there, so that idea must be the desktop's. It is made so at once, by a
    // request for the place the window has; not of a maximised window, which a window
    // manager may take as a move away from its maximised place (xfwm4 unmaximises it).
    if (state_.Hold() != DesktopHold::Maximised) AskDesktopPlace();
    Point at;
    PointerHeld(at);
    desktop_.pressedAt = at;
    return SDL_HITTEST_DRAGGABLE;
}

void SdlBackend::SettleMove() {
    if (!desktop_.moving) return;
    // A drag by the window manager sends no word when it ends: the buttons are looked at.
    Point at;
    if (PointerHeld(at)) {
        // Under a Wayland desktop the X server (XWayland) hears nothing of the pointer
        // while the desktop moves the window, nor of the button's release after it: it
        // holds the button down where it was pressed until the pointer next moves. So a
        // window moved by its bar while the pointer stands where the bar was pressed is
        // taken as let go once it has been still a while. A desktop still moving it
        // ignores the move asked (mutter does), which is then asked again.
        constexpr std::uint32_t kStill = 250;
        if (desktop_.pressedAt != at || SDL_GetTicks() - desktop_.movedAt < kStill) return;
        desktop_.moveAsked = false;
        KeepWindowOnDesktop();
        if (desktop_.moveAsked)
            desktop_.movedAt = SDL_GetTicks();
        else
            desktop_.moving = false;
        return;
    }
    desktop_.moving = false;
    desktop_.pressedAt.reset();
    FollowDesktopPlace();
    KeepWindowOnDesktop();
}

bool SdlBackend::KnowsWindowPlace() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return ShowsOnADisplay() && std::strcmp(driver, "wayland") != 0 && !desktop_.swayPlacesWindow;
}

bool SdlBackend::SdlFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::BringOnDesktop(const Rect& part) {
    if (window_) MoveOntoDesktop(WindowFit().ToWindow(part));
}

void SdlBackend::MoveOntoDesktop(const Rect& inWindow) {
    if (!window_ || state_.FillsScreen() || !KnowsWindowPlace()) return;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(DisplayIndex(), &usable) != 0) return;
    const Point at = WindowPlace();
    const Point move =
        LeastMoveOnto(Rect{at.x + inWindow.Left, at.y + inWindow.Top, at.x + inWindow.Right,
                           at.y + inWindow.Bottom},
                      Rect{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h});
    if (move.x != 0 || move.y != 0) MoveWindowTo(at.x + move.x, at.y + move.y);
}

bool SdlBackend::PointerHeld(Point& at) const {
    bool held = false;
    if (X11Pointer(window_, at.x, at.y, held)) return held;
    return SDL_GetGlobalMouseState(&at.x, &at.y) != 0;
}

void SdlBackend::MoveWindowTo(int x, int y) {
    desktop_.moveAsked = true;
    // SDL takes a move it asks for as made, and waits a while to see it made; a
    // desktop may not make it (one still moving the window), and SDL's idea would then
    // be another than the desktop's. Asked of the X server, the move is the window
    // manager's to make, and SDL hears of it when it is made.
    int top = 0, left = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr);
    if (!X11MoveWindow(window_, x - left, y - top)) SDL_SetWindowPosition(window_, x, y);
}

Point SdlBackend::WindowPlace() const {
    Point at;
    if (!X11WindowPlace(window_, at.x, at.y)) SDL_GetWindowPosition(window_, &at.x, &at.y);
    return at;
}

void SdlBackend::FollowDesktopPlace() const {
    if (!window_ || SdlFullScreen() || !KnowsWindowPlace()) return;
    // Told as the window manager tells a move, with no request: a request for the place
    // read could reach the window manager after it has moved the window on (openbox
    // placing a window it lets go of), and take the window back there.
    X11TellPlace(window_);
}

void SdlBackend::AskDesktopPlace() const {
    if (!window_ || SdlFullScreen() || !KnowsWindowPlace()) return;
    Point desktop;
    if (!X11WindowPlace(window_, desktop.x, desktop.y)) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // SDL takes it by asking for the place the window has: nothing moves.
    if (x != desktop.x || y != desktop.y) SDL_SetWindowPosition(window_, desktop.x, desktop.y);
}

}  // namespace ui
