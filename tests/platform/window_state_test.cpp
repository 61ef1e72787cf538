#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/WindowState.h"
#include "tests/support/HeadlessApp.h"

// The program's window as the game's screen mode and the desktop make it, on the
// headless back end's desktop (1920x1080, the window screen 648x520 with its bar): from
// each state the desktop or the game leaves the window in, each thing either does next
// gives one size, one layout (the bare screen or the window's), one screen mode, and a
// window whole on the desktop.
namespace {

using Step = std::function<void(ui::HeadlessBackend&)>;

ui::HeadlessOptions FullHd() {
    ui::HeadlessOptions o;
    o.desktopWidth = 1920;
    o.desktopHeight = 1080;
    return o;
}

const Step kFree = [](ui::HeadlessBackend&) {};
const Step kHalfOffTheRight = [](ui::HeadlessBackend& b) { b.PlaceWindow(1700, 300); };
const Step kMaximised = [](ui::HeadlessBackend& b) { b.Maximise(true); };
const Step kDesktopFull = [](ui::HeadlessBackend& b) { b.DesktopFullScreen(true); };
const Step kNarrowTile = [](ui::HeadlessBackend& b) { b.SizeWindow(640, 1040); };
const Step kTile = [](ui::HeadlessBackend& b) { b.SizeWindow(960, 1040); };
const Step kGameFull = [](ui::HeadlessBackend& b) { ASSERT_TRUE(b.SetFullScreen(true)); };

Step Then(Step a, Step b) {
    return [a, b](ui::HeadlessBackend& backend) {
        a(backend);
        b(backend);
    };
}

const Step kGameFullAndBack =
    Then(kGameFull, [](ui::HeadlessBackend& b) { ASSERT_TRUE(b.SetFullScreen(false)); });
const Step kGameFullLeftByTheDesktop =
    Then(kGameFull, [](ui::HeadlessBackend& b) { b.DesktopFullScreen(false); });
const Step kMaximiseAndBack = Then(kMaximised, [](ui::HeadlessBackend& b) { b.Maximise(false); });

TEST(WindowState, EachStateAndActionGivesOneSizeLayoutAndModeWithTheWindowWhole) {
    struct Case {
        const char* start;
        Step from;
        const char* action;
        Step act;
        ui::Point size;
        bool bare;
        bool gameFull;
        ui::DesktopHold hold;
        ui::Point at;
    };
    using H = ui::DesktopHold;
    const ui::Point full{1920, 1080}, own{648, 520}, centred{636, 280}, corner{0, 0};
    const char* on = "畫面模式 on";
    const char* onOff = "畫面模式 on and off";
    const char* left = "畫面模式 on, the desktop's way out";
    const std::vector<Case> cases = {
        {"free", kFree, "nothing", kFree, own, false, false, H::Free, centred},
        {"free", kFree, on, kGameFull, full, true, true, H::Free, corner},
        {"free", kFree, onOff, kGameFullAndBack, own, false, false, H::Free, centred},
        {"free", kFree, left, kGameFullLeftByTheDesktop, own, false, false, H::Free, centred},
        {"free", kFree, "maximise", kMaximised, full, false, false, H::Maximised, corner},
        {"free", kFree, "maximise and back", kMaximiseAndBack, own, false, false, H::Free, centred},
        {"free", kFree, "the desktop's full screen", kDesktopFull, full, false, false,
         H::FullScreen, corner},
        {"half off the right",
         kHalfOffTheRight,
         onOff,
         kGameFullAndBack,
         own,
         false,
         false,
         H::Free,
         {1272, 300}},
        {"half off the right",
         kHalfOffTheRight,
         "maximise and back",
         kMaximiseAndBack,
         own,
         false,
         false,
         H::Free,
         {1272, 300}},
        // Maximised on 1920x1080 both pictures show twice as large: the window's.
        {"maximised", kMaximised, on, kGameFull, full, true, true, H::Maximised, corner},
        {"maximised", kMaximised, onOff, kGameFullAndBack, full, false, false, H::Maximised,
         corner},
        {"maximised", kMaximised, left, kGameFullLeftByTheDesktop, full, false, false, H::Maximised,
         corner},
        {"maximised", kMaximised, "畫面模式 on, unmaximised, 畫面模式 off",
         Then(kGameFull, Then([](ui::HeadlessBackend& b) { b.Maximise(false); },
                              [](ui::HeadlessBackend& b) { ASSERT_TRUE(b.SetFullScreen(false)); })),
         own, false, false, H::Free, centred},
        {"the desktop's full screen", kDesktopFull, onOff, kGameFullAndBack, full, false, false,
         H::FullScreen, corner},
        {"the desktop's full screen", kDesktopFull, left, kGameFullLeftByTheDesktop, own, false,
         false, H::Free, centred},
        {"the desktop's full screen", kDesktopFull, "its way out",
         [](ui::HeadlessBackend& b) { b.DesktopFullScreen(false); }, own, false, false, H::Free,
         centred},
        // A tile the bare screen fits whole, where the window's would be shrunk.
        // (A tile 1040 high, given where the window stood, is brought up whole.)
        {"a narrow tile",
         kNarrowTile,
         "nothing",
         kFree,
         {640, 1040},
         true,
         false,
         H::Given,
         {636, 40}},
        {"a narrow tile",
         kNarrowTile,
         onOff,
         kGameFullAndBack,
         {640, 1040},
         true,
         false,
         H::Given,
         {636, 40}},
        {"a tile", kTile, "nothing", kFree, {960, 1040}, false, false, H::Given, {636, 40}},
        {"a tile",
         kTile,
         "maximise and back",
         kMaximiseAndBack,
         {960, 1040},
         false,
         false,
         H::Given,
         {636, 40}},
        {"a tile",
         kTile,
         "its own size again",
         [](ui::HeadlessBackend& b) { b.SizeWindow(0, 0); },
         own,
         false,
         false,
         H::Free,
         {636, 40}},
        {"the game's full screen", kGameFull, "maximise and back", kMaximiseAndBack, full, true,
         true, H::Free, corner},
        // An edge dragged past the desktop: its left and top edges come onto it.
        {"free",
         kFree,
         "an edge dragged to 2000x1200",
         [](ui::HeadlessBackend& b) { b.SizeWindow(2000, 1200); },
         {2000, 1200},
         false,
         false,
         H::Given,
         corner},
        {"free",
         kFree,
         "an edge dragged to 1280x1000",
         [](ui::HeadlessBackend& b) { b.SizeWindow(1280, 1000); },
         {1280, 1000},
         true,
         false,
         H::Given,
         {636, 80}},
    };
    for (const Case& c : cases) {
        test::HeadlessApp headless{FullHd()};
        ui::HeadlessBackend& b = headless.Backend();
        b.SetWindowScreen(648, 520);
        c.from(b);
        c.act(b);
        const std::string what = std::string(c.start) + " × " + c.action;
        const ui::WindowState& s = b.State();
        EXPECT_EQ(s.Size(), c.size) << what << ": " << s.Size().x << "x" << s.Size().y;
        EXPECT_EQ(s.BareLayout(), c.bare) << what;
        EXPECT_EQ(b.IsFullScreen(), c.gameFull) << what;
        EXPECT_EQ(s.Hold(), c.hold) << what << ": " << ui::DesktopHoldName(s.Hold());
        const ui::Point at = b.WindowPosition();
        EXPECT_EQ(at, c.at) << what << ": at " << at.x << "," << at.y;
        // Whole on the desktop, or where it is larger, its left and top edges on it.
        EXPECT_GE(at.x, 0) << what;
        EXPECT_GE(at.y, 0) << what;
        if (s.Size().x <= 1920) {
            EXPECT_LE(at.x + s.Size().x, 1920) << what;
        }
        if (s.Size().y <= 1080) {
            EXPECT_LE(at.y + s.Size().y, 1080) << what;
        }
    }
}

// Whatever screen is shown when the window opens or comes back (the full screen's, a
// logo movie's), the size it asks for is the window screen's at the scale.
TEST(WindowState, TheSizeAskedIsTheWindowScreensWhateverIsShown) {
    ui::WindowState s;
    EXPECT_EQ(s.AskedSize(), (ui::Point{640, 480}));  // nothing told: the bare screen
    s.SetWindowScreen(648, 520);
    s.SetScale(2);
    EXPECT_EQ(s.AskedSize(), (ui::Point{1296, 1040}));
    s.SetGameFullScreen(true);
    s.SetGameFullScreen(false);
    EXPECT_EQ(s.Size(), (ui::Point{1296, 1040}));
    EXPECT_FALSE(s.BareLayout());
    // A size given that is the one asked is the window's own.
    s.GiveSize(ui::Point{1296, 1040});
    EXPECT_EQ(s.Hold(), ui::DesktopHold::Free);
    s.SetScale(0);
    EXPECT_EQ(s.Scale(), 1);
}

}  // namespace
