// Connects a hint panel's continue and skip buttons to the guide, and shows the hint's texts.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Tremvoll::Kestrune::Engine {
class Button;
class TextLabel;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

class GuideHint final : public Engine::Component {
  public:
    Engine::Handle<Engine::TextLabel> HintText;
    Engine::Handle<Engine::Button> ContinueButton;
    Engine::Handle<Engine::TextLabel> ContinueButtonLabel;
    Engine::Handle<Engine::Button> SkipButton;
    Engine::Handle<Engine::TextLabel> SkipButtonLabel;

    // Each refreshes the panel only when the value changed.
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string v) { Set(hint_, std::move(v)); }
    bool ShowContinueButton() const { return showContinueButton_; }
    void SetShowContinueButton(bool v) { Set(showContinueButton_, v); }
    const std::string& ContinueButtonText() const { return continueButtonText_; }
    void SetContinueButtonText(std::string v) { Set(continueButtonText_, std::move(v)); }
    bool ShowSkipButton() const { return showSkipButton_; }
    void SetShowSkipButton(bool v) { Set(showSkipButton_, v); }
    const std::string& SkipButtonText() const { return skipButtonText_; }
    void SetSkipButtonText(std::string v) { Set(skipButtonText_, std::move(v)); }

    void UpdateUi();

  protected:
    // Binds the buttons to the installed guide (GuideHintListener).
    void OnCreated() override;

  private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        UpdateUi();
    }
    std::string hint_;
    bool showContinueButton_ = false;
    std::string continueButtonText_;
    bool showSkipButton_ = false;
    std::string skipButtonText_;
};

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
