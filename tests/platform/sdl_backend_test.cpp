#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SdlBackend.h"

// The SDL back end on SDL's dummy video driver: what the window system's events turn
// into, and what the screen turns into on the window.
namespace {

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        ui::SdlOptions options;
        options.scale = 1;
        options.windowScreen = ui::Point{648, 520};
        backend = ui::SdlBackend::Create(options, &error);
        ASSERT_TRUE(backend) << error;
    }
    std::deque<ui::InputEvent> Translate(const SDL_Event& e) {
        std::deque<ui::InputEvent> out;
        backend->Translate(e, out);
        return out;
    }
    SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    std::unique_ptr<ui::SdlBackend> backend;
};

TEST(SdlWindowScale, TheLargestWholeMultipleThatFitsWithTheFrame) {
    struct Case {
        int usableW, usableH, w, h, scale;
    };
    const Case cases[] = {
        {1280, 1024, 640, 480, 2},  // full screen's size
        {1280, 1024, 648, 520, 1},  // the window mode's screen: 1296 x 1040 would not fit
        {1296, 1088, 648, 520, 2},  // exactly, with the frame's room
        {1296, 1087, 648, 520, 1},  // one short
        {2560, 1440, 648, 520, 2}, {3840, 2160, 640, 480, 4},
        {800, 600, 640, 480, 1},  // nothing fits: still 1
        {0, 0, 640, 480, 1},      // no desktop known
        {1280, 1024, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::FittingScale(c.usableW, c.usableH, c.w, c.h), c.scale)
            << c.usableW << "x" << c.usableH << " for " << c.w << "x" << c.h;
}

// The picture in windows of the sizes desktops give: a tile and a half tile of a
// tiling window manager, whole multiples, odd sizes, smaller than the picture.
TEST(PictureFit, TheWholePictureCentredAtTheLargestWholeMultipleThatFits) {
    struct Case {
        const char* what;
        int windowW, windowH, pictureW, pictureH;
        int scale;  // 0: shrunk
        ui::Rect area;
    };
    const Case cases[] = {
        {"a tile", 1280, 938, 648, 520, 1, {316, 209, 964, 729}},
        {"the window's own size", 648, 520, 648, 520, 1, {0, 0, 648, 520}},
        {"twice", 1296, 1040, 648, 520, 2, {0, 0, 1296, 1040}},
        {"three times", 1944, 1560, 648, 520, 3, {0, 0, 1944, 1560}},
        {"twice, odd margins", 1301, 1045, 648, 520, 2, {2, 2, 1298, 1042}},
        {"one short of three times", 1943, 1559, 648, 520, 2, {323, 259, 1619, 1299}},
        {"an odd size", 1001, 777, 648, 520, 1, {176, 128, 824, 648}},
        {"full screen's 2x", 1280, 960, 640, 480, 2, {0, 0, 1280, 960}},
        {"full screen on a wide display", 1920, 1080, 640, 480, 2, {320, 60, 1600, 1020}},
        // Smaller than the picture: shrunk, its proportions kept.
        {"a half tile", 640, 938, 648, 520, 0, {0, 212, 640, 726}},
        {"a floating window of 640x480", 640, 480, 648, 520, 0, {21, 0, 619, 480}},
        {"one pixel narrow", 647, 520, 648, 520, 0, {0, 0, 647, 519}},
        {"tiny", 3, 2, 648, 520, 0, {0, 0, 2, 2}},
        // Nothing to fit: one to one at the corner.
        {"no window yet", 0, 0, 648, 520, 1, {0, 0, 648, 520}},
    };
    for (const Case& c : cases) {
        const ui::PictureFit fit = ui::FitPicture(c.windowW, c.windowH, c.pictureW, c.pictureH);
        EXPECT_EQ(fit.scale, c.scale) << c.what;
        EXPECT_EQ(fit.area, c.area) << c.what << ": " << fit.area.Left << "," << fit.area.Top << " "
                                    << fit.area.Right << "," << fit.area.Bottom;
    }
}

TEST(PictureFit, AWindowPointMapsToThePicturePointDrawnThere) {
    struct Case {
        const char* what;
        int windowW, windowH;
        ui::Point window, picture;
    };
    // The 648x520 picture.
    const Case cases[] = {
        {"a tile: the corner", 1280, 938, {316, 209}, {0, 0}},
        {"a tile: the bar", 1280, 938, {316 + 100, 209 + 10}, {100, 10}},
        {"a tile: the last pixel", 1280, 938, {963, 728}, {647, 519}},
        {"a tile: left of the picture", 1280, 938, {315, 300}, {-1, 91}},
        {"a tile: far below it", 1280, 938, {400, 937}, {84, 728}},
        {"twice", 1296, 1040, {201, 21}, {100, 10}},
        {"twice, the pixel's other half", 1296, 1040, {200, 20}, {100, 10}},
        {"three times, odd margins", 1950, 1563, {3 + 302, 1 + 32}, {100, 10}},
        {"a half tile", 640, 938, {320, 212 + 257}, {324, 260}},
        {"a half tile: above the picture", 640, 938, {0, 211}, {0, -2}},
        {"640x480, shrunk", 640, 480, {21, 0}, {0, 0}},
        {"640x480, shrunk: the last pixel", 640, 480, {618, 479}, {646, 518}},
    };
    for (const Case& c : cases) {
        const ui::PictureFit fit = ui::FitPicture(c.windowW, c.windowH, 648, 520);
        const ui::Point p = fit.ToPicture(c.window);
        EXPECT_EQ(p, c.picture) << c.what << ": got " << p.x << "," << p.y;
    }
}

TEST(PictureFit, WhatIsPlacedInTheWindowIsFoundThereAgain) {
    const ui::Point sizes[] = {{1280, 938},  {648, 520}, {1296, 1040}, {1944, 1560},
                               {1301, 1045}, {640, 938}, {640, 480},   {333, 777}};
    const ui::Point points[] = {{0, 0}, {4, 4}, {100, 10}, {643, 18}, {647, 519}, {324, 260}};
    for (const ui::Point s : sizes) {
        const ui::PictureFit fit = ui::FitPicture(s.x, s.y, 648, 520);
        for (const ui::Point p : points) {
            // The pointer put on a picture pixel (WarpMouse) is read back as that pixel,
            // or, shrunk, as one of the pixels that window pixel shows.
            const ui::Point back = fit.ToPicture(fit.ToWindow(p));
            const int slack = fit.Shrunk() ? 2 : 0;
            EXPECT_LE(std::abs(back.x - p.x), slack) << s.x << "x" << s.y << " " << p.x;
            EXPECT_LE(std::abs(back.y - p.y), slack) << s.x << "x" << s.y << " " << p.y;
            EXPECT_TRUE(fit.area.Contains(fit.ToWindow(p).x, fit.ToWindow(p).y));
        }
        // A rectangle's window pixels: the picture's whole area, and the bar's strip.
        EXPECT_EQ(fit.ToWindow(ui::Rect{0, 0, 648, 520}), fit.area) << s.x << "x" << s.y;
        if (!fit.Shrunk()) {
            const ui::Rect bar = fit.ToWindow(ui::Rect{4, 4, 644, 19});
            EXPECT_EQ(bar,
                      (ui::Rect{fit.area.Left + 4 * fit.scale, fit.area.Top + 4 * fit.scale,
                                fit.area.Left + 644 * fit.scale, fit.area.Top + 19 * fit.scale}));
        }
    }
}

// The scale a window takes on desktops of each size: by default the largest that fits
// with room for a frame; one asked for, lowered to the largest that fits at all.
TEST(SdlWindowScale, TheScaleTakenOnADesktopOfEachSize) {
    struct Case {
        int usableW, usableH;
        int automatic, asked2, asked3;  // for the window mode's 648x520 screen
    };
    const Case cases[] = {
        {640, 480, 1, 1, 1},   {800, 600, 1, 1, 1},   {1024, 768, 1, 1, 1},
        {1280, 960, 1, 1, 1},  {1280, 1024, 1, 1, 1}, {1296, 1040, 1, 2, 2},
        {1366, 768, 1, 1, 1},  {1920, 1080, 1, 2, 2}, {1920, 1200, 2, 2, 2},
        {2560, 1440, 2, 2, 2}, {3840, 2160, 4, 2, 3}, {0, 0, 1, 2, 3},  // unknown: as asked
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.usableW) + "x" + std::to_string(c.usableH);
        EXPECT_EQ(ui::WindowScale(0, c.usableW, c.usableH, 648, 520), c.automatic) << at;
        EXPECT_EQ(ui::WindowScale(2, c.usableW, c.usableH, 648, 520), c.asked2) << at;
        EXPECT_EQ(ui::WindowScale(3, c.usableW, c.usableH, 648, 520), c.asked3) << at;
        // Whatever is taken lies wholly on the desktop, when the desktop can hold it.
        for (const int asked : {1, 2, 3, 16}) {
            const int s = ui::WindowScale(asked, c.usableW, c.usableH, 648, 520);
            EXPECT_LE(s, asked) << at;
            if (c.usableW >= 648 && c.usableH >= 520) {
                EXPECT_LE(648 * s, c.usableW) << at << " asked " << asked;
                EXPECT_LE(520 * s, c.usableH) << at << " asked " << asked;
            }
        }
    }
    // The first screen, 640x480, fits twice on 1280x960 exactly.
    EXPECT_EQ(ui::WindowScale(2, 1280, 960, 640, 480), 2);
}

