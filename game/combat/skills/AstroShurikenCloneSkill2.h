#pragma once
// The star hero's shadow clones: on the effect the clones appear at the hero, spring out beside and behind
// him and take his target; after their time they vanish. The clones are made once (one more after the
// upgrade, under a group of its own) and reused at every use.
#include <functional>
#include <vector>

#include "combat/skills/PlacingSkill.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}
class AstroShurikenClone;

class AstroShurikenCloneSkill2 : public PlacingSkill {
public:
    STRANDED_SKILL_TYPE(AstroShurikenCloneSkill2)
    /// Makes one clone under `group` at `position` (the scene composition's clone template).
    using CloneMaker = std::function<AstroShurikenClone*(engine::Transform& group, engine::Vector3 position)>;

    float cloneNinjasActiveDuration = 8.0f;  ///< [Units: s]
    CloneMaker cloneNinjaPrefab;
    engine::Vector3 cloneNinjaSpawnOffset{1.5f, 0.0f, -1.0f};
    float cloneNinjaSpawnDuration = 0.5f;  ///< [Units: s]
    int spawnCount = 2;
    int upgradeSpawnCount = 3;

    void Unlocked() override;
    void Upgrade() override;
    void OnSkillUsed() override;
    void SkillEnd() override;

    /// Where clone k of n moves to from `origin` for a hero turned by `yaw` degrees: the turned offset's x is
    /// spread by (k - n / 2) in whole numbers (so three clones stand at -1, 0 and +1 steps), its y and z kept.
    static engine::Vector3 CloneOffset(engine::Vector3 offset, float yaw, int k, int n);
    const std::vector<engine::Handle<AstroShurikenClone>>& Clones() const { return _cloneNinjas; }
    int CurrentSpawnCount() const { return _currentSpawnCount; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Create();
    void Activate();

    std::vector<engine::Handle<AstroShurikenClone>> _cloneNinjas;
    std::vector<engine::Handle<engine::GameObject>> _groups;
    std::vector<engine::Tween> _moves;
    engine::Tween _dismiss;
    int _currentSpawnCount = 0;
};
