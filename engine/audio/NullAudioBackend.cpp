/*
 * Records plays in two ways: a ring with the latest one-shots in full, and a count per clip name
 * that covers the whole run.
 */
#include "engine/audio/NullAudioBackend.h"

#include <stdexcept>

namespace engine {

void PlayRecord::Add(const OneShot& oneShot) {
    if (ring_.size() < kKept) {
        ring_.push_back(oneShot);
    } else {
        // While the ring fills, a play's number equals its index; afterwards the modulo finds the
        // oldest slot, so play 256 overwrites play 0.
        ring_[count_ % kKept] = oneShot;
    }
    ++count_;
}

const OneShot& PlayRecord::operator[](std::size_t number) const {
    // After 300 plays, numbers 44 to 299 can be read. On an empty record back() wraps to a huge
    // number, which throws here as well.
    if (number >= count_ || count_ - number > ring_.size()) {
        throw std::out_of_range("play " + std::to_string(number) + " is not kept (of " +
                                std::to_string(count_) + " plays)");
    }
    return ring_[number % kKept];
}

void NullAudioBackend::Play(const OneShot& oneShot) {
    plays_.Add(oneShot);
    ++counts_[oneShot.clip->name()];
}

int NullAudioBackend::CountOf(std::string_view clipName) const {
    auto count = counts_.find(clipName);
    return count == counts_.end() ? 0 : count->second;
}

}  // namespace engine
