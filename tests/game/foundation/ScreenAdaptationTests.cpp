// Fitting the scene to the screen's shape: the camera's field of view by band, the safe area on tall
// phones, and the UI elements' values for tall phones and tablets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CameraFollow.h"
#include "foundation/screen/ChangeFov.h"
#include "foundation/screen/IToggleTweenerPositions.h"
#include "foundation/screen/RectTransformSetting.h"
#include "foundation/screen/ScreenContent.h"
#include "foundation/screen/ScreenSettingsManager.h"
#include "support/ContentFiles.h"
#include "support/LogLines.h"

namespace {

using Zubaris::Utilities::CameraFollow;
using Zubaris::Utilities::ChangeFov;
using Zubaris::Utilities::FollowData;
using Zubaris::Utilities::IToggleTweenerPositions;
using Zubaris::Utilities::RectTransformSetting;
using Zubaris::Utilities::ScreenContent;
using Zubaris::Utilities::ScreenSettingsManager;
using engine::Vector2;

// Every test leaves the virtual screen as the other suites expect it.
class ScreenAdaptationTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    void TearDown() override { engine::Screen::SetSize(1080, 1920); }
};

// A screen size in pixels and the angle expected for its width divided by height.
struct FovCase {
    int width, height;
    float fov;
};

// Checks both the camera and the rig's own mode, because the rig copies its mode's angle to the
// camera each frame: changing only the camera would last until the rig's next update.
TEST_F(ScreenAdaptationTest, TheFieldOfViewFollowsTheScreensShapeAndTheRigKeepsIt) {
    // The ratio picks the band: below 0.55 gives 65, from 0.55 gives 60, from 0.7 gives 50 and
    // from 0.79 gives 40. A ratio exactly on a limit belongs to the wider band, which is why
    // 1100x2000, 700x1000 and 790x1000 are listed.
    const FovCase cases[] = {
        {1080, 2400, 65},  // 0.45, tall phone
        {1080, 2340, 65},  // 9:19.5
        {1100, 2000, 60},  // 0.55 exactly: no longer tall
        {1080, 1920, 60},  // 9:16, the layout's reference
        {540, 960, 60},
        {700, 1000, 50},   // 0.7 exactly: a tablet
        {1536, 2048, 50},  // 3:4
        {790, 1000, 40},   // 0.79 exactly
        {1600, 2000, 40},  // 0.8
        {1920, 1080, 40},  // 16:9, a recording
    };
    for (const FovCase& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        engine::GameObject& object = engine::GameObject::Create("Camera");
        auto& camera = object.AddComponent<engine::Camera>();
        // The rig writes its mode's angle every frame; the adapted angle must survive that.
        auto& rig = object.AddComponent<CameraFollow>();
        FollowData mode;
        // 45 is none of the expected angles, so a rig that kept or restored its own value would
        // show up in every case.
        mode.fov = 45;
        rig.followDatas = {mode};
        rig.SetTarget(&engine::GameObject::Create("Squad").GetTransform(), true);
        object.AddComponent<ChangeFov>();
        // The later frames matter: they give the rig the chance to write its angle again after the
        // adaptation.
        for (int frame = 0; frame < 3; ++frame) runtime.Step();
        EXPECT_FLOAT_EQ(camera.FieldOfView(), c.fov) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(rig.followDatas[0].fov, c.fov) << c.width << "x" << c.height;
        // The destroyed camera is removed by the frame that follows, so the next case starts
        // without the previous rig still running.
        engine::GameObject::Destroy(&object);
        runtime.Step();
    }
}

TEST_F(ScreenAdaptationTest, ChangeFovWithoutACameraLeavesALineAndNothingElse) {
    testsupport::LogLines log;
    engine::GameObject::Create("NoCamera").AddComponent<ChangeFov>();
    runtime.Step();
    EXPECT_TRUE(log.Contains("no camera on the object")) << log.All();
}

// Records where a sliding element was told to go.
class FakeTweener : public engine::Component, public IToggleTweenerPositions {
public:
    // Every call is recorded, not just the last, so a test can also tell that a position was sent
    // exactly once or not at all.
    std::vector<Vector2> targets, defaults;
    void SetTargetPos(Vector2 p) override { targets.push_back(p); }
    void SetDefaultPos(Vector2 p) override { defaults.push_back(p); }
};

