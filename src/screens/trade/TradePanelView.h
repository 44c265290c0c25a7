// Draws the trade page on the interface toolkit: the stock and the twelve trade buttons by what they give.
#pragma once

#include <functional>

#include "engine/ui/RectElement.h"
#include "core/ids/IconId.h"
#include "screens/trade/TradePanel.h"

namespace Tremvoll::Kestrune::UI::InGame {

class TradePanelView {
  public:
    static constexpr float Width = 900.0f;
    static constexpr float Height = 470.0f;

    TradePanelView(Engine::RectElement& frame, TradePanel& panel, std::function<void()> changed);
    void Repaint();

  private:
    Engine::RectElement* frame_;
    Engine::SceneObject* content_ = nullptr;
    TradePanel* panel_;
    std::function<void()> changed_;
};

// The picture of a resource in every panel.
Icons::IconId ResourceIcon(Logic::ResourceId resource);

}  // namespace Tremvoll::Kestrune::UI::InGame
