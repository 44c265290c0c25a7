// The screen hooks of a game shown on the board: the rules' tile effects play through the map view, and the
// biome's ambient scape starts when a game is set up in the game scene (leaving the scene stops it).
#pragma once

#include "screens/RewindHooks.h"

namespace Tremvoll::Kestrune::UI::InGame {

class BoardHooks : public RewindHooks {
  public:
    void PlayEffect(EffectId effect, const Logic::TileInfo* tile) override;
    void SetupSoundScape(Logic::Biome biome) override;
};

}  // namespace Tremvoll::Kestrune::UI::InGame