// Builds a small UI with its screen content, then leaves each test to choose the screen size and
// safe area.
class ScreenSettingsTest : public ScreenAdaptationTest {
protected:
    engine::ui::RectTransform* canvas = nullptr;
    engine::ui::RectTransform* panel = nullptr;
    engine::ui::RectTransform* button = nullptr;
    engine::ui::RectTransform* fixed = nullptr;
    FakeTweener* tweener = nullptr;
    ScreenContent content;

    // Screen, elements and content must all be in place before the last line steps a frame, since
    // the manager adapts the scene on its first frame. Values set on the elements afterwards would
    // not be the ones it started from.
    void Build(int width, int height, engine::Rect safeArea) {
        engine::Screen::SetSize(width, height);
        engine::Screen::SetSafeArea(safeArea);
        canvas = &engine::ui::RectTransform::Create("UI");
        panel = &engine::ui::RectTransform::Create("HUD", canvas);
        // Stretched to the whole canvas, with anchors from 0 to 1, so any fitting to the safe area
        // is visible in the anchors.
        panel->Stretch();
        button = &engine::ui::RectTransform::Create("ShopButton", panel);
        button->SetAnchoredPosition({10, 20});
        button->SetSizeDelta({100, 50});
        tweener = &button->GetGameObject().AddComponent<FakeTweener>();
        // An inactive element is adapted as well: it may be shown later.
        fixed = &engine::ui::RectTransform::Create("Banner", panel, false);
        fixed->SetAnchoredPosition({5, 5});

        // The second name has no element in this scene. It must produce a log line without keeping
        // the first panel from being fitted.
        content.safeAreaPanels = {"HUD", "NotInThisScene"};
        ScreenContent::Element shop;
        shop.id = "ShopButton";
        shop.settings = 1 | 2 | 4;  // position, scale, width
        // With both flags set, the sliding element gets the new position as its target and as its
        // default.
        shop.toggleTweenerSettings = 1 | 2;
        shop.ultraWideValues.newAnchorPosition = {30, -40};
        shop.ultraWideValues.newScale = {0.8f, 0.8f, 1};
        shop.ultraWideValues.horizontalSize = 160;
        shop.ipadValues.newAnchorPosition = {-70, 90};
        shop.ipadValues.newScale = {1.2f, 1.2f, 1};
        shop.ipadValues.horizontalSize = 80;
        ScreenContent::Element banner;
        banner.id = "Banner";
        // 255 sets the eight lowest flags, so the banner asks for every change covered by them.
        // Only useDefaults keeps it where it is, and the position (99, 99) would give away a
        // manager that ignored that.
        banner.settings = 255;
        banner.ipadValues.useDefaults = true;
        banner.ultraWideValues.useDefaults = true;
        banner.ipadValues.newAnchorPosition = banner.ultraWideValues.newAnchorPosition = {99, 99};
        content.elements = {shop, banner};
        auto& manager = engine::GameObject::Create("ScreenSettingsManager").AddComponent<ScreenSettingsManager>();
        manager.SetContent(content);
        runtime.Step();  // the manager's first frame
    }
};

TEST_F(ScreenSettingsTest, ATallPhoneFitsThePanelsIntoTheSafeAreaAndTakesTheTallValues) {
    testsupport::LogLines log;
    Build(1080, 2400, engine::Rect(0, 90, 1080, 2240));
    // The safe area becomes anchors as fractions of the full height: it starts at 90 / 2400 =
    // 0.0375 and ends at (90 + 2240) / 2400, about 0.971. It spans the full width, so the
    // horizontal anchors stay 0 and 1.
    EXPECT_EQ(panel->AnchorMin(), Vector2(0.0f, 90.0f / 2400.0f));
    EXPECT_EQ(panel->AnchorMax(), Vector2(1.0f, 2330.0f / 2400.0f));
    EXPECT_TRUE(log.Contains("1080 2400 0.45")) << log.All();
    EXPECT_TRUE(log.Contains("New safe area applied to ScreenSettingsManager: x=0, y=90, w=1080, h=2240 on full "
                             "extents w=1080, h=2400"))
        << log.All();
    EXPECT_EQ(button->AnchoredPosition(), Vector2(30, -40));
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 0.8f, 1e-5f);
    EXPECT_NEAR(button->SizeDelta().x, 160.0f, 1e-3f);
    EXPECT_NEAR(button->SizeDelta().y, 50.0f, 1e-3f);  // the height was not asked for
    ASSERT_EQ(tweener->targets.size(), 1u);
    EXPECT_EQ(tweener->targets[0], Vector2(30, -40));
    EXPECT_EQ(tweener->defaults, tweener->targets);
    EXPECT_EQ(fixed->AnchoredPosition(), Vector2(5, 5));  // useDefaults keeps the layout
    EXPECT_TRUE(log.Contains("no UI panel \"NotInThisScene\"")) << log.All();
    // The panel that wasn't found is reported, but the line must not count as a problem in the
    // log.
    EXPECT_EQ(log.Problems(), 0) << log.All();
}

