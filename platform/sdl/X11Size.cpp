#include "platform/sdl/X11Size.h"

#include <SDL_syswm.h>

#include <utility>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#endif

namespace ui {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The X display and window of an SDL window; false when it is no X11 window.
bool X11Window(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

// Tells SDL the window stands at (x, y) at width x height as a window manager tells a
// move or a size: by a configure notice, which SDL reads as the window's own, with no
// request to the window manager. SDL takes a notice only where it differs from the
// last one it read.
void SendConfigureNotice(Display* display, ::Window xwindow, int x, int y, int width, int height,
                         int border) {
    XEvent notice{};
    notice.xconfigure.type = ConfigureNotify;
    notice.xconfigure.display = display;
    notice.xconfigure.event = xwindow;
    notice.xconfigure.window = xwindow;
    notice.xconfigure.x = x;
    notice.xconfigure.y = y;
    notice.xconfigure.width = width;
    notice.xconfigure.height = height;
    notice.xconfigure.border_width = border;
    XSendEvent(display, xwindow, False, StructureNotifyMask, &notice);
}

}  // namespace

bool X11TellPlace(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, display, xwindow)) return false;
    XWindowAttributes attributes;
    int x = 0, y = 0;
    if (!XGetWindowAttributes(display, xwindow, &attributes) || !X11WindowPlace(window, x, y))
        return false;
    SendConfigureNotice(display, xwindow, x, y, attributes.width, attributes.height,
                        attributes.border_width);
    XFlush(display);
    return true;
}

std::optional<unsigned long> X11NextRequest(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, display, xwindow)) return std::nullopt;
    return NextRequest(display);
}

bool X11ConfigureAnswer(SDL_Window* window, const SDL_Event& event, unsigned long from, int& width,
                        int& height) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (x.type != ConfigureNotify || !X11Window(window, display, xwindow) ||
        x.xconfigure.window != xwindow)
        return false;
    // Request numbers wrap around: one from `from` on is less than half the range ahead.
    if (static_cast<long>(x.xconfigure.serial - from) < 0) return false;
    width = x.xconfigure.width;
    height = x.xconfigure.height;
    return true;
}

void X11KeepAskedSize(SDL_Window* window, int askedWidth, int askedHeight, int width, int height) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, display, xwindow)) return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return;
    // SDL is told the size the window has as the window manager tells a move or a size:
    // by configure notices, which SDL reads as the window's own. A size asked for through
    // SDL would go to the window manager as a request, and one at the whole screen's size
    // is, to some (mutter), a request for their full screen. SDL takes a notice only
    // where its size differs from the last one read, so the size asked for comes first.
    int x = 0, y = 0;
    X11WindowPlace(window, x, y);
    for (const auto& size : {std::pair{askedWidth, askedHeight}, std::pair{width, height}})
        SendConfigureNotice(display, xwindow, x, y, size.first, size.second,
                            attributes.border_width);
    // The size wanted is asked for again, which a tiling manager keeps for when the
    // window floats.
    XResizeWindow(display, xwindow, static_cast<unsigned>(askedWidth),
                  static_cast<unsigned>(askedHeight));
    XFlush(display);
}

bool X11WindowSize(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, display, xwindow)) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool X11WindowPlace(SDL_Window* window, int& x, int& y) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, display, xwindow)) return false;
    ::Window child = 0;
    return XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &x, &y,
                                 &child) != 0;
}

void X11AskPlace(SDL_Window* window, int x, int y) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, display, xwindow)) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    if (!XGetWMNormalHints(display, xwindow, hints, &supplied)) hints->flags = 0;
    hints->flags |= USPosition | PSize;
    hints->x = x;
    hints->y = y;
    SDL_GetWindowSize(window, &hints->width, &hints->height);
    XSetWMNormalHints(display, xwindow, hints);
    XFree(hints);
    XFlush(display);
}

bool X11Pointer(SDL_Window* window, int& x, int& y, bool& held) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, display, xwindow)) return false;
    ::Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX,
                       &windowY, &mask))
        return false;
    held = (mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
    return true;
}

bool X11MoveWindow(SDL_Window* window, int x, int y) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, display, xwindow)) return false;
    XMoveWindow(display, xwindow, x, y);
    XFlush(display);
    return true;
}

bool X11WindowStates(SDL_Window* window, bool& maximised, bool& fullScreen) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, display, xwindow)) return false;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom vert = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horz = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    const Atom full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool v = false, h = false;
    fullScreen = false;
    if (XGetWindowProperty(display, xwindow, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long k = 0; k < count; ++k) {
            v = v || atoms[k] == vert;
            h = h || atoms[k] == horz;
            fullScreen = fullScreen || atoms[k] == full;
        }
    }
    if (data) XFree(data);
    maximised = v && h;
    return true;
}

bool X11AskMaximised(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, display, xwindow)) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = xwindow;
    e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // _NET_WM_STATE_ADD
    e.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 1;  // a normal application's request
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display);
    return true;
}

#else

// Built without X11: no window is an X11 window.
std::optional<unsigned long> X11NextRequest(SDL_Window*) { return std::nullopt; }
bool X11ConfigureAnswer(SDL_Window*, const SDL_Event&, unsigned long, int&, int&) { return false; }
void X11KeepAskedSize(SDL_Window*, int, int, int, int) {}
bool X11WindowSize(SDL_Window*, int&, int&) { return false; }
bool X11TellPlace(SDL_Window*) { return false; }
bool X11WindowPlace(SDL_Window*, int&, int&) { return false; }
void X11AskPlace(SDL_Window*, int, int) {}
bool X11Pointer(SDL_Window*, int&, int&, bool&) { return false; }
bool X11MoveWindow(SDL_Window*, int, int) { return false; }
bool X11WindowStates(SDL_Window*, bool&, bool&) { return false; }
bool X11AskMaximised(SDL_Window*) { return false; }

#endif

}  // namespace ui
