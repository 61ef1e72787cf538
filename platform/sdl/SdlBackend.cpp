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
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/WaylandSeat.h"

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

}  // namespace
std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options, std::string* error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend);
    if (!b->Open(options, error)) return nullptr;
    return b;
}

int SdlBackend::DisplayIndex() const {
    return window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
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
    // the screen may take the full screen's layout (BareLayout). The window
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
    desktop_.swayPlacesWindow = std::getenv("SWAYSOCK") && std::getenv("WAYLAND_DISPLAY");
    if (onWayland) FollowDesktopSizes();
    return true;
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

void SdlBackend::Translate(const SDL_Event& e, std::deque<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT: {
            // With the window's close kept apart (a window event), only the system asks
            // this: a SIGINT, SIGTERM or SIGHUP, which SDL turns into a quit.
            InputEvent quit;
            quit.type = InputType::Quit;
            out.push_back(quit);
            return;
        }
        case SDL_SYSWMEVENT:
            FollowSizeAnswer(e);
            return;
        case SDL_WINDOWEVENT:
            WindowEvent(e.window, out);
            return;
        default:
            // Input; nothing for the wake-up event and everything else.
            TranslateInput(e, WindowFit(), out);
            return;
    }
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
        if (desktop_.moving) left = std::min(left, kMoveLook);
        got = SDL_WaitEventTimeout(&e, left);
    } else if (desktop_.moving) {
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
    const bool first = !desktop_.shown;
    if (first) {
        // The window opens at its own size, whatever screen it shows first.
        if (!SdlFullScreen()) AskSize();
        desktop_.shown = true;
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
        desktop_.fullScreenSeen = false;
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

bool SdlBackend::ShowsOnADisplay() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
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

void SdlBackend::WarpMouse(int x, int y) {
    const Point p = WindowFit().ToWindow(Point{x, y});
    SDL_WarpMouseInWindow(window_, p.x, p.y);
}

}  // namespace ui
