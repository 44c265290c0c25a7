/*
 * Connects each sound component, when it starts, to the control on its own object and plays the
 * configured effect from that control's events. A component whose object lacks the control adds no
 * listener and stays silent.
 */
#include "ui/controls/audio/ControlSounds.h"

#include "core/services/AudioManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/controls/DropdownWithEvents.h"

namespace Tremvoll::Kestrune::UI::Controls::Audio {

using Kestrune::Audio::AudioManager;

void ButtonSounds::OnStarted() {
    auto* button = Object().GetComponent<Engine::Button>();
    if (!button) return;
    button->OnClick.AddListener([this] { AudioManager::PlayEffect(Click); });
}

void DropdownSounds::OnStarted() {
    auto* dropdown = Object().GetComponent<DropdownWithEvents>();
    if (!dropdown) return;
    dropdown->onOpened.AddListener([this, dropdown](int) {
        // The value at opening is the reference for closing: opened at 2 and closed at 2 plays
        // Closed, closed at 3 plays Changed.
        openedValue_ = dropdown->Value();
        AudioManager::PlayEffect(Opened);
    });
    dropdown->onClosed.AddListener([this, dropdown](int) {
        AudioManager::PlayEffect(dropdown->Value() == openedValue_ ? Closed : Changed);
    });
}

void SliderSounds::OnStarted() {
    auto* slider = Object().GetComponent<Engine::Slider>();
    if (!slider) return;
    slider->OnValueChanged.AddListener([this](float) { AudioManager::PlayEffect(Change); });
}

void ToggleSounds::OnStarted() {
    auto* toggle = Object().GetComponent<Engine::Toggle>();
    if (!toggle) return;
    // Group membership is read once here, not at each change.
    isInGroup_ = toggle->Group() != nullptr;
    toggle->OnValueChanged.AddListener([this](bool on) {
        if (on || !isInGroup_) AudioManager::PlayEffect(Change);
    });
}

}  // namespace Tremvoll::Kestrune::UI::Controls::Audio
