// The one-shot effects the board plays on a tile.
#pragma once

#include <cstdint>

namespace Tremvoll::Kestrune::Effects {

enum class EffectId : std::int32_t {
    DisappearingClouds = 100,
    ForestClearing = 200,
    ForestGrowing = 205,
    BuildingConstructionFinished = 300,
    MilitaryBuildingConstructionFinished = 305,
    BuildingDestroyed = 400,
    ConstructionStarted = 500,
};

}  // namespace Tremvoll::Kestrune::Effects
