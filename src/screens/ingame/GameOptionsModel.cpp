/*
 * Connects the in-game options menu to the stored options without knowing any controls. A table
 * describes each yes/no setting by its texts and a pair of getter and setter functions, so one set
 * of methods serves them all. Changes go straight to Options or the tutorial manager and no copy
 * is kept here, so the value texts follow what is stored at the time of the call.
 */
#include "screens/ingame/GameOptionsModel.h"

#include <cmath>

#include "campaign/TutorialManager.h"
#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune::UI::InGame::GameOptions {

using Strings::StringId;
using Strings::StringProvider;

const std::array<TwoWaySetting, 9>& GameOptionsModel::Settings() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid; the menu's toggle callbacks rely on that. A row holds the name, caption, yes text, no
    // text, getter and setter in that order. Swapping the two texts would still compile, as would
    // pairing a getter with another setting's setter.
    static const std::array<TwoWaySetting, 9> settings{{
        {"ShowBuildingLabels", StringId::GameOptionsShowBuildingLabels, StringId::GameOptionsShowBuildingLabelsYes,
         StringId::GameOptionsShowBuildingLabelsNo, &Options::ShowBuildingLabels, &Options::SetShowBuildingLabels},
        {"ShowBuildingStatus", StringId::GameOptionsShowBuildingStatus, StringId::GameOptionsShowBuildingStatusYes,
         StringId::GameOptionsShowBuildingStatusNo, &Options::ShowBuildingStatus, &Options::SetShowBuildingStatus},
        {"ShowProductionInfo", StringId::GameOptionsShowProductionInfo, StringId::GameOptionsShowProductionInfoYes,
         StringId::GameOptionsShowProductionInfoNo, &Options::ShowProductionInfo, &Options::SetShowProductionInfo},
        {"ShowPopulationInfo", StringId::GameOptionsShowPopulationInfo, StringId::GameOptionsShowPopulationInfoYes,
         StringId::GameOptionsShowPopulationInfoNo, &Options::ShowPopulationInfo, &Options::SetShowPopulationInfo},
        {"ShowMilitaryInfo", StringId::GameOptionsShowMilitaryInfo, StringId::GameOptionsShowMilitaryInfoYes,
         StringId::GameOptionsShowMilitaryInfoNo, &Options::ShowMilitaryInfo, &Options::SetShowMilitaryInfo},
        {"ShowAttackInfo", StringId::GameOptionsShowAttackInfo, StringId::GameOptionsShowAttackInfoYes,
         StringId::GameOptionsShowAttackInfoNo, &Options::ShowAttackInfo, &Options::SetShowAttackInfo},
        {"ShowFeedbackEffects", StringId::GameOptionsShowFeedbackEffects,
         StringId::GameOptionsShowFeedbackEffectsYes, StringId::GameOptionsShowFeedbackEffectsNo,
         &Options::ShowFeedbackEffects, &Options::SetShowFeedbackEffects},
        {"AutoFocusView", StringId::GameOptionsAutoFocusView, StringId::GameOptionsAutoFocusViewYes,
         StringId::GameOptionsAutoFocusViewNo, &Options::AutoFocusView, &Options::SetAutoFocusView},
        {"OneHandedFriendlyLayout", StringId::GameOptionsOneHandedFriendlyLayout,
         StringId::GameOptionsOneHandedFriendlyLayoutYes, StringId::GameOptionsOneHandedFriendlyLayoutNo,
         &Options::OneHandedFriendlyLayout, &Options::SetOneHandedFriendlyLayout},
    }};
    return settings;
}

std::string GameOptionsModel::VolumeText(int volume) {
    // A volume of 7 reads "70" and 10 reads "100".
    return volume == 0 ? StringProvider::Get(StringId::OptionsMute) : std::to_string(volume * 10);
}

// Cuts off the fraction instead of rounding: 6.9 gives 6, so the highest volume is reached only at
// the slider's very end.
int GameOptionsModel::VolumeOf(float sliderValue) { return static_cast<int>(std::trunc(sliderValue)); }

void GameOptionsModel::OnSliderChanged(Volume volume, float sliderValue) {
    // Anything other than Effects is taken as the music volume, so a third kind would need its own
    // branch.
    if (volume == Volume::Effects) Options::SetEffectsVolume(VolumeOf(sliderValue));
    else Options::SetMusicVolume(VolumeOf(sliderValue));
}

void GameOptionsModel::OnToggleChanged(const TwoWaySetting& setting, bool yesToggle, bool isOn) {
    // The value written is which toggle was pressed, not its state: switching the No toggle on
    // calls Set(false).
    if (isOn) setting.Set(yesToggle);
}

void GameOptionsModel::OnOrientationToggleChanged(ScreenOrientation orientation, bool isOn) {
    // As with the switches, the option left behind reports off and must not store its own
    // orientation over the new choice.
    if (isOn) Options::SetScreenOrientation(orientation);
}

std::string GameOptionsModel::ValueText(const TwoWaySetting& setting) {
    // Asks the getter on each call, so the text matches the stored setting even after a change
    // made outside the menu.
    return StringProvider::Get(setting.Get() ? setting.Yes : setting.No);
}

std::string GameOptionsModel::OrientationText(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Auto:
            return StringProvider::Get(StringId::OptionsScreenOrientationAuto);
        case ScreenOrientation::Portrait:
            return StringProvider::Get(StringId::OptionsScreenOrientationPortrait);
        case ScreenOrientation::Landscape:
            return StringProvider::Get(StringId::OptionsScreenOrientationLandscape);
    }
    // No default case above, so a compiler that checks enum switches can point out an orientation
    // added later.
    return {};
}

void GameOptionsModel::OnTutorialButton() { Logic::Tutorial::TutorialManager::ResetTutorial(); }

}  // namespace Tremvoll::Kestrune::UI::InGame::GameOptions
