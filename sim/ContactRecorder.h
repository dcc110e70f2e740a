#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace sim {

// Sits on an object and records every contact and trigger event it receives.
class ContactRecorder : public engine::Behaviour {
public:
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Event {
        Kind kind;
        std::string otherName;
        std::string otherTag;
        float time;
        std::int64_t fixedStep;
    };

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    const std::vector<Event>& events() const { return events_; }
    // Events of this kind, with an other of this name (any name when empty).
    int Count(Kind kind, std::string_view otherName = {}) const;
    void Clear() { events_.clear(); }

private:
    void Record(Kind kind, const engine::Component& other);
    std::vector<Event> events_;
};

}  // namespace sim
