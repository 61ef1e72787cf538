#include "platform/Audio.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>
#include <utility>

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

// The game's track last started: none after Stop, a failed start or a song.
TrackId g_track = TrackId::None();

// The most channels a sound may have (the mixer converts up to 7.1), and the most
// samples one may decode to: 256 MiB, some 25 minutes of CD audio.
constexpr int kMaxChannels = 8;
constexpr std::size_t kMaxDecodedSamples = std::size_t(128) << 20;

// Files decoded lately, known by their path, size and time of change, so that a track
// restarted at its end, or played again as the game goes between the town and the shop,
// is not decoded again. The newest stands first; the oldest go once the kept samples pass
// kKeptSamples (the newest is always kept).
struct Decoded {
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed;
    std::shared_ptr<const DecodedSound> sound;
};

constexpr std::size_t kKeptSamples = std::size_t(16) << 20;  // 32 MiB

std::vector<Decoded>& KeptDecoded() {
    static std::vector<Decoded> kept;
    return kept;
}

// The sound of a file that exists: decoded, or kept from an earlier decode of the same
// file unchanged. Null, with `error`, when it does not decode.
std::shared_ptr<const DecodedSound> Decode(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const auto changed =
        ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, ec);
    auto& kept = KeptDecoded();
    const auto same = std::find_if(kept.begin(), kept.end(), [&](const Decoded& d) {
        return d.path == path && d.size == size && d.changed == changed;
    });
    if (!ec && same != kept.end()) {
        std::rotate(kept.begin(), same, same + 1);
        return kept.front().sound;
    }
    std::erase_if(kept, [&](const Decoded& d) { return d.path == path; });
    auto sound = std::make_shared<DecodedSound>();
    if (!DecodeSoundFile(path, *sound, error)) return nullptr;
    if (ec) return sound;
    kept.insert(kept.begin(), Decoded{path, size, changed, sound});
    std::size_t samples = 0;
    const auto over = std::find_if(kept.begin(), kept.end(), [&](const Decoded& d) {
        samples += d.sound->samples.size();
        return samples > kKeptSamples && &d != &kept.front();
    });
    kept.erase(over, kept.end());
    return sound;
}

// The music file that does not decode, told on stderr once a run for each game folder,
// by its name in the game folder.
void TellUndecodable(const std::string& path, const std::string& error) {
    static std::set<std::pair<std::string, std::string>> told;
    if (!told.insert({ProgramFolder(), path}).second) return;
    std::string name = path;
    if (name.starts_with(ProgramFolder())) name.erase(0, ProgramFolder().size());
    std::replace(name.begin(), name.end(), '/', '\\');
    std::fprintf(stderr, "lumia: %s does not play: %s\n", name.c_str(), error.c_str());
}

std::string BaseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Plays a file of the game folder through the back end; `error` says why one that is
// there does not decode.
music::Start StartFile(const std::string& path, bool loop, std::string& error) {
    Audio().StopMusic();
    g_track = TrackId::None();
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return music::Start::Missing;
    auto sound = Decode(path, error);
    if (!sound) return music::Start::Undecodable;
    if (!Audio().PlayMusic(std::move(sound), BaseName(path), loop))
        return music::Start::DeviceRefused;
    return music::Start::Plays;
}

}  // namespace

std::int64_t WaveLengthMs(std::span<const std::uint8_t> image) {
    return WaveLength(image, image.size());
}

std::int64_t DecodedSound::LengthMs() const {
    if (rate <= 0) return 0;
    const std::int64_t frames = Frames();
    return frames / rate * 1000 + frames % rate * 1000 / rate;
}

bool DecodeSoundFile(const std::string& path, DecodedSound& sound, std::string& error) {
    sound = DecodedSound{};
    // libsndfile reads a wave's chunks wherever they stand (pad bytes, tags), FLAC and
    // Ogg Vorbis, whatever the file is named.
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        error = sf_strerror(nullptr);
        return false;
    }
    if (info.samplerate <= 0 || info.channels < 1 || info.channels > kMaxChannels) {
        sf_close(f);
        error = "unplayable format (" + std::to_string(info.channels) + " channels at " +
                std::to_string(info.samplerate) + " Hz)";
        return false;
    }
    const std::size_t channels = static_cast<std::size_t>(info.channels);
    const std::size_t most = kMaxDecodedSamples / channels * channels;
    std::vector<std::int16_t> samples;
    constexpr sf_count_t kBlock = 16384;  // frames read at a time
    for (;;) {
        if (samples.size() >= most) {
            sf_close(f);
            error = "longer than " +
                    std::to_string(kMaxDecodedSamples / channels / 60 /
                                   static_cast<std::size_t>(info.samplerate)) +
                    " minutes";
            return false;
        }
        const std::size_t at = samples.size();
        const std::size_t room = std::min<std::size_t>(kBlock * channels, most - at);
        samples.resize(at + room);
        const sf_count_t got =
            sf_readf_short(f, samples.data() + at, static_cast<sf_count_t>(room / channels));
        samples.resize(at + static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) * channels);
        // A read error ends the sound where the readable part ends, as a cut-off file does.
        if (got <= 0) break;
    }
    sf_close(f);
    if (samples.empty()) {
        error = "no sound in it";
        return false;
    }
    samples.shrink_to_fit();
    sound.rate = info.samplerate;
    sound.channels = info.channels;
    sound.samples = std::move(samples);
    return true;
}

std::int64_t SoundFileLengthMs(const std::string& path) {
    DecodedSound sound;
    std::string error;
    return DecodeSoundFile(path, sound, error) ? sound.LengthMs() : -1;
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
    g_track = TrackId::None();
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

// A track's file names its number in at most three digits.
constexpr int kTrackFileNumbers = 1000;

std::string TrackFile(TrackId id) {
    if (!id.IsIndexBelow(kTrackFileNumbers)) return "";
    const int track = id.Number();  // the file's name holds the number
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

bool PlayTrack(TrackId track, bool loop) {
    const std::string file = TrackFile(track);
    std::string error;
    const Start start = StartFile(file, loop, error);
    if (start == Start::Undecodable) TellUndecodable(file, error);
    if (start != Start::Plays) return false;
    g_track = track;
    return true;
}

Start PlayFile(const std::string& path, bool loop) {
    std::string error;
    const Start start = StartFile(FindPath(path), loop, error);
    return start;
}

void Stop() {
    Audio().StopMusic();
    g_track = TrackId::None();
}

bool IsPlaying() { return Audio().MusicPlaying(); }
TrackId Track() { return g_track; }
std::uint32_t PositionMs() { return Audio().MusicPositionMs(); }
bool TakeEnded() { return Audio().TakeMusicEnded(); }

}  // namespace music

}  // namespace ui
