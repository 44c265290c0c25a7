#include "screens/ingame/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/ui/Sprite.h"

namespace Tremvoll::Kestrune::UI::InGame::Kit {

using namespace Engine;

namespace {

// A white rounded square whose corners a sliced image keeps.
std::shared_ptr<const Sprite> RoundedSprite() {
    static const std::shared_ptr<const Sprite> sprite = [] {
        constexpr int size = 32;
        constexpr float radius = 10.0f;
        auto image = std::make_shared<Image>();
        image->Width = image->Height = size;
        image->Pixels.resize(size * size * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float cx = std::clamp(x + 0.5f, radius, size - radius);
                const float cy = std::clamp(y + 0.5f, radius, size - radius);
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
                const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
                std::uint8_t* p = &image->Pixels[(static_cast<std::size_t>(y) * size + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
            }
        auto whole = Sprite::Whole(image);
        whole->Border = {12, 12, 12, 12};
        return std::shared_ptr<const Sprite>(whole);
    }();
    return sprite;
}

}  // namespace

glm::vec4 ToVec(const Color& color) { return {color.R, color.G, color.B, color.A}; }

RectElement& Rect(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
    rect.SizeDelta = size;
    rect.AnchoredPosition = offset;
    return rect;
}

RectElement& Stretched(SceneObject& parent, const std::string& name, float margin) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    rect.Stretch();
    rect.SizeDelta = {-2 * margin, -2 * margin};
    return rect;
}

UiImage& Fill(RectElement& rect, glm::vec4 color, bool flat) {
    UiImage& image = rect.Object().AddComponent<UiImage>();
    if (!flat) {
        image.Picture = RoundedSprite();
        image.Type = ImageType::Sliced;
    }
    image.Color = color;
    return image;
}

TextLabel& Label(RectElement& rect, const std::string& text, int size, TextAnchor anchor, glm::vec4 color,
                 bool plain) {
    TextLabel& label = rect.Object().AddComponent<TextLabel>();
    label.FontSize = size;
    label.Alignment = anchor;
    label.Color = color;
    label.RaycastTarget = false;
    label.RichText = !plain;
    label.SetText(text);
    return label;
}

Button& TextButton(RectElement& rect, const std::string& text, int size, std::function<void()> onClick,
                   glm::vec4 color) {
    Button& button = rect.Object().AddComponent<Button>();
    button.TargetGraphic = HandleOf(Fill(rect, color));
    RectElement& caption = Stretched(rect.Object(), "Label", 8);
    Label(caption, text, size, TextAnchor::MiddleCenter);
    button.OnClick.AddListener(std::move(onClick));
    return button;
}

Button& Backdrop(RectElement& rect, glm::vec4 color, std::function<void()> onClick) {
    Button& button = rect.Object().AddComponent<Button>();
    button.TargetGraphic = HandleOf(Fill(rect, color, true));
    button.OnClick.AddListener(std::move(onClick));
    return button;
}

void SetShown(RectElement& rect, bool shown) {
    if (rect.Object().ActiveSelf() != shown) rect.Object().SetActive(shown);
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Kit