TEST_F(SdlBackendTest, TheDummyDriverShowsOnNoDisplay) { EXPECT_FALSE(backend->ShowsOnADisplay()); }

TEST_F(SdlBackendTest, TheWindowHasNoFrameOfTheDesktopsAndNoFormNoBarToDrag) {
    EXPECT_NE(SDL_GetWindowFlags(backend->Window()) & SDL_WINDOW_BORDERLESS, 0u);
    for (const SDL_Point p : {SDL_Point{0, 0}, SDL_Point{320, 10}, SDL_Point{639, 479}})
        EXPECT_EQ(backend->HitTest(p.x, p.y), SDL_HITTEST_NORMAL);
}

TEST_F(SdlBackendTest, MouseButtonsBecomePressesDoubleClicksAndReleases) {
    auto down = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 20));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, ui::InputType::MouseDown);
    EXPECT_EQ(down[0].button, ui::MouseButton::mbLeft);
    EXPECT_EQ(down[0].x, 10);
    EXPECT_EQ(down[0].y, 20);
    EXPECT_TRUE(down[0].shift & ui::ssLeft);

    auto dbl = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 1, 2));
    ASSERT_EQ(dbl.size(), 1u);
    EXPECT_EQ(dbl[0].type, ui::InputType::DoubleClick);
    EXPECT_EQ(dbl[0].button, ui::MouseButton::mbRight);
    EXPECT_TRUE(dbl[0].shift & ui::ssDouble);

    auto third = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 1, 2));
    EXPECT_EQ(third[0].type, ui::InputType::MouseDown);

    auto up = Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 3, 4));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, ui::InputType::MouseUp);
    EXPECT_FALSE(up[0].shift & ui::ssLeft);

    EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 0, 0)).empty());
}

