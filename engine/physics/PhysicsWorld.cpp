#include "engine/physics/PhysicsWorld.h"

// Sections, in order:
//   helpers: Bullet's pool sizes, the combined materials, collider poses, the entry lists
//   the ray cast's layer filter
//   Impl: the entries of bodies, colliders and joints beside Bullet's world
//   before a step: bringing Bullet up to date with the scene (colliders, bodies, joints, the
//     bodies a joint keeps apart)
//   after a step: writing moved bodies back to their transforms, parents first
//   the public face: gravity, bounce threshold, the layer matrix, the ray cast
//   the step and its events
//   registration of components, from their Awake and OnDestroy

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/math/Vector.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletShape.h"
#include "engine/physics/ColliderObject.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointLink.h"
#include "engine/physics/MassFrame.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// ---- Helpers ----

// Bullet's pools of contact manifolds and collision algorithms start at 4096 each, about 4 MiB
// held for the life of the world. Our scenes keep few bodies touching or near at once (the bot's
// runs to level 150 peak at 10 manifolds and 17 overlapping pairs), and past a full pool Bullet
// takes more from the heap, so the pools hold a busy scene with room to spare, not the worst.
constexpr int kContactPool = 64;

// Bullet allocates both pools in the configuration's constructor, so the sizes have to be ready
// before that runs.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kContactPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPool;
    return info;
}

// Far beyond the game's world, and short enough for Bullet's single precision.
constexpr float kLongestRay = 10000.0f;

// Bullet multiplies the two sides' materials; scene values are tuned for their average.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Friction 0.2 against 0.6 gives 0.4 here, where a product would give 0.12.
    return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    // A restitution of 1 against 0 gives 0.5, where a product would lose the bounce altogether.
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

// The collider's centre and axes in the unscaled frame of its body's transform, built from the
// local values up the chain, so that the body's own motion leaves it bit for bit the same.
Pose PartPose(const Collider& collider, const Transform& bodyTransform) {
    // Each turn of the loop carries the point from a node's frame into its parent's: scale,
    // rotate, then shift. A centre of 0.5 along x on a child at 1 with scale 2 becomes 1 + 2 * 0.5
    // = 2. The body's transform must be the collider's own or one of its ancestors, or the walk
    // would run off the root; when it is the collider's own, the loop does not run and the
    // rotation stays identity.
    Vector3 position = collider.center;
    Quaternion rotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Transform* node = &collider.transform(); node != &bodyTransform;
         node = node->parent()) {
        position = node->localPosition() + node->localRotation() * (node->localScale() * position);
        rotation = node->localRotation() * rotation;
    }
    // The body's scale goes in last, because the frame returned is unscaled: a point at 2 along x
    // under a body scale of 3 ends at 6.
    return {bodyTransform.lossyScale() * position, rotation};
}

// For static colliders and triggers, which are placed in the world themselves and not inside a
// body's shape.
Pose WorldPose(const Collider& collider) {
    return {collider.transform().TransformPoint(collider.center), collider.transform().rotation()};
}

// A root has depth 0 and its child 1, so sorting by depth puts parents before their children.
int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* node = transform.parent(); node; node = node->parent())
        ++depth;
    return depth;
}

// Callers rely on this before they shift by a layer or index layerMasks with it.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsWorld::kLayerCount;
}

// Keeps `entries` in creation order.
template <class Entry, class Component>
void InsertInOrder(std::vector<Entry>& entries, Component& component) {
    // Finds the first entry whose id is not lower, so that inserting there keeps the order: a new
    // 8 among 3, 7 and 9 goes before the 9. Inserting may move the entries, so no pointer to one
    // may be held across a registration.
    auto at = std::lower_bound(
        entries.begin(), entries.end(), component.instanceId(),
        [](const Entry& entry, std::uint64_t id) { return entry.component->instanceId() < id; });
    ENGINE_ASSERT(at == entries.end() || at->component != &component,
                  "a physics component registered twice");
    entries.insert(at, Entry{&component});
}

// Components register from their Awake and unregister from their OnDestroy, so by the end of a
// frame no entry is left whose component is destroyed and about to be freed.
template <class Entry>
void AssertNoneDestroyed(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        ENGINE_ASSERT(entry.component->alive(),
                      "a destroyed physics component is still registered");
    }
}

