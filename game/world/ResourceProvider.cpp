/*
 * Makes a resource node shed its pieces as its health falls and pays out resources for every piece
 * lost. Damage and heal events lead to UpdatePieces, which derives the piece count from current
 * health and calls OnLostPiece for each step down. Death closes the node once, and healing from
 * death opens it again. The last hitter, recorded on damage, decides where the pickups fly.
 */
#include "world/ResourceProvider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "foundation/CollectableManager.h"
#include "foundation/Damageable.h"
#include "foundation/utilities/ParticleManager.h"
#include "foundation/utilities/SoundManager.h"
#include "heroes/Character.h"
#include "world/CollectableModelPools.h"

int ResourceProvider::TargetPieceCount(float health, float maxHealth, int partCount) {
    if (partCount <= 0) return 0;
    // A node without health (a broken maximum) shows one piece rather than dividing by zero.
    if (!(maxHealth > 0.0f)) return 1;
    const float n = static_cast<float>(partCount);
    float v = health / maxHealth * n;
    // The added 1 keeps a piece standing even at zero health. With three pieces, 50 of 100 health
    // gives 1.5 + 1 = 2.5, rounded up to 3; 30 gives 1.9, so 2; and 0 gives 1.
    v = std::min(v + 1.0f, n);
    int t = static_cast<int>(std::ceil(v));
    if (v > 0.0f && t < 1) t = 1;
    return std::clamp(t, 1, partCount);
}

int ResourceProvider::ModelsForLostPiece(int amount, int partCount, int k) {
    // A single piece is never lost, as the target count stays at 1 or more, so it yields nothing;
    // this also avoids dividing by zero below.
    if (partCount < 2 || amount <= 0) return 0;
    // Single precision on purpose: the split of 10 over three pieces is 3, 4, 3 this way.
    const float a = static_cast<float>(amount) / static_cast<float>(partCount - 1);
    // k counts lost pieces from 1. Taking differences of truncated running totals spreads the
    // remainder without losing any: 5 over three pieces has a = 2.5, so k = 1 gives 5 - 2 = 3 and
    // k = 2 gives 7 - 5 = 2.
    const float upper = a * static_cast<float>(k + 1);
    const float lower = a * static_cast<float>(k);
    return static_cast<int>(upper) - static_cast<int>(lower);
}

void ResourceProvider::OnCreate() {
    CharacterInteractable::OnCreate();
    // Starts from the full count, so the first update pays for whatever is missing from it.
    _currentPieceCount = static_cast<int>(parts.size());
    _damageable.Reset(GetComponent<Damageable>());
    if (parts.empty()) engine::Log::Error("ResourceProvider '" + Name() + "' has no pieces; it yields nothing");
    if (_damageable.Get() == nullptr) engine::Log::Error("ResourceProvider '" + Name() + "' has no health; it cannot be hit");
}

void ResourceProvider::OnStart() {
    const engine::Vector3 p = GetTransform().Position();
    _vector2Pos = engine::Vector2(p.x, p.z);
    Damageable* health = _damageable.Get();
    if (health == nullptr) return;
    // OnDestroy unsubscribes by index, so the order and number of entries here must match it.
    _subscriptions = {
        health->OnHealed.Subscribe([this] { UpdatePieces(); }),
        health->OnReceivedDamage.Subscribe(
            [this](float amount, engine::Vector3 position, engine::Vector3 direction, engine::GameObject* inflictor) {
                OnReceivedDamage(amount, position, direction, inflictor);
            }),
        health->OnHealedFromDeath.Subscribe([this] { OnHealedFromDeath(); }),
        health->OnDeath.Subscribe([this] { OnDeath(); }),
    };
}

void ResourceProvider::OnDestroy() {
    _shakeSequence.Kill();
    Damageable* health = _damageable.Get();
    // Any other size means OnStart did not subscribe, for example because the node was destroyed
    // before it started.
    if (health == nullptr || _subscriptions.size() != 4) return;
    health->OnHealed.Unsubscribe(_subscriptions[0]);
    health->OnReceivedDamage.Unsubscribe(_subscriptions[1]);
    health->OnHealedFromDeath.Unsubscribe(_subscriptions[2]);
    health->OnDeath.Unsubscribe(_subscriptions[3]);
}

// Judged by health rather than by _isDestroyed; a node without a Damageable counts as dead.
bool ResourceProvider::IsNodeAlive() const {
    const Damageable* health = _damageable.Get();
    return health != nullptr && health->CurrentHealth() > 0.0f;
}

