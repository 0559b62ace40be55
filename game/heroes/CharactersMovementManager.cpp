/*
 * Turns joystick input into navigation destinations for the party. MovementUpdate stores a
 * direction; on moving frames Update recomputes the mid point, marks the heroes as moving and
 * sends their destinations, and LateUpdate eases the camera target along. Mid point changes go
 * through SetMidPoint, which keeps the 3D and ground-plane copies in step and informs the
 * navigation system and the heroes. Gathering uses up a list of free ring points, so the list is
 * rebuilt before a whole party is placed. OnToggledTownState switches between squad mode and town
 * mode, where Update steers just the leader.
 */
#include "heroes/CharactersMovementManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "foundation/ParticleType.h"
#include "heroes/Character.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterNavigationController.h"
#include "heroes/CharactersManager.h"
#include "heroes/IPartyTown.h"
#include "heroes/IPartyWorld.h"

namespace {
// Drops the height: the result's y holds the world z, so (3, 5, 7) becomes (3, 7).
engine::Vector2 Ground(engine::Vector3 v) { return {v.x, v.z}; }
} // namespace

// The handle holds a plain component, so the interface is recovered by a cast. The result is null
// when the handle is empty or the component is no IPartyWorld, and callers test for that.
IPartyWorld* CharactersMovementManager::World() const { return dynamic_cast<IPartyWorld*>(world.Get()); }

std::vector<Character*> CharactersMovementManager::PartyHeroes() const {
    std::vector<Character*> heroes;
    FillPartyHeroes(heroes);
    return heroes;
}

// Handles that no longer resolve are skipped, so the list can be shorter than the roster's party
// and its indexes need not match the party's slots. Without a roster it stays empty.
void CharactersMovementManager::FillPartyHeroes(std::vector<Character*>& heroes) const {
    heroes.clear();
    if (CharactersManager* roster = charactersManager.Get())
        for (const auto& handle : roster->CharactersInParty())
            if (Character* hero = handle.Get()) heroes.push_back(hero);
}

Character* CharactersMovementManager::Leader() const {
    CharactersManager* roster = charactersManager.Get();
    return roster != nullptr ? roster->Leader() : nullptr;
}

// A component town is resolved through its handle on every call, so one that has been destroyed
// gives null. A town of another kind is a raw pointer and has to stay alive for as long as it is
// the current one.
const IPartyTown* CharactersMovementManager::CurrentTown() const {
    if (!_townIsComponent) return _town;
    engine::Component* component = _townComponent.Get();
    return component != nullptr ? dynamic_cast<const IPartyTown*>(component) : nullptr;
}

void CharactersMovementManager::Initialize(bool onBoarding) {
    _initialized = true;
    IPartyWorld* partyWorld = World();
    if (partyWorld == nullptr)
        engine::Log::Warning("CharactersMovementManager: no world is set; the party starts at the origin without navigation");
    SetMidPoint(partyWorld != nullptr ? partyWorld->StartPoint(onBoarding) : engine::Vector3::Zero());
    // The camera starts on the squad instead of sliding in from wherever its target was.
    if (engine::Transform* cameraTarget = midPointCameraTarget.Get()) cameraTarget->SetPosition(_midPoint);
    // Navigation is set up around the mid point, so this has to follow SetMidPoint.
    if (partyWorld != nullptr) partyWorld->SetupNavigation(_midPoint);
    if (!onBoarding && partyWorld != nullptr) partyWorld->EnterFirstTown();
}

void CharactersMovementManager::SetMidPoint(engine::Vector3 midPoint) { SetMidPoint(midPoint, PartyHeroes()); }

// Both copies of the mid point are written before the heroes are told, because they measure their
// distance against the ground-plane copy.
void CharactersMovementManager::SetMidPoint(engine::Vector3 midPoint, const std::vector<Character*>& heroes) {
    _midPoint = midPoint;
    _vector2MidPoint = Ground(midPoint);
    // The crowd spends its full steering work on the enemies about the squad.
    if (auto* navigation = engine::Runtime::Current().FindSystem<engine::NavigationSystem>())
        navigation->SetDetailFocus(midPoint);
    OnMidPointChanged(heroes);
}

