#include "platform/Reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Menus.h"
#include "platform/Transcript.h"
#include "tests/support/HeadlessApp.h"

namespace {

TEST(LeastMoveOnto, MovesAPartTheLeastThatBringsItInside) {
    struct Case {
        const char* what;
        ui::Rect part;
        ui::Rect area;
        ui::Point move;
    };
    const ui::Rect desk{0, 0, 1024, 768};
    const std::vector<Case> cases = {
        {"inside", {100, 100, 300, 200}, desk, {0, 0}},
        {"touching every edge", {0, 0, 1024, 768}, desk, {0, 0}},
        {"off the left", {-374, 300, -98, 430}, desk, {374, 0}},
        {"half off the left", {-100, 300, 176, 430}, desk, {100, 0}},
        {"off the right", {900, 300, 1176, 430}, desk, {-152, 0}},
        {"off the top", {100, -50, 300, 20}, desk, {0, 50}},
        {"off the bottom", {100, 700, 300, 830}, desk, {0, -62}},
        {"off a corner", {-20, 760, 80, 800}, desk, {20, -32}},
        {"wholly off, far away", {-3000, -2000, -2900, -1950}, desk, {3000, 2000}},
        {"wider than the area: its left edge", {-50, 10, 1100, 40}, desk, {50, 0}},
        {"wider, off the right: its left edge", {100, 10, 1300, 40}, desk, {-100, 0}},
        {"taller than the area: its top edge", {10, 100, 40, 900}, desk, {0, -100}},
        {"an area under a panel", {100, 0, 300, 30}, {0, 24, 1024, 768}, {0, 24}},
        {"an area of a second display", {900, 100, 1100, 200}, {1024, 0, 2048, 768}, {124, 0}},
        {"an empty part", {-500, -500, -500, -400}, desk, {0, 0}},
        {"an empty area", {-500, 0, -400, 10}, {0, 0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const ui::Point m = ui::LeastMoveOnto(c.part, c.area);
        EXPECT_EQ(m, c.move) << c.what << ": got " << m.x << "," << m.y;
    }
}

ui::HeadlessOptions OffTheLeft() {
    ui::HeadlessOptions o;
    o.windowAt = ui::Point{-560, 124};
    return o;
}

// The program's window (its 640x480 screen) stands at (-560, 124) on a 1024x768
// desktop: 80 pixels of it show.
class Reach : public ::testing::Test {
protected:
    test::HeadlessApp headless{OffTheLeft()};
    ui::HeadlessBackend& backend = headless.Backend();

    // Shows `form` modally and notes where the window stands while it is up.
    ui::Point WindowWhileModal(ui::Form& form) {
        ui::Point seen{-9999, -9999};
        const int id = backend.AddResponder([&] {
            if (!form.Visible() || form.ModalResult() != ui::mrNone) return false;
            seen = backend.WindowPosition();
            form.SetModalResult(ui::mrOk);
            return true;
        });
        form.ShowModal();
        backend.RemoveResponder(id);
        return seen;
    }
};

TEST_F(Reach, AModalFormBringsTheWindowOnTheDesktopTheLeast) {
    struct Case {
        const char* what;
        ui::Point window;
        ui::Rect form;
        ui::Point after;
    };
    const std::vector<Case> cases = {
        {"off the left", {-560, 124}, ui::Bounds(182, 175, 276, 130), {-182, 124}},
        {"off the right", {900, 124}, ui::Bounds(182, 175, 276, 130), {566, 124}},
        {"off the bottom", {192, 700}, ui::Bounds(182, 175, 276, 130), {192, 463}},
        {"off the top", {192, -300}, ui::Bounds(182, 175, 276, 130), {192, -175}},
        {"already on it", {192, 144}, ui::Bounds(182, 175, 276, 130), {192, 144}},
        // Only what the screen shows counts: the rest cannot be brought on.
        {"partly beyond the screen", {-560, 124}, ui::Bounds(-100, 175, 276, 130), {0, 124}},
    };
    for (const Case& c : cases) {
        ui::ScopedTranscript transcript;
        backend.PlaceWindow(c.window.x, c.window.y);
        ui::Form dialog;
        dialog.SetBounds(c.form.Left, c.form.Top, c.form.Width(), c.form.Height());
        const ui::Point seen = WindowWhileModal(dialog);
        EXPECT_EQ(seen, c.after) << c.what << ": " << seen.x << "," << seen.y;
        const std::vector<std::string> moves = transcript->Texts("desktop");
        if (c.after == c.window)
            EXPECT_TRUE(moves.empty()) << c.what;
        else
            EXPECT_EQ(moves, std::vector<std::string>{"window at " + std::to_string(c.after.x) +
                                                      " " + std::to_string(c.after.y)})
                << c.what;
    }
}

// In full screen the window fills the screen and nothing moves it; back out of it, the
// window comes back whole onto the desktop from where it was left.
TEST_F(Reach, InFullScreenNothingMoves) {
    ui::ScopedTranscript transcript;
    ASSERT_TRUE(backend.SetFullScreen(true));
    ui::Form dialog;
    dialog.SetBounds(182, 175, 276, 130);
    EXPECT_EQ(WindowWhileModal(dialog), (ui::Point{0, 0}));
    EXPECT_TRUE(transcript->Texts("desktop").empty());
    ASSERT_TRUE(backend.SetFullScreen(false));
    EXPECT_EQ(backend.WindowPosition(), (ui::Point{0, 124}));
    EXPECT_EQ(transcript->Texts("desktop"), std::vector<std::string>{"window at 0 124"});
}

TEST_F(Reach, APopupMenuAndItsSubmenuBringTheWindowOnTheDesktop) {
    ui::PopupMenu menu;
    menu.Items.Add("The first item of the menu", 1);
    ui::MenuItem* sub = menu.Items.Add("Its submenu", 2);
    sub->Add("The submenu's only item", 3);
    // Opened at the screen's right end, the menu lies on the 80 pixels that show.
    ui::Rect first, second;
    ui::Point windowFirst, windowSecond;
    const int id = backend.AddResponder([&] {
        if (!ui::MenuOpen()) return false;
        std::vector<ui::Form*> popups;
        for (ui::Form* f : ui::Forms())
            if (f->IsPopupWindow() && f->Visible()) popups.push_back(f);
        if (popups.size() == 1 && first.IsEmpty()) {
            first = popups[0]->BoundsRect();
            windowFirst = backend.WindowPosition();
            // Onto the submenu's row: no room on the right, the submenu opens on the left;
            // then both close.
            const int y = first.Top + ui::kMenuBorder + ui::kMenuItemHeight + 5;
            backend.Move(first.Left + 10, y, 20);
            backend.Key(ui::vk::Escape, 0, 20);
            backend.Key(ui::vk::Escape, 0, 20);
            return true;
        }
        if (popups.size() == 2 && second.IsEmpty()) {
            second = popups[1]->BoundsRect();
            windowSecond = backend.WindowPosition();
            return true;
        }
        return false;
    });
    menu.Popup(600, 100);
    backend.RemoveResponder(id);
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_EQ(windowFirst.x, -first.Left);
    EXPECT_GE(windowSecond.x + second.Left, 0);
    EXPECT_EQ(windowSecond.x, std::max(windowFirst.x, -second.Left));
    EXPECT_EQ(windowFirst.y, 124);
}

// A form over the whole screen with a bar that drags the program's window and two
// buttons on it, as the shop's top bar.
class WindowBar : public Reach {
protected:
    void SetUp() override {
        const int w = headless.App().GetScreen().Width(), h = headless.App().GetScreen().Height();
        screen.SetBounds(0, 0, w, h);
        bar.SetBounds(0, 0, w, 36);
        picture.SetBounds(0, 0, w, 36);
        picture.WindowDragArea = ui::Rect{4, 4, w - 4, 19};
        menuButton.SetBounds(10, 19, 50, 17);
        closeButton.SetBounds(w - 19, 7, 12, 10);
        screen.Show();
    }
    ui::Form screen;
    ui::Panel bar{&screen};
    ui::Image picture{&bar};
    ui::Button menuButton{&bar};
    ui::Button closeButton{&bar};
};

// Wherever a move leaves it, the whole window comes back onto the desktop (1024x768),
// the least: the same whatever span the bar's buttons take.
TEST_F(WindowBar, AMoveThatEndsWithTheWindowPartlyOffTheDesktopBringsItWholeBack) {
    const int w = headless.App().GetScreen().Width(), h = headless.App().GetScreen().Height();
    EXPECT_EQ(ui::ProgramWindowBarButtons(), (ui::Rect{10, 7, w - 7, 36}));
    struct Case {
        const char* what;
        ui::Point to;
        ui::Point after;
    };
    const std::vector<Case> cases = {
        {"mostly off the left", {-560, 124}, {0, 124}},
        {"a little off the left", {-5, 124}, {0, 124}},
        {"off the right", {700, 124}, {1024 - w, 124}},
        {"a little off the right", {1024 - w + 3, 124}, {1024 - w, 124}},
        {"above the desktop", {100, -20}, {100, 0}},
        {"all but the bar below the desktop", {100, 732}, {100, 768 - h}},
        {"off two edges", {900, 700}, {1024 - w, 768 - h}},
        {"wholly on it", {100, 124}, {100, 124}},
    };
    for (const Case& c : cases) {
        backend.MoveWindow(c.to.x, c.to.y);
        EXPECT_EQ(backend.WindowPosition(), c.after) << c.what;
    }
    // Buttons over a narrower span of the bar bring the window back alike.
    closeButton.SetBounds(200, 7, 12, 10);
    for (const Case& c : cases) {
        backend.MoveWindow(c.to.x, c.to.y);
        EXPECT_EQ(backend.WindowPosition(), c.after) << c.what << ", a narrower bar";
    }
}

TEST_F(WindowBar, WithoutButtonsTheWindowComesBackAndWithoutABarNothing) {
    const int w = headless.App().GetScreen().Width();
    menuButton.Hide();
    closeButton.Hide();
    EXPECT_EQ(ui::ProgramWindowBarButtons(), (ui::Rect{4, 4, w - 4, 19}));
    backend.MoveWindow(-560, 124);
    EXPECT_EQ(backend.WindowPosition(), (ui::Point{0, 124}));
    // A smaller form on top of the screen does not hide the bar; one covering it does.
    ui::Form dialog;
    dialog.SetBounds(100, 100, 200, 100);
    dialog.Show();
    EXPECT_EQ(ui::ProgramWindowBarButtons(), (ui::Rect{4, 4, w - 4, 19}));
    ui::Form cover;
    cover.SetBounds(0, 0, w, headless.App().GetScreen().Height());
    cover.Show();
    EXPECT_TRUE(ui::ProgramWindowBarButtons().IsEmpty());
    backend.MoveWindow(-560, 124);
    EXPECT_EQ(backend.WindowPosition(), (ui::Point{-560, 124}));
}

}  // namespace

namespace {

// A press on the program's window bar while a modal form is up moves the window, on a
// desktop where the program places its window and on one where it cannot (Wayland):
// there the player brings a form that opened off the desktop back by the bar, then
// answers it.
TEST(ModalWindowBar, TheBarMovesTheWindowWhileAModalFormIsUp) {
    struct Case {
        const char* what;
        bool programPlacesWindow;
        ui::Point whenShown;  // where the window stands once the form is up
        ui::Point from, to;   // the drag, in screen coordinates at its start
        ui::Point after;
    };
    const std::vector<Case> cases = {
        // Dragged to -82, then brought wholly onto the desktop.
        {"the program places its window", true, {-182, 124}, {400, 10}, {500, 10}, {0, 124}},
        {"the compositor alone places it", false, {-560, 124}, {600, 10}, {1000, 30}, {-160, 144}},
    };
    for (const Case& c : cases) {
        ui::HeadlessOptions o;
        o.windowAt = ui::Point{-560, 124};
        o.programPlacesWindow = c.programPlacesWindow;
        test::HeadlessApp headless(o);
        ui::HeadlessBackend& backend = headless.Backend();
        const int w = headless.App().GetScreen().Width(), h = headless.App().GetScreen().Height();
        ui::Form screen;
        screen.SetBounds(0, 0, w, h);
        ui::Image bar{&screen};
        bar.SetBounds(0, 0, w, 36);
        bar.WindowDragArea = ui::Rect{4, 4, w - 4, 19};
        ui::Button closeButton{&screen};
        closeButton.SetBounds(w - 19, 7, 12, 10);
        screen.Show();

        ui::Form offer;
        offer.SetBounds(182, 175, 276, 130);
        ui::Button no{&offer};
        no.SetBounds(153, 90, 75, 23);
        no.OnClick = [&offer](ui::Control&) { offer.SetModalResult(ui::mrNo); };
        ui::Point shown{-9999, -9999}, clickedAt{-9999, -9999};
        bool dragged = false, dragsOnTheOffer = true;
        const int id = backend.AddResponder([&] {
            if (!offer.Visible() || dragged) return false;
            dragged = true;
            shown = backend.WindowPosition();
            // The offer itself is no bar, and what lies under it does not drag.
            dragsOnTheOffer = backend.DragWindowBar(ui::Point{200, 180}, ui::Point{300, 180});
            EXPECT_EQ(backend.WindowPosition(), shown) << c.what;
            EXPECT_TRUE(backend.DragWindowBar(c.from, c.to)) << c.what;
            clickedAt = backend.WindowPosition();
            backend.Click(182 + 153 + 10, 175 + 90 + 5);
            return true;
        });
        EXPECT_EQ(offer.ShowModal(), ui::mrNo) << c.what;
        backend.RemoveResponder(id);
        EXPECT_EQ(shown, c.whenShown) << c.what;
        EXPECT_FALSE(dragsOnTheOffer) << c.what;
        EXPECT_EQ(clickedAt, c.after) << c.what;
        // The offer's answer lay on the desktop where it was pressed.
        EXPECT_GE(clickedAt.x + 182 + 153, 0) << c.what;
        // With no modal form up, the bar drags as it did.
        EXPECT_TRUE(backend.DragWindowBar(ui::Point{300, 10}, ui::Point{310, 10})) << c.what;
        EXPECT_EQ(backend.WindowPosition(), (ui::Point{c.after.x + 10, c.after.y})) << c.what;
    }
}

}  // namespace
