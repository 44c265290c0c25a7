// The in-game options menu's rules: the settings it offers with their captions and value texts, what a
// slider or toggle change does to the options, and the texts it shows.
#pragma once

#include <array>
#include <string>

#include "core/ids/StringId.h"
#include "core/services/Options.h"

namespace Tremvoll::Kestrune::UI::InGame::GameOptions {

struct TwoWaySetting {
    const char* Name;
    Strings::StringId Caption;
    Strings::StringId Yes;
    Strings::StringId No;
    bool (*Get)();
    void (*Set)(bool);
};

enum class Volume { Effects, Music };

class GameOptionsModel {
  public:
    // In the menu's order.
    static const std::array<TwoWaySetting, 9>& Settings();

    // 0 reads as the mute text, any other volume as ten times its value.
    static std::string VolumeText(int volume);
    // A slider's position truncated to a volume.
    static int VolumeOf(float sliderValue);
    static void OnSliderChanged(Volume volume, float sliderValue);
    // A toggle acts only when it turns on: turning the Yes toggle off (because No was chosen) must not
    // write the setting a second time.
    static void OnToggleChanged(const TwoWaySetting& setting, bool yesToggle, bool isOn);
    static void OnOrientationToggleChanged(ScreenOrientation orientation, bool isOn);
    static std::string ValueText(const TwoWaySetting& setting);
    // The stored orientation's name; empty for a value that is none of the three.
    static std::string OrientationText(ScreenOrientation orientation);
    static void OnTutorialButton();
};

}  // namespace Tremvoll::Kestrune::UI::InGame::GameOptions
