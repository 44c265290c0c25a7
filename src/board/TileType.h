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

namespace Tremvoll::Kestrune::Logic {
class AvailableActionsList;
struct Gain;
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::Logic::Tiles {

class TileContext;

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

    // Judging the type's conditions against one tile (TileTypeRules.cpp).
    // True for an empty list; stops at the first condition that fails.
    static bool EvaluateConditions(const std::vector<Condition>& conditions, TileContext& context);
    // Marks every action of the type, lists expanded in place, with its Show and Enable conditions.
    void GetActions(AvailableActionsList& actions, TileContext& context) const;
    // Appends a gain for every entry whose conditions all hold, in order.
    void DoGains(std::vector<Gain>& gains, TileContext& context) const;
};

}  // namespace Tremvoll::Kestrune::Logic::Tiles
