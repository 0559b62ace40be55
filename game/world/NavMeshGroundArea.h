#pragma once
// The walkable ground of one area: the build sources of the active effectors below it and the box
// around them, worked out once so that a rebuild only concatenates lists.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/navigation/NavMeshBuildSource.h"

class NavMeshGroundArea : public engine::Component {
public:
    /// Every build volume is this tall, whatever the ground.
    static constexpr float VolumeHeight = 20.0f;

    /// Collects the sources and bounds once; later calls (and later movement of the ground) change nothing.
    /// The area calls it when it is initialised, after the whole area has been built and activated.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    const std::vector<engine::NavMeshBuildSource>& Sources() const { return _sources; }
    const engine::Bounds& Bounds() const { return _bounds; }

    /// Sets a box's height about its centre.
    static void SetVolumeHeight(engine::Bounds& bounds);

private:
    std::vector<engine::NavMeshBuildSource> _sources;
    engine::Bounds _bounds;
    bool _initialized = false;
};
