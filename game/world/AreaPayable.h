#pragma once
// One thing in an area that the player buys with resources over time (content: an area file's
// "payables"): a prop, or a building that also waits for a player level. Positions are local to the area.
#include <string>
#include <vector>

#include "engine/content/ContentReader.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "foundation/ResourceAmountPair.h"
#include "world/BuildingType.h"
#include "world/SaveKey.h"

struct AreaPayable {
    enum class Kind { Prop = 0, Building = 1, RecruitmentSpot = 2 };

    std::string name;         ///< object name (unique in the area)
    Kind kind = Kind::Prop;
    std::string propName;     ///< display name (quests, the unlock screen)
    BuildingType buildingType = BuildingType::LockedAreaFan;  ///< buildings only
    int requiredLevel = 1;    ///< buildings: the shown player level from which it can be bought [Limit: 1 to 60]
    std::string hero;         ///< recruitment spots: the hero type's content name
    int heroCards = 5;        ///< recruitment spots: hero cards the hero gains [Limit: 0 to 1000]
    engine::Vector3 position;
    float rotationY = 0.0f;
    std::vector<ResourceAmountPair> cost;  ///< the full cost, one entry per type [Limit: amounts > 0]
    float takeInterval = 0.1f;  ///< [Units: s] seconds between two takes [Limit: > 0]
    int slots = 0;              ///< board slots [Limit: >= cost entries; 0 = one per entry]
    bool showProgress = false;  ///< the board shows paid/total instead of what remains
    float payRadius = 2.0f;     ///< [Units: m] the squad pays while its mid point is this close [Limit: > 0]
    float showDistance = 11.0f; ///< [Units: m] the board shows while the squad is this close [Limit: >= payRadius]
    engine::Vector3 size{3.0f, 2.0f, 3.0f};  ///< the built look's box [Units: m]
    engine::Color color{0.5f, 0.6f, 0.8f, 1.0f};
    SaveKey save;               ///< where the remaining cost is saved (required)
    std::string source;         ///< "areas/area_0_0.json: payables[1]", for messages

    int SlotCount() const { return slots > 0 ? slots : static_cast<int>(cost.size()); }
    /// Reads one entry of "payables" (errors go to the reader).
    static AreaPayable Read(engine::ContentReader& item, const std::string& areaFile);
};
