/*
 * Opens the sound device and lets its callback pull mixed frames from mixer_ through Fill, while
 * Play hands new voices to that same mixer_ from the calling thread. The mutex mixing_ is held for
 * each use of the mixer here, because the two sides run at once. open_ turns true only as the last
 * step of a successful constructor, and while it is false playback calls and the destructor return
 * without touching SDL.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/runtime/Log.h"

namespace engine {

namespace {

constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44100 Hz

}  // namespace

SdlMixerBackend::SdlMixerBackend(Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        ReportOnce(std::string("cannot start SDL audio: ") + SDL_GetError());
        return;
    }
    // No changes allowed: SDL converts to whatever the device wants, the hook always gets this.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_F32SYS, 2, kChunkFrames, nullptr, 0) <
        0) {
        ReportOnce(std::string("cannot open the sound device: ") + Mix_GetError());
        // The destructor skips its cleanup while open_ is false, so the subsystem started above
        // has to be stopped here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_HookMusic(&SdlMixerBackend::Fill, this);
    open_ = true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) return;
    // Unhooking comes first, so the device thread can no longer call Fill on an object that is
    // going away.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::Fill(void* self, unsigned char* stream, int bytes) {
    auto& backend = *static_cast<SdlMixerBackend*>(self);
    const std::lock_guard lock(backend.mixing_);
    // A stereo frame is two floats, 8 bytes, so a stream of 8192 bytes asks for 1024 frames.
    backend.mixer_.Render(reinterpret_cast<float*>(stream),
                          static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

int SdlMixerBackend::voicesPlaying() {
    if (!open_) return 0;
    const std::lock_guard lock(mixing_);
    return static_cast<int>(mixer_.voices());
}

void SdlMixerBackend::Play(const OneShot& oneShot) {
    // Written as a negated test so that a NaN gain is turned away along with zero and negative
    // ones.
    if (!open_ || !oneShot.clip || !(oneShot.gain > 0.0f)) return;
    // A clip heard for the first time is made here, not while the sound device waits.
    oneShot.clip->samples();
    bool started;
    {
        const std::lock_guard lock(mixing_);
        started = mixer_.Start(oneShot);
    }
    // Logging waits until the lock is released, so a slow write cannot hold up the device thread.
    if (!started) {
        ReportOnce("every one of " + std::to_string(Mixer::kMaxVoices) +
                   " voices is busy; a sound was dropped");
    }
}

// One flag serves every kind of message: the first report silences all later ones.
void SdlMixerBackend::ReportOnce(std::string_view what) {
    if (reported_) return;
    reported_ = true;
    log_.Error("sound: " + std::string(what));
}

void SdlMixerBackend::StopAll() {
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace engine
