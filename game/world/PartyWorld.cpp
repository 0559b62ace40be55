/*
 * Answers party movement's questions about the world by choosing between two backings on each
 * call: the environment manager once it has spawned areas, or a test ground loaded on demand. The
 * choice is not cached, so it changes as soon as areas appear. Start points and navigation both go
 * through it.
 */
#include "world/PartyWorld.h"

#include "engine/log/Log.h"
#include "heroes/CharactersMovementManager.h"
#include "heroes/TestGround.h"
#include "world/DynamicNavMeshBuilder.h"
#include "world/EnvironmentManager.h"

EnvironmentManager* PartyWorld::Areas() const {
    EnvironmentManager* environment = EnvironmentManager::Instance();
    if (environment == nullptr || environment->spawnedAreas.empty()) return nullptr;
    return environment;
}

bool PartyWorld::UsesWorldAreas() const { return Areas() != nullptr; }

TestGround* PartyWorld::EnsureTestGround() {
    // An empty handle leads to a load, so a load that returned nothing is tried again on the next
    // call.
    if (TestGround* ground = _testGround.Get()) return ground;
    _testGround.Reset(TestGround::Load(testGroundFile));
    return _testGround.Get();
}

engine::Vector3 PartyWorld::StartPoint(bool onBoarding) {
    const std::string& name = onBoarding ? onBoardingStartPoint : firstTownLeaderSpawnPoint;
    if (EnvironmentManager* environment = Areas()) {
        if (auto point = environment->FindStartPoint(name)) return *point;
    } else if (TestGround* ground = EnsureTestGround()) {
        if (auto point = ground->FindStartPoint(name)) return *point;
    }
    engine::Log::Warning("PartyWorld: no start point \"" + name + "\"; the squad starts at the origin");
    return engine::Vector3::Zero();
}

void PartyWorld::SetupNavigation(engine::Vector3 midPoint) {
    if (EnvironmentManager* environment = Areas()) {
        // The areas follow the squad's mid point from now on.
        engine::Handle<CharactersMovementManager> movement = movementManager;
        // Captures a handle and the point by value, so the provider does not depend on this
        // component and falls back to the starting point when the manager is gone.
        environment->midPointProvider = [movement, midPoint] {
            CharactersMovementManager* manager = movement.Get();
            return manager != nullptr ? manager->MidPoint() : midPoint;
        };
        environment->SetupNavigation(midPoint);
        return;
    }
    if (TestGround* ground = EnsureTestGround()) ground->BuildNavigation();
}

void PartyWorld::ForceSetUpNewAreas() {
    if (EnvironmentManager* environment = Areas()) environment->ForceSetUpNewAreas();
}

bool PartyWorld::IsNavigationBusy() const {
    EnvironmentManager* environment = Areas();
    // Test ground navigation is not tracked here, so it counts as not busy.
    if (environment == nullptr) return false;
    DynamicNavMeshBuilder* builder = environment->navMeshBuilder.Get();
    return builder != nullptr && builder->IsBusy();
}
