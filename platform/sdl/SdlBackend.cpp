#include "platform/sdl/SdlBackend.h"

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/Form.h"
#include "platform/Reach.h"
#include "platform/sdl/WaylandSeat.h"
#include "platform/sdl/X11Size.h"

namespace ui {

namespace {

// SIGHUP (the terminal the game was started from is closed) ends the game as SIGINT and
// SIGTERM do. SDL catches those two itself: its handler only notes the signal, and the
// next pump (a wait included) turns it into a quit, so a save under way is finished
// first. SIGHUP is handed to that same handler as a SIGTERM.
using SignalHandler = void (*)(int);
SignalHandler g_TermHandler = nullptr;
struct sigaction g_HangUpBefore;

void OnHangUp(int) {
    if (g_TermHandler) g_TermHandler(SIGTERM);
}

// False when SIGHUP is left as it was: SDL catches no signals (a hint asked it not to),
// or SIGHUP is ignored (started under nohup) or caught by someone else.
bool CatchHangUp() {
    struct sigaction term {};
    struct sigaction hangUp {};
    if (sigaction(SIGTERM, nullptr, &term) != 0 || sigaction(SIGHUP, nullptr, &hangUp) != 0)
        return false;
    if ((term.sa_flags & SA_SIGINFO) != 0 || term.sa_handler == SIG_DFL ||
        term.sa_handler == SIG_IGN)
        return false;
    if ((hangUp.sa_flags & SA_SIGINFO) != 0 || hangUp.sa_handler != SIG_DFL) return false;
    g_TermHandler = term.sa_handler;
    struct sigaction ours {};
    ours.sa_handler = OnHangUp;
    sigemptyset(&ours.sa_mask);
    return sigaction(SIGHUP, &ours, &g_HangUpBefore) == 0;
}

void ReleaseHangUp() {
    sigaction(SIGHUP, &g_HangUpBefore, nullptr);
    g_TermHandler = nullptr;
}

// The virtual key code of an SDL key, 0 for keys the game has no code for.
int VirtualKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return vk::F1 + (k - SDLK_F1);
    switch (k) {
        case SDLK_BACKSPACE:
            return vk::Back;
        case SDLK_TAB:
            return vk::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return vk::Return;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return vk::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return vk::Control;
        case SDLK_LALT:
        case SDLK_RALT:
            return vk::Menu;
        case SDLK_PAUSE:
            return vk::Pause;
        case SDLK_ESCAPE:
            return vk::Escape;
        case SDLK_SPACE:
            return vk::Space;
        case SDLK_PAGEUP:
            return vk::Prior;
        case SDLK_PAGEDOWN:
            return vk::Next;
        case SDLK_END:
            return vk::End;
        case SDLK_HOME:
            return vk::Home;
        case SDLK_LEFT:
            return vk::Left;
        case SDLK_UP:
            return vk::Up;
        case SDLK_RIGHT:
            return vk::Right;
        case SDLK_DOWN:
            return vk::Down;
        case SDLK_INSERT:
            return vk::Insert;
        case SDLK_DELETE:
            return vk::Delete;
        default:
            return 0;
    }
}

ShiftState KeyShift(Uint16 mod) {
    ShiftState s = 0;
    if (mod & KMOD_SHIFT) s |= ssShift;
    if (mod & KMOD_CTRL) s |= ssCtrl;
    if (mod & KMOD_ALT) s |= ssAlt;
    return s;
}

ShiftState MouseShift(Uint32 buttons) {
    ShiftState s = 0;
    if (buttons & SDL_BUTTON_LMASK) s |= ssLeft;
    if (buttons & SDL_BUTTON_RMASK) s |= ssRight;
    if (buttons & SDL_BUTTON_MMASK) s |= ssMiddle;
    return s;
}

bool Button(Uint8 sdl, MouseButton& out) {
    switch (sdl) {
        case SDL_BUTTON_LEFT:
            out = MouseButton::mbLeft;
            return true;
        case SDL_BUTTON_RIGHT:
            out = MouseButton::mbRight;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = MouseButton::mbMiddle;
            return true;
        default:
            return false;
    }
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options, std::string* error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend);
    if (!b->Open(options, error)) return nullptr;
    return b;
}

