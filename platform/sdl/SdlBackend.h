#pragma once
#include <SDL.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Backend.h"
#include "platform/WindowState.h"
#include "platform/sdl/PictureFit.h"

// The back end for play: one SDL window showing the virtual screen, or desktop full
// screen. SdlBackend.cpp opens it, pumps its events and draws; SdlDesktop.cpp is the
// window on the desktop (its size, states, moves and each desktop's ways); SdlInput
// turns the player's input into the platform's. The window keeps a WindowState in step with what
// the desktop tells it: it asks the desktop for one size, the window screen at a whole multiple (as
// large as the desktop allows by default), and takes any other it is given (maximised, tiled, the
// desktop's full screen); whatever its size, the picture is drawn and the mouse mapped
// by one rule (FitPicture), and where the bare screen shows better than the window's
// the screen takes the full screen's layout (BareLayout). Leaving full
// screen, by the game's switch or the desktop's, the window comes back to what the
// desktop had made of it, whole on the desktop. Mouse, keyboard and window events go
// into the pump; the window manager's close request becomes an InputType::Close, the
// system's (SIGINT, SIGTERM, SIGHUP) an InputType::Quit.
namespace ui {

struct SdlOptions {
    int scale = 0;  // window size as a multiple of the screen; 0 picks the largest that fits
    bool fullScreen = false;
    // The window screen (SetWindowScreen), known before the window is made; (0, 0): the
    // bare screen until the game says.
    Point windowScreen;
    // Told when the scale asked for does not fit the desktop and a smaller one is taken
    // (once for each smaller scale taken): the desktop's usable size, the screen's
    // size and the scale taken.
    std::function<void(int asked, int taken, int usableWidth, int usableHeight, int width,
                       int height)>
        scaleLowered;
};

// What the desktop is, what it has reported of the window beyond its state (WindowState)
// and what the back end has asked of it, kept between its events.
struct DesktopReport {
    // The desktop sizes the window alone: every size it configures is taken
    // (FollowDesktopSizes).
    bool sizesWindow = false;
    // An X11 window on sway, which centres a floating window that asks to move
    // (KnowsWindowPlace).
    bool swayPlacesWindow = false;
    bool shown = false;  // shown on the desktop (the window opens at the first present)
    // The window manager has been seen to hold the game's full screen (a full screen it
    // drops after that is left by the desktop).
    bool fullScreenSeen = false;
    // A move of the window by the desktop may be under way (SettleMove).
    bool moving = false;
    std::uint32_t movedAt = 0;  // SDL's ticks at its last move
    bool moveAsked = false;     // MoveWindowTo was called (SettleMove looks)
    // Where the X server had the pointer when the bar was pressed for a move by the
    // desktop (none: the move was not the bar's).
    std::optional<Point> pressedAt;
    // A size asked of the window manager, its answer not yet read (FollowSizeAnswer).
    struct SizeAsked {
        unsigned long from;  // the request that asked it
        Point size;
    };
    std::optional<SizeAsked> sizeAsked;
};

class SdlBackend final : public Backend {
public:
    // Opens the window; null (with the reason in `error`) when SDL cannot.
    static std::unique_ptr<SdlBackend> Create(const SdlOptions& options, std::string* error);
    ~SdlBackend() override;

    void PollInput(std::deque<InputEvent>& out) override;
    void WaitInput(std::optional<std::uint32_t> deadline, const char* waitName) override;
    void Wake() override;
    void Present(const Screen& screen) override;
    int MessageBox(const MessageBoxRequest& request) override;
    bool DrawsMessageBoxes() const override { return window_ != nullptr; }
    void SetTitle(const std::string& big5) override;
    void SetWindowScreen(int width, int height) override;
    bool SetFullScreen(bool on) override;
    bool IsFullScreen() const override { return state_.GameFullScreen(); }
    // By the window's state as the desktop last reported it (WindowState::BareLayout),
    // not by SDL's idea of the size.
    bool BareLayout() const override { return state_.BareLayout(); }
    void Minimize() override;
    void DesktopSize(int& width, int& height) const override;
    void WarpMouse(int x, int y) override;
    void BringOnDesktop(const Rect& part) override;

