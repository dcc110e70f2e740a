#pragma once

#include "content/Modeling.h"
#include "content/Theme.h"
#include "engine/math/Types.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace content {

// One leaf of a bridge in a theme's colours: planks, beams and rope rails.
modeling::MeshPtr MakeBridgeLeaf(const Theme& theme, float length);

// Where a bridge's side triggers hold the boy: from `back` metres behind its middle to `ahead`
// metres beyond it. They must end a body's width short of the islands' own borders, since
// stepping out of one trigger frees a side even while another of that side still holds it.
struct BridgeGuard {
    float back;
    float ahead;
};

// A bridge of `length` under `level`, its middle at `middle`, switched off until the level
// raises it. Its two leaves stand folded upright over the middle and swing down, the first
// toward the boy, the second on to the far island; each lays its coins when it lands.
engine::GameObject& BuildBridge(engine::World& world, engine::Transform& level,
                                const modeling::MeshPtr& leaf, const engine::Vector3& middle,
                                float length, BridgeGuard guard, int index);

// The bridge coin: a spinning gold piece whose trigger the boy runs through.
engine::Prefab CoinTemplate();

}  // namespace content
