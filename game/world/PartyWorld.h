#pragma once
// The world as party movement sees it. When the scene has world areas, the world's EnvironmentManager builds
// the navigation around the squad (and streams the areas after its mid point) and its start points place the
// squad; without them the flat test ground stands in. Entering the first town is the town work's: until it
// lands a saved game starts at the town's leader spawn point in open country.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "heroes/IPartyWorld.h"

class CharactersMovementManager;
class EnvironmentManager;
class TestGround;

class PartyWorld : public engine::Component, public IPartyWorld {
public:
    engine::Handle<CharactersMovementManager> movementManager;
    std::string onBoardingStartPoint = "OnBoardingStart";
    std::string firstTownLeaderSpawnPoint = "FirstTownLeaderSpawn";
    /// Content file of the test ground, loaded when it is first needed.
    std::string testGroundFile = "test_ground.json";

    engine::Vector3 StartPoint(bool onBoarding) override;
    void SetupNavigation(engine::Vector3 midPoint) override;
    void ForceSetUpNewAreas() override;
    bool IsNavigationBusy() const override;
    void EnterFirstTown() override {}

    /// The world's areas are in use (rather than the test ground).
    bool UsesWorldAreas() const;
    TestGround* Ground() const { return _testGround.Get(); }

private:
    EnvironmentManager* Areas() const;
    TestGround* EnsureTestGround();

    engine::Handle<TestGround> _testGround;
};
