// Draws the administration page on the interface toolkit: the food and population lists with their move
// buttons, and the troop distribution.
#pragma once

#include <functional>

#include "engine/ui/RectElement.h"
#include "screens/administration/AdministrationPanel.h"

namespace Tremvoll::Kestrune::UI::InGame::Administration {

class AdministrationPanelView {
  public:
    static constexpr float Width = 1100.0f;
    static constexpr float Height = 660.0f;

    AdministrationPanelView(Engine::RectElement& frame, AdministrationPanel& panel, std::function<void()> changed);
    void Repaint();

  private:
    void List(Engine::RectElement& content, float x, const std::string& title, const std::string& info,
              const std::string& highest, const std::string& lowest, const std::vector<PriorityItemPanel>& rows,
              bool food);

    Engine::RectElement* frame_;
    Engine::SceneObject* content_ = nullptr;
    AdministrationPanel* panel_;
    std::function<void()> changed_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Administration
