/*
 * Assembles interface controls from scene objects in code, layer by layer. Small helpers supply a
 * child rectangle, an image or a label; the larger functions stack these and hand the pieces to a
 * behaviour component. Order carries meaning: a later child lies over an earlier one, handles are
 * set before the update calls that use them, and value listeners join last so that set-up is not
 * reported. Images laid over a control give up the pointer and leave one graphic to catch it.
 */
#include "ui/look/UiLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "ui/UiColors.h"
#include "ui/controls/TabControl.h"
#include "ui/controls/buttons/Badge.h"
#include "ui/controls/buttons/IconButton.h"
#include "ui/controls/buttons/ResourceActionButton.h"
#include "ui/controls/buttons/ResourceAmountDisplay.h"
#include "ui/controls/buttons/TextButton.h"
#include "ui/icons/IconSprites.h"
#include "ui/look/UiSprites.h"

namespace Tremvoll::Kestrune::UI::Look {

using namespace Engine;
using Controls::Buttons::Badge;
using Controls::Buttons::IconButton;
using Controls::Buttons::ResourceActionButton;
using Controls::Buttons::ResourceAmountDisplay;
using Controls::Buttons::TextButton;
using Controls::Buttons::TutorialIndicator;
using Controls::Buttons::UiButton;

const UiLookColors& UiLookColors::Get() {
    // The initialiser is positional, so it must follow the field order of the struct: three button
    // colours, the destructive pair, Gain and Insufficient, then the badge and tutorial pairs,
    // foreground before background. NormalColor therefore appears three times, as the foreground
    // of buttons, badges and tutorial marks.
    static const UiLookColors colors{
        MakeColor(UiColors::NormalColor),
        MakeColor(UiColors::ButtonColor),
        MakeColor(UiColors::ButtonAccentColor),
        MakeColor(UiColors::DestructiveForegroundColor),
        MakeColor(UiColors::DestructiveBackgroundColor),
        MakeColor(UiColors::PositiveColor),
        MakeColor(UiColors::WarningColor),
        MakeColor(UiColors::NormalColor),
        MakeColor(UiColors::BadgeColor),
        MakeColor(UiColors::NormalColor),
        MakeColor(UiColors::TutorialColor),
    };
    return colors;
}

RectElement& AddRect(SceneObject& parent, const std::string& name, glm::vec2 size) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    rect.SizeDelta = size;
    return rect;
}

// The size is set after stretching because AddRect has left its default 100 × 100 in SizeDelta. On
// a stretched rectangle SizeDelta is the difference from the parent's size, so a margin of 12
// gives -24. A negative margin reaches beyond the parent, as MakePanel's shadow does.
RectElement& AddFill(SceneObject& parent, const std::string& name, float margin) {
    RectElement& rect = AddRect(parent, name);
    rect.Stretch();
    rect.SizeDelta = glm::vec2(-2 * margin);
    return rect;
}

UiImage& AddImage(RectElement& rect, std::shared_ptr<const Sprite> sprite, Color color) {
    UiImage& image = rect.Object().AddComponent<UiImage>();
    // The border is read before the next line moves the sprite away and leaves the parameter
    // empty. A null sprite is allowed: it gives a Simple image without a picture.
    const bool sliced = sprite && sprite->Border != glm::vec4(0.0f);
    image.Picture = std::move(sprite);
    image.Type = sliced ? ImageType::Sliced : ImageType::Simple;
    image.Color = ToVec4(color);
    return image;
}

// The text sits on a child of its own, so a caller that wants another inset fetches the
// RectElement from the returned label's object. The pointer passes through, which keeps a button
// clickable on its caption.
TextLabel& AddLabel(SceneObject& parent, const std::string& text, int size, TextAnchor alignment, Color color,
                    float margin) {
    RectElement& rect = AddFill(parent, "Label", margin);
    TextLabel& label = rect.Object().AddComponent<TextLabel>();
    label.FontSize = size;
    label.Alignment = alignment;
    label.Color = ToVec4(color);
    label.RaycastTarget = false;
    label.SetText(text);
    return label;
}

