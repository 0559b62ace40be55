#pragma once
// The scene's pooled particle effects, one pool per kind (hit sparks, explosions, the placing puff, the
// teleport flash, the ice and honey marks). Take an effect with GetPoolByType(type)->GetNextObject(position,
// rotation), or with Spawn; it plays from its own settings and returns to its pool when it stops.
#include <map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/ParticlePoolObject.h"
#include "foundation/ParticleType.h"
#include "foundation/Pool.h"
#include "foundation/Singleton.h"

namespace Zubaris::Utilities {

class ParticleManager : public Singleton<ParticleManager> {
public:
    struct ParticleSpawnData {
        ParticleType type = ParticleType::None;
        Pool<ParticlePoolObject> pool;
    };

    /// Editor data: one entry per kind. A second entry of one kind is ignored (with a log line).
    std::vector<ParticleSpawnData> spawnData;

    /// The pool of the kind, or null (logging "ERROR PARTICLE MAANGER") for a kind without one, `None` included.
    Pool<ParticlePoolObject>* GetPoolByType(ParticleType type);
    /// The registered record of the kind, or null (with the same log line).
    ParticleSpawnData* GetDataFromType(ParticleType type);
    /// An effect of the kind at `position` with the identity rotation; null for `None` (no log line: callers
    /// skip it), an unknown kind or an exhausted pool.
    ParticlePoolObject* Spawn(ParticleType type, engine::Vector3 position);

    /// Effects of every pool that are out playing.
    int PlayingCount() const;

protected:
    void OnStart() override;

private:
    void BuildMap();

    std::map<ParticleType, size_t> _spawnDic;
    bool _mapBuilt = false;
};

} // namespace Zubaris::Utilities