// Relies on the order that InsertInOrder keeps. For an id that is absent the search lands on the
// next higher one or on the end, hence the final check of the address; the result is then null.
// The pointer is good only until the list next grows or shrinks.
template <class Entry>
Entry* FindEntry(std::vector<Entry>& entries, const Object& component) {
    auto at = std::lower_bound(
        entries.begin(), entries.end(), component.instanceId(),
        [](const Entry& entry, std::uint64_t id) { return entry.component->instanceId() < id; });
    return at != entries.end() && at->component == &component ? &*at : nullptr;
}

// ---- The ray cast's layer filter ----

// Only solid colliders whose object's layer is in the mask; compounds name the child they hit.
class LayerRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask) {
        // The default cast against convex shapes can be a centimetre out.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Takes the place of Bullet's two-way group and mask test. Only the object's own layer bit
    // counts, so layers that ignore each other's collisions can still be hit by a ray.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask_) != 0 &&
               !PhysicsDispatcher::RoleOf(*object).trigger;
    }

    // Returning the current fraction without calling the base class leaves the ray's reach
    // unchanged, so an object with no known collider is passed through. A hit that is taken
    // shortens the ray, so a later hit can only be as near or nearer, and the collider stored last
    // belongs to the closest one.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        // For a compound, Bullet reports the child's index in m_triangleIndex; -1 is passed when
        // there is no local shape information.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* hit = ColliderOf(*result.m_collisionObject, child);
        if (!hit) return m_closestHitFraction;
        collider = hit;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }

    Collider* collider = nullptr;

private:
    std::uint32_t layerMask_;
};

}  // namespace

// ---- Impl: the entries beside Bullet's world ----

struct PhysicsWorld::Impl {
    struct BodyEntry {
        Rigidbody* component;
        std::unique_ptr<PhysicsBody> simulated{};  // while the body's object is active
        std::vector<BodyPart> parts{};             // gathered for the coming step
    };
    struct ColliderEntry {
        Collider* component;
        std::unique_ptr<ColliderObject> object{};  // while it is a static collider or a trigger
    };
    struct JointEntry {
        Joint* component;
        // Neither pointer owns its body. Both point into BodyEntry::simulated, so StopSimulating
        // has to detach the joint before that body is freed.
        PhysicsBody* own = nullptr;
        PhysicsBody* connected = nullptr;
        bool attached = false;
        bool heldBody = false;  // it has been attached to a connected body
        bool warnedNoBody = false;
    };

    explicit Impl(World& world) : world(world), contacts(world) {
        // These two callbacks are globals in Bullet, so setting them affects every Bullet world in
        // the process.
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
        dynamics.setGravity(ToBullet(gravity));
        // Fast balls keep their bounce when continuous detection stops them.
        dynamics.setApplySpeculativeContactRestitution(true);
        layerMasks.fill(kAllLayers);
    }

    // Layer 3 gives the group 1u << 3 = 8 and the mask stored for layer 3. The clamp keeps the
    // shift and the index in range, so a layer of -1 is treated as 0.
    CollisionFilter FilterOf(const GameObject& object) const {
        int layer = std::clamp(object.layer, 0, kLayerCount - 1);
        return {static_cast<int>(1u << layer), static_cast<int>(layerMasks[layer])};
    }

    // Null both for a body that is not registered and for one that is not being simulated;
    // SyncJoints treats the two alike.
    PhysicsBody* SimulatedOf(const Rigidbody& body) {
        BodyEntry* entry = FindEntry(bodies, body);
        return entry ? entry->simulated.get() : nullptr;
    }

    // Picks parts by the same tests as SyncColliders, but for one body and without touching any
    // entry, so MassFrameOf can use it outside a step. It walks every registered collider.
    std::vector<BodyPart> PartsOf(const Rigidbody& body) const {
        std::vector<BodyPart> parts;
        for (const ColliderEntry& entry : colliders) {
            const Collider& collider = *entry.component;
            if (!collider.enabled || collider.isTrigger ||
                !collider.gameObject().activeInHierarchy() ||
                collider.attachedRigidbody().Get() != &body) {
                continue;
            }
            parts.push_back(
                {entry.component, collider.Shape(), PartPose(collider, body.transform())});
        }
        return parts;
    }