// Works byte by byte, which suits UTF-8 because no byte of a multi-byte character equals '<' or a
// line break. The closing '>' is left alone, and a CR LF pair becomes two spaces.
std::string EscapeMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            out += ' ';
        } else if (c == '<') {
            out += "<\u2060";  // a word joiner after the bracket: no tag can start here
        } else {
            out += c;
        }
    }
    return out;
}

void SetPlainText(TextLabel& label, const std::string& text) {
    // With markup off a bracket is ordinary text, so nothing is inserted as in EscapeMarkup; only
    // line breaks are replaced.
    label.RichText = false;
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    label.SetText(std::move(line));
    // RichText was written straight to its field above, with no setter to report it, so the label
    // is told here.
    label.MarkChanged();
}

namespace {

// Takes a raw colour where AddImage takes a Color, and touches Type only when the sprite has
// borders. A null sprite is allowed; MakeSlider uses one for its invisible pointer area.
UiImage& Painted(RectElement& rect, glm::vec4 color, std::shared_ptr<const Engine::Sprite> sprite) {
    UiImage& image = rect.Object().AddComponent<UiImage>();
    image.Color = color;
    image.Picture = std::move(sprite);
    if (image.Picture && image.Picture->Border != glm::vec4(0.0f)) image.Type = ImageType::Sliced;
    return image;
}

RectElement& Filling(SceneObject& parent, const std::string& name) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    rect.Stretch();
    return rect;
}

// These five colours are fixed here and serve only MakeChoice and MakeSlider, so a change in
// UiColors does not reach them.
constexpr glm::vec4 ChoiceFill{0.17f, 0.21f, 0.28f, 1.0f};
constexpr glm::vec4 ChoiceOn{0.55f, 0.42f, 0.20f, 1.0f};
constexpr glm::vec4 Brass{0.83f, 0.67f, 0.36f, 1.0f};
constexpr glm::vec4 TrackColor{0.10f, 0.11f, 0.13f, 1.0f};
constexpr glm::vec4 Ink{0.95f, 0.94f, 0.90f, 1.0f};

}  // namespace

// Layers the parts from back to front: the resting fill on the rectangle itself, the checkmark
// with its rim, then the label, which stays readable when the choice is on. Only the resting fill
// takes the pointer. The label starts without text, for the caller to set.
Toggle& MakeChoice(RectElement& rect, ToggleGroup& group, int fontSize, std::function<void(bool)> onChange) {
    UiImage& back = Painted(rect, ChoiceFill, UiSprites::RoundedFill());
    RectElement& mark = Filling(rect.Object(), "Checkmark");
    UiImage& on = Painted(mark, ChoiceOn, UiSprites::RoundedFill());
    on.RaycastTarget = false;
    Painted(Filling(mark.Object(), "Rim"), Brass, UiSprites::RoundedRim()).RaycastTarget = false;
    TextLabel& label = Filling(rect.Object(), "Label").Object().AddComponent<TextLabel>();
    label.FontSize = fontSize;
    label.Alignment = TextAnchor::MiddleCenter;
    label.Color = Ink;
    label.RaycastTarget = false;
    Toggle& toggle = rect.Object().AddComponent<Toggle>();
    toggle.TargetGraphic = HandleOf(back);
    toggle.Checkmark = HandleOf(on);
    toggle.SetGroup(&group);
    // Added after SetGroup, so a change of value while joining the group cannot reach onChange.
    toggle.OnValueChanged.AddListener(std::move(onChange));
    return toggle;
}

