// The camera sees past the streamed block: the areas on the ground in its view are loaded ahead (their
// contents only) and let go once they are well out of it, so that no pack appears at the top of the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "WorldTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using engine::Vector2Int;
using worldtest::AreaCall;

namespace {

class ViewPreload : public worldtest::WorldTestScene {
protected:
    engine::Camera* camera = nullptr;

    void SetUp() override {
        BuildWorld(worldtest::GridAreas(-3, 3, -3, 4));
        manager->preloadInView = true;
        manager->viewPreloadMargin = 1.0f;
        engine::GameObject& object = engine::GameObject::Create("Main Camera");
        object.SetTag(engine::Camera::MainCameraTag);
        camera = &object.AddComponent<engine::Camera>();
        camera->SetFieldOfView(60.0f);
        // Behind and above the squad, looking down at it as the game's camera does: the top of the picture
        // is some 20 m ahead, two rows of these small areas past the block.
        midPoint = AreaCentre(0, 0);
        LookFrom(Behind(midPoint), 52.0f);
        manager->SetupNavigation(midPoint);
        RunLoadQueue();
    }
    static engine::Vector3 Behind(engine::Vector3 squad) { return squad + engine::Vector3(0.0f, 12.0f, -9.5f); }
    void LookFrom(engine::Vector3 position, float pitch) {
        camera->GetTransform().SetPosition(position);
        camera->GetTransform().SetEulerAngles({pitch, 0.0f, 0.0f});
    }
    std::vector<Vector2Int> ViewAreas() const {
        std::vector<Vector2Int> out;
        for (const auto& handle : manager->ViewAreas()) out.push_back(handle->areaIndex);
        return Sorted(out);
    }
    bool InBlock(Vector2Int index) const {
        auto block = BlockOf(manager->CurrentAreaIndex().x, manager->CurrentAreaIndex().y);
        return std::find(block.begin(), block.end(), index) != block.end();
    }
};

TEST_F(ViewPreload, AreasInViewPastTheBlockAreLoadedAndLetGoOnceOutOfView) {
    const std::vector<Vector2Int> ahead = ViewAreas();
    ASSERT_FALSE(ahead.empty());
    for (int row : {2, 3}) {
        EXPECT_NE(std::find(ahead.begin(), ahead.end(), Vector2Int{0, row}), ahead.end()) << row;
        EXPECT_TRUE(Area(0, row)->isLoaded) << row;
    }
    for (Vector2Int index : ahead) {
        EXPECT_FALSE(InBlock(index)) << index.x << ", " << index.y;
        EXPECT_GE(index.y, 0) << "nothing behind the camera is loaded for it";
    }
    // Loaded: the block and the areas in view, nothing else.
    std::vector<Vector2Int> expected = BlockOf(0, 0);
    expected.insert(expected.end(), ahead.begin(), ahead.end());
    EXPECT_EQ(LoadedAreas(), Sorted(expected));
    EXPECT_FALSE(Area(0, -3)->isLoaded);

    // Looking straight down from low, the view stays inside the block: the areas ahead are let go.
    calls.clear();
    LookFrom(midPoint + engine::Vector3(0.0f, 4.0f, 0.0f), 90.0f);
    TickAreaCheck();
    RunLoadQueue();
    EXPECT_TRUE(ViewAreas().empty());
    EXPECT_EQ(LoadedAreas(), BlockOf(0, 0));
    EXPECT_EQ(CallsOf("unloaded").size(), ahead.size());
    EXPECT_TRUE(CallsOf("loaded").empty());
}

TEST_F(ViewPreload, TheBlockTakesOverAViewAreaWithoutTellingItTwiceAndAnAreaItLeavesInViewStays) {
    ASSERT_TRUE(Area(0, 2)->isLoaded);
    calls.clear();
    // One row north, the camera along: (0, 2) joins the block already awake; row -1 leaves it behind the
    // camera and sleeps.
    midPoint = AreaCentre(0, 1);
    LookFrom(Behind(midPoint), 52.0f);
    TickAreaCheck();
    navigation->Finish(navigation->Last());
    RunLoadQueue();
    for (const AreaCall& call : calls) EXPECT_NE(call.area, (Vector2Int{0, 2})) << call;
    EXPECT_FALSE(Area(0, -1)->isLoaded);
    EXPECT_TRUE(Area(0, 4)->isLoaded);  // the new row in view
    for (Vector2Int index : ViewAreas()) EXPECT_FALSE(InBlock(index)) << index.x << ", " << index.y;

    // Back south with the camera looking far ahead: the row the block leaves (2) is still in the picture and
    // stays loaded for it instead of sleeping and waking again.
    calls.clear();
    midPoint = AreaCentre(0, 0);
    LookFrom(Behind(midPoint), 52.0f);
    TickAreaCheck();
    navigation->Finish(navigation->Last());
    RunLoadQueue();
    EXPECT_TRUE(Area(0, 2)->isLoaded);
    for (const AreaCall& call : calls) EXPECT_NE(call.area, (Vector2Int{0, 2})) << call;
    EXPECT_TRUE(Area(0, -1)->isLoaded);
}

TEST(ViewGround, ABoxMeetsTheViewWhereTheyOverlapOrLieWithinTheMargin) {
    // A trapezoid narrow at the bottom (near the camera) and wide at the top.
    const std::array<engine::Vector2, 4> view{{{-2, 0}, {2, 0}, {10, 20}, {-10, 20}}};
    struct Case {
        const char* what;
        engine::Vector2 min, max;
        float margin;
        bool meets;
    };
    const Case cases[] = {
        {"inside", {-1, 5}, {1, 6}, 0, true},
        {"across the top edge", {-1, 19}, {1, 25}, 0, true},
        {"beside the narrow end, within the box of the view", {-9, 0}, {-6, 3}, 0, false},
        {"the same with a margin that reaches", {-9, 0}, {-6, 3}, 3, true},
        {"behind the camera", {-1, -6}, {1, -2}, 1, false},
        {"past the top within the margin", {-1, 21}, {1, 22}, 1.5f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(EnvironmentManager::Meets(view, c.min, c.max, c.margin), c.meets) << c.what;
}

} // namespace
