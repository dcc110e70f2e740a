#pragma once

// The engine's maths types: glm storage with the game's conventions (left-handed, +z forward,
// Euler angles in degrees applied z, then x, then y). Built with GLM_FORCE_CTOR_INIT, so a
// default vector is zero and a default quaternion is the identity.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

}  // namespace engine
