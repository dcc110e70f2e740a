/*
 * Counts each owner's unchanged sightings in a row and gathers changes to the still set in one
 * flag, which EndFrame returns and clears after the frame's Observe calls.
 */
#include "engine/render/gl/StillCasters.h"

namespace engine::gl {

bool StillCasters::Observe(const void* owner, const Mesh* mesh, const Matrix4x4& model,
                           bool doubleSided) {
    auto [at, added] = entries_.try_emplace(owner, Entry{mesh, model, doubleSided, 0, frame_});
    Entry& entry = at->second;
    // Taken before the entry can be reset, so leaving the still set is noticed too.
    bool wasStill = entry.stillFrames >= kFramesToSettle;
    if (!added) {
        if (entry.mesh == mesh && entry.doubleSided == doubleSided && entry.model == model) {
            // The first sighting counts 0: seen unchanged once a frame from frame 0, a caster is
            // still at frame 30.
            entry.stillFrames += 1;
        } else {
            entry = {mesh, model, doubleSided, 0, frame_};
        }
    }
    entry.seenFrame = frame_;
    bool still = entry.stillFrames >= kFramesToSettle;
    if (still != wasStill) changed_ = true;
    return still;
}

bool StillCasters::EndFrame() {
    std::erase_if(entries_, [this](const auto& item) {
        const Entry& entry = item.second;
        if (entry.seenFrame == frame_) return false;
        // An unsettled caster was never in the still set, so its going changes nothing.
        if (entry.stillFrames >= kFramesToSettle) changed_ = true;
        return true;
    });
    frame_ += 1;
    bool changed = changed_;
    changed_ = false;
    return changed;
}

}  // namespace engine::gl
