/*
 * Assembles the menu controls from scene objects. Place and FillParent set the geometry, Paint and
 * AddLabel add fills and texts, and the larger controls are put together from these or taken from
 * the Look functions and then fitted and wired here. Buttons, screen titles and dropdowns start
 * without text: the caller sets it afterwards, for a dropdown through SetDropdown.
 */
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
#include "ui/controls/buttons/TextButton.h"
#include "ui/look/UiLook.h"
#include "ui/look/UiSprites.h"

namespace Tremvoll::Kestrune::UI::Main::MenuLook {

using namespace Engine;

namespace {

// Used both for the item's preferred height and for the list's height in SetDropdown, which have
// to agree.
constexpr float DropdownItemHeight = 34.0f;

// A faint pattern of hexagon outlines, drawn once and stretched over the screen.
std::shared_ptr<const Sprite> HexBackdrop() {
    // The picture is computed on the first call, and later calls share the same sprite.
    static const std::shared_ptr<const Sprite> sprite = [] {
        constexpr int w = 320, h = 180;
        auto image = std::make_shared<Image>();
        image->Width = w;
        image->Height = h;
        image->Pixels.resize(static_cast<std::size_t>(w) * h * 4);
        constexpr float size = 14.0f;  // hexagon radius in pixels
        // Centres lie about 24.2 pixels apart within a row, and rows are 21 apart.
        const float dx = std::sqrt(3.0f) * size, dy = 1.5f * size;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Nearest hexagon centre of a pointy-top grid, then the distance to its edge.
                const int row = static_cast<int>(std::round(y / dy));
                float best = 1e9f;
                // Rounding can pick the wrong cell near a slanted edge, so the neighbouring rows
                // and columns are tried too and the smallest distance wins.
                for (int r = row - 1; r <= row + 1; ++r) {
                    // Odd rows are shifted by half a cell. The test also holds for row -1, which
                    // is reached at the top edge.
                    const float offset = (r & 1) ? dx / 2 : 0;
                    const int col = static_cast<int>(std::round((x - offset) / dx));
                    for (int c = col - 1; c <= col + 1; ++c) {
                        const float px = std::abs(x - (c * dx + offset)), py = std::abs(y - r * dy);
                        // Within its own cell this is the distance from the centre towards the edge.
                        best =
                            std::min(best, std::max(px, px / 2 + py * std::sqrt(3.0f) / 2) / (dx / 2) * size);
                    }
                }
                // Darkens towards the corners: the factor is 1.15 in the middle and about 0.51 at
                // the top left pixel.
                const float vignette = 1.15f - 0.9f * std::hypot((x - w / 2.0f) / w, (y - h / 2.0f) / h);
                // best / size is 0 at a centre and 1 on an edge. The line fades in from 0.86 and
                // is at full strength from about 0.94; at 0.9 it is 0.48.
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
    return Look::UiSprites::RoundedFill();
}
std::shared_ptr<const Sprite> RoundedRim() {
    return Look::UiSprites::RoundedRim();
}

RectElement& Place(SceneObject& parent, const std::string& name, float x, float y, float width,
                   float height) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    // Anchor and pivot both sit at the top left, where AnchoredPosition counts upwards, hence the
    // minus: a y of 12 becomes -12.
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
    // A sprite with a border is drawn sliced, so its corners keep their shape when the rectangle
    // is larger than the picture. Without a picture the type stays at its default.
    if (image.Picture && image.Picture->Border != glm::vec4(0.0f)) image.Type = ImageType::Sliced;
    return image;
}

void MakeBackdrop(RectElement& rect) {
    Paint(rect, glm::vec4(1.0f), HexBackdrop());
}

void MakePanel(RectElement& rect) {
    Look::MakePanel(rect);
}

void MakeInsetPanel(RectElement& rect, glm::vec4 fill) {
    Paint(rect, fill, RoundedFill());
    RectElement& rim = FillParent(rect.Object(), "Rim");
    // The rim covers the whole fill, so it must not be a raycast target, or it would catch the
    // pointer in place of the panel.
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
    // The label starts empty so that RichText is already off when the real text arrives; markup
    // characters in a name are then shown as typed.
    TextLabel& label = AddLabel(parent, "", size, alignment, color);
    label.RichText = false;
    label.SetText(text);
    return label;
}

MenuTextButton& AddButton(SceneObject& parent, const std::string& name, float x, float y, float width,
                          float height, std::function<void()> onClick, bool destructive) {
    MenuTextButton& button = Look::AddTextButton(parent, "", name);
    button.AllowWidthGrow = false;
    RectElement& rect = *button.Object().GetComponent<RectElement>();
    // The button arrives with a rectangle of its own, so the geometry of Place is applied to it
    // here.
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.0f, 1.0f};
    rect.AnchoredPosition = {x, -y};
    rect.SizeDelta = {width, height};
    button.SetIsDestructive(destructive);
    button.Press.AddListener(std::move(onClick));
    return button;
}

ToggleGroup& AddChoiceGroup(SceneObject& parent, const std::string& name) {
    return parent.AddChild(name).AddComponent<ToggleGroup>();
}

Toggle& AddChoice(SceneObject& parent, const std::string& name, float x, float y, float width, float height,
                  ToggleGroup& group, std::function<void(bool)> onChange) {
    return Look::MakeChoice(Place(parent, name, x, y, width, height), group, BodySize, std::move(onChange));
}

// Needs a toggle with a child called "Label" that carries a TextLabel, as the choices from
// AddChoice are expected to have.
TextLabel& ChoiceLabel(Toggle& toggle) {
    return *toggle.Object().FindChild("Label")->GetComponent<TextLabel>();
}

Slider& AddSlider(SceneObject& parent, const std::string& name, float x, float y, float width, float min,
                  float max, std::function<void(float)> onChange) {
    return Look::MakeSlider(Place(parent, name, x, y, width, 28), min, max, std::move(onChange));
}

Dropdown& AddDropdown(SceneObject& parent, const std::string& name, float x, float y, float width,
                      float height, std::function<void(int)> onChange) {
    RectElement& rect = Place(parent, name, x, y, width, height);
    UiImage& back = Paint(rect, ButtonFill, RoundedFill());
    Paint(FillParent(rect.Object(), "Rim"), Brass, RoundedRim()).RaycastTarget = false;
    TextLabel& caption = AddPlainLabel(rect.Object(), "", BodySize, TextAnchor::MiddleLeft);
    // The caption is 40 narrower than the control and moved 8 to the left, which leaves room for
    // the arrow's box, starting 28 before the right edge.
    caption.Object().GetComponent<RectElement>()->SizeDelta = {-40, 0};
    caption.Object().GetComponent<RectElement>()->AnchoredPosition = {-8, 0};
    RectElement& arrowRect = Place(rect.Object(), "Arrow", width - 28, 0, 24, height);
    AddLabel(arrowRect.Object(), "\u25BE", BodySize, TextAnchor::MiddleCenter, Brass);

    // The list: a panel with one item row per option, stacked.
    RectElement& list = rect.Object().AddChild("Template").AddComponent<RectElement>();
    // Anchored at the control's bottom left with the pivot at its own top left, so the list hangs
    // below the control and grows downwards.
    list.AnchorMin = list.AnchorMax = {0.0f, 0.0f};
    list.Pivot = {0.0f, 1.0f};
    list.SizeDelta = {width, DropdownItemHeight};
    MakeInsetPanel(list, SlateLight);
    VerticalLayoutGroup& column = list.Object().AddComponent<VerticalLayoutGroup>();
    column.Padding = {4, 4, 4, 4};
    // Keeps the items at their preferred height instead of stretching them over the list.
    column.ChildForceExpandHeight = false;
    RectElement& item = list.Object().AddChild(Dropdown::ItemName).AddComponent<RectElement>();
    item.Object().AddComponent<LayoutElement>().Preferred[1] = DropdownItemHeight;
    Paint(item, glm::vec4(1, 1, 1, 0.0f), RoundedFill());
    AddPlainLabel(item.Object(), "", BodySize, TextAnchor::MiddleLeft)
        .Object()
        .GetComponent<RectElement>()
        ->SizeDelta = {-16, 0};
    list.Object().SetActive(false);

    // Comes last because it refers to the fill, the caption and the list built above.
    PlainDropdown& dropdown = rect.Object().AddComponent<PlainDropdown>();
    dropdown.TargetGraphic = HandleOf(back);
    dropdown.CaptionText = HandleOf(caption);
    dropdown.Template = list.Object().GetHandle();
    dropdown.OnValueChanged.AddListener(std::move(onChange));
    return dropdown;
}

void SetDropdown(Dropdown& dropdown, const std::vector<std::string>& options, int value) {
    // Options are rebuilt only when a text or the number differs. With different sizes the loop is
    // not entered, so Options is never read past its end.
    bool same = options.size() == dropdown.Options.size();
    for (std::size_t i = 0; same && i < options.size(); ++i) same = dropdown.Options[i].Text == options[i];
    if (!same) {
        dropdown.Options.clear();
        for (const std::string& text : options) dropdown.Options.push_back({text, nullptr});
        // The extra 8 is the list's padding of 4 above and 4 below: three options give 3 * 34 + 8
        // = 110.
        if (SceneObject* list = dropdown.Template.Get())
            list->GetComponent<RectElement>()->SizeDelta.y = DropdownItemHeight * options.size() + 8;
    }
    // Runs even when the options are unchanged, since the choice may have moved. The value is
    // passed on as it is, so it should match the new options.
    dropdown.SetValueWithoutNotify(value);
    dropdown.RefreshShownValue();
}

InputField& AddInputField(SceneObject& parent, const std::string& name, float x, float y, float width,
                          float height, std::function<void(const std::string&)> onChange,
                          std::function<void(const std::string&)> onEndEdit) {
    InputField& field = Look::AddInputField(parent, "", false, name);
    RectElement& rect = *field.Object().GetComponent<RectElement>();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.0f, 1.0f};
    rect.AnchoredPosition = {x, -y};
    rect.SizeDelta = {width, height};
    field.OnValueChanged.AddListener(std::move(onChange));
    field.OnEndEdit.AddListener(std::move(onEndEdit));
    return field;
}