// Builds two parallel areas in the row, one for the track with its fill and one for the handle,
// and gives the Slider the two rectangles it has to place.
Slider& MakeSlider(RectElement& rect, float min, float max, std::function<void(float)> onChange) {
    Painted(rect, glm::vec4(0.0f), nullptr);  // the whole row takes the pointer
    RectElement& track = Filling(rect.Object(), "Track");
    // Both vertical anchors at the middle make the height fixed while the width follows the row:
    // 300 wide gives a track of 280 by 10.
    track.AnchorMin = {0.0f, 0.5f};
    track.AnchorMax = {1.0f, 0.5f};
    track.SizeDelta = {-20, 10};
    Painted(track, TrackColor, UiSprites::RoundedFill()).RaycastTarget = false;
    RectElement& fillArea = Filling(track.Object(), "FillArea");
    RectElement& fill = Filling(fillArea.Object(), "Fill");
    Painted(fill, Brass, UiSprites::RoundedFill()).RaycastTarget = false;
    RectElement& handleArea = Filling(rect.Object(), "HandleArea");
    // The same 20 off the width as the track, so that handle and fill cover the same stretch;
    // change both together.
    handleArea.SizeDelta = {-20, 0};
    RectElement& handle = handleArea.Object().AddChild("Handle").AddComponent<RectElement>();
    handle.AnchorMin = {0.0f, 0.0f};
    handle.AnchorMax = {0.0f, 1.0f};
    handle.SizeDelta = {26, 0};
    Painted(handle, Ink, UiSprites::RoundedFill()).RaycastTarget = false;
    Painted(Filling(handle.Object(), "Rim"), Brass, UiSprites::RoundedRim()).RaycastTarget = false;
    Slider& slider = rect.Object().AddComponent<Slider>();
    slider.FillRect = HandleOf(fill);
    slider.HandleRect = HandleOf(handle);
    // Set before the listener is added, so fitting the first value into the range is not reported.
    slider.SetRange(min, max, true);
    slider.OnValueChanged.AddListener(std::move(onChange));
    return slider;
}

void MakePanel(RectElement& rect, Color fill) {
    // The decorations stay out of any layout group on the panel.
    RectElement& shadow = AddFill(rect.Object(), "Shadow", -10);
    shadow.Object().AddComponent<LayoutElement>().IgnoreLayout = true;
    // The shadow is 10 larger on every side and 4 lower, so it stands out 14 below the panel and 6
    // above.
    shadow.AnchoredPosition = {0, -4};
    AddImage(shadow, UiSprites::Shadow(), {0, 0, 0, 0.8f}).RaycastTarget = false;
    // The rectangle may already have children, and index 0 places the shadow before them. The rim
    // is appended instead, so it lies over earlier content and under whatever is added later.
    shadow.Object().SetSiblingIndex(0);
    AddImage(rect, UiSprites::RoundedFill(), fill);
    RectElement& rim = AddFill(rect.Object(), "Rim");
    rim.Object().AddComponent<LayoutElement>().IgnoreLayout = true;
    AddImage(rim, UiSprites::RoundedRim(), UiColors::PanelFrameColor).RaycastTarget = false;
}

