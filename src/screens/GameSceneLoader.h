// Loads the game scene again through the loading screen, for a game chosen from a slot or rewound. The shell
// installs the real loader; the default does nothing, so headless callers start the game themselves.
#pragma once

#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::UI::InGame {

class GameSceneLoader {
  public:
    virtual ~GameSceneLoader() = default;
    virtual void LoadGameScene() {}

    static GameSceneLoader& Current() { return ServiceSlot<GameSceneLoader>::Get(); }
    // Must outlive its installation; null goes back to the loader that does nothing.
    static void Install(GameSceneLoader* loader) { ServiceSlot<GameSceneLoader>::Install(loader); }
};

}  // namespace Tremvoll::Kestrune::UI::InGame
