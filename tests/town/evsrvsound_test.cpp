// The event server's sound and music primitives on the generated game folder, heard
// through the recording audio sink and the transcript.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/Register.h"
#include "platform/Audio.h"
#include "platform/Big5.h"
#include "platform/Files.h"
#include "platform/Transcript.h"
#include "platform/headless/HeadlessAudio.h"
#include "shop/GameState.h"
#include "tests/support/HeadlessApp.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"
#include "town/Mdpform.h"

namespace {

// Filled by the CheckMemo hook that SetUp installs, and cleared there, so each test sees only its
// own lines.
std::vector<std::string> g_memo;

class SoundPrimitivesTest : public test::HeadlessTest {
protected:
    // The order of steps matters: the game folder is set first, then the recording sink is
    // installed before the controller builds the music form, and the CD audio is opened before any
    // test plays music.
    void SetUp() override {
        saved_ = ui::ProgramFolder();
        ui::SetProgramFolder(LUMIA_TEST_GAMEDATA);
        auto sink = std::make_unique<ui::RecordingAudio>();
        // The audio layer owns the sink. The raw pointer stays usable until TearDown replaces the
        // sink with null.
        sink_ = sink.get();
        ui::SetAudio(std::move(sink));
        InitGameState();
        GameFlow = new TEvControler();  // makes the music form
        ev = EventServerDbg;
        MdpFm->OpenCdAudio();
        g_memo.clear();
        TEventServerDbg::Hooks.CheckMemo = [](const std::string& line) { g_memo.push_back(line); };
    }
    void TearDown() override {
        // The hooks are reset first, so later tests do not push into g_memo.
        TEventServerDbg::Hooks = {};
        delete GameFlow;
        GameFlow = nullptr;
        ui::SetAudio(nullptr);
        ui::SetProgramFolder(saved_);
    }
    // Counts the recorded audio events of one kind, such as "wave.play".
    int Count(const std::string& what) {
        int n = 0;
        for (const ui::AudioRecord& r : sink_->Records()) n += r.what == what;
        return n;
    }
    // All recorded audio event kinds, in the order they happened.
    std::vector<std::string> Whats() {
        std::vector<std::string> out;
        for (const ui::AudioRecord& r : sink_->Records()) out.push_back(r.what);
        return out;
    }

    std::string saved_;
    ui::RecordingAudio* sink_ = nullptr;
    TEventServerDbg* ev = nullptr;
};

// Numbers 100 and 326 each give the first file of one pack, under the two prefixes evfm and evpm.
// The same names reach the memo hook.
TEST_F(SoundPrimitivesTest, VoicesOfTheTwoRangesOfOnePack) {
    ui::ScopedTranscript transcript;
    ev->PlaySound(100);
    ev->PlaySound(326);
    EXPECT_EQ(transcript->Texts("voice"),
              (std::vector<std::string>{"evfm01001.wav", "evpm01001.wav"}));
    EXPECT_EQ(g_memo, (std::vector<std::string>{"evfm01001.wav", "evpm01001.wav"}));
    EXPECT_EQ(Count("wave.play"), 2);
}

TEST_F(SoundPrimitivesTest, EffectsByNumber) {
    ui::ScopedTranscript transcript;
    // Effects run from 0 to 84: 0 is seBell.wav and 84 is Sysvoc06.wav.
    for (const int n : {0, 24, 41, 84}) ev->PlaySound(n);
    EXPECT_EQ(
        transcript->Texts("sound"),
        (std::vector<std::string>{"seBell.wav", "seRun.wav", "Syspar01.wav", "Sysvoc06.wav"}));
    EXPECT_EQ(Count("wave.play"), 4);
}

TEST_F(SoundPrimitivesTest, NumbersPastTheTablesPlayNothing) {
    ui::ScopedTranscript transcript;
    // The numbers fall just past the effects (85), in the gap below the voices (92, 99), past the
    // last voice (1262), and far out (2000).
    for (const int n : {-1, 85, 92, 99, 1262, 2000}) ev->PlaySound(n);
    EXPECT_TRUE(transcript->Entries().empty());
    EXPECT_TRUE(g_memo.empty());
    EXPECT_EQ(Count("wave.play"), 0);
}

// Playing a second sound stops the first, which shows up as a wave.stop between the two plays.
TEST_F(SoundPrimitivesTest, ASecondSoundCutsTheFirst) {
    ev->PlaySound(0);
    headless.Clock().Advance(10);
    ev->PlaySound(2);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"wave.play", "wave.stop", "wave.play"}));
}