namespace {

void Paint(UiButton& button) {
    const auto& colors = UiLookColors::Get();
    button.NormalForegroundColor = colors.Foreground;
    button.NormalBackgroundColor = colors.Background;
    button.AccentBackgroundColor = colors.Accent;
    button.DestructiveForegroundColor = colors.DestructiveForeground;
    button.DestructiveBackgroundColor = colors.DestructiveBackground;
}

// The frame, badge and tutorial mark shared by every button; the content goes between frame and marks.
template <class T>
T& MakeButton(SceneObject& parent, const std::string& name) {
    // T has to derive from UiButton, since Paint takes one. The caller adds its content to the
    // returned button and calls AddMarks last, or the content would cover the marks. The 120 × 40
    // is a starting size that the icon and resource buttons replace.
    RectElement& rect = AddRect(parent, name, {120, 40});
    SceneObject& o = rect.Object();
    RectElement& underlay = AddFill(o, "Underlay");
    underlay.AnchoredPosition = {0, -3};
    AddImage(underlay, UiSprites::RoundedFill(), UiColors::ButtonUnderlayColor).RaycastTarget = false;
    RectElement& background = AddFill(o, "Background");
    UiImage& backgroundImage = AddImage(background, UiSprites::RoundedFill(), UiColors::ButtonColor);
    RectElement& border = AddFill(o, "Border");
    UiImage& borderImage = AddImage(border, UiSprites::RoundedRim(), UiColors::ButtonAccentColor);
    borderImage.RaycastTarget = false;

    Button& toolkit = o.AddComponent<Button>();
    toolkit.TargetGraphic = HandleOf<Graphic>(backgroundImage);
    T& button = o.AddComponent<T>();
    Paint(button);
    button.PressSound = Audio::AudioId::MenuButtonClick;
    button.BackgroundElement = HandleOf(backgroundImage);
    button.BorderElement = HandleOf(borderImage);
    button.UnderlayElement = HandleOf(*underlay.Object().GetComponent<UiImage>());
    return button;
}

void AddMarks(UiButton& button) {
    SceneObject& o = button.Object();
    const auto& colors = UiLookColors::Get();
    RectElement& badgeRect = AddRect(o, "Badge", {26, 22});
    // Anchors and pivot in one corner put the badge's top right corner on the button's; the offset
    // then moves it 8 out and 8 up. On a 120 × 40 button it spans 102 to 128 across and 26 to 48
    // from the bottom.
    badgeRect.AnchorMin = badgeRect.AnchorMax = badgeRect.Pivot = {1, 1};
    badgeRect.AnchoredPosition = {8, 8};
    UiImage& badgeImage = AddImage(badgeRect, UiSprites::RoundedFill(), UiColors::BadgeColor);
    badgeImage.RaycastTarget = false;
    Badge& badge = badgeRect.Object().AddComponent<Badge>();
    badge.BackgroundColor = colors.BadgeBackground;
    badge.ForegroundColor = colors.BadgeForeground;
    badge.BackgroundElement = HandleOf(badgeImage);
    TextLabel& badgeText = AddLabel(badgeRect.Object(), "!", 14);
    badgeText.Bold = true;
    badge.TextElement = HandleOf(badgeText);
    badge.UpdateUi();
    badgeRect.Object().SetActive(false);
    button.BadgeElement = HandleOf(badge);

    RectElement& markRect = AddRect(o, "TutorialIndicator", {20, 20});
    markRect.AnchorMin = markRect.AnchorMax = markRect.Pivot = {0, 1};
    markRect.AnchoredPosition = {-7, 7};
    UiImage& markImage = AddImage(markRect, UiSprites::Circle(), UiColors::TutorialColor);
    markImage.RaycastTarget = false;
    TutorialIndicator& mark = markRect.Object().AddComponent<TutorialIndicator>();
    mark.BackgroundColor = colors.TutorialBackground;
    mark.ForegroundColor = colors.TutorialForeground;
    mark.BackgroundElement = HandleOf(markImage);
    TextLabel& markText = AddLabel(markRect.Object(), "?", 14);
    markText.Bold = true;
    mark.TextElement = HandleOf(markText);
    mark.UpdateUi();
    markRect.Object().SetActive(false);
    button.TutorialIndicatorElement = HandleOf(mark);
}

}  // namespace

TextButton& AddTextButton(SceneObject& parent, const std::string& text, const std::string& name) {
    TextButton& button = MakeButton<TextButton>(parent, name);
    TextLabel& label = AddLabel(button.Object(), text, ButtonTextSize, TextAnchor::MiddleCenter,
                                UiColors::NormalColor, 0);
    // Leaves 12 free at each side, so a button 120 wide has 96 for its caption.
    label.Object().GetComponent<RectElement>()->SizeDelta = {-24, 0};
    label.WordWrap = false;
    button.TextElement = HandleOf(label);
    AddMarks(button);
    // AddLabel gave the text to the label only; here the button gets it too, and UpdateLabel
    // follows. TextElement has to be set before both calls.
    button.SetText(text);
    button.UpdateLabel();
    return button;
}