    // ---- Before a step: Bullet brought up to date with the scene ----

    void Sync(float seconds) {
        SyncColliders();
        SyncBodies(seconds);
        SyncJoints();
        SyncSeparatedBodies();
    }

    void SyncColliders() {
        for (ColliderEntry& entry : colliders) {
            Collider& collider = *entry.component;
            if (!collider.enabled || !collider.gameObject().activeInHierarchy()) {
                // Its body, if it has one, simply gets no part from this collider in the coming
                // step.
                entry.object.reset();
                continue;
            }
            Rigidbody* body = collider.attachedRigidbody().Get();
            BodyEntry* owner = body ? FindEntry(bodies, *body) : nullptr;
            // A collider whose Rigidbody is not registered here is handled as if it had none.
            if (!owner) body = nullptr;
            // A solid collider of a body takes part through the body's own shape. The reset covers
            // one that was static or a trigger until now, which would otherwise be in the world
            // twice.
            if (owner && !collider.isTrigger) {
                entry.object.reset();
                owner->parts.push_back(
                    {&collider, collider.Shape(), PartPose(collider, body->transform())});
                continue;
            }
            // What is left are triggers, with or without a body, and solid colliders without one.
            // These need a Bullet object of their own, which is kept from step to step and updated
            // in place.
            if (!entry.object) entry.object = std::make_unique<ColliderObject>(collider, dynamics);
            ObjectRole role{body, collider.isTrigger, body && !body->isKinematic};
            entry.object->Sync(collider.Shape(), WorldPose(collider),
                               FilterOf(collider.gameObject()), role);
        }
    }

    void SyncBodies(float seconds) {
        for (BodyEntry& entry : bodies) {
            Rigidbody& body = *entry.component;
            if (body.gameObject().activeInHierarchy()) {
                // Made on the first step that finds the object active, and made anew if it was
                // deactivated in between.
                if (!entry.simulated)
                    entry.simulated = std::make_unique<PhysicsBody>(body, dynamics);
                entry.simulated->Sync(entry.parts, FilterOf(body.gameObject()), gravity, seconds);
            } else {
                StopSimulating(entry);
            }
            // SyncColliders appends to this list on every step, so parts left in it would be added
            // a second time. An inactive body's list is emptied as well; clearing keeps the memory
            // for the next step.
            entry.parts.clear();
        }
    }

    // Joints let go first, because detaching builds a link from both bodies and an attached entry
    // would be left pointing at a freed one. The joints stay registered, so SyncJoints can attach
    // them again if the body comes back.
    void StopSimulating(BodyEntry& entry) {
        if (!entry.simulated) return;
        for (JointEntry& joint : joints) {
            PhysicsBody* body = entry.simulated.get();
            if (joint.attached && (joint.own == body || joint.connected == body)) Detach(joint);
        }
        entry.simulated.reset();
    }

    void SyncJoints() {
        for (JointEntry& entry : joints) {
            Joint& joint = *entry.component;
            PhysicsBody* own = nullptr;
            PhysicsBody* connected = nullptr;
            bool wanted = false;
            if (joint.gameObject().activeInHierarchy()) {
                Ref<Rigidbody> ownBody = joint.GetComponent<Rigidbody>();
                // The flag limits this to one warning per registration, as the check runs on every
                // step.
                if (!ownBody && !entry.warnedNoBody) {
                    entry.warnedNoBody = true;
                    world.log().Warning("a joint needs a Rigidbody on its own object: " +
                                        joint.DebugName());
                }
                own = ownBody ? SimulatedOf(*ownBody) : nullptr;
                const Rigidbody* other = joint.connectedBody.Get();
                connected = other ? SimulatedOf(*other) : nullptr;
                // With a connected body named, it must be simulated and must not be the joint's
                // own. With none named, the joint is attached without one only if it has never
                // held a body, so a joint whose connectedBody has since become null stays loose
                // and is not pinned in place.
                wanted = own && (other ? connected && connected != own : !entry.heldBody);
            }
            // A change of either body also counts: the joint is released here and attached to the
            // new pair just below, within the same step.
            if (entry.attached && (!wanted || entry.own != own || entry.connected != connected)) {
                Detach(entry);
            }
            if (wanted && !entry.attached) Attach(entry, *own, connected);
            if (entry.attached) {
                JointLink link = LinkOf(entry);
                joint.BeforeStep(link);
            }
        }
    }

