#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/sdl/SdlBackend.h"

// The program's window on a real X server (Xvfb, 1280x960), the pointer driven by
// xdotool. Under openbox: a press on the game's bar hands the move to the window
// manager, which moves the window as far as the pointer moves, from the first drag on;
// the size hints name the place and size the window opens at; maximised or in the
// desktop's full screen, the picture fills the screen at a whole multiple. Under a desktop that
// moves the window where the X server does not see the pointer (a Wayland compositor
// with XWayland): the window moved past an edge is brought back within reach once the
// desktop lets go, though the X server still holds the button. Skipped, saying why,
// where Xvfb, openbox or xdotool is missing or no server starts. Every wait is bounded.
namespace {

using Clock = std::chrono::steady_clock;

std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t at = 0; at <= dirs.size();) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        const std::string file = dirs.substr(at, end - at) + "/" + name;
        if (end > at && access(file.c_str(), X_OK) == 0) return file;
        at = end + 1;
    }
    return {};
}

// A child process that dies with the test (and is ended by it), its output dropped.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }
    bool Start(const std::string& program, std::vector<std::string> args, int keepFd = -1) {
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            for (int fd = 3; fd < 256; ++fd)
                if (fd != keepFd) close(fd);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        return pid_ > 0;
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        const auto until = Clock::now() + std::chrono::seconds(2);
        while (waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (Clock::now() > until) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                break;
            }
            usleep(10000);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// Polls `done` every few milliseconds for at most `ms`; whether it came to hold.
bool PollUntil(const std::function<bool()>& done, int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (Clock::now() > until) return false;
        usleep(5000);
    }
    return true;
}

class XDesktop : public ::testing::Test {
protected:
    // Starts Xvfb on a display of its own and opens a connection to it (x_); skip_ says
    // why not.
    static void StartServer(const std::string& screen = "1280x960x24") {
        skip_.clear();
        const std::string xvfb = FindProgram("Xvfb");
        xdotool_ = FindProgram("xdotool");
        if (xvfb.empty() || xdotool_.empty()) {
            skip_ = "needs Xvfb and xdotool (the packages xvfb, xdotool)";
            return;
        }
        int ready[2];
        if (pipe(ready) != 0) {
            skip_ = "no pipe for Xvfb";
            return;
        }
        server_ = new Child;
        server_->Start(
            xvfb,
            {"-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten", "tcp"},
            ready[1]);
        close(ready[1]);
        // Xvfb writes its display's number once it takes clients.
        std::string number;
        pollfd p{ready[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty()) {
            skip_ = "Xvfb did not start";
            return;
        }
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        x_ = XOpenDisplay(display_.c_str());
        if (!x_) {
            skip_ = "cannot open Xvfb's display " + display_;
            return;
        }
        probe_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(x_, probe_, PropertyChangeMask);
    }
    static void StopServer() {
        if (x_) XCloseDisplay(x_);
        x_ = nullptr;
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        if (!skip_.empty()) GTEST_SKIP() << skip_;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // SDL's own drawing: what the window shows is not looked at here, and the GL
        // driver would only cost time (and keep memory past its unloading).
        setenv("SDL_RENDER_DRIVER", "software", 1);
        // No screen saver to hold off, so SDL looks for no message bus (which would keep
        // a connection's buffers past the end of the test, and take time).
        setenv("SDL_VIDEO_ALLOW_SCREENSAVER", "1", 1);
        setenv("DISPLAY", display_.c_str(), 1);
        std::string error;
        ui::SdlOptions options;
        options.scale = 1;
        options.windowScreen = ui::Point{648, 520};
        options.fullScreen = startsFullScreen_;
        auto backend = ui::SdlBackend::Create(options, &error);
        ASSERT_TRUE(backend) << error;
        sdl_ = backend.get();
        app_ = std::make_unique<ui::Application>(std::move(backend));
        SDL_AddEventWatch(WatchHitTest, this);
        // The window mode's screen, a form over it all with the game's bar on top.
        app_->GetScreen().Resize(648, 520);
        form_ = std::make_unique<ui::Form>();
        form_->SetBounds(0, 0, 648, 520);
        bar_ = std::make_unique<ui::Panel>(form_.get());
        bar_->SetBounds(0, 0, 648, 24);
        bar_->WindowDragArea = ui::Rect{4, 4, 644, 19};
        form_->Show();
        if (startsFullScreen_) LayOut();
        app_->Invalidate();
        app_->ProcessMessages();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(sdl_->Window(), &info));
        window_ = info.info.x11.window;
        // Managed and shown; then the program has read what came with its mapping.
        ASSERT_TRUE(Pump(
            [&] {
                XWindowAttributes a;
                return Managed() && XGetWindowAttributes(x_, window_, &a) &&
                       a.map_state == IsViewable;
            },
            5000))
            << "the window manager did not show the window";
        Pump([] { return false; }, 300);
    }
    // Whether the window manager has taken the window on.
    virtual bool Managed() { return true; }
    // The screen laid out as the game does: the bare 640x480 screen without the bar in
    // full screen and where the window's state says (BareLayout), else the window's
    // 648x520 with it.
    void LayOut() {
        const bool bare = sdl_->BareLayout();
        const int w = bare ? 640 : 648, h = bare ? 480 : 520;
        app_->GetScreen().Resize(w, h);
        form_->SetBounds(0, 0, w, h);
        if (bare)
            bar_->Hide();
        else
            bar_->Show();
        app_->Invalidate();
    }
    void TearDown() override {
        SDL_DelEventWatch(WatchHitTest, this);
        bar_.reset();
        form_.reset();
        app_.reset();
    }

