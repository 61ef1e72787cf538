/*
 * Tests for the form that plays music tracks and sound waves, run headless against a recording
 * audio sink. The fixture points the program folder at the test game data, installs the recorder
 * and builds the form; tests then advance the headless clock past a track's length to stand in for
 * its end, and check plays, stops and transcript lines. Music is checked through CurrentTrack and
 * PollTrack, waves through a sound pack that each play closes.
 */
#include "town/Mdpform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Register.h"
#include "media/Qvpack.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Transcript.h"
#include "platform/headless/HeadlessAudio.h"
#include "tests/support/HeadlessApp.h"

namespace {

class MdpFmTest : public test::HeadlessTest {
protected:
    // The folder is set before the form is built so that OpenCdAudio and track lookups resolve
    // under the test data. The raw sink pointer is kept before the move, because ownership passes
    // to ui::SetAudio. The global MdpFm is pointed at the same form.
    void SetUp() override {
        saved_ = ui::ProgramFolder();
        ui::SetProgramFolder(LUMIA_TEST_GAMEDATA);
        auto sink = std::make_unique<ui::RecordingAudio>();
        sink_ = sink.get();
        ui::SetAudio(std::move(sink));
        form_ = new TMdpFm();
        MdpFm = form_;
        ASSERT_TRUE(form_->OpenCdAudio());
    }
    // Reverses SetUp, restoring the program folder saved there, so a test that repoints the folder
    // does not affect later tests.
    void TearDown() override {
        delete form_;
        ui::SetAudio(nullptr);
        ui::SetProgramFolder(saved_);
    }
    // What the recorder logged, without the times.
    std::vector<std::string> Log() {
        std::vector<std::string> out;
        // Each entry is the record's kind and detail joined by a space, so tests can compare logs
        // without the timestamps.
        for (const ui::AudioRecord& r : sink_->Records()) out.push_back(r.what + " " + r.detail);
        return out;
    }
    int Count(const std::string& what) {
        int n = 0;
        // The comparison adds 1 for each record of that kind.
        for (const ui::AudioRecord& r : sink_->Records()) n += r.what == what;
        return n;
    }
    // The track file's length in milliseconds; tests advance the clock past it so the track counts
    // as ended.
    static std::uint32_t TrackLength(TrackId track) {
        return static_cast<std::uint32_t>(ui::SoundFileLengthMs(ui::music::TrackFile(track)));
    }

