// World <-> screen projection of cameras. The board relies on the convention pinned here: a
// camera at (0, 0, -d) looks along +z with x to the right and y up, and at the distance where
// 1280 units fill the view height a 720 x 1280 screen maps one unit to one pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "support/TestApp.h"

namespace {

using engine::Camera;

// Gives each test a new camera and a 720 x 1280 screen, so the expected pixel values can be worked
// out by hand. Tests set whatever else they depend on.
class ProjectionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(720, 1280);
        cam = engine::GameObject::Create("Camera")->AddComponent<Camera>();
    }
    Camera* cam = nullptr;
};

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(ProjectionTest, BoardCameraMapsOneUnitToOnePixelAtHomeDistance) {
    // Half the view height over the tangent of half the 60 degree angle: 640 / 0.577 is about
    // 1108.5, negative because the camera stands in front of the board.
    const float home = -1280.0f * 0.5f / std::tan(glm::radians(30.0f));
    cam->SetFieldOfView(60);
    cam->transform()->SetPosition({0, 0, home});
    // The world origin lands in the middle of the screen. The third component is the distance in
    // front of the camera, here 1108.5.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {360, 640, -home}, 1e-2f);
    ExpectNear(cam->WorldToScreenPoint({360, 640, 0}), {720, 1280, -home}, 1e-2f);   // top right corner
    ExpectNear(cam->WorldToScreenPoint({-100, -200, 0}), {260, 440, -home}, 1e-2f);  // x right, y up
    // Twice as close: twice the pixels per unit (zoom 2 of the board).
    cam->transform()->SetPosition({50, 0, home / 2});
    // The point is 10 units right of the camera and 10 above it, which at two pixels per unit is
    // 20 each way: 360 + 20 and 640 + 20.
    ExpectNear(cam->WorldToScreenPoint({60, 10, 0}), {380, 660, -home / 2}, 1e-2f);
}

struct RoundTrip {
    bool ortho;
    glm::vec3 camPos;
    glm::vec3 camEuler;
    glm::vec4 rect;
    glm::vec3 world;
};

TEST_F(ProjectionTest, ScreenToWorldInvertsWorldToScreen) {
    const RoundTrip cases[] = {
        {false, {0, 0, -1108.5f}, {0, 0, 0}, {0, 0, 1, 1}, {123, -456, 0}},
        {false, {30, -20, -300}, {0, 0, 0}, {0, 0, 1, 1}, {-70, 44, 25}},
        {false, {5, 5, -50}, {10, 20, 5}, {0, 0, 1, 1}, {3, -2, 10}},
        {false, {0, 0, -100}, {0, 0, 0}, {0.25f, 0.5f, 0.5f, 0.5f}, {12, 7, 0}},
        {true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}, {1.5f, -3, 4}},
        {true, {100, 200, -10}, {0, 0, 30}, {0, 0, 1, 1}, {90, 210, 0}},
    };
    // One camera serves all the cases, so each pass sets every property again and nothing carries
    // over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ortho " << c.ortho << " world " << c.world.x << "," << c.world.y);
        cam->SetOrthographic(c.ortho);
        cam->SetOrthographicSize(640);
        cam->SetRect(c.rect);
        cam->transform()->SetPosition(c.camPos);
        cam->transform()->SetLocalEulerAngles(c.camEuler);
        glm::vec3 s = cam->WorldToScreenPoint(c.world);
        // The screen point keeps its depth, without which a pixel would stand for a whole line of
        // points. The tolerance grows with the distance from the camera, as float error does: the
        // first case is about 1205 units away and is allowed roughly 2.4.
        ExpectNear(cam->ScreenToWorldPoint(s), c.world, 2e-3f * (1.0f + glm::length(c.world - c.camPos)));
    }
}

TEST_F(ProjectionTest, OrthographicSizeIsHalfTheViewHeight) {
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(640);
    cam->transform()->SetPosition({0, 0, -10});
    // With 640 as half the height, 1280 units fill 1280 pixels, so one unit is one pixel at any
    // depth.
    ExpectNear(cam->WorldToScreenPoint({360, 640, 0}), {720, 1280, 10}, 1e-3f);
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {-360, -640, 0}, 1e-3f);
}

TEST_F(ProjectionTest, RayThroughAPixelHitsThePointDrawnThere) {
    cam->transform()->SetPosition({10, 20, -500});
    const glm::vec3 target(-80, 150, 0);
    glm::vec3 s = cam->WorldToScreenPoint(target);
    engine::Ray ray = cam->ScreenPointToRay({s.x, s.y});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Solves origin.z + t * direction.z = 0. The division is sound because the camera looks along
    // +z, so direction.z is not zero.
    float t = (0.0f - ray.origin.z) / ray.direction.z;  // onto the z = 0 plane
    ExpectNear(ray.GetPoint(t), target, 1e-2f);
}

TEST_F(ProjectionTest, ScreenPointsFollowATargetTexture) {
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(1);
    cam->transform()->SetPosition({0, 0, -1});
    cam->SetTargetTexture(std::make_shared<engine::RenderTexture>(64, 32));
    // The centre is now that of the 64 x 32 texture, no longer that of the 720 x 1280 screen.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {32, 16, 1}, 1e-4f);
    EXPECT_EQ(cam->pixelWidth(), 64);
    EXPECT_EQ(cam->pixelHeight(), 32);
}

}  // namespace
