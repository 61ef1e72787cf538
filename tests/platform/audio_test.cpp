#include "platform/Audio.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/SdlAudio.h"
#include "story/Register.h"
#include "tests/support/HeadlessApp.h"

namespace {

void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}

// A RIFF WAVE image: 8-bit mono PCM at 8000 Hz, so `ms` milliseconds are 8 * ms bytes.
// A "LIST" chunk of `listBytes` (none for 0) before the data checks that chunks are
// walked; tagging tools write long ones there.
std::vector<std::uint8_t> Wave(std::uint32_t ms, std::uint8_t fill = 0x80,
                               std::uint32_t listBytes = 5) {
    const std::uint32_t data = ms * 8;
    const std::uint32_t list = listBytes ? 8 + listBytes + (listBytes & 1) : 0;
    std::vector<std::uint8_t> v;
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    Put32(v, 4 + 24 + list + 8 + data);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(v, 16);
    Put16(v, 1);     // PCM
    Put16(v, 1);     // mono
    Put32(v, 8000);  // samples per second
    Put32(v, 8000);  // bytes per second
    Put16(v, 1);
    Put16(v, 8);
    if (listBytes) {
        v.insert(v.end(), {'L', 'I', 'S', 'T'});
        Put32(v, listBytes);  // an odd size is padded to even
        v.insert(v.end(), {'I', 'N', 'F', 'O'});
        v.insert(v.end(), listBytes - 4 + (listBytes & 1), 'x');
    }
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    Put32(v, data);
    v.insert(v.end(), data, fill);
    return v;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::SetClock(&clock_);
        ui::SetAudio(std::make_unique<ui::RecordingAudio>());
        sink_ = ui::RecordingAudio::Current();
        ASSERT_NE(sink_, nullptr);
    }
    void TearDown() override {
        ui::SetAudio(nullptr);
        ui::SetClock(nullptr);
    }
    ui::VirtualClock clock_{0};
    ui::RecordingAudio* sink_ = nullptr;
};

TEST(AudioLength, FromHeaders) {
    EXPECT_EQ(ui::WaveLengthMs(Wave(250)), 250);
    EXPECT_EQ(ui::WaveLengthMs(Wave(0)), 0);
    std::vector<std::uint8_t> cut = Wave(250);
    cut.resize(cut.size() - 800);  // a cut-off file lasts as long as the bytes it has
    EXPECT_EQ(ui::WaveLengthMs(cut), 150);
    std::vector<std::uint8_t> noRate = Wave(10);
    noRate[28] = noRate[29] = noRate[30] = noRate[31] = 0;
    EXPECT_EQ(ui::WaveLengthMs(noRate), -1);
    const std::vector<std::uint8_t> ten = Wave(10);
    EXPECT_EQ(ui::WaveLengthMs(std::vector<std::uint8_t>(ten.begin(), ten.begin() + 30)), -1);
    const std::vector<std::uint8_t> notWave = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    EXPECT_EQ(ui::WaveLengthMs(notWave), -1);
    // A chunk size running past the end stops the walk cleanly.
    std::vector<std::uint8_t> huge = Wave(10);
    huge[40] = huge[41] = huge[42] = huge[43] = 0xFF;  // the LIST chunk's size
    EXPECT_EQ(ui::WaveLengthMs(huge), -1);
}

// A sound file written by libsndfile's encoders: `seconds` of a tone at `rate` Hz.
void Encode(const std::string& path, int format, int rate, int channels, double seconds) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
    const auto frames = static_cast<sf_count_t>(rate * seconds);
    std::vector<short> pcm(static_cast<std::size_t>(frames * channels));
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>((i % 64) * 256 - 8192);
    EXPECT_EQ(sf_writef_short(f, pcm.data(), frames), frames);
    sf_close(f);
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