    std::string saved_;
    ui::RecordingAudio* sink_ = nullptr;
    TMdpFm* form_ = nullptr;
};

// Uses its own form rather than the fixture's. A false CloseQuery means the form refuses to close.
// The final StopTrack keeps music from running past the test.
TEST_F(MdpFmTest, StartsHiddenWithNoTrackAndRefusesToClose) {
    TMdpFm fresh;
    EXPECT_FALSE(fresh.Visible());
    EXPECT_EQ(fresh.CurrentTrack(), std::nullopt);
    EXPECT_FALSE(fresh.Loop());
    EXPECT_FALSE(fresh.Playing());
    EXPECT_TRUE(fresh.DeviceOpen());  // the music player needs no opening
    EXPECT_FALSE(fresh.CloseQuery());
    fresh.PlayTrackLoop(track::TownMusic);
    EXPECT_EQ(fresh.CurrentTrack(), track::TownMusic);
    fresh.StopTrack();
}

// A looped request for the track already looping starts nothing, so there is still one play after
// 500 ms. A play-once request restarts the track on every call and turns looping off.
TEST_F(MdpFmTest, LoopIsNotRestartedOnceAlwaysIs) {
    form_->PlayTrackLoop(track::TownMusic);
    headless.Clock().Advance(500);
    form_->PlayTrackLoop(track::TownMusic);
    EXPECT_EQ(Count("music.play"), 1);
    EXPECT_EQ(form_->CurrentTrack(), track::TownMusic);
    form_->PlayTrackOnce(track::TownMusic);
    EXPECT_EQ(Count("music.play"), 2);
    form_->PlayTrackOnce(track::TownMusic);
    EXPECT_EQ(Count("music.play"), 3);
    EXPECT_FALSE(form_->Loop());
}

// With the clock 100 ms past the end, the poll restarts the looped track, giving two plays. A
// play-once track instead ends silent and is no longer current.
TEST_F(MdpFmTest, AnEndedLoopIsStartedAgainByThePollAPlayOnceTrackStops) {
    const std::uint32_t length = TrackLength(track::ShopSpring);
    ASSERT_GT(length, 1000u);
    form_->PlayTrackLoop(track::ShopSpring);
    headless.Clock().Advance(length + 100);
    form_->PollTrack();  // as the controller's refresh does every 200 ms
    EXPECT_EQ(Count("music.play"), 2);
    EXPECT_EQ(form_->CurrentTrack(), track::ShopSpring);
    EXPECT_TRUE(ui::music::IsPlaying());

    form_->PlayTrackOnce(track::ShopSummer);
    headless.Clock().Advance(TrackLength(track::ShopSummer) + 100);
    form_->PollTrack();
    EXPECT_FALSE(ui::music::IsPlaying());
    EXPECT_EQ(form_->CurrentTrack(), std::nullopt);
    EXPECT_FALSE(form_->Playing());
    // Nothing current: a looped start of the same track plays it again.
    form_->PlayTrackLoop(track::ShopSummer);
    EXPECT_TRUE(ui::music::IsPlaying());
    EXPECT_EQ(form_->CurrentTrack(), track::ShopSummer);
}

// CurrentTrack itself checks the clock for an ended track. Because the track is no longer current,
// the looped request starts it again.
TEST_F(MdpFmTest, AnEndedTrackIsNotCurrentEvenBeforeThePoll) {
    form_->PlayTrackOnce(track::ShopAutumn);
    headless.Clock().Advance(TrackLength(track::ShopAutumn) + 10);
    EXPECT_EQ(form_->CurrentTrack(), std::nullopt);
    form_->PlayTrackLoop(track::ShopAutumn);
    EXPECT_EQ(Count("music.play"), 2);
}

// A track with no file stops what was playing and leaves nothing current. The poll then has
// nothing to restart, so only the first play is counted.
TEST_F(MdpFmTest, AMissingTrackIsSilence) {
    form_->PlayTrackLoop(track::TownMusic);
    form_->PlayTrackLoop(TrackId::FromNumber(99));  // no file for track 99
    EXPECT_FALSE(ui::music::IsPlaying());
    EXPECT_EQ(form_->CurrentTrack(), std::nullopt);
    EXPECT_FALSE(form_->Playing());
    form_->PollTrack();
    EXPECT_EQ(Count("music.play"), 1);
}

// A track of random bytes does not play: the transcript says so, not that it plays, and
// the player is told once on stderr, as the window tells it.
TEST_F(MdpFmTest, ATrackThatDoesNotDecodeIsToldOnceAndNotClaimed) {
    // Writes music/track18.flac as 4000 bytes from a fixed-seed generator, so the broken file is
    // the same on every run.
    const std::string dir = test::ScratchDir("mdpform-broken") + "/";
    std::filesystem::create_directories(dir + "music");
    std::vector<char> random(4000);
    std::uint32_t state = 7;
    for (char& b : random) b = static_cast<char>((state = state * 1103515245 + 12345) >> 24);
    std::ofstream(dir + "music/track18.flac", std::ios::binary)
        .write(random.data(), std::ssize(random));
    // The folder now points at the scratch directory; TearDown restores the saved one.
    ui::SetProgramFolder(dir);
    ui::ScopedTranscript transcript;
    testing::internal::CaptureStderr();
    form_->PlayTrackLoop(track::TitleMusic);
    form_->PollTrack();
    form_->PlayTrackLoop(track::TitleMusic);
    const std::string told = testing::internal::GetCapturedStderr();
    // rfind with position 0 returns 0 only when the text starts with the prefix.
    EXPECT_EQ(told.rfind("lumia: music\\track18.flac does not play: ", 0), 0u) << told;
    // A single newline means stderr was told only once across both attempts, while the transcript
    // logs each attempt.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_EQ(transcript->Texts("music"),
              (std::vector<std::string>{"track 18 does not play", "track 18 does not play"}));
    EXPECT_FALSE(ui::music::IsPlaying());
    EXPECT_EQ(form_->CurrentTrack(), std::nullopt);
    EXPECT_EQ(Count("music.play"), 0);
}

