#include "menus/MenuLook.h"

#include <algorithm>
#include <cmath>

#include "engine/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"

namespace Tremvoll::Kestrune::UI::Main::MenuLook {

using namespace Engine;

namespace {

constexpr int SpriteSize = 32;
constexpr float Radius = 9.0f;
constexpr float DropdownItemHeight = 34.0f;

// Coverage of a rounded square of the sprite's size; rim keeps only a band of the given width inside.
std::shared_ptr<const Sprite> RoundedSprite(float rimWidth) {
    auto image = std::make_shared<Image>();
    image->Width = image->Height = SpriteSize;
    image->Pixels.resize(SpriteSize * SpriteSize * 4);
    for (int y = 0; y < SpriteSize; ++y)
        for (int x = 0; x < SpriteSize; ++x) {
            const float cx = std::clamp(x + 0.5f, Radius, SpriteSize - Radius);
            const float cy = std::clamp(y + 0.5f, Radius, SpriteSize - Radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - Radius;  // < 0 inside
            float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (rimWidth > 0) {
                const float edge =
                    std::min({x + 0.5f, y + 0.5f, SpriteSize - x - 0.5f, SpriteSize - y - 0.5f});
                const float inside = std::max(-d, 0.0f);
                const float depth = (cx == x + 0.5f || cy == y + 0.5f) ? std::min(edge, inside) : inside;
                alpha *= std::clamp(rimWidth + 0.5f - depth, 0.0f, 1.0f);
            }
            std::uint8_t* p = &image->Pixels[(static_cast<std::size_t>(y) * SpriteSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    auto sprite = Sprite::Whole(image);
    sprite->Border = glm::vec4(12.0f);
    return sprite;
}

// A faint pattern of hexagon outlines, drawn once and stretched over the screen.
std::shared_ptr<const Sprite> HexBackdrop() {
    static const std::shared_ptr<const Sprite> sprite = [] {
        constexpr int w = 320, h = 180;
        auto image = std::make_shared<Image>();
        image->Width = w;
        image->Height = h;
        image->Pixels.resize(static_cast<std::size_t>(w) * h * 4);
        constexpr float size = 14.0f;  // hexagon radius in pixels
        const float dx = std::sqrt(3.0f) * size, dy = 1.5f * size;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Nearest hexagon centre of a pointy-top grid, then the distance to its edge.
                const int row = static_cast<int>(std::round(y / dy));
                float best = 1e9f;
                for (int r = row - 1; r <= row + 1; ++r) {
                    const float offset = (r & 1) ? dx / 2 : 0;
                    const int col = static_cast<int>(std::round((x - offset) / dx));
                    for (int c = col - 1; c <= col + 1; ++c) {
                        const float px = std::abs(x - (c * dx + offset)), py = std::abs(y - r * dy);
                        // Within its own cell this is the distance from the centre towards the edge.
                        best =
                            std::min(best, std::max(px, px / 2 + py * std::sqrt(3.0f) / 2) / (dx / 2) * size);
                    }
                }
                const float vignette = 1.15f - 0.9f * std::hypot((x - w / 2.0f) / w, (y - h / 2.0f) / h);
                const float line = std::clamp((best / size - 0.86f) * 12.0f, 0.0f, 1.0f);
                const glm::vec3 colour =
                    (glm::vec3(Backdrop) + line * glm::vec3(0.035f, 0.045f, 0.06f)) * vignette;
                std::uint8_t* p = &image->Pixels[(static_cast<std::size_t>(y) * w + x) * 4];
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<std::uint8_t>(std::lround(255 * std::clamp(colour[k], 0.0f, 1.0f)));
                p[3] = 255;
            }
        return std::shared_ptr<const Sprite>(Sprite::Whole(image));
    }();
    return sprite;
}

}  // namespace

std::shared_ptr<const Sprite> RoundedFill() {
    static const std::shared_ptr<const Sprite> sprite = RoundedSprite(0);
    return sprite;
}

std::shared_ptr<const Sprite> RoundedRim() {
    static const std::shared_ptr<const Sprite> sprite = RoundedSprite(2);
    return sprite;
}

RectElement& Place(SceneObject& parent, const std::string& name, float x, float y, float width,
                   float height) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.0f, 1.0f};
    rect.AnchoredPosition = {x, -y};
    rect.SizeDelta = {width, height};
    return rect;
}

RectElement& FillParent(SceneObject& parent, const std::string& name) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    rect.Stretch();
    return rect;
}

UiImage& Paint(RectElement& rect, glm::vec4 color, std::shared_ptr<const Sprite> sprite) {
    UiImage& image = rect.Object().AddComponent<UiImage>();
    image.Color = color;
    image.Picture = std::move(sprite);
    if (image.Picture && image.Picture->Border != glm::vec4(0.0f)) image.Type = ImageType::Sliced;
    return image;
}

void MakeBackdrop(RectElement& rect) {
    Paint(rect, glm::vec4(1.0f), HexBackdrop());
}

void MakePanel(RectElement& rect, glm::vec4 fill) {
    Paint(rect, fill, RoundedFill());
    RectElement& rim = FillParent(rect.Object(), "Rim");
    Paint(rim, Brass, RoundedRim()).RaycastTarget = false;
}

TextLabel& AddLabel(SceneObject& parent, const std::string& text, int size, TextAnchor alignment,
                    glm::vec4 color) {
    RectElement& rect = FillParent(parent, "Label");
    TextLabel& label = rect.Object().AddComponent<TextLabel>();
    label.FontSize = size;
    label.Alignment = alignment;
    label.Color = color;
    label.RaycastTarget = false;
    label.SetText(text);
    return label;
}

TextLabel& AddPlainLabel(SceneObject& parent, const std::string& text, int size, TextAnchor alignment,
                         glm::vec4 color) {
    TextLabel& label = AddLabel(parent, "", size, alignment, color);
    label.RichText = false;
    label.SetText(text);
    return label;
}

Button& AddButton(SceneObject& parent, const std::string& name, float x, float y, float width, float height,
                  std::function<void()> onClick, bool destructive) {
    RectElement& rect = Place(parent, name, x, y, width, height);
    Button& button = rect.Object().AddComponent<Button>();
    button.TargetGraphic = HandleOf(Paint(rect, destructive ? DestructiveFill : ButtonFill, RoundedFill()));
    Paint(FillParent(rect.Object(), "Rim"), Brass, RoundedRim()).RaycastTarget = false;
    AddLabel(rect.Object(), "", BodySize, TextAnchor::MiddleCenter);
    button.OnClick.AddListener(std::move(onClick));
    return button;
}

TextLabel& ButtonLabel(Button& button) {
    return *button.Object().FindChild("Label")->GetComponent<TextLabel>();
}

ToggleGroup& AddChoiceGroup(SceneObject& parent, const std::string& name) {
    return parent.AddChild(name).AddComponent<ToggleGroup>();
}

Toggle& AddChoice(SceneObject& parent, const std::string& name, float x, float y, float width, float height,
                  ToggleGroup& group, std::function<void(bool)> onChange) {
    RectElement& rect = Place(parent, name, x, y, width, height);
    UiImage& back = Paint(rect, SlateLight, RoundedFill());
    RectElement& mark = FillParent(rect.Object(), "Checkmark");
    UiImage& on = Paint(mark, {0.55f, 0.42f, 0.20f, 1.0f}, RoundedFill());
    on.RaycastTarget = false;
    Paint(FillParent(mark.Object(), "Rim"), Brass, RoundedRim()).RaycastTarget = false;
    AddLabel(rect.Object(), "", BodySize, TextAnchor::MiddleCenter);
    Toggle& toggle = rect.Object().AddComponent<Toggle>();
    toggle.TargetGraphic = HandleOf(back);
    toggle.Checkmark = HandleOf(on);
    toggle.SetGroup(&group);
    toggle.OnValueChanged.AddListener(std::move(onChange));
    return toggle;
}

TextLabel& ChoiceLabel(Toggle& toggle) {
    return *toggle.Object().FindChild("Label")->GetComponent<TextLabel>();
}

Slider& AddSlider(SceneObject& parent, const std::string& name, float x, float y, float width, float min,
                  float max, std::function<void(float)> onChange) {
    RectElement& rect = Place(parent, name, x, y, width, 28);
    Paint(rect, glm::vec4(0.0f), nullptr);  // the whole row takes the pointer
    RectElement& track = FillParent(rect.Object(), "Track");
    track.AnchorMin = {0.0f, 0.5f};
    track.AnchorMax = {1.0f, 0.5f};
    track.SizeDelta = {-20, 10};
    Paint(track, Dark, RoundedFill()).RaycastTarget = false;
    RectElement& fillArea = FillParent(track.Object(), "FillArea");
    RectElement& fill = FillParent(fillArea.Object(), "Fill");
    Paint(fill, Brass, RoundedFill()).RaycastTarget = false;
    RectElement& handleArea = FillParent(rect.Object(), "HandleArea");
    handleArea.SizeDelta = {-20, 0};
    RectElement& handle = handleArea.Object().AddChild("Handle").AddComponent<RectElement>();
    handle.AnchorMin = {0.0f, 0.0f};
    handle.AnchorMax = {0.0f, 1.0f};
    handle.SizeDelta = {26, 0};
    Paint(handle, Text, RoundedFill()).RaycastTarget = false;
    Paint(FillParent(handle.Object(), "Rim"), Brass, RoundedRim()).RaycastTarget = false;
    Slider& slider = rect.Object().AddComponent<Slider>();
    slider.FillRect = HandleOf(fill);
    slider.HandleRect = HandleOf(handle);
    slider.SetRange(min, max, true);
    slider.OnValueChanged.AddListener(std::move(onChange));
    return slider;
}

Dropdown& AddDropdown(SceneObject& parent, const std::string& name, float x, float y, float width,
                      float height, std::function<void(int)> onChange) {
    RectElement& rect = Place(parent, name, x, y, width, height);
    UiImage& back = Paint(rect, ButtonFill, RoundedFill());
    Paint(FillParent(rect.Object(), "Rim"), Brass, RoundedRim()).RaycastTarget = false;
    TextLabel& caption = AddPlainLabel(rect.Object(), "", BodySize, TextAnchor::MiddleLeft);
    caption.Object().GetComponent<RectElement>()->SizeDelta = {-40, 0};
    caption.Object().GetComponent<RectElement>()->AnchoredPosition = {-8, 0};
    RectElement& arrowRect = Place(rect.Object(), "Arrow", width - 28, 0, 24, height);
    AddLabel(arrowRect.Object(), "\u25BE", BodySize, TextAnchor::MiddleCenter, Brass);

    // The list: a panel with one item row per option, stacked.
    RectElement& list = rect.Object().AddChild("Template").AddComponent<RectElement>();
    list.AnchorMin = list.AnchorMax = {0.0f, 0.0f};
    list.Pivot = {0.0f, 1.0f};
    list.SizeDelta = {width, DropdownItemHeight};
    MakePanel(list, SlateLight);
    VerticalLayoutGroup& column = list.Object().AddComponent<VerticalLayoutGroup>();
    column.Padding = {4, 4, 4, 4};
    column.ChildForceExpandHeight = false;
    RectElement& item = list.Object().AddChild(Dropdown::ItemName).AddComponent<RectElement>();
    item.Object().AddComponent<LayoutElement>().Preferred[1] = DropdownItemHeight;
    Paint(item, glm::vec4(1, 1, 1, 0.0f), RoundedFill());
    AddPlainLabel(item.Object(), "", BodySize, TextAnchor::MiddleLeft)
        .Object()
        .GetComponent<RectElement>()
        ->SizeDelta = {-16, 0};
    list.Object().SetActive(false);

    PlainDropdown& dropdown = rect.Object().AddComponent<PlainDropdown>();
    dropdown.TargetGraphic = HandleOf(back);
    dropdown.CaptionText = HandleOf(caption);
    dropdown.Template = list.Object().GetHandle();
    dropdown.OnValueChanged.AddListener(std::move(onChange));
    return dropdown;
}

void SetDropdown(Dropdown& dropdown, const std::vector<std::string>& options, int value) {
    bool same = options.size() == dropdown.Options.size();
    for (std::size_t i = 0; same && i < options.size(); ++i) same = dropdown.Options[i].Text == options[i];
    if (!same) {
        dropdown.Options.clear();
        for (const std::string& text : options) dropdown.Options.push_back({text, nullptr});
        if (SceneObject* list = dropdown.Template.Get())
            list->GetComponent<RectElement>()->SizeDelta.y = DropdownItemHeight * options.size() + 8;
    }
    dropdown.SetValueWithoutNotify(value);
    dropdown.RefreshShownValue();
}

InputField& AddInputField(SceneObject& parent, const std::string& name, float x, float y, float width,
                          float height, std::function<void(const std::string&)> onChange,
                          std::function<void(const std::string&)> onEndEdit) {
    RectElement& rect = Place(parent, name, x, y, width, height);
    UiImage& back = Paint(rect, {0.90f, 0.89f, 0.85f, 1.0f}, RoundedFill());
    Paint(FillParent(rect.Object(), "Rim"), Brass, RoundedRim()).RaycastTarget = false;
    TextLabel& text = AddPlainLabel(rect.Object(), "", BodySize, TextAnchor::MiddleLeft, Dark);
    text.Object().GetComponent<RectElement>()->SizeDelta = {-20, 0};
    TextLabel& placeholder =
        AddPlainLabel(rect.Object(), "", BodySize, TextAnchor::MiddleLeft, {0.45f, 0.46f, 0.48f, 1.0f});
    placeholder.Object().SetName("Placeholder");
    placeholder.Object().GetComponent<RectElement>()->SizeDelta = {-20, 0};
    InputField& field = rect.Object().AddComponent<InputField>();
    field.TargetGraphic = HandleOf(back);
    field.TextComponent = HandleOf(text);
    field.Placeholder = HandleOf(placeholder);
    field.OnValueChanged.AddListener(std::move(onChange));
    field.OnEndEdit.AddListener(std::move(onEndEdit));
    return field;
}

TextLabel& InputPlaceholder(InputField& field) {
    return *field.Object().FindChild("Placeholder")->GetComponent<TextLabel>();
}

TextLabel& AddScreenTitle(SceneObject& screen, float y) {
    RectElement& header = Place(screen, "Header", 0, y, 1280, 56);
    TextLabel& title = AddLabel(header.Object(), "", TitleSize, TextAnchor::MiddleCenter, Brass);
    title.Bold = true;
    return title;
}

void Show(Component& component, bool visible) {
    if (component.Object().ActiveSelf() != visible) component.Object().SetActive(visible);
}

}  // namespace Tremvoll::Kestrune::UI::Main::MenuLook
