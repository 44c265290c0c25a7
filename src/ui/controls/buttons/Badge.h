// The small mark on a button or tab that shows a count or "!": at most three characters.
#pragma once

#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include <string>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/ColorReference.h"

namespace Tremvoll::Kestrune::Engine {
class TextLabel;
class UiImage;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

class Badge : public Engine::Component {
  public:
    ColorAsset ForegroundColor;
    ColorAsset BackgroundColor;
    Engine::Handle<Engine::UiImage> BackgroundElement;
    Engine::Handle<Engine::TextLabel> TextElement;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    void UpdateUi();

    // The first three characters (code points, so that a Chinese text is not cut inside a character).
    static std::string Shown(const std::string& text);

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Badge>(*this); }
    void RemapReferences(const Engine::CloneMap& map) override {
        BackgroundElement = map.Map(BackgroundElement);
        TextElement = map.Map(TextElement);
    }

  private:
    std::string text_ = "!";
};

// The mark of a control whose tutorial topic the player has not seen yet; the scene gives its look.
class TutorialIndicator : public Engine::Component {
  public:
    ColorAsset ForegroundColor;
    ColorAsset BackgroundColor;
    Engine::Handle<Engine::UiImage> BackgroundElement;
    Engine::Handle<Engine::TextLabel> TextElement;

    void UpdateUi();

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TutorialIndicator>(*this); }
    void RemapReferences(const Engine::CloneMap& map) override {
        BackgroundElement = map.Map(BackgroundElement);
        TextElement = map.Map(TextElement);
    }
};

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
