/*
 * Checks how a camera turns world points into screen pixels and back into rays, and what those
 * rays hit among box colliders. The fixture places one camera looking down at the origin over a
 * 1280 by 720 viewport, so the pixel (640, 360) always looks along the line from the eye through
 * the origin. The raycast test sets its boxes on that line, where only distance, layer and active
 * state decide the hit. The other tests cover a projection set by hand and the choice of the main
 * camera.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/BoxCollider.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

struct CameraTest : ::testing::Test {
    // The world is built on this clock, so the clock has to be declared first.
    ManualClock clock;
    World world{clock};
    Camera* camera = nullptr;

    void SetUp() override {
        SceneObject& eye = world.CreateObject("Main Camera");
        eye.SetLocalPosition({0, 10, 10});
        // quatLookAt needs a unit direction. From (0, 10, 10) this one leads through the origin,
        // 45 degrees downwards.
        eye.SetLocalRotation(glm::quatLookAt(glm::normalize(glm::vec3(0, -10, -10)), glm::vec3(0, 1, 0)));
        camera = &eye.AddComponent<Camera>();
        camera->SetViewportSize(1280, 720);
    }
    SceneObject& Box(const char* name, glm::vec3 at, int layer) {
        SceneObject& box = world.CreateObject(name);
        box.SetLocalPosition(at);
        // Edge length 1 with no offset: the box reaches 0.5 from its position on each axis.
        box.AddComponent<BoxCollider>(glm::vec3(1), glm::vec3(0), layer);
        return box;
    }
};

TEST_F(CameraTest, WorldToScreenAndBackMeetAtThePoint) {
    const glm::vec3 points[] = {{0, 0, 0}, {3, 0, -2}, {-4, 1, 1}};
    for (const glm::vec3& point : points) {
        const glm::vec3 screen = camera->WorldToScreenPoint(point);
        EXPECT_GT(screen.z, 0) << "in front of the camera";
        const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        // The dot product gives the distance along the ray to the spot nearest the point, provided
        // the direction has unit length. What remains between the two is the round trip's error.
        const float along = glm::dot(point - ray.Origin, ray.Direction);
        EXPECT_LT(glm::length(ray.At(along) - point), 1e-3f) << point.x << "," << point.z;
    }
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640, 1e-2);  // the point looked at sits in the middle, pixels from the top left
    EXPECT_NEAR(centre.y, 360, 1e-2);
    EXPECT_GT(camera->WorldToScreenPoint({0, 0, -5}).y, 0);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).y, 360);  // further away is higher on screen
    EXPECT_LT(camera->WorldToScreenPoint({0, 20, 20}).z, 0);   // behind the camera
}

TEST_F(CameraTest, ASetProjectionStaysUntilReset) {
    const glm::mat4 standard = camera->ProjectionMatrix();
    // Left and right differ, so this matrix cannot be mistaken for a symmetric default.
    const glm::mat4 shifted = glm::frustum(-0.2f, 0.1f, -0.1f, 0.1f, 0.3f, 1000.0f);
    camera->SetProjectionMatrix(shifted);
    camera->FieldOfView = 20;  // the default follows the field of view, the set one does not
    EXPECT_EQ(camera->ProjectionMatrix(), shifted);
    camera->ResetProjectionMatrix();
    EXPECT_FALSE(camera->HasCustomProjection());
    // The field of view changed while the custom matrix was in force, so the default that returns
    // is not the one from the start.
    EXPECT_NE(camera->ProjectionMatrix(), standard);
    EXPECT_EQ(camera->ProjectionMatrix(), camera->DefaultProjectionMatrix());
}

TEST_F(CameraTest, RaycastFindsTheNearestColliderOnTheAskedLayers) {
    // Seen from the eye, the box on layer 3 comes first, then near, then far. A hit on near
    // therefore proves that the mask skipped a closer box.
    SceneObject& near = Box("near", {0, 0, 0}, 8);
    Box("far", {0, -3, -3}, 8);
    Box("other layer", {0, 2, 2}, 3);
    const Ray ray = camera->ScreenPointToRay({640, 360});

    auto hit = Raycast(world, ray, 1000, BoxCollider::LayerBit(8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->Collider->Object(), &near);
    // Rays start on the near plane; the box's corner edge faces the camera.
    EXPECT_NEAR(hit->Distance, glm::length(glm::vec3(0, 10, 10)) - std::sqrt(2.0f) * 0.5f - camera->NearClip,
                1e-3);

    // The near box's edge is about 14.14 - 0.71 = 13.43 from the eye, well past 5 even after the
    // near clip is taken off.
    EXPECT_EQ(Raycast(world, ray, 5, BoxCollider::LayerBit(8)), std::nullopt);  // beyond the distance
    // With each layer bit set, the closer box on layer 3 wins.
    EXPECT_EQ(&Raycast(world, ray, 1000, ~0u)->Collider->Object(), world.FindObject("other layer"));
    EXPECT_EQ(Raycast(world, camera->ScreenPointToRay({5, 5}), 1000, ~0u), std::nullopt);

    near.SetActive(false);  // inactive objects cannot be hit
    EXPECT_EQ(Raycast(world, ray, 1000, BoxCollider::LayerBit(8))->Collider->Object().Name(), "far");
}

TEST_F(CameraTest, TheMainCameraIsTheFirstLiveOneMarkedMain) {
    SceneObject& second = world.CreateObject("second");
    // Nothing marks this camera as main, yet it takes over below: a new camera starts out marked,
    // and the earlier one goes first.
    second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), camera);
    camera->IsMain = false;
    EXPECT_EQ(&Camera::Main(world)->Object(), &second);
    second.SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
