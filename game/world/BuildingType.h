#pragma once
// Kinds of buildings: the menu attachment picks a building's menu by it and the first-run sequence finds
// buildings by it.

enum class BuildingType : int {
    LockedAreaFan = 0,
    TrainingGround = 1,
    CharacterRecruitmentPub = 2,
    Teleporter = 3,
    QuestCenter = 4,
    Storage = 5,
};