void ResourceProvider::UpdatePieces() {
    const Damageable* health = _damageable.Get();
    const int n = static_cast<int>(parts.size());
    if (health == nullptr || n == 0) return;
    const int target = TargetPieceCount(health->CurrentHealth(), health->MaxHealth(), n);
    if (target == _currentPieceCount) return;
    if (target < _currentPieceCount) {
        // One piece at a time, because OnLostPiece works out its share from the count just
        // lowered. A hit that takes three pieces down to one pays both shares. Growing back pays
        // nothing, but a regrown piece pays again when it is lost.
        while (_currentPieceCount > target) {
            --_currentPieceCount;
            OnLostPiece();
        }
    } else {
        _currentPieceCount = target;
    }
    for (int i = 0; i < n; ++i) {
        engine::GameObject* part = parts[static_cast<size_t>(i)].Get();
        if (part == nullptr) continue;
        // Pieces disappear from the end of the list, so its order decides which one goes first.
        if (i >= _currentPieceCount) {
            part->SetActive(false);
        } else if (!part->ActiveSelf()) {
            part->SetActive(true);
            engine::Transform& t = part->GetTransform();
            // Ends a scale tween still running from an earlier regrowth, so that it cannot fight
            // the new one from zero.
            engine::Tweens::Kill(&t);
            t.SetLocalScale(engine::Vector3::Zero());
            engine::Tweens::Scale(t, 1.0f, 0.3f);
        }
    }
}

// Falls back to the hero's own transform when no head is set, and to null when no hero is known.
engine::Transform* ResourceProvider::LastHitterHead() const {
    Character* hitter = _lastHitter.Get();
    if (hitter == nullptr) return nullptr;
    if (engine::Transform* head = hitter->head.Get()) return head;
    return &hitter->GetTransform();
}

void ResourceProvider::OnLostPiece() {
    const int n = static_cast<int>(parts.size());
    // The count is already lowered here, so the first piece lost has k = 1.
    const int k = n - _currentPieceCount;
    const int count = ModelsForLostPiece(resourceAmount, n, k);
    if (count <= 0) return;
    const engine::Vector3 position = GetTransform().Position();
    const engine::Vector3 spawnPoint = position + engine::Vector3::Up();
    const engine::Vector3 groundPoint = position + engine::Vector3::Up() * 0.3f;
    engine::Transform* target = LastHitterHead();
    CollectableModelPools* pools = CollectableModelPools::Instance();
    for (int i = 0; i < count; ++i) {
        if (pools != nullptr) pools->LaunchPickup(collectableType, spawnPoint, groundPoint, target);
        else CollectableModelOnly::CreditType(collectableType, groundPoint);
    }
    if (auto* sound = Zubaris::Utilities::SoundManager::Instance()) sound->canDrop.PlayNext3D(position, 0.7f, 0.0f);
}

void ResourceProvider::OnReceivedDamage(float /*amount*/, engine::Vector3 /*hitPosition*/, engine::Vector3 hitDirection,
                                        engine::GameObject* inflictor) {
    // Damage without an inflictor updates nothing here; since pieces follow current health, the
    // next hit with one or the next heal catches up.
    if (inflictor == nullptr) return;
    Character* hero = inflictor->GetComponent<Character>();
    if (hero == nullptr) hero = inflictor->GetComponentInParent<Character>(true);
    // Must come before UpdatePieces, which sends pickups to this hero. A hit by something other
    // than a hero clears the previous one.
    _lastHitter.Reset(hero);
    UpdatePieces();
    Shake(hitDirection);
    engine::Haptics::Play(engine::HapticPreset::MediumImpact);
}

void ResourceProvider::Shake(engine::Vector3 hitDirection) {
    engine::Transform* shaken = shakeTransform.Get();
    if (shaken == nullptr) return;
    // The previous shake is ended first, so that quick hits do not leave two punches moving the
    // same transform.
    _shakeSequence.Kill(true);
    _shakeSequence = engine::Tweens::CreateSequence();
    _shakeSequence.Append(engine::Tweens::PunchPosition(*shaken, hitDirection * 0.2f, 0.2f, 20, 0.0f));
    _shakeSequence.Join(engine::Tweens::PunchScale(*shaken, engine::Vector3::One() * -0.1f, 0.2f, 20, 1.0f));
    if (auto* sound = Zubaris::Utilities::SoundManager::Instance())
        sound->canHit.PlayNext3D(GetTransform().Position(), 0.6f, 0.0f);
    CollectableManager* catalogue = CollectableManager::Instance();
    const CollectableData* data = catalogue != nullptr ? catalogue->GetCollectableDataFromType(collectableType) : nullptr;
    // Besides skipping types without particles, this guards the index below, which needs at least
    // one remaining piece.
    if (data == nullptr || data->particleType == ParticleType::None || _currentPieceCount <= 0) return;
    engine::GameObject* top = parts[static_cast<size_t>(_currentPieceCount - 1)].Get();
    const engine::Vector3 at = top != nullptr ? top->GetTransform().Position() : GetTransform().Position();
    if (auto* particles = Zubaris::Utilities::ParticleManager::Instance()) particles->Spawn(data->particleType, at);
}

void ResourceProvider::SetColliderEnabled(bool enabled) {
    if (engine::Collider* collider = Collider()) collider->SetEnabled(enabled);
}

void ResourceProvider::OnDeath() {
    // Raised on every hit at 0; the node dies once.
    if (_isDestroyed) return;
    _isDestroyed = true;
    // Interactors and collider are dealt with before the event, so listeners find the node already
    // closed.
    ClearInteractors();
    SetColliderEnabled(false);
    OnCompletelyDestroyedEvent.Raise();
}

void ResourceProvider::OnHealedFromDeath() {
    // Lets the node die again. The pieces are not restored here but by UpdatePieces, on OnHealed.
    _isDestroyed = false;
    SetColliderEnabled(true);
}
