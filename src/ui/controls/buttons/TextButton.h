// A button with a label, the answer buttons of dialogs and the end-turn buttons. It grows wider than its
// layout width when its label needs it.
#pragma once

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

  private:
    std::string text_ = "Text";
};

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
