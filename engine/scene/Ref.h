#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/TypeName.h"

namespace engine {

// Thrown when game code dereferences a Ref whose target is gone (or was never set).
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A weak handle to a game object or component. It reads as null from the moment its target is
// destroyed; dereferencing a null Ref throws NullReferenceError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
        : life_(target ? static_cast<const Object*>(target)->life_ : nullptr), ptr_(target) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : life_(other.life_), ptr_(other.ptr_) {}

    T* Get() const { return life_ && life_->target ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    // The same target seen as a U, or null when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    template <class U>
    friend class Ref;

    T& Checked() const {
        T* target = Get();
        if (!target) {
            throw NullReferenceError("null reference to " + TypeName<T>());
        }
        return *target;
    }

    std::shared_ptr<const ObjectLife> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
