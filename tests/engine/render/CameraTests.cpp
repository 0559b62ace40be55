/*
 * Checks how a camera maps points between world, screen and viewport, which boxes it counts as in
 * view, which camera is the main one and how bad settings are handled. The fixture fixes a 1080 by
 * 1920 screen before each test, and the expected pixel values are worked out from that size. Tests
 * get their cameras from one helper, which places, aims and tags them, then compare vectors axis
 * by axis. Depth travels in the z of a screen or viewport point, so a projected point can be
 * turned back into the world point it came from.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    // The position is set before LookAt because the view direction runs from the camera to the
    // target. Each camera made here carries the main camera tag, so Camera::Main() can return it.
    Camera& MakeCamera(Vector3 position, Vector3 lookAt, bool ortho = false) {
        GameObject& go = GameObject::Create("Camera");
        go.SetTag(Camera::MainCameraTag);
        go.GetTransform().SetPosition(position);
        go.GetTransform().LookAt(lookAt);
        Camera& c = go.AddComponent<Camera>();
        c.SetOrthographic(ortho);
        c.SetOrthographicSize(8.0f);
        return c;
    }

    // gtest builds a new fixture, and so a new Runtime, for each test. The Main() test counts on
    // starting without a camera.
    Runtime runtime;
};

// The tolerance applies to each axis, not to the distance. A failure is reported at a line in
// here, not at the caller's.
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTripsForBothProjections) {
    for (bool ortho : {false, true}) {
        Camera& cam = MakeCamera({0, 12, -15}, {0, 0, 3}, ortho);
        for (Vector3 p : {Vector3(0, 0, 3), Vector3(-4, 1, 8), Vector3(5, 2.5f, -2), Vector3(0.3f, -1, 20)}) {
            Vector3 s = cam.WorldToScreenPoint(p);
            EXPECT_GT(s.z, 0.0f);
            ExpectNear(cam.ScreenToWorldPoint(s), p, 1e-3f);
            ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, 1e-3f);
        }
        // No frame is stepped in this loop, so the flush completes the destruction before the
        // orthographic camera is made.
        GameObject::Destroy(&cam.GetGameObject());
        runtime.FlushDestroyed();
    }
}

TEST_F(CameraTest, ScreenCentreLooksAlongForwardAndScreenOriginIsBottomLeft) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 10});
    // Half of 1080 by 1920 is (540, 960), and z is the distance ahead of the camera, 10.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), Vector3(540, 960, 10), 1e-2f);
    // Up and right in the world are up and right on screen.
    Vector3 upRight = cam.WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(upRight.x, 540.0f);
    EXPECT_GT(upRight.y, 960.0f);
    Ray r = cam.ScreenPointToRay({540, 960, 0});
    ExpectNear(r.direction, Vector3::Forward(), 1e-4f);
    // The ray starts on the near plane rather than at the camera's position.
    EXPECT_NEAR(r.origin.z, cam.NearClipPlane(), 1e-4f);
    // A 60 degree vertical view: the top edge of the screen at distance d is d * tan(30) high.
    ExpectNear(cam.ScreenToWorldPoint({540, 1920, 10}), Vector3(0, 10 * std::tan(30 * Mathf::Deg2Rad), 10), 1e-3f);
}

TEST_F(CameraTest, ScreenRayPassesThroughTheProjectedPoint) {
    Camera& cam = MakeCamera({2, 9, -11}, {0, 0, 0});
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(3, 0, 4), Vector3(-5, 2, 1)}) {
        Ray r = cam.ScreenPointToRay(cam.WorldToScreenPoint(p));
        Vector3 toPoint = p - r.origin;
        // GetPoint(along) is the spot on the ray's line nearest to p, so the comparison measures
        // how far the ray misses p.
        float along = Vector3::Dot(toPoint, r.direction);
        ExpectNear(r.GetPoint(along), p, 2e-3f);
    }
}

TEST_F(CameraTest, ViewportIsRelativeToTheCameraRectangle) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    // The right half and bottom half of the screen: 540 by 960 pixels starting at (540, 0). Screen
    // point (810, 480) is then (270 / 540, 480 / 960), the middle of the viewport.
    cam.SetViewportRect(Rect(0.5f, 0.0f, 0.5f, 0.5f));
    EXPECT_NEAR(cam.Aspect(), 540.0f / 960.0f, 1e-5f);
    ExpectNear(cam.ViewportToScreenPoint({0, 0, 3}), Vector3(540, 0, 3), 1e-3f);
    ExpectNear(cam.ViewportToScreenPoint({1, 1, 3}), Vector3(1080, 960, 3), 1e-3f);
    ExpectNear(cam.ScreenToViewportPoint({810, 480, 2}), Vector3(0.5f, 0.5f, 2), 1e-5f);
}

TEST_F(CameraTest, FrustumTestKeepsWhatIsInViewOnly) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam.SetClipPlanes(0.3f, 100.0f);
    struct Case {
        const char* what;
        Bounds box;
        bool inView;
    };
    // At distance 10 the view is 10 * tan(30) = 5.77 high and 5.77 * 0.5625 = 3.25 wide on either
    // side of the centre. The box centred at x -3.5 crosses that edge, and partly inside counts as
    // in view.
    const Case cases[] = {
        {"ahead", Bounds({0, 0, 10}, {1, 1, 1}), true},
        {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false},
        {"past the far plane", Bounds({0, 0, 150}, {1, 1, 1}), false},
        {"far to the side", Bounds({60, 0, 10}, {1, 1, 1}), false},
        {"straddling the left edge", Bounds({-3.5f, 0, 10}, {2, 2, 2}), true},
        {"around the camera", Bounds({0, 0, 0}, {5, 5, 5}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(cam.IsInView(c.box), c.inView) << c.what;
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(cam), cases[0].box), true);
}

TEST_F(CameraTest, MainIsTheFirstActiveTaggedCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject& untagged = GameObject::Create("Menu camera");
    untagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera& second = MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::Main(), &first);
    // The first camera still exists and keeps its tag; being inactive is enough for Main() to pass
    // over it.
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
}

TEST_F(CameraTest, RefusesBadClipPlanesAndClampsFieldOfView) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    // A far plane nearer than the near plane, then a near plane of zero: both times the near plane
    // stays at 0.3.
    cam.SetClipPlanes(5.0f, 1.0f);
    EXPECT_FLOAT_EQ(cam.NearClipPlane(), 0.3f);
    cam.SetClipPlanes(0.0f, 10.0f);
    EXPECT_FLOAT_EQ(cam.NearClipPlane(), 0.3f);
    // The limit stays below 180 degrees, where half the angle is 90 and its tangent has no finite
    // value.
    cam.SetFieldOfView(500.0f);
    EXPECT_FLOAT_EQ(cam.FieldOfView(), 179.0f);
}

} // namespace