    // Turns one SDL event into input for the pump (none for events it does not use).
    // Public so the translation can be tested with synthetic events.
    void Translate(const SDL_Event& event, std::deque<InputEvent>& out);
    // What a press at a point of the window does: it drags the window on the game's own
    // bar (DragsProgramWindow), else it is the game's; never in full screen.
    SDL_HitTestResult HitTest(int windowX, int windowY);
    // The scale the window asks the desktop for.
    int Scale() const { return state_.Scale(); }
    // The window as the program and the desktop have made it.
    const WindowState& State() const { return state_; }
    // Where the picture stands in the window as SDL reports its size (input), and in
    // the renderer's output (drawing).
    PictureFit WindowFit() const;
    PictureFit OutputFit() const;
    // False when SDL draws nowhere (its dummy or offscreen video driver).
    bool ShowsOnADisplay() const;
    // A float smaller both ways than the size the window asks for takes that size (a
    // compositor that says no word of whether a size is a tile's or a float's); on
    // Wayland from the start.
    void FollowDesktopSizes();
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

private:
    SdlBackend() = default;
    bool Open(const SdlOptions& options, std::string* error);
    // The window asks for its own size (the window screen at the scale taken for it),
    // keeping its middle where it was (where it stood whole on its display); the first
    // time, it opens centred.
    void AskSize();
    // The window manager's answer to the size last asked (a configure notice from the
    // request on): where it keeps the window at another size, SDL is told that size and
    // the size asked is asked again (X11KeepAskedSize).
    void FollowSizeAnswer(const SDL_Event& e);
    // Whether a window of this place and size on the desktop lies whole on its display.
    bool StandsOnItsDisplay(const Rect& window) const;
    // What the desktop has made of the window, read at each of its window events: the
    // state follows it. When the desktop has left a full screen of the game's, the
    // game's mode follows (a Resize goes into `out`) and the window comes back.
    void FollowDesktop(std::deque<InputEvent>& out);
    // A window event: the desktop's doings followed (FollowDesktop, a move), and the
    // program told what it needs (a close, focus, a size, an exposure).
    void WindowEvent(const SDL_WindowEvent& e, std::deque<InputEvent>& out);
    // Out of full screen: the window takes what the desktop had made of it before
    // (maximised again, or its own size).
    void ComeBack();
    // The whole window is brought onto the desktop's usable area (a size the desktop
    // restored or gave may reach past it).
    void KeepWholeWindow();
    // Whether SDL has the window in full screen (SDL_SetWindowFullscreen).
    bool SdlFullScreen() const;
    // The scale for the window screen on the desktop's usable area (WindowScale), taken
    // into the state; when `say`, a scale lowered to fit tells SdlOptions::scaleLowered.
    void TakeScale(bool say);
    // The display the window stands on (the first before there is a window).
    int DisplayIndex() const;
    // Moves the window the least that brings a part of it (window coordinates) onto the
    // desktop's usable area (nothing where the window fills the screen or the desktop
    // alone places it).
    void MoveOntoDesktop(const Rect& inWindow);
    // Whether the program can learn and set its window's place on the desktop (not on
    // Wayland, where the compositor alone places windows, nor through XWayland on
    // sway, which centres a floating window that asks to move).
    bool KnowsWindowPlace() const;
    // The picture shown; before the first, the window screen the window opens for.
    int PictureWidth() const { return texWidth_ ? texWidth_ : state_.WindowScreen().x; }
    int PictureHeight() const { return texHeight_ ? texHeight_ : state_.WindowScreen().y; }
    // FollowDesktopSizes' rule for the size the window has just been given.
    void KeepFloatSize();
    // Where the window's top left corner stands on the desktop: as the X server has it
    // (the place the window manager gave it), else as SDL has it.
    Point WindowPlace() const;
    // SDL's idea of the window's place is made the one the desktop gave it: SDL starts a
    // drag of the window from its own idea (the point pressed, as it takes it to lie on
    // the desktop) and moves the window there when its size changes.
    // Told by a configure notice (no request to the desktop), SDL's idea follows at its
    // next read of events.
    void FollowDesktopPlace() const;
    // The same at once, by a request for the place the window has (which SDL waits to
    // see made): where SDL's idea is used right after (a press on the bar, a size asked).
    void AskDesktopPlace() const;
    // Once a move of the window has ended (no mouse button held any more, or under
    // XWayland the window still a while), the whole window is brought back onto the
    // desktop (KeepWindowOnDesktop).
    void SettleMove();
    // Whether a mouse button is held, and where the pointer stands on the desktop.
    bool PointerHeld(Point& at) const;
    // The window is asked to move its top left corner to (x, y) of the desktop.
    void MoveWindowTo(int x, int y);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texWidth_ = 0;
    int texHeight_ = 0;
    WindowState state_;
    int askedScale_ = 0;  // 0: none asked for, the scale follows the desktop
    int toldScale_ = 0;   // the last lowered scale told
    std::function<void(int, int, int, int, int, int)> scaleLowered_;
    std::uint32_t wakeEvent_ = 0;
    std::deque<InputEvent> pending_;
    DesktopReport desktop_;
    bool catchesHangUp_ = false;  // SIGHUP goes to SDL's quit while this back end is open
};

}  // namespace ui
