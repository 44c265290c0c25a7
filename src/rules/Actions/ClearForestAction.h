// The player action ClearForest (405).
#pragma once

#include "rules/Actions/ForestAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Turns the tile into Grassland with the clearing sound and effect; the four values given here are
// all that differs from PlantForestAction.
class ClearForestAction : public ForestAction {
  public:
    ClearForestAction()
        : ForestAction(ActionId::ClearForest, Tiles::TileTypeId::Grassland, Audio::AudioId::ClearForest,
                       UI::InGame::EffectId::ForestClearing) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
