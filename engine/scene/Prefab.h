#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;
class World;

// A named template: a builder that creates a hierarchy and sets its components' scene values.
// Instantiate runs it and wakes the result up; an empty Prefab stands for "no template".
class Prefab {
public:
    using Builder = std::function<GameObject&(World&)>;

    Prefab() = default;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }
    bool operator==(const Prefab& other) const { return name_ == other.name_; }

private:
    friend class Scene;
    std::string name_;
    Builder build_;
};

}  // namespace engine
