#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/WindowState.h"

// The back end for tests and `lumia --headless`: no window, a virtual clock that jumps
// to the next deadline whenever the pump would block, input from a script and from
// responders the test installs, and a watchdog that turns a wait nobody will end into
// a failure instead of a hang.
namespace ui {

// Thrown out of the pump when the headless run cannot go on: the watchdog fired, or a
// message box came up that no responder answers.
class HeadlessFailure : public std::runtime_error {
public:
    HeadlessFailure(const std::string& what, std::string wait)
        : std::runtime_error(what), waitName(std::move(wait)) {}
    std::string waitName;  // the wait that was stuck (empty for a message box)
};

struct HeadlessOptions {
    std::uint32_t startTick = 0;
    std::int64_t wallStart = 946684800;  // 2000-01-01 00:00:00 UTC
    // Virtual milliseconds without progress (input, a posted message, a responder that
    // acted) after which a wait with no scripted input left fails.
    std::uint32_t watchdogMs = 10 * 60 * 1000;
    int desktopWidth = 1024;
    int desktopHeight = 768;
    // Where the program's window stands on the desktop (its screen drawn at scale 1):
    // centred on the desktop unless given.
    std::optional<Point> windowAt;
    // Whether the program can move its own window (false: as on Wayland, where the
    // compositor alone places windows and BringOnDesktop does nothing).
    bool programPlacesWindow = true;
};

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(const HeadlessOptions& options = {});
    ~HeadlessBackend() override;  // gives back the clock that was in use before

    VirtualClock& Clock() { return clock_; }

    // ---- scripted input: each event is released `afterMs` virtual milliseconds after
    // the one before it was (or, at the head of an empty script, after it was queued),
    // at the next pump pass from then on.
    void Script(const InputEvent& event, std::uint32_t afterMs = 0);
    void Move(int x, int y, std::uint32_t afterMs = 0);
    void MouseDown(int x, int y, MouseButton button = MouseButton::mbLeft, ShiftState shift = 0,
                   std::uint32_t afterMs = 0);
    void MouseUp(int x, int y, MouseButton button = MouseButton::mbLeft, ShiftState shift = 0,
                 std::uint32_t afterMs = 0);
    // Move there, press, release.
    void Click(int x, int y, MouseButton button = MouseButton::mbLeft, ShiftState shift = 0,
               std::uint32_t afterMs = 0);
    // A click, then the second press as a double click and its release.
    void DoubleClick(int x, int y, MouseButton button = MouseButton::mbLeft, ShiftState shift = 0,
                     std::uint32_t afterMs = 0);
    // Key down and up (a printable key also types its character).
    void Key(int vkCode, ShiftState shift = 0, std::uint32_t afterMs = 0);
    // The window manager's close request.
    void RequestClose(std::uint32_t afterMs = 0);
    // The system's request to end the program (a signal).
    void RequestQuit(std::uint32_t afterMs = 0);
    // Something to do at that point of the script (write the screen, stop the run): it
    // runs at the start of a pump pass once it is due and the input scripted before it
    // has been dispatched.
    void ScriptAction(std::function<void()> action, std::uint32_t afterMs = 0);
    // A note recorded in the transcript ("input" kind) when the next event scripted is
    // released, so a transcript shows what was done and when.
    void NoteNext(std::string note) { nextNote_ = std::move(note); }
    std::size_t ScriptLeft() const { return script_.size(); }
    // Every input scripted so far has been dispatched: none is left in the script,
    // released to the program or waiting in its queue (a click's press and release
    // are served a pass apart).
    bool InputSettled() const;

    // ---- responders: called once per pump pass, in the order added; a responder
    // returns true when it did something (queued input, changed state), which counts as
    // progress for the watchdog.
    using Responder = std::function<bool()>;
    int AddResponder(Responder responder);
    void RemoveResponder(int id);
    void ClearResponders() { responders_.clear(); }

    // Answers message boxes; without one a message box is a failure.
    using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
    // Message boxes drawn as the program's own forms, answered by clicks and keys as in
    // the window (off: the responder answers them).
    void SetDrawMessageBoxes(bool on) { drawBoxes_ = on; }
    bool DrawsMessageBoxes() const override { return drawBoxes_; }
    void SetMessageBoxResponder(MessageBoxResponder responder) {
        boxResponder_ = std::move(responder);
    }
    // Every message box shown, in order.
    const std::vector<MessageBoxRequest>& MessageBoxes() const { return boxes_; }

    void SetWatchdog(std::uint32_t ms) { options_.watchdogMs = ms; }
    std::uint32_t Watchdog() const { return options_.watchdogMs; }

    // ---- the screen
    int PresentCount() const { return presents_; }
    // Writes the screen as last presented as PNG (composed now when the present left its
    // pixels owed); false when nothing was presented yet or the file cannot be written.
    bool WriteScreenPng(const std::string& path) const;

