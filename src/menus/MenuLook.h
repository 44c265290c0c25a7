// Builds the menu screens' controls in the interface's look (its panels, text buttons and text fields),
// with the pill toggles, brass sliders and dropdowns of the menus. Every builder places a child at a point
// measured from the parent's top left (x right, y down) in canvas units and returns its main component.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAnchor.h"

namespace Tremvoll::Kestrune::Engine {
class Button;
class Dropdown;
class InputField;
class Slider;
class TextLabel;
class Toggle;
class ToggleGroup;
class UiImage;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::UI::Controls::Buttons {
class TextButton;
}

namespace Tremvoll::Kestrune::UI::Main::MenuLook {

using MenuTextButton = Controls::Buttons::TextButton;

inline constexpr glm::vec4 Backdrop{0.06f, 0.08f, 0.12f, 1.0f};
inline constexpr glm::vec4 Slate{0.105f, 0.13f, 0.18f, 0.96f};
inline constexpr glm::vec4 SlateLight{0.17f, 0.21f, 0.28f, 1.0f};
inline constexpr glm::vec4 Brass{0.83f, 0.67f, 0.36f, 1.0f};
inline constexpr glm::vec4 Text{0.95f, 0.94f, 0.90f, 1.0f};
inline constexpr glm::vec4 Muted{0.66f, 0.70f, 0.76f, 1.0f};
inline constexpr glm::vec4 Dark{0.10f, 0.11f, 0.13f, 1.0f};
inline constexpr glm::vec4 ButtonFill{0.20f, 0.29f, 0.40f, 1.0f};
inline constexpr glm::vec4 DestructiveFill{0.55f, 0.18f, 0.15f, 1.0f};

inline constexpr int TitleSize = 34;
inline constexpr int HeadingSize = 24;
inline constexpr int BodySize = 20;
inline constexpr int SmallSize = 16;

std::shared_ptr<const Engine::Sprite> RoundedFill();
std::shared_ptr<const Engine::Sprite> RoundedRim();

// A child whose top left sits at (x, y) below the parent's top left.
Engine::RectElement& Place(Engine::SceneObject& parent, const std::string& name, float x, float y,
                           float width, float height);
// A child filling the parent.
Engine::RectElement& FillParent(Engine::SceneObject& parent, const std::string& name);
Engine::UiImage& Paint(Engine::RectElement& rect, glm::vec4 color,
                       std::shared_ptr<const Engine::Sprite> sprite);

// The whole-screen background of the menu scene: the slate backdrop with a faint hex pattern.
void MakeBackdrop(Engine::RectElement& rect);
// A window frame on the rectangle: the interface's panel, or a plain inset one with a rim.
void MakePanel(Engine::RectElement& rect);
void MakeInsetPanel(Engine::RectElement& rect, glm::vec4 fill);

// A label filling the parent, not a pointer target. Plain labels show text as typed (names).
Engine::TextLabel& AddLabel(Engine::SceneObject& parent, const std::string& text, int size = BodySize,
                            Engine::TextAnchor alignment = Engine::TextAnchor::MiddleLeft,
                            glm::vec4 color = Text);
Engine::TextLabel& AddPlainLabel(Engine::SceneObject& parent, const std::string& text, int size = BodySize,
                                 Engine::TextAnchor alignment = Engine::TextAnchor::MiddleLeft,
                                 glm::vec4 color = Text);

// The interface's text button at a fixed place and size.
MenuTextButton& AddButton(Engine::SceneObject& parent, const std::string& name, float x, float y, float width,
                          float height, std::function<void()> onClick, bool destructive = false);

// One choice of a row of toggles that share a group: brass when on.
Engine::Toggle& AddChoice(Engine::SceneObject& parent, const std::string& name, float x, float y, float width,
                          float height, Engine::ToggleGroup& group, std::function<void(bool)> onChange);
Engine::TextLabel& ChoiceLabel(Engine::Toggle& toggle);
Engine::ToggleGroup& AddChoiceGroup(Engine::SceneObject& parent, const std::string& name);

Engine::Slider& AddSlider(Engine::SceneObject& parent, const std::string& name, float x, float y, float width,
                          float min, float max, std::function<void(float)> onChange);

Engine::Dropdown& AddDropdown(Engine::SceneObject& parent, const std::string& name, float x, float y,
                              float width, float height, std::function<void(int)> onChange);
// Replaces the options and the shown choice without telling the listeners.
void SetDropdown(Engine::Dropdown& dropdown, const std::vector<std::string>& options, int value);

Engine::InputField& AddInputField(Engine::SceneObject& parent, const std::string& name, float x, float y,
                                  float width, float height, std::function<void(const std::string&)> onChange,
                                  std::function<void(const std::string&)> onEndEdit);

// Keeps the menu screens' 1280 × 720 layout whole on any screen: the rectangle is that size, centred in
// its parent and scaled down to fit it, as when the window is turned upright.
class FitLayout final : public Engine::Component {
  public:
    static constexpr glm::vec2 Size{1280.0f, 720.0f};

  protected:
    void OnAfterFrame() override;
};
Engine::RectElement& AddFitLayout(Engine::SceneObject& parent, const std::string& name);

// A screen's title across the top of the canvas, y below its top.
Engine::TextLabel& AddScreenTitle(Engine::SceneObject& screen, float y);

// Shows or hides the object of a component.
void Show(Engine::Component& component, bool visible);

}  // namespace Tremvoll::Kestrune::UI::Main::MenuLook
