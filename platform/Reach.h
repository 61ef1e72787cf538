#pragma once
#include "platform/Bitmap.h"

// Keeping the program's window within the player's reach on the desktop. Everything
// the program shows lies in its one window; a modal window or a menu that opens on a
// part of it the window manager has left off the desktop could be neither seen nor
// answered, and nothing else takes input meanwhile. So the window is moved as little
// as brings that part onto the desktop's usable area.
namespace ui {

// The least move (dx, dy) that brings `part` inside `area`, both in desktop
// coordinates: none when it lies there already. Where `part` is wider or taller than
// `area`, its left or top edge comes to the area's, so its start shows.
Point LeastMoveOnto(const Rect& part, const Rect& area);

// Moves the program's window the least that brings a part of the screen (screen
// coordinates; what lies beyond the screen does not count) onto the desktop's usable
// area, through the back end (nothing without a window on a desktop, or in full screen).
void KeepOnDesktop(const Rect& part);

// When a move of the program's window by its bar ends: the whole window (the screen) is
// brought onto the desktop, by the one rule whichever scene and bar it shows (nothing
// when no bar that drags the window is shown).
void KeepWindowOnDesktop();

}  // namespace ui
