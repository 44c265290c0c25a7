// Small builders of the program's own plain screens (loading bar, plain menu list), in one look: a dark
// slate backdrop, light panels, white text.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"

namespace Tremvoll::Kestrune::Program {

inline constexpr glm::vec4 BackdropColor{0.09f, 0.12f, 0.17f, 1.0f};
inline constexpr glm::vec4 PanelColor{0.16f, 0.21f, 0.29f, 0.94f};
inline constexpr glm::vec4 ButtonColor{0.27f, 0.42f, 0.58f, 1.0f};
inline constexpr glm::vec4 AccentColor{0.98f, 0.79f, 0.33f, 1.0f};
inline constexpr glm::vec4 TextColor{1.0f, 1.0f, 1.0f, 1.0f};

// A screen-covering canvas scaled from a 1280 × 720 layout, with the backdrop when asked.
Engine::RectElement& MakeCanvas(Engine::Scene& scene, const std::string& name, bool backdrop, int sortOrder = 0);
// A child rectangle anchored at a point of its parent (0..1 each way), of a size, moved by an offset.
Engine::RectElement& MakeRect(Engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                              glm::vec2 size, glm::vec2 offset = {0, 0});
Engine::UiImage& Fill(Engine::RectElement& rect, glm::vec4 color);
Engine::TextLabel& MakeLabel(Engine::RectElement& parent, const std::string& text, int size,
                             Engine::TextAnchor anchor, glm::vec4 color = TextColor);
Engine::Button& MakeButton(Engine::RectElement& parent, const std::string& name, const std::string& text,
                           std::function<void()> onClick);

}  // namespace Tremvoll::Kestrune::Program
