#pragma once
#include <SDL.h>

// The size and place of the SDL window as the X server has them, where they can differ
// from SDL's own idea of them. Each is false (or does nothing) when the window is no
// X11 window.
namespace ui {

// A window manager may keep a window at a size of its own (a tiling one keeps its tile)
// without a word SDL hears: SDL then keeps the size it asked for and draws and maps the
// mouse for it. Where the X server still has the window at another size than width x
// height after a moment (up to a quarter of a second), SDL is given the size the window
// has, with no request to the window manager, while the window still asks it for width
// x height (which a tiling manager keeps for when the window floats). SDL hears the
// size at its next read of events. False when the window has the size, or is no X11
// window.
bool X11KeepAskedSize(SDL_Window* window, int width, int height);

// The window's size as the X server has it now. SDL's idea can be another: back from a
// full screen, the screen's size until it hears of the window's own.
bool X11WindowSize(SDL_Window* window, int& width, int& height);

// Where the window's top left corner stands on the desktop now: the place the window
// manager gave it. SDL's own idea can be another: it reads a window's first places
// through the frame a window manager puts around it afterwards (twice as far from the
// corner on openbox), and takes a move it asked for as made when the window manager
// does not make it (mutter under Wayland).
bool X11WindowPlace(SDL_Window* window, int& x, int& y);

// SDL is told the place (and size) the X server has the window at as a window manager
// tells a move: by a configure notice, read at SDL's next read of events, with no
// request to the window manager. A request for the place read (SDL_SetWindowPosition)
// could reach the window manager after it has moved the window on, and move it back.
bool X11TellPlace(SDL_Window* window);

// The size hints name (x, y) and the window's size as the place and size it asks for,
// by which a window manager places a window that opens (SDL leaves there the place it
// first asked for, for the size the window was made at).
void X11AskPlace(SDL_Window* window, int x, int y);

// Where the X server has the pointer on the desktop, and whether it has a button of it
// held. Unlike SDL's, not kept from the last pointer event SDL heard: a window manager
// moving the window holds the pointer, and SDL hears none of its moves meanwhile.
bool X11Pointer(SDL_Window* window, int& x, int& y, bool& held);

// Asks the window manager to move the window (its frame, where it has one) to (x, y):
// the move is not waited for, and SDL hears of it as made when it is.
bool X11MoveWindow(SDL_Window* window, int x, int y);

// What the window manager has made of the window (_NET_WM_STATE): maximised both ways,
// in its full screen. SDL hears of a maximise but not of a full screen the window
// manager leaves on its own (its own key or menu, a pager): it still takes the window
// for a full-screen one. False when the window is no X11 window.
bool X11WindowStates(SDL_Window* window, bool& maximised, bool& fullScreen);

// Asks the window manager to maximise the window both ways (_NET_WM_STATE), whatever
// SDL last read of its states. False when the window is no X11 window.
bool X11AskMaximised(SDL_Window* window);

}  // namespace ui
