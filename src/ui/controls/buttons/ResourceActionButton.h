// The build button: a verb, and the action's cost per resource coloured against the player's stock.
#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/controls/buttons/ResourceAmountDisplay.h"
#include <vector>

#include "board/ResourcesAmount.h"
#include "engine/SceneObject.h"
#include "ui/controls/buttons/UiButton.h"
#include "ui/ingame/BuildActionDisplayType.h"

namespace Tremvoll::Kestrune::Engine {
class TextLabel;
}

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

class ResourceAmountDisplay;

class ResourceActionButton : public UiButton {
  public:
    bool AllowWidthGrow = true;
    Engine::Handle<Engine::TextLabel> TextElement;
    Engine::Handle<Engine::SceneObject> ResourceAmountsPanel;
    std::vector<Engine::Handle<ResourceAmountDisplay>> ResourceAmountDisplays;

    // Each repaints the label and amounts only when the value changed (amounts: all four equal).
    InGame::Actions::BuildActionDisplayType Action() const { return action_; }
    void SetAction(InGame::Actions::BuildActionDisplayType action);
    const Logic::ResourcesAmount& Cost() const { return cost_; }
    void SetCost(const Logic::ResourcesAmount& cost);
    const Logic::ResourcesAmount& Available() const { return available_; }
    void SetAvailable(const Logic::ResourcesAmount& available);

    // Amounts shown where the cost is not 0: a negative one as a gain, a positive one above the stock
    // as insufficient; the verb as the label.
    void UpdateDisplay();
    float GetPreferredWidth() const override;

  protected:
    void OnEnabled() override { UpdateDisplay(); }
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ResourceActionButton>(*this);
    }
    void RemapReferences(const Engine::CloneMap& map) override {
        UiButton::RemapReferences(map);
        TextElement = map.Map(TextElement);
        ResourceAmountsPanel = map.Map(ResourceAmountsPanel);
        for (auto& display : ResourceAmountDisplays) display = map.Map(display);
    }

  private:
    InGame::Actions::BuildActionDisplayType action_ = InGame::Actions::BuildActionDisplayType::Build;
    Logic::ResourcesAmount cost_;
    Logic::ResourcesAmount available_;
};

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
