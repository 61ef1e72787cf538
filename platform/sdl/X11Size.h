#pragma once
#include <SDL.h>

namespace ui {

// A window manager may keep a window at a size of its own (a tiling one keeps its tile)
// without a word SDL hears: SDL then keeps the size it asked for and draws and maps the
// mouse for it. Where the X server has the window at another size than width x height,
// SDL is given the size the window has, while the window still asks the window manager
// for width x height (its size hints and a request, which a tiling manager keeps for
// when the window floats). False when the window has the size, or is no X11 window.
bool X11KeepAskedSize(SDL_Window* window, int width, int height);

}  // namespace ui