    const std::string& Title() const { return title_; }

    // Backend
    void BeginPass() override;
    void PollInput(std::deque<InputEvent>& out) override;
    void WaitInput(std::optional<std::uint32_t> deadline, const char* waitName) override;
    void Spinning(std::uint32_t passes) override;
    void Progress() override { lastProgress_ = clock_.Now(); }
    void Present(const Screen& screen) override;
    bool ComposesOnLook() const override { return true; }
    int MessageBox(const MessageBoxRequest& request) override;
    void SetTitle(const std::string& big5) override { title_ = big5; }
    void SetWindowScreen(int width, int height) override { state_.SetWindowScreen(width, height); }
    // The game's full screen; leaving it, the window comes back to what the desktop had
    // made of it, whole on the desktop.
    bool SetFullScreen(bool on) override;
    bool IsFullScreen() const override { return state_.GameFullScreen(); }
    void Minimize() override;
    void DesktopSize(int& width, int& height) const override {
        width = options_.desktopWidth;
        height = options_.desktopHeight;
    }
    void WarpMouse(int x, int y) override {
        (void)x;
        (void)y;
    }
    // The whole desktop is usable; a move is written to the transcript ("desktop").
    void BringOnDesktop(const Rect& part) override;
    // By the window's state (WindowState::BareLayout).
    bool BareLayout() const override { return state_.BareLayout(); }

    // ---- the program's window on the desktop
    Point WindowPosition() const;
    // The window stands there, with no move of the player's (it opened there, or the
    // desktop changed under it).
    void PlaceWindow(int x, int y) { windowAt_ = Point{x, y}; }
    // The window manager moves the window there and the move ends (as a drag of its bar
    // does): the whole window is brought back onto the desktop.
    void MoveWindow(int x, int y);
    // The player presses on the program's window at `from` (screen coordinates) and
    // lets go at `to` (a scripted press, moves and release there do the same). Where the press
    // takes hold of the window (DragsProgramWindow, as the SDL window's hit test asks), the window
    // manager moves the window by the pointer's travel and the move ends (MoveWindow); the program
    // sees none of it. False, with nothing moved, where the press would be the program's.
    bool DragWindowBar(Point from, Point to);
    // The desktop gives a free window a size of its own (a tile, the player's drag of an
    // edge), or with (0, 0) lets it have its own again; the program hears of it as a
    // Resize, as of each of the desktop's doings below. The window is then brought
    // whole onto the desktop where the program places it.
    void SizeWindow(int width, int height);
    // The desktop maximises the window (it takes the whole desktop), or lets it go back.
    void Maximise(bool on);
    // The desktop puts the window into its own full screen, or leaves full screen its own
    // way (a full screen of the game's too, whose mode then follows).
    void DesktopFullScreen(bool on);
    // The window as the program and this desktop have made it.
    const WindowState& State() const { return state_; }

private:
    struct Scripted {
        InputEvent event;
        std::uint32_t afterMs;
        std::function<void()> action;  // set: an action instead of input
        std::string note;
    };
    std::uint32_t HeadDue() const { return headSince_ + script_.front().afterMs; }
    // Whether the desktop takes a scripted event instead of the program: a left press
    // on the program's window bar (DragsProgramWindow) and the pointer's moves until
    // its release, which move the window (written as a "desktop" line) and end the move
    // as MoveWindow does.
    bool DesktopTakes(const InputEvent& e);
    // A move of the window by its bar: taken hold of at `from` (false, with nothing
    // taken, where a press there is the program's), following the pointer, let go.
    bool StartBarDrag(Point from);
    void FollowPointer(Point to);
    void EndBarDrag(Point to);
    // The desktop's doing is told to the program, and the whole window brought onto the
    // desktop.
    void DesktopDid();
    // The whole window, at the size it has, is brought onto the desktop.
    void KeepWholeWindow();
    [[noreturn]] void Fail(const std::string& why, const char* waitName);

    HeadlessOptions options_;
    VirtualClock clock_;
    ui::Clock* previousClock_;
    std::deque<Scripted> script_;
    std::string nextNote_;
    std::uint32_t headSince_ = 0;
    std::deque<InputEvent> released_;
    std::map<int, Responder> responders_;
    int nextResponder_ = 1;
    MessageBoxResponder boxResponder_;
    bool drawBoxes_ = false;
    std::vector<MessageBoxRequest> boxes_;
    std::uint32_t lastProgress_ = 0;
    int presents_ = 0;
    const Screen* shown_ = nullptr;  // the application's screen, once presented
    std::string title_;
    WindowState state_;
    std::optional<Point> windowAt_;  // a free window's place; none yet: centred on the desktop
    struct BarDrag {
        Point from;    // the press, in screen coordinates
        Point window;  // where the window stood then
    };
    std::optional<BarDrag> barDrag_;  // a move of the window by its bar under way
};

}  // namespace ui
