// One resource of a cost: its icon and amount, coloured as a gain, as more than the stock holds, or plain.
#pragma once

#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include <cstdint>

#include "board/ResourceId.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/ColorReference.h"

namespace Tremvoll::Kestrune::Engine {
class TextLabel;
class UiImage;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

class ResourceAmountDisplay : public Engine::Component {
  public:
    explicit ResourceAmountDisplay(Logic::ResourceId resource = Logic::ResourceId::Food) : resource_(resource) {}

    ColorAsset NormalColor;
    ColorAsset InsufficientColor;
    ColorAsset GainColor;
    Engine::Handle<Engine::UiImage> IconElement;
    Engine::Handle<Engine::TextLabel> TextElement;

    Logic::ResourceId Resource() const { return resource_; }
    std::int32_t Amount() const { return amount_; }
    bool IsGain() const { return isGain_; }
    bool IsInsufficient() const { return isInsufficient_; }
    // Each repaints only when the value changed.
    void SetAmount(std::int32_t amount);
    void SetIsGain(bool gain);
    void SetIsInsufficient(bool insufficient);

    void UpdateUi();
    // "+5" for a gain, "5" otherwise.
    std::string ShownText() const;

  protected:
    void OnEnabled() override { UpdateUi(); }
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ResourceAmountDisplay>(*this);
    }
    void RemapReferences(const Engine::CloneMap& map) override {
        IconElement = map.Map(IconElement);
        TextElement = map.Map(TextElement);
    }

  private:
    Logic::ResourceId resource_;
    std::int32_t amount_ = 12;
    bool isInsufficient_ = false;
    bool isGain_ = false;
};

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
