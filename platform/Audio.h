#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Id.h"

// A music track (core/Register.h names them, track::Name): the music plays no bare number.
using TrackId = Id<struct TrackTag>;

// Sound: one wave voice (effects and voices, played from a whole RIFF image in
// memory) and one music stream (CD tracks played from the game folder's music/
// files, and songs from WAV files). The back end is SDL2_mixer in play, opened on
// first use, and a recording sink in tests and headless runs. Music files are decoded
// here, once, by libsndfile: the length, the samples the mixer plays and the record
// of a headless run all come from that one reading.
namespace ui {

// Length of a RIFF WAVE image in milliseconds, from its "fmt " byte rate and its
// "data" size; -1 when the image is not a wave we can read.
std::int64_t WaveLengthMs(std::span<const std::uint8_t> image);

// A sound file decoded whole: interleaved 16-bit samples at the file's own rate.
struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::int64_t Frames() const { return channels > 0 ? std::ssize(samples) / channels : 0; }
    std::int64_t LengthMs() const;
};

// Decodes a sound file (WAV in any valid RIFF layout, FLAC, Ogg Vorbis). False, with
// `error` saying why, when it does not read as a sound file or holds no sound; a file
// cut off after its start gives the sound it holds. Needs no sound device.
bool DecodeSoundFile(const std::string& path, DecodedSound& sound, std::string& error);
// The length of the sound DecodeSoundFile gives; -1 when it gives none.
std::int64_t SoundFileLengthMs(const std::string& path);

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The wave voice. PlayWave stops the sound before it, then plays the image: with
    // `sync` it returns when the sound has ended. The caller keeps the image alive
    // until StopWave or the next PlayWave has returned; once either returns, the
    // audio side no longer reads it. False when the image does not play.
    virtual bool PlayWave(const std::uint8_t* data, std::size_t size, bool sync) = 0;
    virtual void StopWave() = 0;
    virtual bool WavePlaying() = 0;

    // The music stream: a decoded file (`name` says which) played once or looped (a
    // looped sound restarts at its end by itself). The back end keeps `sound` while it
    // plays. False, with nothing playing, when it cannot be played.
    virtual bool PlayMusic(std::shared_ptr<const DecodedSound> sound, const std::string& name,
                           bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual bool MusicPlaying() = 0;
    // Milliseconds into the current pass of the file; 0 when nothing plays.
    virtual std::uint32_t MusicPositionMs() = 0;
    // True once after a file played once reached its end.
    virtual bool TakeMusicEnded() = 0;
};

// The back end in use: the one given to SetAudio, else (chosen on first use) the
// recording sink when LUMIA_HEADLESS=1 is set, else SDL2_mixer.
AudioBackend& Audio();
// Replaces the back end (null: choose again on next use). The old one is stopped and
// closed first: call SetAudio(nullptr) before SDL is shut down.
void SetAudio(std::unique_ptr<AudioBackend> backend);

// Wave playback: the whole image played from memory through the one voice.
inline bool PlayWaveMemory(const std::uint8_t* data, std::size_t size, bool sync) {
    return Audio().PlayWave(data, size, sync);
}
inline void StopWave() { Audio().StopWave(); }
inline bool IsWavePlaying() { return Audio().WavePlaying(); }

// A wave buffer and its sound: what a wave-player component holds. Play stops the
// voice and frees the previous buffer before the new one is taken; an asynchronous
// sound keeps its buffer until Stop or the next Play; a synchronous one returns when
// the sound has ended and frees it at once.
class WaveVoice {
public:
    WaveVoice() = default;
    ~WaveVoice() { Stop(); }
    WaveVoice(const WaveVoice&) = delete;
    WaveVoice& operator=(const WaveVoice&) = delete;

    // An empty image plays nothing (and is not kept); false when nothing played.
    bool Play(std::vector<std::uint8_t> image, bool sync);
    // Stops whatever the voice plays, then frees the held buffer. Harmless when idle.
    void Stop();
    bool HoldsBuffer() const { return !buffer_.empty(); }

private:
    std::vector<std::uint8_t> buffer_;
};

// Music in place of the CD: track n plays from the game folder's music/ folder,
// named trackNN or trackN with .ogg, .flac or .wav (any case). Songs are WAV files
// played through the same stream. A file is decoded when it is started (files decoded
// lately are kept, up to 32 MiB of samples, so a track started again is not decoded
// again).
namespace music {

// What a request to play a file came to.
enum class Start {
    Plays,
    Missing,       // no such file
    Undecodable,   // the file does not decode to any sound
    DeviceRefused  // decoded, but the sound device did not take it (sound is off)
};

// The file of a track, or "" when there is none.
std::string TrackFile(TrackId track);
// Starts a track, once or looped. False (silence, nothing playing) without a file, or
// with one that does not decode: that one is told on stderr, once a run.
bool PlayTrack(TrackId track, bool loop);
// Plays a file (a song), once or looped, through the same stream. Nothing is told: the
// caller says what a song that does not play means.
Start PlayFile(const std::string& path, bool loop = false);
void Stop();
bool IsPlaying();
// The track last started and still playing or ended; none after Stop, a failed start
// or a song played from a file.
TrackId Track();
std::uint32_t PositionMs();
// True once after a track played once reached its end, so a caller can restart it.
bool TakeEnded();

}  // namespace music

}  // namespace ui
