// Draws the research page on the interface toolkit: the technology tree with its lines, the stock, and the
// details of the technology picked with the research button.
#pragma once

#include <functional>
#include <map>

#include "engine/ui/RectElement.h"
#include "screens/research/ResearchPanel.h"
#include "screens/research/ResearchTreeLayout.h"

namespace Tremvoll::Kestrune::UI::InGame::Research {

class ResearchPanelView {
  public:
    static constexpr float Width = 1248.0f;
    static constexpr float Height = 688.0f;

    ResearchPanelView(Engine::RectElement& frame, ResearchPanel& panel, std::function<void()> changed);
    void Repaint();

    // The back-to-game button: the screen closes the research tab.
    std::function<void()> BackToGame;

  private:
    void Tree(Engine::RectElement& content);
    void Details(Engine::RectElement& content);

    Engine::RectElement* frame_;
    Engine::SceneObject* content_ = nullptr;
    ResearchPanel* panel_;
    std::function<void()> changed_;
    std::map<TechnologyId, TreePlace> places_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Research
