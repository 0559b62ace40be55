#pragma once
// An asynchronous navigation build, seen from the main thread. Only the newest build (the highest
// generation) is ever applied: an older one still running when a newer build starts, synchronous or
// not, is superseded at that moment and its result is thrown away.
#include <cstdint>

#include "engine/core/Event.h"

namespace engine {

enum class NavMeshBuildStatus {
    Pending,     ///< queued or running on the worker
    Applied,     ///< its mesh is the live one (or was, until a later build)
    Superseded,  ///< a newer build started first; nothing of it was applied
    Failed,      ///< bad inputs or a build error (logged); the live mesh was left as it was
};

class NavMeshBuildOperation {
public:
    explicit NavMeshBuildOperation(uint64_t generation) : _generation(generation) {}

    uint64_t Generation() const { return _generation; }
    NavMeshBuildStatus Status() const { return _status; }
    bool IsDone() const { return _status != NavMeshBuildStatus::Pending; }
    bool WasApplied() const { return _status == NavMeshBuildStatus::Applied; }
    /// Seconds the worker spent building, and the main thread spent putting the result in place.
    double BuildSeconds() const { return _buildSeconds; }
    double ApplySeconds() const { return _applySeconds; }

    /// Raised once on the main thread (in NavigationSystem::Update, or CompletePendingBuilds) when the
    /// operation is done, whatever its status.
    Event<NavMeshBuildOperation&> Completed;

private:
    friend class NavigationSystem;
    uint64_t _generation;
    NavMeshBuildStatus _status = NavMeshBuildStatus::Pending;
    double _buildSeconds = 0.0;
    double _applySeconds = 0.0;
};

} // namespace engine
