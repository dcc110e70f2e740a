#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class World;
class Object;

// Shared between an object and every Ref to it; cleared the moment the object is destroyed.
struct ObjectLife {
    Object* target = nullptr;
};

// Base of everything a Ref can point at: game objects and their components.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    World& world() const { return *world_; }
    // False from the moment Destroy is called, although the memory lives to the end of the frame.
    bool alive() const { return life_->target != nullptr; }
    std::uint64_t instanceId() const { return instanceId_; }
    // "Ship/Cannon (Ball)" style name for log lines.
    virtual std::string DebugName() const = 0;

protected:
    Object();

private:
    template <class T>
    friend class Ref;
    friend class Scene;
    friend class GameObject;

    World* world_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
    std::uint64_t instanceId_ = 0;
    bool destroying_ = false;  // its teardown hooks are running
};

}  // namespace engine
