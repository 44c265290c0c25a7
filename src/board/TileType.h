// Designer data of one tile type: what a tile of this type is, what it holds, how it is built, and which
// actions and gains it offers. Shared read-only: tiles refer to their type, never copy it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/ConstructionCompletionActions.h"
#include "board/GridCornerState.h"
#include "board/TileTypeAction.h"
#include "board/TileTypeActionList.h"
#include "board/TileTypeFlags.h"
#include "board/TileTypeGain.h"
#include "board/TileTypeId.h"
#include "core/ids/AudioId.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune::Logic::Tiles {

struct TileType {
    TileTypeId Id = TileTypeId::None;
    std::string Model;  // name of the model template; the map view resolves it
    UI::Icons::IconId Icon = UI::Icons::IconId::None;
    UI::Strings::StringId Title = UI::Strings::StringId::Empty;
    UI::Strings::StringId Description = UI::Strings::StringId::Empty;
    TileTypeFlags Flags = TileTypeFlags::None;
    Logic::Grid::GridCornerState RoadType = Logic::Grid::GridCornerState::Empty;
    std::string Extra;  // name of the coast decoration template, empty for none
    std::int32_t TerritoryDistance = -1;
    std::int32_t DefenseDistance = -1;
    std::int32_t MilitaryCapacity = 0;
    std::int32_t ShipCapacity = 0;
    const TileType* ConstructionSourceType = nullptr;
    std::int32_t ConstructionWork = 0;  // in tenths of work
    const TileType* ConstructionCompletionTileType = nullptr;
    Logic::Tiles::ConstructionCompletionActions ConstructionCompletionActions{};
    Audio::AudioId ConstructionCompletionAudio = Audio::AudioId::None;
    std::int32_t AddedPopulation = 0;
    std::int32_t RequiredPopulation = 0;
    std::vector<TileTypeAction> Actions;
    std::vector<TileTypeGain> Gains;

    // Derived from Flags by Init; the rules ask these, never Flags.
    bool IsBuilding = false;
    bool IsConstructing = false;
    bool IsStorageBuilding = false;
    bool IsStorageSource = false;
    bool IsTerritoryBuilding = false;
    bool IsTerritorySource = false;
    bool IsProductionBuilding = false;
    bool IsCaptureable = false;
    bool IsPopulationBuilding = false;
    bool IsAutonomous = false;
    bool IsForest = false;
    bool IsMountain = false;
    bool IsWater = false;
    bool IsRocks = false;
    bool IsGrassland = false;

    void Init();
};

}  // namespace Tremvoll::Kestrune::Logic::Tiles
