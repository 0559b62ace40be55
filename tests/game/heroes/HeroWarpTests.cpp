// A hero sent where its agent cannot walk is warped onto the mesh near the target, or stays put when no
// mesh is near; it never ends up off the mesh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "heroes/CharacterNavigationController.h"
#include "support/LogLines.h"

namespace {

class HeroWarp : public ::testing::Test {
protected:
    void SetUp() override {
        // A 20 m square floor about the origin.
        engine::NavMeshBuildSettings settings;
        std::vector<engine::NavMeshBuildSource> floor{
            engine::NavMeshBuildSource::Box({20, 1, 20}, engine::Matrix4x4::Translate({0, -0.5f, 0}))};
        ASSERT_TRUE(runtime.GetSystem<engine::NavigationSystem>().BuildSync(
            floor, engine::Bounds({0, 0, 0}, {24, 20, 24}), settings));
        engine::GameObject& object = engine::GameObject::Create("Hero_Test");
        object.GetTransform().SetPosition({0, 0, 0});
        agent = &object.AddComponent<engine::NavMeshAgent>();
        controller = &object.AddComponent<CharacterNavigationController>();
        controller->Initialize();
        runtime.Step(1.0f / 60.0f);
        ASSERT_TRUE(agent->IsOnNavMesh());
        log.Clear();
    }

    engine::Vector3 Position() const { return agent->GetTransform().Position(); }
    std::vector<std::string> Warnings() const { return log.Texts(engine::LogLevel::Warning); }

    engine::Runtime runtime;
    engine::NavMeshAgent* agent = nullptr;
    CharacterNavigationController* controller = nullptr;
    testsupport::LogLines log;
};

TEST_F(HeroWarp, ATargetBesideTheMeshWarpsTheHeroToTheNearestMeshPoint) {
    // 7 m past the east edge: too far for a destination, near enough for a warp.
    controller->SetDestination({17.0f, 0.0f, 2.0f});
    EXPECT_TRUE(agent->IsOnNavMesh());
    // The east edge, less the clearance the mesh keeps for an agent's radius.
    EXPECT_GT(Position().x, 8.5f);
    EXPECT_LE(Position().x, 10.0f);
    EXPECT_NEAR(Position().z, 2.0f, 0.1f);
    EXPECT_TRUE(Warnings().empty()) << log.All();
}

TEST_F(HeroWarp, WithNoMeshNearTheTargetTheHeroStaysOnTheMeshAndItIsLoggedOnce) {
    controller->SetDestination({40.0f, 0.0f, 0.0f});
    controller->SetDestination({40.0f, 0.0f, 1.0f});
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(Position().z, 0.0f, 0.01f);
    std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Hero_Test"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("(40.00, 0.00, 0.00)"), std::string::npos) << warnings[0];

    // A reachable target in between ends the streak: the next unreachable one is logged again.
    controller->SetDestination({3.0f, 0.0f, 0.0f});
    controller->SetDestination({40.0f, 0.0f, 0.0f});
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(HeroWarp, AHeroWhoseAgentIsOffIsMovedToTheTargetAsItIs) {
    agent->SetEnabled(false);
    controller->SetDestination({40.0f, 0.0f, 0.0f});
    EXPECT_NEAR(Position().x, 40.0f, 0.01f);
    EXPECT_TRUE(Warnings().empty());
}

} // namespace
