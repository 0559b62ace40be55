// The scene pieces around paying: the area that notices a hero, the ring that fills while one stands in it,
// and the small cost board's layout.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "heroes/Character.h"
#include "heroes/LayerTable.h"
#include "world/PlayerFillInteraction.h"
#include "world/PlayerInteractionArea.h"
#include "world/ResourceTakerUIController.h"

namespace {

using engine::Vector3;

// Makes a character that starts at x = 6, well outside the area, whose box reaches to x = 1. Tests
// then move it in, so that an entry is seen. The layer decides whether the area takes notice,
// while the collider is what the trigger detects.
Character& Walker(const char* name, const char* layer) {
    auto& object = engine::GameObject::Create(name);
    object.SetLayer(engine::LayerMask::NameToLayer(layer));
    object.GetTransform().SetPosition({6, 0, 0});
    object.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
    return object.AddComponent<Character>();
}

// The ring's arc is what is still missing: 360 degrees at progress 0 and 0 degrees at progress 1.
// Filling takes 1 s and emptying 0.5 s, and the checks are placed on both sides of those times.
TEST(PayingKit, TheAreaNoticesOnlyHeroesAndItsRingFillsWhileOneStandsInItAndEmptiesAfter) {
    LayerTable::Load();
    engine::Runtime runtime;
    auto& areaObject = engine::GameObject::Create("Area");
    auto& box = areaObject.AddComponent<engine::BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetTrigger(true);
    auto& area = areaObject.AddComponent<PlayerInteractionArea>();
    auto& glow = engine::GameObject::Create("Glow", &areaObject.GetTransform()).AddComponent<engine::SpriteRenderer>();
    area.glowingSprites.emplace_back(&glow);
    auto& ring = engine::GameObject::Create("Ring", &areaObject.GetTransform()).AddComponent<engine::SpriteRenderer>();
    // The object is switched off while the fill component gets its area, ring and times, so that
    // these are in place when the component is first enabled.
    areaObject.SetActive(false);
    auto& fill = areaObject.AddComponent<PlayerFillInteraction>();
    fill.interactionArea.Reset(&area);
    fill.fill.Reset(&ring);
    fill.fillTime = 1.0f;
    fill.unloadTime = 0.5f;
    areaObject.SetActive(true);
    int filled = 0, emptied = 0;
    std::vector<Character*> exits;
    fill.OnFillCompleted.Subscribe([&] { ++filled; });
    fill.OnUnfillCompleted.Subscribe([&] { ++emptied; });
    area.OnCharacterExitEvent.Subscribe([&](Character& c) { exits.push_back(&c); });
    // Reads the value from the ring's material, which is what gets drawn, so the checks cover the
    // step from progress to picture as well.
    auto arc = [&] { return ring.GetMaterial()->GetFloat(PlayerFillInteraction::FillProperty); };

    Character& stranger = Walker("Stranger", "Default");
    Character& hero = Walker("Hero", LayerTable::Hero);
    // One step with both characters outside settles the starting state before the stranger moves
    // in. The stranger then stays in the box to the end, so the later checks also show that it
    // does not keep the area occupied.
    runtime.Step();
    stranger.GetTransform().SetPosition({0, 0, 0});
    runtime.Step();
    EXPECT_EQ(area.InteractorPlayer(), nullptr) << "only the heroes' layers count";

    hero.GetTransform().SetPosition({0.3f, 0, 0});
    runtime.StepSeconds(0.5f);
    EXPECT_EQ(area.InteractorPlayer(), &hero);
    EXPECT_EQ(glow.GetColor(), area.playerInteractingColor);
    EXPECT_NEAR(fill.Progress(), 0.5f, 0.05f);
    // The tolerance of 18 degrees is the same 5 percent as the one on progress, which leaves room
    // for the frames between the move and the area noticing it.
    EXPECT_NEAR(arc(), 180.0f, 18.0f);
    // The hero has now stood there for 1.5 s, half a second longer than a fill takes. Progress
    // must stop at 1, and the completion must not be raised again while he stays.
    runtime.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(fill.Progress(), 1.0f);
    EXPECT_FLOAT_EQ(arc(), 0.0f);
    EXPECT_EQ(filled, 1) << "raised once on reaching full";

    hero.GetTransform().SetPosition({6, 0, 0});
    // 0.3 s is less than the 0.5 s needed to empty, so the exit has been noticed but the ring
    // still holds something. After the next 0.3 s it is empty.
    runtime.StepSeconds(0.3f);
    EXPECT_EQ(area.InteractorPlayer(), nullptr);
    EXPECT_EQ(glow.GetColor(), area.idleColor);
    EXPECT_EQ(exits, (std::vector<Character*>{&hero}));
    EXPECT_EQ(emptied, 0);
    runtime.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(fill.Progress(), 0.0f);
    EXPECT_FLOAT_EQ(arc(), 360.0f);
    EXPECT_EQ(emptied, 1);

    // Switched off with the hero inside: the exit is heard and the ring starts empty again.
    hero.GetTransform().SetPosition({0, 0, 0});
    runtime.StepSeconds(0.4f);
    ASSERT_GT(fill.Progress(), 0.0f);
    // A disabled area gets no more trigger messages, so it has to report the exit itself.
    // Otherwise listeners would keep a hero who may be gone when the area is switched on again.
    // Progress drops to zero at once instead of running down.
    areaObject.SetActive(false);
    EXPECT_EQ(exits.size(), 2u);
    EXPECT_EQ(area.InteractorPlayer(), nullptr);
    EXPECT_FLOAT_EQ(fill.Progress(), 0.0f);
}

TEST(PayingKit, TheCostBoardLaysOutUpToSixLabelsInOneOrTwoColumns) {
    const float h = 1.0f, v = 0.8f;
    struct Case {
        size_t n;
        std::vector<Vector3> positions;
        bool twoColumns;
        float height;
    };
    // Up to three labels stand in one column, more go into two, with the left one taking the extra
    // label: 5 splits into 3 and 2. The background is 1 plus 0.75 per row, so three rows give
    // 3.25, and an empty board keeps the height of one row. Seven labels get only six positions.
    const Case cases[] = {
        {0, {}, false, 1.75f},
        {1, {{0, 0, 0}}, false, 1.75f},
        {2, {{0, 0, v / 2}, {0, 0, -v / 2}}, false, 2.5f},
        {3, {{0, 0, v}, {0, 0, 0}, {0, 0, -v}}, false, 3.25f},
        {4, {{-h, 0, v / 2}, {-h, 0, -v / 2}, {h, 0, v / 2}, {h, 0, -v / 2}}, true, 2.5f},
        {5, {{-h, 0, v / 2}, {-h, 0, 0}, {-h, 0, -v / 2}, {h, 0, v / 2}, {h, 0, -v / 2}}, true, 3.25f},
        {7, {{-h, 0, v / 2}, {-h, 0, 0}, {-h, 0, -v / 2}, {h, 0, v / 2}, {h, 0, 0}, {h, 0, -v / 2}}, true, 3.25f},
    };
    for (const Case& c : cases) {
        const ResourceTakerUIController::Layout layout = ResourceTakerUIController::LayoutFor(c.n, h, v);
        EXPECT_EQ(layout.positions, c.positions) << c.n << " labels";
        EXPECT_EQ(layout.twoColumns, c.twoColumns) << c.n << " labels";
        EXPECT_FLOAT_EQ(layout.backgroundHeight, c.height) << c.n << " labels";
    }

    // LayoutFor is static and was checked without any objects. From here on the board needs real
    // ones, and so a runtime.
    engine::Runtime runtime;
    auto& board = engine::GameObject::Create("Board").AddComponent<ResourceTakerUIController>();
    board.uiHorizontalOffset = h;
    board.uiVerticalOffset = v;
    board.background.Reset(&engine::GameObject::Create("Back").AddComponent<engine::SpriteRenderer>());
    for (int i = 0; i < 7; ++i)
        board.resourceAmountUIs.emplace_back(&engine::GameObject::Create("Label").AddComponent<CostSlot>());
    board.UpdateUI({{CollectableType::Wood, 5}, {CollectableType::Coin, 9}, {CollectableType::Meat, 1},
                    {CollectableType::Crystal, 2}, {CollectableType::Wood, 3}, {CollectableType::Coin, 4},
                    {CollectableType::Meat, 6}});
    EXPECT_FALSE(board.resourceAmountUIs[6]->GetGameObject().ActiveSelf()) << "a seventh entry has no place";
    // Slot 4 is the middle of the right column in the layout for six labels. This shows that the
    // seventh entry is dropped before the layout is chosen.
    EXPECT_EQ(board.resourceAmountUIs[4]->GetTransform().LocalPosition(), Vector3(h, 0, 0));
    EXPECT_EQ(board.background->Size(), engine::Vector2(4.0f, 3.25f));
    // A shorter cost on the same board must hide the slots left from the longer one and shrink the
    // background back from the two-column width of 4 to 3.5.
    board.UpdateUI({{CollectableType::Wood, 5}});
    EXPECT_TRUE(board.resourceAmountUIs[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(board.resourceAmountUIs[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(board.background->Size(), engine::Vector2(3.5f, 1.75f));
}

} // namespace