// Fits again after each frame, so a resized window needs no separate notice. It does nothing
// unless both this object and its parent have a rectangle.
void FitLayout::OnAfterFrame() {
    RectElement* own = Object().GetComponent<RectElement>();
    const SceneObject* parent = Object().Parent();
    const RectElement* outer = parent ? parent->GetComponent<RectElement>() : nullptr;
    if (!own || !outer) return;
    const glm::vec2 room = outer->Size();
    // The 1 keeps the layout from being enlarged: a 1920 × 1080 parent gives 1, and an upright 720
    // × 1280 one gives min(0.5625, 1.78) = 0.5625.
    const float scale = std::min({1.0f, room.x / Size.x, room.y / Size.y});
    // A parent without size gives 0 and keeps the last scale. Comparing x is enough, as x and y
    // are set to the same value.
    if (scale > 0 && Object().LocalScale().x != scale) Object().SetLocalScale({scale, scale, 1.0f});
}

RectElement& AddFitLayout(SceneObject& parent, const std::string& name) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    // Centred anchor and pivot make the layout shrink towards the middle of the parent.
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.5f, 0.5f};
    rect.SizeDelta = FitLayout::Size;
    rect.Object().AddComponent<FitLayout>();
    return rect;
}

TextLabel& AddScreenTitle(SceneObject& screen, float y) {
    // The 1280 is the width of FitLayout, so the title is centred on the whole layout; change the
    // two together.
    RectElement& header = Place(screen, "Header", 0, y, 1280, 56);
    TextLabel& title = AddLabel(header.Object(), "", TitleSize, TextAnchor::MiddleCenter, Brass);
    title.Bold = true;
    return title;
}

void Show(Component& component, bool visible) {
    // Switches the whole object, and only on a real change, so a repaint can call this for
    // everything it shows.
    if (component.Object().ActiveSelf() != visible) component.Object().SetActive(visible);
}

}  // namespace Tremvoll::Kestrune::UI::Main::MenuLook
