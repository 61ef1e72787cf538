/*
 * Implements the application object's message pump around one global instance, set by the
 * constructor and read through App(). Input comes from the back end in Gather, while posted
 * messages sit in a mutex-guarded queue that any thread may fill and only the pump drains.
 * ProcessMessages serves everything that was pending when the pass began. HandleMessage serves a
 * single item, or runs OnIdle and then sleeps in the back end until input, a timer or a requested
 * tick. CountSpin reports runs of empty passes within one tick to the back end, and WaitScope
 * keeps a stack of wait names for CurrentWaitName.
 */
#include "platform/Application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Clock.h"
#include "platform/MessageForm.h"
#include "platform/Timer.h"
#include "platform/Transcript.h"

namespace ui {

namespace {
Application* g_app = nullptr;
// Empty passes in a row after which the back end hears the pump is spinning.
constexpr std::uint32_t kSpinPasses = 64;
}  // namespace

// The answer that declines: No for Yes/No, Cancel for OK/Cancel and Retry/Cancel, OK for any other
// button set.
int MessageBoxRequest::DefaultAnswer() const {
    switch (Buttons()) {
        case MB_YESNO:
            return IDNO;
        case MB_OKCANCEL:
        case MB_RETRYCANCEL:
            return IDCANCEL;
        default:
            return IDOK;
    }
}

// Drops messages still queued for this target so the pump never calls a destroyed object; does
// nothing when no application exists.
MessageTarget::~MessageTarget() {
    if (g_app) g_app->Forget(this);
}

Application::Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    // OnPaint is looked up when the screen composes, so a handler set after construction is still
    // used.
    screen_.SetComposer([this](Screen& screen) {
        if (OnPaint) OnPaint(screen);
    });
    // A second application object aborts instead of replacing the global.
    if (g_app) {
        std::fprintf(stderr, "lumia: a second application object was created\n");
        std::abort();
    }
    g_app = this;
}

// Clears the global only if it still points at this object.
Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application& App() {
    if (!g_app) {
        std::fprintf(stderr, "lumia: no application object\n");
        std::abort();
    }
    return *g_app;
}

bool HaveApp() { return g_app != nullptr; }

WaitScope::WaitScope(const char* name) { App().waits_.push_back(name); }
WaitScope::~WaitScope() {
    // Tolerates a destroyed application or an empty stack, so a scope that outlives the
    // application does not fault.
    if (g_app && !g_app->waits_.empty()) g_app->waits_.pop_back();
}

const char* Application::CurrentWaitName() const {
    return waits_.empty() ? "the message pump" : waits_.back();
}

void Application::Gather() {
    backend_->BeginPass();
    backend_->PollInput(input_);
}

// The message is copied out and the lock released before dispatch, so the handler or another
// thread may post again without deadlock.
bool Application::DispatchOnePosted() {
    Posted p;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        if (posted_.empty()) return false;
        p = posted_.front();
        posted_.pop_front();
    }
    backend_->Progress();
    p.target->HandlePostedMessage(p.message);
    return true;
}

bool Application::DispatchOneInput() {
    if (input_.empty()) return false;
    const InputEvent e = input_.front();
    input_.pop_front();
    DispatchInput(e);
    return true;
}

// For example, 64 empty passes within one tick call Spinning(64), and each further empty pass in
// that tick calls it again with a larger count; any work or tick change resets the count.
void Application::CountSpin(bool didSomething) {
    // A pass that dispatched nothing while the clock stood still is a spinning one.
    const std::uint32_t now = GetTickCount();
    if (didSomething || now != spinTick_) {
        spins_ = 0;
        spinTick_ = now;
        return;
    }
    if (++spins_ >= kSpinPasses) backend_->Spinning(spins_);
    spinTick_ = GetTickCount();
}

void Application::ProcessMessages() {
    Gather();
    bool did = false;
    // Only what is pending now: a handler that posts to itself is served on the next pass.
    std::size_t posted;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted = posted_.size();
    }
    // Order within a pass: input, then posted messages, then timers, then the paint.
    for (std::size_t n = input_.size(); n > 0 && DispatchOneInput(); --n) did = true;
    for (; posted > 0 && DispatchOnePosted(); --posted) did = true;
    if (FireDueTimers() > 0) did = true;
    if (dirty_) {
        Update();
        did = true;
    }
    CountSpin(did);
}

void Application::HandleMessage() {
    Gather();
    // Short-circuits, so at most one of these kinds is served per call.
    if (DispatchOnePosted() || DispatchOneInput() || FireDueTimers() > 0) {
        CountSpin(true);
        return;
    }
    if (dirty_) {
        Update();
        CountSpin(true);
        return;
    }
    // Done starts true, so a handler that leaves it untouched lets the pump block.
    bool done = true;
    idleWake_.reset();
    if (OnIdle) OnIdle(done);
    // A Terminate from OnIdle returns at once without blocking.
    if (terminated_) return;
    if (idleWake_) {
        // Not before this tick, unless input or a timer comes first.
        const std::uint32_t wake = *idleWake_;
        idleWake_.reset();
        // If the wake tick has already passed, it returns without blocking so OnIdle runs again on
        // the next call.
        if (!TickReached(GetTickCount(), wake)) Block(wake);
    } else if (done) {
        Block(std::nullopt);
    } else {
        // Not done and no wake tick: the pump goes round again at once, counted as an empty pass.
        CountSpin(false);
    }
}

void Application::Run() {
    WaitScope scope("the main loop");
    while (!terminated_) HandleMessage();
}

void Application::Terminate() {
    terminated_ = true;
    backend_->Wake();
}

void Application::IdleWakeAt(std::uint32_t tick) { idleWake_ = tick; }

bool Application::Pending() {
    if (!input_.empty() || dirty_) return true;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        if (!posted_.empty()) return true;
    }
    const auto next = NextTimerDeadline();
    return next && TickReached(GetTickCount(), *next);
}

void Application::Block(std::optional<std::uint32_t> extra) {
    // Blocking counts as progress, so the spin count starts over.
    spins_ = 0;
    if (Pending() || terminated_) return;
    std::optional<std::uint32_t> deadline = NextTimerDeadline();
    if (extra) {
        if (TickReached(GetTickCount(), *extra)) return;
        const std::uint32_t now = GetTickCount();
        // Picks the nearer of the two ticks by signed difference from now, which survives wrap:
        // now 0xFFFFFFF0, extra 0x10 (32 ahead), deadline 0x20 (48 ahead) picks extra.
        if (!deadline ||
            static_cast<std::int32_t>(*extra - now) < static_cast<std::int32_t>(*deadline - now))
            deadline = extra;
    }
    backend_->WaitInput(deadline, CurrentWaitName());
}

void Application::PumpUntil(const std::function<bool()>& done, const char* waitName) {
    WaitScope scope(waitName);
    for (;;) {
        ProcessMessages();
        if (terminated_ || done()) return;
        WaitMessage();
    }
}

void Application::Delay(std::uint32_t ms, const char* waitName) {
    WaitScope scope(waitName);
    const std::uint32_t deadline = GetTickCount() + ms;
    for (;;) {
        ProcessMessages();
        if (terminated_ || TickReached(GetTickCount(), deadline)) return;
        WaitUntil(deadline);
    }
}

void Application::WaitMessage() { Block(std::nullopt); }

void Application::WaitUntil(std::uint32_t deadline) { Block(deadline); }

void Application::PostMessage(MessageTarget* target, std::uint32_t msg, std::intptr_t wParam,
                              std::intptr_t lParam) {
    if (!target) return;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.push_back({target, {msg, wParam, lParam}});
    }
    // Wakes a pump blocked in WaitInput so it sees the message, including one posted from another
    // thread.
    backend_->Wake();
}

void Application::Forget(MessageTarget* target) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.erase(std::remove_if(posted_.begin(), posted_.end(),
                                 [target](const Posted& p) { return p.target == target; }),
                  posted_.end());
}

void Application::QueueInput(const InputEvent& event) { input_.push_back(event); }

// Mouse events update position and held buttons, then go on to OnInput. Window-state events go
// only to their own handler and stop there.
void Application::DispatchInput(const InputEvent& e) {
    backend_->Progress();
    switch (e.type) {
        case InputType::MouseMove:
            mouseX_ = e.x;
            mouseY_ = e.y;
            break;
        case InputType::MouseDown:
        case InputType::DoubleClick:
            mouseX_ = e.x;
            mouseY_ = e.y;
            mouseButtons_ |= ButtonBit(e.button);
            break;
        case InputType::MouseUp:
            mouseX_ = e.x;
            mouseY_ = e.y;
            mouseButtons_ &= ~ButtonBit(e.button);
            break;
        case InputType::Activate:
            if (OnActivate) OnActivate();
            return;
        case InputType::Deactivate:
            if (OnDeactivate) OnDeactivate();
            return;
        case InputType::Minimize:
            if (OnMinimize) OnMinimize();
            return;
        case InputType::Restore:
            if (OnRestore) OnRestore();
            return;
        case InputType::Expose:
            backend_->Present(screen_);
            return;
        case InputType::Resize:
            backend_->Present(screen_);
            if (OnResize) OnResize();
            return;
        default:
            break;
    }
    if (OnInput) {
        OnInput(e);
    } else if (e.type == InputType::Close || e.type == InputType::Quit) {
        Terminate();
    }
}

void Application::Update() {
    if (!dirty_) return;
    dirty_ = false;
    // A back end that composes on looking only records that a paint is owed; otherwise OnPaint
    // paints now. Present follows either way.
    if (backend_->ComposesOnLook())
        screen_.Owe();
    else if (OnPaint)
        OnPaint(screen_);
    backend_->Present(screen_);
}

int Application::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    MessageBoxRequest request{text, caption, flags};
    int answer;
    if (backend_->DrawsMessageBoxes()) {
        // A box the program draws itself is first recorded in the transcript.
        RecordBig5("box", caption + ": " + text);
        answer = RunMessageForm(request);
    } else {
        answer = backend_->MessageBox(request);
    }
    backend_->Progress();
    return answer;
}

void Application::SetTitle(const std::string& big5) {
    title_ = big5;
    backend_->SetTitle(big5);
}

void Application::SetCursorPos(int x, int y) {
    backend_->WarpMouse(x, y);
    // A synthetic MouseMove is queued so MouseX and MouseY follow the warp once dispatched; the
    // held buttons travel in its shift field.
    InputEvent e;
    e.type = InputType::MouseMove;
    e.x = x;
    e.y = y;
    e.shift = mouseButtons_;
    input_.push_back(e);
}

}  // namespace ui