TEST_F(SoundPrimitivesTest, ASynchronousSoundReturnsWhenItHasEnded) {
    const std::uint32_t before = headless.Now();
    // The headless clock must advance past the sound's end before the call returns.
    ev->PlaySoundSync(35);
    EXPECT_GT(headless.Now(), before);
    EXPECT_FALSE(ui::IsWavePlaying());
    EXPECT_EQ(Whats(), (std::vector<std::string>{"wave.play", "wave.end"}));
}

// A sound pack that is not there plays nothing and tells nothing, a voice pack (which
// may lie on the disc alone) and the effects pack alike.
TEST_F(SoundPrimitivesTest, AMissingSoundPackIsSilent) {
    // An empty scratch folder has no sound packs. The responder records any message box, and none
    // may appear.
    const std::string dir = test::ScratchDir("sound-missing-pack");
    ui::SetProgramFolder(dir);
    std::vector<std::string> boxes;
    headless.Backend().SetMessageBoxResponder([&](const ui::MessageBoxRequest& r) {
        boxes.push_back(ui::Big5ToUtf8(r.text));
        return ui::IDOK;
    });
    // 1261 is a voice number, so the voice path is checked as well as the effects below.
    ev->PlaySound(1261);
    EXPECT_TRUE(boxes.empty());
    ev->PlaySound(0);
    ev->PlaySound(1);
    EXPECT_EQ(Count("wave.play"), 0);
    EXPECT_TRUE(boxes.empty());
}

// A looped request for the track already playing is ignored. A non-looped one plays again.
TEST_F(SoundPrimitivesTest, LoopedMusicIsNotRestartedOnceMusicIs) {
    ev->PlayMusic(track::TownMusic, true);
    ev->PlayMusic(track::TownMusic, true);
    EXPECT_EQ(Count("music.play"), 1);
    ev->PlayMusic(track::TownMusic, false);
    EXPECT_EQ(Count("music.play"), 2);
    ev->StopMusic();
    EXPECT_FALSE(ui::music::IsPlaying());
    // Stopping also clears the current track.
    EXPECT_EQ(MdpFm->CurrentTrack(), std::nullopt);
}

// Months run 24 days, so the month is day / 24 + 1. For example, 4 * 24 + 23 is still month 5,
// spring, while 5 * 24 starts month 6, summer. Months 12 and 1 are winter.
TEST_F(SoundPrimitivesTest, PlaceMusicByPlaceAndSeason) {
    // The shop's rooms by the month's season, town 10, land 11.
    const struct {
        PlaceId place;
        int day;
        TrackId track;
    } table[] = {
        {place::HomeRooms, 6 * 24, track::ShopSummer},
        {place::ShopInside, 0, track::ShopWinter},
        {place::MixingRoom, 2 * 24, track::ShopSpring},
        {place::ShopInside, 4 * 24 + 23, track::ShopSpring},
        {place::ShopInside, 5 * 24, track::ShopSummer},
        {place::HomeRooms, 8 * 24, track::ShopAutumn},
        {place::ShopInside, 10 * 24 + 23, track::ShopAutumn},
        {place::MixingRoom, 11 * 24, track::ShopWinter},
        {place::Square, 6 * 24, track::TownMusic},
        {PlaceId::FromNumber(31), 0, track::TownMusic},  // the last code below the land's
        {place::LandTown, 0, track::LandMusic},
        {place::WizardHouse, 100, track::LandMusic},
    };
    for (const auto& c : table) {
        GameFlow->Place = c.place;
        SetGameDay(c.day);
        // Music is stopped first, or the looped-not-restarted rule would keep the previous track.
        ev->StopMusic();
        ev->PlayPlaceMusic();
        EXPECT_EQ(MdpFm->CurrentTrack(), c.track) << c.place << " " << c.day;
        EXPECT_TRUE(MdpFm->Loop());
    }
}

TEST_F(SoundPrimitivesTest, TheMusicOfADay) {
    ui::ScopedTranscript transcript;
    SetGameDay(3 * 24);  // month 4, spring
    ev->SetPlace(place::ShopInside, false);
    ev->PlayPlaceMusic();
    ev->PlayPlaceMusic();  // the shop's music goes on
    ev->SetPlace(place::Square, false);
    ev->PlayPlaceMusic();
    ev->SetPlace(place::Bakery, false);
    ev->PlayPlaceMusic();  // town to town: the town's music goes on
    ev->SetPlace(place::Waterfall, false);
    ev->PlayPlaceMusic();
    ev->SetPlace(place::ShopInside, false);
    ev->PlayPlaceMusic();
    // The shop plays track 12 in spring, the town 10 and the land 11. Each change of group stops
    // the old track first.
    EXPECT_EQ(transcript->Texts("music"),
              (std::vector<std::string>{"track 12 loop", "stop", "track 10 loop", "stop",
                                        "track 11 loop", "stop", "track 12 loop"}));
}

}  // namespace
