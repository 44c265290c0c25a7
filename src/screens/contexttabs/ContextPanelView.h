// Draws the context panel of the selected tile on the interface toolkit: the header, the strip of offered
// tabs and the open page, and turns presses into the panel's own calls. It draws again after each change.
#pragma once

#include <functional>

#include "engine/ui/RectElement.h"
#include "screens/contexttabs/ContextTabs.h"

namespace Tremvoll::Kestrune::UI::InGame {

class ContextPanelView {
  public:
    static constexpr float Width = 440.0f;
    static constexpr float Height = 650.0f;

    // Draws into a rectangle of Width x Height placed by the caller. A tab, an amount or a direction only
    // redraws; `changed` runs after an action button's press, and the screen refreshes the panel and calls
    // Repaint once the game has moved.
    ContextPanelView(Engine::RectElement& frame, ContextPanel& panel, std::function<void()> changed);

    void Repaint();

  private:
    void Header(Engine::RectElement& content);
    void TabStrip(Engine::RectElement& content);
    void Page(Engine::RectElement& page);
    void InfoPage(Engine::RectElement& page, float& y);
    void ButtonsPage(Engine::RectElement& page, const Actions::ActionsPanel& buttons, float& y);
    void AttackPage(Engine::RectElement& page, float& y);
    void ExpeditionPage(Engine::RectElement& page, float& y);
    void EditorPage(Engine::RectElement& page, float& y);
    void Slots(Engine::RectElement& page, const MilitarySlots& slots, float y);

    Engine::RectElement* frame_;
    Engine::SceneObject* content_ = nullptr;
    ContextPanel* panel_;
    std::function<void()> changed_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame
