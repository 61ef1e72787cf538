#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

// Sound through SDL2_mixer: channel 0 is the wave voice; the music stream plays a
// decoded sound, converted once to the mixer's format, through the mixer's music hook.
// The mixer is opened on first use; when it cannot be, everything is silent and the
// plays report failure.
namespace ui {

class SdlAudio final : public AudioBackend {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool PlayWave(const std::uint8_t* data, std::size_t size, bool sync) override;
    void StopWave() override;
    bool WavePlaying() override;

    bool PlayMusic(std::shared_ptr<const DecodedSound> sound, const std::string& name,
                   bool loop) override;
    void StopMusic() override;
    bool MusicPlaying() override;
    std::uint32_t MusicPositionMs() override;
    bool TakeMusicEnded() override;

private:
    bool Open();
    // The mixer's music hook: copies the next `len` bytes of the music into `stream`.
    static void FillMusic(void* self, std::uint8_t* stream, int len);

    bool tried_ = false;
    bool open_ = false;
    Mix_Chunk* chunk_ = nullptr;

    // The music as the mixer takes it: the decoded sound itself where it is in the
    // mixer's format already, else its conversion. Changed only while the hook is off.
    std::shared_ptr<const DecodedSound> sound_;
    std::vector<std::uint8_t> converted_;
    const std::uint8_t* music_ = nullptr;
    std::size_t musicBytes_ = 0;
    std::size_t frameBytes_ = 0;
    int frequency_ = 0;
    bool musicLoop_ = false;
    // Set by the mixer's thread: the bytes of the current pass played, and the end of
    // a sound played once.
    std::atomic<std::size_t> musicAt_{0};
    std::atomic<bool> musicEnded_{false};
    bool musicEndTaken_ = false;
};

}  // namespace ui
