#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace engine {

class Log;

// Plays one-shots on the sound device through SDL_mixer: 44100 Hz stereo, with enough
// channels that one-shots overlap (more are added when every one is busy). Each clip is
// converted once to the device's format and kept for the backend's life. A device that cannot
// be opened, or a sound that cannot be played, is reported once in the log; the game then goes
// on silently. Works with SDL's dummy driver (SDL_AUDIODRIVER=dummy).
//
// SDL_mixer has one device per process: keep one backend at a time.
class SdlMixerBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMaxChannels = 256;

    explicit SdlMixerBackend(Log& log);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool isOpen() const { return open_; }
    // Channels playing right now.
    int voicesPlaying() const;

    void Play(const OneShot& oneShot) override;
    void StopAll() override;

private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // kept alive, so its address stays its own
        std::vector<std::uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();
    void ReportOnce(std::string_view what);

    Log& log_;
    bool open_ = false;
    bool reported_ = false;
    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int deviceChannels_ = 0;
    int mixChannels_ = 0;
    std::unordered_map<const AudioClip*, Converted> converted_;
};

}  // namespace engine
