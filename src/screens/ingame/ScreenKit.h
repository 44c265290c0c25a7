// Builders of the in-game screen's elements in the game's one look (slate panels with a brass rim, the
// interface's buttons and icon pictures), placed on rectangles the screen lays out itself.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "core/ids/IconId.h"
#include "ui/Color.h"
#include "ui/controls/buttons/UiButton.h"

namespace Tremvoll::Kestrune::UI::InGame::Kit {

inline constexpr glm::vec4 BackdropColor{0.09f, 0.12f, 0.17f, 1.0f};
inline constexpr glm::vec4 Panel{0.16f, 0.21f, 0.29f, 0.94f};
inline constexpr glm::vec4 PanelDark{0.11f, 0.15f, 0.21f, 0.96f};
inline constexpr glm::vec4 ButtonBlue{0.27f, 0.42f, 0.58f, 1.0f};
inline constexpr glm::vec4 Accent{0.98f, 0.79f, 0.33f, 1.0f};
inline constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 Muted{0.72f, 0.78f, 0.86f, 1.0f};
inline constexpr glm::vec4 Dim{0.0f, 0.0f, 0.0f, 0.6f};

glm::vec4 ToVec(const Color& color);

// A child anchored at a point of its parent (0..1 each way) with that pivot, of a size, moved by an offset.
Engine::RectElement& Rect(Engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                          glm::vec2 offset = {0, 0});
// A child filling its parent, inset by the margin.
Engine::RectElement& Stretched(Engine::SceneObject& parent, const std::string& name, float margin = 0);
// A rounded fill; flat draws a plain rectangle instead.
Engine::UiImage& Fill(Engine::RectElement& rect, glm::vec4 color, bool flat = false);
// A window: shadow, slate fill and brass rim.
void Window(Engine::RectElement& rect);
// An icon picture filling the rectangle.
Engine::UiImage& Icon(Engine::RectElement& rect, Icons::IconId icon, glm::vec4 color = White);
// A label filling the rectangle; plain text is never read as markup (people type names).
Engine::TextLabel& Label(Engine::RectElement& rect, const std::string& text, int size, Engine::TextAnchor anchor,
                         glm::vec4 color = White, bool plain = false);
// The interface's text button filling the rectangle.
Controls::Buttons::UiButton& TextButton(Engine::RectElement& rect, const std::string& text,
                                        std::function<void()> onClick);
Controls::Buttons::UiButton& IconButton(Engine::RectElement& rect, Icons::IconId icon, std::function<void()> onClick);
// A full-size button without picture: a backdrop that takes a tap.
Engine::Button& Backdrop(Engine::RectElement& rect, glm::vec4 color, std::function<void()> onClick);

// One choice of a row of toggles that share the group: brass when on; its label is the child "Label".
Engine::Toggle& Choice(Engine::RectElement& rect, Engine::ToggleGroup& group, const std::string& text,
                       std::function<void(bool)> onChange);
// A whole-number slider across the rectangle.
Engine::Slider& Slider(Engine::RectElement& rect, float min, float max, std::function<void(float)> onChange);

void SetShown(Engine::RectElement& rect, bool shown);

// Where a bottom button of a width stands on a canvas: in the middle, unless the row's left part up to
// leftTaken reaches under it; then right of that with a gap, narrowed to the room left. Left edge and width.
glm::vec2 BesideLeftRow(float canvasWidth, float leftTaken, float width, float gap = 12);

// The scale at which a width fits the canvas's with a margin each side; never above 1.
float FitScale(float width, float canvasWidth, float margin = 8);

// The portrait variant of a screen: each element's landscape placement is the one it was built with, and its
// portrait placement is made from that for the canvas's size. The elements stay, so does all they show.
class Variants {
  public:
    using Placement = std::function<void(Engine::RectElement& rect, glm::vec2 canvas)>;
    // Remembers the element's placement as it stands now as its landscape one.
    void Add(Engine::RectElement& rect, Placement portrait);
    // Every element of the variant, placed for a canvas of that size.
    void Apply(bool landscape, glm::vec2 canvas);

  private:
    struct Entry {
        Engine::Handle<Engine::RectElement> Rect;
        glm::vec2 AnchorMin, AnchorMax, Pivot, SizeDelta, AnchoredPosition;
        glm::vec3 Scale;
        Placement Portrait;
    };
    std::vector<Entry> entries_;
};

// Puts a rectangle at a point of its parent with that pivot, as Rect does.
void Place(Engine::RectElement& rect, glm::vec2 anchor, glm::vec2 offset);

}  // namespace Tremvoll::Kestrune::UI::InGame::Kit
