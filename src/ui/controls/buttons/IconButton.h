// A button that shows a picture, tinted like a label.
#pragma once

#include "engine/ui/UiImage.h"
#include <memory>

#include "engine/ui/Sprite.h"
#include "ui/controls/buttons/UiButton.h"

namespace Tremvoll::Kestrune::Engine {
class UiImage;
}

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

class IconButton : public UiButton {
  public:
    Engine::Handle<Engine::UiImage> IconElement;

    const std::shared_ptr<const Engine::Sprite>& Icon() const { return icon_; }
    // Repaints the picture only when it is another sprite.
    void SetIcon(std::shared_ptr<const Engine::Sprite> icon);
    void UpdateIcon();

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IconButton>(*this); }
    void RemapReferences(const Engine::CloneMap& map) override {
        UiButton::RemapReferences(map);
        IconElement = map.Map(IconElement);
    }

  private:
    std::shared_ptr<const Engine::Sprite> icon_;
};

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