IconButton& AddIconButton(SceneObject& parent, Icons::IconId icon, const std::string& name) {
    IconButton& button = MakeButton<IconButton>(parent, name);
    // The size is written twice, as layout size and as SizeDelta, and both should change together.
    // The icon's margin of 8 then leaves 32 × 32 for the picture.
    button.LayoutWidth = 48;
    button.LayoutHeight = 48;
    button.Object().GetComponent<RectElement>()->SizeDelta = {48, 48};
    RectElement& iconRect = AddFill(button.Object(), "Icon", 8);
    UiImage& image = AddImage(iconRect, nullptr, UiColors::NormalColor);
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    button.IconElement = HandleOf(image);
    AddMarks(button);
    button.SetIcon(Icons::IconSprites::For(icon));
    button.UpdateIcon();
    return button;
}

ResourceActionButton& AddResourceActionButton(SceneObject& parent, const std::string& name) {
    ResourceActionButton& button = MakeButton<ResourceActionButton>(parent, name);
    button.PressSound = Audio::AudioId::MenuActionClick;
    button.LayoutWidth = 200;
    button.LayoutHeight = 48;
    button.Object().GetComponent<RectElement>()->SizeDelta = {200, 48};
    TextLabel& label = AddLabel(button.Object(), "", ButtonTextSize, TextAnchor::MiddleLeft, UiColors::NormalColor);
    label.WordWrap = false;
    RectElement& labelRect = *label.Object().GetComponent<RectElement>();
    labelRect.SizeDelta = {-24, 0};
    button.TextElement = HandleOf(label);

    RectElement& amounts = AddRect(button.Object(), "ResourceAmounts", {150, 30});
    amounts.AnchorMin = amounts.AnchorMax = amounts.Pivot = {1, 0.5f};
    amounts.AnchoredPosition = {-10, 0};
    HorizontalLayoutGroup& row = amounts.Object().AddComponent<HorizontalLayoutGroup>();
    row.Spacing = 6;
    row.ChildAlignment = TextAnchor::MiddleRight;
    // Without forced expansion each cell keeps the preferred width of 50 from its LayoutElement,
    // and the cells gather at the right instead of spreading out.
    row.ChildForceExpandWidth = false;
    row.ChildControlWidth = true;
    button.ResourceAmountsPanel = amounts.Object().GetHandle();
    const auto& colors = UiLookColors::Get();
    // This order is also the order of ResourceAmountDisplays, so any code that indexes that list
    // depends on it.
    for (auto resource : {Logic::ResourceId::Food, Logic::ResourceId::Wood, Logic::ResourceId::Stone,
                          Logic::ResourceId::Gold}) {
        RectElement& cell = AddRect(amounts.Object(), std::string(EnumName(resource).value_or("Resource")), {50, 30});
        cell.Object().AddComponent<LayoutElement>().Preferred[0] = 50;
        RectElement& iconRect = AddRect(cell.Object(), "Icon", {24, 24});
        iconRect.AnchorMin = iconRect.AnchorMax = iconRect.Pivot = {0, 0.5f};
        UiImage& icon = AddImage(iconRect, nullptr, UiColors::NormalColor);
        icon.PreserveAspect = true;
        icon.RaycastTarget = false;
        TextLabel& text = AddLabel(cell.Object(), "", SmallSize, TextAnchor::MiddleLeft);
        text.WordWrap = false;
        RectElement& textRect = *text.Object().GetComponent<RectElement>();
        textRect.AnchorMin = {0, 0};
        textRect.AnchorMax = {1, 1};
        // With 26 off the width and the centre moved 13 right, the whole gap falls on the left: in
        // a cell 50 wide the text runs from 26 to 50, clear of the 24 wide icon.
        textRect.SizeDelta = {-26, 0};
        textRect.AnchoredPosition = {13, 0};
        auto& display = cell.Object().AddComponent<ResourceAmountDisplay>(resource);
        display.NormalColor = colors.Foreground;
        display.GainColor = colors.Gain;
        display.InsufficientColor = colors.Insufficient;
        display.IconElement = HandleOf(icon);
        display.TextElement = HandleOf(text);
        display.UpdateUi();
        button.ResourceAmountDisplays.push_back(HandleOf(display));
    }
    AddMarks(button);
    button.UpdateDisplay();
    return button;
}