TEST_F(SdlBackendTest, KeysTextAndWindowEvents) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_a;
    k.key.keysym.mod = KMOD_LCTRL;
    auto a = Translate(k);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].key, 'A');
    EXPECT_EQ(a[0].shift, ui::ssCtrl);
    k.type = SDL_KEYUP;
    k.key.keysym.sym = SDLK_F5;
    k.key.keysym.mod = 0;
    auto f5 = Translate(k);
    ASSERT_EQ(f5.size(), 1u);
    EXPECT_EQ(f5[0].type, ui::InputType::KeyUp);
    EXPECT_EQ(f5[0].key, 0x74);
    k.key.keysym.sym = SDLK_VOLUMEUP;
    EXPECT_TRUE(Translate(k).empty());

    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strcpy(t.text.text, "a\xE4\xB8\xAD!");  // a中!
    auto chars = Translate(t);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].ch, 'a');
    EXPECT_EQ(chars[1].ch, '!');

    // The window's close is one request: SDL adds no quit event after it, which the
    // pump would take as a second close (the player asked twice). A quit comes only
    // from the system (SIGINT, SIGTERM) and ends the program without a question.
    EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, SDL_TRUE));
    SDL_Event q{};
    q.type = SDL_QUIT;
    EXPECT_EQ(Translate(q).at(0).type, ui::InputType::Quit);
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    const std::pair<Uint8, ui::InputType> cases[] = {
        {SDL_WINDOWEVENT_CLOSE, ui::InputType::Close},
        {SDL_WINDOWEVENT_MINIMIZED, ui::InputType::Minimize},
        {SDL_WINDOWEVENT_RESTORED, ui::InputType::Restore},
        {SDL_WINDOWEVENT_FOCUS_GAINED, ui::InputType::Activate},
        {SDL_WINDOWEVENT_EXPOSED, ui::InputType::Expose},
    };
    for (const auto& [sdl, want] : cases) {
        w.window.event = sdl;
        auto got = Translate(w);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].type, want);
    }
}