void CharactersMovementManager::OnMidPointChanged() { OnMidPointChanged(PartyHeroes()); }

void CharactersMovementManager::OnMidPointChanged(const std::vector<Character*>& heroes) {
    for (Character* hero : heroes) hero->UpdateDistanceToMidPoint(_vector2MidPoint);
}

void CharactersMovementManager::MovementUpdate(engine::Vector3 input) {
    float length = input.Magnitude();
    // The stick's deflection is discarded and just its direction kept: (0.3, 0, 0.4) has length
    // 0.5 and is stored as (0.6, 0, 0.8).
    _input = length > 0.00001f ? input / length : engine::Vector3::Zero();
}

void CharactersMovementManager::Update() {
    // The stored input is either a unit vector or zero, so this test tells the two apart. It
    // persists between frames, so the party keeps walking until StopMovement or a teleport clears
    // it, without needing a MovementUpdate call per frame.
    if (!canMove || _input.SqrMagnitude() < 1e-10f) return;
    // One list of the party serves the whole moving frame (removals from the scene wait for its end).
    FillPartyHeroes(_frameHeroes);
    // The mid point comes first, so that SendHeroes aims from where the heroes stand now and not
    // from the previous frame's centre.
    RecalculateMidPoint(_frameHeroes);
    SetMovementState(MovementState::Moving, _frameHeroes);
    // A frame without a tick has still updated the mid point and the movement state; just the new
    // destinations wait.
    if (useTimeCheckForPathUpdate && !movementTicker.Tick(engine::Time::DeltaTime())) return;
    SendHeroes(_frameHeroes);
}

void CharactersMovementManager::LateUpdate() {
    if (engine::Transform* cameraTarget = midPointCameraTarget.Get()) {
        // Moves by a share of the remaining distance: at 60 frames a second t is about 0.117.
        // Frames longer than 1/7 s are clamped to 1, so the target lands on the mid point and
        // cannot overshoot it.
        float t = std::clamp(engine::Time::DeltaTime() * 7.0f, 0.0f, 1.0f);
        cameraTarget->SetPosition(engine::Vector3::Lerp(cameraTarget->Position(), _midPoint, t));
    }
}

void CharactersMovementManager::RecalculateMidPoint() { RecalculateMidPoint(PartyHeroes()); }

// Weights are taken against the old mid point, then the new one is the weighted sum divided by the
// sum of weights. With two heroes of weight 1 at x = 0 and x = 4, the first counts as 3, so the
// result is 4 / 4, that is x = 1.
void CharactersMovementManager::RecalculateMidPoint(const std::vector<Character*>& heroes) {
    float sum = 0.0f;
    engine::Vector3 weighted;
    bool firstCounted = false;
    for (Character* hero : heroes) {
        float weight = hero->GetWeight(_vector2MidPoint);
        // A hero without weight is passed over before the tripling, so the bonus goes to the first
        // hero that really counts, not necessarily to the first in the list.
        if (weight <= 0.0f) continue;
        if (!firstCounted) {
            weight *= 3.0f;
            firstCounted = true;
        }
        sum += weight;
        weighted += hero->GetTransform().Position() * weight;
    }
    // The test also prevents a division by zero when nobody counts.
    if (sum > 0.0f) SetMidPoint(weighted / sum, heroes);
}

bool CharactersMovementManager::Blocked(engine::Vector3 point) const {
    // An empty mask switches the obstacle test off: nothing is ever blocked.
    return obstaclesLayerMask != 0 && engine::Physics::CheckSphere(point, ObstacleCheckRadius, obstaclesLayerMask);
}

