/*
 * Keeps a node's local position, rotation and scale and derives world values from them on demand.
 * Setters store local values, first turning world input into the parent's space, and Invalidate
 * marks the caches of the node and its descendants stale. World getters refresh the caches they
 * need, climbing through stale parents before computing the node's own value. SetParent and
 * DetachFromParent keep the parent pointer and the parent's child list in step, and SetParent also
 * has the scene recompute the active flags.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/math/Vector.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/World.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    Invalidate();
}
void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalized on each write, so rounding errors do not pile up over repeated Rotate calls.
    localRotation_ = glm::normalize(rotation);
    Invalidate();
}
void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    Invalidate();
}
Vector3 Transform::localEulerAngles() const {
    return EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Euler(degrees));
}

// Goes through the parent's matrix, so reading a position does not rebuild this node's own matrix.
Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    UpdateRotationAndScale();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // wanted rotation.
    SetLocalRotation(parent_ ? Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::eulerAngles() const {
    return EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Euler(degrees));
}

Vector3 Transform::lossyScale() const {
    UpdateRotationAndScale();
    return worldScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    UpdateMatrix();
    return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    UpdateInverse();
    return worldToLocal_;
}

void Transform::UpdateRotationAndScale() const {
    if (!(stale_ & kRotationAndScale)) return;
    if (parent_) {
        parent_->UpdateRotationAndScale();
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        // Multiplied axis by axis: a parent scale of 2 and a local scale of 3 give 6. Skew from
        // rotated nodes under unevenly scaled parents shows only in the matrix.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ &= ~kRotationAndScale;
}

void Transform::UpdateMatrix() const {
    if (!(stale_ & kMatrix)) return;
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(Matrix4x4(1.0f), localScale_);
    if (parent_) {
        parent_->UpdateMatrix();
        localToWorld_ = parent_->localToWorld_ * local;
    } else {
        localToWorld_ = local;
    }
    stale_ &= ~kMatrix;
}

void Transform::UpdateInverse() const {
    if (!(stale_ & kInverse)) return;
    UpdateMatrix();
    worldToLocal_ = glm::inverse(localToWorld_);
    stale_ &= ~kInverse;
}

void Transform::Invalidate() {
    // Stopping here misses nothing: refreshing a child's rotation or matrix refreshes the parent's
    // as well, so below a node with all flags stale every descendant is fully stale too.
    if (stale_ == kAll) return;
    stale_ = kAll;
    for (Transform* child : children_)
        child->Invalidate();
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // The 1 makes the matrix apply its translation; TransformVector passes 0 to leave it out.
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion turn = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplied on the right, the turn acts about the node's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion turn = AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(position() +
                (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    if (SqrMagnitude(direction) < kNormalizeEpsilon * kNormalizeEpsilon) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

Transform& Transform::root() {
    Transform* node = this;
    while (node->parent_)
        node = node->parent_;
    return *node;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the walks up the parents and down the children endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        world().log().Error("cannot parent " + gameObject().DebugName() + " under its own child " +
                            parent->gameObject().DebugName());
        return;
    }
    // Read before detaching, because all three are derived through the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Invalidate();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 6 under a parent scale of 2 gives a local 3; a parent axis of 0
            // gives 0 and avoids the division. This writes the field directly, hence the
            // Invalidate after the loop.
            localScale_[axis] =
                parentScale[axis] != 0.0f ? worldScale[axis] / parentScale[axis] : 0.0f;
        }
        Invalidate();
    }
    gameObject().scene().HierarchyChanged(gameObject());
}

// Leaves the local values as they are and does not tell the scene; SetParent does that once the
// new parent is in place.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Invalidate();
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("child " + std::to_string(index) + " of " +
                                gameObject().DebugName() + " out of range");
    }
    return *children_[static_cast<size_t>(index)];
}

// "Zone 1/Ship" takes the first child named "Zone 1", then the first "Ship" under it, and never
// goes back to try a second "Zone 1". An empty path gives null, not this node.
Ref<Transform> Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : node->children_) {
            if (child->gameObject().name == name) {
                next = child;
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return Ref<Transform>(const_cast<Transform*>(node == this ? nullptr : node));
}

// The walk starts at the node itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->parent_) {
        if (node == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
