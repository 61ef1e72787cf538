/*
 * Computes the least shift that brings one rectangle inside another, and asks the application's
 * back end to bring a part of the screen onto the desktop. After a bar drag, that part is the
 * whole screen; with no application, nothing happens.
 */
#include "platform/Reach.h"

#include "platform/Application.h"
#include "platform/Form.h"

namespace ui {

namespace {

// The least shift of the span [from, to) into [lo, hi).
int LeastShift(int from, int to, int lo, int hi) {
    // A span wider than the area, or starting before it, gets its start aligned: [-50,150) in
    // [0,1024) shifts by 50. A span ending past the area, such as [900,1100), shifts by -76 at the
    // next line.
    if (to - from > hi - lo || from < lo) return lo - from;
    if (to > hi) return hi - to;
    return 0;
}

}  // namespace

Point LeastMoveOnto(const Rect& part, const Rect& area) {
    if (part.IsEmpty() || area.IsEmpty()) return Point{};
    return Point{LeastShift(part.Left, part.Right, area.Left, area.Right),
                 LeastShift(part.Top, part.Bottom, area.Top, area.Bottom)};
}

void KeepOnDesktop(const Rect& part) {
    if (!HaveApp()) return;
    Application& app = App();
    const Rect whole{0, 0, app.GetScreen().Width(), app.GetScreen().Height()};
    const Rect shown = Intersect(part, whole);
    if (!shown.IsEmpty()) app.GetBackend().BringOnDesktop(shown);
}

void KeepWindowOnDesktop() {
    if (!HaveApp() || ProgramWindowBarButtons().IsEmpty()) return;
    const Screen& screen = App().GetScreen();
    KeepOnDesktop(Rect{0, 0, screen.Width(), screen.Height()});
}

}  // namespace ui
