/*
 * Runs small scenes through a Runtime and checks culling, world bounds, render targets, and image
 * files written and read back. Visibility is decided while a frame runs, so the culling tests set
 * up objects and cameras, call runtime.Step() and then read the flags. Cameras with their own
 * target can be drawn directly with Render(), and the result is read back into a Texture2D. The
 * last test attaches an off-screen window to the render system for real GL drawing, and detaches
 * it again at its end.
 */
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own Runtime. The
// screen size is set through static calls outside the fixture, so TearDown sets 1080 by 1920 again
// instead of leaving 540 by 960 to later tests.
class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::SetSize(1080, 1920); }
    Runtime runtime;
};

TEST_F(RenderSystemTest, HeadlessCullingMarksWhatTheCameraSees) {
    RenderTestSceneOptions options;
    options.primitives = 40;
    options.offscreenPrimitives = 25;
    RenderTestScene::Build(options);
    runtime.Step();
    const RenderStats& stats = RenderSystem::Get().LastStats();
    EXPECT_EQ(stats.cameras, 1);
    // A lower bound, so the check still holds if the scene places other things out of view too.
    EXPECT_GE(stats.culled, 25);
    for (Renderer* r : RenderSystem::Get().Renderers()) {
        const std::string& name = r->GetGameObject().Name();
        // rfind with start position 0 can match only at the front, so this is a starts-with test
        // that does not search the rest of the name.
        if (name.rfind("Behind", 0) == 0) {
            EXPECT_FALSE(r->IsVisible()) << name;
        }
        if (name.rfind("Marker", 0) == 0) {
            EXPECT_TRUE(r->IsVisible()) << name;
        }
    }
    // Moving an object into view shows it in the next frame; deactivating takes it out of the list.
    GameObject* behind = nullptr;
    // The loop only looks the object up. It is changed afterwards, because deactivating it shrinks
    // the list walked here.
    for (Renderer* r : RenderSystem::Get().Renderers())
        if (r->GetGameObject().Name() == "Behind 0") behind = &r->GetGameObject();
    ASSERT_NE(behind, nullptr);
    behind->GetTransform().SetPosition({0, 1, 2});
    runtime.Step();
    EXPECT_TRUE(behind->GetComponent<MeshRenderer>()->IsVisible());
    size_t before = RenderSystem::Get().Renderers().size();
    // No Step follows: both the list and the visible flag must change at once, not in the next
    // frame.
    behind->SetActive(false);
    EXPECT_EQ(RenderSystem::Get().Renderers().size(), before - 1);
    EXPECT_FALSE(behind->GetComponent<MeshRenderer>()->IsVisible());
}

TEST_F(RenderSystemTest, CullingMaskAndWorldBoundsFollowTheObject) {
    RenderTestScene::Build({});
    GameObject& box = Primitives::Create(PrimitiveType::Box, "Box", Color::Red());
    box.GetTransform().SetPosition({1, 1, 2});
    box.GetTransform().SetLocalScale({2, 4, 2});
    auto* r = box.GetComponent<MeshRenderer>();
    // Read before the first Step, so the bounds must already reflect the new position and scale
    // without a frame having run.
    EXPECT_TRUE(r->WorldBounds().Size() == Vector3(2, 4, 2));
    EXPECT_TRUE(r->WorldBounds().center == Vector3(1, 1, 2));
    box.SetLayer(5);
    // The mask has every bit set except bit 5, so the camera skips just the layer the box was put
    // on. The main camera comes from the built scene and is used here without a null check.
    Camera::Main()->SetCullingMask(~(1u << 5));
    runtime.Step();
    EXPECT_FALSE(r->IsVisible());
    EXPECT_TRUE(Draw2DQueue::Lists().empty());
}

TEST_F(RenderSystemTest, WorldBoundsFollowMovesTurnsScalesAndMeshChanges) {
    GameObject& holder = GameObject::Create("Holder");
    GameObject& box = Primitives::Create(PrimitiveType::Box, "Box", Color::Red(), &holder.GetTransform());
    box.GetTransform().SetLocalScale({2, 4, 2});
    auto* r = box.GetComponent<MeshRenderer>();
    auto* filter = box.GetComponent<MeshFilter>();
    // One change and the bounds expected after it. The rows build on each other: none is undone,
    // so their order matters.
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector3 center;
        Vector3 size;
    };
    // In "parent scaled" the box sits at (3, 0, 1) inside a holder at (0, 5, 0) with scale 2,
    // which gives the centre (6, 5, 2) and doubles the size to 4. The edited mesh bounds are then
    // scaled by 4 in total, to an offset of (0, 2, 0) and a size of (4, 8, 4). The earlier quarter
    // turn about z makes that (-2, 0, 0) and (8, 4, 4), so the centre is (4, 5, 2). Without a mesh
    // an empty box stays at the object's position.
    const Step steps[] = {
        {"as made", [] {}, {0, 0, 0}, {2, 4, 2}},
        {"moved", [&] { box.GetTransform().SetPosition({3, 0, 1}); }, {3, 0, 1}, {2, 4, 2}},
        {"turned", [&] { box.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90)); }, {3, 0, 1}, {4, 2, 2}},
        {"rescaled", [&] { box.GetTransform().SetLocalScale({2, 2, 2}); }, {3, 0, 1}, {2, 2, 2}},
        {"parent moved", [&] { holder.GetTransform().SetPosition({0, 5, 0}); }, {3, 5, 1}, {2, 2, 2}},
        {"parent scaled", [&] { holder.GetTransform().SetLocalScale({2, 2, 2}); }, {6, 5, 2}, {4, 4, 4}},
        {"mesh bounds edited", [&] { filter->GetMesh()->SetBounds(Bounds({0, 0.5f, 0}, {1, 2, 1})); },
         {4, 5, 2}, {8, 4, 4}},
        {"mesh taken away", [&] { filter->SetSharedMesh(nullptr); }, {6, 5, 2}, {0, 0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        runtime.Step();
        Bounds b = r->WorldBounds();
        EXPECT_NEAR((b.center - step.center).Magnitude(), 0.0f, 1e-4f);
        EXPECT_NEAR((b.Size() - step.size).Magnitude(), 0.0f, 1e-4f);
    }
}

