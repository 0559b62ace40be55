/*
 * Keeps a tree of local poses and works out world poses only when they are read. Setters store
 * local values and mark the subtree dirty through MarkDirty; readers go through UpdateWorld, which
 * brings the ancestors up to date first and then caches the result. Watchers hang on a transform
 * in a linked list and are told when it becomes dirty. A transform is listed either among its
 * parent's children or among the runtime's roots, and SetParent moves it between them.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Exact comparison by component: q and -q describe the same rotation but count as different here.
bool Identical(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

} // namespace

Transform::~Transform() {
    // Unhooks the watchers that outlive this transform, so that their destructors do not reach
    // back into it.
    while (_watchers != nullptr) {
        Watcher* w = _watchers;
        _watchers = w->_nextWatcher;
        w->_watched = nullptr;
        w->_nextWatcher = nullptr;
    }
}

Transform::Watcher::~Watcher() {
    if (_watched != nullptr) _watched->RemoveWatcher(*this);
}

void Transform::AddWatcher(Watcher& watcher) {
    if (watcher._watched == this) return;
    // A watcher has a single next link, so it can stand in one list at a time and must leave the
    // old one first.
    if (watcher._watched != nullptr) watcher._watched->RemoveWatcher(watcher);
    watcher._watched = this;
    watcher._nextWatcher = _watchers;
    _watchers = &watcher;
}

void Transform::RemoveWatcher(Watcher& watcher) {
    if (watcher._watched != this) return;
    // Walks the links rather than the nodes, so removing the head needs no special case.
    for (Watcher** link = &_watchers; *link != nullptr; link = &(*link)->_nextWatcher) {
        if (*link != &watcher) continue;
        *link = watcher._nextWatcher;
        break;
    }
    watcher._watched = nullptr;
    watcher._nextWatcher = nullptr;
}

void Transform::MarkDirty() {
    // A dirty parent implies dirty children, so the walk can stop early.
    if (_dirty) return;
    _dirty = true;
    ++_changeCount;
    ++_globalChangeCount;
    for (Watcher* w = _watchers; w != nullptr; w = w->_nextWatcher) w->TransformMoved();
    // The flag is raised when a child computes its world pose. While it is down, all children are
    // still dirty from an earlier walk and need no visit.
    if (!_childMayBeClean) return;
    _childMayBeClean = false;
    for (Transform* child : _children) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent != nullptr) {
        // Tells the parent that this child is about to become clean. Without it the parent's next
        // MarkDirty would skip its children and this transform would keep an outdated world pose.
        _parent->_childMayBeClean = true;
        _worldMatrix = _parent->LocalToWorldMatrix() * local;
        _worldRotation = Quaternion::Normalize(_parent->Rotation() * _localRotation);
    } else {
        _worldMatrix = local;
        _worldRotation = _localRotation;
    }
    _worldPosition = _worldMatrix.GetPosition();
    // The inverse is only declared outdated here; WorldToLocalMatrix computes it when somebody
    // asks.
    _inverseCurrent = false;
    _dirty = false;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    UpdateWorld();
    if (!_inverseCurrent) {
        _worldInverse = _worldMatrix.Inverse();
        _inverseCurrent = true;
    }
    return _worldInverse;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _worldMatrix;
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return _worldPosition;
}

void Transform::SetPosition(Vector3 position) {
    // Converts to the parent's space: under an unrotated, unscaled parent at (10, 0, 0), world
    // (12, 0, 0) is stored as local (2, 0, 0).
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

// Setting the pose a transform already has changes nothing: it keeps its cached world values and its
// children theirs, and nothing that follows its changes sees one.
void Transform::SetLocalPosition(Vector3 position) {
    if (Vector3::Identical(position, _localPosition)) return;
    _localPosition = position;
    _dirty = false;  // force the walk: MarkDirty returns early on dirty transforms
    MarkDirty();
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // The world rotation is parent * local, so the local one is the parent's inverse times the
    // world one.
    SetLocalRotation(_parent != nullptr ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // The stored rotation is normalized, so the new one must be too before the two are compared.
    rotation = Quaternion::Normalize(rotation);
    if (Identical(rotation, _localRotation)) return;
    _localRotation = rotation;
    _dirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (Vector3::Identical(scale, _localScale)) return;
    _localScale = scale;
    _dirty = false;
    MarkDirty();
}

Vector3 Transform::LossyScale() const {
    if (_parent == nullptr) return _localScale;
    // Multiplies the scales axis by axis up to the root and ignores rotations, so a scale of 3
    // under a parent of 2 gives 6. With rotated, unevenly scaled parents this is only an
    // approximation.
    return Vector3::Scale(_parent->LossyScale(), _localScale);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    // One change of the pose: its children are marked once.
    if (_parent == nullptr) SetLocalPositionAndRotation(position, rotation);
    else
        SetLocalPositionAndRotation(_parent->InverseTransformPoint(position),
                                    Quaternion::Inverse(_parent->Rotation()) * rotation);
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    rotation = Quaternion::Normalize(rotation);
    if (Vector3::Identical(position, _localPosition) && Identical(rotation, _localRotation)) return;
    _localPosition = position;
    _localRotation = rotation;
    _dirty = false;
    MarkDirty();
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World) SetPosition(Position() + translation);
    else SetPosition(Position() + TransformDirection(translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self) SetLocalRotation(_localRotation * q);
    else SetRotation(q * Rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) SetLocalRotation(_localRotation * Quaternion::AngleAxis(degrees, axis));
    else SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point, then the transform itself by the same angle. Half a turn
    // about y around the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent != nullptr) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent relies on
    // that to refuse itself as a parent.
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("'" + GetGameObject().Name() + "' cannot become a child of itself or of its own child");
        return;
    }
    // The world pose depends on the parent chain, so it must be read before the links change.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();
    Runtime& rt = Runtime::Current();
    if (_parent != nullptr) std::erase(_parent->_children, this);
    else rt.RemoveRoot(*this);
    _parent = parent;
    if (_parent != nullptr) _parent->_children.push_back(this);
    else rt.AddRoot(*this);
    if (worldPositionStays) {
        if (_parent != nullptr) {
            // The fields are written directly instead of through the setters, so that the whole
            // move is marked once, below.
            _localPosition = _parent->InverseTransformPoint(worldPosition);
            _localRotation = Quaternion::Normalize(Quaternion::Inverse(_parent->Rotation()) * worldRotation);
            Vector3 ps = _parent->LossyScale();
            // World scale 6 under a parent scale of 2 becomes local 3. Under a parent scale of 0
            // no local value could restore it, so the world scale is kept as it is.
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
            _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values are unchanged, because the new parent alone can alter the
    // world pose.
    _dirty = false;
    MarkDirty();
    rt.RefreshActivity(GetGameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("Transform child index out of range on '" + GetGameObject().Name() + "'");
        return nullptr;
    }
    return _children[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
    const std::vector<Transform*>& siblings = _parent != nullptr ? _parent->_children : Runtime::Current().Roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        Runtime& rt = Runtime::Current();
        rt.RemoveRoot(*this);
        rt.AddRoot(*this, index);
        return;
    }
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // The range is that of the list without this transform: in A, B, C, moving A to 5 is clamped
    // to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current != nullptr && start <= path.size()) {
        // Each part of the path is matched against direct children only, and the first child of
        // that name wins: "A/B" takes child A, then its child B. A part without a match ends the
        // search with null.
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->GetGameObject().Name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // Works on a copy, because SetParent erases each child from _children during the loop.
    std::vector<Transform*> children = _children;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

} // namespace engine
