// Copies of interface templates: references inside a template point inside the copy, listeners stay behind.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiImage.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

using Testing::UiFixture;

// Builds a panel whose parts refer to each other, copies it and follows those references in the
// copy. Image, toggle group and fill must be the copy's own, while the click listener must not
// come along.
TEST(UiTemplate, ACopiedPanelControlsItsOwnPartsAndLaysOutItsOwnChildren) {
    UiFixture ui;
    RectElement& panel = ui.Add(ui.root, "Panel", {0, 0}, {300, 40});
    panel.Object().AddComponent<HorizontalLayoutGroup>();
    ToggleGroup& group = panel.Object().AddComponent<ToggleGroup>();

    RectElement& b = ui.Add(panel.Object(), "Button", {}, {});
    UiImage& background = b.Object().AddComponent<UiImage>();
    Button& button = b.Object().AddComponent<Button>();
    // Points at an image inside the panel, so the copy has to end up with a handle to its own
    // image.
    button.TargetGraphic = HandleOf(background);
    int originalClicks = 0;
    button.OnClick.AddListener([&] { ++originalClicks; });

    RectElement& t = ui.Add(panel.Object(), "Toggle", {}, {});
    t.Object().AddComponent<UiImage>();
    Toggle& toggle = t.Object().AddComponent<Toggle>();
    // Joins the group on the panel itself. The copied toggle must be a member of the copied group
    // and missing from this one.
    toggle.SetGroup(&group);

    RectElement& s = ui.Add(panel.Object(), "Slider", {}, {});
    s.Object().AddComponent<UiImage>();
    RectElement& fill = ui.Add(s.Object(), "Fill", {}, {});
    Slider& slider = s.Object().AddComponent<Slider>();
    slider.FillRect = HandleOf(fill);
    ui.Frame();

    SceneObject& copy = SceneObject::Instantiate(panel.Object(), &ui.root);
    // Lifts the copy clear of the original: the original covers 0 to 40 upwards, the copy 100 to
    // 140. The frame after it lets the copy's layout run before positions are read.
    copy.GetComponent<RectElement>()->AnchoredPosition = {0, 100};
    ui.Frame();
    Button* copiedButton = copy.FindChild("Button")->GetComponent<Button>();
    EXPECT_EQ(copiedButton->TargetGraphic.Get(), copy.FindChild("Button")->GetComponent<UiImage>());
    EXPECT_EQ(copiedButton->OnClick.ListenerCount(), 0u);
    Toggle* copiedToggle = copy.FindChild("Toggle")->GetComponent<Toggle>();
    EXPECT_EQ(copiedToggle->Group(), copy.GetComponent<ToggleGroup>());
    EXPECT_TRUE(copy.GetComponent<ToggleGroup>()->Contains(*copiedToggle));
    EXPECT_FALSE(group.Contains(*copiedToggle));
    Slider* copiedSlider = copy.FindChild("Slider")->GetComponent<Slider>();
    EXPECT_EQ(copiedSlider->FillRect.Get(),
              copy.FindChild("Slider")->FindChild("Fill")->GetComponent<RectElement>());

    // Each row splits its own width in three.
    const auto corners = copy.FindChild("Slider")->GetComponent<RectElement>()->WorldCorners();
    // The row of 300 gives its three children 100 each, and the slider is the third, so it starts
    // at 200. Its bottom is the copy's own, at 100.
    EXPECT_FLOAT_EQ(corners[0].x, 200);
    EXPECT_FLOAT_EQ(corners[0].y, 100);
    PointerRouter& router = PointerRouter::Of(ui.world);
    // The router counts from the top, so this is 120 from the bottom, inside the copy's row, and x
    // = 50 falls on its button. The original panel is not under the pointer.
    router.Press(1, {50, 600 - 120});
    router.Release(1, {50, 600 - 120});
    EXPECT_EQ(originalClicks, 0) << "the copy's click does not reach the original's listener";
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
