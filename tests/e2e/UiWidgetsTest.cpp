// A panel with every interface control, drawn offscreen and compared with its golden picture.
#include <gtest/gtest.h>

#include "engine/Host.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

// A 12 × 12 frame: a light 3-pixel border around a plain middle, white so that images tint it.
std::shared_ptr<Sprite> FrameSprite() {
    auto image = std::make_shared<Image>();
    image->Width = image->Height = 12;
    image->Pixels.resize(12 * 12 * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Columns and rows 0 to 2 and 9 to 11 are border, 3 to 8 are middle. The limits must
            // agree with the sprite's Border below, or slicing would cut through the ring.
            const bool border = x < 3 || y < 3 || x >= 9 || y >= 9;
            // Rows follow one another with four bytes a pixel: x = 1, y = 1 starts at byte (12 +
            // 1) * 4 = 52.
            std::uint8_t* p = &image->Pixels[(y * 12 + x) * 4];
            p[0] = p[1] = p[2] = border ? 255 : 170;
            p[3] = 255;
        }
    auto sprite = Sprite::Whole(image);
    sprite->Border = {3, 3, 3, 3};
    return sprite;
}

// The centre of an element in pixels from the top left of the screen.
glm::vec2 Centre(const RectElement& r) {
    const auto c = r.WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    const glm::vec2 mid = (glm::vec2(c[0]) + glm::vec2(c[2])) / 2.0f;
    // World y runs upwards from the bottom while pushed events count down from the top. 240 is the
    // window height asked for in SetUp and must change with it: y = 200 becomes 40.
    return {mid.x, 240 - mid.y};
}

struct UiWidgetsTest : ::testing::Test {
    // Declared before the host, which holds its address: members are destroyed in reverse order,
    // so the clock outlives the host.
    ManualClock clock;
    std::unique_ptr<Host> host;
    std::shared_ptr<Sprite> frame = FrameSprite();

    void SetUp() override {
        HostOptions options;
        options.Window = {"widgets", 320, 240, true, false};
        options.TimeSource = &clock;
        options.TargetFrameRate = 30;
        options.Audio = false;
        std::string error;
        host = Host::Create(options, error);
        // A skip in SetUp also keeps the test body from running, so the body may use host without
        // a check.
        if (!host) GTEST_SKIP() << "no GL context: " << error;
    }

    // Makes a named child with a rectangle. A height of zero or more adds a LayoutElement that
    // asks the parent's layout group for it; the default of -1 adds none.
    RectElement& Element(SceneObject& parent, const std::string& name, float height = -1) {
        SceneObject& o = parent.AddChild(name);
        RectElement& r = o.AddComponent<RectElement>();
        if (height >= 0) o.AddComponent<LayoutElement>().Preferred[1] = height;
        return r;
    }
    // Gives the element a tinted image. With sliced false no sprite is set and the image type
    // keeps its default, which leaves a plain area of colour.
    UiImage& Picture(RectElement& r, glm::vec4 color, bool sliced = true) {
        UiImage& image = r.Object().AddComponent<UiImage>();
        image.Color = color;
        if (sliced) {
            image.Picture = frame;
            image.Type = ImageType::Sliced;
        }
        return image;
    }
    TextLabel& Label(RectElement& parent, const std::string& text, int size, TextAnchor anchor,
                     glm::vec4 color = glm::vec4(1)) {
        RectElement& r = Element(parent.Object(), "Label");
        // The label fills its parent, and the negative delta then takes 8 off the width to keep
        // the text clear of the frame.
        r.Stretch();
        r.SizeDelta = {-8, 0};
        TextLabel& label = r.Object().AddComponent<TextLabel>();
        label.FontSize = size;
        label.Alignment = anchor;
        label.Color = color;
        // The label covers the middle of its control, just where the test clicks. As a raycast
        // target it could catch the pointer in the control's place.
        label.RaycastTarget = false;
        label.SetText(text);
        return label;
    }
};

// Builds the panel, compares its picture, then drives three of the controls with events. The
// picture has to come first, because the events switch the toggle off and lengthen the input's
// text.
TEST_F(UiWidgetsTest, APanelWithEveryControlMatchesTheGoldenPicture) {
    World& world = host->GetWorld();
    SceneObject& root = world.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    RectElement& panel = Element(root, "Panel");
    // Anchors and pivot in the middle centre the panel: 300 by 224 in a window of 320 by 240
    // leaves 10 pixels at the sides and 8 above and below.
    panel.AnchorMin = panel.AnchorMax = panel.Pivot = {0.5f, 0.5f};
    panel.SizeDelta = {300, 224};
    Picture(panel, {0.25f, 0.3f, 0.4f, 1});
    VerticalLayoutGroup& column = panel.Object().AddComponent<VerticalLayoutGroup>();
    column.Padding = {8, 8, 8, 8};
    column.Spacing = 4;
    // The rows ask for 22 + 28 + 14 + 26 + 26 + 56 = 172; five gaps of 4 and the padding of 16
    // make 208 of 224. Without this line the spare 16 would be shared out and the rows would no
    // longer keep their heights.
    column.ChildForceExpandHeight = false;

    auto sheet = std::make_shared<SpriteSheet>();
    auto gold = std::make_shared<Image>();
    gold->Width = gold->Height = 2;
    // Four opaque pixels of the same gold, four bytes each; the byte count has to equal width *
    // height * 4 = 16.
    gold->Pixels = {255, 200, 0, 255, 255, 200, 0, 255, 255, 200, 0, 255, 255, 200, 0, 255};
    (*sheet)["gold"] = Sprite::Whole(gold);
    RectElement& title = Element(panel.Object(), "Title", 22);
    // One line tries bold, small caps and an inline picture together. The sprite name in the
    // markup must equal the key in the sheet.
    TextLabel& heading = Label(title, "<b>Widgets</b> <smallcaps>Panel</smallcaps> 12 <sprite name=gold>", 16,
                               TextAnchor::MiddleLeft);
    heading.InlineSprites = sheet;

    RectElement& row = Element(panel.Object(), "Row", 28);
    // Button and toggle get no LayoutElement, so their sizes are left to this group.
    HorizontalLayoutGroup& rowLayout = row.Object().AddComponent<HorizontalLayoutGroup>();
    rowLayout.Spacing = 6;
    RectElement& buttonRect = Element(row.Object(), "Button");
    Button& button = buttonRect.Object().AddComponent<Button>();
    // The button's own background is its target graphic, so the image has to exist before the
    // handle to it is taken.
    button.TargetGraphic = HandleOf(Picture(buttonRect, {0.3f, 0.6f, 0.3f, 1}));
    Label(buttonRect, "OK", 14, TextAnchor::MiddleCenter);
    RectElement& toggleRect = Element(row.Object(), "Toggle");
    Picture(toggleRect, {0.5f, 0.5f, 0.55f, 1});
    RectElement& mark = Element(toggleRect.Object(), "Checkmark");
    // Anchor and pivot at the middle of the left edge: the mark begins 6 from the left, is 14 wide
    // and stays centred in height.
    mark.AnchorMin = mark.AnchorMax = mark.Pivot = {0, 0.5f};
    mark.AnchoredPosition = {6, 0};
    mark.SizeDelta = {14, 14};
    Toggle& toggle = toggleRect.Object().AddComponent<Toggle>();
    toggle.Checkmark = HandleOf(Picture(mark, {1, 0.85f, 0.2f, 1}, false));
    // Starts on, so the mark is in the picture and the later click has something to switch off.
    toggle.SetIsOnWithoutNotify(true);
    TextLabel& toggleLabel = Label(toggleRect, "On", 14, TextAnchor::MiddleCenter);
    (void)toggleLabel;

    RectElement& sliderRect = Element(panel.Object(), "Slider", 14);
    Picture(sliderRect, {0.15f, 0.15f, 0.2f, 1});
    RectElement& fill = Element(sliderRect.Object(), "Fill");
    fill.Stretch();
    Picture(fill, {0.3f, 0.7f, 1, 1});
    Slider& slider = sliderRect.Object().AddComponent<Slider>();
    slider.FillRect = HandleOf(fill);
    slider.SetRange(0, 100, true);
    // The range is set first so that 60 lies within it; from 0 to 100 it stands for three fifths
    // of the bar.
    slider.SetValueWithoutNotify(60);

    RectElement& dropdownRect = Element(panel.Object(), "Dropdown", 26);
    Picture(dropdownRect, {0.45f, 0.4f, 0.55f, 1});
    PlainDropdown& dropdown = dropdownRect.Object().AddComponent<PlainDropdown>();
    dropdown.CaptionText = HandleOf(Label(dropdownRect, "", 14, TextAnchor::MiddleLeft));
    // The options come before the choice, so that index 1 has an entry to refer to. The caption
    // label was made empty and gets its words from the chosen option.
    dropdown.Options = {{"Medium map", nullptr}, {"Huge map", nullptr}};
    dropdown.SetValueWithoutNotify(1);

    RectElement& inputRect = Element(panel.Object(), "Input", 26);
    Picture(inputRect, {0.9f, 0.9f, 0.9f, 1});
    InputField& input = inputRect.Object().AddComponent<InputField>();
    // Text and placeholder are two labels over the same area, dark for the text and grey for the
    // hint; with text set, the hint should not show in the picture.
    input.TextComponent = HandleOf(Label(inputRect, "", 14, TextAnchor::MiddleLeft, {0.1f, 0.1f, 0.1f, 1}));
    input.Placeholder =
        HandleOf(Label(inputRect, "Password", 14, TextAnchor::MiddleLeft, {0.5f, 0.5f, 0.5f, 1}));
    // Affects what is displayed, not what is stored: the last checks read the text back in the
    // clear.
    input.ContentType = InputContentType::Password;
    input.SetTextWithoutNotify("secret");

    RectElement& viewport = Element(panel.Object(), "Scroll", 56);
    Picture(viewport, {0.1f, 0.1f, 0.12f, 1});
    viewport.Object().AddComponent<RectMask>();
    RectElement& content = Element(viewport.Object(), "Content");
    // Anchored along the viewport's top edge with the pivot at the top left, so a width delta of 0
    // means the viewport's full width and the height hangs down from the top.
    content.AnchorMin = {0, 1};
    content.AnchorMax = {1, 1};
    content.Pivot = {0, 1};
    // Six lines of 20 each, more than the 56 the viewport shows, so there is something to mask.
    content.SizeDelta = {0, 120};
    VerticalLayoutGroup& list = content.Object().AddComponent<VerticalLayoutGroup>();
    list.ChildForceExpandHeight = false;
    for (int i = 0; i < 6; ++i) {
        RectElement& line = Element(content.Object(), "Line", 20);
        Label(line, "Line " + std::to_string(i + 1) + " 你好", 13, TextAnchor::MiddleLeft,
              {0.8f, 0.9f, 1, 1});
    }
    ScrollView& scroll = viewport.Object().AddComponent<ScrollView>();
    scroll.Content = HandleOf(content);
    scroll.Viewport = HandleOf(viewport);
    content.AnchoredPosition.y = 10;  // part of the first line is clipped at the top

    // A faded badge over the corner, on top of everything.
    RectElement& badge = Element(root, "Badge");
    // Pinned by its own top right corner, so negative offsets lead inwards: it covers x from 286
    // to 316 and y from 4 to 34, partly over the panel and partly beyond it.
    badge.AnchorMin = badge.AnchorMax = badge.Pivot = {1, 1};
    badge.AnchoredPosition = {-4, -4};
    badge.SizeDelta = {30, 30};
    Picture(badge, {1, 0.3f, 0.3f, 1}, false);
    badge.Object().AddComponent<OpacityGroup>().Alpha = 0.5f;

    host->RunFrame();
    host->RunFrame();
    const Image shot = host->Screenshot();
    const auto golden = Image::ReadFile(KESTRUNE_GOLDEN_DIR "/ui-widgets.png");
    // Without a golden picture this run's is saved for inspection, and the assertion then ends the
    // test before the golden one is dereferenced.
    if (!golden) shot.WritePng("ui-widgets.png");
    ASSERT_TRUE(golden) << "no golden picture; this run's is ui-widgets.png";
    const std::size_t different = CountDifferentPixels(*golden, shot, 8);
    // Four bytes make a pixel, so the limit is one pixel in 200: 320 * 240 / 200 = 384. Beyond
    // that the picture is kept to show what changed.
    if (different > shot.Pixels.size() / 4 / 200) shot.WritePng("ui-widgets.png");
    EXPECT_LE(different, shot.Pixels.size() / 4 / 200);

    // Real events through the window's input: a click on the toggle, a tap on the button, typing.
    const glm::vec2 toggleCentre = Centre(toggleRect);
    // Begins as true, so a false afterwards proves that the listener ran and was told the new
    // state.
    bool toggled = true;
    toggle.OnValueChanged.AddListener([&](bool on) { toggled = on; });
    host->PushClick(toggleCentre);
    host->RunFrame();
    EXPECT_FALSE(toggled);
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    // Down and up carry the same finger id and fall in separate frames, so the button sees a press
    // and then a release; the pair must count as one click.
    host->PushFinger(SDL_FINGERDOWN, 7, Centre(buttonRect));
    host->RunFrame();
    host->PushFinger(SDL_FINGERUP, 7, Centre(buttonRect));
    host->RunFrame();
    EXPECT_EQ(clicks, 1);
    host->PushClick(Centre(inputRect));
    host->RunFrame();
    ASSERT_TRUE(input.IsFocused());
    // Text and Return arrive in the same frame. The typed character must still be taken before
    // Return ends the editing, hence the expected secret! and the lost focus.
    host->PushText("!");
    host->PushKey(SDLK_RETURN);
    host->RunFrame();
    EXPECT_EQ(input.Text(), "secret!");
    EXPECT_FALSE(input.IsFocused());
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
