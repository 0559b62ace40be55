#pragma once
// The flat test ground (content/test_ground.json): a walkable floor with a few obstacles and the named start
// points, and its navigation mesh built directly with the engine's navigation. The party walks on it while
// the scene has no world areas.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"

struct TestGroundSettings {
    struct Point {
        std::string name;
        engine::Vector3 position;
    };
    struct Obstacle {
        std::string name;
        engine::Vector3 position;
        engine::Vector3 size{1, 1, 1};
        float rotationY = 0.0f;
    };
    engine::Vector2 size{60, 60};  ///< [Units: m] the floor, centred on the origin, its top at y = 0
    float thickness = 1.0f;        ///< [Units: m]
    engine::Color color = engine::Color::Gray();
    engine::NavMeshBuildSettings navigation;
    std::vector<Point> startPoints;
    std::vector<Obstacle> obstacles;
};

class TestGround : public engine::Component {
public:
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, TestGroundSettings& out,
                     std::vector<std::string>& errors);
    /// Loads the file into a new ground object; null (logged) when the file is broken.
    static TestGround* Load(const std::string& relativePath);

    TestGroundSettings settings;

    /// Builds the floor and obstacle objects (colliders on the Ground and Obstacle layers, plain looks).
    void Build();
    /// Builds the navigation mesh of the whole ground now. False (logged) when the build failed.
    bool BuildNavigation();
    bool IsBuilt() const { return _built; }
    std::optional<engine::Vector3> FindStartPoint(const std::string& name) const;

private:
    bool _built = false;
};
