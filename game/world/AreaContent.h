#pragma once
// One area as its content file describes it. Positions are local to the area's centre (x and z on the
// ground, y up); rotations are degrees about y. These are plain data: navigation uses the ground and
// obstacles, later systems build their objects (spawners, the party's start) from the rest, and a
// renderer can draw the boxes as they are.
#include <string>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "world/AreaPayable.h"
#include "world/SaveKey.h"

struct AreaGroundPiece {
    enum class Shape {
        Area = 0, ///< the area's whole footprint, `thickness` deep below y = 0
        Box = 1,  ///< a box of `size` at `position`
    };
    Shape shape = Shape::Area;
    engine::Vector3 position;
    engine::Vector3 size;
    float rotationY = 0.0f;
    float thickness = 1.0f;
};

struct AreaObstacle {
    std::string name;
    engine::Vector3 position; ///< centre of the box
    engine::Vector3 size;
    float rotationY = 0.0f;
};

struct AreaSpawner {
    enum class Kind {
        Pack = 0,    ///< refills over time
        OneTime = 1, ///< cleared for good once all are dead; saved
    };
    std::string name;
    Kind kind = Kind::Pack;
    std::string enemyType; ///< enemy kind name, resolved by the enemy registry
    int enemyCount = 1;
    float timeToReplenishAnEnemy = 10.0f;
    float spawnAreaRadius = 3.0f;
    float activationRange = 20.0f;
    bool isDummies = false;
    engine::Vector3 position;
    SaveKey save; ///< set for one-time spawners
    std::string source; ///< "areas/area_0_0.json: spawners[2]", for the messages of the systems that build it
};

struct AreaStartPoint {
    std::string name;
    engine::Vector3 position;
    float rotationY = 0.0f;
};

struct AreaContent {
    std::string file;
    engine::Vector2Int areaIndex;
    int townId = -1;
    std::vector<AreaGroundPiece> ground;
    std::vector<AreaObstacle> obstacles;
    std::vector<AreaSpawner> spawners;
    std::vector<AreaStartPoint> startPoints;
    std::vector<AreaPayable> payables;
};
