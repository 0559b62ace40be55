/*
 * Exercises health handling: damage, death, healing, resurrection, regeneration, and the bar,
 * message and flash feedback around them. MakeUnit assembles a unit and subscribes to its events,
 * which turn into text lines in a shared log; comparing that log checks both the order of events
 * and the health at each one. Recording subclasses capture what would go to the health bar and the
 * flying messages. Damage and healing act immediately, while regeneration and the flash need
 * frames to be stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "foundation/AutoHealingDamageable.h"
#include "foundation/Damageable.h"
#include "foundation/DamageableEmissionChangeEffectController.h"
#include "foundation/SettingsManager.h"
#include "foundation/StatsController.h"
#include "foundation/Target.h"
#include "foundation/utilities/FlyingMessageManager.h"

using Kelvo::StatsController::Stat;
using Kelvo::StatsController::StatsController;
using Kelvo::StatsController::StatType;

namespace {

// Holds what the tests compare of a flying message; the position passed to the override is
// dropped.
struct Message {
    std::string text;
    engine::Color colour;
    float scale;
};

class RecordingMessages : public Zubaris::Utilities::FlyingMessageManager {
public:
    std::vector<Message> shown;
    // Does not call the base class, so a message is only stored and nothing is displayed.
    void ShowFlyingMessage(const std::string& text, engine::Vector3, engine::Color c, float scale) override {
        shown.push_back({text, c, scale});
    }
};

class RecordingBar : public DamageableHealthBar {
public:
    std::vector<float> values;
    // Receives health as a fraction of the maximum, so 60 of 80 arrives as 0.75.
    void Set(float norm) override { values.push_back(norm); }
};

class HealthTest : public ::testing::Test {
protected:
    // T must derive from Damageable, because Record subscribes through that base. The returned
    // reference belongs to the created game object and is valid only until that object is
    // destroyed.
    template <class T = Damageable>
    T& MakeUnit(float maxHealth, const char* name = "Unit") {
        // Starts inactive so that the max-health stat exists before the health component wakes up.
        auto& go = engine::GameObject::Create(name, false);
        go.AddComponent<StatsController>().stats.push_back(Stat(StatType::MaxHealth, maxHealth));
        T& health = go.AddComponent<T>();
        go.SetActive(true);  // created with its stats in place
        Record(health);
        return health;
    }
    // The handlers keep references to the fixture and the unit. Amounts and coordinates are cut to
    // whole numbers, so 99.9995 would be logged as 99.
    void Record(Damageable& d) {
        d.OnReceivedDamage.Subscribe([this, &d](float amount, engine::Vector3 pos, engine::Vector3 dir, engine::GameObject*) {
            log.push_back("damage " + std::to_string(static_cast<int>(amount)) + " pos.x " + std::to_string(static_cast<int>(pos.x)) +
                          " dir.x " + std::to_string(static_cast<int>(dir.x)));
            (void)d;
        });
        // Health is read when the event fires, so the line also shows whether the event came
        // before or after the health changed.
        d.OnDeath.Subscribe([this, &d] { log.push_back("death at " + std::to_string(d.CurrentHealth())); });
        d.OnHealedFromDeath.Subscribe([this, &d] { log.push_back("resurrect at " + std::to_string(d.CurrentHealth())); });
        d.OnHealed.Subscribe([this, &d] { log.push_back("healed at " + std::to_string(d.CurrentHealth())); });
    }

    engine::Runtime runtime;
    std::vector<std::string> log;
};

} // namespace

TEST_F(HealthTest, ATinyRemainderCountsAsDeath) {
    Damageable& d = MakeUnit(100);
    EXPECT_FLOAT_EQ(d.MaxHealth(), 100.0f);
    // Leaves 0.0005 of 100, which is small enough to be snapped to exactly 0 and to count as a
    // death.
    d.ReceiveDamage(99.9995f, nullptr, {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(d.CurrentHealth(), 0.0f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "death at 0.000000");
}

TEST_F(HealthTest, OverkillAnnouncesTheFullAmountPositionFirstThenDeathOnEveryHitAtZero) {
    Damageable& d = MakeUnit(20);
    // ReceiveDamage takes the direction before the position, whereas the event passes the position
    // first. The different values 7 and 3 would expose a swap.
    d.ReceiveDamage(30, nullptr, /*hit_direction*/ {7, 0, 0}, /*hit_position*/ {3, 0, 0});
    // The unit is already at zero, yet both damage and death are announced again; listeners to
    // OnDeath must cope with repeated calls.
    d.ReceiveDamage(5, nullptr, {7, 0, 0}, {3, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"damage 30 pos.x 3 dir.x 7", "death at 0.000000", "damage 5 pos.x 3 dir.x 7",
                                             "death at 0.000000"}));
    d.preventDamageFlag = true;
    d.ReceiveDamage(5, nullptr, {}, {});
    // With the flag set, a hit raises no event at all, so the log stays at the four earlier lines.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(HealthTest, HealingFromDeathResurrectsBeforeSettingTheHealth) {
    Damageable& d = MakeUnit(50);
    d.ReceiveDamage(50, nullptr, {}, {});
    log.clear();
    // The second argument permits healing from death. Without it, a dead unit ignores the heal and
    // raises no event.
    d.Heal(10, false, false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(d.CurrentHealth(), 0.0f);
    d.Heal(10, true, false);
    EXPECT_EQ(log, (std::vector<std::string>{"resurrect at 0.000000", "healed at 10.000000"}));
    // The unit is alive again, so no permission is needed; 10 + 500 is capped at the maximum of
    // 50.
    d.Heal(500, false, false);
    EXPECT_EQ(d.CurrentHealth(), 50.0f);
    EXPECT_EQ(log.back(), "healed at 50.000000");
}

