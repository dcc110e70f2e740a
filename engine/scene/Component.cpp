/*
 * Answers identity queries from the owning game object, so gameObject_ must be set before any of
 * these calls.
 */
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <typeinfo>

#include "engine/scene/TypeName.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(std::string_view other) const {
    return gameObject_->tag == other;
}

// typeid of *this yields the derived class, so logs name the actual script.
std::string Component::DebugName() const {
    return gameObject_->DebugName() + " (" + DemangledName(typeid(*this)) + ")";
}

}  // namespace engine
