/*
 * Gives each object its life record and clears it on destruction, since Refs can outlive the
 * memory.
 */
#include "engine/scene/Object.h"

namespace engine {

Object::Object() : life_(std::make_shared<ObjectLife>()) {
    life_->target = this;
}

Object::~Object() {
    life_->target = nullptr;
}

}  // namespace engine
