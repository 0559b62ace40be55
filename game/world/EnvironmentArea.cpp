#include "world/EnvironmentArea.h"

#include <limits>

#include "engine/core/Transform.h"

template <class Interface>
void EnvironmentArea::Collect(const engine::Handle<engine::GameObject>& root, bool includeInactive,
                              std::vector<Member<Interface>>& out) {
    out.clear();
    engine::GameObject* object = root.Get();
    if (object == nullptr) return;
    for (Interface* item : object->GetComponentsInChildren<Interface>(includeInactive)) {
        // Contents are components; keep a handle so that a destroyed one is skipped, never touched.
        if (auto* component = dynamic_cast<engine::Component*>(item)) out.push_back({engine::Handle<engine::Component>(component), item});
    }
}

template <class Interface, class Accept>
Interface* EnvironmentArea::FindNearest(const std::vector<Member<Interface>>& members, engine::Vector2 toPoint,
                                        Accept accept) {
    Interface* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Member<Interface>& member : members) {
        Interface* item = member.Get();
        if (item == nullptr) continue;
        float distance = engine::Vector2::Distance(toPoint, GroundPosition(*member.component.Get()));
        // The (possibly costly) test is asked only of a candidate that would win.
        if (distance < bestDistance && accept(*item)) {
            best = item;
            bestDistance = distance;
        }
    }
    return best;
}

void EnvironmentArea::Initialize() {
    // Collected here rather than at creation: an area's contents are built and activated after its
    // root, so only now are they all in place.
    Collect(enemySpawnersRoot, false, _enemyPackSpawners);
    Collect(resourcesRoot, false, _resourceProviders);
    Collect(engine::Handle<engine::GameObject>(&GetGameObject()), true, _loadables);
    if (NavMeshGroundArea* ground = navMeshGroundArea.Get()) ground->Initialize();
    for (size_t i = 0; i < _loadables.size(); ++i)
        if (IAreaLoadable* loadable = _loadables[i].Get()) loadable->LoadableInitialize();
    isLoaded = false;
    _awake.assign(_loadables.size(), false);
    _pending = Pending::None;
    _continuing = false;
}

void EnvironmentArea::Notify(size_t loadable, Pending what) {
    _awake[loadable] = what == Pending::Load;
    IAreaLoadable* item = _loadables[loadable].Get();
    if (item == nullptr) return;
    if (what == Pending::Load) item->OnAreaLoaded();
    else item->OnAreaUnloaded();
}

void EnvironmentArea::NotifyLoaded() {
    for (size_t i = 0; i < _loadables.size(); ++i) Notify(i, Pending::Load);
}

void EnvironmentArea::NotifyUnloaded() {
    for (size_t i = 0; i < _loadables.size(); ++i) Notify(i, Pending::Unload);
}

void EnvironmentArea::LoadArea() {
    FinishPendingNotifications();
    if (isLoaded) return;
    isLoaded = true;
    if (!_isLocked) NotifyLoaded();
}

void EnvironmentArea::UnloadArea(bool force) {
    FinishPendingNotifications();
    if (_isLocked) return;
    if (!force && !isLoaded) return;
    NotifyUnloaded();
    isLoaded = false;
}

void EnvironmentArea::SetLocked(bool isLocked) {
    FinishPendingNotifications();
    bool wasLocked = _isLocked;
    _isLocked = isLocked;
    if (wasLocked && !isLocked && isLoaded) NotifyLoaded();
}

void EnvironmentArea::StartPending(Pending what) {
    if (_pending != what) {
        // A new pass, or one turned back: it walks the contents from the first again and tells only those not
        // yet in the state it brings, so however often it turns, each ends as its area. (A content whose load
        // was under way is told too: its unload ends that load.)
        _pending = what;
        _continuing = false;
        _pendingNext = 0;
    }
    _pendingNext = NextToTell(_pendingNext);
    if (_pendingNext >= _loadables.size()) _pending = Pending::None;
}

size_t EnvironmentArea::NextToTell(size_t from) const {
    const bool wake = _pending == Pending::Load;
    while (from < _loadables.size() && _awake[from] == wake) ++from;
    return from;
}

void EnvironmentArea::QueueLoadArea() {
    if (isLoaded) return;
    isLoaded = true;
    if (!_isLocked) StartPending(Pending::Load);
}

void EnvironmentArea::QueueUnloadArea() {
    if (_isLocked || !isLoaded) return;
    isLoaded = false;
    StartPending(Pending::Unload);
}

bool EnvironmentArea::RunPendingStep() {
    if (_pending == Pending::None) return false;
    if (_continuing) {
        IAreaLoadable* item = _loadables[_pendingNext - 1].Get();
        if (item != nullptr && item->IsAreaLoadPending()) item->ContinueAreaLoad();
        _continuing = item != nullptr && item->IsAreaLoadPending();
    } else {
        // Advanced and marked before the call: a content that loads or unloads areas in turn sees a
        // consistent state.
        const size_t index = _pendingNext++;
        _awake[index] = _pending == Pending::Load;
        IAreaLoadable* item = _loadables[index].Get();
        if (item != nullptr && _pending == Pending::Load) {
            item->BeginAreaLoad();
            _continuing = item->IsAreaLoadPending();
        } else if (item != nullptr) {
            item->OnAreaUnloaded();
        }
    }
    if (!_continuing) {
        _pendingNext = NextToTell(_pendingNext);
        if (_pendingNext >= _loadables.size()) _pending = Pending::None;
    }
    return true;
}

void EnvironmentArea::FinishPendingNotifications() {
    while (RunPendingStep()) {
    }
}

IAreaEnemyPack* EnvironmentArea::FindNearestAnyEnemyPack(engine::Vector2 toPoint) {
    return FindNearest(_enemyPackSpawners, toPoint, [](IAreaEnemyPack& pack) { return pack.IsThereAnyEnemy(); });
}

IAreaEnemyPack* EnvironmentArea::FindNearestEnemyPack(int enemyType, engine::Vector2 toPoint) {
    return FindNearest(_enemyPackSpawners, toPoint, [enemyType](IAreaEnemyPack& pack) {
        return pack.PackEnemyType() == enemyType && pack.IsThereAnyEnemy();
    });
}

IAreaResourceNode* EnvironmentArea::FindNearestResourceProvider(CollectableType collectableType, engine::Vector2 toPoint) {
    return FindNearest(_resourceProviders, toPoint, [collectableType](IAreaResourceNode& node) {
        return node.NodeCollectableType() == collectableType && node.IsNodeAlive();
    });
}

engine::Vector3 EnvironmentArea::WorldPoint(engine::Vector3 localPoint) const {
    return GetTransform().TransformPoint(localPoint);
}

engine::Vector2 EnvironmentArea::GroundPosition(const engine::Component& component) {
    engine::Vector3 position = component.GetTransform().Position();
    return {position.x, position.z};
}
