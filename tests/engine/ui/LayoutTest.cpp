/*
 * Checks where layout groups put their children and when a rebuild happens. Row builds a group of
 * 300 by 100 with children of known preferred sizes, a rebuild is forced or left to the end of a
 * frame, and ExpectPlaced compares the resulting rectangles, measured from the group's upper left
 * corner. The placement cases force the rebuild, so they need no frame.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiFixture.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

using Testing::UiFixture;

// A group of the given size with children whose layout elements report these preferred widths and heights.
struct Row {
    UiFixture ui;
    // Has to stay below ui, because members are initialised in order and this one calls into the
    // fixture.
    RectElement& group = ui.Add(ui.root, "Group", {0, 0}, {300, 100});
    std::vector<RectElement*> children;

    // Adds the group component first and then one child per preferred size. Children start at 5 by
    // 5, so a 5 in a result means that the group left that axis alone.
    template <class Group>
    Group& Make(std::vector<glm::vec2> preferred) {
        Group& g = group.Object().AddComponent<Group>();
        for (glm::vec2 p : preferred) {
            RectElement& c = ui.Add(group.Object(), "Child", {}, {5, 5});
            LayoutElement& e = c.Object().AddComponent<LayoutElement>();
            e.Preferred[0] = p.x;
            e.Preferred[1] = p.y;
            children.push_back(&c);
        }
        return g;
    }
    // Left edge from the group's left, top edge from the group's top, width, height.
    glm::vec4 Placed(std::size_t i) const {
        // Corner 0 is the lower left, 1 the upper left and 2 the upper right. World y grows
        // upwards, so the top distance is group minus child.
        const auto c = children[i]->WorldCorners();
        const auto g = group.WorldCorners();
        return {c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

// Compares as many children as there are expected entries, so the row must have at least that
// many; further children go unchecked.
void ExpectPlaced(const Row& row, std::vector<glm::vec4> expected, const char* what) {
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(row.Placed(i)[k], expected[i][k], 1e-3f)
                << what << " child " << i << " [" << k << "]";
}

TEST(HorizontalOrVerticalLayoutGroup, PlacesChildrenWithPaddingSpacingAlignmentAndExpansion) {
    {
        Row row;
        auto& g = row.Make<HorizontalLayoutGroup>({{50, 20}, {70, 30}});
        // Left and right come first, then top and bottom. The first child lands at 10, 5 and the
        // second at x = 10 + 50 + 4 = 64.
        g.Padding = {10, 10, 5, 5};
        g.Spacing = 4;
        g.ChildForceExpandWidth = g.ChildForceExpandHeight = false;
        LayoutRebuilder::ForceRebuildLayoutImmediate(row.group);
        ExpectPlaced(row, {{10, 5, 50, 20}, {64, 5, 70, 30}}, "preferred sizes from the upper left");
        EXPECT_FLOAT_EQ(g.PreferredWidth(), 10 + 50 + 4 + 70 + 10);
        EXPECT_FLOAT_EQ(g.PreferredHeight(), 5 + 30 + 5);
        // Half of the 156 free pixels plus the left padding gives 78 + 10 = 88, and the second
        // child follows at 88 + 50 + 4 = 142. Vertically, 5 + (90 - 20) / 2 = 40 and 5 + (90 - 30)
        // / 2 = 35.
        g.ChildAlignment = TextAnchor::MiddleCenter;
        LayoutRebuilder::ForceRebuildLayoutImmediate(row.group);
        // Free width 300 - 144 = 156 splits evenly; heights centre in the inner 90.
        ExpectPlaced(row, {{88, 40, 50, 20}, {142, 35, 70, 30}}, "centred");
        // The block still starts at 88, now with the 70 wide child, so the other one moves to 88 +
        // 70 + 4 = 162.
        g.ReverseArrangement = true;
        LayoutRebuilder::ForceRebuildLayoutImmediate(row.group);
        ExpectPlaced(row, {{162, 40, 50, 20}, {88, 35, 70, 30}}, "reversed: the last child comes first");
    }
    {
        Row row;
        auto& g = row.Make<HorizontalLayoutGroup>({{50, 20}, {70, 30}});
        // The preferred widths and the gap take 130, so each child gains 85: 50 becomes 135 and 70
        // becomes 155, with the second starting at 135 + 10 = 145.
        g.Spacing = 10;
        LayoutRebuilder::ForceRebuildLayoutImmediate(row.group);
        // Expansion shares the 300 - 130 free pixels between both children; heights fill the group.
        ExpectPlaced(row, {{0, 0, 135, 100}, {145, 0, 155, 100}}, "force expand");
    }
    {
        Row row;
        auto& g = row.Make<VerticalLayoutGroup>({{50, 20}, {70, 30}});
        g.ChildControlWidth = false;
        g.ChildForceExpandHeight = false;
        g.Spacing = 2;
        LayoutRebuilder::ForceRebuildLayoutImmediate(row.group);
        ExpectPlaced(row, {{0, 0, 5, 20}, {0, 22, 5, 30}}, "a column; widths not controlled stay");
    }
}

TEST(HorizontalOrVerticalLayoutGroup, IgnoredAndInactiveChildrenTakeNoPlace) {
    Row row;
    auto& g = row.Make<HorizontalLayoutGroup>({{50, 20}, {60, 20}, {70, 20}});
    g.ChildForceExpandWidth = false;
    // The two children drop out for different reasons, one by its layout element and one by being
    // inactive. Only the 70 wide child counts, at x = 0.
    row.children[0]->Object().GetComponent<LayoutElement>()->IgnoreLayout = true;
    row.children[1]->Object().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row.group);
    EXPECT_NEAR(row.Placed(2).x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(g.PreferredWidth(), 70);
}

TEST(LayoutRebuilder, AMarkedLayoutIsRebuiltAtTheEndOfTheFrameFromTheOutermostGroup) {
    Row row;
    auto& g = row.Make<HorizontalLayoutGroup>({{50, 20}});
    g.ChildForceExpandWidth = false;
    // An inner group inside the first child: marking its child rebuilds the outer group too.
    RectElement& inner = *row.children[0];
    inner.Object().AddComponent<HorizontalLayoutGroup>().ChildForceExpandWidth = false;
    RectElement& leaf = row.ui.Add(inner.Object(), "Leaf", {}, {5, 5});
    // Settles the first layout, so that the 50 below is a known starting point for the change.
    row.ui.Frame();
    EXPECT_NEAR(row.Placed(0).z, 50, 1e-3f);
    row.children[0]->Object().GetComponent<LayoutElement>()->Preferred[0] = 80;
    // The mark is set two levels below the outer group, yet the width of 80 is given out by that
    // outer group. The last check therefore passes only if the rebuild climbs past the inner
    // group.
    LayoutRebuilder::MarkLayoutForRebuild(leaf);
    EXPECT_NEAR(row.Placed(0).z, 50, 1e-3f) << "nothing happens before the frame ends";
    row.ui.Frame();
    EXPECT_NEAR(row.Placed(0).z, 80, 1e-3f);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
