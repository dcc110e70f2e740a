#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The one-shots of a run, numbered from 0: every one counted, the last kKept kept, so a run of
// any length costs the same memory.
class PlayRecord {
public:
    static constexpr std::size_t kKept = 256;

    void Add(const OneShot& oneShot);
    // Plays since the start.
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Play number `number`; one older than the last kKept throws std::out_of_range.
    const OneShot& operator[](std::size_t number) const;
    const OneShot& back() const { return (*this)[count_ - 1]; }

private:
    std::vector<OneShot> ring_;
    std::size_t count_ = 0;
};

// Plays nothing and records the one-shots, so tests and headless runs can tell what would have
// been heard.
class NullAudioBackend final : public AudioBackend {
public:
    void Play(const OneShot& oneShot) override;
    void StopAll() override { ++stops_; }
    // How many times everything was silenced.
    int stops() const { return stops_; }

    const PlayRecord& plays() const { return plays_; }
    // How many plays used the clip of this name, over the whole run.
    int CountOf(std::string_view clipName) const;

private:
    PlayRecord plays_;
    // By clip name: as many entries as the game has clips.
    std::map<std::string, int, std::less<>> counts_;
    int stops_ = 0;
};

}  // namespace engine
