/*
 * Combines a body's solid parts into one centre of mass, a set of principal axes and the moments
 * about them. Mass is shared by volume, the parts' tensors are summed about the common centre, and
 * the sum is diagonalized because Bullet takes only three moments in the body's own frame.
 */
#include "engine/physics/MassFrame.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

// A part's inertia about `pivot`, in the body frame.
btMatrix3x3 InertiaAbout(const BodyPart& part, float mass, const Vector3& pivot) {
    Vector3 moments = part.shape.Inertia(mass);
    btMatrix3x3 rotation(ToBullet(part.pose.rotation));
    btMatrix3x3 local = btMatrix3x3::getIdentity().scaled(ToBullet(moments));
    // Turns the diagonal tensor from the part's axes to the body's.
    btMatrix3x3 tensor = rotation * local * rotation.transpose();
    // Parallel axes: m (|d|^2 E - d d^T).
    btVector3 d = ToBullet(part.pose.position - pivot);
    btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),  //
                      -d.y() * d.x(), d.dot(d) - d.y() * d.y(), -d.y() * d.z(),  //
                      -d.z() * d.x(), -d.z() * d.y(), d.dot(d) - d.z() * d.z());
    return tensor + shift * btScalar(mass);
}

}  // namespace

MassFrame MassFrame::Of(const std::vector<BodyPart>& parts, float mass) {
    float volume = 0.0f;
    for (const BodyPart& part : parts)
        volume += part.shape.Volume();
    // The fallback is 0.4 m r^2 with r = 0.5.
    if (parts.empty() || volume <= 0.0f) return {Pose{}, Vector3(0.1f * mass)};
    // PhysicsBody::Rebuild relies on the frame being exactly the part's pose here, as it then uses
    // the shape without an offset.
    if (parts.size() == 1) return {parts.front().pose, parts.front().shape.Inertia(mass)};

    // Volumes 1 and 3 at x = 0 and x = 4 put the centre at x = 3.
    Vector3 center(0.0f);
    for (const BodyPart& part : parts)
        center += part.pose.position * (part.shape.Volume() / volume);
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const BodyPart& part : parts) {
        tensor = tensor + InertiaAbout(part, mass * part.shape.Volume() / volume, center);
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    // Afterwards the moments stand on the tensor's diagonal and axes holds the rotation they
    // belong to.
    tensor.diagonalize(axes, btScalar(1e-5), 20);
    btQuaternion rotation;
    axes.getRotation(rotation);
    // A flat or thin layout may have a zero moment, which the solver cannot divide by.
    float floor = 1e-6f * mass;
    Vector3 moments(std::max<float>(tensor[0][0], floor), std::max<float>(tensor[1][1], floor),
                    std::max<float>(tensor[2][2], floor));
    return {Pose{center, FromBullet(rotation)}, moments};
}

}  // namespace engine
