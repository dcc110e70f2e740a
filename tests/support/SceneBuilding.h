#pragma once

#include <string>

#include "engine/math/Types.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

// A new object under `parent`, placed in its parent's space: how fixtures assemble rigs by hand.
inline engine::GameObject& Child(engine::World& world, const std::string& name,
                                 engine::GameObject& parent,
                                 const engine::Vector3& localPosition = {}) {
    engine::GameObject& child = world.scene().CreateGameObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

}  // namespace testing_support