    // Needs entry.own to be set, so it may be called only after Attach has filled the entry in and
    // before Detach clears it.
    JointLink LinkOf(const JointEntry& entry) {
        return JointLink{*entry.own, entry.connected, dynamics, fixedBody};
    }

    void Attach(JointEntry& entry, PhysicsBody& own, PhysicsBody* connected) {
        // The entry is filled in before the component is called, since LinkOf reads both bodies
        // from it.
        entry.own = &own;
        entry.connected = connected;
        entry.attached = true;
        // Once true this is never cleared, even by Detach, and SyncJoints depends on that.
        entry.heldBody = entry.heldBody || connected;
        entry.component->ConfigureConnectedAnchor();
        JointLink link = LinkOf(entry);
        entry.component->Attach(link);
    }

    void Detach(JointEntry& entry) {
        // The link has to be built while the entry still names its bodies; clearing them first
        // would dereference a null pointer here.
        JointLink link = LinkOf(entry);
        entry.component->Detach(link);
        entry.own = entry.connected = nullptr;
        entry.attached = false;
    }

    // Bodies joined by a joint with enableCollision off must not touch; when that set changes,
    // the pairs involved drop what Bullet had cached for them.
    void SyncSeparatedBodies() {
        // Kept from step to step, so an unchanged set takes no memory.
        std::vector<PhysicsDispatcher::BodyPair>& pairs = separatedPairs;
        pairs.clear();
        for (const JointEntry& entry : joints) {
            if (entry.attached && entry.connected && !entry.component->enableCollision) {
                pairs.push_back(PhysicsDispatcher::PairOf(entry.own->component(),
                                                          entry.connected->component()));
            }
        }
        // The dispatcher looks pairs up by binary search, and the comparison and set difference
        // below need both lists in the same order. Two joints between the same bodies give the
        // same pair twice, so duplicates are dropped.
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        const std::vector<PhysicsDispatcher::BodyPair>& before = dispatcher.separatedBodies();
        if (pairs == before) return;
        // Holds the pairs that are in just one of the lists. If {1, 2} and {3, 4} were separated
        // before and {1, 2} and {5, 6} are now, it gets {3, 4} and {5, 6}.
        std::vector<PhysicsDispatcher::BodyPair> changed;
        std::set_symmetric_difference(pairs.begin(), pairs.end(), before.begin(), before.end(),
                                      std::back_inserter(changed));
        // `before` refers to the dispatcher's own list, so the difference has to be taken before
        // this call replaces it. The moved-from separatedPairs is cleared at the start of the next
        // pass.
        dispatcher.SetSeparatedBodies(std::move(pairs));
        btOverlappingPairCache* cache = dynamics.getPairCache();
        btBroadphasePairArray& overlapping = cache->getOverlappingPairArray();
        for (int i = 0; i < overlapping.size(); ++i) {
            const auto* a =
                static_cast<const btCollisionObject*>(overlapping[i].m_pProxy0->m_clientObject);
            const auto* b =
                static_cast<const btCollisionObject*>(overlapping[i].m_pProxy1->m_clientObject);
            const Rigidbody* bodyA = PhysicsDispatcher::RoleOf(*a).body;
            const Rigidbody* bodyB = PhysicsDispatcher::RoleOf(*b).body;
            if (bodyA && bodyB &&
                std::binary_search(changed.begin(), changed.end(),
                                   PhysicsDispatcher::PairOf(*bodyA, *bodyB))) {
                // Frees the pair's collision algorithm and the contact manifold with it, but
                // leaves the pair in the cache, so the loop's indices stay valid. Without this,
                // bodies that have just been separated would keep their old contacts, as the
                // dispatcher no longer has that pair processed.
                cache->cleanOverlappingPair(overlapping[i], &dispatcher);
            }
        }
    }

    // ---- After a step: moved bodies written back ----

