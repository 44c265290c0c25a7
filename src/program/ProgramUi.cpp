/*
 * Builds canvases, rectangles, images, labels and buttons in a scene's object tree and hands back
 * references for further setup. The larger builders use the smaller ones: MakeButton puts a
 * rectangle under its parent, lets Fill give it a picture and MakeLabel a text. Rectangles that go
 * through Fill share one generated sprite, which is sliced to fit their size and tinted with their
 * colour.
 */
#include "program/ProgramUi.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Sprite.h"

namespace Tremvoll::Kestrune::Program {

using namespace Engine;

namespace {

// A white rounded square whose corners a sliced image keeps: panels and buttons tint it.
std::shared_ptr<const Sprite> RoundedSprite() {
    // Drawn on the first call only; later calls share the same sprite.
    static const std::shared_ptr<const Sprite> sprite = [] {
        constexpr int size = 32;
        constexpr float radius = 10.0f;
        auto image = std::make_shared<Image>();
        image->Width = image->Height = size;
        image->Pixels.resize(size * size * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Distance outside the rounded square, smoothed over one pixel.
                const float cx = std::clamp(x + 0.5f, radius, size - radius);
                const float cy = std::clamp(y + 0.5f, radius, size - radius);
                // Pixel (2, 3) has its centre 7.5 and 6.5 away from the corner's centre (10, 10),
                // so d is about -0.075, alpha 0.575 and the stored byte 147. Pixel (0, 0) gets a d
                // of about 3.4 and stays clear.
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
                const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
                std::uint8_t* p = &image->Pixels[(static_cast<std::size_t>(y) * size + x) * 4];
                // White even where alpha is 0, so the tint alone sets the colour and smoothing
                // brings in no dark fringe.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
            }
        auto whole = Sprite::Whole(image);
        // A border of 12 covers the radius of 10, which keeps the rounding inside the corner
        // slices; the 8 pixels between the borders are what stretches.
        whole->Border = {12, 12, 12, 12};
        return std::shared_ptr<const Sprite>(whole);
    }();
    return sprite;
}

}  // namespace

RectElement& MakeCanvas(Scene& scene, const std::string& name, bool backdrop, int sortOrder) {
    SceneObject& root = scene.CreateObject(name);
    root.AddComponent<Canvas>().SortOrder = sortOrder;
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.Mode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.ReferenceResolution = {1280, 720};
    scaler.MatchWidthOrHeight = 0.5f;
    RectElement& rect = root.AddComponent<RectElement>();
    if (backdrop) root.AddComponent<UiImage>().Color = BackdropColor;
    return rect;
}

RectElement& MakeRect(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 offset) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    // One point for both anchors and the pivot makes SizeDelta the real size, and the offset the
    // distance from that point.
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
    rect.SizeDelta = size;
    rect.AnchoredPosition = offset;
    return rect;
}

UiImage& Fill(RectElement& rect, glm::vec4 color) {
    UiImage& image = rect.Object().AddComponent<UiImage>();
    image.Picture = RoundedSprite();
    image.Type = ImageType::Sliced;
    image.Color = color;
    return image;
}

TextLabel& MakeLabel(RectElement& parent, const std::string& text, int size, TextAnchor anchor, glm::vec4 color) {
    RectElement& rect = parent.Object().AddChild("Label").AddComponent<RectElement>();
    rect.Stretch();
    // Relative to the stretched parent: in a rectangle 200 wide the label is 184 wide.
    rect.SizeDelta = {-16, 0};
    TextLabel& label = rect.Object().AddComponent<TextLabel>();
    label.FontSize = size;
    label.Alignment = anchor;
    label.Color = color;
    // Clicks must pass through the text to the button behind it.
    label.RaycastTarget = false;
    label.SetText(text);
    return label;
}

Button& MakeButton(RectElement& parent, const std::string& name, const std::string& text,
                   std::function<void()> onClick) {
    RectElement& rect = parent.Object().AddChild(name).AddComponent<RectElement>();
    rect.Stretch();  // a layout group of the parent sizes it instead, when there is one
    Button& button = rect.Object().AddComponent<Button>();
    button.TargetGraphic = HandleOf(Fill(rect, ButtonColor));
    MakeLabel(rect, text, 26, TextAnchor::MiddleCenter);
    button.OnClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace Tremvoll::Kestrune::Program
