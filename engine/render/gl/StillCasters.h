#pragma once

#include <unordered_map>

#include "engine/math/Types.h"

namespace engine {
class Mesh;
}

namespace engine::gl {

// Tells the shadow casters that keep still from those that move, from frame to frame, so the
// still ones' depth can be kept in a layer of the shadow map and drawn again only when that set
// changes (see ShadowMap). A caster joins once it has kept its mesh, sides and place for
// kFramesToSettle frames in a row, and leaves the frame it moves, changes or is gone.
class StillCasters {
public:
    // Half a second at 60 fps: a ball resting a moment between bounces, or a ship easing to a
    // stop, does not cost the kept layer a redraw as it joins and another as it leaves.
    static constexpr int kFramesToSettle = 30;

    // Notes one of this frame's casters, known by its owner (its renderer); returns whether it
    // counts as still.
    bool Observe(const void* owner, const Mesh* mesh, const Matrix4x4& model, bool doubleSided);
    // Ends the frame: casters not noted in it are gone. Returns whether the still set differs
    // from the last frame's: a caster joined, left, or is gone.
    bool EndFrame();

private:
    struct Entry {
        const Mesh* mesh;
        Matrix4x4 model;
        bool doubleSided;
        int stillFrames;
        int seenFrame;
    };

    std::unordered_map<const void*, Entry> entries_;
    int frame_ = 0;
    bool changed_ = false;
};

}  // namespace engine::gl