TEST_F(ScreenSettingsTest, ATabletTakesTheTabletValuesAndKeepsItsPanels) {
    // 1536 / 2048 is 0.75, a tablet. The safe area leaves out 40 pixels at the bottom and at the
    // top, yet the panel keeps its full anchors: only tall phones are fitted to it.
    Build(1536, 2048, engine::Rect(0, 40, 1536, 1968));
    EXPECT_EQ(panel->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(panel->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(button->AnchoredPosition(), Vector2(-70, 90));
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.2f, 1e-5f);
    EXPECT_NEAR(button->SizeDelta().x, 80.0f, 1e-3f);
    EXPECT_EQ(fixed->AnchoredPosition(), Vector2(5, 5));
}

TEST_F(ScreenSettingsTest, A9By16PhoneChangesNothing) {
    // 1080 / 1920 is 0.5625, between the tall and tablet bands, so neither set of values applies
    // even though the safe area is smaller than the screen.
    Build(1080, 1920, engine::Rect(0, 80, 1080, 1760));
    EXPECT_EQ(panel->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(panel->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(button->AnchoredPosition(), Vector2(10, 20));
    EXPECT_NEAR(button->SizeDelta().x, 100.0f, 1e-3f);
    EXPECT_TRUE(tweener->targets.empty());
}

TEST(ScreenContentTest, TheShippedFileLoadsAndBrokenFlagsNameTheirFileAndField) {
    ScreenContent content;
    std::vector<std::string> errors;
    ASSERT_TRUE(ScreenContent::Read(testsupport::ShippedContent("screen.json"), "screen.json", content, errors))
        << testsupport::JoinedErrors(errors);
    EXPECT_FLOAT_EQ(content.wideScreenFov, 60);
    EXPECT_FLOAT_EQ(content.ultraWideFov, 65);
    EXPECT_FLOAT_EQ(content.ipadFov, 50);
    EXPECT_FLOAT_EQ(content.videoRecordingFov, 40);

    // Four separate faults: an angle of 200, an unknown flag, an id used twice and a scale with
    // two numbers. One read must report all of them, each with its path in the file, instead of
    // stopping at the first.
    engine::OrderedJson broken = engine::OrderedJson::parse(R"({
        "changeFov": {"videoRecordingValue": 40, "ipadValue": 50, "wideScreenValue": 200, "ultraWideValue": 65},
        "safeAreaPanels": ["HUD"],
        "elements": [{"id": "A", "settings": ["ChangeScale", "ChangeColour"], "ipadValues": {}, "ultraWideValues": {}},
                     {"id": "A", "settings": [], "ipadValues": {}, "ultraWideValues": {"scale": [1, 2]}}]})");
    ScreenContent untouched;
    // A marker value: if a failed read had written any of its parsed angles to the output, this 1
    // would be gone.
    untouched.wideScreenFov = 1;
    errors.clear();
    EXPECT_FALSE(ScreenContent::Read(broken, "screen.json", untouched, errors));
    EXPECT_FLOAT_EQ(untouched.wideScreenFov, 1);
    EXPECT_TRUE(testsupport::AnyErrorContains(errors, "screen.json: changeFov.wideScreenValue")) << testsupport::JoinedErrors(errors);
    EXPECT_TRUE(testsupport::AnyErrorContains(errors, "elements[0].settings: unknown flag \"ChangeColour\""))
        << testsupport::JoinedErrors(errors);
    EXPECT_TRUE(testsupport::AnyErrorContains(errors, "elements[1].id")) << testsupport::JoinedErrors(errors);
    EXPECT_TRUE(testsupport::AnyErrorContains(errors, "elements[1].ultraWideValues.scale")) << testsupport::JoinedErrors(errors);
}

} // namespace
