// What the main menu must remember of the player's history with the application: whether the welcome
// message was shown and which release's notes were shown last. Nothing is kept here; every read and write
// goes to the settings store.
#pragma once

#include "shell/Singleton.h"

namespace Tremvoll::Kestrune::Lifecycle {

class PlayerInformation final : public Singleton<PlayerInformation> {
  public:
    // "WelcomeShown": true when the stored number is not 0; false when absent.
    static bool WelcomeShown();
    static void SetWelcomeShown(bool value);
    // "UpdateShown": the release whose notes were shown last; 0 when absent.
    static int UpdateShown();
    static void SetUpdateShown(int value);
};

}  // namespace Tremvoll::Kestrune::Lifecycle
