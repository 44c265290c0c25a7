// The one look of the in-game panels: slate panels, rounded light buttons, white text, gold accents, and
// small builders that place elements by their top-left corner inside their parent.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "core/ids/IconId.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "ui/Color.h"

namespace Tremvoll::Kestrune::UI::InGame::Look {

inline constexpr glm::vec4 PanelColor{0.13f, 0.17f, 0.24f, 0.96f};
inline constexpr glm::vec4 CardColor{0.20f, 0.26f, 0.35f, 1.0f};
inline constexpr glm::vec4 ButtonColor{0.27f, 0.42f, 0.58f, 1.0f};
inline constexpr glm::vec4 ActiveColor{0.98f, 0.79f, 0.33f, 1.0f};
inline constexpr glm::vec4 TextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 DimText{0.72f, 0.78f, 0.86f, 1.0f};
inline constexpr glm::vec4 SlotColor{0.09f, 0.12f, 0.17f, 1.0f};

glm::vec4 ToVec(const Color& color);
glm::vec4 WithAlpha(glm::vec4 color, float alpha);

// A child at (x, y) from its parent's top left, of size (w, h).
Engine::RectElement& Place(Engine::SceneObject& parent, const std::string& name, float x, float y, float w, float h);
Engine::RectElement& Place(Engine::RectElement& parent, const std::string& name, float x, float y, float w, float h);
// The window frame of the game's look (shadow, slate, brass rim) on a panel's outer rectangle.
void MakeFrame(Engine::RectElement& rect);
// Rounded and tinted.
Engine::UiImage& Fill(Engine::RectElement& rect, glm::vec4 color);
Engine::TextLabel& Text(Engine::RectElement& parent, const std::string& text, float x, float y, float w, float h,
                        int size, Engine::TextAnchor anchor = Engine::TextAnchor::MiddleLeft,
                        glm::vec4 color = TextColor, bool bold = false);
// A name a person typed: drawn as it stands, never read as markup.
Engine::TextLabel& PlainText(Engine::RectElement& parent, const std::string& text, float x, float y, float w, float h,
                             int size, glm::vec4 color = TextColor);
// An icon id's picture in its own colours; the colour's opacity fades it.
Engine::UiImage& Icon(Engine::RectElement& parent, Icons::IconId icon, float x, float y, float size,
                      glm::vec4 color = TextColor);
Engine::UiImage& Glyph(Engine::RectElement& parent, const std::string& glyph, float x, float y, float size,
                       glm::vec4 color = TextColor);
// Makes the rectangle a button with its fill; a button that takes no presses is drawn faded.
Engine::Button& MakeButton(Engine::RectElement& rect, std::function<void()> onClick, bool interactable = true,
                           glm::vec4 color = ButtonColor);

}  // namespace Tremvoll::Kestrune::UI::InGame::Look
