/*
 * Builds the parts of a panel as child objects of a given rectangle, placed from its top left
 * corner with y counted downwards. Labels and pictures go through Place, and icons and glyphs
 * share Picture; fills and window frames come from Kit. The returned references are to components
 * held by the scene objects, so they last no longer than those.
 */
#include "screens/PanelLook.h"

#include <memory>

#include "engine/ui/Sprite.h"
#include "screens/PanelIcons.h"
#include "screens/ingame/ScreenKit.h"

namespace Tremvoll::Kestrune::UI::InGame::Look {

using namespace Engine;

glm::vec4 ToVec(const Color& color) { return Kit::ToVec(color); }

// Scales the present opacity rather than replacing it: 0.8 with a factor of 0.5 gives 0.4.
glm::vec4 WithAlpha(glm::vec4 color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

RectElement& Place(SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    // Anchors and pivot share the top left corner, and the layout's y axis points up, hence the
    // minus: y 10 with h 20 covers 10 to 30 below the parent's top.
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.0f, 1.0f};
    rect.AnchoredPosition = {x, -y};
    rect.SizeDelta = {w, h};
    return rect;
}

RectElement& Place(RectElement& parent, const std::string& name, float x, float y, float w, float h) {
    return Place(parent.Object(), name, x, y, w, h);
}

UiImage& Fill(RectElement& rect, glm::vec4 color) { return Kit::Fill(rect, color); }

TextLabel& Text(RectElement& parent, const std::string& text, float x, float y, float w, float h, int size,
                TextAnchor anchor, glm::vec4 color, bool bold) {
    RectElement& rect = Place(parent, "Text", x, y, w, h);
    TextLabel& label = rect.Object().AddComponent<TextLabel>();
    label.FontSize = size;
    label.Alignment = anchor;
    label.Color = color;
    label.Bold = bold;
    // Keeps the label from catching taps meant for the control beneath it.
    label.RaycastTarget = false;
    label.SetText(text);
    return label;
}

TextLabel& PlainText(RectElement& parent, const std::string& text, float x, float y, float w, float h, int size,
                     glm::vec4 color) {
    RectElement& rect = Place(parent, "Name", x, y, w, h);
    TextLabel& label = rect.Object().AddComponent<TextLabel>();
    // With rich text off, markup characters in a name are shown as they stand instead of changing
    // the label's look.
    label.RichText = false;
    label.FontSize = size;
    label.Alignment = TextAnchor::MiddleLeft;
    label.Color = color;
    label.RaycastTarget = false;
    label.SetText(text);
    return label;
}

namespace {

UiImage& Picture(RectElement& parent, std::shared_ptr<const Sprite> sprite, float x, float y, float size,
                 glm::vec4 color) {
    RectElement& rect = Place(parent, "Icon", x, y, size, size);
    UiImage& image = rect.Object().AddComponent<UiImage>();
    image.Picture = std::move(sprite);
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    // Without a picture the image turns fully transparent, so a missing icon does not show as a
    // coloured square.
    image.Color = image.Picture ? color : glm::vec4(0);
    return image;
}

}  // namespace

UiImage& Icon(RectElement& parent, Icons::IconId icon, float x, float y, float size, glm::vec4 color) {
    // The atlas draws each picture in its own colours: only the opacity is the caller's.
    return Picture(parent, IconSprite(icon), x, y, size, {1, 1, 1, color.a});
}

UiImage& Glyph(RectElement& parent, const std::string& glyph, float x, float y, float size, glm::vec4 color) {
    // Glyphs are drawn in white, so the caller's whole colour applies here, unlike in Icon.
    return Picture(parent, GlyphSprite(glyph), x, y, size, color);
}

void MakeFrame(RectElement& rect) { Kit::Window(rect); }

Button& MakeButton(RectElement& rect, std::function<void()> onClick, bool interactable, glm::vec4 color) {
    Button& button = rect.Object().AddComponent<Button>();
    // The button's state colours act on this background fill, not on labels placed over it.
    button.TargetGraphic = HandleOf(Fill(rect, color));
    button.Colors.Disabled = {0.62f, 0.62f, 0.66f, 0.45f};
    button.SetInteractable(interactable);
    button.OnClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Look
