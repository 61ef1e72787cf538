/*
 * Plays a desktop for headless runs: tests queue input and actions on a virtual clock, and each
 * pass hands due events to the program unless the simulated window manager takes them for a bar
 * drag. The constructor installs its own clock and the destructor restores the one that was
 * current before. Responders get a turn at the start of every pass, and the script's actions run
 * only once earlier input has been consumed. When no scripted input remains and the time since
 * lastProgress_ reaches the watchdog span, the run fails with a HeadlessFailure. Window hold and
 * size live in a WindowState; the position lives in windowAt_ and is kept on the desktop through
 * LeastMoveOnto.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/Application.h"
#include "platform/Big5.h"
#include "platform/Form.h"
#include "platform/Reach.h"
#include "platform/Timer.h"
#include "platform/Transcript.h"

namespace ui {

HeadlessBackend::HeadlessBackend(const HeadlessOptions& options)
    : options_(options),
      clock_(options.startTick, options.wallStart),
      previousClock_(&CurrentClock()),
      windowAt_(options.windowAt) {
    const Point desktop{options.desktopWidth, options.desktopHeight};
    state_.SetDesktop(desktop, desktop);
    // previousClock_ was read in the initializer list before this line, so the destructor restores
    // whichever clock was current before.
    SetClock(&clock_);
    lastProgress_ = clock_.Now();
    headSince_ = clock_.Now();
}

HeadlessBackend::~HeadlessBackend() { SetClock(previousClock_); }

void HeadlessBackend::Script(const InputEvent& event, std::uint32_t afterMs) {
    // The entry queued into an empty script becomes the head now, so headSince_ restarts. The
    // pending note moves onto this entry and is cleared, so it labels only one entry.
    if (script_.empty()) headSince_ = clock_.Now();
    script_.push_back({event, afterMs, nullptr, std::move(nextNote_)});
    nextNote_.clear();
}

void HeadlessBackend::ScriptAction(std::function<void()> action, std::uint32_t afterMs) {
    if (script_.empty()) headSince_ = clock_.Now();
    script_.push_back({InputEvent{}, afterMs, std::move(action), std::move(nextNote_)});
    nextNote_.clear();
}

void HeadlessBackend::Move(int x, int y, std::uint32_t afterMs) {
    Script({.type = InputType::MouseMove, .x = x, .y = y}, afterMs);
}

void HeadlessBackend::MouseDown(int x, int y, MouseButton button, ShiftState shift,
                                std::uint32_t afterMs) {
    // The press's shift state carries its own button bit; the matching MouseUp does not add it.
    Script({.type = InputType::MouseDown,
            .x = x,
            .y = y,
            .button = button,
            .shift = shift | ButtonBit(button)},
           afterMs);
}

void HeadlessBackend::MouseUp(int x, int y, MouseButton button, ShiftState shift,
                              std::uint32_t afterMs) {
    Script({.type = InputType::MouseUp, .x = x, .y = y, .button = button, .shift = shift}, afterMs);
}

void HeadlessBackend::Click(int x, int y, MouseButton button, ShiftState shift,
                            std::uint32_t afterMs) {
    // Only the move waits afterMs; the press and release pass no delay, so they use the
    // parameter's default.
    Move(x, y, afterMs);
    MouseDown(x, y, button, shift);
    MouseUp(x, y, button, shift);
}

void HeadlessBackend::DoubleClick(int x, int y, MouseButton button, ShiftState shift,
                                  std::uint32_t afterMs) {
    Click(x, y, button, shift, afterMs);
    // After the click comes a DoubleClick with ssDouble and the button bit, then a second release,
    // with no second MouseDown.
    Script({.type = InputType::DoubleClick,
            .x = x,
            .y = y,
            .button = button,
            .shift = shift | ButtonBit(button) | ssDouble});
    MouseUp(x, y, button, shift);
}

void HeadlessBackend::Key(int vkCode, ShiftState shift, std::uint32_t afterMs) {
    InputEvent e;
    e.type = InputType::KeyDown;
    e.key = vkCode;
    e.shift = shift;
    Script(e, afterMs);
    // A Char follows KeyDown only for digits, letters, space and Return, and only without Ctrl or
    // Alt. Letters are lowercased unless Shift is held: 'A' alone gives 'a', and Return gives
    // '\r'.
    const bool printable = (vkCode >= '0' && vkCode <= '9') || (vkCode >= 'A' && vkCode <= 'Z') ||
                           vkCode == vk::Space || vkCode == vk::Return;
    if (printable && !(shift & (ssCtrl | ssAlt))) {
        InputEvent c;
        c.type = InputType::Char;
        c.ch = static_cast<char>(vkCode >= 'A' && vkCode <= 'Z' && !(shift & ssShift)
                                     ? vkCode - 'A' + 'a'
                                 : vkCode == vk::Return ? '\r'
                                                        : vkCode);
        Script(c);
    }
    e.type = InputType::KeyUp;
    Script(e);
}

void HeadlessBackend::RequestClose(std::uint32_t afterMs) {
    InputEvent e;
    e.type = InputType::Close;
    Script(e, afterMs);
}

void HeadlessBackend::RequestQuit(std::uint32_t afterMs) {
    InputEvent e;
    e.type = InputType::Quit;
    Script(e, afterMs);
}

int HeadlessBackend::AddResponder(Responder responder) {
    // Ids only increase, so removing one responder leaves every other id valid.
    const int id = nextResponder_++;
    responders_[id] = std::move(responder);
    return id;
}

void HeadlessBackend::RemoveResponder(int id) { responders_.erase(id); }

void HeadlessBackend::BeginPass() {
    // Walk a copy of the ids: a responder may add or remove responders.
    std::vector<int> ids;
    for (const auto& [id, r] : responders_) ids.push_back(id);
    for (int id : ids) {
        auto it = responders_.find(id);
        if (it == responders_.end()) continue;
        // A copy is called, so a responder that removes itself does not destroy the function while
        // it runs.
        Responder r = it->second;
        if (r()) Progress();
    }
    // Drains, in order, every head whose due tick the clock has reached; an action halts the drain
    // until earlier input is consumed.
    while (!script_.empty() && TickReached(clock_.Now(), HeadDue())) {
        Scripted& s = script_.front();
        if (s.action) {
            // After the input scripted before it, not in the middle of it.
            if (!released_.empty() || (HaveApp() && App().InputPending())) break;
            // The action is moved out and popped before it runs, so it may script new entries
            // without touching this one.
            std::function<void()> action = std::move(s.action);
            if (!s.note.empty()) Record("input", s.note);
            script_.pop_front();
            headSince_ = clock_.Now();
            Progress();
            action();
            continue;
        }
        if (!s.note.empty()) Record("input", s.note);
        // Copied before pop_front, which destroys the entry that s refers to.
        const InputEvent e = s.event;
        script_.pop_front();
        headSince_ = clock_.Now();
        // Events the simulated desktop consumes never reach the program but call Progress; the
        // rest wait in released_ for PollInput.
        if (DesktopTakes(e))
            Progress();
        else
            released_.push_back(e);
    }
}

bool HeadlessBackend::DesktopTakes(const InputEvent& e) {
    const bool press = e.type == InputType::MouseDown || e.type == InputType::DoubleClick;
    if (barDrag_) {
        // While the desktop moves the window, the pointer is its: the window follows the
        // pointer, and the move ends with the left button's release.
        if (!press && e.type != InputType::MouseMove && e.type != InputType::MouseUp) return false;
        if (e.type == InputType::MouseUp && e.button == MouseButton::mbLeft)
            EndBarDrag(Point{e.x, e.y});
        else
            FollowPointer(Point{e.x, e.y});
        return true;
    }
    // A left press on the program's bar takes hold of the window, as the SDL window's hit
    // test lets the window manager do: the program never sees it.
    return press && e.button == MouseButton::mbLeft && StartBarDrag(Point{e.x, e.y});
}

bool HeadlessBackend::StartBarDrag(Point from) {
    // No drag starts while the window fills the screen or off a bar that drags it; the start
    // records the pointer and the window position.
    if (state_.FillsScreen() || !DragsProgramWindow(from.x, from.y)) return false;
    barDrag_ = BarDrag{from, WindowPosition()};
    return true;
}

void HeadlessBackend::FollowPointer(Point to) {
    // Window at (100,50) grabbed at (20,5), with the pointer now at (60,15), puts the window at
    // (140,60).
    windowAt_ = Point{barDrag_->window.x + to.x - barDrag_->from.x,
                      barDrag_->window.y + to.y - barDrag_->from.y};
}

void HeadlessBackend::EndBarDrag(Point to) {
    FollowPointer(to);
    // The drag is over before KeepWindowOnDesktop, which pulls a window dropped partly off the
    // desktop back through the back end's BringOnDesktop.
    barDrag_.reset();
    Record("desktop", "window dragged to " + std::to_string(windowAt_->x) + " " +
                          std::to_string(windowAt_->y));
    KeepWindowOnDesktop();
}

bool HeadlessBackend::InputSettled() const {
    return script_.empty() && released_.empty() && !(HaveApp() && App().InputPending());
}

void HeadlessBackend::PollInput(std::deque<InputEvent>& out) {
    while (!released_.empty()) {
        out.push_back(released_.front());
        released_.pop_front();
    }
}

void HeadlessBackend::Fail(const std::string& why, const char* waitName) {
    throw HeadlessFailure("headless: stuck waiting in " + std::string(waitName) + ": " + why +
                              " (tick " + std::to_string(clock_.Now()) + ")",
                          waitName);
}

void HeadlessBackend::WaitInput(std::optional<std::uint32_t> deadline, const char* waitName) {
    // Released input is ready now, so no time passes.
    if (!released_.empty()) return;
    const std::uint32_t now = clock_.Now();
    // Distances from now, so deadlines across the 2^32 wrap compare right.
    auto distance = [now](std::uint32_t t) {
        // With now 0xFFFFFFF0 and t 0x10 the distance is 32; a tick already past gives 0.
        const std::int32_t d = static_cast<std::int32_t>(t - now);
        return d < 0 ? 0u : static_cast<std::uint32_t>(d);
    };
    std::optional<std::uint32_t> wake;
    if (deadline) wake = distance(*deadline);
    if (!script_.empty()) {
        const std::uint32_t d = distance(HeadDue());
        if (!wake || d < *wake) wake = d;
    } else {
        // No one will give input: only the program's own deadlines can move it on.
        const std::uint32_t idle = now - lastProgress_;
        // With watchdogMs 5000 and 4200 ms idle, 800 ms are left; idle time at or beyond the span
        // leaves 0.
        const std::uint32_t left = idle >= options_.watchdogMs ? 0 : options_.watchdogMs - idle;
        if (!wake) Fail("no scripted input left and nothing to wait for", waitName);
        if (*wake > left) {
            // The clock runs up to the watchdog before failing, so the reported tick is where it
            // tripped.
            clock_.Advance(left);
            Fail("no scripted input left and no progress for " +
                     std::to_string(options_.watchdogMs) + " ms of virtual time",
                 waitName);
        }
    }
    // Jumps straight to the nearer of the program's deadline and the script head's due tick.
    clock_.Advance(*wake);
}

void HeadlessBackend::Spinning(std::uint32_t passes) {
    (void)passes;
    // A busy loop costs time on a real machine; let the virtual clock run on too, so
    // loops that poll the tick count end, and one that polls for input nobody will
    // give meets the watchdog.
    clock_.Advance(1);
    // Busy loops meet the same watchdog as waits. They are named by the application's current
    // wait, or by "a busy loop" with no application.
    if (script_.empty() && clock_.Now() - lastProgress_ >= options_.watchdogMs)
        Fail("no scripted input left and no progress for " + std::to_string(options_.watchdogMs) +
                 " ms of virtual time in a busy loop",
             HaveApp() ? App().CurrentWaitName() : "a busy loop");
}

void HeadlessBackend::Present(const Screen& screen) {
    // Nothing is shown: the screen is only looked at when asked for, so its pixels are
    // left as they are (owed, as a rule) until then.
    ++presents_;
    shown_ = &screen;
}

bool HeadlessBackend::WriteScreenPng(const std::string& path) const {
    // Nothing can be written before the first Present.
    if (!shown_) return false;
    return WritePng(path, *shown_);
}

int HeadlessBackend::MessageBox(const MessageBoxRequest& request) {
    // The request is recorded before it is answered, even when no responder exists and the run
    // fails.
    boxes_.push_back(request);
    if (!boxResponder_)
        throw HeadlessFailure("headless: a message box came up with no responder: \"" +
                                  Big5ToUtf8(request.caption) + "\": \"" +
                                  Big5ToUtf8(request.text) + "\"",
                              std::string());
    return boxResponder_(request);
}

void HeadlessBackend::Minimize() {
    InputEvent e;
    e.type = InputType::Minimize;
    // Minimising is only reported to the program as released input; the window state does not
    // change.
    released_.push_back(e);
}

Point HeadlessBackend::WindowPosition() const {
    // Filling the screen or maximised, at the desktop's corner.
    if (state_.FillsScreen() || state_.Hold() == DesktopHold::Maximised) return Point{};
    if (windowAt_) return *windowAt_;
    // Centred on the desktop at the size it asks for.
    const Point size = state_.AskedSize();
    // A 1024x768 desktop with an asked size of 640x480 gives (192,144); a window larger than the
    // desktop gets negative coordinates.
    return Point{(options_.desktopWidth - size.x) / 2, (options_.desktopHeight - size.y) / 2};
}

void HeadlessBackend::BringOnDesktop(const Rect& part) {
    // Nothing moves while the window fills the screen or is maximised, or when programPlacesWindow
    // is off.
    if (state_.FillsScreen() || state_.Hold() == DesktopHold::Maximised ||
        !options_.programPlacesWindow)
        return;
    const Point at = WindowPosition();
    // part is in window coordinates, and adding the window position turns it into desktop
    // coordinates. A window at (900,0) with a part 200 wide on a 1024-wide desktop moves by -76,
    // to 824.
    const Point move = LeastMoveOnto(
        Rect{part.Left + at.x, part.Top + at.y, part.Right + at.x, part.Bottom + at.y},
        Rect{0, 0, options_.desktopWidth, options_.desktopHeight});
    if (move.x == 0 && move.y == 0) return;
    windowAt_ = Point{at.x + move.x, at.y + move.y};
    Record("desktop",
           "window at " + std::to_string(windowAt_->x) + " " + std::to_string(windowAt_->y));
}

bool HeadlessBackend::SetFullScreen(bool on) {
    state_.SetGameFullScreen(on);
    // Leaving the game's full screen returns to the hold kept beneath it, so the whole window is
    // brought back on the desktop; the call always reports success.
    if (!on) KeepWholeWindow();
    return true;
}

void HeadlessBackend::KeepWholeWindow() {
    // The window's current size, given or asked, is what must fit.
    const Point size = state_.Size();
    BringOnDesktop(Rect{0, 0, size.x, size.y});
}

void HeadlessBackend::DesktopDid() {
    InputEvent e;
    e.type = InputType::Resize;
    // Each desktop change reaches the program as a Resize event before the window is kept on the
    // desktop.
    released_.push_back(e);
    KeepWholeWindow();
}

void HeadlessBackend::SizeWindow(int width, int height) {
    state_.GiveSize(Point{width, height});
    DesktopDid();
}

void HeadlessBackend::Maximise(bool on) {
    state_.SetMaximised(on);
    DesktopDid();
}

void HeadlessBackend::DesktopFullScreen(bool on) {
    // Leaving the desktop's full screen also ends the game's full screen.
    if (on)
        state_.SetDesktopFullScreen(true);
    else
        state_.LeaveFullScreen();
    DesktopDid();
}

void HeadlessBackend::MoveWindow(int x, int y) {
    // A move by the desktop lands where asked, then is pulled back onto the desktop as at the end
    // of a bar drag.
    windowAt_ = Point{x, y};
    KeepWindowOnDesktop();
}

bool HeadlessBackend::DragWindowBar(Point from, Point to) {
    // A whole drag in one call, refused while another drag is under way or when from is not on a
    // bar that drags the window.
    if (barDrag_ || !StartBarDrag(from)) return false;
    EndBarDrag(to);
    return true;
}

}  // namespace ui
