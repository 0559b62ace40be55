// World menus as the squad walks up to them and away: the board fades in at its reach and out past it, and an
// area that goes away closes it at once without telling anyone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "world/MenuToggleByDistance.h"
#include "world/WorldCanvasMenu.h"

namespace {

// Puts a menu board and a distance toggle into a bare runtime. Tests move the squad by assigning
// squad and then step frames.
class WorldMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ui::RectTransform& board = engine::ui::RectTransform::Create("Board");
        auto& group = board.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
        menu = &board.GetGameObject().AddComponent<WorldCanvasMenu>();
        menu->canvasGroup.Reset(&group);
        // Records each announced change in order, which lets the tests tell a silent close from an
        // announced one.
        menu->OnMenuToggled.Subscribe([this](bool on) { toggles.push_back(on); });
        engine::GameObject& spot = engine::GameObject::Create("Spot");
        spot.GetTransform().SetPosition({10.0f, 0.0f, 20.0f});
        toggle = &spot.AddComponent<MenuToggleByDistance>();
        toggle->menu.Reset(menu);
        toggle->menuToggleDistance = 5.0f;
        // Reads the member on each call, so a new squad value counts from the next frame. The two
        // components are the world's x and z.
        toggle->squadMidPoint = [this] { return squad; };
    }
    void Run(float seconds) {
        // The small slack absorbs rounding in the summed time, so that 0.1 s gives 6 frames and
        // not a seventh.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) runtime.Step(1.0f / 60.0f);
    }
    // Tells whether the object is active, which lasts until the fade-out ends; IsToggled already
    // changes when the fade begins.
    bool Shown() const { return menu->GetGameObject().ActiveSelf(); }

    engine::Runtime runtime;
    WorldCanvasMenu* menu = nullptr;
    MenuToggleByDistance* toggle = nullptr;
    engine::Vector2 squad{10.0f, 30.0f};
    std::vector<bool> toggles;
};

TEST_F(WorldMenuTest, TheMenuOpensAtItsReachAndFadesOutJustPastItAndBackInFromNothing) {
    // A menu starts open: far from the squad it fades out on the first frame.
    runtime.Step(1.0f / 60.0f);
    EXPECT_FALSE(menu->IsToggled());
    Run(0.25f);
    EXPECT_FALSE(Shown());

    // The spot is at x 10, z 20, so the offsets 3 and 4 give 5: the reach itself still counts as
    // inside.
    squad = {13.0f, 24.0f};  // exactly 5 m away
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(menu->IsToggled());
    EXPECT_TRUE(Shown());
    Run(0.3f);
    EXPECT_FLOAT_EQ(menu->Alpha(), 1.0f);

    // The distance is now about 5.008, so there is no extra margin before the menu closes.
    squad = {13.0f, 24.01f};  // a centimetre past
    runtime.Step(1.0f / 60.0f);
    EXPECT_FALSE(menu->IsToggled());
    Run(0.1f);
    EXPECT_TRUE(Shown());  // still fading
    float half = menu->Alpha();
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);

    // Back before the fade ends: it fades in from nothing.
    squad = {10.0f, 20.0f};
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(menu->IsToggled());
    // One frame after turning back the alpha is low, because the new fade starts at zero and not
    // at the value the old one had reached.
    EXPECT_LT(menu->Alpha(), 0.2f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(menu->Alpha(), 1.0f);
    EXPECT_TRUE(Shown());

    squad = {30.0f, 30.0f};
    Run(0.3f);
    EXPECT_FALSE(Shown());
    // The first false is the close on the first frame: a menu that starts open announces that too.
    EXPECT_EQ(toggles, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(WorldMenuTest, AnUnloadedAreaClosesTheMenuAtOnceAndSilentlyAndItSleepsUntilLoaded) {
    squad = {10.0f, 20.0f};
    runtime.Step(1.0f / 60.0f);
    ASSERT_TRUE(Shown());
    // Drops what was announced so far, so that only the unload and the reload are judged.
    toggles.clear();
    toggle->OnAreaUnloaded();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(menu->IsToggled());
    Run(0.2f);
    EXPECT_FALSE(Shown());  // asleep: the squad standing there changes nothing
    EXPECT_TRUE(toggles.empty());
    toggle->OnAreaLoaded();
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(Shown());
    // Loading wakes the toggle, and the next frame opens the menu with an ordinary announcement.
    EXPECT_EQ(toggles, std::vector<bool>{true});
}

TEST_F(WorldMenuTest, CombatLockedButtonsGoDullWhileEnemiesAreNear) {
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create("Open", engine::ui::RectTransform::Find(menu->GetGameObject()));
    auto& button = rect.GetGameObject().AddComponent<engine::ui::Button>();
    toggle->disableButtonsWhenInCombat.emplace_back(&button);
    // Bit 9 of the mask matches the layer the enemy is given below.
    toggle->enemyLayerMask = 1u << 9;
    squad = {10.0f, 20.0f};
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(button.Interactable());
    engine::GameObject& enemy = engine::GameObject::Create("Enemy");
    enemy.SetLayer(9);
    // Two metres from the spot, well within the toggle distance of 5.
    enemy.GetTransform().SetPosition({12.0f, 0.0f, 20.0f});
    enemy.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    runtime.Step(1.0f / 60.0f);
    runtime.Step(1.0f / 60.0f);
    EXPECT_FALSE(button.Interactable());
    // The button has to recover without the squad moving, once the enemy is gone and two frames
    // have passed.
    engine::GameObject::Destroy(&enemy);
    runtime.Step(1.0f / 60.0f);
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(button.Interactable());
}

} // namespace
