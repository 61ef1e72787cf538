// Feeds arbitrary script text (any tags, numbers, nesting, broken Big5) to the tag-script
// player and runs it for a bounded number of ticks: nothing may read or write outside
// its buffers, and every run must come to an end or to a wait.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessBackend.h"
#include "town/Eventf.h"

namespace {

// What an input may spend in transitions. A transition redraws its whole rectangle
// every step (a diagonal wipe tile by tile; a scroll moves the whole surface), so a step
// over the full screen costs as much as twenty over a 128x128 picture, and past its
// first steps it is the same code on other pixels. The budget is in pixels drawn: the
// slowest effect's 64 steps over a 128x128 picture, so that a small picture runs every
// effect to its end and a full-screen one its first steps; never more than 64 steps.
constexpr int kTransitionTicks = 64;
constexpr long kTransitionPixels = 64L * 128 * 128;
// Tags a tick may run. A script that calls itself without waiting runs the player's
// whole budget every tick (100,000 tags, a second or more under the sanitizer, for
// each of the 400 ticks), and a grown corpus fills up with such scripts; past its
// first rounds it is the same code again. At 2 an input runs 800 tags at most: at 50,
// inputs that show a background or look for a missing song at every tag took 50 ms
// each on a grown corpus, and the rate fell below a thousand a second.
constexpr int kTagsPerTick = 2;

struct Fixture {
    Fixture() : app(std::make_unique<ui::HeadlessBackend>()) {
        // An empty game folder: pictures, sounds and scripts named by the input are
        // missing, so the player's failure paths run and nothing is read from disk.
        const auto dir = std::filesystem::temp_directory_path() / "lumia_fuzz_tagscript";
        std::filesystem::create_directories(dir);
        ui::SetProgramFolder(dir.string());
        auto recording = std::make_unique<ui::RecordingAudio>();
        audio = recording.get();
        ui::SetAudio(std::move(recording));
        player = std::make_unique<TEventForm>();
        player->TraceOn = true;
        player->TagBudget = kTagsPerTick;
    }
    ui::Application app;
    ui::RecordingAudio* audio = nullptr;
    std::unique_ptr<TEventForm> player;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture f;
    TEventForm& p = *f.player;
    p.Open(nullptr);
    p.RunText(std::string(reinterpret_cast<const char*>(data), size));
    int transitionTicks = 0;
    long transitionPixels = 0;
    for (int tick = 0; tick < 400 && p.State() != 0; ++tick) {
        if (tick == 200) p.EventImageMouseDown(ui::MouseButton::mbLeft, 0);
        if (p.State() == 2) {
            // The step that crosses the budget still runs.
            if (++transitionTicks > kTransitionTicks || transitionPixels >= kTransitionPixels)
                break;
            transitionPixels += p.TransitionStepPixels();
        }
        p.Tick();
    }
    p.Close();
    // What the run played is not looked at: kept, the log grew with every input (to
    // hundreds of megabytes over a long run) and slowed the runs down with it.
    f.audio->Clear();
    return 0;
}
