#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. World values are cached and
// recomputed when this transform or one of its parents changes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class alignas(64) Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    /// World Euler angles in degrees, each read back in [0, 360).
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    /// World scale, ignoring skew.
    Vector3 LossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward, Vector3::Up())); }

    const Matrix4x4& LocalToWorldMatrix() const;
    /// Kept with the world matrix until the transform (or a parent) changes: children moved under a parent that
    /// stays put (units under their pack) use it every frame.
    const Matrix4x4& WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
    /// Rotation only (unaffected by scale).
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    /// Rotation and scale.
    Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return WorldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    /// Turns forward towards the point with up as close as possible to worldUp.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

    Transform* Parent() const { return _parent; }
    Transform& Root();
    /// Re-parents (null: the scene root). With worldPositionStays the world pose is kept, otherwise the
    /// local pose is. Activity of the moved subtree follows its new parent, with notifications.
    /// Refused with a log line when the new parent is this transform or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// Direct child by name, or a "a/b/c" path of names.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;
    void DetachChildren();

    /// Increases whenever the world pose of this transform may have changed; engine facilities use it
    /// to skip unchanged objects.
    uint32_t ChangeCount() const { return _changeCount; }
    /// Increases whenever any transform's ChangeCount does, so a facility can skip scanning its
    /// objects when nothing has moved at all.
    static uint64_t GlobalChangeCount() { return _globalChangeCount; }

    /// Told each time the ChangeCount of the transform it watches increases (the transform, a parent or
    /// its place in the hierarchy changed), so that an engine facility can list what moved instead of
    /// reading every transform it follows. A watcher watches one transform at a time; the transform's
    /// destruction lets go of its watchers.
    class Watcher {
    public:
        Watcher() = default;
        Watcher(const Watcher&) = delete;
        Watcher& operator=(const Watcher&) = delete;
        virtual void TransformMoved() = 0;
        Transform* Watched() const { return _watched; }

    protected:
        virtual ~Watcher();  // lets go of the watched transform

    private:
        friend class Transform;
        Transform* _watched = nullptr;
        Watcher* _nextWatcher = nullptr;
    };
    /// Asks for the cache line of the world pose ahead of a read (engine walks over many transforms).
    void PrefetchPose() const { __builtin_prefetch(&_dirty); }

    /// Starts telling `watcher` (which must not be watching another transform) of this transform's changes.
    void AddWatcher(Watcher& watcher);
    /// Stops telling `watcher`; nothing happens when it does not watch this transform.
    void RemoveWatcher(Watcher& watcher);

private:
    friend class GameObject;
    friend class Runtime;

    void MarkDirty();
    void UpdateWorld() const;

    // Laid out by use, a cache line each (the object starts on one): a moving transform's frame touches the
    // hierarchy line and the pose line; reading the world position or rotation touches the pose line only.
    // Hierarchy: what marking the children, telling the watchers and the world scale read.
    Transform* _parent = nullptr;
    Watcher* _watchers = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localScale{1, 1, 1};
    mutable bool _inverseCurrent = false;  // _worldInverse is that of _worldMatrix
    // Pose: the local pose, the cached world pose and whether it is current.
    alignas(64) mutable bool _dirty = true;
    // Set when a child's world values were brought up to date: until then every child is dirty too, and a
    // change here need not visit them (nothing reads the models under a unit the crowd moves each frame).
    mutable bool _childMayBeClean = false;
    uint32_t _changeCount = 0;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    Vector3 _localPosition;
    Quaternion _localRotation;
    alignas(64) mutable Matrix4x4 _worldMatrix;
    mutable Matrix4x4 _worldInverse;
    static inline uint64_t _globalChangeCount = 0;
};

} // namespace engine