TEST_F(SdlBackendTest, ScreenPixelsReachTheWindowUnchanged) {
    constexpr int kWidth = 648;
    ui::Screen screen(kWidth, 520);
    screen.Fill(0x123456);
    screen.Row(1)[2] = 0xFF8001;
    backend->Present(screen);
    // Read back what the renderer drew (the window is the screen at scale 1).
    SDL_Renderer* renderer = backend->Renderer();
    std::vector<Uint32> px(kWidth * 2);
    SDL_Rect r{0, 0, kWidth, 2};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGB888, px.data(), kWidth * 4), 0)
        << SDL_GetError();
    EXPECT_EQ(px[0] & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(px[kWidth + 2] & 0xFFFFFF, 0xFF8001u);
}

TEST_F(SdlBackendTest, TheWindowAsksForOneSizeAndOpensAtTheFirstPicture) {
    SDL_Window* window = backend->Window();
    // Resizable, so a desktop may maximise it, and a tiling one tile it.
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u);
    ui::Screen screen(648, 520);
    backend->Present(screen);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 648);
    EXPECT_EQ(h, 520);
}

// A window manager that gives the window a size of its own (a tiling one's tile): the
// picture is drawn in its middle, and a press lands on what is drawn under it.
TEST_F(SdlBackendTest, InATileThePictureIsDrawnAndPressedWhereItStands) {
    ui::Screen screen(648, 520);
    screen.Fill(0x123456);
    screen.Row(10)[100] = 0xFF8001;
    backend->Present(screen);
    SDL_SetWindowSize(backend->Window(), 1280, 938);
    SDL_PumpEvents();
    backend->Present(screen);
    SDL_Renderer* renderer = backend->Renderer();
    auto pixel = [renderer](int x, int y) {
        Uint32 p = 0;
        SDL_Rect r{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGB888, &p, 4), 0)
            << SDL_GetError();
        return p & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(316, 209), 0x123456u);
    EXPECT_EQ(pixel(316 + 100, 209 + 10), 0xFF8001u);
    EXPECT_EQ(pixel(963, 728), 0x123456u);
    EXPECT_EQ(pixel(315, 209), 0u);  // black around it
    EXPECT_EQ(pixel(316, 729), 0u);
    auto down = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 316 + 100, 209 + 10));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].x, 100);
    EXPECT_EQ(down[0].y, 10);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 0;
    m.motion.y = 0;
    auto move = Translate(m);
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].x, -316);
    EXPECT_EQ(move[0].y, -209);
}

// A compositor that places and sizes the window alone (Wayland), and says nothing of
// whether a size is a tile's or a float's: each size it gives is drawn and pressed by
// the one rule at once; a float smaller both ways than the size asked for (sway floats
// a window at the size it first had) takes the size asked for.
TEST_F(SdlBackendTest, EverySizeADesktopGivesIsDrawnAndPressedAtOnce) {
    backend->FollowDesktopSizes();
    SDL_Window* window = backend->Window();
    ui::Screen screen(648, 520);
    screen.Fill(0x123456);
    for (int y = 303; y < 310; ++y)
        for (int x = 373; x < 380; ++x) screen.Row(y)[x] = 0xFF8001;
    backend->Present(screen);
    struct Step {
        int givenW, givenH;  // the size the desktop gives
        int w, h;            // the size the window takes
        ui::Rect area;       // where the picture stands in it
    };
    const Step steps[] = {
        {1276, 910, 1276, 910, {314, 195, 962, 715}},    // tiled
        {640, 480, 648, 520, {0, 0, 648, 520}},          // floating, at the size first shown
        {1276, 910, 1276, 910, {314, 195, 962, 715}},    // tiled again
        {636, 910, 636, 910, {0, 200, 636, 710}},        // a split tile: shrunk into it
        {1400, 1100, 1400, 1100, {52, 30, 1348, 1070}},  // a larger float: twice as large
    };
    for (const Step& s : steps) {
        const std::string at = std::to_string(s.givenW) + "x" + std::to_string(s.givenH);
        SDL_SetWindowSize(window, s.givenW, s.givenH);
        SDL_Event size{};
        size.type = SDL_WINDOWEVENT;
        size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        size.window.data1 = s.givenW;
        size.window.data2 = s.givenH;
        for (const ui::InputEvent& e : Translate(size)) {
            EXPECT_EQ(e.type, ui::InputType::Resize) << at;
            backend->Present(screen);
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, s.w) << at;
        EXPECT_EQ(h, s.h) << at;
        const ui::PictureFit drawn = backend->OutputFit();
        EXPECT_EQ(drawn.area, s.area) << at;
        const ui::Point mark = drawn.ToWindow(ui::Point{376, 306});
        Uint32 p = 0;
        const SDL_Rect r{mark.x, mark.y, 1, 1};
        ASSERT_EQ(SDL_RenderReadPixels(backend->Renderer(), &r, SDL_PIXELFORMAT_RGB888, &p, 4), 0)
            << SDL_GetError();
        EXPECT_EQ(p & 0xFFFFFF, 0xFF8001u) << at;
        // A press there lands on the mark (exactly where the picture is not shrunk).
        auto down = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, mark.x, mark.y));
        ASSERT_EQ(down.size(), 1u) << at;
        EXPECT_NEAR(down[0].x, 376, drawn.Shrunk() ? 1 : 0) << at;
        EXPECT_NEAR(down[0].y, 306, drawn.Shrunk() ? 1 : 0) << at;
    }
}