TEST_F(RenderSystemTest, HeadlessTargetsHoldTheClearColourAndPngsRoundTrip) {
    GameObject& go = GameObject::Create("Photo camera");
    Camera& cam = go.AddComponent<Camera>();
    cam.SetBackgroundColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    auto target = RenderTexture::Create(16, 8);
    cam.SetTargetTexture(target);
    Texture2D picture(16, 8);
    EXPECT_FALSE(target->ReadPixels(picture));  // nothing drawn yet
    cam.Render();
    ASSERT_TRUE(target->ReadPixels(picture));
    // The expected value goes through the same float-to-byte conversion, so rounding cannot make
    // the two differ.
    EXPECT_EQ(picture.GetPixel(3, 5), Color32::FromColor(cam.BackgroundColor()));

    // Opposite corners get different colours, so a picture flipped or mirrored on its way through
    // the file would be noticed.
    picture.SetPixel(0, 0, Color32(255, 0, 0));
    picture.SetPixel(15, 7, Color32(0, 0, 255));
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("stranded-png-" + std::to_string(::getpid()));
    std::string path = (dir / "sub" / "photo.png").string();
    // Nothing here creates the folder or its "sub" folder, so WritePNG has to make the missing
    // parents itself.
    ASSERT_TRUE(ImageConversion::WritePNG(picture, path));
    std::string error;
    TexturePtr back = ImageConversion::LoadImage(path, error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->GetPixel(0, 0), Color32(255, 0, 0));  // bottom-left stays bottom-left
    EXPECT_EQ(back->GetPixel(15, 7), Color32(0, 0, 255));
    EXPECT_EQ(ImageConversion::LoadImage((dir / "missing.png").string(), error), nullptr);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

// The real GL path, in an off-screen context (no display needed): a render target shows the
// primitive's colour where it stands and the camera's background elsewhere.
TEST_F(RenderSystemTest, OffscreenContextDrawsIntoARenderTexture) {
    Window window;
    std::string error;
    ASSERT_TRUE(window.OpenOffscreen(64, 64, error)) << error;
    RenderSystem::Get().AttachWindow(&window);
    ASSERT_TRUE(RenderSystem::Get().HasGpu());

    GameObject& go = GameObject::Create("Camera");
    go.GetTransform().SetPosition({0, 0, -5});
    Camera& cam = go.AddComponent<Camera>();
    cam.SetBackgroundColor(Color::Black());
    auto target = RenderTexture::Create(32, 32);
    cam.SetTargetTexture(target);
    GameObject& box = Primitives::Create(PrimitiveType::Box, "Box", Color(0, 1, 0, 1), nullptr, true);
    box.GetTransform().SetPosition({1.5f, 0, 0});  // right of centre

    cam.Render();
    Texture2D picture(32, 32);
    ASSERT_TRUE(target->ReadPixels(picture));
    // The pixel to look at comes from the camera's own projection, so the check does not depend on
    // a hand-computed position. The target is 32 wide, so anything beyond 16 is right of centre.
    Vector3 at = cam.WorldToScreenPoint(box.GetTransform().Position());
    EXPECT_GT(at.x, 16.0f);
    EXPECT_EQ(picture.GetPixel(int(at.x), int(at.y)), Color32(0, 255, 0));
    // Near the bottom-left corner, well away from the box on the right.
    EXPECT_EQ(picture.GetPixel(2, 2), Color32(0, 0, 0));

    // The screen picture of a whole frame can be read back too.
    runtime.Step();
    TexturePtr shot = RenderSystem::Get().CaptureScreen();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 64);
    // The window is a local and is destroyed when this test returns, so the render system has to
    // let go of it first.
    RenderSystem::Get().AttachWindow(nullptr);
}

} // namespace
