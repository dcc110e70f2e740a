#include "engine/audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/runtime/Log.h"

namespace engine {

namespace {

constexpr int kChunkSamples = 1024;  // about 23 ms of latency at 44100 Hz

}  // namespace

SdlMixerBackend::SdlMixerBackend(Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        ReportOnce(std::string("cannot start SDL audio: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kChunkSamples) < 0) {
        ReportOnce(std::string("cannot open the sound device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_QuerySpec(&frequency_, &format_, &deviceChannels_);
    mixChannels_ = Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : converted_)
        Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::voicesPlaying() const {
    return open_ ? Mix_Playing(-1) : 0;
}

void SdlMixerBackend::Play(const OneShot& oneShot) {
    if (!open_ || !oneShot.clip || !(oneShot.gain > 0.0f)) return;
    Mix_Chunk* chunk = ChunkFor(oneShot.clip);
    if (!chunk) return;
    const int channel = FreeChannel();
    if (channel < 0) {
        ReportOnce("every one of " + std::to_string(mixChannels_) +
                   " channels is busy; a sound was dropped");
        return;
    }
    // Volume and panning go on before the sound starts, so its first samples are right.
    Mix_Volume(channel, static_cast<int>(
                            std::lround(std::clamp(oneShot.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float pan = std::clamp(oneShot.pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        ReportOnce("cannot play " + oneShot.clip->name() + ": " + Mix_GetError());
    }
}

void SdlMixerBackend::StopAll() {
    if (open_) Mix_HaltChannel(-1);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    const std::vector<float>& samples = clip->samples();
    if (samples.empty()) return nullptr;
    if (auto found = converted_.find(clip.get()); found != converted_.end()) {
        return found->second.chunk;
    }
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, AUDIO_F32SYS, 1, AudioClip::kSampleRate, format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        ReportOnce("cannot convert " + clip->name() + ": " + SDL_GetError());
        return nullptr;
    }
    const std::size_t bytes = samples.size() * sizeof(float);
    Converted converted{clip,
                        std::vector<std::uint8_t>(
                            bytes * static_cast<std::size_t>(std::max(conversion.len_mult, 1))),
                        nullptr};
    std::memcpy(converted.pcm.data(), samples.data(), bytes);
    std::size_t length = bytes;
    if (conversion.needed) {
        conversion.buf = converted.pcm.data();
        conversion.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&conversion) < 0) {
            ReportOnce("cannot convert " + clip->name() + ": " + SDL_GetError());
            return nullptr;
        }
        length = static_cast<std::size_t>(conversion.len_cvt);
    }
    converted.pcm.resize(length);
    // The chunk points into `pcm`, which the cache keeps; Mix_FreeChunk leaves it alone.
    converted.chunk = Mix_QuickLoad_RAW(converted.pcm.data(), static_cast<Uint32>(length));
    if (!converted.chunk) {
        ReportOnce("cannot load " + clip->name() + ": " + Mix_GetError());
        return nullptr;
    }
    return converted_.emplace(clip.get(), std::move(converted)).first->second.chunk;
}

int SdlMixerBackend::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    // Overlapping one-shots are never cut short: grow instead, up to a sane limit.
    if (channel < 0 && mixChannels_ < kMaxChannels) {
        const int before = mixChannels_;
        mixChannels_ = Mix_AllocateChannels(std::min(mixChannels_ * 2, kMaxChannels));
        if (mixChannels_ > before) channel = before;
    }
    return channel;
}

void SdlMixerBackend::ReportOnce(std::string_view what) {
    if (reported_) return;
    reported_ = true;
    log_.Error("sound: " + std::string(what));
}

}  // namespace engine