TEST_F(HealthTest, HealthBarAndHealIndicator) {
    auto& messages = engine::GameObject::Create("Messages").AddComponent<RecordingMessages>();
    Damageable& d = MakeUnit(80);
    auto& bar = d.GetGameObject().AddComponent<RecordingBar>();
    d.healthBar = &bar;
    d.ReceiveDamage(20, nullptr, {}, {});
    d.Heal(2.5f, true, true);
    // One value for each change: 80 - 20 = 60 gives 0.75, then 60 + 2.5 = 62.5 gives about 0.78.
    EXPECT_EQ(bar.values, (std::vector<float>{0.75f, 62.5f / 80.0f}));
    // Only the heal, whose third argument asks for an indicator, shows a message; the hit adds
    // none because this unit has no flash effect component.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "+2.5");
    EXPECT_EQ(messages.shown[0].colour, engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(messages.shown[0].scale, 0.66f);
}

TEST_F(HealthTest, AMissingMaxHealthStatIsReportedNotFatal) {
    auto& go = engine::GameObject::Create("Bare");
    Damageable& d = go.AddComponent<Damageable>();
    // Without a StatsController the maximum falls back to 0, and the hit below must leave health
    // at 0 without crashing.
    EXPECT_EQ(d.MaxHealth(), 0.0f);
    d.ReceiveDamage(1, nullptr, {}, {});
    EXPECT_EQ(d.CurrentHealth(), 0.0f);
}

TEST_F(HealthTest, RegenerationWaitsForTheCooldownAndMayResurrect) {
    auto& d = MakeUnit<AutoHealingDamageable>(100);
    d.healCooldown = 1.0f;
    d.healSpeed = 10.0f;
    d.ReceiveDamage(100, nullptr, {}, {});
    runtime.StepFrames(30, 1.0f / 60.0f);  // half the cooldown
    EXPECT_EQ(d.CurrentHealth(), 0.0f);
    // Brings the total to 1.5 s: the 1 s cooldown runs out and roughly half a second of healing at
    // 10 per second follows.
    runtime.StepFrames(60, 1.0f / 60.0f);
    EXPECT_GT(d.CurrentHealth(), 0.0f);
    // Searched for anywhere in the log, since damage, death and later healing add lines around it.
    EXPECT_NE(std::find(log.begin(), log.end(), "resurrect at 0.000000"), log.end());

    float before = d.CurrentHealth();
    d.pauseHealingFlag = true;
    runtime.StepFrames(30, 1.0f / 60.0f);
    // Exact equality is right here: a paused unit must gain nothing at all over the half second.
    EXPECT_EQ(d.CurrentHealth(), before);
}

TEST_F(HealthTest, ReloadedAreaCatchesUpOnMissedRegeneration) {
    struct Row { float away; float expectedHealth; float expectedCooldown; };
    // Being away 10 s uses up the 2 s of cooldown left, and the other 8 s heal 1 each: 50 + 8 =
    // 58. Being away 1 s only shortens the cooldown from 2 s to 1 s, so health stays at 50.
    for (Row row : {Row{10.0f, 58.0f, 0.0f}, Row{1.0f, 50.0f, 1.0f}}) {
        auto& d = MakeUnit<AutoHealingDamageable>(100);
        d.healCooldown = 3.0f;
        d.healSpeed = 1.0f;
        d.ReceiveDamage(50, nullptr, {}, {});
        runtime.StepFrames(60, 1.0f / 60.0f);  // 1 s of the 3 s cooldown: 2 s left
        EXPECT_NEAR(d.cooldownTimer, 2.0f, 1e-3f);
        d.OnAreaUnloaded();
        EXPECT_FALSE(d.IsEnabled());
        // The component is disabled during these frames, so the time away has to be made up in
        // OnAreaLoaded.
        runtime.StepFrames(static_cast<int>(row.away * 60), 1.0f / 60.0f);
        d.OnAreaLoaded();
        EXPECT_TRUE(d.IsEnabled());
        EXPECT_NEAR(d.CurrentHealth(), row.expectedHealth, 1e-2f) << row.away;
        EXPECT_NEAR(d.cooldownTimer, row.expectedCooldown, 1e-2f) << row.away;
        EXPECT_EQ(d.unloadedTime, 0.0f);
        engine::GameObject::Destroy(&d.GetGameObject());
        // Lets the destruction take effect before the next row creates its own unit.
        runtime.Step();
    }
}

TEST_F(HealthTest, HitFlashShowsRoundedUpDamageNumbersWhenTheSettingAllows) {
    auto& messages = engine::GameObject::Create("Messages").AddComponent<RecordingMessages>();
    auto& settings = engine::GameObject::Create("Settings").AddComponent<SettingsManager>();
    // Built by hand instead of with MakeUnit because the renderers, their materials and the flash
    // component must all be present before activation.
    auto& go = engine::GameObject::Create("Enemy", false);
    go.AddComponent<StatsController>().stats.push_back(Stat(StatType::MaxHealth, 100));
    Damageable& d = go.AddComponent<Damageable>();
    auto& body = go.AddComponent<engine::MeshRenderer>();
    auto& cape = engine::GameObject::Create("Cape", &go.GetTransform()).AddComponent<engine::MeshRenderer>();
    engine::MaterialPtr skin = engine::Material::Create(engine::Shader::Lit(), engine::Color(0.2f, 0.4f, 0.2f), "Skin");
    body.SetSharedMaterial(skin);
    cape.SetSharedMaterial(skin);
    auto& flash = go.AddComponent<DamageableEmissionChangeEffectController>();
    flash.hitColor = engine::Color(1, 1, 1, 1);
    go.SetActive(true);

    // Damage numbers are rounded up, so 0.4 appears as "1". The zero hit shows nothing, and
    // neither does the 7 once the setting is off, which leaves a single message.
    d.ReceiveDamage(0.4f, nullptr, {}, {});
    d.ReceiveDamage(0, nullptr, {}, {});
    settings.showDamagePoints = false;
    d.ReceiveDamage(7, nullptr, {}, {});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "1");
    EXPECT_EQ(messages.shown[0].colour, engine::Color(1, 0, 0, 1));

    // The flash still plays: both renderers wear one flash copy that runs to the hit colour and back.
    engine::MaterialPtr flashing = flash.CurrentMaterial();
    ASSERT_NE(flashing, nullptr);
    EXPECT_NE(flashing, skin);
    EXPECT_EQ(body.SharedMaterial(), flashing);
    EXPECT_EQ(cape.SharedMaterial(), flashing);
    // No frame has run since the hits, so the flash is timed from here.
    runtime.StepFrames(6, 1.0f / 60.0f);  // 0.1 s: at the hit colour
    EXPECT_NEAR(flashing->GetColor().r, 1.0f, 0.05f);
    EXPECT_NEAR(flashing->GetColor(DamageableEmissionChangeEffectController::EmissionPropertyId()).g, 1.0f, 0.05f);
    runtime.StepFrames(8, 1.0f / 60.0f);  // past 0.2 s: the starting material is back
    // A null current material means that no flash is running.
    EXPECT_EQ(flash.CurrentMaterial(), nullptr);
    EXPECT_EQ(body.SharedMaterial(), skin);
    EXPECT_EQ(cape.SharedMaterial(), skin);
    EXPECT_NEAR(skin->GetColor().r, 0.2f, 1e-4f);  // the original is never tinted

    d.ReceiveDamage(1, nullptr, {}, {});
    EXPECT_EQ(body.SharedMaterial(), flashing);  // the same copy is reused
    flash.SetEnabled(false);                     // switched off mid-flash: back to the start look
    EXPECT_EQ(body.SharedMaterial(), skin);
    d.ReceiveDamage(1, nullptr, {}, {});
    // While the component is disabled a hit starts no flash, so the renderer keeps its own
    // material.
    EXPECT_EQ(body.SharedMaterial(), skin);
}

TEST_F(HealthTest, TargetModelClampsAndReportsDeath) {
    auto& t = engine::GameObject::Create("Dummy").AddComponent<Target>();
    EXPECT_EQ(t.currentHealth, 100.0f);
    // Leaves 0.0001, which is snapped to exactly 0.
    t.ReceiveDamage(99.9999f, {});
    EXPECT_EQ(t.currentHealth, 0.0f);
    // Unlike Damageable, this model heals from zero without a permission argument; the excess is
    // capped at 100.
    t.Heal(500);
    EXPECT_EQ(t.currentHealth, 100.0f);
}
