#pragma once
// One world area: the root object of its ground, resource nodes, enemy packs, props and buildings.
// It tells its contents (IAreaLoadable) when it joins or leaves the loaded block around the squad,
// keeps them asleep while it is locked, and answers nearest-pack and nearest-node searches.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "foundation/CollectableType.h"
#include "world/AreaContent.h"
#include "world/IAreaEnemyPack.h"
#include "foundation/IAreaLoadable.h"
#include "world/IAreaResourceNode.h"
#include "world/NavMeshGroundArea.h"

class EnvironmentArea : public engine::Component {
public:
    engine::Handle<NavMeshGroundArea> navMeshGroundArea;
    engine::Handle<engine::GameObject> groundRoot;
    engine::Handle<engine::GameObject> resourcesRoot;
    engine::Handle<engine::GameObject> enemySpawnersRoot;
    engine::Handle<engine::GameObject> propsRoot;
    engine::Handle<engine::GameObject> buildingsRoot;
    /// The area's grid index, unique among all areas.
    engine::Vector2Int areaIndex;
    /// Counts as part of the loaded block (a locked area can be marked loaded with its contents asleep).
    bool isLoaded = false;
    /// The town this area is, or -1.
    int townId = -1;
    /// The content it was built from: positions there are local to this object.
    AreaContent content;

    bool IsTown() const { return townId >= 0; }
    bool IsLocked() const { return _isLocked; }

    /// At start-up: collects the contents (inactive loadables included), lets every loadable put itself
    /// into its unloaded state, and marks the area unloaded.
    void Initialize();
    /// Marks the area loaded and, unless it is locked, wakes its contents. Nothing when already loaded.
    void LoadArea();
    /// Puts the contents to sleep and clears the mark. Nothing when locked, nor when not loaded unless
    /// `force` is set.
    void UnloadArea(bool force);
    /// Unlocking an area that is marked loaded wakes its contents; locking only sets the flag.
    void SetLocked(bool isLocked);
    // LoadArea, UnloadArea and SetLocked first finish whatever the queued forms below left to tell.

    /// LoadArea with the flag set at once and the contents' wake-ups left for RunPendingStep. A pending
    /// unload is turned back instead: the contents it has put to sleep are woken again, the others never
    /// slept.
    void QueueLoadArea();
    /// UnloadArea in the same way. A pending load is turned back: only the contents already woken are put
    /// to sleep again, the others are never woken.
    void QueueUnloadArea();
    enum class Pending { None, Load, Unload };
    /// What the contents are still to be told.
    Pending PendingNotification() const { return _pending; }
    /// Tells the next content what is pending, or goes on with the load of the content told last; false when
    /// nothing was pending.
    bool RunPendingStep();
    void FinishPendingNotifications();

    /// Nearest pack with an enemy; ties keep the earlier spawner. Null when there is none.
    IAreaEnemyPack* FindNearestAnyEnemyPack(engine::Vector2 toPoint);
    /// The same among packs of one enemy kind.
    IAreaEnemyPack* FindNearestEnemyPack(int enemyType, engine::Vector2 toPoint);
    /// Nearest living node of the type; ties keep the earlier node. Null when there is none.
    IAreaResourceNode* FindNearestResourceProvider(CollectableType collectableType, engine::Vector2 toPoint);

    /// World position of a point given local to the area (as in its content).
    engine::Vector3 WorldPoint(engine::Vector3 localPoint) const;
    /// The (x, z) of an object's position.
    static engine::Vector2 GroundPosition(const engine::Component& component);
    /// The (x, z) of the component behind an interface (the origin when it is not a component).
    template <class Interface>
    static engine::Vector2 GroundPositionOf(Interface* item) {
        auto* component = dynamic_cast<engine::Component*>(item);
        return component != nullptr ? GroundPosition(*component) : engine::Vector2();
    }

private:
    template <class Interface>
    struct Member {
        engine::Handle<engine::Component> component;
        Interface* item = nullptr;
        Interface* Get() const { return component.Get() != nullptr ? item : nullptr; }
    };
    template <class Interface>
    static void Collect(const engine::Handle<engine::GameObject>& root, bool includeInactive,
                        std::vector<Member<Interface>>& out);
    template <class Interface, class Accept>
    static Interface* FindNearest(const std::vector<Member<Interface>>& members, engine::Vector2 toPoint,
                                  Accept accept);
    void NotifyLoaded();
    void NotifyUnloaded();
    void Notify(size_t loadable, Pending what);
    void StartPending(Pending what);
    /// The first content from `from` on that is not yet in the state the pending pass brings.
    size_t NextToTell(size_t from) const;

    std::vector<Member<IAreaEnemyPack>> _enemyPackSpawners;
    std::vector<Member<IAreaResourceNode>> _resourceProviders;
    std::vector<Member<IAreaLoadable>> _loadables;
    bool _isLocked = false;
    // What each content was told last (woken or put to sleep); a pending pass tells, from _pendingNext on,
    // those that differ from the state it brings.
    std::vector<bool> _awake;
    Pending _pending = Pending::None;
    size_t _pendingNext = 0;
    bool _continuing = false;  // the content before _pendingNext is still loading
};
