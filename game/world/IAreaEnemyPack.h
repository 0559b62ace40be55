#pragma once
// What the area's nearest-pack searches need from an enemy pack spawner. The spawner is a component
// under the area's enemy spawners root; its ground position is its transform's x and z.

class IAreaEnemyPack {
public:
    virtual ~IAreaEnemyPack() = default;
    /// The pack has (or, asleep, would have) at least one enemy.
    virtual bool IsThereAnyEnemy() = 0;
    /// The pack's enemy kind (the integer value of the enemy type).
    virtual int PackEnemyType() const = 0;
};
