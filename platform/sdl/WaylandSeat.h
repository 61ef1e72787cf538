#pragma once
#include <string>

// Whether a Wayland display offers a seat (wl_seat: the pointer and keyboard a player
// plays with), asked over its socket before SDL starts its video. SDL's Wayland driver
// stops the program with a crash at its start on a display that offers none (weston
// run headless without input devices is one): there the program says why instead.
namespace ui {

enum class WaylandSeat { Unknown, Offered, None };

// Asks a connected display socket for its globals (a registry and a sync) and reads
// them up to the sync's answer, waiting at most timeoutMs for each read. Unknown when
// the answer does not come whole.
WaylandSeat ReadWaylandSeat(int fd, int timeoutMs);

// Whether SDL's video start tries its Wayland driver first: SDL_VIDEODRIVER names it
// first, or no X display is named (SDL tries X11 before Wayland).
bool SdlStartsWithWayland();

// Asks the display SDL's Wayland driver opens (WAYLAND_DISPLAY, by default wayland-0,
// under XDG_RUNTIME_DIR unless it is a path); `name` is told its name. Unknown when no
// display answers there.
WaylandSeat AskWaylandSeat(std::string* name);

}  // namespace ui
