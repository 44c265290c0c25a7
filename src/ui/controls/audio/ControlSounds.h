// The sounds of the toolkit's own controls, each set per control in the scene: a button's click, a
// dropdown's opening, change and closing, a slider's change, a toggle's change.
#pragma once

#include "core/ids/AudioId.h"
#include "engine/Component.h"

namespace Tremvoll::Kestrune::UI::Controls::Audio {

using Kestrune::Audio::AudioId;

class ButtonSounds : public Engine::Component {
  public:
    AudioId Click = AudioId::None;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ButtonSounds>(*this); }
    void OnStarted() override;
};

class DropdownSounds : public Engine::Component {
  public:
    AudioId Opened = AudioId::None;
    AudioId Changed = AudioId::None;
    AudioId Closed = AudioId::None;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DropdownSounds>(*this); }
    void OnStarted() override;

  private:
    int openedValue_ = 0;
};

class SliderSounds : public Engine::Component {
  public:
    AudioId Change = AudioId::None;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SliderSounds>(*this); }
    void OnStarted() override;
};

// In a toggle group only the toggle that turns on sounds, so that a switch plays once.
class ToggleSounds : public Engine::Component {
  public:
    AudioId Change = AudioId::None;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ToggleSounds>(*this); }
    void OnStarted() override;

  private:
    bool isInGroup_ = false;
};

}  // namespace Tremvoll::Kestrune::UI::Controls::Audio