int SdlBackend::DisplayIndex() const {
    return window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
}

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

bool SdlBackend::Open(const SdlOptions& options, std::string* error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's close button comes as a window event alone; SDL would add a quit
    // event after it, and the player would be asked twice.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SDL's Wayland driver crashes at its start on a display with no seat: said instead.
    std::string wayland;
    if (SdlStartsWithWayland() && AskWaylandSeat(&wayland) == WaylandSeat::None) {
        if (error)
            *error = "the Wayland display " + wayland +
                     " offers no seat (no pointer or keyboard to play with), and SDL cannot "
                     "start its video there";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    catchesHangUp_ = CatchHangUp();
    wakeEvent_ = SDL_RegisterEvents(1);

    askedScale_ = std::max(0, options.scale);
    scaleLowered_ = options.scaleLowered;
    if (options.windowScreen.x > 0 && options.windowScreen.y > 0)
        state_.SetWindowScreen(options.windowScreen.x, options.windowScreen.y);
    // A lowered scale is told once the window's size is known, at the first present.
    TakeScale(false);
    // No frame of the desktop's: the game draws its own bar, with its own minimise and
    // close buttons; a press on that bar moves the window (the hit test below).
    // Resizable: the window asks for one size, the window screen at a whole multiple,
    // and opens at it, but takes any size the desktop gives it (maximised, its full
    // screen, a tiling desktop's tile), where the picture is drawn by the one rule and
    // the screen may take the full screen's layout (WindowFitsBareScreen). The window
    // opens at the first present.
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    // On Wayland the full screen waits for the first picture (SetFullScreen).
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool onWayland = driver && std::strcmp(driver, "wayland") == 0;
    if (options.fullScreen && !onWayland) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state_.SetGameFullScreen(options.fullScreen);
    const Point size = state_.AskedSize();
    window_ = SDL_CreateWindow("lumia", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (!window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Not every video driver lets a point move the window (the dummy one does not);
    // there the game's bar simply does not move it.
    SDL_SetWindowHitTest(
        window_,
        [](SDL_Window*, const SDL_Point* area, void* self) {
            return static_cast<SdlBackend*>(self)->HitTest(area->x, area->y);
        },
        this);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_StartTextInput();
    // sway runs an X11 window through XWayland, and a floating one that asks to be moved
    // or sized (even to the place it has) is centred instead: there, as under Wayland,
    // the compositor alone places the window. sway names its socket to what it starts.
    swayPlacesWindow_ = std::getenv("SWAYSOCK") && std::getenv("WAYLAND_DISPLAY");
    if (onWayland) FollowDesktopSizes();
    return true;
}

void SdlBackend::FollowDesktopSizes() {
    // A compositor places and sizes the window alone: every size it configures is taken,
    // a float's after KeepFloatSize's rule.
    followsDesktopSizes_ = true;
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

SdlBackend::~SdlBackend() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (catchesHangUp_) ReleaseHangUp();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

PictureFit SdlBackend::WindowFit() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return FitPicture(w, h, PictureWidth(), PictureHeight());
}

PictureFit SdlBackend::OutputFit() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return FitPicture(w, h, PictureWidth(), PictureHeight());
}

void SdlBackend::AskSize() {
    // A scale lowered to fit is told for the window that opens.
    TakeScale(true);
    state_.GiveSize(Point{});
    const Point size = state_.AskedSize();
    const int w = size.x, h = size.y;
    int oldW = 0, oldH = 0;
    SDL_GetWindowSize(window_, &oldW, &oldH);
    if (w == oldW && h == oldH && opened_) return;
    const Point at = WindowPlace();
    // The window keeps its middle where it stands, by the size the X server has it at:
    // SDL's idea can still be the full screen's the window has left.
    X11WindowSize(window_, oldW, oldH);
    if (opened_) AskDesktopPlace();
    SDL_SetWindowSize(window_, w, h);
    // A window manager may keep the window at a size of its own (a tiling one's tile)
    // without a word SDL hears; SDL then draws and maps the mouse for the size it has.
    if (opened_) X11KeepAskedSize(window_, w, h);
    if (!opened_) {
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
    if (!opened_) {
        if (!SdlFullScreen())
            SDL_SetWindowSize(window_, state_.AskedSize().x, state_.AskedSize().y);
    } else if (!state_.FillsScreen() && state_.Hold() == DesktopHold::Free) {
        AskSize();
    }
}

void SdlBackend::FollowDesktop(std::deque<InputEvent>& out) {
    if (!window_ || !opened_) return;
    bool maximised = false, full = false;
    if (!X11WindowStates(window_, maximised, full)) {
        // Elsewhere SDL's own flags follow the desktop.
        const Uint32 flags = SDL_GetWindowFlags(window_);
        maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        full = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    }
    if (state_.GameFullScreen()) {
        if (full) {
            seenFullScreen_ = true;
        } else if (seenFullScreen_) {
            // The desktop has left the game's full screen its own way: the game's mode
            // follows, and the window comes back to what it was before.
            seenFullScreen_ = false;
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
            if (!followsDesktopSizes_) AskSize();
            break;
        default:
            break;  // the desktop's full screen, kept; a size it gave, given back by SDL
    }
}

void SdlBackend::KeepWholeWindow() {
    if (!window_ || moved_) return;
    // The size by the X server, as the place is: SDL's can still be the maximised one
    // the window has just left, and the window at its restored place would seem to reach
    // past the desktop.
    int w = 0, h = 0;
    if (!X11WindowSize(window_, w, h)) SDL_GetWindowSize(window_, &w, &h);
    MoveOntoDesktop(Rect{0, 0, w, h});
}

void SdlBackend::Translate(const SDL_Event& e, std::deque<InputEvent>& out) {
    InputEvent in;
    switch (e.type) {
        case SDL_QUIT:
            // With the window's close kept apart (below), only the system asks this: a
            // SIGINT, SIGTERM or SIGHUP, which SDL turns into a quit.
            in.type = InputType::Quit;
            break;
        case SDL_MOUSEMOTION: {
            in.type = InputType::MouseMove;
            const Point p = WindowFit().ToPicture(Point{e.motion.x, e.motion.y});
            in.x = p.x;
            in.y = p.y;
            in.shift = MouseShift(e.motion.state) | KeyShift(SDL_GetModState());
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (!Button(e.button.button, in.button)) return;
            const Point p = WindowFit().ToPicture(Point{e.button.x, e.button.y});
            in.x = p.x;
            in.y = p.y;
            in.shift =
                MouseShift(SDL_GetMouseState(nullptr, nullptr)) | KeyShift(SDL_GetModState());
            if (e.type == SDL_MOUSEBUTTONUP) {
                in.type = InputType::MouseUp;
                in.shift &= ~ButtonBit(in.button);
            } else {
                // Every second press in a row is a double click, as the window system
                // reports it; the buttons held include this one.
                in.type = e.button.clicks >= 2 && e.button.clicks % 2 == 0 ? InputType::DoubleClick
                                                                           : InputType::MouseDown;
                in.shift |= ButtonBit(in.button);
                if (in.type == InputType::DoubleClick) in.shift |= ssDouble;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            in.type = e.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp;
            in.key = VirtualKey(e.key.keysym.sym);
            if (in.key == 0) return;
            in.shift = KeyShift(e.key.keysym.mod);
            break;
        case SDL_TEXTINPUT: {
            // Typed ASCII characters only; the game takes no other text.
            for (const char* p = e.text.text; *p; ++p) {
                if (static_cast<unsigned char>(*p) >= 0x80) continue;
                InputEvent c;
                c.type = InputType::Char;
                c.ch = *p;
                out.push_back(c);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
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
                    if (followsDesktopSizes_) KeepFloatSize();
                    FollowDesktop(out);
                    // The picture is placed anew at the next present, and the screen's
                    // layout follows the size (WindowFitsBareScreen).
                    in.type = InputType::Resize;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    in.type = InputType::Expose;
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    moved_ = true;
                    movedAt_ = SDL_GetTicks();
                    return;
                case SDL_WINDOWEVENT_HIT_TEST:
                    // A press on the bar, handed to the desktop. Whatever it makes of it
                    // (a move, an unmaximise under the pointer, with or without motion),
                    // the window is brought back whole once it is let go, as after a
                    // drag: also where SDL hears of no move (it takes a place the window
                    // manager gave while SDL waited on a request of its own as its own).
                    moved_ = true;
                    movedAt_ = SDL_GetTicks();
                    return;
                default:
                    return;
            }
            break;
        default:
            return;  // the wake-up event and everything else
    }
    out.push_back(in);
}

void SdlBackend::PollInput(std::deque<InputEvent>& out) {
    while (!pending_.empty()) {
        out.push_back(pending_.front());
        pending_.pop_front();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
    SettleMove();
}

void SdlBackend::SettleMove() {
    if (!moved_) return;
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
        if (pressedAt_ != at || SDL_GetTicks() - movedAt_ < kStill) return;
        askedMove_ = false;
        KeepWindowOnDesktop();
        if (askedMove_)
            movedAt_ = SDL_GetTicks();
        else
            moved_ = false;
        return;
    }
    moved_ = false;
    pressedAt_.reset();
    FollowDesktopPlace();
    KeepWindowOnDesktop();
}

void SdlBackend::WaitInput(std::optional<std::uint32_t> deadline, const char* waitName) {
    (void)waitName;
    if (!pending_.empty()) return;
    // While a move of the window may be under way, the wait wakes now and then to see
    // whether it has ended.
    constexpr std::int32_t kMoveLook = 50;
    SDL_Event e;
    int got;
    if (deadline) {
        std::int32_t left = static_cast<std::int32_t>(*deadline - GetTickCount());
        if (left <= 0) return;
        if (moved_) left = std::min(left, kMoveLook);
        got = SDL_WaitEventTimeout(&e, left);
    } else if (moved_) {
        got = SDL_WaitEventTimeout(&e, kMoveLook);
    } else {
        got = SDL_WaitEvent(&e);
    }
    if (got) Translate(e, pending_);
    SettleMove();
}

void SdlBackend::Wake() {
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);
}

void SdlBackend::Present(const Screen& screen) {
    if (!texture_ || texWidth_ != screen.Width() || texHeight_ != screen.Height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     screen.Width(), screen.Height());
        if (!texture_) return;
        texWidth_ = screen.Width();
        texHeight_ = screen.Height();
    }
    const bool first = !opened_;
    if (first) {
        // The window opens at its own size, whatever screen it shows first.
        if (!SdlFullScreen()) AskSize();
        opened_ = true;
        SDL_ShowWindow(window_);
    }
    SDL_UpdateTexture(texture_, nullptr, screen.Pixels(), screen.Width() * 4);
    const PictureFit fit = OutputFit();
    // Whole multiples are sharp; a picture shrunk to fit is smoothed.
    SDL_SetTextureScaleMode(texture_, fit.Shrunk() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_Rect to{fit.area.Left, fit.area.Top, fit.area.Width(), fit.area.Height()};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
    // The game's full screen asked for before the window showed (SetFullScreen).
    if (first && state_.GameFullScreen() && !SdlFullScreen()) {
        seenFullScreen_ = false;
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

int SdlBackend::MessageBox(const MessageBoxRequest& request) {
    const std::string text = Big5ToUtf8(request.text), caption = Big5ToUtf8(request.caption);
    const Uint32 enter = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    const Uint32 esc = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    SDL_MessageBoxButtonData buttons[2];
    int count = 0;
    switch (request.Buttons()) {
        case MB_YESNO:
            buttons[count++] = {enter, IDYES, "是"};
            buttons[count++] = {esc, IDNO, "否"};
            break;
        case MB_RETRYCANCEL:
            buttons[count++] = {enter, IDRETRY, "重試"};
            buttons[count++] = {esc, IDCANCEL, "取消"};
            break;
        case MB_OKCANCEL:
            buttons[count++] = {enter, IDOK, "確定"};
            buttons[count++] = {esc, IDCANCEL, "取消"};
            break;
        default:
            buttons[count++] = {enter | esc, IDOK, "確定"};
            break;
    }
    Uint32 flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    switch (request.Icon()) {
        case MB_ICONERROR:
            flags |= SDL_MESSAGEBOX_ERROR;
            break;
        case MB_ICONWARNING:
            flags |= SDL_MESSAGEBOX_WARNING;
            break;
        default:
            flags |= SDL_MESSAGEBOX_INFORMATION;
            break;
    }
    const SDL_MessageBoxData data{flags, window_, caption.c_str(), text.c_str(),
                                  count, buttons, nullptr};
    int answer = 0;
    if (SDL_ShowMessageBox(&data, &answer) != 0 || answer <= 0) {
        std::fprintf(stderr, "lumia: %s: %s\n", caption.c_str(), text.c_str());
        return request.DefaultAnswer();
    }
    return answer;
}

void SdlBackend::SetTitle(const std::string& big5) {
    SDL_SetWindowTitle(window_, Big5ToUtf8(big5).c_str());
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
    pressedAt_ = at;
    return SDL_HITTEST_DRAGGABLE;
}

bool SdlBackend::SetFullScreen(bool on) {
    if (!window_) return false;
    if (on) {
        if (state_.GameFullScreen()) return true;
        if (!opened_ && followsDesktopSizes_) {
            // A compositor gives a window that opens in full screen no place of its own,
            // and brings it back from there where it likes (mutter: the screen's corner,
            // under its top bar): the window opens as a window, placed, and takes the
            // full screen at its first picture (Present).
        } else if (state_.Hold() == DesktopHold::FullScreen) {
            // Over the desktop's own full screen the window fills the screen already
            // (SDL may count that full screen as its own: it does on Wayland).
            seenFullScreen_ = true;
        } else {
            AskDesktopPlace();  // the place SDL comes back to
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
            seenFullScreen_ = false;
        }
        state_.SetGameFullScreen(true);
        return true;
    }
    if (!state_.GameFullScreen() && !SdlFullScreen()) return true;
    state_.SetGameFullScreen(false);
    seenFullScreen_ = false;
    ComeBack();
    return true;
}

bool SdlBackend::WindowFitsBareScreen(int width, int height) const {
    return window_ && opened_ && state_.WindowFitsBareScreen(width, height);
}

bool SdlBackend::ShowsOnADisplay() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

bool SdlBackend::KnowsWindowPlace() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return ShowsOnADisplay() && std::strcmp(driver, "wayland") != 0 && !swayPlacesWindow_;
}

bool SdlBackend::SdlFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::Minimize() { SDL_MinimizeWindow(window_); }

void SdlBackend::DesktopSize(int& width, int& height) const {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(DisplayIndex(), &mode) == 0) {
        width = mode.w;
        height = mode.h;
    } else {
        Backend::DesktopSize(width, height);
    }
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
    askedMove_ = true;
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

void SdlBackend::WarpMouse(int x, int y) {
    const Point p = WindowFit().ToWindow(Point{x, y});
    SDL_WarpMouseInWindow(window_, p.x, p.y);
}

}  // namespace ui
