/*
 * Turns four physics callbacks into entries of one list, kept in the order they arrive until Clear
 * empties it.
 */
#include "sim/ContactRecorder.h"

#include <algorithm>

#include "engine/physics/Collision.h"

namespace sim {

void ContactRecorder::OnCollisionEnter(const engine::Collision& collision) {
    Record(Kind::CollisionEnter, collision.collider);
}

void ContactRecorder::OnCollisionExit(const engine::Collision& collision) {
    Record(Kind::CollisionExit, collision.collider);
}

void ContactRecorder::OnTriggerEnter(engine::Collider& other) {
    Record(Kind::TriggerEnter, other);
}

void ContactRecorder::OnTriggerExit(engine::Collider& other) {
    Record(Kind::TriggerExit, other);
}

// An empty name matches every other object; otherwise the whole name must be equal.
int ContactRecorder::Count(Kind kind, std::string_view otherName) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const Event& event) {
        return event.kind == kind && (otherName.empty() || event.otherName == otherName);
    }));
}

// The name and tag are stored as strings, so an entry stays readable after the other object is
// gone.
void ContactRecorder::Record(Kind kind, const engine::Component& other) {
    events_.push_back(
        Event{kind, other.name(), other.tag(), time().time(), time().fixedStepCount()});
}

}  // namespace sim
