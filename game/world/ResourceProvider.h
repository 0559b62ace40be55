#pragma once
// A resource node: a breakable tree, crystal cluster or carcass in an area that yields one resource type.
// Heroes target it when no enemy is in reach and hit it with their tools. Its visible pieces go one by one as
// its health falls; each lost piece throws resource models that land, credit one unit each and fly to the
// hero that hit last. At zero health the last piece stays, the node is no target, and its auto-healing health
// regrows it; the pieces come back as health returns (regrown pieces credit nothing until lost again).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "foundation/CollectableType.h"
#include "heroes/CharacterInteractable.h"
#include "world/IAreaResourceNode.h"

namespace engine {
class GameObject;
class Transform;
}
class Character;
class Damageable;

class ResourceProvider : public CharacterInteractable, public IAreaResourceNode {
public:
    /// The visible pieces, index 0 first; a piece shows while its index is below the piece count. At least one.
    std::vector<engine::Handle<engine::GameObject>> parts;
    CollectableType collectableType = CollectableType::Wood;
    /// Models thrown in total while the node goes from full to destroyed [Limit: >= 0].
    int resourceAmount = 5;
    /// What shakes on a hit (none: no shake and no particle).
    engine::Handle<engine::Transform> shakeTransform;
    /// Raised when the node dies.
    engine::Event<> OnCompletelyDestroyedEvent;

    Damageable* GetDamageable() const { return _damageable.Get(); }
    engine::Vector2 Vector2Pos() const { return _vector2Pos; }
    int CurrentPieceCount() const { return _currentPieceCount; }
    Character* LastHitter() const { return _lastHitter.Get(); }

    /// Pieces a node of `partCount` pieces shows at this health: min(ceil(health / max x n + 1), n), 1 at 0.
    static int TargetPieceCount(float health, float maxHealth, int partCount);
    /// Models the k-th lost piece throws (k = 1 for the first): trunc(a (k + 1)) - trunc(a k), a = amount / (n - 1)
    /// in single precision, so that the n - 1 drops add up to exactly `resourceAmount`.
    static int ModelsForLostPiece(int resourceAmount, int partCount, int k);

    CollectableType NodeCollectableType() const override { return collectableType; }
    bool IsNodeAlive() const override;

    /// Shows the pieces the current health gives (throwing the models of pieces lost since).
    void UpdatePieces();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnReceivedDamage(float amount, engine::Vector3 hitPosition, engine::Vector3 hitDirection,
                          engine::GameObject* inflictor);
    void OnLostPiece();
    void Shake(engine::Vector3 hitDirection);
    void OnDeath();
    void OnHealedFromDeath();
    void SetColliderEnabled(bool enabled);
    engine::Transform* LastHitterHead() const;

    engine::Handle<Damageable> _damageable;
    engine::Handle<Character> _lastHitter;
    int _currentPieceCount = 0;
    bool _isDestroyed = false;
    engine::Sequence _shakeSequence;
    engine::Vector2 _vector2Pos;
    std::vector<engine::EventToken> _subscriptions;
};
