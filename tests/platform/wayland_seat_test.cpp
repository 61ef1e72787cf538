/*
 * Builds Wayland replies byte by byte, writes them into one end of a socket pair and has
 * ui::ReadWaylandSeat read them from the other, expecting Offered, None or Unknown. Global and
 * Done build the messages for the registry (object 2) and the sync's callback (object 3), and
 * Answer runs each read. A second test sets SDL_VIDEODRIVER and DISPLAY and checks
 * ui::SdlStartsWithWayland against each pair.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/WaylandSeat.h"

// Whether a Wayland display offers a seat, read from what a display answers: its
// globals, then the sync's answer.
namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t word) {
    // Least significant byte first, so 0x000C0000 goes out as 00 00 0C 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

// wl_registry.global(name, interface, version) on the registry (object 2).
void Global(std::vector<std::uint8_t>& out, std::uint32_t name, const std::string& interface) {
    const std::uint32_t length = static_cast<std::uint32_t>(interface.size() + 1);
    // Rounds the string with its terminating zero up to whole words: "wl_shm" is 7 bytes, padded
    // to 8.
    const std::uint32_t padded = (length + 3) / 4 * 4;
    Put(out, 2);
    // The header's second word holds the size in the high half and opcode 0 in the low half: 8
    // header + 4 name + 4 length + padded string + 4 version, 28 for "wl_seat".
    Put(out, (8 + 4 + 4 + padded + 4) << 16 | 0);
    Put(out, name);
    Put(out, length);
    for (std::uint32_t i = 0; i < padded; ++i)
        out.push_back(i < interface.size() ? static_cast<std::uint8_t>(interface[i]) : 0);
    Put(out, 1);
}

// wl_callback.done on the sync's callback (object 3).
void Done(std::vector<std::uint8_t>& out) {
    Put(out, 3);
    // Twelve bytes: the 8-byte header and one argument.
    Put(out, 12u << 16 | 0);
    Put(out, 0);
}

ui::WaylandSeat Answer(const std::vector<std::uint8_t>& answer, bool close = true) {
    int pair[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(write(pair[1], answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    // Closing the write side ends the stream; left open, the reader is given a wait of 0 so the
    // answer never completes.
    if (close) shutdown(pair[1], SHUT_WR);
    const ui::WaylandSeat seat = ui::ReadWaylandSeat(pair[0], close ? 1000 : 0);
    // The display was asked for its registry and a sync.
    std::uint8_t asked[64];
    // The two requests, each a header and one new object id, come to 24 bytes.
    EXPECT_EQ(read(pair[1], asked, sizeof asked), 24);
    ::close(pair[0]);
    ::close(pair[1]);
    return seat;
}

TEST(WaylandSeat, ASeatAmongTheGlobalsOrNone) {
    using S = ui::WaylandSeat;
    std::vector<std::uint8_t> headless;  // weston run headless: no seat
    for (const char* g : {"wl_compositor", "wl_subcompositor", "wl_shm", "wl_output", "xdg_wm_base",
                          "wl_seat_extra", "wl_sea"})
        Global(headless, static_cast<std::uint32_t>(headless.size()), g);
    std::vector<std::uint8_t> desktop = headless;
    Global(desktop, 40, "wl_seat");
    std::vector<std::uint8_t> doneHeadless = headless, doneDesktop = desktop;
    Done(doneHeadless);
    Done(doneDesktop);
    EXPECT_EQ(Answer(doneHeadless), S::None);
    EXPECT_EQ(Answer(doneDesktop), S::Offered);
    // The answer cut short, or not come yet, or a message of no size: not known.
    EXPECT_EQ(Answer(desktop), S::Unknown);
    EXPECT_EQ(Answer(headless, false), S::Unknown);
    // Drops the last word of the done message.
    std::vector<std::uint8_t> cut(doneDesktop.begin(), doneDesktop.end() - 4);
    EXPECT_EQ(Answer(cut), S::Unknown);
    std::vector<std::uint8_t> empty;
    Put(empty, 2);
    // A header whose size is 0, ahead of an otherwise complete answer.
    Put(empty, 0);
    Done(empty);
    EXPECT_EQ(Answer(empty), S::Unknown);
}

TEST(WaylandSeat, SdlTriesWaylandFirstWhenNamedOrNoXDisplay) {
    struct Case {
        const char* driver;
        const char* display;
        bool wayland;
    };
    const Case cases[] = {
        {"wayland", ":0", true},
        {"wayland,x11", ":0", true},
        {"x11,wayland", nullptr, false},
        {"waylandx", ":0", false},
        {"dummy", nullptr, false},
        {nullptr, nullptr, true},
        {"", "", true},
        {nullptr, ":0", false},
    };
    for (const Case& c : cases) {
        c.driver ? setenv("SDL_VIDEODRIVER", c.driver, 1) : unsetenv("SDL_VIDEODRIVER");
        c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
        EXPECT_EQ(ui::SdlStartsWithWayland(), c.wayland)
            << (c.driver ? c.driver : "(none)") << " " << (c.display ? c.display : "(none)");
    }
}

}  // namespace
