// The player action PlantForest (400).
#pragma once

#include "rules/Actions/ForestAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// The tile becomes Forest as soon as the action is paid for, with the matching sound and effect;
// ClearForestAction is the reverse.
class PlantForestAction : public ForestAction {
  public:
    PlantForestAction()
        : ForestAction(ActionId::PlantForest, Tiles::TileTypeId::Forest, Audio::AudioId::PlantForest,
                       UI::InGame::EffectId::ForestGrowing) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
