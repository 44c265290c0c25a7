// The options screen: effects and music volume, graphics quality, compatible rendering, frame rate, screen
// orientation and language, and the help, privacy and personal-data pages. Every change goes to Options at
// once, which stores and applies it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "menus/MenuButton.h"
#include "menus/MenuNavigator.h"

namespace Tremvoll::Kestrune::UI::Main {

struct OptionsMenuFlags {
    bool LanguageLocked;
    bool EnableHelpLink;
    static OptionsMenuFlags Edition();
};

class OptionsMenu {
  public:
    explicit OptionsMenu(MenuNavigator& navigator, OptionsMenuFlags flags = OptionsMenuFlags::Edition());

    // 0 shows the mute text, 1 to 10 ten times the value.
    static std::string VolumeText(int volume);
    // Invariant and case-insensitive, as the language list is ordered.
    static bool LanguageNameBefore(const std::string& a, const std::string& b);

    // Once, on the first frame in the scene: every control at the stored option.
    void Start();
    void UpdateUI();

    void EffectsVolumeChanged(float value);
    void MusicVolumeChanged(float value);
    void GraphicsQualityChanged(float value);
    void CompatibleRenderingToggled(bool onButton, bool on);
    void FramerateToggled(int mode, bool on);
    void ScreenOrientationToggled(int orientation, bool on);
    void LanguageChanged(int index);
    void HelpClicked();
    void PrivacyPolicyClicked();
    void ManageDataClicked();
    void BackClicked();

    std::string Header, EffectsVolumeLabel, EffectsVolumeValue, MusicVolumeLabel, MusicVolumeValue,
        GraphicsQualityLabel, GraphicsQualityValue, CompatibleRenderingLabel, CompatibleRenderingInfo,
        CompatibleRenderingValue, FramerateLabel, FramerateInfo, FramerateValue, ScreenOrientationLabel,
        ScreenOrientationValue, LanguageLabel, LanguageValue, HelpLabel, HelpInfo, PrivacyLabel, PrivacyInfo;
    std::array<std::string, 2> CompatibleRenderingToggleLabels;  // On, Off
    std::array<std::string, 3> FramerateToggleLabels;            // 30, 60, unlocked
    std::array<std::string, 3> ScreenOrientationToggleLabels;    // auto, portrait, landscape
    std::vector<std::string> LanguageOptions;
    int EffectsVolumeSlider = 0, MusicVolumeSlider = 0, GraphicsQualitySlider = 0, LanguageIndex = 0;
    std::array<bool, 2> CompatibleRenderingToggles{};
    std::array<bool, 3> FramerateToggles{}, ScreenOrientationToggles{};
    bool LanguageVisible = false, HelpVisible = false;
    MenuButton Help, PrivacyPolicy, ManageData, Back;

    // The main menu's refresh, run after a language change.
    std::function<void()> RelabelMenus = [] {};

    Event<> Changed;

  private:
    void UpdateValues();

    MenuNavigator& navigator_;
    OptionsMenuFlags flags_;
    std::vector<std::string> languageCodes_;
};

}  // namespace Tremvoll::Kestrune::UI::Main
