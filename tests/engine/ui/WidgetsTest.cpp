// Slider, scroll view, input field and dropdown driven by synthetic pointer events.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiImage.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

using Testing::UiFixture;

// Googletest builds a new instance for each test, so the elements one test adds to ui are not
// there in the next.
struct WidgetsTest : ::testing::Test {
    UiFixture ui;
    // ui has to be declared before router: members are initialised in declaration order, and this
    // initialiser reads ui.world.
    PointerRouter& router = PointerRouter::Of(ui.world);

    // Gives the element a UiImage as well, so that the box has a graphic for the pointer to meet
    // and not just a rectangle.
    RectElement& Box(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        RectElement& r = ui.Add(parent, name, at, size);
        r.Object().AddComponent<UiImage>();
        return r;
    }
    // Tests give positions from the bottom edge, as the layout does, while the router counts from
    // the top of a screen 600 high: a point 110 above the bottom becomes y = 490.
    static glm::vec2 At(float x, float y) { return {x, 600 - y}; }
    // Press and release share one point, so no movement comes between them that could turn the
    // click into a drag.
    void Click(glm::vec2 p, std::int64_t pointer = PointerEvent::MousePointer) {
        router.Press(pointer, p);
        router.Release(pointer, p);
    }
};

TEST_F(WidgetsTest, ASliderFollowsThePointerInsideItsRangeAndMovesItsFill) {
    RectElement& track = Box(ui.root, "Slider", {100, 100}, {200, 20});
    RectElement& fill = Box(track.Object(), "Fill", {}, {});
    fill.Stretch();
    Slider& slider = track.Object().AddComponent<Slider>();
    slider.FillRect = HandleOf(fill);
    // The third argument asks for whole numbers, hence 2 and not 2.1 among the values seen.
    slider.SetRange(0, 10, true);
    std::vector<float> seen;
    slider.OnValueChanged.AddListener([&](float v) { seen.push_back(v); });
    router.SetDragThreshold(5);
    router.Press(1, At(142, 110));  // 0.21 along: 2.1 rounds to a whole number
    // The track runs from x = 100 to 300, so 260 lies 0.8 along and gives 8. The move of 118 is
    // well over the threshold of 5.
    router.Move(1, At(260, 110));
    router.Move(1, At(500, 110));  // beyond the end
    router.Release(1, At(500, 110));
    // The release repeats the last position and the value is still 10, so it adds no fourth
    // notice.
    EXPECT_EQ(seen, (std::vector<float>{2, 8, 10}));
    // The slider sizes the fill through its anchors: at 10 of 10 the right anchor reaches 1.
    EXPECT_FLOAT_EQ(fill.AnchorMax.x, 1.0f);
    // A value set from code is held to the range too, so -4 becomes 0, but the listener is not
    // called.
    slider.SetValueWithoutNotify(-4);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    EXPECT_EQ(seen.size(), 3u);
    slider.SetInteractable(false);
    // x = 250 would give 7.5 before rounding, so a value still at 0 shows that the press was
    // ignored.
    Click(At(250, 110));
    EXPECT_FLOAT_EQ(slider.Value(), 0);
}

TEST_F(WidgetsTest, AScrollViewDragsAndScrollsItsContentButKeepsTheViewportCovered) {
    RectElement& viewport = Box(ui.root, "Viewport", {100, 100}, {200, 200});
    viewport.Object().AddComponent<RectMask>();
    RectElement& content = Box(viewport.Object(), "Content", {}, {200, 600});
    // With anchors and pivot at the top left, AnchoredPosition.y tells how far the content has
    // moved up: 0 at the top, 600 - 200 = 400 at the bottom.
    content.AnchorMin = content.AnchorMax = content.Pivot = {0, 1};  // hangs from the top
    ScrollView& view = viewport.Object().AddComponent<ScrollView>();
    view.Content = HandleOf(content);
    view.Viewport = HandleOf(viewport);
    EXPECT_FLOAT_EQ(view.NormalizedPosition().y, 1.0f) << "at the top";
    router.Press(1, At(200, 150));
    router.Move(1, At(200, 250));  // drag the content up by 100
    router.Release(1, At(200, 250));
    EXPECT_FLOAT_EQ(content.AnchoredPosition.y, 100);
    // The normalized position counts down from 1 at the top: 1 - 100 / 400 = 0.75.
    EXPECT_FLOAT_EQ(view.NormalizedPosition().y, 0.75f);
    // One unit moves the content by 30, as the next scroll shows (400 to 340 for 2 units). Here
    // -20 asks for 600 more, which would reach 700 and is held at 400.
    router.Scroll(At(200, 200), -20);  // far down: stops at the bottom end
    EXPECT_FLOAT_EQ(content.AnchoredPosition.y, 400);
    router.Scroll(At(200, 200), 2);
    EXPECT_FLOAT_EQ(content.AnchoredPosition.y, 340);
    view.SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(content.AnchoredPosition.y, 0);
    EXPECT_EQ(router.Raycast(At(200, 350)), nullptr) << "content above the viewport is clipped";
}

TEST_F(WidgetsTest, AnInputFieldTakesTypedAndComposedTextAndMasksPasswords) {
    RectElement& box = Box(ui.root, "Field", {0, 0}, {300, 40});
    TextLabel& text = box.Object().AddChild("Text").AddComponent<TextLabel>();
    text.Object().AddComponent<RectElement>().Stretch();
    TextLabel& placeholder = box.Object().AddChild("Placeholder").AddComponent<TextLabel>();
    placeholder.Object().AddComponent<RectElement>().Stretch();
    InputField& field = box.Object().AddComponent<InputField>();
    field.TextComponent = HandleOf(text);
    field.Placeholder = HandleOf(placeholder);
    // The limit counts characters, not bytes: the five typed below leave room for one more, even
    // one that takes three bytes in UTF-8.
    field.CharacterLimit = 6;
    std::vector<std::string> changes;
    field.OnValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    EXPECT_TRUE(placeholder.Enabled());
    Click(At(10, 10));
    EXPECT_TRUE(field.IsFocused());
    field.Type("ab<b>");
    EXPECT_EQ(field.Text(), "ab<b>");
    EXPECT_FALSE(placeholder.Enabled());
    EXPECT_EQ(text.Text(), "ab<b>|") << "shown as typed, with the caret";
    // Rich text has to be off, or the label could read the typed angle brackets as formatting and
    // hide them.
    EXPECT_FALSE(text.RichText);
    // Composed text is only shown, in front of the caret; it is not part of Text() and raises no
    // change.
    field.SetComposition("你");
    EXPECT_EQ(field.Shown(), "ab<b>你|");
    field.Type("你好");  // only one more fits
    EXPECT_EQ(field.Text(), "ab<b>你");
    field.Backspace();
    EXPECT_EQ(field.Text(), "ab<b>") << "a whole character goes";
    field.ContentType = InputContentType::Password;
    field.Unfocus();
    // One bullet stands for each of the five characters, and the caret has gone with the focus.
    EXPECT_EQ(field.Shown(), "\u2022\u2022\u2022\u2022\u2022");
    // The three changes are the two calls of Type and the Backspace.
    EXPECT_EQ(changes.size(), 3u);
    // The placeholder follows the text even when listeners are not told.
    field.SetTextWithoutNotify("");
    EXPECT_TRUE(placeholder.Enabled());
    EXPECT_EQ(changes.size(), 3u);
}

// Counts the list steps, as a dropdown that raises opened and closed events would.
struct CountingDropdown final : Dropdown {
    int created = 0, destroyed = 0;
    SceneObject& CreateList(const SceneObject& t) override {
        ++created;
        return Dropdown::CreateList(t);
    }
    // Counted after the base class has returned, so the number rises only for a list whose removal
    // ran through.
    void DestroyList(SceneObject& list) override {
        Dropdown::DestroyList(list);
        ++destroyed;
    }
};

TEST_F(WidgetsTest, ADropdownShowsItsOptionsOnTopAndTakesTheChosenOne) {
    RectElement& control = Box(ui.root, "Dropdown", {100, 400}, {200, 30});
    TextLabel& caption = control.Object().AddChild("Label").AddComponent<TextLabel>();
    caption.Object().AddComponent<RectElement>().Stretch();
    RectElement& list = Box(control.Object(), "Template", {}, {200, 90});
    VerticalLayoutGroup& column = list.Object().AddComponent<VerticalLayoutGroup>();
    column.ChildForceExpandHeight = false;
    RectElement& item = Box(list.Object(), "Item", {0, 60}, {200, 30});
    // Index 1 is the height: each row asks the column for 30.
    item.Object().AddComponent<LayoutElement>().Preferred[1] = 30;
    item.Object()
        .AddChild("Item Label")
        .AddComponent<TextLabel>()
        .Object()
        .AddComponent<RectElement>()
        .Stretch();
    // The template itself stays hidden; an opened list is made through CreateList.
    list.Object().SetActive(false);
    Box(ui.root, "Later", {0, 0}, {800, 100});  // drawn after the control: the list must still be on top

    CountingDropdown& dropdown = control.Object().AddComponent<CountingDropdown>();
    dropdown.CaptionText = HandleOf(caption);
    dropdown.Template = list.Object().GetHandle();
    dropdown.Options = {{"Small", nullptr}, {"Large", nullptr}, {"Huge", nullptr}};
    // Options is a plain field, so the caption is brought up to date by this call.
    dropdown.RefreshShownValue();
    EXPECT_EQ(caption.Text(), "Small");
    std::vector<int> values;
    dropdown.OnValueChanged.AddListener([&](int v) { values.push_back(v); });

    Click(At(150, 415));
    ASSERT_TRUE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.created, 1);
    // Brings the layout up to date, so that the corners read below are those of rows already in
    // their places.
    Canvas::ForceUpdateCanvases(ui.world);
    SceneObject* second = dropdown.ListItem(1);
    ASSERT_NE(second, nullptr);
    // The control's lower edge is at 400, so the first row covers 370 to 400 and the second 340 to
    // 370. Corner 1 is the top left and corner 0 the bottom left; their middle, 355, is where the
    // click lands.
    const auto corners = second->GetComponent<RectElement>()->WorldCorners();
    EXPECT_FLOAT_EQ(corners[1].x, 100) << "the list hangs below the control";
    EXPECT_FLOAT_EQ(corners[1].y, 400 - 30) << "the second item lies below the first";
    Click(At(150, (corners[0].y + corners[1].y) / 2));
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(values, (std::vector<int>{1}));
    EXPECT_EQ(caption.Text(), "Large");
    ui.Frame();

    Click(At(150, 415));
    Click(At(700, 500));  // the blocker closes without a choice
    EXPECT_FALSE(dropdown.IsExpanded());
    // One list went with the choice and one with the blocker, while values still holds the single
    // choice.
    EXPECT_EQ(dropdown.destroyed, 2);
    EXPECT_EQ(values.size(), 1u);
    // A frame runs before the lookup, so the blocker need not vanish within the click itself.
    ui.Frame();
    EXPECT_EQ(ui.root.FindChild("Blocker"), nullptr);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