    static bool HasProperty(Window w, Atom name) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool has = XGetWindowProperty(x_, w, name, 0, 1, False, AnyPropertyType, &type,
                                            &format, &count, &after, &data) == Success &&
                         type != None;
        if (data) XFree(data);
        return has;
    }
    static int WatchHitTest(void* self, SDL_Event* e) {
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIT_TEST)
            ++static_cast<XDesktop*>(self)->hitTests_;
        return 0;
    }

    // Runs the program's pump until `done` holds, for at most `ms`.
    bool Pump(const std::function<bool()>& done, int ms) {
        return PollUntil(
            [&] {
                app_->ProcessMessages();
                return done();
            },
            ms);
    }
    // The window's size on the X server.
    ui::Point Size() {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x_, window_, &a)) return ui::Point{};
        return ui::Point{a.width, a.height};
    }
    // Asks the window manager to add (or take away) window states (_NET_WM_STATE_...),
    // as a desktop's maximise or full-screen key does.
    void SetState(bool add, const std::vector<const char*>& states) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window_;
        e.xclient.message_type = XInternAtom(x_, "_NET_WM_STATE", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = add ? 1 : 0;
        for (std::size_t k = 0; k < states.size() && k < 2; ++k)
            e.xclient.data.l[1 + k] = static_cast<long>(XInternAtom(x_, states[k], False));
        e.xclient.data.l[3] = 1;
        XSendEvent(x_, DefaultRootWindow(x_), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(x_);
    }
    // Whether the window manager has the window in a state (_NET_WM_STATE_...).
    bool InState(const char* name) {
        const Atom want = XInternAtom(x_, name, False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool in = false;
        if (XGetWindowProperty(x_, window_, XInternAtom(x_, "_NET_WM_STATE", False), 0, 64, False,
                               XA_ATOM, &type, &format, &count, &after, &data) == Success &&
            data) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long k = 0; k < count; ++k) in = in || atoms[k] == want;
        }
        if (data) XFree(data);
        return in;
    }
    // Where the window stands on the X server.
    ui::Point Place() {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(x_, window_, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
        return ui::Point{x, y};
    }
    void Xdotool(const std::string& args) {
        ASSERT_EQ(std::system((xdotool_ + " " + args).c_str()), 0) << args;
    }
    // The X server's time now: the time of a change to a property of a window of ours.
    static Time ServerTime() {
        const unsigned char none = 0;
        XChangeProperty(x_, probe_, XA_WM_NAME, XA_STRING, 8, PropModeReplace, &none, 0);
        XSync(x_, False);
        XEvent e{};
        if (!PollUntil([&] { return XCheckWindowEvent(x_, probe_, PropertyChangeMask, &e); }, 1000))
            ADD_FAILURE() << "the X server told no time";
        return e.xproperty.time;
    }
    // Someone else holds the pointer (the window manager, moving the window). The grab
    // asked for is dated ahead of the server's time, so it never takes the pointer (which
    // would keep the window manager from taking it): the server says the pointer is
    // taken, or else that the time is wrong.
    bool PointerHeld() {
        const int got = XGrabPointer(x_, DefaultRootWindow(x_), False, 0, GrabModeAsync,
                                     GrabModeAsync, None, None, ServerTime() + 600000);
        if (got == GrabSuccess) XUngrabPointer(x_, CurrentTime);
        return got == AlreadyGrabbed;
    }
    // Presses the bar at (pressX, pressY) of the window and moves the pointer by
    // (dx, dy) in five steps; the window's place after each step.
    std::vector<ui::Point> DragBar(int pressX, int pressY, int dx, int dy) {
        std::vector<ui::Point> steps;
        const ui::Point at = Place();
        Xdotool("mousemove " + std::to_string(at.x + pressX) + " " + std::to_string(at.y + pressY));
        Pump([] { return false; }, 50);
        const int before = hitTests_;
        Xdotool("mousedown 1");
        EXPECT_TRUE(Pump([&] { return hitTests_ > before; }, 2000))
            << "the press on the bar was not taken as a drag of the window";
        EXPECT_TRUE(Pump([&] { return PointerHeld(); }, 2000))
            << "the window manager did not take the drag";
        for (int k = 1; k <= 5; ++k) {
            const ui::Point was = Place();
            Xdotool("mousemove_relative -- " + std::to_string(dx / 5) + " " +
                    std::to_string(dy / 5));
            Pump([&] { return Place() != was; }, 1000);
            steps.push_back(Place());
        }
        Xdotool("mouseup 1");
        Pump([&] { return !PointerHeld(); }, 1000);
        Pump([] { return false; }, 100);
        return steps;
    }

    static inline Child* server_ = nullptr;
    static inline Display* x_ = nullptr;
    static inline Window probe_ = 0;
    static inline std::string display_;
    static inline std::string xdotool_;
    static inline std::string skip_;

    bool startsFullScreen_ = false;  // made as --fullscreen makes it
    ui::SdlBackend* sdl_ = nullptr;  // owned by app_
    std::unique_ptr<ui::Application> app_;
    std::unique_ptr<ui::Form> form_;
    std::unique_ptr<ui::Panel> bar_;
    Window window_ = 0;
    int hitTests_ = 0;
};

class OpenboxDesktop : public XDesktop {
protected:
    static void SetUpTestSuite() { StartOpenbox(); }
    static void StartOpenbox(const std::string& screen = "1280x960x24") {
        StartServer(screen);
        if (!skip_.empty()) return;
        const std::string openbox = FindProgram("openbox");
        if (openbox.empty()) {
            skip_ = "needs openbox (the package openbox)";
            return;
        }
        wm_ = new Child;
        wm_->Start(openbox, {});
        const Atom check = XInternAtom(x_, "_NET_SUPPORTING_WM_CHECK", False);
        if (!PollUntil([&] { return HasProperty(DefaultRootWindow(x_), check); }, 10000))
            skip_ = "openbox did not start on " + display_;
    }
    static void TearDownTestSuite() {
        delete wm_;
        wm_ = nullptr;
        StopServer();
    }
    // Openbox sets the window's state once it manages it.
    bool Managed() override { return HasProperty(window_, XInternAtom(x_, "WM_STATE", False)); }

