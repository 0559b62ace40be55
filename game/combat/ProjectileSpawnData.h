#pragma once
// One pool of projectiles and the kind it holds.
#include "combat/Projectile.h"
#include "combat/ProjectileType.h"
#include "foundation/Pool.h"

struct ProjectileSpawnData {
    ProjectileType type = ProjectileType::LaserBulletRed;
    Pool<Projectile> pool;
};
