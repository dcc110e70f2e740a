/*
 * Turns the contacts standing after a step into hook calls. Gather builds a sorted list of
 * touching pairs, Compare merges it with the last step's list into events, and Deliver sends each
 * event to both sides with the signs turned for the second. Forget takes a destroyed collider's
 * pairs out of that history and queues their exits, which go out ahead of the ordinary events.
 * Both lists must stay sorted by instance id and free of duplicates, or the merge would report
 * false enters and exits.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletShape.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/runtime/World.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Orders pairs by instance ids rather than by addresses, so delivery order does not depend on
// where objects were allocated.
template <class Pair>
bool Before(const Pair& a, const Pair& b) {
    if (a.first->instanceId() != b.first->instanceId()) {
        return a.first->instanceId() < b.first->instanceId();
    }
    return a.second->instanceId() < b.second->instanceId();
}

// Reads the velocity kept on the Rigidbody component. A collider without a body counts as standing
// still.
Vector3 VelocityOf(const Collider& collider) {
    Ref<Rigidbody> body = collider.attachedRigidbody();
    return body ? body->velocity() : Vector3(0.0f);
}

// Every behaviour on the collider's own object and, if it is another one, on its body's object.
std::vector<Ref<Behaviour>> ReceiversOf(const Collider& collider) {
    GameObject& own = collider.gameObject();
    std::vector<Ref<Behaviour>> receivers = own.GetComponents<Behaviour>();
    Ref<Rigidbody> body = collider.attachedRigidbody();
    if (body && &body->gameObject() != &own) {
        std::vector<Ref<Behaviour>> more = body->gameObject().GetComponents<Behaviour>();
        receivers.insert(receivers.end(), more.begin(), more.end());
    }
    return receivers;
}

}  // namespace

// Gather and Compare finish reading the manifolds before the first hook runs, because a hook may
// destroy colliders and with them the contacts. By then Compare has also made this step's pairs
// the history, so a collider destroyed inside an enter hook still has an exit queued by Forget.
void ContactTracker::Update(btCollisionWorld& collisionWorld) {
    Gather(collisionWorld);
    Compare();
    DeliverExitsOfDestroyed();
    // Hooks may destroy colliders (which edits previous_), never the events themselves.
    for (const Event& event : events_)
        Deliver(event);
    events_.clear();
}

void ContactTracker::Gather(btCollisionWorld& collisionWorld) {
    current_.clear();
    // Manifolds come from the pairs' algorithms, which leaves out Bullet's speculative
    // contacts: those name no collider of a compound and may never touch at all.
    btBroadphasePairArray& pairs = collisionWorld.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        if (!pairs[i].m_algorithm) continue;
        // The algorithm appends to the array, so the previous pair's manifolds must be dropped
        // first.
        manifolds_.resize(0);
        pairs[i].m_algorithm->getAllContactManifolds(manifolds_);
        for (int m = 0; m < manifolds_.size(); ++m) {
            const btPersistentManifold& manifold = *manifolds_[m];
            // Overlapping bounding boxes can hold a manifold whose shapes do not touch.
            if (manifold.getNumContacts() == 0) continue;
            // One manifold holds the contacts of one pair of shapes.
            const btManifoldPoint& point = manifold.getContactPoint(0);
            Collider* a = ColliderOf(*manifold.getBody0(), point.m_index0);
            Collider* b = ColliderOf(*manifold.getBody1(), point.m_index1);
            if (!a || !b || a == b) continue;
            bool trigger = PhysicsDispatcher::RoleOf(*manifold.getBody0()).trigger ||
                           PhysicsDispatcher::RoleOf(*manifold.getBody1()).trigger;
            // Bullet may list the two bodies in either order. A fixed order makes the same pair
            // compare equal from step to step.
            if (b->instanceId() < a->instanceId()) std::swap(a, b);
            current_.push_back(Touch{a, b, &manifold, trigger});
        }
    }
    // Sorting puts duplicates side by side for std::unique and gives Compare the order it merges
    // by. Two colliders that meet through several manifolds keep just the first one found, and its
    // contacts are the ones reported.
    std::stable_sort(current_.begin(), current_.end(), Before<Touch>);
    auto same = [](const Touch& x, const Touch& y) {
        return x.first == y.first && x.second == y.second;
    };
    current_.erase(std::unique(current_.begin(), current_.end(), same), current_.end());
}

// Walks both sorted lists at once. A pair only in the old list ended, one only in the new list
// began, and one in both makes no event. With pairs (1,2), (1,5) before and (1,5), (3,4) now,
// (1,2) exits, (1,5) is skipped and (3,4) enters.
void ContactTracker::Compare() {
    events_.clear();
    auto before = previous_.begin();
    auto now = current_.begin();
    while (before != previous_.end() || now != current_.end()) {
        if (now == current_.end() || (before != previous_.end() && Before(*before, *now))) {
            events_.push_back(
                MakeEvent(before->trigger ? Kind::TriggerExit : Kind::CollisionExit, *before));
            ++before;
        } else if (before == previous_.end() || Before(*now, *before)) {
            events_.push_back(
                MakeEvent(now->trigger ? Kind::TriggerEnter : Kind::CollisionEnter, *now));
            ++now;
        } else {
            ++before;
            ++now;
        }
    }
    // Kind is declared with both exits ahead of both enters, so sorting by it delivers endings
    // first. The stable sort keeps the pair order within a kind.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.kind < b.kind; });
    // The manifold pointers carried into previous_ go stale with the next step. They are never
    // followed, since an exit leaves MakeEvent before reaching its manifold.
    previous_.swap(current_);
}

ContactTracker::Event ContactTracker::MakeEvent(Kind kind, const Touch& touch) const {
    Event event{kind, touch.first,   touch.second,
                {},   Vector3(0.0f), VelocityOf(*touch.first) - VelocityOf(*touch.second)};
    // Only this step's manifolds are still standing: an exit's is gone, and a trigger has none
    // worth reporting.
    if (kind != Kind::CollisionEnter) return event;
    const btPersistentManifold& manifold = *touch.manifold;
    // Gather may have swapped the pair, so the side is found again from the manifold.
    bool firstIsBody0 =
        ColliderOf(*manifold.getBody0(), manifold.getContactPoint(0).m_index0) == touch.first;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // Bullet's normal points from body 1 toward body 0.
        Vector3 normal = FromBullet(point.m_normalWorldOnB);
        // Normals are kept pointing toward the first collider, and Deliver negates them for the
        // second.
        if (!firstIsBody0) normal = -normal;
        Vector3 where =
            0.5f * FromBullet(point.getPositionWorldOnA() + point.getPositionWorldOnB());
        event.contacts.push_back(ContactPoint{where, normal, point.getDistance()});
        // Sums the normal impulses only; friction is not included.
        event.impulse += normal * point.getAppliedImpulse();
    }
    return event;
}

void ContactTracker::Deliver(const Event& event) {
    std::vector<ContactPoint> turned = event.contacts;
    for (ContactPoint& contact : turned)
        contact.normal = -contact.normal;
    Send(event.kind, *event.first, *event.second, event.contacts, event.impulse,
         event.relativeVelocity);
    Send(event.kind, *event.second, *event.first, std::move(turned), -event.impulse,
         -event.relativeVelocity);
}

void ContactTracker::Send(Kind kind, Collider& self, Collider& other,
                          std::vector<ContactPoint> contacts, const Vector3& impulse,
                          const Vector3& relativeVelocity) {
    // The list is taken before any hook runs, so behaviours added by a hook do not hear this
    // event, and destroyed ones read as null.
    std::vector<Ref<Behaviour>> receivers = ReceiversOf(self);
    if (receivers.empty()) return;
    bool enter = kind == Kind::TriggerEnter || kind == Kind::CollisionEnter;
    bool trigger = kind == Kind::TriggerEnter || kind == Kind::TriggerExit;
    Collision collision{other, other.attachedRigidbody(), std::move(contacts), relativeVelocity,
                        impulse};
    const char* hook = trigger ? (enter ? "OnTriggerEnter" : "OnTriggerExit")
                               : (enter ? "OnCollisionEnter" : "OnCollisionExit");
    for (const Ref<Behaviour>& receiver : receivers) {
        // A hook earlier in the list may have destroyed or deactivated it.
        Behaviour* behaviour = receiver.Get();
        if (!behaviour || !behaviour->gameObject().activeInHierarchy()) continue;
        world_.Guard(*behaviour, hook, [&] {
            if (trigger) {
                enter ? behaviour->OnTriggerEnter(other) : behaviour->OnTriggerExit(other);
            } else {
                enter ? behaviour->OnCollisionEnter(collision)
                      : behaviour->OnCollisionExit(collision);
            }
        });
    }
}

// Dropping the pairs here stops Compare from reporting the same exits a second time. No hook runs
// inside this call, so it can be made in the middle of a destruction or of a delivery.
void ContactTracker::Forget(Collider& collider) {
    std::erase_if(previous_, [&](const Touch& touch) {
        if (touch.first != &collider && touch.second != &collider) return false;
        Collider* survivor = touch.first == &collider ? touch.second : touch.first;
        destroyedExits_.push_back(DestroyedExit{survivor, &collider, touch.trigger});
        return true;
    });
}

void ContactTracker::DeliverExitsOfDestroyed() {
    // Exit hooks may destroy more colliders, whose exits join the queue.
    while (!destroyedExits_.empty()) {
        // Hooks can append to destroyedExits_ through Forget, which would invalidate an iteration
        // over it, so the queue is swapped out first.
        std::vector<DestroyedExit> batch;
        batch.swap(destroyedExits_);
        for (const DestroyedExit& exit : batch) {
            // Both sides of a pair may have been destroyed. The check reads the raw pointer, so a
            // destroyed collider must stay in memory until its exits are delivered.
            if (!exit.survivor->alive()) continue;
            // The destroyed side counts as still, which leaves the survivor's own velocity as the
            // relative one.
            Send(exit.trigger ? Kind::TriggerExit : Kind::CollisionExit, *exit.survivor,
                 *exit.destroyed, {}, Vector3(0.0f), VelocityOf(*exit.survivor));
        }
    }
}

}  // namespace engine
