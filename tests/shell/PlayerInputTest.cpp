/*
 * Feeds made-up frames of touches, keys and wheel turns to PlayerInput and checks the camera, the
 * saved view and the tile selection that follow. A touch keeps its identity over several frames,
 * so a gesture is a sequence of steps: it ends as a tap, a drag, a pinch or nothing, depending on
 * what happened on the way. The game rules steer the same camera through the static GameCamera.
 * The last two tests check the geometry and the pixel threshold that the input builds on.
 */
#include "shell/PlayerInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/PointerRouter.h"
#include "shell/CameraHelper.h"
#include "shell/TouchMoveSensitivity.h"

namespace Tremvoll::Kestrune {
namespace {

using Engine::Touch;
using Engine::TouchPhase;

// Zoom and zoom target go into one list, so a check on the last entry covers whichever was set
// most recently. Of the positions, the target alone is kept.
struct RecordedView final : CameraViewState {
    std::vector<float> zooms;
    std::vector<glm::vec3> targets;
    void SetCameraZoom(float zoom) override { zooms.push_back(zoom); }
    void SetCameraZoomTarget(float zoom) override { zooms.push_back(zoom); }
    void SetCameraPosition(const glm::vec3&) override {}
    void SetCameraPositionTarget(const glm::vec3& p) override { targets.push_back(p); }
};

class PlayerInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera.SetViewportSize(1280, 720);
        // The tap and drag test depends on these 9 pixels.
        Engine::PointerRouter::Of(world).SetDragThreshold(9);
        input.ViewState = &view;
        // While the flag is set, the interface covers the strip left of x = 100, so a finger can
        // move in and out of it.
        input.IsOverUi = [this](glm::vec2 p) { return overUi && p.x < 100; };
        // No tile is found, yet a tap still reports a selection; the tests count the calls and
        // need no board.
        input.PickTile = [this](glm::vec2) {
            ++picks;
            return nullptr;
        };
        input.ChangeActiveTile = [this](Engine::SceneObject*) { ++selections; };
    }
    // One frame with these fingers; positions from the bottom left.
    void Fingers(std::vector<Touch> touches) {
        CameraFrameInput frame;
        frame.Touches = std::move(touches);
        frame.DeltaTime = 1.0f / 30;
        input.Step(frame);
    }
    static Touch Finger(int id, glm::vec2 at, TouchPhase phase, glm::vec2 delta = {0, 0}) {
        return Touch{id, at, delta, phase};
    }

    Engine::ManualClock clock;
    // The references below point into this world's objects, so it must be declared before them and
    // after the clock.
    Engine::World world{clock};
    Engine::SceneObject& rig = world.CreateObject("CameraRig");
    Engine::Camera& camera = rig.AddChild("Main Camera").AddComponent<Engine::Camera>();
    PlayerInput& input = rig.AddComponent<PlayerInput>();
    RecordedView view;
    bool overUi = false;
    int picks = 0, selections = 0;
};

TEST_F(PlayerInputTest, ZoomIsClampedAndSetsTheCameraDistanceAndFarClip) {
    struct Case {
        bool extended;
        // The normal range is 0.6 to 3.125 and the extended one 0.0625 to 4. Asking for 0.1
        // therefore gives 0.6 normally and stays 0.1 when extended.
        float asked, kept;
    } limits[] = {{false, 5, 3.125f}, {true, 5, 4}, {false, 0.1f, 0.6f}, {true, 0.1f, 0.1f}, {true, 0.05f, 0.0625f}};
    for (const Case& c : limits) {
        input.ExtendedZoom = c.extended;
        input.SetCameraZoomTarget(c.asked);
        EXPECT_FLOAT_EQ(input.CameraZoomTarget(), c.kept);
        EXPECT_FLOAT_EQ(view.zooms.back(), c.kept) << "the view state gets the clamped value";
    }
    input.ExtendedZoom = false;
    // The far clip grows in steps and the limits belong to the lower step: up to 0.75 it is 40, up
    // to 1.6 it is 80, beyond that 160.
    const std::pair<float, float> clips[] = {{0.75f, 40}, {0.76f, 80}, {1.6f, 80}, {1.61f, 160}};
    for (auto [zoom, far] : clips) {
        input.SetCameraZoom(zoom);
        EXPECT_FLOAT_EQ(camera.FarClip, far) << zoom;
        EXPECT_FLOAT_EQ(camera.Object().LocalPosition().z, zoom * PlayerInput::CameraDistance);
    }
}

TEST_F(PlayerInputTest, TheRulesCameraAimsAtTheTileWhileThisInputLives) {
    Engine::SceneObject& tile = world.CreateObject("Tile");
    tile.SetWorldPosition({3, 0, 5});
    // The callback knows a single tile, at column 2 and row 4; elsewhere it returns null, which
    // the camera must take as no move.
    input.TileObjectAt = [&tile](int column, int row) { return column == 2 && row == 4 ? &tile : nullptr; };
    const glm::vec3 before = input.CameraPositionTarget();
    GameCamera::MoveCamera(9, 9, true);  // no tile there: the camera stays
    EXPECT_EQ(input.CameraPositionTarget(), before);
    GameCamera::MoveCamera(2, 4, false);
    EXPECT_EQ(input.CameraPositionTarget(), input.GetCameraPositionForTile(tile));
    GameCamera::SetCameraOffset(true, false, true);
    EXPECT_EQ(input.CameraOffset(), glm::vec2(0.0f, 0.04f)) << "a portrait screen moves the view up";
    {
        Engine::SceneObject& other = world.CreateObject("OtherRig");
        other.AddComponent<PlayerInput>();
        other.Destroy();
        // The step lets the destruction take effect before the rules' camera is used again.
        world.Step();
    }
    GameCamera::MoveCamera(2, 4, true);  // a gone input leaves the rules' camera doing nothing
    // Looks at the position, since the earlier move already left the target on this tile.
    EXPECT_NE(input.CameraPosition(), input.GetCameraPositionForTile(tile));
}

TEST_F(PlayerInputTest, NonFiniteValuesNeverReachTheCameraOrTheSavedView) {
    input.SetCameraZoom(1.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so clamping alone would let it through; the value has to
    // be rejected and the old 1.5 kept.
    input.SetCameraZoom(nan);
    input.SetCameraZoomTarget(std::numeric_limits<float>::infinity());
    input.SetCameraPositionTarget({nan, 0, 0});
    EXPECT_FLOAT_EQ(input.CameraZoom(), 1.5f);
    // Two fingers on one pixel, in this frame and the one before: no span to compare.
    Fingers({Finger(1, {300, 300}, TouchPhase::Began), Finger(2, {300, 300}, TouchPhase::Began)});
    // Both spans are 0 here, so their ratio would be 0 / 0.
    Fingers({Finger(1, {300, 300}, TouchPhase::Moved), Finger(2, {300, 300}, TouchPhase::Moved)});
    // The delta puts the second finger one pixel away in the previous frame: a span of 1 before
    // and 0 now would make the zoom infinite.
    Fingers({Finger(1, {300, 300}, TouchPhase::Moved, {0, 0}), Finger(2, {300, 300}, TouchPhase::Moved, {1, 0})});
    EXPECT_TRUE(std::isfinite(input.CameraZoom()));
    EXPECT_TRUE(std::isfinite(input.CameraZoomTarget()));
    for (float z : view.zooms) EXPECT_TRUE(std::isfinite(z));
    for (const glm::vec3& p : view.targets) EXPECT_TRUE(std::isfinite(p.x));
}

TEST_F(PlayerInputTest, TheTargetStaysOverTheBoardWhileTheSavedViewKeepsTheAskedValue) {
    // The second corner has the smaller z, so the allowed ranges are x from 0 to 30 and z from -20
    // to 0. Height is not limited: 45, 2, -25 becomes 30, 2, -20.
    input.SetBounds({0, 0, 0}, {30, 0, -20});
    input.SetCameraPositionTarget({45, 2, -25});
    EXPECT_EQ(input.CameraPositionTarget(), glm::vec3(30, 2, -20));
    // Unlike the zoom, the position reaches the saved view before clamping.
    EXPECT_EQ(view.targets.back(), glm::vec3(45, 2, -25));
    input.SetCameraPositionTarget({-3, 0, 4});
    EXPECT_EQ(input.CameraPositionTarget(), glm::vec3(0, 0, 0));
}

TEST_F(PlayerInputTest, ATapWithinTheDragThresholdSelectsAndALongerMoveDrags) {
    Fingers({Finger(1, {500, 300}, TouchPhase::Began)});
    Fingers({Finger(1, {509, 300}, TouchPhase::Moved, {9, 0})});
    // The selection happens when the finger lifts, since until then the touch may still become a
    // drag.
    Fingers({Finger(1, {509, 300}, TouchPhase::Ended)});
    EXPECT_EQ(selections, 1) << "9 pixels is not more than the threshold";

    const glm::vec3 before = input.CameraPositionTarget();
    Fingers({Finger(2, {500, 300}, TouchPhase::Began)});
    Fingers({Finger(2, {510, 300}, TouchPhase::Moved, {10, 0})});
    EXPECT_TRUE(input.Moving());
    EXPECT_LT(input.CameraPositionTarget().x, before.x) << "the map follows the finger to the right";
    Fingers({Finger(2, {510, 300}, TouchPhase::Ended)});
    EXPECT_EQ(selections, 1);
}

TEST_F(PlayerInputTest, ATouchThatBeganOrPassedOverTheInterfaceIsForgotten) {
    overUi = true;
    Fingers({Finger(1, {50, 300}, TouchPhase::Began)});
    // The finger lifts outside the strip, but where it began decides, so this is no tap.
    Fingers({Finger(1, {500, 300}, TouchPhase::Ended)});
    EXPECT_EQ(selections, 0);

    Fingers({Finger(2, {500, 300}, TouchPhase::Began)});
    // One frame over the interface is enough to drop the touch; coming back to the board does not
    // revive it.
    Fingers({Finger(2, {50, 300}, TouchPhase::Moved)});
    Fingers({Finger(2, {500, 300}, TouchPhase::Moved)});
    Fingers({Finger(2, {500, 300}, TouchPhase::Ended)});
    EXPECT_EQ(selections, 0);
}

TEST_F(PlayerInputTest, APinchZoomsByTheSpanAndLiftingTheFingersSelectsNothing) {
    input.SetCameraZoomTarget(1);
    Fingers({Finger(1, {400, 300}, TouchPhase::Began), Finger(2, {600, 300}, TouchPhase::Began)});
    // Subtracting the deltas gives the earlier span of 600 - 400 = 200; now it is 650 - 350 = 300.
    // The zoom target is multiplied by old over new, 1 * 200 / 300.
    Fingers({Finger(1, {350, 300}, TouchPhase::Moved, {-50, 0}), Finger(2, {650, 300}, TouchPhase::Moved, {50, 0})});
    EXPECT_TRUE(input.Zooming());
    EXPECT_NEAR(input.CameraZoomTarget(), 200.0f / 300.0f, 1e-5f) << "spreading the fingers comes closer";
    // The fingers lift one after the other, and the one left over must not pass for a tap when it
    // ends.
    Fingers({Finger(1, {350, 300}, TouchPhase::Ended), Finger(2, {650, 300}, TouchPhase::Stationary)});
    Fingers({Finger(2, {650, 300}, TouchPhase::Ended)});
    EXPECT_EQ(selections, 0);
}

TEST_F(PlayerInputTest, KeysAndWheelMoveAndZoomWhenNoFingerIsDown) {
    CameraFrameInput frame;
    frame.Up = true;
    frame.Wheel = 1;
    frame.DeltaTime = 0.1f;
    input.SetCameraZoomTarget(1);
    input.Step(frame);
    EXPECT_GT(input.CameraPositionTarget().z, 0.0f) << "up the screen is north";
    // One notch of the wheel takes the target from 1 to 0.8.
    EXPECT_FLOAT_EQ(input.CameraZoomTarget(), 0.8f);
    // Clears the key and the wheel, which would otherwise act again in the next step.
    frame = {};
    frame.LeftPressed = true;
    input.Step(frame);
    EXPECT_EQ(picks, 1);
    frame.LeftPressed = false;
    frame.ScrollSpeedKey = true;
    input.Step(frame);
    EXPECT_FLOAT_EQ(input.ScrollSpeed(), 0.1f);
}

TEST_F(PlayerInputTest, TheOffsetShiftsTheProjectionInNearPlaneUnits) {
    const glm::mat4 plain = camera.DefaultProjectionMatrix();
    input.SetCameraOffset(true, true, true);
    const glm::mat4 m = camera.ProjectionMatrix();
    // The near plane's width follows from the projection, where [0][0] is 2n / w.
    const float n = camera.NearClip, w = 2 * n / plain[0][0];
    // left and right both move by +0.05: (r + l) / (r - l) = 0.1 / w.
    EXPECT_NEAR(m[2][0], 0.1f / w, 1e-5f);
    EXPECT_NEAR(m[0][0], plain[0][0], 1e-5f);
    EXPECT_NEAR(m[2][1], 0.0f, 1e-6f);
    input.SetCameraOffset(false, true, true);
    // Switching the offset off removes the custom matrix, so the camera returns to its default
    // projection.
    EXPECT_FALSE(camera.HasCustomProjection());
}

TEST(CameraHelperTest, TheGroundRectangleOfA45DegreeRig) {
    const FovRect rect = CameraHelper::GetFovDimensionOnZeroPlane(20, 16.0f / 9.0f, 40);
    // The angle is the vertical field of view; the width needs the aspect ratio of 16 to 9 on top.
    // At distance 40 that gives about 25.08.
    const float v = glm::radians(20.0f);
    EXPECT_NEAR(rect.width, 2 * 40 * std::tan(v / 2) * 16.0f / 9.0f, 1e-3f);
    // Half the view's height, scaled by the sine of 45 degrees, is about 4.99. The edge rays meet
    // the ground at 45 - 10 = 35 and 45 + 10 = 55 degrees, so the far part is longer, and the
    // total is about 20.59.
    const float d = 40 * std::tan(v / 2) * 0.70710677f;
    EXPECT_NEAR(rect.height, 2 * d + d / std::tan(glm::radians(35.0f)) + d / std::tan(glm::radians(55.0f)), 1e-3f);
}

TEST(TouchMoveSensitivityTest, TheDragThresholdIsOneAndAHalfMillimetresAtLeastThreePixels) {
    // An inch has 25.4 mm, so 160 dpi gives 160 * 1.5 / 25.4 = 9.4, cut to 9. At 160.9 it is just
    // over 9.5 and still 9, which shows that the value is cut, not rounded. At 40 dpi, 2.4 is
    // raised to 3, as is an unknown density of 0.
    const std::pair<float, int> cases[] = {{160, 9}, {160.9f, 9}, {40, 3}, {0, 3}, {480, 28}};
    for (auto [dpi, pixels] : cases) EXPECT_EQ(TouchMoveSensitivity::ThresholdFor(dpi), pixels) << dpi;
}

}  // namespace
}  // namespace Tremvoll::Kestrune
