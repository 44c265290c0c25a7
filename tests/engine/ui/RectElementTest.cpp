/*
 * Checks how anchors, pivot, position and size delta turn into a rectangle, and how screen points
 * are turned back into local ones. Rectangles are added through the fixture, changed, and then
 * read through their world corners or size. The last test adds a canvas scaler, so that canvas
 * units and screen pixels differ.
 */
#include "engine/ui/RectElement.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiFixture.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

using Testing::UiFixture;

void ExpectNear(glm::vec2 a, glm::vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST(RectElement, AnchorsPivotAndSizeDeltaPlaceTheRectangleInsideItsParent) {
    UiFixture ui;
    // Spans 100 to 500 across and 50 to 350 upwards; the expected corners below are counted from
    // these edges.
    RectElement& panel = ui.Add(ui.root, "Panel", {100, 50}, {400, 300});
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 lowerLeft, size;  // in canvas pixels
    };
    // A size is the anchored share of the parent plus the size delta, and the pivot sits at the
    // anchor point plus the position. In the fourth case the pivot lands at 495, 345, and a box of
    // 30 puts the lower left at 465, 315.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, {110, 70}, {50, 40}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40}, {275, 180}, {50, 40}},  // centred
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60}, {380, 280}},  // stretched with a margin
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 30}, {465, 315}, {30, 30}},         // top right corner
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 20}, {100, 330}, {400, 20}},        // a bar along the top
    };
    for (const Case& c : cases) {
        RectElement& r = ui.Add(panel.Object(), "Child", {}, {});
        r.AnchorMin = c.anchorMin;
        r.AnchorMax = c.anchorMax;
        r.Pivot = c.pivot;
        r.AnchoredPosition = c.position;
        r.SizeDelta = c.sizeDelta;
        const auto corners = r.WorldCorners();
        ExpectNear(glm::vec2(corners[0]), c.lowerLeft, "lower left");
        ExpectNear(glm::vec2(corners[2]) - glm::vec2(corners[0]), c.size, "size");
        ExpectNear(r.Size(), c.size, "rect size");
    }
}

TEST(RectElement, ScreenPointsFromTheTopLeftBecomeLocalPointsThroughScaleAndRotation) {
    UiFixture ui({800, 600});
    RectElement& r = ui.Add(ui.root, "Box", {400, 300}, {100, 100});
    // Add leaves the pivot in the lower left corner, so it has to move to the middle before the
    // position can mean the centre.
    r.Pivot = {0.5f, 0.5f};
    r.AnchoredPosition = {400, 300};  // centred on the screen
    ExpectNear(*r.ScreenPointToLocal({400, 300}), {0, 0}, "centre");
    // 250 from the top is 350 from the bottom, which is 50 above the centre.
    ExpectNear(*r.ScreenPointToLocal({450, 250}), {50, 50}, "screen y grows downwards, local y upwards");
    r.Object().SetLocalScale({2, 2, 1});
    ExpectNear(*r.ScreenPointToLocal({450, 250}), {25, 25}, "scaled");
    r.Object().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // The point is 50 to the right on the screen. Undoing the quarter turn makes that 50
    // downwards, and undoing the scale of 2 leaves 25.
    ExpectNear(*r.ScreenPointToLocal({450, 300}), {0, -25}, "rotated a quarter turn");
}

TEST(RectElement, InsetFromAnEdgeAndSizeWithCurrentAnchors) {
    UiFixture ui;
    RectElement& panel = ui.Add(ui.root, "Panel", {0, 0}, {200, 100});
    RectElement& child = ui.Add(panel.Object(), "Child", {}, {10, 10});
    child.Pivot = {0.5f, 0.5f};
    // Each call settles one axis: the top edge lies at 100 - 15 = 85 with a height of 30, then the
    // left edge at 20 with a width of 60.
    child.SetInsetAndSizeFromParentEdge(RectEdge::Top, 15, 30);
    child.SetInsetAndSizeFromParentEdge(RectEdge::Left, 20, 60);
    const auto corners = child.WorldCorners();
    ExpectNear(glm::vec2(corners[1]), {20, 85}, "upper left is 20 from the left and 15 from the top");
    ExpectNear(child.Size(), {60, 30}, "size");
    child.Stretch();
    child.SetSizeWithCurrentAnchors(0, 50);
    ExpectNear(child.Size(), {50, 100}, "width set, height still follows the parent");
}

TEST(RectElement, CanvasScalerFitsTheReferenceSizeAndTheCanvasFollowsTheScreen) {
    UiFixture ui({1600, 1200});
    CanvasScaler& scaler = ui.root.AddComponent<CanvasScaler>();
    scaler.Mode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.ReferenceResolution = {800, 600};
    // The fixture updated the canvas before the scaler existed, so it has to be updated again.
    // 1600 / 800 and 1200 / 600 both give 2, so the blend between them does not matter here.
    ui.canvas.Update();
    EXPECT_FLOAT_EQ(ui.canvas.ScaleFactor, 2.0f);
    ExpectNear(ui.root.GetComponent<RectElement>()->Size(), {800, 600}, "canvas units");
    RectElement& r = ui.Add(ui.root, "Box", {100, 100}, {10, 10});
    ExpectNear(glm::vec2(r.WorldCorners()[0]), {200, 200}, "world units are screen pixels");
    // 1000 from the top is 200 from the bottom, level with the box. The 10 pixels to its right are
    // 5 units at scale 2.
    ExpectNear(*r.ScreenPointToLocal({210, 1000}), {5, 0}, "back from the screen");
    // Between two references on a logarithmic blend: width says 0.5, height says 2.
    ui.canvas.SetScreenSize(glm::vec2(400, 1200));
    scaler.MatchWidthOrHeight = 0.5f;
    // The logarithms to base 2 are -1 and 1, their middle is 0, and 2^0 is 1. A plain average of
    // 0.5 and 2 would give 1.25.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({400, 1200}), 1.0f);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