void CharactersMovementManager::SendHeroes(const std::vector<Character*>& heroes) {
    engine::Vector3 ahead = _input * targetPointDistance;
    // The town branch returns before the obstacle test, and the leader's target is measured from
    // the mid point, not from the leader.
    if (_isInTown) {
        if (Character* leader = Leader())
            if (CharacterNavigationController* navigation = leader->NavigationController())
                navigation->SetTargetPosition(_midPoint + ahead);
        return;
    }
    // With an obstacle ahead no new targets are sent, so the heroes keep the destinations they
    // already had.
    if (Blocked(_midPoint + ahead)) return;
    for (Character* hero : heroes) {
        CharacterNavigationController* navigation = hero->NavigationController();
        if (navigation == nullptr) continue;
        engine::Vector3 offset = hero->GetTransform().Position() - _midPoint;
        // Walking straight ahead with a distance of 1, a hero 2 m to the right of the mid point is
        // sent to 1.4 m right and 1 m ahead. Keeping less than the full offset draws a spread
        // squad together as it walks.
        navigation->SetTargetPosition(_midPoint + offset * FormationKeep + ahead);
    }
}

// Clearing the input ends the work in Update, but the movement state is left as it was. In a town
// the leader is halted by being sent to its own position; outside, no hero gets a new target here.
void CharactersMovementManager::StopMovement() {
    _input = engine::Vector3::Zero();
    if (_isInTown) {
        if (Character* leader = Leader())
            if (CharacterNavigationController* navigation = leader->NavigationController())
                navigation->SetTargetPosition(leader->GetTransform().Position());
        return;
    }
    if (!Blocked(_midPoint)) return;
    // The mid point stands in an obstacle: it moves onto the nearest hero, the leader first.
    std::vector<Character*> heroes = PartyHeroes();
    Character* chosen = Leader();
    float best = chosen != nullptr ? engine::Vector3::Distance(chosen->GetTransform().Position(), _midPoint) : INFINITY;
    for (size_t i = 1; i < heroes.size(); ++i) {
        float d = engine::Vector3::Distance(heroes[i]->GetTransform().Position(), _midPoint);
        // The strict comparison keeps the leader when another hero is exactly as close.
        if (d < best) {
            best = d;
            chosen = heroes[i];
        }
    }
    if (chosen != nullptr) SetMidPoint(chosen->GetTransform().Position());
}

void CharactersMovementManager::SetMovementState(MovementState state) { SetMovementState(state, PartyHeroes()); }

void CharactersMovementManager::SetMovementState(MovementState state, const std::vector<Character*>& heroes) {
    _movementState = state;
    for (Character* hero : heroes) hero->SetMovementState(state);
}

// For n >= 2 heroes the list holds n + 1 points, so four heroes choose from five and one is left
// over. With fewer heroes the mid point is the single place.
void CharactersMovementManager::CalculatePlacementPoints() {
    _placementPoints.clear();
    _placementCentre = _vector2MidPoint;
    _placementPoints.push_back(_vector2MidPoint);
    size_t n = PartyHeroes().size();
    if (n < 2) return;
    // The step is computed in floating point (51.43 - 1 for seven heroes) and used as radians.
    const float step = 360.0f / static_cast<float>(n) - 1.0f;
    for (size_t i = 0; i < n; ++i) {
        float a = step * static_cast<float>(i);
        _placementPoints.push_back(_vector2MidPoint + engine::Vector2(std::cos(a), std::sin(a)) * PlacementRadius);
    }
}

