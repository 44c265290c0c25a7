/*
 * Checks the rule that decides between landscape and portrait, and the switch that turns a
 * per-frame answer into a single change signal.
 */
#include "shell/OrientationHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tremvoll::Kestrune {
namespace {

TEST(OrientationHelperTest, AScreenAtLeastAsWideAsHighIsLandscape) {
    struct Case {
        glm::vec2 Screen;
        bool Landscape;
    };
    // A square counts as landscape; one pixel more in height, 720 by 721, makes it portrait.
    const Case cases[] = {
        {{1280, 720}, true}, {{720, 720}, true}, {{721, 720}, true}, {{720, 721}, false}, {{720, 1280}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrientationHelper::IsLandscape(c.Screen), c.Landscape) << c.Screen.x << " x " << c.Screen.y;
}

TEST(OrientationHelperTest, TheSwitchChangesOnTheFirstCheckAndOnEveryTurnOnly) {
    OrientationSwitch root;
    EXPECT_FALSE(root.Current().has_value());
    // Frames seeing landscape, landscape, portrait, portrait, landscape, landscape.
    const std::vector<bool> seen = {true, true, false, false, true, true};
    // The first check reports a change because nothing was known before. After that a change needs
    // a different answer, so frame 1 is quiet and frame 2, the turn to portrait, is not.
    const std::vector<bool> switched = {true, false, true, false, true, false};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(root.Check(seen[i]), switched[i]) << "frame " << i;
        EXPECT_EQ(root.Current(), seen[i]);
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune
