/*
 * Feeds presses, moves and releases straight into the pointer router and checks which elements
 * react and in which order. Recorder and Dragger components append the events they get to one
 * shared log, so a single comparison covers both the receivers and the order. Boxes are laid out
 * in canvas units that grow upwards, and At turns such a point into the screen coordinates the
 * router takes. Buttons and toggles are checked through their own listeners and state instead of
 * the log.
 */
#include "engine/ui/PointerRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiImage.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

using Testing::UiFixture;

// Writes every pointer event it gets, named after its object.
struct Recorder final : Component,
                        PointerDownHandler,
                        PointerUpHandler,
                        PointerClickHandler,
                        PointerEnterHandler,
                        PointerExitHandler {
    std::vector<std::string>* log;
    // Keeps a pointer to the caller's vector, which must therefore still exist whenever an event
    // arrives. Several recorders share one vector, which is what makes the order between objects
    // visible.
    explicit Recorder(std::vector<std::string>& l) : log(&l) {}
    void Write(const char* what) { log->push_back(Object().Name() + " " + what); }
    void OnPointerDown(const PointerEvent&) override { Write("down"); }
    void OnPointerUp(const PointerEvent&) override { Write("up"); }
    void OnPointerClick(const PointerEvent&) override { Write("click"); }
    void OnPointerEnter(const PointerEvent&) override { Write("enter"); }
    void OnPointerExit(const PointerEvent&) override { Write("exit"); }
};

// Writes the horizontal delta cut to a whole number, so the log shows how far a single move went.
struct Dragger final : Component, DragHandler {
    std::vector<std::string>* log;
    explicit Dragger(std::vector<std::string>& l) : log(&l) {}
    void OnBeginDrag(const PointerEvent&) override { log->push_back("begin drag"); }
    void OnDrag(const PointerEvent& e) override { log->push_back("drag " + std::to_string(int(e.Delta.x))); }
    void OnEndDrag(const PointerEvent&) override { log->push_back("end drag"); }
};

// Screen 800 × 600; boxes given by their lower left corner in canvas units (upwards).
struct PointerRouterTest : ::testing::Test {
    UiFixture ui;
    PointerRouter& router = PointerRouter::Of(ui.world);
    std::vector<std::string> log;

    // The image is what makes the box a target: Raycast answers with a UiImage. Boxes added later
    // under the same parent lie on top of earlier ones.
    RectElement& Box(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        RectElement& r = ui.Add(parent, name, at, size);
        r.Object().AddComponent<UiImage>();
        return r;
    }
    // A point in screen pixels from the top left, given upwards like the boxes.
    static glm::vec2 At(float x, float y) { return {x, 600 - y}; }
    // Sends no move first, so an enter event in the log of a plain click is produced by the press
    // itself.
    void Click(glm::vec2 p) {
        router.Press(PointerEvent::MousePointer, p);
        router.Release(PointerEvent::MousePointer, p);
    }
};

TEST_F(PointerRouterTest, TheTopMostTargetTakesThePointerEvenWhenTransparent) {
    RectElement& back = Box(ui.root, "Back", {0, 0}, {200, 200});
    back.Object().AddComponent<Recorder>(log);
    // Overlaps Back from 100 to 200 on both axes. So 150 lies in both boxes, 50 only in Back, 250
    // only in Front and 500 in neither.
    RectElement& front = Box(ui.root, "Front", {100, 100}, {200, 200});
    front.Object().GetComponent<UiImage>()->Color.a = 0;  // a transparent blocker
    EXPECT_EQ(router.Raycast(At(150, 150)), front.Object().GetComponent<UiImage>());
    EXPECT_EQ(router.Raycast(At(50, 50)), back.Object().GetComponent<UiImage>());
    EXPECT_TRUE(router.IsPointerOverUi(At(250, 250)));
    EXPECT_FALSE(router.IsPointerOverUi(At(500, 500)));
    // Front has no handler, and Back is its sibling, not its parent, so the press is not handed on
    // to Back.
    Click(At(150, 150));
    EXPECT_TRUE(log.empty()) << "the blocker swallowed the press";
    // It is this switch, not the alpha of 0, that takes the image out of the hit test.
    front.Object().GetComponent<UiImage>()->RaycastTarget = false;
    Click(At(150, 150));
    // No exit follows the click, because the mouse goes on hovering after its release.
    EXPECT_EQ(log, (std::vector<std::string>{"Back enter", "Back down", "Back up", "Back click"}));
}

TEST_F(PointerRouterTest, OpacityGroupsThatDoNotBlockAndMasksLetThePointerThrough) {
    RectElement& back = Box(ui.root, "Back", {0, 0}, {400, 400});
    RectElement& veil = Box(ui.root, "Veil", {0, 0}, {400, 400});
    OpacityGroup& group = veil.Object().AddComponent<OpacityGroup>();
    // Veil covers exactly the same area as Back and lies above it, so the image that is hit tells
    // whether the group blocks.
    group.BlocksRaycasts = false;
    EXPECT_EQ(router.Raycast(At(10, 10)), back.Object().GetComponent<UiImage>());
    group.BlocksRaycasts = true;
    EXPECT_EQ(router.Raycast(At(10, 10)), veil.Object().GetComponent<UiImage>());
    // A child sticking out of a masked parent is hit only inside the parent.
    RectElement& viewport = Box(ui.root, "Viewport", {500, 0}, {100, 100});
    viewport.Object().AddComponent<RectMask>();
    // The content is 300 high in a viewport of 100. At y = 150 the point is inside the content but
    // above the mask, and no other box reaches x = 550.
    RectElement& content = Box(viewport.Object(), "Content", {0, 0}, {100, 300});
    EXPECT_EQ(router.Raycast(At(550, 50)), content.Object().GetComponent<UiImage>());
    EXPECT_EQ(router.Raycast(At(550, 150)), nullptr);
}

