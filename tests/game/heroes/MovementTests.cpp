// Party movement: the weighted mid point, the lag rule, the gathering ring, obstacles, towns, teleports and
// a drag across the ground.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/IPartyTown.h"
#include "HeroTestScene.h"

namespace {

using herotest::HeroSceneTest;
using ET = ECharacterType;
using MovementState = CharactersMovementManager::MovementState;
using Type = engine::PointerEvent::Type;

// Checks how the squad moves around its shared mid point: heroes are warped into place, the
// movement manager is called, and the agents' destinations, speeds and states are read back. Hero
// weights are measured from the mid point and the gathering ring is laid round it, so a test sets
// it before asking for either. TestTown supplies fixed idle spots, and the closing test runs the
// whole path from a touch to walking heroes.
class TestTown : public IPartyTown {
public:
    std::vector<engine::Vector3> spots;
    int IdleSpotCount() const override { return static_cast<int>(spots.size()); }
    // The index is not checked, so k must lie from 0 to IdleSpotCount() - 1.
    engine::Vector3 IdleSpot(int k) const override { return spots[static_cast<size_t>(k)]; }
};

class MovementTest : public HeroSceneTest {
protected:
    // The order of the list becomes the party order. Tests depend on it for who leads, who picks a
    // ring point first and who wins a tie.
    void StartWith(std::vector<ET> heroes) {
        Build();
        for (ET type : heroes) Own({type});
        Start(Record(heroes, 0));
    }
    // Puts a hero at a ground point without stepping the frame.
    static void Place(Character* hero, float x, float z) { hero->NavigationController()->Warp({x, 0, z}); }
    engine::Vector3 Destination(Character* hero) const { return hero->NavigationController()->Agent()->Destination(); }
    // The box is 1 m on each side and centred on the point, so it reaches half a metre each way.
    // It goes on the obstacle layer, which the movement settings name for their obstacle checks.
    void Obstacle(engine::Vector3 at) {
        engine::GameObject& rock = engine::GameObject::Create("Rock");
        rock.SetLayer(engine::LayerMask::NameToLayer(LayerTable::Obstacle));
        rock.GetTransform().SetPosition(at);
        rock.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    }
};

TEST_F(MovementTest, WeightsFallFromOneAtFiveMetresToZeroAtTenAndLaggardsWalkFaster) {
    StartWith({ET::SpaceSoldier, ET::Archer});
    Character* hero = Hero(ET::Archer);
    struct Case {
        float distance;
        float weight;
        float speedMultiplier;
    };
    // At 7.5 m the hero is halfway between 5 and 10, so its weight is 0.5. The speeds fit 1 + 1.5
    // * (1 - weight): 1.75 there, and 2.5 once the weight is 0.
    for (Case c : {Case{3, 1, 1}, Case{7.5f, 0.5f, 1.75f}, Case{12, 0, 2.5f}}) {
        SCOPED_TRACE(c.distance);
        Place(hero, movement->MidPoint().x + c.distance, movement->MidPoint().z);
        // No frame runs between the warp and the speed check, so the new speed must come from the
        // warp or from this call. Keep the weight check ahead of the speed check.
        EXPECT_NEAR(hero->GetWeight(movement->MidPoint2D()), c.weight, 1e-5f);
        EXPECT_NEAR(hero->NavigationController()->Agent()->Speed(), movement->characterBaseSpeed * c.speedMultiplier, 1e-4f);
    }
    hero->SetCharacterState(CharacterState::Dead);
    EXPECT_EQ(hero->GetWeight(movement->MidPoint2D()), 0.0f);
}

TEST_F(MovementTest, TheFirstCountingHeroWeighsThreeTimesSoTheMidPointLiesAQuarterTowardTheSecond) {
    StartWith({ET::SpaceSoldier, ET::Archer, ET::LogerLuke});
    // Weights are taken from the current mid point, so it is fixed before the recalculation. The
    // archer and Luke are each 2 m from it and have full weight.
    movement->SetMidPoint({0, 0, 0});
    Place(Hero(ET::SpaceSoldier), -20, 0);  // too far to count: the archer is the first that counts
    Place(Hero(ET::Archer), -2, 0);
    Place(Hero(ET::LogerLuke), 2, 0);
    movement->RecalculateMidPoint();
    // The archer counts three times: (3 * -2 + 1 * 2) / 4 = -1. Had the soldier used up the triple
    // weight, the two others would balance at 0.
    EXPECT_NEAR(movement->MidPoint().x, -1.0f, 1e-4f);
    EXPECT_NEAR(movement->MidPoint().z, 0.0f, 1e-4f);
    // Nobody counts: the mid point stays.
    for (Character* hero : Party()) Place(hero, 30, 30);
    // At (30, 30) the heroes are all past 10 m and weigh 0, so there is no average to take and the
    // old point is kept.
    movement->RecalculateMidPoint();
    EXPECT_NEAR(movement->MidPoint().x, -1.0f, 1e-4f);
}

TEST_F(MovementTest, TheGatheringRingUsesItsAngleStepAsRadians) {
    for (int n : {1, 3, 7}) {
        SCOPED_TRACE(n);
        engine::Runtime fresh;
        std::vector<ET> heroes{ET::SpaceSoldier, ET::Archer, ET::LogerLuke, ET::Welder, ET::Scientist, ET::BeeWoman,
                               ET::GrannyBuckshot};
        heroes.resize(static_cast<size_t>(n));
        StartWith(heroes);
        movement->SetMidPoint({2, 0, -1});
        movement->CalculatePlacementPoints();
        const auto& points = movement->PlacementPoints();
        // A lone hero gets just the mid point. A larger party gets the mid point first and then
        // one ring point per hero, so one point is always left over after all have chosen.
        ASSERT_EQ(points.size(), n == 1 ? 1u : static_cast<size_t>(n) + 1);
        // Ring points are flat: their y holds the world z, here -1.
        EXPECT_EQ(points[0], engine::Vector2(2, -1));
        // 360 / n - 1 in floating point: 119 for three heroes, 50.43 for seven.
        const double step = 360.0 / n - 1.0;
        for (int i = 0; n > 1 && i < n; ++i) {
            // The step goes into cos and sin as radians although 360 / n looks like degrees. For
            // three heroes 119 radians is about 338 degrees after whole turns, so the points bunch
            // together instead of spreading evenly. Converting to radians would change every
            // formation.
            double a = step * i;
            EXPECT_NEAR(points[static_cast<size_t>(i) + 1].x, 2 + 1.5 * std::cos(a), 1e-3);
            EXPECT_NEAR(points[static_cast<size_t>(i) + 1].y, -1 + 1.5 * std::sin(a), 1e-3);
        }
    }
}

TEST_F(MovementTest, EachHeroTakesTheNearestFreeRingPointInPartyOrder) {
    StartWith({ET::SpaceSoldier, ET::Archer, ET::LogerLuke});
    movement->SetMidPoint({0, 0, 0});
    Place(Hero(ET::SpaceSoldier), 1.6f, 0.1f);  // next to the ring point at angle 0
    Place(Hero(ET::Archer), -0.3f, 0.0f);       // next to the mid point ...
    Place(Hero(ET::LogerLuke), 0.1f, 0.0f);     // ... and nearer still, but later in the party
    movement->MoveAllToMidPoint();
    EXPECT_EQ(movement->GetMovementState(), MovementState::Idle);
    EXPECT_LT(engine::Vector3::Distance(Destination(Hero(ET::SpaceSoldier)), {1.5f, 0, 0}), 0.3f);
    EXPECT_LT(engine::Vector3::Distance(Destination(Hero(ET::Archer)), {0, 0, 0}), 0.3f);
    // Luke is 0.1 m from the mid point, but the archer chose earlier and took it. He goes to a
    // free ring point, 1.5 m out.
    EXPECT_GT(engine::Vector3::Distance(Destination(Hero(ET::LogerLuke)), {0, 0, 0}), 1.0f);
    EXPECT_EQ(movement->PlacementPoints().size(), 1u);  // four points, three taken
}

TEST_F(MovementTest, AHeroSentIdleTakesAPointOfTheRingRoundTheSquadNotOfARingLeftBehind) {
    StartWith({ET::SpaceSoldier, ET::Archer, ET::LogerLuke});
    movement->SetMidPoint({0, 0, 0});
    movement->MoveAllToMidPoint();
    ASSERT_EQ(movement->PlacementPoints().size(), 1u);  // one point of the ring at the origin is left
    // Near the ring the free point is used ...
    movement->SetMidPoint({0.5f, 0, 0});
    movement->MoveCharacterToIdle(*Hero(ET::Archer));
    // The squad is only half a metre from the ring's centre, so the old ring still serves and its
    // last point is used up.
    EXPECT_TRUE(movement->PlacementPoints().empty());
    // ... but once the squad has walked on, the hero goes to a point round the squad, not back to the origin.
    movement->MoveAllToMidPoint();
    movement->SetMidPoint({0, 0, 40});
    movement->MoveCharacterToIdle(*Hero(ET::Archer));
    EXPECT_LT(engine::Vector3::Distance(Destination(Hero(ET::Archer)), {0, 0, 40}), 1.6f);
    // A new ring for three heroes has four points and this hero took one. Three left shows the
    // ring was rebuilt, not searched again.
    EXPECT_EQ(movement->PlacementPoints().size(), 3u);
}

TEST_F(MovementTest, ATinyJoystickVectorIsStoredAsZeroAndNothingMoves) {
    StartWith({ET::SpaceSoldier, ET::Archer});
    runtime.Step();
    engine::Vector3 mid = movement->MidPoint();
    movement->MovementUpdate({0.000005f, 0, 0});
    EXPECT_EQ(movement->Input(), engine::Vector3::Zero());
    Step(0.5f);
    // The comparison is exact, so even a slight drift over the half second would fail.
    EXPECT_EQ(movement->MidPoint(), mid);
    EXPECT_EQ(movement->GetMovementState(), MovementState::Idle);
}

TEST_F(MovementTest, AnObstacleAtTheLookAheadPointKeepsThePreviousDestinations) {
    StartWith({ET::SpaceSoldier, ET::Archer});
    Step(0.2f);
    movement->MovementUpdate({1, 0, 0});
    // This frame gives the heroes destinations toward +x. They are the ones that must survive the
    // blocked turn.
    runtime.Step();
    Character* hero = Hero(ET::SpaceSoldier);
    engine::Vector3 before = Destination(hero);
    // The box stands where the look-ahead point falls once the stick turns to +z, at the mid point
    // plus targetPointDistance.
    Obstacle(movement->MidPoint() + engine::Vector3(0, 0, movement->targetPointDistance));
    movement->MovementUpdate({0, 0, 1});
    runtime.Step();
    EXPECT_LT(engine::Vector3::Distance(Destination(hero), before), 0.3f);
    // A blocked target does not end the movement: the stick is still held, so the state stays
    // Moving.
    EXPECT_EQ(movement->GetMovementState(), MovementState::Moving);
}

TEST_F(MovementTest, StoppingWithTheMidPointInAnObstacleMovesItOntoTheNearestHero) {
    StartWith({ET::SpaceSoldier, ET::Archer, ET::LogerLuke});
    movement->SetMidPoint({0, 0, 0});
    Obstacle({0, 0, 0});
    Place(Hero(ET::SpaceSoldier), 3, 0);
    Place(Hero(ET::Archer), 0, 2);
    Place(Hero(ET::LogerLuke), 0, -2);  // as near as the archer, but not nearer: the archer wins
    // The distances are 3, 2 and 2. The search has to replace its best hero on a strictly smaller
    // distance; with "less or equal" Luke would win and z would be -2.
    movement->StopMovement();
    EXPECT_NEAR(movement->MidPoint().z, 2.0f, 0.15f);
}

TEST_F(MovementTest, EnteringATownResurrectsTheDeadAndSendsAllButTheLeaderToIdleSpots) {
    StartWith({ET::SpaceSoldier, ET::Archer, ET::LogerLuke});
    Kill(*Hero(ET::Archer));
    TestTown town;
    // Spots are handed out in party order without the leader: the archer gets the first and Luke
    // the second.
    town.spots = {{5, 0, 5}, {-5, 0, 5}};
    movement->OnToggledTownState(&town, true, false);
    EXPECT_TRUE(movement->IsInTown());
    Character* archer = Hero(ET::Archer);
    EXPECT_EQ(archer->State(), CharacterState::IdleInTown);
    EXPECT_FLOAT_EQ(archer->Damageable()->CurrentHealth(), archer->Damageable()->MaxHealth());
    // No frame has run since the town was entered, so the heroes are put on their spots directly
    // and do not walk there.
    EXPECT_LT(engine::Vector3::Distance(archer->GetTransform().Position(), {5, 0, 5}), 0.3f);
    EXPECT_LT(engine::Vector3::Distance(Hero(ET::LogerLuke)->GetTransform().Position(), {-5, 0, 5}), 0.3f);
    EXPECT_NE(Hero(ET::SpaceSoldier)->State(), CharacterState::IdleInTown);
    EXPECT_FLOAT_EQ(archer->Damageable()->autoHealingMultiplier, 5.0f);
    EXPECT_TRUE(roster->DeadCharacters().empty());

    // In a town only the leader walks, and lifting the finger starts no targeting.
    interaction->StopChecking(false);
    movement->MovementUpdate({0, 0, 1});
    runtime.Step();
    EXPECT_GT(Destination(Hero(ET::SpaceSoldier)).z, movement->MidPoint().z + 0.5f);
    roster->OnFingerUp();
    // Checking was stopped before the walk, so this shows that the release did not start it.
    EXPECT_FALSE(interaction->IsChecking());

    movement->OnToggledTownState(nullptr, false, false);
    EXPECT_EQ(archer->State(), CharacterState::Walking);
    EXPECT_FLOAT_EQ(archer->Damageable()->autoHealingMultiplier, 1.0f);
}

TEST_F(MovementTest, ATeleportWaitsForTheNavigationThenPlacesThePartyOnTheRing) {
    StartWith({ET::SpaceSoldier, ET::Archer});
    world->busy = true;
    movement->StartRoutine(movement->TeleportTo({20, 0, 20}));
    EXPECT_FALSE(movement->canMove);
    // The routine runs up to its first wait as soon as it is started: movement is locked and the
    // rebuild requested before a frame passes.
    EXPECT_EQ(world->areaRebuilds, 1);
    Step(0.3f);
    EXPECT_FALSE(movement->canMove);
    world->busy = false;
    Step(0.1f);
    EXPECT_TRUE(movement->canMove);
    for (Character* hero : Party())
        EXPECT_LE(engine::Vector3::Distance(hero->GetTransform().Position(), {20, 0, 20}), 1.7f);
}

TEST_F(MovementTest, DraggingUpMovesTheSquadForwardInFormationAndTheCameraTargetFollows) {
    StartWith({ET::SpaceSoldier, ET::Archer, ET::LogerLuke});
    runtime.Step();
    const engine::Vector3 start = movement->MidPoint();
    Touch(Type::TouchDown, 500, 500);
    runtime.Step();
    Touch(Type::TouchMove, 500, 620);
    // One move event is enough for two seconds of walking, since a finger held still keeps
    // steering.
    Step(2.0f);
    EXPECT_EQ(movement->GetMovementState(), MovementState::Moving);
    EXPECT_GT(movement->MidPoint().z - start.z, 3.0f);
    EXPECT_LT(std::abs(movement->MidPoint().x - start.x), 1.0f);
    for (Character* hero : Party()) {
        EXPECT_EQ(hero->State(), CharacterState::Walking);
        EXPECT_LT(engine::Vector2::Distance(hero->Vector2Position(), movement->MidPoint2D()), Character::MIN_DISTANCE);
    }
    EXPECT_LT(engine::Vector3::Distance(movement->midPointCameraTarget->Position(), movement->MidPoint()), 1.0f);
    Touch(Type::TouchUp, 500, 620);
    Step(1.0f);
    EXPECT_EQ(movement->Input(), engine::Vector3::Zero());
    for (Character* hero : Party()) EXPECT_LT(hero->NavigationController()->Agent()->Velocity().Magnitude(), 0.2f);
}

} // namespace