    void WriteBack() {
        // Parents first, so a body under another moved body lands where Bullet put it.
        // Bodies of one depth keep their creation order; the list is kept from step to step,
        // so ordering it takes no memory.
        writeOrder.clear();
        for (BodyEntry& entry : bodies) {
            if (!entry.simulated) continue;
            writeOrder.push_back({Depth(entry.component->transform()),
                                  static_cast<int>(writeOrder.size()), entry.simulated.get()});
        }
        // std::sort may reorder equal elements, so the position in the list breaks ties. Entries
        // 0, 1 and 2 with depths 1, 0 and 1 come out as 1, 0, 2.
        std::sort(writeOrder.begin(), writeOrder.end(), [](const Write& a, const Write& b) {
            return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
        });
        for (const Write& write : writeOrder)
            write.body->WriteBack();
    }

    World& world;
    // The order of these members matters: `dynamics` keeps pointers to the configuration,
    // dispatcher, broadphase and solver, so they must be built before it and destroyed after it.
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    PhysicsDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    // A mass of 0 makes this a static body in Bullet. Every JointLink carries a reference to it.
    btRigidBody fixedBody{0.0f, nullptr, nullptr};
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, kLayerCount> layerMasks{};
    // Set after each step, when bodies have moved but their bounds have not, and cleared by the
    // first Raycast that refreshes them.
    bool aabbsStale = false;
    ContactTracker contacts;
    // Destroyed before the Bullet world above, which their objects belong to.
    std::vector<BodyEntry> bodies;
    std::vector<ColliderEntry> colliders;
    std::vector<JointEntry> joints;
    // The body pointer is borrowed and good only during one WriteBack, which refills the list
    // before using it.
    struct Write {
        int depth;
        int order;
        PhysicsBody* body;
    };
    std::vector<Write> writeOrder;
    std::vector<PhysicsDispatcher::BodyPair> separatedPairs;
};

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
PhysicsWorld::~PhysicsWorld() = default;

// ---- The public face ----

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}
void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // Reaches the bodies at the next step, when SyncBodies passes it to each of them.
    impl_->gravity = gravity;
}

float PhysicsWorld::bounceThreshold() const {
    return impl_->dynamics.getSolverInfo().m_restitutionVelocityThreshold;
}
void PhysicsWorld::SetBounceThreshold(float metresPerSecond) {
    // Lives only in Bullet's solver settings; contacts that close more slowly than this get no
    // bounce.
    impl_->dynamics.getSolverInfo().m_restitutionVelocityThreshold = metresPerSecond;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        impl_->world.log().Error("IgnoreLayerCollision: layers are 0-31, not " + std::to_string(a) +
                                 " and " + std::to_string(b));
        return;
    }
    // Both masks change, which keeps the table symmetric: ignoring layers 2 and 5 clears bit 5 in
    // mask 2 and bit 2 in mask 5. FilterOf picks the new masks up at the next step.
    auto set = [ignore](std::uint32_t& mask, int layer) {
        mask = ignore ? mask & ~(1u << layer) : mask | (1u << layer);
    };
    set(impl_->layerMasks[a], b);
    set(impl_->layerMasks[b], a);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer out of range is reported as not ignored. One mask is enough to read, since
    // IgnoreLayerCollision writes both.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (impl_->layerMasks[a] & (1u << b)) == 0;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, std::uint32_t layerMask) {
    Vector3 unit = Normalized(direction);
    // An infinite maxDistance becomes 10000. Zero, negative and NaN distances come through the min
    // unchanged and are turned away below, where the negated comparison is what catches NaN.
    float length = std::min(maxDistance, kLongestRay);
    if (unit == Vector3(0.0f) || !(length > 0.0f)) return std::nullopt;
    // Several rays between two steps share one refresh. Poses are passed to Bullet by the sync in
    // Step, not here.
    if (impl_->aabbsStale) {
        // Bullet refreshes the bounds at the start of a step, before bodies move.
        impl_->dynamics.updateAabbs();
        impl_->aabbsStale = false;
    }
    btVector3 from = ToBullet(origin);
    btVector3 to = ToBullet(origin + unit * length);
    LayerRayCallback callback(from, to, layerMask);
    impl_->dynamics.rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.collider) return std::nullopt;
    // The ray runs for `length` along a unit direction, so the fraction scales straight to a
    // distance: 0.25 of a ray of 20 is 5.
    return RaycastHit{FromBullet(callback.m_hitPointWorld),
                      Normalized(FromBullet(callback.m_hitNormalWorld)),
                      callback.m_closestHitFraction * length, Ref<Collider>(callback.collider)};
}