// Once the device is closed, play requests do nothing, and reopening starts nothing because no
// track is current. The count of 2 is the two plays made before the close.
TEST_F(MdpFmTest, StopAndTheClosedDevice) {
    form_->PlayTrackLoop(track::LandMusic);
    form_->StopTrack();
    EXPECT_FALSE(ui::music::IsPlaying());
    EXPECT_EQ(form_->CurrentTrack(), std::nullopt);

    form_->PlayTrackLoop(track::LandMusic);
    form_->CloseCdAudio();
    EXPECT_FALSE(ui::music::IsPlaying());
    form_->PlayTrackLoop(track::LandMusic);  // the device is closed: nothing plays
    EXPECT_FALSE(ui::music::IsPlaying());
    form_->ReopenCdAudio();  // nothing current: nothing started
    EXPECT_FALSE(ui::music::IsPlaying());
    EXPECT_EQ(Count("music.play"), 2);
    form_->PlayTrackLoop(track::LandMusic);
    EXPECT_TRUE(ui::music::IsPlaying());
}

TEST_F(MdpFmTest, MusicGoesIntoTheTranscript) {
    ui::ScopedTranscript transcript;
    form_->PlayTrackLoop(track::TownMusic);
    form_->PlayTrackOnce(track::MusicBox);
    form_->StopTrack();
    form_->PlayTrackLoop(TrackId::FromNumber(99));
    EXPECT_EQ(transcript->Texts("music"),
              (std::vector<std::string>{"track 10 loop", "stop", "track 3 once", "stop",
                                        "track 99 missing"}));
}

// Each asynchronous play closes the pack, so it is reopened before the second wave. The second
// wave stops the first, giving one stop, and StopWave adds the second.
TEST_F(MdpFmTest, ASecondWaveCutsTheFirstAndThePackIsClosed) {
    TQvPack pack;
    ASSERT_TRUE(pack.OpenPack("wave\\se\\sepack.pak"));
    form_->PlayWaveAsync("seBell.wav", &pack);
    EXPECT_FALSE(pack.IsOpen());
    ASSERT_TRUE(pack.OpenPack("wave\\se\\sepack.pak"));
    form_->PlayWaveAsync("seDoor.wav", &pack);
    EXPECT_EQ(Count("wave.play"), 2);
    EXPECT_EQ(Count("wave.stop"), 1);
    form_->StopWave();
    EXPECT_EQ(Count("wave.stop"), 2);
}

// The synchronous play returns only after the headless clock has run through the wave. It leaves
// no buffer held and puts the wave player back in asynchronous mode.
TEST_F(MdpFmTest, ASynchronousWaveReturnsWhenItHasEnded) {
    TQvPack pack;
    ASSERT_TRUE(pack.OpenPack("wave\\se\\sepack.pak"));
    const std::uint32_t before = headless.Now();
    form_->PlayWaveSync("seBell.wav", &pack);
    EXPECT_GT(headless.Now(), before);
    EXPECT_FALSE(ui::IsWavePlaying());
    EXPECT_FALSE(form_->m_Qvwv.HoldsBuffer());
    EXPECT_EQ(form_->m_Qvwv.SyncMode(), smASync);  // back to asynchronous
    EXPECT_FALSE(pack.IsOpen());
    // A member that is not there plays nothing.
    ASSERT_TRUE(pack.OpenPack("wave\\se\\sepack.pak"));
    // A member missing from the pack plays nothing, so the play count stays at 1, from the bell.
    form_->PlayWaveAsync("nothing.wav", &pack);
    EXPECT_EQ(Count("wave.play"), 1);
}

}  // namespace
