#include <gtest/gtest.h>

#include <array>

#include "combat/skills/props/SkillAreaHits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/Damageable.h"
#include "foundation/StatsController.h"

namespace {

using namespace Kelvo::StatsController;

// A unit with two colliders (a body and a trigger beside it) takes one hit per tick of a prop, not two.
TEST(SkillAreaHits, AUnitWithTwoCollidersIsHitOnce) {
    engine::Runtime runtime;
    engine::GameObject& unit = engine::GameObject::Create("Unit");
    unit.AddComponent<StatsController>().stats = {Stat(StatType::MaxHealth, 100.0f)};
    unit.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& trigger = unit.AddComponent<engine::SphereCollider>();
    trigger.SetRadius(1.0f);
    trigger.SetTrigger(true);
    auto& health = unit.AddComponent<Damageable>();
    std::array<engine::Collider*, 10> buffer{};
    EXPECT_EQ(SkillAreaHits::Damage({0.5f, 0, 0}, 2.0f, 0xFFFFFFFFu, buffer.data(), 10, 10.0f, nullptr, {1, 0, 0}), 1);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 90.0f);
}

} // namespace
