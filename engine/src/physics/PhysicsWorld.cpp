/*
 * Keeps a record for each collider and rigid body, steps the solid ones in Bullet and answers
 * queries from its own grid and geometries. PhysicsWorld checks arguments and forwards to Impl,
 * which holds the state. A moved transform puts its collider on the `moved` list, and
 * SyncColliders applies that list before each step and query. A step then simulates, writes body
 * poses back to the transforms, syncs again, compares contacts and triggers with the last step and
 * finally runs handlers. The candidate and hit lists are shared scratch space, so results must be
 * copied out before the next query.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "physics/BodyRecord.h"
#include "physics/BulletConvert.h"
#include "physics/ColliderRecord.h"
#include "physics/ContactEvents.h"
#include "physics/MeshShapeData.h"
#include "physics/QueryGrid.h"

namespace engine {
using bullet::FromBt;
using bullet::ToBt;

namespace {

// Stored as the user index of Bullet objects. It tells SideOf and ColliderAt which record type the
// user pointer has to be cast to.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
// Manifold points nearer than this count as touching (Bullet keeps points a little apart too).
constexpr float kTouchDistance = 1e-3f;
// Long rays are walked through the query tree up to this length.
constexpr float kMaxRayLength = 1e6f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(float f) { return std::isfinite(f); }

// Instance ids give results a stable order, whereas the collider lists are reshuffled by every
// removal.
bool ById(const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; }

} // namespace

// Also serves as Bullet's pair filter, so that layers and body kinds are judged when a pair of
// bounds first overlaps.
struct PhysicsWorld::Impl : btOverlapFilterCallback {
    explicit Impl(PhysicsWorld& o) : owner(o) {
        // Bullet's step then refreshes the bounds of active objects only; whatever is moved by
        // hand while asleep needs updateSingleAabb.
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(this);
        // At first every layer collides with every other.
        for (uint32_t& row : layerMatrix) row = 0xFFFFFFFFu;
    }
    // The records are declared after `world` and so are destroyed before it. Their Bullet objects
    // have to leave the world here, while both still exist.
    ~Impl() override {
        // Components unregister on the way out; whatever is left (a world torn down early) goes here.
        for (auto& b : bodies) world.removeRigidBody(b->body.get());
        if (staticsJoined)
            for (auto& c : colliders)
                if (c->object) world.removeCollisionObject(c->object.get());
    }

    PhysicsWorld& owner;
    // The world keeps pointers to the configuration, dispatcher, broadphase and solver. Declared
    // after them, it is destroyed first.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    QueryGrid grid;
    // Shares its indices with colliderList: a record's listIndex is its place in both, so they
    // must be changed together.
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<ColliderRecord*> colliderList;  // the same, as plain pointers for whole scans
    std::vector<ColliderRecord*> triggerList;   // the triggers among them
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    size_t dynamicBodies = 0;  // the bodies that are not kinematic
    // Bit b of row a is set when layers a and b collide. IgnoreLayerCollision writes both rows,
    // which keeps the matrix symmetric.
    uint32_t layerMatrix[32];
    // Colliders whose transform moved or whose shape changed since their last sync (null: removed since).
    std::vector<ColliderRecord*> moved;
    // The batch a sync is working on. It trades storage with `moved`, so neither list has to grow
    // anew each step.
    std::vector<ColliderRecord*> syncing;
    // Static objects only ever meet dynamic bodies. Until the first one comes, they stay out of Bullet's
    // world: its step visits every object it holds (kinematic state, activation, islands, bounds), and a
    // walk of two hundred units with static hit volumes and no falling body would pay for each of them.
    // Once in, they stay: a body that comes and goes would otherwise move them all in and out again.
    bool staticsJoined = false;
    ContactEvents events;
    std::vector<ColliderRecord*> candidates;
    std::vector<ColliderRecord*> hits;
    std::vector<TriggerPair> foundTriggers;
    std::vector<ContactPair> foundContacts;

    // ---- pair filter ---------------------------------------------------------------------------

    struct Side {
        // Either the body or the collider is set, depending on the object's tag; the GameObject is
        // set in both cases.
        BodyRecord* body = nullptr;
        ColliderRecord* collider = nullptr;
        GameObject* object = nullptr;
    };
    static Side SideOf(const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == kBodyTag) {
            s.body = static_cast<BodyRecord*>(o->getUserPointer());
            s.object = &s.body->rigidbody->GetGameObject();
        } else {
            s.collider = static_cast<ColliderRecord*>(o->getUserPointer());
            s.object = &s.collider->collider->GetGameObject();
        }
        return s;
    }

    // Bullet asks this as two bounds begin to overlap. A pair needs at least one dynamic body, two
    // different GameObjects and layers that collide.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Side s0 = SideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        Side s1 = SideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        bool dyn0 = s0.body != nullptr && !s0.body->rigidbody->IsKinematic();
        bool dyn1 = s1.body != nullptr && !s1.body->rigidbody->IsKinematic();
        if (!dyn0 && !dyn1) return false;
        if (s0.object == s1.object) return false;
        return Collide(s0.object->Layer(), s1.object->Layer());
    }

    bool Collide(int a, int b) const {
        // A layer outside 0-31 has no row or bit in the matrix and collides with everything.
        if (a < 0 || a > 31 || b < 0 || b > 31) return true;
        return (layerMatrix[a] >> b) & 1u;
    }

    // Frees the collision algorithms and contact points Bullet has cached for the object's pairs,
    // so the next step works them out afresh. An object without a broadphase handle is not in the
    // world and has none.
    void CleanPairs(btCollisionObject* o) {
        if (o->getBroadphaseHandle() != nullptr)
            world.getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &dispatcher);
    }

    // ---- colliders -----------------------------------------------------------------------------

    BodyRecord* BodyOn(const GameObject& go) {
        // Only a body on the same GameObject counts; parents are not searched.
        for (auto& b : bodies)
            if (&b->rigidbody->GetGameObject() == &go) return b.get();
        return nullptr;
    }

    // Packs the sizes into one vector, so that a change of size is a single comparison. A capsule
    // of radius 0.5 with a segment of 1 along y gives (0.5, 1, 1). Meshes are compared by version
    // instead.
    static Vector3 DimsOf(const ColliderGeometry& g) {
        switch (g.kind) {
        case ColliderShape::Sphere: return {g.radius, 0, 0};
        case ColliderShape::Box: return g.box.half;
        case ColliderShape::Capsule: return {g.radius, (g.b - g.a).Magnitude(), static_cast<float>(g.axis)};
        case ColliderShape::Mesh: return {};
        }
        return {};
    }

    // Sizes are held above a small minimum, so a collider scaled to zero still gives Bullet a
    // shape with some extent. A mesh has no primitive and gives null.
    static std::unique_ptr<btCollisionShape> MakePrimitive(const ColliderGeometry& g) {
        switch (g.kind) {
        case ColliderShape::Sphere: return std::make_unique<btSphereShape>(std::max(g.radius, 1e-4f));
        case ColliderShape::Box: {
            Vector3 h = Vector3::Max(g.box.half, Vector3::One() * 1e-3f);
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // The margin must stay inside a thin box: a smallest half size of 0.01 gets 0.005,
            // while a half size of 1 gets the full 0.04.
            box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
            return box;
        }
        case ColliderShape::Capsule: {
            float r = std::max(g.radius, 1e-4f);
            // Bullet's capsule height is the distance between the two cap centres, which is the
            // length of the segment without the radius.
            float len = (g.b - g.a).Magnitude();
            if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(r, len);
            if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, len);
            return std::make_unique<btCapsuleShape>(r, len);
        }
        case ColliderShape::Mesh: return nullptr;
        }
        return nullptr;
    }

    // The offset is in the body's own axes. Rotation is left out because the compound turns with
    // the body.
    Vector3 ChildOffset(const ColliderRecord& r) const {
        return Vector3::Scale(r.collider->Center(), r.transform->LossyScale());
    }

    btTransform StandalonePose(const ColliderRecord& r) const {
        return ToBt(r.geometry.center, r.geometry.rotation);
    }

    // Gives a solid collider its own static object. The record must have no object in Bullet's
    // world at this point, as the assignment below would free it there. A shape left over from a
    // body is used again.
    void MakeStandalone(ColliderRecord& r) {
        const btCollisionShape* shape = nullptr;
        if (r.geometry.kind == ColliderShape::Mesh) {
            shape = r.geometry.mesh;
            auto* mesh = static_cast<MeshCollider*>(r.collider);
            // Remembered so that UpdateCollider can tell when the tree has been rebuilt and this
            // object still points at the old one.
            r.meshVersion = mesh->_data->version;
        } else {
            if (!r.shape) {
                r.shape = MakePrimitive(r.geometry);
                r.shapeDims = DimsOf(r.geometry);
            }
            shape = r.shape.get();
        }
        if (shape == nullptr) return;  // an empty mesh has nothing to collide with
        r.object = std::make_unique<btCollisionObject>();
        // Bullet wants a non-const pointer but does not own the shape; the record or the mesh data
        // keeps it alive.
        r.object->setCollisionShape(const_cast<btCollisionShape*>(shape));
        r.object->setWorldTransform(StandalonePose(r));
        r.object->setUserPointer(&r);
        r.object->setUserIndex(kColliderTag);
        r.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        if (staticsJoined) JoinWorld(r);
    }

    void JoinWorld(ColliderRecord& r) {
        // The groups let everything through, which leaves the decision to needBroadphaseCollision.
        world.addCollisionObject(r.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        // Static objects sleep so the step neither refreshes their bounds nor pairs them with each other.
        r.object->forceActivationState(ISLAND_SLEEPING);
    }

    // In the order they were made, as they would have entered one by one.
    void JoinStatics() {
        staticsJoined = true;
        std::vector<ColliderRecord*> statics;
        for (ColliderRecord* r : colliderList)
            if (r->object) statics.push_back(r);
        std::sort(statics.begin(), statics.end(), ById);
        for (ColliderRecord* r : statics) {
            // Moves made while the object was outside were not passed on. The pose must be right
            // before the object is added, since Bullet takes its bounds from it then.
            r->object->setWorldTransform(StandalonePose(*r));
            JoinWorld(*r);
        }
    }

    // The object leaves Bullet's world before it is freed. The primitive shape stays in the
    // record, ready for AttachToBody or a new object.
    void RemoveStandalone(ColliderRecord& r) {
        if (!r.object) return;
        if (staticsJoined) world.removeCollisionObject(r.object.get());
        r.object.reset();
        // With the object gone, nothing in Bullet points at the replaced trees any more.
        if (r.geometry.kind == ColliderShape::Mesh) static_cast<MeshCollider*>(r.collider)->_data->DropRetired();
    }

    // Makes the collider a child of the body's compound. The static object goes first, so the
    // collider is not in Bullet twice. Callers check SolidInBody beforehand, because a mesh would
    // get a null shape here.
    void AttachToBody(ColliderRecord& r, BodyRecord& b) {
        RemoveStandalone(r);
        if (!r.shape) {
            r.shape = MakePrimitive(r.geometry);
            r.shapeDims = DimsOf(r.geometry);
        }
        // ColliderAt reads this pointer to find which child of the compound a contact belongs to.
        r.shape->setUserPointer(&r);
        r.childOffset = ChildOffset(r);
        b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(r.childOffset)), r.shape.get());
        r.body = &b;
        b.children.push_back(&r);
        RefreshBodyShape(b);
    }

    // The compound does not own its children, so the shape survives and can be used again. Does
    // nothing for a collider without a body.
    void DetachFromBody(ColliderRecord& r) {
        BodyRecord* b = r.body;
        if (b == nullptr) return;
        b->compound->removeChildShape(r.shape.get());
        std::erase(b->children, &r);
        r.body = nullptr;
        RefreshBodyShape(*b);
    }

    bool SolidInBody(const ColliderRecord& r) const {
        return !r.trigger && r.geometry.kind != ColliderShape::Mesh;
    }

    // Triggers get no Bullet side at all. A mesh becomes a static object even when its GameObject
    // has a body.
    void PlaceSolid(ColliderRecord& r) {
        if (r.trigger) return;
        if (SolidInBody(r)) {
            if (BodyRecord* b = BodyOn(r.collider->GetGameObject())) {
                AttachToBody(r, *b);
                return;
            }
        }
        MakeStandalone(r);
    }

    // Sets up the record, then the lists, then the Bullet side. The geometry is built early
    // because PlaceSolid takes the shape's kind and sizes from it.
    void Add(Collider& c) {
        auto rec = std::make_unique<ColliderRecord>();
        ColliderRecord& r = *rec;
        r.collider = &c;
        r.transform = &c.GetTransform();
        r.id = c.InstanceId();
        r.trigger = c.IsTrigger();
        c.BuildGeometry(r.geometry);
        // Marks the current pose as applied, so the first sync has work only if the transform
        // changes after this.
        r.seenChange = r.transform->ChangeCount();
        r.shapeDirty = false;
        r.shapeScale = r.transform->LossyScale();
        // Set before the record starts watching the transform, since a move appends to this list.
        r.moved = &moved;
        r.transform->AddWatcher(r);
        grid.Insert(r);
        // The record lives on the heap, so pointers to it stay good while the vector that owns it
        // grows.
        c._record = &r;
        r.listIndex = static_cast<uint32_t>(colliders.size());
        colliders.push_back(std::move(rec));
        colliderList.push_back(&r);
        if (r.trigger) {
            r.triggerIndex = static_cast<uint32_t>(triggerList.size());
            triggerList.push_back(&r);
        }
        PlaceSolid(r);
    }

    // Takes the collider out of Bullet, the grid and the lists, then frees its record. A collider
    // that is not in the world is ignored, which also makes a second removal harmless.
    void Remove(Collider& c) {
        ColliderRecord* r = c._record;
        if (r == nullptr) return;
        // Kept aside, as the record is gone by the time the events need it.
        uint64_t id = r->id;
        DetachFromBody(*r);
        RemoveStandalone(*r);
        grid.Remove(*r);
        // The entry is blanked instead of erased, because other records remember their index in
        // this list. SyncColliders drops the blanks.
        if (r->movedIndex != ColliderRecord::NotMoved) moved[r->movedIndex] = nullptr;
        c._record = nullptr;
        // Swap with the last: the lists' order means nothing (results are sorted by id), and a pack
        // unloading removes many colliders at once.
        if (r->trigger) {
            triggerList[r->triggerIndex] = triggerList.back();
            triggerList[r->triggerIndex]->triggerIndex = r->triggerIndex;
            triggerList.pop_back();
        }
        // Removing index 1 of four moves the record at 3 into its place and sets that record's
        // listIndex to 1. If the record is itself the last, it trades places with itself and is
        // popped.
        uint32_t i = r->listIndex;
        colliders[i].swap(colliders.back());
        colliderList[i] = colliderList.back();
        colliderList[i]->listIndex = i;
        colliders.pop_back();  // the record goes here
        colliderList.pop_back();
        // Last, as it may run handlers that change the world again.
        events.ColliderRemoved(id);
    }

    // Brings the geometry and the grid up to date first, then only as much of the Bullet side as
    // changed. A child of a body is touched for a new size or offset; a standalone object is
    // rebuilt for a new shape or else just given its new pose.
    void UpdateCollider(ColliderRecord& r) {
        // Moving or turning only changes the pose: the shape's sizes are worked out again (and the Bullet
        // shape looked at) only when a size setting or the world scale changed, or for a mesh.
        Vector3 scale = r.transform->LossyScale();
        bool reshaped = r.shapeDirty || !Vector3::Identical(scale, r.shapeScale);
        r.shapeScale = scale;
        // Place handles spheres, boxes and capsules only, so a mesh goes through BuildGeometry
        // each time. That call rebuilds the tree only if it is out of date.
        if (reshaped || r.geometry.kind == ColliderShape::Mesh) r.collider->BuildGeometry(r.geometry);
        else r.geometry.Place(*r.transform);
        r.seenChange = r.transform->ChangeCount();
        r.shapeDirty = false;
        grid.Update(r);
        if (r.trigger) return;
        if (r.body != nullptr) {
            if (!reshaped) return;  // the body carries the pose
            BodyRecord& b = *r.body;
            Vector3 dims = DimsOf(r.geometry);
            Vector3 offset = ChildOffset(r);
            if (dims != r.shapeDims) {
                // The old shape has to leave the compound before the next line frees it.
                b.compound->removeChildShape(r.shape.get());
                r.shape = MakePrimitive(r.geometry);
                r.shapeDims = dims;
                r.shape->setUserPointer(&r);
                r.childOffset = offset;
                b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset)), r.shape.get());
                RefreshBodyShape(b);
            } else if (offset != r.childOffset) {
                r.childOffset = offset;
                // The child is looked up by its shape, because Bullet fills the gap of a removed
                // child with the last one and indices do not stay put.
                for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
                    if (b.compound->getChildShape(i) == r.shape.get())
                        b.compound->updateChildTransform(i, btTransform(btQuaternion::getIdentity(), ToBt(offset)));
                RefreshBodyShape(b);
            }
            return;
        }
        bool rebuild = false;
        if (r.geometry.kind == ColliderShape::Mesh) {
            auto* mesh = static_cast<MeshCollider*>(r.collider);
            // A mesh that was empty so far has no object; one that was rebuilt has a newer version
            // than its object was made with.
            rebuild = !r.object || r.meshVersion != mesh->_data->version;
        } else if (reshaped || !r.shape) {
            Vector3 dims = DimsOf(r.geometry);
            if (dims != r.shapeDims || !r.shape) {
                // The object points at the shape that the next line frees, so it must go first.
                RemoveStandalone(r);
                r.shape = MakePrimitive(r.geometry);
                r.shapeDims = dims;
                rebuild = true;
            }
        }
        if (rebuild) {
            RemoveStandalone(r);
            MakeStandalone(r);
            // RemoveStandalone returns early when there was no object, and retired trees would
            // then be left behind.
            if (r.geometry.kind == ColliderShape::Mesh) static_cast<MeshCollider*>(r.collider)->_data->DropRetired();
            return;
        }
        // Out of Bullet's world, the pose is set as the object joins it.
        if (r.object && staticsJoined) PushPose(r);
    }

    // Static objects sleep, so the step does not refresh their bounds; without the second call
    // Bullet would keep looking for them at the old place.
    void PushPose(ColliderRecord& r) {
        r.object->setWorldTransform(StandalonePose(r));
        world.updateSingleAabb(r.object.get());
    }

    // Every kinematic switch of a body in the world comes through ApplySettings.
    void CountDynamic(BodyRecord& b) {
        const bool dynamic = !b.rigidbody->IsKinematic();
        // The flag on the body records what was counted, so repeated calls with the same setting
        // leave the total alone.
        if (dynamic == b.countedDynamic) return;
        b.countedDynamic = dynamic;
        if (dynamic) ++dynamicBodies;
        else --dynamicBodies;
    }

    // How many places ahead of the current collider the sync asks for data.
    static constexpr size_t kAhead = 4;
    static void PrefetchLines(const void* p, size_t bytes, int write) {
        for (size_t off = 0; off < bytes; off += 64) {
            // The builtin needs a compile-time constant as its second argument, hence the two
            // calls.
            if (write != 0) __builtin_prefetch(static_cast<const char*>(p) + off, 1);
            else __builtin_prefetch(static_cast<const char*>(p) + off, 0);
        }
    }
    // What UpdateCollider reads and writes of a moved collider besides the record's first line.
    void Prefetch(const ColliderRecord& r) const {
        PrefetchLines(r.transform, sizeof(Transform) - sizeof(Matrix4x4), 0);  // all but its inverse matrix
        // Two cache lines, enough for placing a sphere or a capsule, as the layout of
        // ColliderGeometry arranges.
        PrefetchLines(&r.geometry, 128, 1);
        grid.Prefetch(r.gridSlot);
    }

    // Runs before every step and query; only the colliders listed as moved are visited.
    void SyncColliders() {
        if (moved.empty()) return;
        // Colliders that move from here on are listed in the now empty `moved` and wait for the
        // next sync.
        syncing.swap(moved);
        std::erase(syncing, nullptr);
        // The units moved since the last step were last touched a frame ago, and a paced frame finds them
        // out of the cache: each record, transform and grid slot is asked for a few places ahead, so that
        // their loads overlap instead of coming one after another.
        const size_t n = syncing.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(syncing[i + kAhead], 1);
            // Cleared for the whole batch before the updates begin. A record still marked as
            // listed would ignore any later move.
            syncing[i]->movedIndex = ColliderRecord::NotMoved;
        }
        // In the order of the collider list, as a scan of the whole list would meet them.
        std::sort(syncing.begin(), syncing.end(),
                  [](const ColliderRecord* x, const ColliderRecord* y) { return x->listIndex < y->listIndex; });
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) Prefetch(*syncing[i + kAhead]);
            ColliderRecord* r = syncing[i];
            if (r->shapeDirty || r->transform->ChangeCount() != r->seenChange) UpdateCollider(*r);
        }
        syncing.clear();
    }

    // ---- bodies --------------------------------------------------------------------------------

    void RefreshBodyShape(BodyRecord& b) {
        // The order matters: Bullet derives a compound's inertia from its bounds, so those are
        // worked out before the mass is applied.
        b.compound->recalculateLocalAabb();
        ApplyMass(b);
        if (b.body->isInWorld()) {
            world.updateSingleAabb(b.body.get());
            CleanPairs(b.body.get());
        }
    }

    void ApplyMass(BodyRecord& b) {
        Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        if (rb.IsKinematic()) {
            // Bullet treats zero mass as infinite, so contacts do not push a kinematic body.
            body.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            // An empty compound has no valid bounds to take an inertia from. Zero inertia means
            // that Bullet will not turn the body.
            if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(rb.Mass(), inertia);
            body.setMassProps(rb.Mass(), inertia);
        }
        body.updateInertiaTensor();
    }

    // Applies all settings of a body at once. The body is taken out and added again because Bullet
    // sorts bodies by their flags on entry, and because its pairs are then put to the filter anew
    // with the new kinematic state. AddBody also uses this to bring a body in for the first time.
    void ApplySettings(BodyRecord& b) {
        Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        CountDynamic(b);
        b.posePushed = false;  // a body turned kinematic hands its pose to the motion state afresh
        bool inWorld = body.isInWorld();
        if (inWorld) world.removeRigidBody(&body);
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rb.IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        ApplyMass(b);
        body.setDamping(std::clamp(rb.Drag(), 0.0f, 1.0f), std::clamp(rb.AngularDrag(), 0.0f, 1.0f));
        body.setAngularFactor(rb.FreezeRotation() ? 0.0f : 1.0f);
        if (rb.UseGravity()) body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        else body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        // With world gravity disabled, adding the body leaves its gravity as it was, so a value
        // from earlier is cleared here.
        if (!rb.UseGravity()) body.setGravity(btVector3(0, 0, 0));
        if (rb.IsKinematic()) {
            // Comes after the body is added, since Bullet puts a body of zero mass to sleep on
            // entry. A kinematic body must stay awake for its moves to be followed.
            body.setActivationState(DISABLE_DEACTIVATION);
        } else {
            // Forced, because a plain change of state does not lift the DISABLE_DEACTIVATION left
            // from a kinematic phase.
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
    }

    // Creates the body at its transform's pose, applies its settings and then takes over the solid
    // colliders already on the same GameObject.
    void AddBody(Rigidbody& rb) {
        auto rec = std::make_unique<BodyRecord>();
        BodyRecord& b = *rec;
        b.rigidbody = &rb;
        b.transform = &rb.GetTransform();
        b.id = rb.InstanceId();
        btTransform pose = ToBt(b.transform->Position(), b.transform->Rotation());
        b.seenChange = b.transform->ChangeCount();
        b.compound = std::make_unique<btCompoundShape>();
        b.motion = std::make_unique<btDefaultMotionState>(pose);
        btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), b.motion.get(), b.compound.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyTag);
        rb._record = &b;
        bodies.push_back(std::move(rec));
        ApplySettings(b);
        // The Rigidbody keeps its velocities while it is out of the world; RemoveBody stores them
        // there.
        b.body->setLinearVelocity(ToBt(rb._velocity));
        b.body->setAngularVelocity(ToBt(rb._angularVelocity));
        for (auto& r : colliders)
            if (&r->collider->GetGameObject() == &rb.GetGameObject() && SolidInBody(*r) && r->body == nullptr)
                AttachToBody(*r, b);
    }

    void RemoveBody(Rigidbody& rb) {
        BodyRecord* b = rb._record;
        if (b == nullptr) return;
        // Saved so that a body which is removed and added again carries on with the same motion.
        rb._velocity = FromBt(b->body->getLinearVelocity());
        rb._angularVelocity = FromBt(b->body->getAngularVelocity());
        // A copy, as DetachFromBody erases from the body's own list during the loop.
        std::vector<ColliderRecord*> children = b->children;
        for (ColliderRecord* r : children) {
            DetachFromBody(*r);
            // The colliders stay in the world as static objects, with the shapes they had in the
            // body.
            MakeStandalone(*r);
        }
        // Bullet must let go of the body before its record, which owns it, is erased below.
        world.removeRigidBody(b->body.get());
        if (b->countedDynamic) --dynamicBodies;
        rb._record = nullptr;
        std::erase_if(bodies, [b](const auto& p) { return p.get() == b; });
    }

    // Passes transform changes made from outside on to Bullet. seenChange already covers the poses
    // that WriteBackBodies wrote, so a body's own motion is not mistaken for a new placement.
    void SyncBodies() {
        for (auto& bp : bodies) {
            BodyRecord& b = *bp;
            btRigidBody& body = *b.body;
            if (b.rigidbody->IsKinematic()) {
                // Bullet reads the pose from the motion state each step and derives the velocity; a body
                // that did not move since its last pose leaves the pose there as it is.
                if (b.posePushed && b.transform->ChangeCount() == b.seenChange) continue;
                b.motion->m_graphicsWorldTrans = ToBt(b.transform->Position(), b.transform->Rotation());
                b.seenChange = b.transform->ChangeCount();
                b.posePushed = true;
                continue;
            }
            if (b.transform->ChangeCount() == b.seenChange) continue;
            btTransform pose = ToBt(b.transform->Position(), b.transform->Rotation());
            b.seenChange = b.transform->ChangeCount();
            body.setWorldTransform(pose);
            // Bullet's interpolated pose is set as well, so that nothing is left at the old place.
            body.setInterpolationWorldTransform(pose);
            // A sleeping body would otherwise hang where it was put, even with nothing beneath it.
            body.activate(true);
            world.updateSingleAabb(&body);
        }
    }

    void WriteBackBodies() {
        for (auto& bp : bodies) {
            BodyRecord& b = *bp;
            // A sleeping body has not moved, and a kinematic one is led by its transform and not
            // the other way round.
            if (b.rigidbody->IsKinematic() || !b.body->isActive()) continue;
            const btTransform& t = b.body->getWorldTransform();
            // This also lists the colliders watching the transform as moved, which the second sync
            // in Step picks up.
            b.transform->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
            b.seenChange = b.transform->ChangeCount();
        }
    }

    // ---- contacts ------------------------------------------------------------------------------

    static ColliderRecord* ColliderAt(const btCollisionObject* o, int childIndex) {
        if (o->getUserIndex() == kColliderTag) return static_cast<ColliderRecord*>(o->getUserPointer());
        auto* b = static_cast<BodyRecord*>(o->getUserPointer());
        // Without a usable child index the collider is certain only if the body has exactly one.
        // Otherwise the contact gets null and is passed over.
        if (childIndex < 0 || childIndex >= b->compound->getNumChildShapes()) {
            return b->children.size() == 1 ? b->children[0] : nullptr;
        }
        return static_cast<ColliderRecord*>(b->compound->getChildShape(childIndex)->getUserPointer());
    }

    // The solver has already changed a dynamic body's velocity when contacts are read, so the one
    // from before the step is given. A kinematic body's velocity is derived by Bullet during the
    // step, and a static collider has none.
    static Vector3 VelocityOf(const ColliderRecord& r) {
        if (r.body == nullptr) return {};
        if (r.body->rigidbody->IsKinematic()) return FromBt(r.body->body->getLinearVelocity());
        return r.body->preStepVelocity;
    }

    // Fills in the collision as the opposite side receives it: `other` is what that side ran into.
    static Collision Describe(const ColliderRecord& other, Vector3 relative) {
        Collision c;
        c.collider = other.collider;
        c.gameObject = &other.collider->GetGameObject();
        c.rigidbody = other.body != nullptr ? other.body->rigidbody : nullptr;
        c.layer = c.gameObject->Layer();
        c.relativeVelocity = relative;
        return c;
    }

    // Gathers all touching points of a step into one entry for each pair of colliders. Two objects
    // can share several points, and a compound can touch with several children, so an entry is
    // looked up by key and added to.
    void CollectContacts() {
        foundContacts.clear();
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                // The distance is negative when shapes penetrate, and those points count too. A
                // gap of 0.0005 is a touch, one of 0.002 is not.
                if (pt.getDistance() > kTouchDistance) continue;
                ColliderRecord* r0 = ColliderAt(m->getBody0(), pt.m_index0);
                ColliderRecord* r1 = ColliderAt(m->getBody1(), pt.m_index1);
                if (r0 == nullptr || r1 == nullptr || r0 == r1) continue;
                // The lower id comes first, as PairKey requires, whichever order Bullet has the
                // two bodies in.
                bool swap = r1->id < r0->id;
                ColliderRecord* first = swap ? r1 : r0;
                ColliderRecord* second = swap ? r0 : r1;
                PairKey key{first->id, second->id};
                auto it = std::find_if(foundContacts.begin(), foundContacts.end(),
                                       [&](const ContactPair& c) { return c.key == key; });
                if (it == foundContacts.end()) {
                    ContactPair c;
                    c.key = key;
                    c.first = Handle<Collider>(first->collider);
                    c.second = Handle<Collider>(second->collider);
                    // Each side gets the other's velocity minus its own. If the first falls at (0,
                    // -5, 0) onto a static second, the first is told (0, 5, 0) and the second (0,
                    // -5, 0).
                    Vector3 v1 = VelocityOf(*first), v2 = VelocityOf(*second);
                    c.forFirst = Describe(*second, v2 - v1);
                    c.forSecond = Describe(*first, v1 - v2);
                    foundContacts.push_back(std::move(c));
                    it = foundContacts.end() - 1;
                }
                // Bullet's normal points from body 1 towards body 0.
                Vector3 towards0 = FromBt(pt.m_normalWorldOnB);
                Vector3 towardsFirst = swap ? -towards0 : towards0;
                Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                // Summed over the points of the pair; the two sides receive opposite impulses of
                // equal size.
                it->forFirst.impulse += towardsFirst * pt.getAppliedImpulse();
                it->forSecond.impulse -= towardsFirst * pt.getAppliedImpulse();
                it->forFirst.contacts.push_back({point, towardsFirst, pt.getDistance(), first->collider, second->collider});
                it->forSecond.contacts.push_back({point, -towardsFirst, pt.getDistance(), second->collider, first->collider});
            }
        }
        events.UpdateContacts(foundContacts);
    }

    void Candidates(const Bounds& b) {
        candidates.clear();
        grid.Query(b, candidates);
    }

    // Bullet does not know the triggers, so each is tested here against what the grid finds near
    // it. Pairs on one GameObject or on layers that do not collide are left out.
    void CollectTriggers() {
        foundTriggers.clear();
        for (ColliderRecord* tp : triggerList) {
            ColliderRecord& t = *tp;
            Candidates(t.geometry.aabb);
            const GameObject& tObject = t.collider->GetGameObject();
            for (ColliderRecord* c : candidates) {
                if (c == &t) continue;
                // Two triggers 4 and 9 find each other. The pair is dropped while 9 is visited and
                // kept while 4 is, which gives UpdateTriggers the list without duplicates that it
                // needs.
                if (c->trigger && c->id < t.id) continue;  // found from the other trigger's side
                const GameObject& cObject = c->collider->GetGameObject();
                if (&cObject == &tObject) continue;
                if (!Collide(tObject.Layer(), cObject.Layer())) continue;
                if (!t.geometry.Overlaps(c->geometry)) continue;
                bool tFirst = t.id < c->id;
                TriggerPair p;
                p.key = tFirst ? PairKey{t.id, c->id} : PairKey{c->id, t.id};
                p.first = Handle<Collider>(tFirst ? t.collider : c->collider);
                p.second = Handle<Collider>(tFirst ? c->collider : t.collider);
                foundTriggers.push_back(p);
            }
        }
        events.UpdateTriggers(foundTriggers);
    }

    // Runs one step. Collider shapes are synced before bodies are simulated with them, and events
    // go out last, when the lists walked here are no longer in use and handlers are free to add or
    // remove colliders.
    void Step(float dt) {
        SyncColliders();
        SyncBodies();
        // Judged at the step, not as bodies come: a body is dynamic for a moment while it is being set up
        // as a kinematic one.
        if (!staticsJoined && dynamicBodies > 0) JoinStatics();
        // Taken before the solver acts, so that a collision can report the speed of the impact.
        for (auto& b : bodies) b->preStepVelocity = FromBt(b->body->getLinearVelocity());
        // Zero substeps make Bullet advance once by exactly dt, without splitting or interpolating
        // it.
        world.stepSimulation(dt, 0);
        WriteBackBodies();
        // The bodies have just moved their transforms; trigger tests need the colliders at the new
        // places.
        SyncColliders();
        CollectContacts();
        CollectTriggers();
        events.Dispatch();
    }

    // ---- queries -------------------------------------------------------------------------------

    bool Accept(const ColliderRecord& r, uint32_t mask, QueryTriggers triggers) const {
        if (!LayerMask::Contains(mask, r.collider->GetGameObject().Layer())) return false;
        if (!r.trigger) return true;
        // A query that names no preference of its own follows the world's setting.
        if (triggers == QueryTriggers::UseGlobal) return owner._queriesHitTriggers;
        return triggers == QueryTriggers::Collide;
    }

    // The box covers the whole path whichever way the ray points: from x 5 to x -5 with radius 1
    // it spans -6 to 6.
    void RayCandidates(Vector3 from, Vector3 dir, float length, float radius) {
        Bounds swept;
        Vector3 to = from + dir * length;
        swept.SetMinMax(Vector3::Min(from, to) - Vector3::One() * radius, Vector3::Max(from, to) + Vector3::One() * radius);
        Candidates(swept);
    }

    struct RayHitRecord {
        ColliderRecord* record;
        RaycastHit hit;
    };
    // Holds the hits of the latest cast until the next one clears it.
    std::vector<RayHitRecord> rayHits;

    // Every accepted hit of a ray or (radius > 0) sphere cast, nearest first.
    void Cast(const Ray& ray, float radius, float maxDistance, uint32_t mask, QueryTriggers triggers) {
        // Cleared ahead of the checks, so a refused cast reports no hits instead of those of the
        // cast before.
        rayHits.clear();
        Vector3 dir = ray.direction;
        // The direction is expected to have unit length; this turns away a zero one. An infinite
        // distance is allowed and cut to kMaxRayLength below.
        if (!Finite(ray.origin) || !Finite(dir) || dir.SqrMagnitude() < 0.5f || std::isnan(maxDistance) ||
            maxDistance < 0.0f || !Finite(radius))
            return;
        SyncColliders();
        float length = std::min(maxDistance, kMaxRayLength);
        RayCandidates(ray.origin, dir, length, radius);
        for (ColliderRecord* c : candidates) {
            if (!Accept(*c, mask, triggers)) continue;
            RayHitRecord h{c, {}};
            bool hit = radius > 0.0f
                           ? c->geometry.SphereCast(ray.origin, dir, radius, length, h.hit.distance, h.hit.point, h.hit.normal)
                           : c->geometry.Raycast(ray.origin, dir, length, h.hit.distance, h.hit.point, h.hit.normal);
            if (!hit) continue;
            h.hit.collider = c->collider;
            rayHits.push_back(h);
        }
        // Hits at the same distance are ordered by id, so the result does not depend on the order
        // the grid found them in.
        std::sort(rayHits.begin(), rayHits.end(), [](const RayHitRecord& x, const RayHitRecord& y) {
            return x.hit.distance != y.hit.distance ? x.hit.distance < y.hit.distance : x.record->id < y.record->id;
        });
    }

    // Shared by the sphere and box queries. The bounds must enclose everything the test can
    // accept, as colliders outside them are not looked at. Returns the number written to the
    // array, while `all` receives every hit.
    template <class Test>
    int Overlap(const Bounds& bounds, Test test, Collider** results, int capacity, uint32_t mask,
                QueryTriggers triggers, std::vector<Collider*>* all) {
        SyncColliders();
        Candidates(bounds);
        hits.clear();
        for (ColliderRecord* c : candidates)
            if (Accept(*c, mask, triggers) && test(c->geometry)) hits.push_back(c);
        // Sorted before the array is filled: hits 7, 3 and 5 with a capacity of 2 give 3 and 5.
        std::sort(hits.begin(), hits.end(), ById);
        int written = 0;
        if (results != nullptr)
            for (; written < capacity && written < static_cast<int>(hits.size()); ++written)
                results[written] = hits[static_cast<size_t>(written)]->collider;
        if (all != nullptr) {
            all->clear();
            for (ColliderRecord* c : hits) all->push_back(c->collider);
        }
        return written;
    }
};

// ---- PhysicsWorld ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>(*this)) { _impl->world.setGravity(ToBt(_gravity)); }

// Runs before the records are freed, so that a component which unregisters later does not follow a
// pointer to one.
PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the system during teardown; make them forget it.
    for (auto& c : _impl->colliders) {
        c->collider->_record = nullptr;
        c->collider->_world = nullptr;
    }
    for (auto& b : _impl->bodies) {
        b->rigidbody->_record = nullptr;
        b->rigidbody->_world = nullptr;
    }
}

void PhysicsWorld::FixedStep(float dt) { _impl->Step(dt); }

void PhysicsWorld::AddCollider(Collider& c) { _impl->Add(c); }
void PhysicsWorld::RemoveCollider(Collider& c) { _impl->Remove(c); }

// Only marks the record; the next sync does the work, so several changes in a row cost one update.
// It has to be listed by hand because the transform itself did not move.
void PhysicsWorld::ColliderShapeChanged(Collider& c) {
    if (c._record == nullptr) return;
    c._record->shapeDirty = true;
    c._record->ListMoved();
}

// Triggers and solids are kept in different lists and only solids have a Bullet side, so the
// collider is removed and added anew. Its current trigger pairs end on the way.
void PhysicsWorld::ColliderTriggerChanged(Collider& c) {
    if (c._record == nullptr) return;
    _impl->Remove(c);
    // A handler of the exits may have disabled the collider meanwhile.
    if (c._record == nullptr && c.IsActiveAndEnabled()) _impl->Add(c);
}

void PhysicsWorld::AddBody(Rigidbody& b) { _impl->AddBody(b); }
void PhysicsWorld::RemoveBody(Rigidbody& b) { _impl->RemoveBody(b); }
void PhysicsWorld::BodySettingsChanged(Rigidbody& b) {
    // A body outside the world needs nothing now, as AddBody applies the settings when it enters.
    if (b._record != nullptr) _impl->ApplySettings(*b._record);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit* hit, uint32_t mask, QueryTriggers triggers) {
    _impl->Cast(ray, 0.0f, maxDistance, mask, triggers);
    if (_impl->rayHits.empty()) return false;
    if (hit != nullptr) *hit = _impl->rayHits.front().hit;
    return true;
}

// Replaces the contents of `out` with all hits, nearest first, and returns their number.
int PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& out, uint32_t mask,
                             QueryTriggers triggers) {
    _impl->Cast(ray, 0.0f, maxDistance, mask, triggers);
    out.clear();
    for (auto& h : _impl->rayHits) out.push_back(h.hit);
    return static_cast<int>(out.size());
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit* hit, uint32_t mask,
                              QueryTriggers triggers) {
    // Written so that a radius which is not a number also falls back to a plain ray, as zero and
    // negative ones do.
    if (!(radius > 0.0f)) return Raycast(ray, maxDistance, hit, mask, triggers);
    _impl->Cast(ray, radius, maxDistance, mask, triggers);
    if (_impl->rayHits.empty()) return false;
    if (hit != nullptr) *hit = _impl->rayHits.front().hit;
    return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, Collider** results, int capacity, uint32_t mask,
                                QueryTriggers triggers, std::vector<Collider*>* all) {
    // Emptied before the checks, so a refused query does not leave the caller with old results.
    if (all != nullptr) all->clear();
    if (!Finite(center) || !Finite(radius)) return 0;
    // A negative radius is treated as zero, which tests the centre point.
    radius = std::max(radius, 0.0f);
    return _impl->Overlap(
        Bounds(center, Vector3::One() * (2.0f * radius)),
        [&](const ColliderGeometry& g) { return g.OverlapsSphere(center, radius); }, results, capacity, mask, triggers,
        all);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, Collider** results,
                             int capacity, uint32_t mask, QueryTriggers triggers, std::vector<Collider*>* all) {
    if (all != nullptr) all->clear();
    if (!Finite(center) || !Finite(halfExtents)) return 0;
    shapemath::Obb box = shapemath::Obb::Make(center, orientation.Normalized(), halfExtents);
    // Serves only to work out the upright bounds around the turned box for the grid; the exact
    // test uses the box itself.
    ColliderGeometry probe;
    probe.kind = ColliderShape::Box;
    probe.box = box;
    probe.UpdateBounds();
    return _impl->Overlap(
        probe.aabb, [&](const ColliderGeometry& g) { return g.OverlapsBox(box); }, results, capacity, mask, triggers, all);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics::IgnoreLayerCollision: layers must be 0-31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    // Both rows are changed to keep the matrix symmetric. For layers 3 and 5, bit 5 (value 32)
    // changes in row 3 and bit 3 (value 8) in row 5.
    uint32_t ab = 1u << b, ba = 1u << a;
    if (ignore) {
        _impl->layerMatrix[a] &= ~ab;
        _impl->layerMatrix[b] &= ~ba;
    } else {
        _impl->layerMatrix[a] |= ab;
        _impl->layerMatrix[b] |= ba;
    }
    // Pairs already found were judged by the old matrix.
    for (auto& body : _impl->bodies) _impl->CleanPairs(body->body.get());
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return _impl->Collide(a, b); }

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    // A layer that does not exist yields an empty mask and no error.
    if (layer < 0 || layer > 31) return 0;
    return _impl->layerMatrix[layer];
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    // Refused before anything is stored, so the old gravity stays in force.
    if (!Finite(gravity)) {
        Log::Error("Physics::SetGravity: gravity must be finite");
        return;
    }
    _gravity = gravity;
    _impl->world.setGravity(ToBt(gravity));
    // Bullet's world hands a new gravity to awake bodies only. Sleeping ones are set here and
    // woken so that they respond to it.
    for (auto& b : _impl->bodies) {
        if (!b->rigidbody->UseGravity()) continue;
        b->body->setGravity(ToBt(gravity));
        b->body->activate(true);
    }
}

void PhysicsWorld::SyncTransforms() { _impl->SyncColliders(); }
int PhysicsWorld::ColliderCount() const { return static_cast<int>(_impl->colliders.size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(_impl->bodies.size()); }

} // namespace engine