// The bare 640x480 screen is shown where it stands larger than the 648x520 window
// picture, or whole where that picture would be shrunk; else the window picture.
TEST(SdlWindowScale, TheBareScreenWhereItShowsLargerOrWhole) {
    struct Case {
        const char* what;
        int w, h;
        bool bare;
    };
    const Case cases[] = {
        {"the window's own size", 648, 520, false},
        {"twice its own size", 1296, 1040, false},
        {"maximised on 1920x1080", 1920, 1080, false},  // both twice
        {"maximised on 1920x1200", 1920, 1200, false},
        {"a desktop's full screen of 1280x960", 1280, 960, true},    // twice, not once
        {"a desktop's full screen of 2560x1440", 2560, 1440, true},  // three times, not twice
        {"a tile of 1276x910", 1276, 910, false},                    // once either way
        {"a narrow tile", 640, 938, true},                           // whole, not shrunk
        {"a float of 640x480", 640, 480, true},
        {"narrower than the bare screen", 639, 938, false},  // both shrunk
        {"no size", 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::BareScreenFitsBetter(c.w, c.h, 648, 520), c.bare) << c.what;
}

// Maximised (or any size a desktop gives), the window keeps that size while the screen
// takes the full screen's layout in it, and the picture is drawn at the largest whole
// multiple; given its own size back, it shows the window picture again at that size.
TEST_F(SdlBackendTest, ASizeTheDesktopGivesIsKeptWhateverScreenIsShownInIt) {
    SDL_Window* window = backend->Window();
    ui::Screen framed(648, 520), bare(640, 480);
    backend->Present(framed);
    EXPECT_FALSE(backend->BareLayout());
    auto give = [&](int w, int h) {
        SDL_SetWindowSize(window, w, h);
        SDL_Event size{};
        size.type = SDL_WINDOWEVENT;
        size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        size.window.data1 = w;
        size.window.data2 = h;
        const auto got = Translate(size);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].type, ui::InputType::Resize);
    };
    auto size = [&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return ui::Point{w, h};
    };
    give(1280, 960);
    EXPECT_TRUE(backend->BareLayout());
    backend->Present(bare);
    EXPECT_EQ(size(), (ui::Point{1280, 960}));
    EXPECT_EQ(backend->OutputFit().scale, 2);
    EXPECT_EQ(backend->OutputFit().area, (ui::Rect{0, 0, 1280, 960}));
    // A press lands on the picture's point under it.
    auto down = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 643, 785));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].x, 321);
    EXPECT_EQ(down[0].y, 392);
    // In the game's own full screen, the full screen's layout.
    ASSERT_TRUE(backend->SetFullScreen(true));
    EXPECT_TRUE(backend->BareLayout());
    ASSERT_TRUE(backend->SetFullScreen(false));
    give(648, 520);
    EXPECT_FALSE(backend->BareLayout());
    backend->Present(framed);
    EXPECT_EQ(size(), (ui::Point{648, 520}));
    EXPECT_EQ(backend->OutputFit().area, (ui::Rect{0, 0, 648, 520}));
    // At its own size, whatever screen is shown, the window keeps the size it asks for.
    backend->Present(bare);
    EXPECT_EQ(size(), (ui::Point{648, 520}));
}