// A sound file's length is what its decoder reads, wherever its chunks stand; one that
// does not decode has none. Where SDL's dummy device opens, no file SDL2_mixer plays is
// without a length (the tagged wave among them).
TEST(AudioLength, SoundFilesAsTheirDecoderReadsThem) {
    const std::string dir = test::ScratchDir("audio-length");
    std::vector<std::uint8_t> cut = Wave(250);
    cut.resize(cut.size() - 800);
    const std::vector<std::uint8_t> ten = Wave(10);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;  // empty: written by an encoder
        std::int64_t ms;
    } cases[] = {
        {"a.wav", Wave(1234), 1234},
        // A long tag chunk before the data, past the first 4,096 bytes.
        {"tagged.wav", Wave(1234, 0x80, 5000), 1234},
        {"no-list.wav", Wave(700, 0x80, 0), 700},
        {"cut.wav", cut, 150},  // a cut-off file lasts as long as the bytes it has
        {"a.flac", {}, 2000},
        {"a.ogg", {}, 3000},
        {"zeros.wav", std::vector<std::uint8_t>(4096, 0), -1},
        {"header.wav", std::vector<std::uint8_t>(ten.begin(), ten.begin() + 30), -1},
        {"text.ogg", std::vector<std::uint8_t>(200, 'x'), -1},
    };
    Encode(dir + "/a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 2.0);
    Encode(dir + "/a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1, 3.0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ui::SdlAudio sdl;
    const std::vector<std::uint8_t> probe = Wave(10, 0x80, 0);
    const bool device = sdl.PlayWave(probe.data(), probe.size(), false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        if (!c.bytes.empty()) WriteBytes(path, c.bytes);
        const std::int64_t ms = ui::SoundFileLengthMs(path);
        EXPECT_EQ(ms, c.ms);
        if (device) {
            const bool plays = sdl.PlayMusic(path, false);
            sdl.StopMusic();
            if (plays) {
                EXPECT_GE(ms, 0);
            }
            if (std::string(c.name) == "tagged.wav") {
                EXPECT_TRUE(plays);
            }
        }
    }
    EXPECT_EQ(ui::SoundFileLengthMs(dir + "/none.ogg"), -1);
}

TEST_F(AudioTest, SynchronousPlayReturnsAfterTheSoundsLength) {
    ui::WaveVoice voice;
    clock_.Set(1000);
    EXPECT_TRUE(voice.Play(Wave(250), true));
    EXPECT_EQ(clock_.Now(), 1250u);
    EXPECT_FALSE(voice.HoldsBuffer());
    EXPECT_FALSE(ui::IsWavePlaying());
    EXPECT_EQ(sink_->Lines(),
              (std::vector<std::string>{"1000 wave.play sync 250ms", "1250 wave.end"}));
}

TEST_F(AudioTest, SecondAsyncPlayStopsTheFirstBeforeItsBufferIsFreed) {
    // The sink reads the held image whenever it looks at the voice and once more when
    // the sound is stopped; a buffer freed before that is a sanitizer error, and a
    // buffer changed under it is logged.
    ui::WaveVoice voice;
    EXPECT_TRUE(voice.Play(Wave(250, 0x11), false));
    EXPECT_TRUE(voice.HoldsBuffer());
    clock_.Advance(100);
    EXPECT_TRUE(ui::IsWavePlaying());
    EXPECT_TRUE(voice.Play(Wave(500, 0x22), false));
    clock_.Advance(499);
    EXPECT_TRUE(ui::IsWavePlaying());
    clock_.Advance(1);
    EXPECT_FALSE(ui::IsWavePlaying());
    EXPECT_TRUE(voice.HoldsBuffer());  // kept until Stop or the next play
    voice.Stop();
    voice.Stop();  // harmless when idle
    EXPECT_FALSE(voice.HoldsBuffer());
    EXPECT_EQ(sink_->Lines(),
              (std::vector<std::string>{"0 wave.play async 250ms", "100 wave.stop",
                                        "100 wave.play async 500ms", "600 wave.end"}));
}

TEST_F(AudioTest, OneVoiceForEveryPlayerAndBadImages) {
    // Two holders share the one voice: the second sound stops the first, whose
    // holder still owns its buffer.
    ui::WaveVoice a, b;
    a.Play(Wave(300), false);
    clock_.Advance(50);
    b.Play(Wave(300), false);
    EXPECT_TRUE(a.HoldsBuffer());
    a.Stop();  // stops whatever plays, as the system's player does
    EXPECT_FALSE(ui::IsWavePlaying());
    EXPECT_FALSE(b.Play(std::vector<std::uint8_t>{1, 2, 3}, false));  // not a wave
    EXPECT_FALSE(b.HoldsBuffer());
    EXPECT_FALSE(b.Play({}, false));
    const auto lines = sink_->Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "50 wave.stop");
    EXPECT_EQ(lines[3], "50 wave.stop");
    EXPECT_EQ(lines[4], "50 wave.bad 3 bytes");

    // A caller-owned image changed while it plays is caught at the stop.
    std::vector<std::uint8_t> image = Wave(100);
    ui::PlayWaveMemory(image.data(), image.size(), false);
    image[50] ^= 0xFF;
    ui::StopWave();
    EXPECT_EQ(sink_->Lines().back(), "50 wave.stop buffer changed");
}

class MusicTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        saved_ = ui::ProgramFolder();
        dir_ = test::ScratchDir("audio-game") + "/";
        std::filesystem::create_directories(dir_ + "Music");
        Write(dir_ + "Music/Track10.WAV", Wave(1000));  // names match without regard to case
        Write(dir_ + "Music/track4.wav", Wave(300));    // the short form
        Write(dir_ + "song.wav", Wave(5000));
        ui::SetProgramFolder(dir_);
    }
    void TearDown() override {
        ui::SetProgramFolder(saved_);
        AudioTest::TearDown();
    }
    static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::string saved_, dir_;
};

TEST_F(MusicTest, LoopedMusicRestartsAtItsEnd) {
    ASSERT_TRUE(ui::music::PlayTrack(track::TownMusic, true));
    EXPECT_EQ(ui::music::Track(), track::TownMusic);
    clock_.Advance(2500);
    EXPECT_TRUE(ui::music::IsPlaying());
    EXPECT_EQ(ui::music::PositionMs(), 500u);
    EXPECT_FALSE(ui::music::TakeEnded());
    ui::music::Stop();
    EXPECT_EQ(ui::music::Track(), -1);
    EXPECT_EQ(sink_->Lines(),
              (std::vector<std::string>{
                  "0 music.play Track10.WAV loop 1000ms", "1000 music.restart Track10.WAV",
                  "2000 music.restart Track10.WAV", "2500 music.stop Track10.WAV"}));
}

TEST_F(MusicTest, OnceEndsAndReportsItMissingTrackIsSilence) {
    ASSERT_TRUE(ui::music::PlayTrack(track::BadEndingMusic, false));
    EXPECT_NE(ui::music::TrackFile(track::BadEndingMusic).find("track4.wav"), std::string::npos);
    clock_.Advance(299);
    EXPECT_TRUE(ui::music::IsPlaying());
    clock_.Advance(1);
    EXPECT_FALSE(ui::music::IsPlaying());
    EXPECT_TRUE(ui::music::TakeEnded());
    EXPECT_FALSE(ui::music::TakeEnded());  // reported once
    // The track that ended, so it can be restarted.
    EXPECT_EQ(ui::music::Track(), track::BadEndingMusic);

    EXPECT_EQ(ui::music::TrackFile(track::FeleMusic), "");
    EXPECT_FALSE(ui::music::PlayTrack(track::FeleMusic, true));
    EXPECT_FALSE(ui::music::IsPlaying());
    EXPECT_EQ(ui::music::Track(), -1);
    EXPECT_EQ(ui::music::PositionMs(), 0u);

    // A song: a WAV file through the same stream, with its position.
    ASSERT_TRUE(ui::music::PlayFile("SONG.wav"));
    clock_.Advance(1200);
    EXPECT_EQ(ui::music::PositionMs(), 1200u);
    EXPECT_FALSE(ui::music::PlayFile("missing.wav"));
    EXPECT_FALSE(ui::music::IsPlaying());
}

TEST(SdlAudio, PlaysAndStopsOnTheDummyDevice) {
    // The real back end on SDL's dummy driver: no waits, only starts and stops.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ui::SdlAudio audio;
    std::vector<std::uint8_t> image = Wave(2000, 0x80, 0);
    const bool played = audio.PlayWave(image.data(), image.size(), false);
    if (!played) GTEST_SKIP() << "no audio device";
    audio.StopWave();
    EXPECT_FALSE(audio.WavePlaying());
    EXPECT_FALSE(audio.PlayWave(image.data(), 10, false));  // a damaged image does not play
    EXPECT_FALSE(audio.PlayMusic("/nonexistent/track01.ogg", false));
    const std::string path = test::ScratchDir("audio-sdl") + "/audio-sdl.wav";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), image.size());
    ASSERT_TRUE(audio.PlayMusic(path, true));
    EXPECT_TRUE(audio.MusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_FALSE(audio.TakeMusicEnded());
}

}  // namespace