TEST_F(PointerRouterTest, AClickNeedsTheReleaseOverTheElementThatTookThePress) {
    Box(ui.root, "A", {0, 0}, {100, 100}).Object().AddComponent<Recorder>(log);
    Box(ui.root, "B", {200, 0}, {100, 100}).Object().AddComponent<Recorder>(log);
    router.Press(PointerEvent::MousePointer, At(50, 50));
    router.Move(PointerEvent::MousePointer, At(250, 50));
    // The release goes to A, which took the press, although the pointer is over B. B gets its
    // enter but neither an up nor a click.
    router.Release(PointerEvent::MousePointer, At(250, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A down", "A exit", "B enter", "A up"}));
    log.clear();
    // A child without handlers passes the press to its parent, which then clicks.
    RectElement& icon = Box(ui.root.Child(0), "Icon", {10, 10}, {20, 20});
    (void)icon;
    // The mouse was left over B, so this move writes the change of hover before the press. Child 0
    // is A, and the point 20, 20 lies in the icon, which spans 10 to 30.
    router.Move(PointerEvent::MousePointer, At(20, 20));
    Click(At(20, 20));
    EXPECT_EQ(log, (std::vector<std::string>{"B exit", "A enter", "A down", "A up", "A click"}));
}

TEST_F(PointerRouterTest, DraggingPastTheThresholdDragsInsteadOfClicking) {
    RectElement& list = Box(ui.root, "List", {0, 0}, {300, 300});
    list.Object().AddComponent<Dragger>(log);
    // The item covers the press point and takes the press, while the drag handler sits on its
    // parent, the list.
    Box(list.Object(), "Item", {0, 0}, {300, 50}).Object().AddComponent<Recorder>(log);
    router.SetDragThreshold(20);
    router.Press(1, At(10, 10));
    router.Move(1, At(25, 10));  // within the threshold
    // Now 30 from the press point and past the threshold of 20, where the move before stood at 15.
    // The first drag reports 40 - 25 = 15, the step since the last move and not the whole way.
    router.Move(1, At(40, 10));
    router.Release(1, At(40, 10));
    // The item still gets its up but no click, and the drag ends after that up.
    EXPECT_EQ(log, (std::vector<std::string>{"Item enter", "Item down", "begin drag", "drag 15", "Item up",
                                             "end drag", "Item exit"}));
}

TEST_F(PointerRouterTest, FingersAreRoutedIndependently) {
    Box(ui.root, "A", {0, 0}, {100, 100}).Object().AddComponent<Recorder>(log);
    Box(ui.root, "B", {200, 0}, {100, 100}).Object().AddComponent<Recorder>(log);
    router.Press(1, At(50, 50));
    router.Press(2, At(250, 50));
    // Lifting finger 1 completes its click while finger 2 stays down. Unlike the mouse, a lifted
    // finger also leaves its element, hence the exits after the clicks.
    router.Release(1, At(50, 50));
    EXPECT_TRUE(router.IsPressed(2));
    router.Release(2, At(250, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A down", "B enter", "B down", "A up", "A click",
                                             "A exit", "B up", "B click", "B exit"}));
}

TEST_F(PointerRouterTest, ButtonsClickOnlyWhileInteractableAndTogglesKeepOneOnInAGroup) {
    RectElement& b = Box(ui.root, "Button", {0, 0}, {100, 100});
    Button& button = b.Object().AddComponent<Button>();
    // Names the image the button colours; the disabled tint is read from it below.
    button.TargetGraphic = HandleOf(*b.Object().GetComponent<UiImage>());
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    Click(At(50, 50));
    button.SetInteractable(false);
    Click(At(50, 50));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.Object().GetComponent<UiImage>()->Tint, button.Colors.Disabled);

    ToggleGroup& group = ui.root.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The toggles start at x = 200, 300 and 400 and are 100 wide, so a click at 350 always
        // meets the second one, clear of the button.
        Toggle& t = Box(ui.root, "T" + std::to_string(i), {200.0f + 100 * i, 0}, {100, 100})
                        .Object()
                        .AddComponent<Toggle>();
        t.SetGroup(&group);
        // The index is captured by value because the loop variable is gone when the listener runs.
        t.OnValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    // The group switches the old toggle off before the new one reports itself on, so 0- comes
    // before 1+.
    Click(At(350, 50));
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    Click(At(350, 50));
    EXPECT_TRUE(toggles[1]->IsOn()) << "the one that is on stays on";
    // With this set, the same click that had no effect before now turns the last toggle off.
    group.AllowSwitchOff = true;
    Click(At(350, 50));
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_TRUE(group.Contains(*toggles[2]));
    toggles[2]->Object().Destroy();
    // The group's size is read only after a frame has passed since Destroy.
    ui.Frame();
    EXPECT_EQ(group.Toggles().size(), 2u);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
