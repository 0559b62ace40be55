#pragma once
// Builds the world's scene objects from its content: the environment root (grid, mesh builder,
// manager) and one object per area with its ground and obstacles as navigation sources. Spawners and
// start points stay plain data on each area (EnvironmentArea::content) for the systems that own them.
#include <string>

#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "world/WorldContent.h"

class EnvironmentArea;
class EnvironmentManager;
class HexagonGrid;

class WorldBuilder {
public:
    /// Builds every valid area of the content; null (with a log line) when the content has no world.
    static EnvironmentManager* Build(const WorldContent& content, engine::Transform* parent = nullptr);
    /// Builds these settings and areas (content made in code).
    static EnvironmentManager* Build(const WorldSettings& settings, const std::vector<AreaContent>& areas,
                                     engine::Transform* parent = nullptr);
    /// Loads the world file and builds it, and adds the report's "world" section.
    static EnvironmentManager* BuildFromContent(const std::string& worldFile = "world.json",
                                                engine::Transform* parent = nullptr);
    /// One area object under `parent`, placed at its grid position.
    static EnvironmentArea& BuildArea(const AreaContent& content, const HexagonGrid& grid, engine::Transform* parent);
    /// {"squadArea": [x, y], "loadedAreas": [[x, y], ...] (in world content order), "navMeshBuilds": n}
    /// of the current environment manager (an empty object without one).
    static engine::OrderedJson Report();
};
