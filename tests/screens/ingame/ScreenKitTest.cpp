/*
 * Checks two layout helpers with plain numbers: the place of a bottom button beside a row of tabs,
 * and rect changes made for a portrait canvas that must be gone again in landscape. No screen is
 * built; the second test needs only a world with one rect in it.
 */
#include "screens/ingame/ScreenKit.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

TEST(ScreenKit, TheBottomButtonKeepsToTheMiddleUntilTheTabsReachUnderIt) {
    struct Case {
        float canvas, tabsRight;
        glm::vec2 place;  // left edge, width
    };
    // Centred on 1280 the button starts at (1280 - 360) / 2 = 460. On 720 the centred start of 180
    // would lie under the tabs, so it moves to 292 + 12 = 304. With tabs up to 452 it starts at
    // 464 and keeps 720 - 464 - 12 = 244.
    const Case cases[] = {
        {1280, 292, {460, 360}},  // landscape: room enough in the middle
        {1280, 0, {460, 360}},    // no tabs
        {720, 292, {304, 360}},   // portrait: right of the four tab buttons
        {720, 452, {464, 244}},   // little room left: narrower
        {300, 400, {412, 0}},     // none left: no width, never a negative one
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kit::BesideLeftRow(c.canvas, c.tabsRight, 360), c.place) << c.canvas << " " << c.tabsRight;
}

TEST(ScreenKit, APortraitPlacementIsUndoneWhenTheScreenTurnsBack) {
    Engine::ManualClock clock;
    Engine::World world{clock};
    Engine::RectElement& rect = Kit::Rect(world.CreateObject("Root"), "Window", {0.5f, 1}, {780, 500}, {0, -72});
    Kit::Variants variants;
    variants.Add(rect, [](Engine::RectElement& r, glm::vec2 canvas) {
        Kit::Place(r, {0, 1}, {8, -130});
        const float scale = Kit::FitScale(780, canvas.x);
        r.Object().SetLocalScale({scale, scale, 1});
    });
    // False runs the portrait change. True must bring back the anchors, pivot, position and scale
    // the rect had before it, though the change itself holds no undo.
    variants.Apply(false, {720, 1280});
    EXPECT_EQ(rect.AnchoredPosition, glm::vec2(8, -130));
    EXPECT_FLOAT_EQ(rect.Object().LocalScale().x, (720.0f - 16) / 780);
    variants.Apply(true, {1280, 720});
    EXPECT_EQ(rect.AnchorMin, glm::vec2(0.5f, 1));
    EXPECT_EQ(rect.Pivot, glm::vec2(0.5f, 1));
    EXPECT_EQ(rect.AnchoredPosition, glm::vec2(0, -72));
    EXPECT_EQ(rect.Object().LocalScale(), glm::vec3(1));
    EXPECT_EQ(Kit::FitScale(600, 1280), 1) << "a window that fits keeps its size";
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame
