#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { Self, World };

// Position, rotation and scale of a game object, relative to its parent (local) or to the world.
// Setting a world value on a child converts it through the parent chain. The world matrix,
// rotation and scale are kept from one read to the next until this transform or one above it
// changes, so deep hierarchies read their poses without walking the chain every time.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // World scale as the product of the local scales up the chain.
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Directions ignore scale; vectors do not.
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;

    // Rotate about the object's own axes (Space::Self) or the world's, by Euler degrees.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    // Turns forward toward the target, keeping up as close to worldUp as it can.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));

    Transform* parent() const { return parent_; }
    Transform& root();
    // With worldPositionStays the world pose is kept and the local one recomputed; without it
    // the local pose is kept. A transform cannot become a child of itself or of a descendant.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    // A direct child by name, or a path of names such as "Body/Mast 1"; null when absent.
    Ref<Transform> Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class Scene;
    void DetachFromParent();
    // This transform and every one below it compute their world values afresh on the next read.
    // Each value is brought up to date on its own, together with the same value above it, so a
    // stale value's descendants have it stale too, and the walk stops where all are stale.
    void Invalidate();
    void UpdateRotationAndScale() const;
    void UpdateMatrix() const;
    void UpdateInverse() const;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // Which of the kept world values below are out of date.
    enum Stale : unsigned { kRotationAndScale = 1, kMatrix = 2, kInverse = 4, kAll = 7 };

    mutable Matrix4x4 localToWorld_{1.0f};
    mutable Matrix4x4 worldToLocal_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1.0f};
    mutable unsigned stale_ = kAll;
};

}  // namespace engine
