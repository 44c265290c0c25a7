/*
 * Maps the menu's values to integers in the settings service current at each call; a flag is
 * written as 1 or 0, and a missing key reads as 0.
 */
#include "shell/PlayerInformation.h"

#include "core/services/SettingsService.h"

namespace Tremvoll::Kestrune::Lifecycle {

bool PlayerInformation::WelcomeShown() {
    return SettingsService::Current().GetInt("WelcomeShown").value_or(0) != 0;
}

void PlayerInformation::SetWelcomeShown(bool value) {
    SettingsService::Current().SetInt("WelcomeShown", value ? 1 : 0);
}

int PlayerInformation::UpdateShown() {
    return SettingsService::Current().GetInt("UpdateShown").value_or(0);
}

void PlayerInformation::SetUpdateShown(int value) {
    SettingsService::Current().SetInt("UpdateShown", value);
}

}  // namespace Tremvoll::Kestrune::Lifecycle
