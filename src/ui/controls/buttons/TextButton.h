// A button with a label, the answer buttons of dialogs and the end-turn buttons. It grows wider than its
// layout width when its label needs it.
#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/controls/buttons/UiButton.h"

namespace Tremvoll::Kestrune::Engine {
class TextLabel;
}

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

class TextButton : public UiButton {
  public:
    bool AllowWidthGrow = true;
    Engine::Handle<Engine::TextLabel> TextElement;

    const std::string& Text() const { return text_; }
    // Repaints the label (text and foreground) only when the text changed.
    void SetText(std::string text);
    // The label painted now, for users that changed the style and want it shown at once.
    void UpdateLabel();

    float GetPreferredWidth() const override;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TextButton>(*this); }
    void RemapReferences(const Engine::CloneMap& map) override {
        UiButton::RemapReferences(map);
        TextElement = map.Map(TextElement);
    }

  private:
    std::string text_ = "Text";
};

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
