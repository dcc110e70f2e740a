#pragma once

#include <mutex>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace engine {

class Log;

// Plays one-shots on the sound device through SDL_mixer: 44100 Hz stereo in float, mixed by
// our own Mixer (gains above 1 and a limiter on the sum) in SDL_mixer's hook, so SDL_mixer
// opens the device and feeds it while the mix stays ours. A device that cannot be opened, or a
// sound that cannot be played, is reported once in the log; the game then goes on silently.
// Works with SDL's dummy driver (SDL_AUDIODRIVER=dummy).
//
// SDL_mixer has one device per process: keep one backend at a time.
class SdlMixerBackend final : public AudioBackend {
public:
    explicit SdlMixerBackend(Log& log);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool isOpen() const { return open_; }
    // Voices playing right now.
    int voicesPlaying();

    void Play(const OneShot& oneShot) override;
    void StopAll() override;

private:
    static void Fill(void* self, unsigned char* stream, int bytes);
    void ReportOnce(std::string_view what);

    Log& log_;
    bool open_ = false;
    bool reported_ = false;
    // The device thread mixes while the game thread starts voices.
    std::mutex mixing_;
    Mixer mixer_;
};

}  // namespace engine