// ---- The step and its events ----

void PhysicsWorld::Step(float seconds) {
    // Written as a negated comparison so that NaN returns here along with zero and negative steps.
    if (!(seconds > 0.0f)) return;
    impl_->Sync(seconds);
    // With 0 as the maximum number of substeps, Bullet takes a single step of exactly `seconds`
    // and does not split the time into fixed steps of its own.
    impl_->dynamics.stepSimulation(seconds, 0);
    impl_->aabbsStale = true;
    impl_->WriteBack();
    // Comes after WriteBack, so the components already hold this step's poses and velocities when
    // the contacts are handled.
    impl_->contacts.Update(impl_->dynamics);
}

// Has to run after the OnDestroy calls of the frame's destroyed components, since the assertions
// expect those to have unregistered.
void PhysicsWorld::DeliverExitsOfDestroyed() {
    impl_->contacts.DeliverExitsOfDestroyed();
    AssertNoneDestroyed(impl_->bodies);
    AssertNoneDestroyed(impl_->colliders);
    AssertNoneDestroyed(impl_->joints);
}

// ---- Registration ----

void PhysicsWorld::Register(Rigidbody& body) {
    InsertInOrder(impl_->bodies, body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    Impl::BodyEntry* entry = FindEntry(impl_->bodies, body);
    ENGINE_ASSERT(entry, "a rigidbody unregistered that was never registered");
    if (!entry) return;
    // Must come before the erase, which would otherwise free the body while attached joints still
    // point at it.
    impl_->StopSimulating(*entry);
    // FindEntry gives an address, so subtracting the start of the array turns it into the index to
    // erase.
    impl_->bodies.erase(impl_->bodies.begin() + (entry - impl_->bodies.data()));
}

void PhysicsWorld::Register(Collider& collider) {
    InsertInOrder(impl_->colliders, collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    Impl::ColliderEntry* entry = FindEntry(impl_->colliders, collider);
    ENGINE_ASSERT(entry, "a collider unregistered that was never registered");
    if (!entry) return;
    // The tracker and the simulated bodies may still refer to the collider, so both drop it before
    // its entry goes. Every simulated body is told, without relying on which one the collider is
    // attached to now.
    impl_->contacts.Forget(collider);
    for (Impl::BodyEntry& body : impl_->bodies) {
        if (body.simulated) body.simulated->Forget(collider);
    }
    // Also destroys the collider's own Bullet object, if it has one.
    impl_->colliders.erase(impl_->colliders.begin() + (entry - impl_->colliders.data()));
}

void PhysicsWorld::Register(Joint& joint) {
    InsertInOrder(impl_->joints, joint);
}

void PhysicsWorld::Unregister(Joint& joint) {
    Impl::JointEntry* entry = FindEntry(impl_->joints, joint);
    ENGINE_ASSERT(entry, "a joint unregistered that was never registered");
    if (!entry) return;
    // Detaching goes through the component and needs its entry, so it is done while both are still
    // there.
    if (entry->attached) impl_->Detach(*entry);
    impl_->joints.erase(impl_->joints.begin() + (entry - impl_->joints.data()));
}

MassFrame PhysicsWorld::MassFrameOf(const Rigidbody& body) const {
    Impl::BodyEntry* entry = FindEntry(impl_->bodies, body);
    // A simulated body answers with the frame it already has, so changes to colliders or mass
    // since the last sync do not show yet.
    if (entry && entry->simulated) return entry->simulated->massFrame();
    // Otherwise the frame is worked out afresh from the colliders and not stored. The mass is
    // raised to at least kMinimumMass, so a mass of 0 is never passed on.
    return MassFrame::Of(impl_->PartsOf(body), std::max(body.mass, Rigidbody::kMinimumMass));
}

}  // namespace engine
