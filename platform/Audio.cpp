#include "platform/Audio.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/Files.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/SdlAudio.h"

namespace ui {
namespace {

// Walks the chunks of a RIFF WAVE header. `bytes` may be only the start of a file of
// `total` bytes: the data chunk's size is then taken from its header, bounded by the file.
std::int64_t WaveLength(std::span<const std::uint8_t> bytes, std::uint64_t total) {
    const std::uint8_t* p = bytes.data();
    const std::size_t n = bytes.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return -1;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= n) {
        const std::uint32_t size = LoadU32(p + at + 4);
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            if (at + 8 + 16 > n || size < 16) return -1;
            byteRate = LoadU32(p + at + 8 + 8);
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            if (byteRate == 0) return -1;
            const std::uint64_t left = total > at + 8 ? total - (at + 8) : 0;
            const std::uint64_t data = std::min<std::uint64_t>(size, left);
            return static_cast<std::int64_t>(data * 1000 / byteRate);
        }
        at += 8 + std::size_t(size) + (size & 1);
    }
    return -1;
}

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

int g_track = -1;

}  // namespace

std::int64_t WaveLengthMs(std::span<const std::uint8_t> image) {
    return WaveLength(image, image.size());
}

std::int64_t SoundFileLengthMs(const std::string& path) {
    // libsndfile reads the length as a decoder sees it (a wave's chunks wherever they
    // stand, an Ogg stream's last granule, FLAC's stream info), with no sound device.
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return -1;
    sf_close(f);
    if (info.samplerate <= 0 || info.frames < 0) return -1;
    const std::int64_t rate = info.samplerate;
    return info.frames / rate * 1000 + info.frames % rate * 1000 / rate;
}

AudioBackend& Audio() {
    auto& backend = Current();
    if (!backend) {
        const char* headless = std::getenv("LUMIA_HEADLESS");
        if (headless != nullptr && std::string_view(headless) == "1")
            backend = std::make_unique<RecordingAudio>();
        else
            backend = std::make_unique<SdlAudio>();
    }
    return *backend;
}

void SetAudio(std::unique_ptr<AudioBackend> backend) {
    auto& current = Current();
    if (current) {
        current->StopWave();
        current->StopMusic();
    }
    current = std::move(backend);
    g_track = -1;
}

bool WaveVoice::Play(std::vector<std::uint8_t> image, bool sync) {
    // The old sound is stopped (and the audio side done with its buffer) before the
    // buffer is freed.
    Stop();
    if (image.empty()) return false;
    buffer_ = std::move(image);
    const bool played = Audio().PlayWave(buffer_.data(), buffer_.size(), sync);
    if (sync || !played) {
        if (sync) Audio().StopWave();
        buffer_.clear();
        buffer_.shrink_to_fit();
    }
    return played;
}

void WaveVoice::Stop() {
    Audio().StopWave();
    buffer_.clear();
    buffer_.shrink_to_fit();
}

namespace music {

std::string TrackFile(int track) {
    if (track < 0 || track > 999) return "";
    static constexpr const char* kExt[] = {"ogg", "flac", "wav"};
    for (const char* pattern : {"music/track%02d.%s", "music/track%d.%s"}) {
        for (const char* ext : kExt) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, track, ext);
            if (FileExists(name)) return FindPath(name);
        }
    }
    return "";
}

bool PlayTrack(int track, bool loop) {
    Audio().StopMusic();
    g_track = -1;
    const std::string file = TrackFile(track);
    if (file.empty() || !Audio().PlayMusic(file, loop)) return false;
    g_track = track;
    return true;
}

bool PlayFile(const std::string& path, bool loop) {
    Audio().StopMusic();
    g_track = -1;
    if (!Audio().PlayMusic(FindPath(path), loop)) return false;
    g_track = 0;
    return true;
}

void Stop() {
    Audio().StopMusic();
    g_track = -1;
}

bool IsPlaying() { return Audio().MusicPlaying(); }
int Track() { return g_track; }
std::uint32_t PositionMs() { return Audio().MusicPositionMs(); }
bool TakeEnded() { return Audio().TakeMusicEnded(); }

}  // namespace music

}  // namespace ui