// On Wayland SDL hears of the desktop's own full screen and counts it as its own (its
// full-screen flag set): the game's full screen over it and back, by its switch, leaves
// the desktop's full screen as it was; the desktop's own way out then gives the window
// its own size again.
TEST_F(SdlBackendTest, TheDesktopsFullScreenThatSdlCountsAsItsOwnStaysAfterTheGames) {
    SDL_Window* window = backend->Window();
    ui::Screen framed(648, 520);
    backend->Present(framed);
    auto follow = [&] {
        SDL_Event size{};
        size.type = SDL_WINDOWEVENT;
        size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        SDL_GetWindowSize(window, &size.window.data1, &size.window.data2);
        Translate(size);
    };
    auto sdlFull = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; };
    // The desktop's full screen, as SDL's Wayland driver takes it.
    ASSERT_EQ(SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP), 0) << SDL_GetError();
    follow();
    ASSERT_EQ(backend->State().Hold(), ui::DesktopHold::FullScreen);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(backend->SetFullScreen(true));
        follow();
        EXPECT_TRUE(backend->IsFullScreen());
        ASSERT_TRUE(backend->SetFullScreen(false));
        follow();
        EXPECT_FALSE(backend->IsFullScreen()) << "round " << round;
        EXPECT_TRUE(sdlFull()) << "round " << round;
        EXPECT_EQ(backend->State().Hold(), ui::DesktopHold::FullScreen)
            << "round " << round << ": " << ui::DesktopHoldName(backend->State().Hold());
    }
    // The desktop's way out, back to the size the window had before it.
    ASSERT_EQ(SDL_SetWindowFullscreen(window, 0), 0);
    SDL_SetWindowSize(window, 648, 520);
    follow();
    EXPECT_EQ(backend->State().Hold(), ui::DesktopHold::Free);
    EXPECT_FALSE(backend->IsFullScreen());
}

// A compositor that places the window alone (Wayland) gives a window that opens in full
// screen no place of its own, and brings it back from there where it likes (mutter: the
// screen's corner, under its top bar): the game's full screen asked before the window
// shows waits for its first picture, the window opening as a window.
TEST_F(SdlBackendTest, OnWaylandAFullScreenAskedBeforeTheWindowShowsWaitsForItsFirstPicture) {
    backend->FollowDesktopSizes();
    SDL_Window* window = backend->Window();
    auto sdlFull = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; };
    ASSERT_TRUE(backend->SetFullScreen(true));
    EXPECT_TRUE(backend->IsFullScreen());
    EXPECT_FALSE(sdlFull());
    backend->Present(ui::Screen(640, 480));
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u);
    EXPECT_TRUE(sdlFull());
    EXPECT_TRUE(backend->IsFullScreen());
    backend->Present(ui::Screen(640, 480));
    ASSERT_TRUE(backend->SetFullScreen(false));
    EXPECT_FALSE(sdlFull());
    EXPECT_FALSE(backend->IsFullScreen());
}

TEST(SdlWindowScale, AScaleAskedForThatDoesNotFitIsLoweredAndSaidOnce) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<std::string> told;
    ui::SdlOptions options;
    options.scale = 16;
    options.windowScreen = ui::Point{648, 520};
    options.scaleLowered = [&told](int asked, int taken, int, int, int w, int h) {
        told.push_back(std::to_string(asked) + " " + std::to_string(taken) + " " +
                       std::to_string(w) + "x" + std::to_string(h));
    };
    std::string error;
    auto backend = ui::SdlBackend::Create(options, &error);
    ASSERT_TRUE(backend) << error;
    // The dummy display is 1024x768: the 640x480 screen fits once.
    EXPECT_EQ(backend->Scale(), 1);
    ui::Screen screen(648, 520);
    backend->Present(screen);
    backend->Present(screen);
    EXPECT_EQ(backend->Scale(), 1);
    // Said for the window that opens, at the first picture's size.
    EXPECT_EQ(told, std::vector<std::string>{"16 1 648x520"});
    int w = 0, h = 0;
    SDL_GetWindowSize(backend->Window(), &w, &h);
    EXPECT_EQ(w, 648);
    EXPECT_EQ(h, 520);
}

TEST_F(SdlBackendTest, WakeEndsAWaitFromAnotherThread) {
    std::thread other([this] { backend->Wake(); });
    other.join();
    backend->WaitInput(std::nullopt, "test");  // returns: the wake-up is queued
    std::deque<ui::InputEvent> out;
    backend->PollInput(out);
    EXPECT_TRUE(out.empty());  // the wake-up itself is no input
}

}  // namespace