// The background sits on the field's own object and is its target graphic. Typed text and
// placeholder are two labels with the same margin, size and alignment, so the hint stands where
// the typing will appear.
InputField& AddInputField(SceneObject& parent, const std::string& placeholder, bool password,
                          const std::string& name) {
    RectElement& rect = AddRect(parent, name, {300, 44});
    UiImage& background = AddImage(rect, UiSprites::RoundedFill(), UiColors::FieldColor);
    RectElement& rim = AddFill(rect.Object(), "Rim");
    AddImage(rim, UiSprites::RoundedRim(), UiColors::PanelFrameColor).RaycastTarget = false;
    InputField& field = rect.Object().AddComponent<InputField>();
    field.TargetGraphic = HandleOf<Graphic>(background);
    TextLabel& text = AddLabel(rect.Object(), "", BodySize, TextAnchor::MiddleLeft, UiColors::FieldTextColor, 12);
    text.WordWrap = false;
    text.RichText = false;  // what people type is shown as typed
    TextLabel& hint = AddLabel(rect.Object(), placeholder, BodySize, TextAnchor::MiddleLeft,
                               UiColors::PlaceholderColor, 12);
    hint.WordWrap = false;
    field.TextComponent = HandleOf(text);
    field.Placeholder = HandleOf(hint);
    if (password) field.ContentType = InputContentType::Password;
    return field;
}