    static inline Child* wm_ = nullptr;
};

TEST_F(OpenboxDesktop, TheSizeHintsNameThePlaceAndSizeTheWindowOpensAt) {
    const ui::Point at = Place();
    EXPECT_EQ(at, (ui::Point{316, 220}));  // centred on 1280x960
    XSizeHints* hints = XAllocSizeHints();
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(x_, window_, hints, &supplied));
    if (hints->flags & (USPosition | PPosition)) {
        EXPECT_EQ(hints->x, at.x);
        EXPECT_EQ(hints->y, at.y);
    }
    if (hints->flags & (USSize | PSize)) {
        EXPECT_EQ(hints->width, 648);
        EXPECT_EQ(hints->height, 520);
    }
    // No fixed size: the desktop may make the window larger (maximise it).
    EXPECT_TRUE(!(hints->flags & PMaxSize) || hints->max_width > 648 || hints->max_width == 0);
    XFree(hints);
}

// Maximised, and in the desktop's full screen, the window takes the whole 1280x960
// screen; the program's screen takes the full screen's 640x480 layout (as the game
// does where BareLayout), drawn at twice its size, and a click lands on the
// point drawn under it. Let go, the window is 648x520 where it was, with the window's
// picture.
TEST_F(OpenboxDesktop, MaximisedOrInFullScreenTheBarePictureIsDrawnTwiceAsLarge) {
    const ui::Point start = Place();
    app_->OnResize = [this] { LayOut(); };
    std::vector<ui::Point> presses;
    const auto route = app_->OnInput;
    app_->OnInput = [&](const ui::InputEvent& e) {
        if (e.type == ui::InputType::MouseDown) presses.push_back(ui::Point{e.x, e.y});
        if (route) route(e);
    };
    const std::vector<std::vector<const char*>> states = {
        {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
        {"_NET_WM_STATE_FULLSCREEN"}};
    for (const auto& state : states) {
        SetState(true, state);
        EXPECT_TRUE(Pump(
            [&] {
                return Size() == ui::Point{1280, 960} && app_->GetScreen().Width() == 640;
            },
            3000))
            << state[0] << ": " << Size().x << "x" << Size().y;
        Pump([] { return false; }, 100);
        EXPECT_EQ(sdl_->OutputFit().scale, 2) << state[0];
        EXPECT_EQ(sdl_->OutputFit().area, (ui::Rect{0, 0, 1280, 960})) << state[0];
        // A click the server delivers while the desktop is still settling the new state
        // reaches no window; the player clicks again, and so does the test.
        presses.clear();
        for (int tries = 0; tries < 5 && presses.empty(); ++tries) {
            Xdotool("mousemove 643 785 click 1");
            Pump([&] { return !presses.empty(); }, 2000);
        }
        EXPECT_FALSE(presses.empty()) << state[0];
        if (!presses.empty()) {
            EXPECT_EQ(presses[0], (ui::Point{321, 392})) << state[0];
        }
        SetState(false, state);
        // What the desktop settles: the size, the layout and the place it gives back.
        EXPECT_TRUE(Pump(
            [&] {
                return Size() == ui::Point{648, 520} && app_->GetScreen().Width() == 648 &&
                       Place() == start && sdl_->OutputFit().area == ui::Rect{0, 0, 648, 520};
            },
            5000))
            << state[0] << " let go: " << Size().x << "x" << Size().y;
        EXPECT_EQ(Place(), start) << state[0];
        EXPECT_EQ(sdl_->OutputFit().area, (ui::Rect{0, 0, 648, 520})) << state[0];
    }
    app_->OnInput = route;
    app_->OnResize = nullptr;
}

// 150 px left and 80 down, and back: the window follows the pointer step by step.
TEST_F(OpenboxDesktop, TheBarMovesTheWindowAsFarAsThePointerFromTheFirstDrag) {
    const ui::Point start = Place();
    for (const int sign : {1, -1}) {
        const ui::Point from = Place();
        const std::vector<ui::Point> steps = DragBar(560, 12, -150 * sign, 80 * sign);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const int n = static_cast<int>(k) + 1;
            EXPECT_NEAR(steps[k].x, from.x - 30 * n * sign, 12) << "step " << n;
            EXPECT_NEAR(steps[k].y, from.y + 16 * n * sign, 12) << "step " << n;
        }
        const ui::Point end = Place();
        EXPECT_NEAR(end.x, from.x - 150 * sign, 12);
        EXPECT_NEAR(end.y, from.y + 80 * sign, 12);
    }
    EXPECT_NEAR(Place().x, start.x, 12);
    EXPECT_NEAR(Place().y, start.y, 12);
}

