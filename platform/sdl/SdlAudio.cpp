/*
 * Plays one sound effect on mixer channel 0 and one music stream that the mixer's hook pulls from
 * a prepared byte buffer on the audio thread. Open initialises SDL audio and the mixer lazily, at
 * most once. PlayWave and StopWave load and free the effect's chunk. PlayMusic converts the
 * decoded sound to the mixer's format when needed, sets every field the hook reads, then installs
 * FillMusic. FillMusic reports the end through an atomic flag, which TakeMusicEnded hands out
 * once. StopMusic unhooks before releasing the buffers the hook reads.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ui {

SdlAudio::~SdlAudio() {
    if (!open_) return;
    StopWave();
    StopMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    // Only the first call tries; after a failure, every later call returns false without retrying.
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "Sound is off: %s\n", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "Sound is off: %s\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Only channel 0 is ever used for effects.
    Mix_AllocateChannels(1);
    open_ = true;
    return true;
}

bool SdlAudio::PlayWave(const std::uint8_t* data, std::size_t size, bool sync) {
    StopWave();
    if (data == nullptr || size == 0 || !Open()) return false;
    // The mixer decodes into a chunk of its own, so the caller's image is read only here.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr) return false;
    // The second argument lets the load close the RWops itself, whether it succeeds or not.
    chunk_ = Mix_LoadWAV_RW(rw, 1);
    if (chunk_ == nullptr) return false;
    if (Mix_PlayChannel(0, chunk_, 0) < 0) {
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
        return false;
    }
    if (sync) {
        // Wait for the end, but never longer than the sound plus a second.
        int frequency = 44100, channels = 2;
        Uint16 format = MIX_DEFAULT_FORMAT;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Example: 16-bit stereo is 4 bytes per frame, so a 176400-byte chunk at 44100 Hz lasts
        // 1000 ms and the wait ends by 2000 ms.
        const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
        const Uint64 lengthMs =
            bytesPerFrame > 0 && frequency > 0
                ? Uint64(chunk_->alen) * 1000 / (Uint64(bytesPerFrame) * frequency)
                : 0;
        const Uint64 limit = SDL_GetTicks64() + lengthMs + 1000;
        while (Mix_Playing(0) && SDL_GetTicks64() < limit) SDL_Delay(5);
        StopWave();
    }
    return true;
}

void SdlAudio::StopWave() {
    if (!open_) return;
    // Halting takes the mixer's lock, so the callback is out of the chunk when it returns.
    Mix_HaltChannel(0);
    if (chunk_ != nullptr) {
        // The empty lock and unlock wait out any mixing pass still running before the chunk is
        // freed.
        SDL_LockAudio();
        SDL_UnlockAudio();
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
}

bool SdlAudio::WavePlaying() { return open_ && Mix_Playing(0) != 0; }

// Runs on the audio thread. Example: with 10 bytes, looping, at 8 and len 6, it copies 2, wraps to
// 0, copies 4 and stores 4. Without looping, it copies 2, zeroes 4 and flags the end.
void SdlAudio::FillMusic(void* self, std::uint8_t* stream, int len) {
    auto& a = *static_cast<SdlAudio*>(self);
    std::size_t at = a.musicAt_.load(std::memory_order_relaxed);
    std::size_t done = 0;
    const std::size_t want = static_cast<std::size_t>(len);
    while (done < want) {
        if (at >= a.musicBytes_) {
            // An empty buffer counts as ended even when looping, so the loop cannot spin without
            // copying.
            if (!a.musicLoop_ || a.musicBytes_ == 0) {
                // Played once: silence after the end.
                std::memset(stream + done, 0, want - done);
                a.musicEnded_.store(true);
                break;
            }
            at = 0;  // looped: the next pass starts without a gap
        }
        const std::size_t n = std::min(want - done, a.musicBytes_ - at);
        std::memcpy(stream + done, a.music_ + at, n);
        done += n;
        at += n;
    }
    a.musicAt_.store(at, std::memory_order_relaxed);
}

bool SdlAudio::PlayMusic(std::shared_ptr<const DecodedSound> sound, const std::string& name,
                         bool loop) {
    StopMusic();
    if (!sound || sound->Frames() == 0 || !Open()) return false;
    int frequency = 44100, channels = 2;
    Uint16 format = MIX_DEFAULT_FORMAT;
    Mix_QuerySpec(&frequency, &format, &channels);
    const std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    // When formats match, the decoded samples are played in place, which is why sound_ is kept
    // below for as long as music_ points into them.
    if (format == AUDIO_S16SYS && channels == sound->channels && frequency == sound->rate) {
        bytes = reinterpret_cast<const std::uint8_t*>(sound->samples.data());
        size = sound->samples.size() * sizeof(std::int16_t);
    } else {
        // Converted whole, once, to the rate, channels and format the mixer plays.
        SDL_AudioStream* convert = SDL_NewAudioStream(
            AUDIO_S16SYS, Uint8(sound->channels), sound->rate, format, Uint8(channels), frequency);
        const std::size_t in = sound->samples.size() * sizeof(std::int16_t);
        bool converted = convert != nullptr && in <= std::size_t(SDL_MAX_SINT32) &&
                         SDL_AudioStreamPut(convert, sound->samples.data(), int(in)) == 0 &&
                         SDL_AudioStreamFlush(convert) == 0;
        if (converted) {
            converted_.resize(std::size_t(std::max(SDL_AudioStreamAvailable(convert), 0)));
            const int got = converted_.empty() ? 0
                                               : SDL_AudioStreamGet(convert, converted_.data(),
                                                                    int(converted_.size()));
            converted = got > 0;
            // Only whole frames are kept: 4098 bytes at 4 per frame become 4096.
            converted_.resize(converted ? std::size_t(got) / frameBytes * frameBytes : 0);
        }
        if (convert != nullptr) SDL_FreeAudioStream(convert);
        if (!converted || converted_.empty()) {
            std::fprintf(stderr, "lumia: %s does not play: %s\n", name.c_str(), SDL_GetError());
            converted_ = {};
            return false;
        }
        bytes = converted_.data();
        size = converted_.size();
    }
    sound_ = std::move(sound);
    music_ = bytes;
    musicBytes_ = size;
    frameBytes_ = frameBytes;
    frequency_ = frequency;
    musicLoop_ = loop;
    musicAt_.store(0);
    musicEnded_.store(false);
    musicEndTaken_ = false;
    // The hook goes in last because it may run as soon as it is installed and reads every field
    // set above.
    Mix_HookMusic(FillMusic, this);
    return true;
}

void SdlAudio::StopMusic() {
    if (!open_ || music_ == nullptr) return;
    // Unhooking takes the mixer's lock, so the hook is out of the sound when it returns.
    Mix_HookMusic(nullptr, nullptr);
    music_ = nullptr;
    musicBytes_ = 0;
    // The buffers are released only after the unhook, so the callback never reads freed memory.
    converted_ = {};
    sound_.reset();
    musicEnded_.store(false);
}

bool SdlAudio::MusicPlaying() { return music_ != nullptr && !musicEnded_.load(); }

std::uint32_t SdlAudio::MusicPositionMs() {
    if (!MusicPlaying() || frameBytes_ == 0 || frequency_ <= 0) return 0;
    // Example: 176400 bytes at 4 per frame and 44100 Hz is 1000 ms. When looping, the position
    // restarts with each pass.
    const std::uint64_t frames = musicAt_.load() / frameBytes_;
    return static_cast<std::uint32_t>(frames * 1000 / std::uint64_t(frequency_));
}

bool SdlAudio::TakeMusicEnded() {
    // It reports true once per PlayMusic, which clears musicEndTaken_.
    if (music_ == nullptr || musicEndTaken_ || !musicEnded_.load()) return false;
    musicEndTaken_ = true;
    return true;
}

}  // namespace ui
