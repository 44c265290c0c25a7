/*
 * Builds elements by adding children and components to scene objects and returns references, so
 * callers can go on adjusting what they get. Rect or Stretched makes the rectangle first, then
 * Fill, Label, Icon or a button builder adds to it. Variants keeps landscape placements and puts
 * them back on Apply, with the portrait changes on top when needed.
 */
#include "screens/ingame/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Handle.h"
#include "ui/controls/buttons/IconButton.h"
#include "ui/controls/buttons/TextButton.h"
#include "ui/icons/IconSprites.h"
#include "ui/look/UiLook.h"
#include "ui/look/UiSprites.h"

namespace Tremvoll::Kestrune::UI::InGame::Kit {

using namespace Engine;

glm::vec4 ToVec(const Color& color) { return {color.R, color.G, color.B, color.A}; }

RectElement& Rect(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    // Both anchors are one point, so SizeDelta is the size itself; an anchor of {0.5, 0.5} centres
    // the child before the offset moves it.
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
    rect.SizeDelta = size;
    rect.AnchoredPosition = offset;
    return rect;
}

RectElement& Stretched(SceneObject& parent, const std::string& name, float margin) {
    RectElement& rect = parent.AddChild(name).AddComponent<RectElement>();
    rect.Stretch();
    // On a stretched rectangle SizeDelta is added to the parent's size: margin 8 in a parent 300
    // wide leaves 284.
    rect.SizeDelta = {-2 * margin, -2 * margin};
    return rect;
}

UiImage& Fill(RectElement& rect, glm::vec4 color, bool flat) {
    UiImage& image = rect.Object().AddComponent<UiImage>();
    if (!flat) {
        image.Picture = Look::UiSprites::RoundedFill();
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
    // Text does not catch taps, so they reach the control beneath it.
    label.RaycastTarget = false;
    label.RichText = !plain;
    label.SetText(text);
    return label;
}

void Window(RectElement& rect) { Look::MakePanel(rect); }

UiImage& Icon(RectElement& rect, Icons::IconId icon, glm::vec4 color) {
    UiImage& image = rect.Object().AddComponent<UiImage>();
    image.Picture = Icons::IconSprites::For(icon);
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    image.Color = color;
    return image;
}

namespace {

// The control fills the screen's rectangle instead of sizing itself.
template <class T>
T& Filling(T& button, std::function<void()> onClick) {
    RectElement* rect = button.Object().template GetComponent<RectElement>();
    rect->Stretch();
    rect->SizeDelta = {0, 0};
    button.Press.AddListener(std::move(onClick));
    return button;
}

}  // namespace

Controls::Buttons::UiButton& TextButton(RectElement& rect, const std::string& text, std::function<void()> onClick) {
    Controls::Buttons::TextButton& button = Look::AddTextButton(rect.Object(), text, "Button");
    button.AllowWidthGrow = false;
    // Updated before Filling, so the stretched placement is the last one written.
    button.UpdateUi();
    return Filling(button, std::move(onClick));
}

Controls::Buttons::UiButton& IconButton(RectElement& rect, Icons::IconId icon, std::function<void()> onClick) {
    return Filling(Look::AddIconButton(rect.Object(), icon, "Button"), std::move(onClick));
}

Button& Backdrop(RectElement& rect, glm::vec4 color, std::function<void()> onClick) {
    Button& button = rect.Object().AddComponent<Button>();
    button.TargetGraphic = HandleOf(Fill(rect, color, true));
    button.OnClick.AddListener(std::move(onClick));
    return button;
}

Toggle& Choice(RectElement& rect, ToggleGroup& group, const std::string& text, std::function<void(bool)> onChange) {
    Toggle& toggle = Look::MakeChoice(rect, group, 18, std::move(onChange));
    toggle.Object().FindChild("Label")->GetComponent<TextLabel>()->SetText(text);
    return toggle;
}

Engine::Slider& Slider(RectElement& rect, float min, float max, std::function<void(float)> onChange) {
    return Look::MakeSlider(rect, min, max, std::move(onChange));
}

void SetShown(RectElement& rect, bool shown) {
    if (rect.Object().ActiveSelf() != shown) rect.Object().SetActive(shown);
}

// On a canvas of 400 with 150 taken, a width of 300 and a gap of 12, the centred edge 50 gives way
// to 162 and the width shrinks to 226. With no room left the width is 0, never negative.
glm::vec2 BesideLeftRow(float canvasWidth, float leftTaken, float width, float gap) {
    const float left = std::max(canvasWidth / 2 - width / 2, leftTaken + gap);
    return {left, std::max(0.0f, std::min(width, canvasWidth - gap - left))};
}

float FitScale(float width, float canvasWidth, float margin) {
    if (width <= 0) return 1;
    return std::clamp((canvasWidth - 2 * margin) / width, 0.1f, 1.0f);
}

// Call this while the element stands in its landscape placement; after a portrait Apply it would
// record the portrait one instead.
void Variants::Add(RectElement& rect, Placement portrait) {
    entries_.push_back({HandleOf(rect), rect.AnchorMin, rect.AnchorMax, rect.Pivot, rect.SizeDelta,
                        rect.AnchoredPosition, rect.Object().LocalScale(), std::move(portrait)});
}

void Variants::Apply(bool landscape, glm::vec2 canvas) {
    for (const Entry& entry : entries_) {
        RectElement* rect = entry.Rect.Get();
        if (!rect) continue;
        // The landscape placement is restored even for portrait, so each Placement starts from the
        // same base: one that halves a width of 400 gives 200 however often Apply runs.
        rect->AnchorMin = entry.AnchorMin;
        rect->AnchorMax = entry.AnchorMax;
        rect->Pivot = entry.Pivot;
        rect->SizeDelta = entry.SizeDelta;
        rect->AnchoredPosition = entry.AnchoredPosition;
        rect->Object().SetLocalScale(entry.Scale);
        if (!landscape) entry.Portrait(*rect, canvas);
    }
}

void Place(RectElement& rect, glm::vec2 anchor, glm::vec2 offset) {
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
    rect.AnchoredPosition = offset;
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Kit
