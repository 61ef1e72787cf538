#include "platform/sdl/X11Size.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace ui {

bool X11KeepAskedSize(SDL_Window* window, int width, int height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return false;
    if (attributes.width == width && attributes.height == height) return false;
    // SDL takes the size the window has (the server's already: nothing changes there).
    SDL_SetWindowSize(window, attributes.width, attributes.height);
    // That set the size hints to it too: they ask for the size wanted again.
    if (XSizeHints* hints = XAllocSizeHints()) {
        long supplied = 0;
        if (!XGetWMNormalHints(display, xwindow, hints, &supplied)) hints->flags = 0;
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
        XSetWMNormalHints(display, xwindow, hints);
        XFree(hints);
    }
    XResizeWindow(display, xwindow, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display);
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace ui
