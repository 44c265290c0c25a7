// Builds the game's controls in its one look: slate panels with a brass rim, buttons with a frame, a
// label or icon, badge and tutorial mark, labels in the interface colours. Screens compose themselves
// from these; every function adds a child under the given parent and returns its main component.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ids/IconId.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAnchor.h"
#include "ui/ColorReference.h"
#include "ui/ingame/TabId.h"

namespace Tremvoll::Kestrune::Engine {
class Button;
class InputField;
class Slider;
class TextLabel;
class Toggle;
class ToggleGroup;
class UiImage;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::UI::Controls {
class TabControl;
class TabButton;
namespace Buttons {
class IconButton;
class ResourceActionButton;
class TextButton;
}  // namespace Buttons
}  // namespace Tremvoll::Kestrune::UI::Controls

namespace Tremvoll::Kestrune::UI::Look {

// The shared colour assets of the controls; a screen may make its own that follow these.
struct UiLookColors {
    ColorAsset Foreground, Background, Accent, DestructiveForeground, DestructiveBackground;
    ColorAsset Gain, Insufficient, BadgeForeground, BadgeBackground, TutorialForeground, TutorialBackground;
    static const UiLookColors& Get();
};

// Font sizes of the look, in canvas units.
inline constexpr int TitleSize = 26;
inline constexpr int BodySize = 20;
inline constexpr int ButtonTextSize = 20;
inline constexpr int SmallSize = 16;

// A child with a rectangle: anchored at the parent's centre unless changed.
Engine::RectElement& AddRect(Engine::SceneObject& parent, const std::string& name, glm::vec2 size = {100, 100});
// A child that fills its parent, inset by the margin on every side.
Engine::RectElement& AddFill(Engine::SceneObject& parent, const std::string& name, float margin = 0.0f);
// A plain image on the rectangle's own object; sliced when the sprite has borders.
Engine::UiImage& AddImage(Engine::RectElement& rect, std::shared_ptr<const Engine::Sprite> sprite, Color color);
// A label filling the parent (inset by the margin), not a pointer target.
Engine::TextLabel& AddLabel(Engine::SceneObject& parent, const std::string& text, int size = BodySize,
                            Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter,
                            Color color = {1, 1, 1, 1}, float margin = 0.0f);
// Text that people typed or that came from another player: shown as typed, with markup off, on one line
// per line break of the interface only.
void SetPlainText(Engine::TextLabel& label, const std::string& text);
// Neutralises markup inside a text that goes into a label with markup (a name inside a message): tags and
// line breaks are shown as characters.
std::string EscapeMarkup(const std::string& text);

// One choice of a row of toggles that share the group, on the rectangle: slate, brass when on; its label is
// the child "Label".
Engine::Toggle& MakeChoice(Engine::RectElement& rect, Engine::ToggleGroup& group, int fontSize,
                           std::function<void(bool)> onChange);
// A slider across the rectangle, in whole steps: a dark track, the brass fill and a white handle.
Engine::Slider& MakeSlider(Engine::RectElement& rect, float min, float max, std::function<void(float)> onChange);

// A window frame on the rectangle: a soft shadow, the slate fill and the brass rim.
void MakePanel(Engine::RectElement& rect, Color fill = {0.105f, 0.13f, 0.18f, 0.96f});

// Buttons: 120 × 40 by default (the layout size), a text button growing with its label. They click with
// MenuButtonClick (a build button with MenuActionClick); set PressSound and LongPressSound to change it.
Controls::Buttons::TextButton& AddTextButton(Engine::SceneObject& parent, const std::string& text,
                                             const std::string& name = "TextButton");
Controls::Buttons::IconButton& AddIconButton(Engine::SceneObject& parent, Icons::IconId icon,
                                             const std::string& name = "IconButton");
// The verb on the left and the cost's amounts (food, wood, stone, gold) in a row on the right.
Controls::Buttons::ResourceActionButton& AddResourceActionButton(Engine::SceneObject& parent,
                                                                 const std::string& name = "ResourceActionButton");

// A text field with its placeholder; a password field masks with U+2022.
Engine::InputField& AddInputField(Engine::SceneObject& parent, const std::string& placeholder, bool password,
                                  const std::string& name = "InputField");

// A tab strip over pages. The buttons sit in a row under "Buttons" (a column in portrait when the caller
// wants it), the pages under "Pages"; each page is an empty filling rectangle to put content into.
struct TabSpec {
    InGame::TabId Id = InGame::TabId::None;
    std::string Label;
    Icons::IconId Icon = Icons::IconId::None;
};
struct TabStrip {
    Controls::TabControl* Control = nullptr;
    std::vector<Controls::TabButton*> Buttons;
    std::vector<Engine::SceneObject*> Pages;
};
// Built inactive and switched on at the end, so that the control finds all its buttons when created.
// With allowDeselect a close button is added to the right of the strip.
TabStrip AddTabControl(Engine::SceneObject& parent, const std::vector<TabSpec>& tabs, bool allowDeselect = false,
                       const std::string& name = "TabControl");

}  // namespace Tremvoll::Kestrune::UI::Look
