#pragma once
#include <SDL.h>

#include <optional>

// The size and place of the SDL window as the X server has them, where they can differ
// from SDL's own idea of them. Each is false (or does nothing) when the window is no
// X11 window.
namespace ui {

// A window manager may keep a window at a size of its own (a tiling one keeps its tile),
// answering a size asked for with a configure notice of the size it keeps, which SDL
// does not take where it is the size SDL last read: SDL then keeps the size it asked
// for and draws and maps the mouse for it. So a size asked is followed to the window
// manager's answer, read among the X server's events as SDL hands them on
// (SDL_SYSWMEVENT), with no wait.
//
// The number of the next request to the X server, before the size is asked: the window
// manager's answer comes in a configure notice of the window from that request on. None
// where the window is no X11 window.
std::optional<unsigned long> X11NextRequest(SDL_Window* window);
// The size a configure notice of the window tells, where `event` is one that came from
// request `from` on (an answer to a size asked then). False for any other event.
bool X11ConfigureAnswer(SDL_Window* window, const SDL_Event& event, unsigned long from, int& width,
                        int& height);
// The window manager keeps the window at width x height, not at the askedWidth x
// askedHeight asked for: SDL is given the size the window has, with no request to the
// window manager, while the window asks it again for the size asked (which a tiling
// manager keeps for when the window floats). SDL hears the size at its next read of
// events.
void X11KeepAskedSize(SDL_Window* window, int askedWidth, int askedHeight, int width, int height);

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