// Each pick removes its point, so two heroes do not get the same one and earlier callers choose
// first. Once the list is used up, further callers share the mid point.
engine::Vector3 CharactersMovementManager::GetClosestPlacementPoint(engine::Vector2 position) {
    if (_placementPoints.empty()) return _midPoint;
    size_t best = 0;
    float bestDistance = engine::Vector2::Distance(position, _placementPoints[0]);
    for (size_t i = 1; i < _placementPoints.size(); ++i) {
        float d = engine::Vector2::Distance(position, _placementPoints[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    engine::Vector2 point = _placementPoints[best];
    // Erasing in place keeps the order of the rest, so the mid point stays at index 0, and wins
    // ties, until somebody takes it.
    _placementPoints.erase(_placementPoints.begin() + static_cast<std::ptrdiff_t>(best));
    // On the squad's own height, so that the ring is right on ground that is not at 0.
    return {point.x, _midPoint.y, point.y};
}

void CharactersMovementManager::MoveAllToMidPoint() {
    if (!_isInTown) {
        SetMovementState(MovementState::Idle);
        CalculatePlacementPoints();
        for (Character* hero : PartyHeroes())
            if (CharacterNavigationController* navigation = hero->NavigationController())
                navigation->SetTargetPosition(GetClosestPlacementPoint(hero->Vector2Position()));
    }
    // Announcing the unchanged mid point refreshes the heroes' distances and the navigation's
    // focus, in a town as well.
    SetMidPoint(_midPoint);
}

// The ring is kept between calls, so heroes that go idle one after another take different points.
void CharactersMovementManager::MoveCharacterToIdle(Character& character) {
    // The free points of a ring laid round an earlier mid point would send the hero back to where the squad
    // once stood (possibly off the loaded areas): the ring is laid anew once the squad has left it.
    if (_placementPoints.empty() || engine::Vector2::Distance(_placementCentre, _vector2MidPoint) > PlacementRadius)
        CalculatePlacementPoints();
    if (CharacterNavigationController* navigation = character.NavigationController())
        navigation->SetTargetPosition(GetClosestPlacementPoint(character.Vector2Position()));
}

// Passes the caller's point straight on; no ring point is used up.
void CharactersMovementManager::MoveCharacterToIdle(CharacterNavigationController& navigation, engine::Vector3 point) {
    navigation.SetTargetPosition(point);
}

void CharactersMovementManager::MoveCharacter(CharacterNavigationController& navigation, engine::Vector3 point) {
    navigation.SetTargetPosition(point);
}

// The ring is laid around the current mid point, so a caller that wants the party elsewhere must
// set the mid point first. The input is cleared so that Update does not march the heroes off their
// new places.
void CharactersMovementManager::TeleportToMidPoint() {
    _input = engine::Vector3::Zero();
    CalculatePlacementPoints();
    for (Character* hero : PartyHeroes())
        if (CharacterNavigationController* navigation = hero->NavigationController())
            navigation->Warp(GetClosestPlacementPoint(hero->Vector2Position()));
    SetMidPoint(_midPoint);
}

engine::Routine CharactersMovementManager::TeleportTo(engine::Vector3 newMidPoint) {
    canMove = false;
    SetMidPoint(newMidPoint);
    IPartyWorld* partyWorld = World();
    if (partyWorld != nullptr) partyWorld->ForceSetUpNewAreas();
    double started = engine::Time::UnscaledTime();
    // The wait's condition captures this copy and not the manager, so it can be evaluated after
    // the manager is gone. The world is looked up again on each check for the same reason.
    engine::Handle<engine::Component> worldHandle = world;
    // The teleport's owner runs this routine: the manager may be gone when it resumes.
    engine::Handle<CharactersMovementManager> self(this);
    co_await engine::WaitWhile([worldHandle, started] {
        auto* current = dynamic_cast<IPartyWorld*>(worldHandle.Get());
        // The wait ends when the world is gone, its navigation is idle or the timeout has passed,
        // whichever comes first.
        return current != nullptr && current->IsNavigationBusy() &&
               engine::Time::UnscaledTime() - started < TeleportNavigationTimeout;
    });
    if (self.Get() == nullptr) co_return;
    if (auto* current = dynamic_cast<IPartyWorld*>(worldHandle.Get()); current != nullptr && current->IsNavigationBusy())
        engine::Log::Warning("CharactersMovementManager: the navigation was still building after the teleport's wait; "
                             "the party is placed anyway");
    TeleportToMidPoint();
    CharactersManager* roster = charactersManager.Get();
    for (Character* hero : PartyHeroes()) {
        if (roster != nullptr)
            roster->EffectRequested.Raise(ParticleType::TeleporterCharacterParticle, hero->GetTransform().Position());
        // Every hero is switched on, whether or not it was hidden; this routine hides nobody
        // itself.
        hero->GetGameObject().SetActive(true);
    }
    canMove = true;
}

// Spots are dealt out in party order without the leader and wrap around: three heroes on two spots
// get 0, 1 and 0.
void CharactersMovementManager::RefreshCharactersInTown() {
    if (!_isInTown) return;
    const IPartyTown* town = CurrentTown();
    Character* leader = Leader();
    int k = 0;
    for (Character* hero : PartyHeroes()) {
        if (hero == leader) continue;
        // A dead hero keeps its state (and so its resurrection); it is still counted for the spots.
        if (hero->State() != CharacterState::Dead) hero->SetCharacterState(CharacterState::IdleInTown);
        if (town != nullptr && town->IdleSpotCount() > 0)
            if (CharacterNavigationController* navigation = hero->NavigationController())
                navigation->Warp(town->IdleSpot(k % town->IdleSpotCount()));
        ++k;
    }
    // A hero that has just become leader may still be in IdleInTown from its time as a follower.
    if (leader != nullptr && leader->State() != CharacterState::Dead) leader->SetCharacterState(CharacterState::Walking);
}

void CharactersMovementManager::RemoveInTownState() {
    for (Character* hero : PartyHeroes())
        if (hero->State() != CharacterState::Dead) hero->SetCharacterState(CharacterState::Walking);
}

void CharactersMovementManager::OnToggledTownState(const IPartyTown* town, bool warped, bool /*teleported*/) {
    _isInTown = town != nullptr;
    auto* component = dynamic_cast<const engine::Component*>(town);
    _townIsComponent = component != nullptr;
    // The handle takes a non-const component, hence the cast; CurrentTown hands the town out as
    // const again.
    _townComponent.Reset(const_cast<engine::Component*>(component));
    _town = _townIsComponent ? nullptr : town;
    Character* leader = Leader();
    if (town != nullptr) {
        // The leader needs no spot, so a party of four is content with three.
        if (town->IdleSpotCount() < static_cast<int>(PartyHeroes().size()) - 1)
            engine::Log::Warning("CharactersMovementManager: the town has fewer idle spots than heroes; spots are shared");
        int k = 0;
        for (Character* hero : PartyHeroes()) {
            if (CharacterDamageable* health = hero->Damageable()) {
                // The faster healing covers the leader too and lasts until the town is left, where
                // it is set back to 1.
                health->SetAutoHealingMultiplier(5.0f);
                if (hero->State() == CharacterState::Dead) health->HealToMax();
            }
            if (hero == leader) continue;
            hero->SetCharacterState(CharacterState::IdleInTown);
            if (town->IdleSpotCount() > 0)
                if (CharacterNavigationController* navigation = hero->NavigationController()) {
                    engine::Vector3 spot = town->IdleSpot(k % town->IdleSpotCount());
                    // A party that was warped in appears on its spots at once; otherwise the
                    // heroes walk to them.
                    if (warped) navigation->Warp(spot);
                    else navigation->SetTargetPosition(spot);
                }
            ++k;
        }
        return;
    }
    for (Character* hero : PartyHeroes()) {
        // The leader is left out because entering the town did not put it into IdleInTown.
        if (hero != leader && hero->State() != CharacterState::Dead) hero->SetCharacterState(CharacterState::Walking);
        if (CharacterDamageable* health = hero->Damageable()) health->SetAutoHealingMultiplier(1.0f);
    }
}
