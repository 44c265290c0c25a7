// The screen hooks with the rewind backups in place: each time a lone person regains control the backups
// may advance. The game's full hooks derive from these.
#pragma once

#include "board/ScreenHooks.h"
#include "screens/RewindManager.h"

namespace Tremvoll::Kestrune::UI::InGame {

class RewindHooks : public ScreenHooks {
  public:
    void NewRewindRound() override { RewindManager::NewRound(); }
};

}  // namespace Tremvoll::Kestrune::UI::InGame