// Openbox on a 1920x1080 screen: the game's screen mode (畫面模式, the back end's full
// screen with the layout that follows it) and what the desktop makes of the window in
// step. The window's own size is 648x520; maximised or in the desktop's full screen both
// pictures show twice as large, so the window's is drawn there.
class OpenboxFullHd : public OpenboxDesktop {
protected:
    static void SetUpTestSuite() { StartOpenbox("1920x1080x24"); }
    void SetUp() override {
        OpenboxDesktop::SetUp();
        if (app_) app_->OnResize = [this] { LayOut(); };
    }
    void TearDown() override {
        if (app_) app_->OnResize = nullptr;
        OpenboxDesktop::TearDown();
    }
    // The game's switch: its full screen on or off, and the layout for it.
    void ScreenMode(bool on) {
        ASSERT_TRUE(sdl_->SetFullScreen(on));
        LayOut();
    }
    bool Maximised() {
        return InState("_NET_WM_STATE_MAXIMIZED_VERT") && InState("_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    bool InFullScreen() { return InState("_NET_WM_STATE_FULLSCREEN"); }
    // The window at its own size with the window's screen and its bar, whole on the
    // desktop, its picture filling it one to one.
    void ExpectOwnFramedWindow(const char* what) {
        auto whole = [&] {
            const ui::Point at = Place();
            return at.x >= 0 && at.y >= 0 && at.x + 648 <= 1920 && at.y + 520 <= 1080;
        };
        EXPECT_TRUE(Pump(
            [&] {
                return Size() == ui::Point{648, 520} && app_->GetScreen().Width() == 648 &&
                       !InFullScreen() && !Maximised() && !sdl_->IsFullScreen() &&
                       sdl_->OutputFit().area == ui::Rect{0, 0, 648, 520} && whole();
            },
            5000))
            << what << ": " << Size().x << "x" << Size().y << ", screen "
            << app_->GetScreen().Width();
        EXPECT_FALSE(sdl_->IsFullScreen()) << what;
        EXPECT_TRUE(bar_->Visible()) << what;
        EXPECT_EQ(Size(), (ui::Point{648, 520})) << what;
        EXPECT_EQ(sdl_->OutputFit().area, (ui::Rect{0, 0, 648, 520})) << what;
        const ui::Point at = Place();
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + 648 <= 1920 && at.y + 520 <= 1080)
            << what << ": at " << at.x << "," << at.y;
    }
    // The game's full screen: the bare screen filling the desktop twice as large.
    void ExpectGameFullScreen(const char* what) {
        EXPECT_TRUE(Pump(
            [&] {
                return Size() == ui::Point{1920, 1080} && InFullScreen() &&
                       app_->GetScreen().Width() == 640 &&
                       sdl_->OutputFit().area == ui::Rect{320, 60, 1600, 1020};
            },
            5000))
            << what << ": " << Size().x << "x" << Size().y;
        EXPECT_TRUE(sdl_->IsFullScreen()) << what;
        EXPECT_EQ(sdl_->OutputFit().area, (ui::Rect{320, 60, 1600, 1020})) << what;
    }
};

// 畫面模式 to full screen, and the desktop's own way out (wmctrl -b remove,fullscreen):
// the game's mode follows, with the window's layout and bar at its own size; 畫面模式
// then goes to full screen at once, and back.
TEST_F(OpenboxFullHd, TheDesktopsWayOutOfTheGamesFullScreenIsTheGamesToo) {
    ScreenMode(true);
    ExpectGameFullScreen("畫面模式 on");
    SetState(false, {"_NET_WM_STATE_FULLSCREEN"});
    ExpectOwnFramedWindow("the desktop's way out");
    ScreenMode(true);
    ExpectGameFullScreen("畫面模式 on again");
    ScreenMode(false);
    ExpectOwnFramedWindow("畫面模式 off");
}

// Maximised, 畫面模式 on and off: maximised again (openbox drops the maximised state for
// the full screen), the window's picture twice as large, a click landing where drawn.
TEST_F(OpenboxFullHd, MaximisedTheScreenModeComesBackMaximised) {
    SetState(true, {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
    ASSERT_TRUE(Pump([&] { return Size() == ui::Point{1920, 1080} && Maximised(); }, 3000));
    ScreenMode(true);
    ExpectGameFullScreen("maximised, 畫面模式 on");
    ScreenMode(false);
    EXPECT_TRUE(Pump(
        [&] {
            return Size() == ui::Point{1920, 1080} && Maximised() && !InFullScreen() &&
                   app_->GetScreen().Width() == 648 &&
                   sdl_->OutputFit().area == ui::Rect{312, 20, 1608, 1060};
        },
        5000))
        << Size().x << "x" << Size().y << (Maximised() ? " maximised" : " not maximised");
    EXPECT_EQ(sdl_->OutputFit().scale, 2);
    EXPECT_EQ(sdl_->OutputFit().area, (ui::Rect{312, 20, 1608, 1060}));
    std::vector<ui::Point> presses;
    const auto route = app_->OnInput;
    app_->OnInput = [&](const ui::InputEvent& e) {
        if (e.type == ui::InputType::MouseDown) presses.push_back(ui::Point{e.x, e.y});
        if (route) route(e);
    };
    for (int tries = 0; tries < 5 && presses.empty(); ++tries) {
        Xdotool("mousemove 955 805 click 1");
        Pump([&] { return !presses.empty(); }, 2000);
    }
    app_->OnInput = route;
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses[0], (ui::Point{321, 392}));
    SetState(false, {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
    ExpectOwnFramedWindow("unmaximised");
}

// In the desktop's own full screen (the game's mode the window's), 畫面模式 on and off
// keeps it; the desktop's way out then gives the window's own size.
TEST_F(OpenboxFullHd, InTheDesktopsFullScreenTheScreenModeOnAndOffKeepsIt) {
    SetState(true, {"_NET_WM_STATE_FULLSCREEN"});
    ASSERT_TRUE(Pump(
        [&] {
            return Size() == ui::Point{1920, 1080} && app_->GetScreen().Width() == 648;
        },
        3000));
    EXPECT_FALSE(sdl_->IsFullScreen());
    ScreenMode(true);
    ExpectGameFullScreen("the desktop's full screen, 畫面模式 on");
    ScreenMode(false);
    Pump([] { return false; }, 500);
    EXPECT_TRUE(InFullScreen());
    EXPECT_EQ(Size(), (ui::Point{1920, 1080}));
    EXPECT_EQ(app_->GetScreen().Width(), 648);
    EXPECT_EQ(sdl_->OutputFit().area, (ui::Rect{312, 20, 1608, 1060}));
    SetState(false, {"_NET_WM_STATE_FULLSCREEN"});
    ExpectOwnFramedWindow("the desktop's way out");
}

// Made full screen, as --fullscreen makes it: 畫面模式 back gives the window's own size
// with the window's screen and its bar (the first picture was the bare full screen's).
class OpenboxFullHdFromFullScreen : public OpenboxFullHd {
protected:
    OpenboxFullHdFromFullScreen() { startsFullScreen_ = true; }
};

TEST_F(OpenboxFullHdFromFullScreen, ScreenModeBackGivesTheFramedWindowWithItsBar) {
    ExpectGameFullScreen("opened in full screen");
    ScreenMode(false);
    ExpectOwnFramedWindow("畫面模式 off");
    ScreenMode(true);
    ExpectGameFullScreen("畫面模式 on");
    ScreenMode(false);
    ExpectOwnFramedWindow("畫面模式 off again");
}

// A desktop that moves windows where the X server does not see the pointer, as a Wayland
// compositor does with XWayland's: it takes the move a window asks for, moves the window
// as the pointer it alone sees moves, and ignores the window's own requests to move
// meanwhile; when it lets go, the X server still holds the button, and hears of nothing
// until the pointer next moves. The desktop runs on a thread of its own (SDL waits for
// its window's mapping, which the desktop makes).
class UnseenPointerDesktop : public XDesktop {
protected:
    enum class Rule { Moves, CentresMoves, KeepsSizes, UnmaximisesOnPress };
    static void SetUpTestSuite() { StartDesk(Rule::Moves); }
    static void StartDesk(Rule rule, const std::string& screen = "1280x960x24") {
        StartServer(screen);
        if (!skip_.empty()) return;
        desk_ = new Desk(rule);
        if (!desk_->Start(display_)) skip_ = "the desktop cannot open " + display_;
    }
    static void TearDownTestSuite() {
        delete desk_;
        desk_ = nullptr;
        StopServer();
    }

    class Desk {
    public:
        // CentresMoves: as sway does, a shown window that asks to be moved or sized is
        // centred instead. KeepsSizes: a shown window keeps the size the desktop gave it
        // (a tiling desktop's tile), whatever size it asks for. UnmaximisesOnPress: as
        // xfwm4 may, a press that asks to move a maximised window unmaximises it, and
        // the window is left at its own size where the pointer's place in the maximised
        // window puts it, here past the screen's top left corner (-205,-23).
        explicit Desk(Rule rule) : rule_(rule) {}
        ~Desk() {
            stop_ = true;
            if (thread_.joinable()) thread_.join();
            if (x_) XCloseDisplay(x_);
        }
        bool Start(const std::string& display) {
            x_ = XOpenDisplay(display.c_str());
            if (!x_) return false;
            moveResize_ = XInternAtom(x_, "_NET_WM_MOVERESIZE", False);
            netWmState_ = XInternAtom(x_, "_NET_WM_STATE", False);
            XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
            XSelectInput(x_, DefaultRootWindow(x_), SubstructureRedirectMask);
            XSync(x_, False);
            thread_ = std::thread([this] { Run(); });
            return true;
        }
        // Where the pointer was when the window asked to be moved (none: not asked).
        std::optional<ui::Point> MoveAsked() {
            std::lock_guard<std::mutex> lock(mutex_);
            return anchor_;
        }
        // Whether a press on the bar of a maximised window has unmaximised it.
        bool Unmaximised() {
            std::lock_guard<std::mutex> lock(mutex_);
            return pressedOnBar_;
        }
        void MoveTo(Window w, int x, int y) {
            std::lock_guard<std::mutex> lock(mutex_);
            commands_.push_back({w, x, y, 0, 0});
        }
        void PlaceAt(Window w, const ui::Rect& r) {
            std::lock_guard<std::mutex> lock(mutex_);
            commands_.push_back({w, r.Left, r.Top, r.Width(), r.Height()});
        }
        // Maximises the window over the whole screen (its _NET_WM_STATE says so).
        void Maximise(Window w, const ui::Rect& screen) {
            std::lock_guard<std::mutex> lock(mutex_);
            commands_.push_back(
                {w, screen.Left, screen.Top, screen.Width(), screen.Height(), true});
        }
        // The desktop holds the window in these states (_NET_WM_STATE_...) at `r`, as a
        // window manager's doings tell them one by one.
        void SetStates(Window w, const std::vector<const char*>& states, const ui::Rect& r) {
            std::lock_guard<std::mutex> lock(mutex_);
            Move m{w, r.Left, r.Top, r.Width(), r.Height()};
            m.setStates = true;
            for (const char* name : states) m.states.push_back(XInternAtom(x_, name, False));
            commands_.push_back(m);
        }
        // The states the windows asked to have added since the last call (the names of
        // _NET_WM_STATE_..., each request's joined by "+"), the ones to be taken away
        // each after a "-".
        std::vector<std::string> TakeStatesAsked() {
            std::lock_guard<std::mutex> lock(mutex_);
            return std::exchange(statesAsked_, {});
        }
        // The sizes the windows asked for since the last call.
        std::vector<ui::Point> TakeSizesAsked() {
            std::lock_guard<std::mutex> lock(mutex_);
            return std::exchange(sizesAsked_, {});
        }
        void LetGo() {
            std::lock_guard<std::mutex> lock(mutex_);
            anchor_.reset();
        }

    private:
        struct Move {
            Window window;
            int x, y;
            int width, height;  // 0: the size kept
            bool maximise = false;
            bool setStates = false;
            std::vector<Atom> states = {};
        };
        void SetMaximised(Window w, bool on) {
            const Atom state = XInternAtom(x_, "_NET_WM_STATE", False);
            const Atom both[2] = {XInternAtom(x_, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                                  XInternAtom(x_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
            XChangeProperty(x_, w, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(both), on ? 2 : 0);
            maximised_ = on ? w : None;
        }
        void Run() {
            const int fd = ConnectionNumber(x_);
            while (!stop_) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    for (const Move& m : commands_) {
                        if (m.maximise) SetMaximised(m.window, true);
                        if (m.setStates)
                            XChangeProperty(x_, m.window, netWmState_, XA_ATOM, 32, PropModeReplace,
                                            reinterpret_cast<const unsigned char*>(m.states.data()),
                                            static_cast<int>(m.states.size()));
                        if (m.width > 0)
                            XMoveResizeWindow(x_, m.window, m.x, m.y,
                                              static_cast<unsigned>(m.width),
                                              static_cast<unsigned>(m.height));
                        else
                            XMoveWindow(x_, m.window, m.x, m.y);
                    }
                    commands_.clear();
                }
                while (XPending(x_)) Serve();
                XFlush(x_);
                pollfd p{fd, POLLIN, 0};
                poll(&p, 1, 5);
            }
        }
        void Serve() {
            XEvent e;
            XNextEvent(x_, &e);
            if (e.type == MapRequest) {
                XMapWindow(x_, e.xmaprequest.window);
                std::lock_guard<std::mutex> lock(mutex_);
                shown_.push_back(e.xmaprequest.window);
            } else if (e.type == ConfigureRequest) {
                const XConfigureRequestEvent& r = e.xconfigurerequest;
                std::lock_guard<std::mutex> lock(mutex_);
                if (r.value_mask & (CWWidth | CWHeight))
                    sizesAsked_.push_back(ui::Point{r.width, r.height});
                const bool shown =
                    std::find(shown_.begin(), shown_.end(), r.window) != shown_.end();
                // Moving the window, the desktop alone places it.
                const unsigned long place = anchor_ ? 0 : (CWX | CWY);
                XWindowChanges c{};
                c.x = r.x;
                c.y = r.y;
                c.width = r.width;
                c.height = r.height;
                if (rule_ == Rule::KeepsSizes && shown) {
                    XConfigureWindow(x_, r.window, r.value_mask & place, &c);
                    return;
                }
                if (rule_ == Rule::CentresMoves && shown) {
                    XWindowAttributes a;
                    XGetWindowAttributes(x_, r.window, &a);
                    const int w = (r.value_mask & CWWidth) ? r.width : a.width;
                    const int h = (r.value_mask & CWHeight) ? r.height : a.height;
                    c.x = (1280 - w) / 2;
                    c.y = (960 - h) / 2;
                    XConfigureWindow(x_, r.window,
                                     CWX | CWY | (r.value_mask & (CWWidth | CWHeight)), &c);
                    return;
                }
                XConfigureWindow(x_, r.window, r.value_mask & (place | CWWidth | CWHeight), &c);
            } else if (e.type == ClientMessage && e.xclient.message_type == netWmState_) {
                std::string asked = e.xclient.data.l[0] == 0 ? "-" : "";
                for (int k = 1; k <= 2; ++k) {
                    if (e.xclient.data.l[k] == 0) continue;
                    char* name = XGetAtomName(x_, static_cast<Atom>(e.xclient.data.l[k]));
                    if (!name) continue;
                    if (k == 2) asked += "+";
                    asked += name;
                    XFree(name);
                }
                std::lock_guard<std::mutex> lock(mutex_);
                statesAsked_.push_back(asked);
            } else if (e.type == ClientMessage && e.xclient.message_type == moveResize_ &&
                       e.xclient.data.l[2] == 8) {  // _NET_WM_MOVERESIZE_MOVE
                std::lock_guard<std::mutex> lock(mutex_);
                if (rule_ == Rule::UnmaximisesOnPress && e.xclient.window == maximised_) {
                    SetMaximised(e.xclient.window, false);
                    XMoveResizeWindow(x_, e.xclient.window, -205, -23, 648, 520);
                    pressedOnBar_ = true;
                    return;
                }
                anchor_ = ui::Point{static_cast<int>(e.xclient.data.l[0]),
                                    static_cast<int>(e.xclient.data.l[1])};
            }
        }

        const Rule rule_;
        std::vector<Window> shown_;
        Window maximised_ = None;
        bool pressedOnBar_ = false;
        Display* x_ = nullptr;
        Atom moveResize_ = None;
        Atom netWmState_ = None;
        std::thread thread_;
        std::atomic<bool> stop_{false};
        std::mutex mutex_;
        std::vector<Move> commands_;
        std::vector<ui::Point> sizesAsked_;
        std::vector<std::string> statesAsked_;
        std::optional<ui::Point> anchor_;
    };

    static inline Desk* desk_ = nullptr;
};

// Dragged 500 px right from (316,220), the window hangs 184 px past the right edge; the
// desktop lets go with the X server still holding the button where it was pressed, and
// the program brings the whole window back onto the desktop (its right edge at the
// desktop's: x = 632), as it does at a release it hears.
TEST_F(UnseenPointerDesktop, TheWindowLeftPastAnEdgeComesBackOnceTheDesktopLetsGo) {
    const ui::Point start = Place();
    ASSERT_EQ(start, (ui::Point{316, 220}));
    Xdotool("mousemove " + std::to_string(start.x + 560) + " " + std::to_string(start.y + 12));
    Pump([] { return false; }, 50);
    Xdotool("mousedown 1");
    ASSERT_TRUE(Pump([&] { return desk_->MoveAsked().has_value(); }, 2000))
        << "the press on the bar did not ask the desktop to move the window";
    // The point pressed, as the desktop is told it, is where the pointer stands.
    EXPECT_EQ(*desk_->MoveAsked(), (ui::Point{start.x + 560, start.y + 12}));
    for (int k = 1; k <= 5; ++k) {
        const ui::Point to{start.x + 100 * k, start.y};
        desk_->MoveTo(window_, to.x, to.y);
        EXPECT_TRUE(Pump([&] { return Place() == to; }, 1000)) << "step " << k;
    }
    // Held still past the edge: the desktop keeps the window where it moved it.
    Pump([] { return false; }, 600);
    EXPECT_EQ(Place(), (ui::Point{816, 220}));
    desk_->LetGo();
    EXPECT_TRUE(Pump(
        [&] {
            return Place() == ui::Point{632, 220};
        },
        2000))
        << "the window stayed at " << Place().x << "," << Place().y;
    // SDL's idea of the place is the desktop's: the next drag starts from it.
    Pump([] { return false; }, 100);
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdl_->Window(), &x, &y);
    EXPECT_EQ((ui::Point{x, y}), Place());
    Xdotool("mouseup 1");
    Pump([] { return false; }, 100);
}

// Maximised in an area short of the screen (a panel below), the game's full screen: the
// desktop first holds the window in its full screen and maximised, then drops the
// maximised state (openbox does both, each a change the program may read). The
// game's switch back asks the desktop for the maximised window again, not for the
// window's own size: the drop was the full screen's, not the player's.
TEST_F(UnseenPointerDesktop, BackFromTheGamesFullScreenAMaximisedWindowIsMaximisedAgain) {
    const char* vert = "_NET_WM_STATE_MAXIMIZED_VERT";
    const char* horz = "_NET_WM_STATE_MAXIMIZED_HORZ";
    const char* full = "_NET_WM_STATE_FULLSCREEN";
    const ui::Rect area{0, 0, 1280, 930}, screen{0, 0, 1280, 960};
    desk_->SetStates(window_, {vert, horz}, area);
    ASSERT_TRUE(Pump(
        [&] {
            return Size() == ui::Point{1280, 930} &&
                   sdl_->State().Hold() == ui::DesktopHold::Maximised;
        },
        3000));
    ASSERT_TRUE(sdl_->SetFullScreen(true));
    desk_->SetStates(window_, {full, vert, horz}, screen);
    // The program reads the states as they are when it hears of the new size.
    ASSERT_TRUE(PollUntil(
        [&] {
            return InState(full) && InState(vert) && Size() == ui::Point{1280, 960};
        },
        3000));
    int w = 0, h = 0;
    ASSERT_TRUE(Pump(
        [&] {
            SDL_GetWindowSize(sdl_->Window(), &w, &h);
            return w == 1280 && h == 960;
        },
        3000));
    desk_->SetStates(window_, {full}, screen);
    // SDL hears the drop as a restore.
    ASSERT_TRUE(Pump(
        [&] { return (SDL_GetWindowFlags(sdl_->Window()) & SDL_WINDOW_MAXIMIZED) == 0; }, 3000));
    EXPECT_EQ(sdl_->State().Hold(), ui::DesktopHold::Maximised);
    desk_->TakeSizesAsked();
    desk_->TakeStatesAsked();
    ASSERT_TRUE(sdl_->SetFullScreen(false));
    EXPECT_EQ(sdl_->State().Hold(), ui::DesktopHold::Maximised);
    std::vector<std::string> asked;
    const std::string maximise = std::string(vert) + "+" + horz;
    EXPECT_TRUE(Pump(
        [&] {
            for (std::string& a : desk_->TakeStatesAsked()) asked.push_back(a);
            return !asked.empty() && asked.back() == maximise;
        },
        2000))
        << "the window did not ask to be maximised again (" << asked.size() << " state requests)";
    const std::vector<ui::Point> sizes = desk_->TakeSizesAsked();
    EXPECT_EQ(std::find(sizes.begin(), sizes.end(), ui::Point{648, 520}), sizes.end())
        << "the window asked for its own size";
}

// A desktop that makes no full screen of the window (or has already put it back where it
// stood, as KWin does under XWayland before SDL hears of it): SDL still takes the window
// for a full-screen one of the screen's size. Back from the game's full screen the
// window keeps its middle where it stands, by the size the X server has it at.
TEST_F(UnseenPointerDesktop, BackFromAFullScreenNotMadeTheWindowStaysWhereItStands) {
    const ui::Point start = Place();
    ASSERT_EQ(start, (ui::Point{316, 220}));
    ASSERT_TRUE(sdl_->SetFullScreen(true));
    Pump([] { return false; }, 300);
    ASSERT_TRUE(sdl_->SetFullScreen(false));
    Pump([] { return false; }, 300);
    EXPECT_EQ(Place(), start);
    EXPECT_EQ(Size(), (ui::Point{648, 520}));
}

// Back from full screen KWin (under XWayland) moves the window to where it stood before
// it sizes it: the program may find it at its old place at the screen's size. Half-way
// so, the window is left to the place the desktop gives it.
TEST_F(UnseenPointerDesktop, BackFromFullScreenAWindowHalfWayStaysWhereTheDesktopPutsIt) {
    const ui::Point start = Place();
    ASSERT_EQ(start, (ui::Point{316, 220}));
    ASSERT_TRUE(sdl_->SetFullScreen(true));
    desk_->PlaceAt(window_, ui::Rect{316, 220, 316 + 1280, 220 + 960});
    ASSERT_TRUE(Pump([&] { return Size() == ui::Point{1280, 960}; }, 2000));
    ASSERT_TRUE(sdl_->SetFullScreen(false));
    Pump([] { return false; }, 300);
    EXPECT_EQ(Place(), start);
    EXPECT_EQ(Size(), (ui::Point{648, 520}));
}

// A desktop that unmaximises a maximised window at a press on its bar and leaves it past
// the screen's corner, as xfwm4 may at a plain click (no motion): once the button is let
// go, the whole window is brought back onto the desktop, as after a drag.
class UnmaximisingDesktop : public UnseenPointerDesktop {
protected:
    static void SetUpTestSuite() { StartDesk(Rule::UnmaximisesOnPress, "1920x1080x24"); }
};

TEST_F(UnmaximisingDesktop, APlainClickOnTheBarOfAMaximisedWindowLeavesItWholeOnTheDesktop) {
    app_->OnResize = [this] { LayOut(); };
    desk_->Maximise(window_, ui::Rect{0, 0, 1920, 1080});
    // Maximised on 1920x1080 the window's picture, with its bar, is drawn at 2x.
    ASSERT_TRUE(Pump(
        [&] {
            return Size() == ui::Point{1920, 1080} &&
                   sdl_->State().Hold() == ui::DesktopHold::Maximised &&
                   app_->GetScreen().Width() == 648 && sdl_->OutputFit().scale == 2;
        },
        3000));
    // The bar's (150,15) at 2x, the picture drawn from (312,20).
    Xdotool("mousemove 612 50");
    Pump([] { return false; }, 50);
    Xdotool("mousedown 1");
    ASSERT_TRUE(Pump([&] { return desk_->Unmaximised(); }, 2000))
        << "the press on the bar did not ask the desktop to move the window";
    Xdotool("mouseup 1");
    EXPECT_TRUE(Pump(
        [&] {
            return Place() == ui::Point{0, 0} && Size() == ui::Point{648, 520} &&
                   sdl_->State().Hold() == ui::DesktopHold::Free;
        },
        3000))
        << "the window stayed at " << Place().x << "," << Place().y << ", " << Size().x << "x"
        << Size().y;
    app_->OnResize = nullptr;
}

// sway runs the window through XWayland, and centres a shown floating window that asks
// to be moved, even to where it is: the program asks it nothing. Dragged past the right
// edge and let go, the window stays where the desktop left it (it was centred there,
// mid-drag, as the player held the pointer still).
class SwayDesktop : public UnseenPointerDesktop {
protected:
    static void SetUpTestSuite() { StartDesk(Rule::CentresMoves); }
    void SetUp() override {
        setenv("SWAYSOCK", "/nonexistent/sway-ipc.sock", 1);
        setenv("WAYLAND_DISPLAY", "wayland-test", 1);
        UnseenPointerDesktop::SetUp();
    }
    void TearDown() override {
        UnseenPointerDesktop::TearDown();
        unsetenv("SWAYSOCK");
        unsetenv("WAYLAND_DISPLAY");
    }
};

TEST_F(SwayDesktop, TheProgramAsksNoMoveThatTheDesktopWouldTurnIntoACentring) {
    const ui::Point start = Place();
    ASSERT_EQ(start, (ui::Point{316, 220}));
    desk_->MoveTo(window_, 166, 300);
    ASSERT_TRUE(Pump([&] { return Place() == ui::Point{166, 300}; }, 1000));
    Xdotool("mousemove " + std::to_string(166 + 560) + " " + std::to_string(300 + 12));
    Pump([] { return false; }, 50);
    Xdotool("mousedown 1");
    ASSERT_TRUE(Pump([&] { return desk_->MoveAsked().has_value(); }, 2000))
        << "the press on the bar did not ask the desktop to move the window";
    for (int k = 1; k <= 6; ++k) {
        const ui::Point to{166 + 100 * k, 300};
        desk_->MoveTo(window_, to.x, to.y);
        EXPECT_TRUE(Pump([&] { return Place() == to; }, 1000)) << "step " << k;
        // The player holds the pointer still a while, the window past the edge.
        Pump([] { return false; }, 400);
        EXPECT_EQ(Place(), to) << "step " << k;
    }
    desk_->LetGo();
    Pump([] { return false; }, 800);
    EXPECT_EQ(Place(), (ui::Point{766, 300}));
    Xdotool("mouseup 1");
    Pump([] { return false; }, 100);
}

// A desktop that keeps the window at a size of its own: a tiling one its tile, or mutter,
// coming back from its full screen, the size the window had before it; here the whole
// screen. Back from the game's full screen the program asks once for its own size, and
// then takes and draws for the size the window has without asking the desktop for it:
// a request at the whole screen's size is, to mutter, one for its full screen, which the
// player would then have instead of the window.
class SizeKeepingDesktop : public UnseenPointerDesktop {
protected:
    static void SetUpTestSuite() { StartDesk(Rule::KeepsSizes); }
};

TEST_F(SizeKeepingDesktop, TheWindowIsDrawnForTheSizeKeptWithNoRequestForTheWholeScreen) {
    app_->OnResize = [this] { LayOut(); };
    ASSERT_TRUE(sdl_->SetFullScreen(true));
    LayOut();
    const ui::Rect screen{0, 0, 1280, 960};
    desk_->PlaceAt(window_, screen);
    ASSERT_TRUE(Pump([&] { return Size() == ui::Point{1280, 960}; }, 2000));
    Pump([] { return false; }, 200);
    desk_->TakeSizesAsked();
    ASSERT_TRUE(sdl_->SetFullScreen(false));
    LayOut();
    EXPECT_TRUE(Pump([&] { return sdl_->OutputFit().area == screen; }, 3000))
        << "drawn in " << sdl_->OutputFit().area.Width() << "x" << sdl_->OutputFit().area.Height();
    Pump([] { return false; }, 300);
    EXPECT_EQ(Size(), (ui::Point{1280, 960}));
    EXPECT_EQ(sdl_->OutputFit().area, screen);
    EXPECT_EQ(app_->GetScreen().Width(), 640);  // the bare picture at twice its size
    const std::vector<ui::Point> asked = desk_->TakeSizesAsked();
    EXPECT_NE(std::find(asked.begin(), asked.end(), ui::Point{648, 520}), asked.end())
        << "the program did not ask for its own size";
    EXPECT_EQ(std::find(asked.begin(), asked.end(), ui::Point{1280, 960}), asked.end())
        << "the program asked for the whole screen's size";
    app_->OnResize = nullptr;
}

}  // namespace
