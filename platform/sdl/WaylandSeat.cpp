/*
 * Asks a Wayland display over its Unix socket whether it offers a seat, using hand-built protocol
 * words instead of a client library. AskWaylandSeat finds and connects to the socket.
 * ReadWaylandSeat then sends a registry request and a sync together, scans the registry's global
 * events for the seat interface, and stops at the sync's answer. Every failure, such as a missing
 * path, a refused connection, a timeout or a malformed message, gives Unknown.
 */
#include "platform/sdl/WaylandSeat.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ui {

namespace {

// The objects of the exchange: the display is 1; the registry and the sync's callback
// are the ids the requests below name.
constexpr std::uint32_t kDisplay = 1, kRegistry = 2, kCallback = 3;

// Appends the word's four bytes in memory order, which is the host byte order the protocol uses on
// its local socket.
void Put(std::vector<std::uint8_t>& out, std::uint32_t word) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&word);
    out.insert(out.end(), bytes, bytes + 4);
}

// memcpy reads a word at any offset in the buffer without an unaligned access.
std::uint32_t Word(const std::uint8_t* at) {
    std::uint32_t word;
    std::memcpy(&word, at, 4);
    return word;
}

bool SendAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Partial sends are resumed. MSG_NOSIGNAL turns a closed peer into an error return instead
        // of a SIGPIPE.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

WaylandSeat ReadWaylandSeat(int fd, int timeoutMs) {
    // wl_display.get_registry(new id 2), wl_display.sync(new id 3): a header of the
    // object and (size << 16 | opcode), then the arguments.
    std::vector<std::uint8_t> ask;
    Put(ask, kDisplay);
    // 12 bytes is the two header words plus one argument, the new object's id.
    Put(ask, 12u << 16 | 1u);
    Put(ask, kRegistry);
    Put(ask, kDisplay);
    Put(ask, 12u << 16 | 0u);
    Put(ask, kCallback);
    if (!SendAll(fd, ask)) return WaylandSeat::Unknown;
    std::vector<std::uint8_t> got;
    bool seat = false;
    for (;;) {
        // Whole messages first; a global names its interface as a counted string.
        while (got.size() >= 8) {
            const std::uint32_t object = Word(got.data());
            const std::uint32_t size = Word(got.data() + 4) >> 16;
            const std::uint32_t opcode = Word(got.data() + 4) & 0xFFFF;
            // A size under the 8-byte header would erase nothing below and loop forever; a size
            // that is not a multiple of 4 cannot be a whole message.
            if (size < 8 || size % 4 != 0) return WaylandSeat::Unknown;
            // The message is not all here yet, so more is read.
            if (got.size() < size) break;
            // The display handles requests in order, so every global the registry announces
            // arrives before the sync's done event.
            if (object == kCallback && opcode == 0)
                return seat ? WaylandSeat::Offered : WaylandSeat::None;
            // A global's interface length sits at offset 12, and its string starts at 16.
            if (object == kRegistry && opcode == 0 && size >= 16) {
                const std::uint32_t length = Word(got.data() + 12);
                // Keeps the string within this message's bytes.
                if (length > 0 && length <= size - 16 &&
                    std::strncmp(reinterpret_cast<const char*>(got.data() + 16), "wl_seat",
                                 length) == 0)
                    seat = true;
            }
            got.erase(got.begin(), got.begin() + size);
        }
        pollfd p{fd, POLLIN, 0};
        // Each wait may last timeoutMs, so the whole exchange can take longer than that.
        if (poll(&p, 1, timeoutMs) <= 0) return WaylandSeat::Unknown;
        std::uint8_t buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return WaylandSeat::Unknown;
        got.insert(got.end(), buffer, buffer + n);
    }
}

bool SdlStartsWithWayland() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver)
        return std::strncmp(driver, "wayland", 7) == 0 && (driver[7] == '\0' || driver[7] == ',');
    const char* x11 = std::getenv("DISPLAY");
    return !x11 || !*x11;
}

WaylandSeat AskWaylandSeat(std::string* name) {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    std::string path = display && *display ? display : "wayland-0";
    // `name` gets the display's name as given, before any directory is joined to it.
    if (name) *name = path;
    if (path[0] != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime) return WaylandSeat::Unknown;
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit with its terminating null, which the memcpy copies too.
    if (path.size() >= sizeof address.sun_path) return WaylandSeat::Unknown;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return WaylandSeat::Unknown;
    WaylandSeat seat = WaylandSeat::Unknown;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        seat = ReadWaylandSeat(fd, 2000);
    // The socket is closed on every path once it is open.
    close(fd);
    return seat;
}

}  // namespace ui
