/*
 * Builds small trees of rectangles, forces a layout pass and compares sizes and edges with sums
 * worked out by hand, for the stack, dialog, dynamic and basic layouts. Child makes the rectangles
 * to arrange, while Left and Top turn world corners into distances from the parent's edges.
 * Settings have to be in place before the forced rebuild, because the checks read what that pass
 * left behind. The last test needs no layout: it follows colour references through a chain.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/ColorReference.h"
#include "ui/UiWorld.h"
#include "ui/controls/Layouts.h"
#include "ui/look/UiLook.h"

namespace Tremvoll::Kestrune::UI::Controls {
namespace {

using Engine::LayoutElement;
using Engine::RectElement;
using Testing::UiWorld;

RectElement& Child(Engine::SceneObject& parent, glm::vec2 size, glm::vec2 preferred = {-1, -1}) {
    RectElement& r = Look::AddRect(parent, "Child", size);
    // An axis at -1 has no preference. One given axis is enough to add the element, and the other
    // then keeps its -1, so that the layout has to fall back on the child's current size there.
    if (preferred.x >= 0 || preferred.y >= 0) {
        auto& e = r.Object().AddComponent<LayoutElement>();
        e.Preferred[0] = preferred.x;
        e.Preferred[1] = preferred.y;
    }
    return r;
}

// The left edge of a child inside its parent, from the parent's left edge.
float Left(const RectElement& child) {
    return child.WorldCorners()[0].x - child.ParentRect()->WorldCorners()[0].x;
}
// World y grows upwards, so the child's top is subtracted from the parent's; a child further down
// gives a larger result.
float Top(const RectElement& child) {
    return child.ParentRect()->WorldCorners()[1].y - child.WorldCorners()[1].y;
}

// The members are initialised in the order they stand in: the world first, then the rectangle
// inside it, then the layout on that rectangle. Changing the order would use a reference before it
// is bound.
struct Stack {
    UiWorld ui;
    RectElement& rect = Look::AddRect(ui.root, "Stack", {300, 80});
    StackLayout& stack = rect.Object().AddComponent<StackLayout>();
    Stack() {
        stack.Padding = {10, 20, 5, 5};
        stack.SetSpacing(4);
    }
    void Layout() { Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect); }
};

TEST(StackLayout, MeasuresPaddingAndChildrenAndSizesItself) {
    struct Case {
        std::vector<std::pair<glm::vec2, float>> children;  // current size, preferred width
        float width;
        const char* about;
    };
    // Spacing counts once less than there are children, so an empty stack gets 10 + 20 - 4 = 26.
    // With two children the sum is 104, and the preferred width of 0 is treated like none, so the
    // child counts with its current 40.
    const Case cases[] = {
        {{}, 26, "empty: start padding + end padding - spacing"},
        {{{{50, 20}, 30}, {{40, 20}, 0}}, 10 + 30 + 4 + 40 + 20, "a child without a preferred width counts its own"},
    };
    for (const auto& c : cases) {
        Stack s;
        for (const auto& [size, preferred] : c.children) Child(s.rect.Object(), size, {preferred, -1});
        s.Layout();
        // The rectangle starts out 300 wide, so these widths can only come from the layout
        // resizing it.
        EXPECT_FLOAT_EQ(s.rect.Size().x, c.width) << c.about;
        EXPECT_FLOAT_EQ(s.stack.PreferredWidth(), c.width) << c.about;
    }
}

TEST(StackLayout, PlacesInOrderOrReversedAndKeepsZeroPreferredSizes) {
    for (bool reversed : {false, true}) {
        Stack s;
        s.stack.SetReversed(reversed);
        RectElement& a = Child(s.rect.Object(), {50, 20}, {30, -1});
        RectElement& b = Child(s.rect.Object(), {40, 20});
        s.Layout();
        RectElement& first = reversed ? b : a;
        RectElement& second = reversed ? a : b;
        // The start padding of 10 stays on the left in both directions; reversing swaps the
        // children, not the paddings.
        EXPECT_FLOAT_EQ(Left(first), 10) << reversed;
        // With a in front this is 10 + 30 + 4 = 44, with b in front 10 + 40 + 4 = 54.
        EXPECT_FLOAT_EQ(Left(second), 10 + first.Size().x + 4) << reversed;
        EXPECT_FLOAT_EQ(b.Size().x, 40);  // kept
        EXPECT_FLOAT_EQ(a.Size().x, 30);
        // Without KeepSize the cross axis stretches to the inner height.
        EXPECT_FLOAT_EQ(a.Size().y, 80 - 10);
    }
}

TEST(DialogStackLayout, GivesChildrenTheInnerWidthAndTakesTheHeightOfItsContent) {
    UiWorld ui;
    RectElement& rect = Look::AddRect(ui.root, "Column", {400, 10});
    auto& column = rect.Object().AddComponent<DialogStackLayout>();
    column.Padding = {20, 20, 10, 14};
    column.SetSpacing(6);
    column.SetExpandChildren(true);
    // The preferred height of 50 wins over the current 30, while the next child has no preference
    // and counts with its own 25.
    RectElement& a = Child(rect.Object(), {10, 30}, {-1, 50});
    RectElement& b = Child(rect.Object(), {10, 25});
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // 400 less 20 on either side, although both children were made 10 wide.
    EXPECT_FLOAT_EQ(a.Size().x, 360);
    EXPECT_FLOAT_EQ(b.Size().x, 360);
    // The sum is 105; the height of 10 given at the start plays no part in it.
    EXPECT_FLOAT_EQ(rect.Size().y, 10 + 50 + 6 + 25 + 14);
    EXPECT_FLOAT_EQ(Top(a), 10);
    // Top padding, first child and spacing: 10 + 50 + 6.
    EXPECT_FLOAT_EQ(Top(b), 66);
}

TEST(DynamicLayoutGroup, FollowsTheScreensOrientation) {
    struct Case {
        glm::vec2 screen;
        ScreenOrientation verticalWhen;
        bool vertical;
    };
    const Case cases[] = {
        {{1080, 1920}, ScreenOrientation::Portrait, true},
        {{1920, 1080}, ScreenOrientation::Portrait, false},
        {{1000, 1000}, ScreenOrientation::Portrait, true},  // a square screen counts as portrait
        {{1920, 1080}, ScreenOrientation::Landscape, true},
        {{1920, 1080}, ScreenOrientation::None, true},
        {{1080, 1920}, ScreenOrientation::None, true},
    };
    for (const auto& c : cases) {
        // The orientation comes from the size the world is built with, hence a new world for each
        // case.
        UiWorld ui(c.screen);
        auto& group = Look::AddRect(ui.root, "Group").Object().AddComponent<DynamicLayoutGroup>();
        group.verticalWhen = c.verticalWhen;
        EXPECT_EQ(group.IsVertical(), c.vertical) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(DynamicLayoutGroup, ReversesOnlyWhenTheOrientationAsks) {
    for (const auto& [screen, reversed] : {std::pair{glm::vec2(1920, 1080), true}, {glm::vec2(1080, 1920), false}}) {
        UiWorld ui(screen);
        RectElement& rect = Look::AddRect(ui.root, "Group", {300, 100});
        auto& group = rect.Object().AddComponent<DynamicLayoutGroup>();
        // None keeps the group vertical on both screens, so the order of the children shows in
        // their distance from the top.
        group.verticalWhen = ScreenOrientation::None;
        group.reverseArrangementWhen = ScreenOrientation::Landscape;
        group.ChildForceExpandHeight = false;
        RectElement& first = Child(rect.Object(), {100, 20}, {-1, 20});
        Child(rect.Object(), {100, 20}, {-1, 20});
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        // The mark of 10 is half a child's height: the first child starts above it in normal order
        // and is pushed below it when the other child takes the top.
        EXPECT_EQ(Top(first) > 10, reversed);
    }
}

TEST(BasicLayoutGroup, CentresChildrenAtMostTheirMaximumWidthAndAfterTheReference) {
    UiWorld ui;
    RectElement& rect = Look::AddRect(ui.root, "Overlay", {500, 300});
    auto& group = rect.Object().AddComponent<BasicLayoutGroup>();
    // Left, right, top, bottom: this leaves an inner space of 480 by 260 out of 500 by 300.
    group.Padding = {10, 10, 20, 20};
    group.UseMaxChildWidth = true;
    group.MaxChildWidth = 200;
    RectElement& reference = Child(rect.Object(), {50, 50}, {-1, 100});
    RectElement& other = Child(rect.Object(), {10, 10});
    group.Reference = Engine::HandleOf(reference);
    group.UseReference = true;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_FLOAT_EQ(reference.Size().x, 200);
    EXPECT_FLOAT_EQ(reference.Size().y, 100);
    // 10 + 140 = 150 from the left; the line below gives 20 + 80 = 100 from the top.
    EXPECT_FLOAT_EQ(Left(reference), 10 + (480 - 200) / 2.0f);
    EXPECT_FLOAT_EQ(Top(reference), 20 + (260 - 100) / 2.0f);
    // The other child takes over the reference's size, 200 by 100, in place of its own 10 by 10.
    EXPECT_EQ(other.Size(), reference.Size());
    // Wider than the inner space: only the start padding.
    group.MaxChildWidth = 900;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Plain centring of 900 in 480 would give 10 - 210 = -200, well outside the parent.
    EXPECT_FLOAT_EQ(Left(reference), 10);
}

TEST(ColorReference, HoldsItsOwnColourOrFollowsAnotherAsset) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    auto base = std::make_shared<ColorReference>(red);
    auto follower = ColorReference::Following(base);
    // The value is stored but stays hidden as long as the follower reads from its base.
    follower->SetValue(blue);
    EXPECT_EQ(follower->Value(), red);
    auto chain = ColorReference::Following(follower);
    EXPECT_EQ(chain->Value(), red);
    // The chain was made earlier and still sees the change, so a reference is resolved when it is
    // read and not when it is set up.
    follower->SetUseValue(true);
    EXPECT_EQ(chain->Value(), blue);
    auto empty = std::make_shared<ColorReference>(blue);
    empty->SetUseValue(false);  // "Reference" without a reference: its own value
    EXPECT_EQ(empty->Value(), blue);
    // Null is allowed in both helpers: a missing colour reads as fully transparent black, a
    // missing number as 0.
    EXPECT_EQ(ColorOf(nullptr), (Color{0, 0, 0, 0}));
    EXPECT_EQ(ValueReference<int>::ValueOf(nullptr), 0);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Controls