// Makes one button and one page for each TabSpec and ties them by a TabItem that carries the id.
// Buttons and Pages in the result keep the order and length of tabs, so one index serves all
// three. They are plain pointers, valid only while the scene objects live.
TabStrip AddTabControl(SceneObject& parent, const std::vector<TabSpec>& tabs, bool allowDeselect,
                       const std::string& name) {
    RectElement& rect = AddRect(parent, name, {600, 400});
    SceneObject& o = rect.Object();
    o.SetActive(false);
    TabStrip strip;

    RectElement& buttons = AddRect(o, "Buttons");
    buttons.AnchorMin = {0, 1};
    buttons.AnchorMax = {1, 1};
    buttons.Pivot = {0.5f, 1};
    // The narrower width and the shift of half as much take the whole cut from the right end: in a
    // control 600 wide the row runs from 0 to 544, leaving room for the 48 wide close button and a
    // gap of 8.
    buttons.SizeDelta = {allowDeselect ? -56.0f : 0.0f, 48};
    buttons.AnchoredPosition = {allowDeselect ? -28.0f : 0.0f, 0};
    HorizontalLayoutGroup& row = buttons.Object().AddComponent<HorizontalLayoutGroup>();
    row.Spacing = 4;
    row.ChildForceExpandWidth = true;

    RectElement& pages = AddRect(o, "Pages");
    pages.Stretch();
    pages.AnchorMax = {1, 1};
    // In the same way the 52 comes off the top alone: at a height of 400 the pages fill the lower
    // 348, with a gap of 4 under the strip.
    pages.SizeDelta = {0, -52};
    pages.AnchoredPosition = {0, -26};
    MakePanel(pages);

    for (const TabSpec& tab : tabs) {
        RectElement& buttonRect = AddRect(buttons.Object(), "Tab", {100, 48});
        SceneObject& b = buttonRect.Object();
        UiImage& fill = AddImage(buttonRect, UiSprites::RoundedFill(), UiColors::TabColor);
        Button& toolkit = b.AddComponent<Button>();
        toolkit.TargetGraphic = HandleOf<Graphic>(fill);
        // The selected look is a separate layer over the resting fill, and TabButton gets this
        // layer as its Background, not the fill.
        RectElement& activeRect = AddFill(b, "Active");
        UiImage& active = AddImage(activeRect, UiSprites::RoundedFill(), UiColors::TabActiveColor);
        active.RaycastTarget = false;
        RectElement& activeRim = AddFill(activeRect.Object(), "Rim");
        AddImage(activeRim, UiSprites::RoundedRim(), UiColors::ButtonAccentColor).RaycastTarget = false;
        if (tab.Icon != Icons::IconId::None) {
            RectElement& iconRect = AddRect(b, "Icon", {28, 28});
            iconRect.AnchorMin = iconRect.AnchorMax = iconRect.Pivot = {0, 0.5f};
            iconRect.AnchoredPosition = {10, 0};
            UiImage& icon = AddImage(iconRect, Icons::IconSprites::For(tab.Icon), UiColors::IconColor);
            icon.PreserveAspect = true;
            icon.RaycastTarget = false;
        }
        TextLabel& label = AddLabel(b, tab.Label, SmallSize + 2, TextAnchor::MiddleCenter, UiColors::NormalColor);
        label.WordWrap = false;
        if (tab.Icon != Icons::IconId::None) {
            auto& labelRect = *label.Object().GetComponent<RectElement>();
            // Moves the caption past the icon: in a tab 100 wide it runs from 40 to 96, and the
            // icon ends at 38.
            labelRect.SizeDelta = {-44, 0};
            labelRect.AnchoredPosition = {18, 0};
        }

        RectElement& markRect = AddRect(b, "TutorialIndicator", {18, 18});
        markRect.AnchorMin = markRect.AnchorMax = markRect.Pivot = {0, 1};
        markRect.AnchoredPosition = {-5, 5};
        AddImage(markRect, UiSprites::Circle(), UiColors::TutorialColor).RaycastTarget = false;
        AddLabel(markRect.Object(), "?", 12).Bold = true;
        RectElement& badgeRect = AddRect(b, "Badge", {22, 20});
        badgeRect.AnchorMin = badgeRect.AnchorMax = badgeRect.Pivot = {1, 1};
        badgeRect.AnchoredPosition = {5, 5};
        AddImage(badgeRect, UiSprites::RoundedFill(), UiColors::BadgeColor).RaycastTarget = false;
        AddLabel(badgeRect.Object(), "!", 12).Bold = true;

        // All pages of one control get the same object name, so tell them apart by index or by the
        // item's id.
        RectElement& page = AddFill(pages.Object(), std::string(name) + "Page", 12);
        auto& item = page.Object().AddComponent<Controls::TabItem>();
        item.Id = tab.Id;

        auto& tabButton = b.AddComponent<Controls::TabButton>();
        tabButton.Item = HandleOf(item);
        tabButton.Background = HandleOf(active);
        tabButton.TutorialIndicator = markRect.Object().GetHandle();
        tabButton.Badge = badgeRect.Object().GetHandle();
        markRect.Object().SetActive(false);
        badgeRect.Object().SetActive(false);
        strip.Buttons.push_back(&tabButton);
        strip.Pages.push_back(&page.Object());
    }

    auto& control = o.AddComponent<Controls::TabControl>();
    control.TabButtonRoot = buttons.Object().GetHandle();
    control.AllowDeselect = allowDeselect;
    if (allowDeselect) {
        IconButton& close = AddIconButton(o, Icons::IconId::None, "Close");
        close.SetIcon(Icons::IconSprites::Named("UiClose"));
        auto& closeRect = *close.Object().GetComponent<RectElement>();
        closeRect.AnchorMin = closeRect.AnchorMax = closeRect.Pivot = {1, 1};
        closeRect.AnchoredPosition = {0, 0};
        control.CloseButton = HandleOf(*close.ButtonComponent());
    }
    strip.Control = &control;
    // Whatever the control and its tab buttons need at creation has to be set above this line; a
    // tab added later could be missed.
    o.SetActive(true);
    return strip;
}

}  // namespace Tremvoll::Kestrune::UI::Look
