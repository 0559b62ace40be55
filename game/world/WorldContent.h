#pragma once
// The world's content: world.json (grid, streaming, navigation, the list of area files) and one file
// per area. Loading validates everything and names the file and the field of every problem; a bad
// area file is left out (the others still load), a bad world.json gives no world at all.
#include <string>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "foundation/utilities/RangeFloat.h"
#include "world/AreaContent.h"
#include "engine/navigation/CrowdDetailSettings.h"
#include "engine/navigation/NavMeshBuildSettings.h"

struct WorldSettings {
    float hexRadius = 1.0f;
    engine::Vector2Int areaSize{8, 7};
    float areaCheckInterval = 0.25f;
    float loadPassBudgetMs = 0.05f;  // main-thread time per frame for waking and putting to sleep areas' contents
    /// Area x and area y values of the first-run region; a null range in the file matches nothing.
    Zubaris::Utilities::RangeFloat onBoardAreasXRange;
    Zubaris::Utilities::RangeFloat onBoardAreasYRange;
    engine::Vector2Int beginningAfterTownArea;
    /// Start point names (from the area files) of the first-run start and of the first town's leader.
    std::string onBoardingStartPoint;
    std::string firstTownLeaderSpawnPoint;
    engine::NavMeshBuildSettings navigation;
    /// How much steering work enemies get by their distance from the squad.
    engine::CrowdDetailSettings crowdDetail;
    std::vector<std::string> areaFiles;
};

class WorldContent {
public:
    WorldSettings settings;
    std::vector<AreaContent> areas; ///< the valid areas, in the order world.json lists them
    std::vector<std::string> errors;

    /// No problem anywhere.
    bool Ok() const { return errors.empty(); }
    /// world.json was usable (areas may still have been left out).
    bool HasWorld() const { return _hasWorld; }

    /// Reads and checks the world file and every area file it lists; every problem is logged as an error.
    static WorldContent Load(const std::string& worldFile = "world.json");

    /// The range that matches no value (a null range in the file).
    static Zubaris::Utilities::RangeFloat EmptyRange();

private:
    bool _hasWorld = false;
};
