#include "platform/Audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/Register.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/support/HeadlessApp.h"

namespace {

void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}

// A RIFF WAVE image of PCM `data`: a chunk of `extra` bytes (none without a name; an
// odd size padded to even, a "LIST" chunk holding "INFO") stands between the format
// and the data, as tagging tools write them.
std::vector<std::uint8_t> Riff(int rate, int channels, int bits,
                               const std::vector<std::uint8_t>& data, const char* chunk = nullptr,
                               std::uint32_t extra = 0) {
    const std::uint32_t frameBytes = std::uint32_t(channels * bits / 8);
    const std::uint32_t padded = chunk ? 8 + extra + (extra & 1) : 0;
    std::vector<std::uint8_t> v;
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    Put32(v, 4 + 24 + padded + 8 + std::uint32_t(data.size()));
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(v, 16);
    Put16(v, 1);  // PCM
    Put16(v, std::uint32_t(channels));
    Put32(v, std::uint32_t(rate));
    Put32(v, std::uint32_t(rate) * frameBytes);
    Put16(v, frameBytes);
    Put16(v, std::uint32_t(bits));
    if (chunk) {
        v.insert(v.end(), chunk, chunk + 4);
        Put32(v, extra);
        std::vector<std::uint8_t> body(extra + (extra & 1), 'x');
        if (std::string_view(chunk) == "LIST" && extra >= 4) std::memcpy(body.data(), "INFO", 4);
        v.insert(v.end(), body.begin(), body.end());
    }
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    Put32(v, std::uint32_t(data.size()));
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

// A wave of 8-bit mono PCM at 8000 Hz, so `ms` milliseconds are 8 * ms bytes of `fill`,
// with a "LIST" chunk of `listBytes` (none for 0) before the data.
std::vector<std::uint8_t> Wave(std::uint32_t ms, std::uint8_t fill = 0x80,
                               std::uint32_t listBytes = 5) {
    return Riff(8000, 1, 8, std::vector<std::uint8_t>(ms * 8, fill), listBytes ? "LIST" : nullptr,
                listBytes);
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

// The value of sample `frame` of channel `channel` in the test songs below, as a 16-bit
// sample: a few hundred levels, never silence for long. 8-bit files hold its top byte.
std::int16_t SongSample(std::int64_t frame, int channel) {
    const int v = static_cast<int>((frame * 7 + channel * 50) % 200) - 100;
    return static_cast<std::int16_t>(v * 256);
}

std::vector<std::int16_t> SongSamples(std::int64_t frames, int channels) {
    std::vector<std::int16_t> v;
    for (std::int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) v.push_back(SongSample(f, c));
    return v;
}

// A RIFF WAVE song of SongSamples, 8 or 16 bits, with a chunk as Riff puts one.
std::vector<std::uint8_t> SongWave(int rate, int channels, int bits, std::int64_t frames,
                                   const char* chunk = nullptr, std::uint32_t extra = 0) {
    std::vector<std::uint8_t> data;
    for (const std::int16_t s : SongSamples(frames, channels)) {
        if (bits == 8)
            data.push_back(static_cast<std::uint8_t>((s >> 8) + 128));
        else
            Put16(data, static_cast<std::uint16_t>(s));
    }
    return Riff(rate, channels, bits, data, chunk, extra);
}

// A song of SongSamples written by libsndfile's encoders (FLAC, Ogg Vorbis) to `path`.
void Encode(const std::string& path, int format, int rate, int channels, std::int64_t frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
    const std::vector<std::int16_t> pcm = SongSamples(frames, channels);
    EXPECT_EQ(sf_writef_short(f, pcm.data(), frames), frames);
    sf_close(f);
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

// The songs a game folder may hold, each as its decoder gives it: `frames` frames of
// SongSamples at `rate` (none: it does not decode).
struct SongCase {
    const char* name;
    std::vector<std::uint8_t> bytes;  // empty: written by an encoder (or an empty file)
    int rate, channels;
    std::int64_t frames;
    bool exact;  // the samples are SongSamples (lossless), else only as loud
};

std::vector<SongCase> WriteSongs(const std::string& dir) {
    std::vector<std::uint8_t> cut = SongWave(8000, 1, 8, 2000);
    cut.resize(cut.size() - 800);
    std::vector<std::uint8_t> random(3000);
    std::uint32_t state = 12345;
    for (std::uint8_t& b : random)
        b = static_cast<std::uint8_t>((state = state * 1103515245 + 12345) >> 24);
    std::vector<SongCase> cases = {
        // A chunk of odd size and its pad byte before the data.
        {"odd-chunk.wav", SongWave(44100, 2, 16, 22050, "junk", 7), 44100, 2, 22050, true},
        // A long tag chunk before the data, past the first 4,096 bytes.
        {"tagged.wav", SongWave(44100, 2, 16, 4410, "LIST", 5000), 44100, 2, 4410, true},
        {"eight-bit.wav", SongWave(11025, 1, 8, 11025), 11025, 1, 11025, true},
        {"mono-22k.wav", SongWave(22050, 1, 16, 11025), 22050, 1, 11025, true},
        // A cut-off file plays the frames it has.
        {"cut.wav", cut, 8000, 1, 1200, true},
        {"a.flac", {}, 44100, 2, 22050, true},
        {"a.ogg", {}, 22050, 1, 22050, false},
        {"flac-named.wav", {}, 48000, 2, 4800, true},
        {"random.flac", random, 0, 0, 0, false},
        {"empty.wav", {}, 0, 0, 0, false},
        {"zeros.wav", std::vector<std::uint8_t>(4096, 0), 0, 0, 0, false},
        {"header.wav", std::vector<std::uint8_t>(cut.begin(), cut.begin() + 30), 0, 0, 0, false},
        {"text.ogg", std::vector<std::uint8_t>(200, 'x'), 0, 0, 0, false},
    };
    for (const SongCase& c : cases) {
        const std::string path = dir + "/" + c.name;
        const std::string name = c.name;
        if (name == "a.flac" || name == "flac-named.wav")
            Encode(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, c.rate, c.channels, c.frames);
        else if (name == "a.ogg")
            Encode(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, c.rate, c.channels, c.frames);
        else
            WriteBytes(path, c.bytes);
    }
    return cases;
}

double Loudness(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (const std::int16_t s : samples) sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// Every song is decoded to its samples, wherever a wave's chunks stand and whatever a
// FLAC file is named; its length is that of its samples; one that does not decode
// gives none and says why. The mixer takes every decoded song.
TEST(SongDecoding, EverySongDecodesToItsSamples) {
    const std::string dir = test::ScratchDir("audio-songs");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ui::SdlAudio sdl;
    const std::vector<std::uint8_t> probe = Wave(10, 0x80, 0);
    const bool device = sdl.PlayWave(probe.data(), probe.size(), false);
    for (const SongCase& c : WriteSongs(dir)) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        ui::DecodedSound sound;
        std::string error;
        const bool decodes = ui::DecodeSoundFile(path, sound, error);
        if (c.frames == 0) {
            EXPECT_FALSE(decodes);
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(ui::SoundFileLengthMs(path), -1);
            continue;
        }
        ASSERT_TRUE(decodes) << error;
        EXPECT_EQ(sound.rate, c.rate);
        EXPECT_EQ(sound.channels, c.channels);
        EXPECT_EQ(sound.Frames(), c.frames);
        const std::vector<std::int16_t> expected = SongSamples(c.frames, c.channels);
        if (c.exact)
            EXPECT_TRUE(sound.samples == expected);
        else
            EXPECT_NEAR(Loudness(sound.samples), Loudness(expected), Loudness(expected) / 4);
        EXPECT_EQ(sound.LengthMs(), c.frames * 1000 / c.rate);
        EXPECT_EQ(ui::SoundFileLengthMs(path), sound.LengthMs());
        if (device) {
            EXPECT_TRUE(
                sdl.PlayMusic(std::make_shared<ui::DecodedSound>(std::move(sound)), c.name, false));
            EXPECT_TRUE(sdl.MusicPlaying());
            sdl.StopMusic();
            EXPECT_FALSE(sdl.MusicPlaying());
        }
    }
    ui::DecodedSound none;
    std::string error;
    EXPECT_FALSE(ui::DecodeSoundFile(dir + "/none.ogg", none, error));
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
    EXPECT_TRUE(ui::music::Track().IsNone());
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
    EXPECT_TRUE(ui::music::Track().IsNone());
    EXPECT_EQ(ui::music::PositionMs(), 0u);

    // A song: a WAV file through the same stream, with its position.
    ASSERT_EQ(ui::music::PlayFile("SONG.wav"), ui::music::Start::Plays);
    EXPECT_TRUE(ui::music::Track().IsNone());  // a song is none of the game's tracks
    clock_.Advance(1200);
    EXPECT_EQ(ui::music::PositionMs(), 1200u);
    EXPECT_EQ(ui::music::PlayFile("missing.wav"), ui::music::Start::Missing);
    EXPECT_FALSE(ui::music::IsPlaying());
}

// Headless, a song plays as long as its decoded samples, and one that does not decode
// does not play; a track that does not decode is told on stderr, once a run.
TEST_F(MusicTest, SongsPlayAsLongAsTheirSamplesAndABrokenTrackIsTold) {
    for (const SongCase& c : WriteSongs(dir_)) {
        SCOPED_TRACE(c.name);
        const ui::music::Start start = ui::music::PlayFile(c.name);
        if (c.frames == 0) {
            EXPECT_EQ(start, ui::music::Start::Undecodable);
            EXPECT_FALSE(ui::music::IsPlaying());
            continue;
        }
        EXPECT_EQ(start, ui::music::Start::Plays);
        EXPECT_EQ(sink_->Lines().back(), "0 music.play " + std::string(c.name) + " once " +
                                             std::to_string(c.frames * 1000 / c.rate) + "ms");
    }
    EXPECT_EQ(ui::music::PlayFile("missing.wav"), ui::music::Start::Missing);

    std::filesystem::copy_file(dir_ + "random.flac", dir_ + "Music/track18.flac");
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(ui::music::PlayTrack(track::TitleMusic, true));
        EXPECT_FALSE(ui::music::IsPlaying());
        EXPECT_TRUE(ui::music::Track().IsNone());
    }
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(told.starts_with("lumia: Music\\track18.flac does not play: ")) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_EQ(sink_->Lines().back().find("music.play"), std::string::npos);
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
    EXPECT_FALSE(audio.PlayMusic(nullptr, "none", false));
    EXPECT_FALSE(audio.PlayMusic(std::make_shared<ui::DecodedSound>(), "silence", false));
    const std::string path = test::ScratchDir("audio-sdl") + "/audio-sdl.wav";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), image.size());
    auto sound = std::make_shared<ui::DecodedSound>();
    std::string error;
    ASSERT_TRUE(ui::DecodeSoundFile(path, *sound, error)) << error;
    ASSERT_TRUE(audio.PlayMusic(sound, "audio-sdl.wav", true));
    EXPECT_TRUE(audio.MusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_FALSE(audio.TakeMusicEnded());
}

// The window's mixer sounds what was decoded: on SDL's disk driver, which writes what
// the device plays to a file, a song with an odd-sized chunk before its data comes out
// whole, sample for sample.
TEST(SdlAudio, TheMixerSoundsTheDecodedSong) {
    const std::string dir = test::ScratchDir("audio-disk");
    const std::string out = dir + "/out.raw";
    std::filesystem::remove(out);
    WriteBytes(dir + "/odd-chunk.wav", SongWave(44100, 2, 16, 4410, "junk", 7));
    auto sound = std::make_shared<ui::DecodedSound>();
    std::string error;
    ASSERT_TRUE(ui::DecodeSoundFile(dir + "/odd-chunk.wav", *sound, error)) << error;
    const char* was = std::getenv("SDL_AUDIODRIVER");
    const std::string driver = was ? was : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // a buffer each millisecond, not in real time
    bool played = false, ended = false;
    {
        ui::SdlAudio audio;
        played = audio.PlayMusic(sound, "odd-chunk.wav", false);
        // The device's thread plays it in some milliseconds; a hung one fails the test.
        const Uint64 limit = SDL_GetTicks64() + 10000;
        while (played && !ended && SDL_GetTicks64() < limit) ended = audio.TakeMusicEnded();
    }
    if (driver.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    if (!played) GTEST_SKIP() << "SDL's disk audio driver does not open";
    EXPECT_TRUE(ended);
    std::ifstream in(out, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<std::int16_t> written(bytes.size() / 2);
    std::memcpy(written.data(), bytes.data(), written.size() * 2);
    const auto at =
        std::search(written.begin(), written.end(), sound->samples.begin(), sound->samples.end());
    EXPECT_NE(at, written.end()) << written.size() << " samples written";
}

}  // namespace
