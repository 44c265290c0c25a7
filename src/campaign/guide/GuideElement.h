// The screen elements the guide can point at, and the kinds of tiles its steps ask for.
#pragma once

#include <cstdint>

namespace Tremvoll::Kestrune::Logic::Guide {

enum class GuideElement : std::int32_t {
    None = 0,
    FoodDisplay = 1,
    ResourceDisplays = 2,
    PopulationDisplay = 3,
    RoundsDisplay = 4,
    EndTurnButton = 5,
    MainTabs = 6,
    ContextTabs = 7,
    InfoTabItem = 8,
    BuildTabItem = 9,
    MilitaryTabItem = 10,
    AttackTabItem = 11,
    ExpeditionTabItem = 12,
    BuildFishermanAction = 13,
    BuildLumberjackAction = 14,
    BuildHunterAction = 15,
    BuildMasonAction = 16,
    BuildBarracksAction = 17,
    BuildFarmAction = 18,
    BuildTentAction = 19,
    EnterPortalAction = 20,
    BuildStorehouseAction = 21,
    BuildStoneMineAction = 22,
    BuildGoldMineAction = 23,
    SendScoutAction = 24,
    SendGeologistAction = 25,
    TrainSoldierAction = 26,
    PromoteSoldierAction = 27,
    TroopCountPanels = 28,
    SoldiersAllButton = 29,
    GeneralsAllButton = 30,
    AttackWithTroopsAction = 31,
};

// Specific and any other value: the step's own listed tiles.
enum class GuideTileType : std::int32_t {
    Coast = 0,
    Forest = 1,
    Stone = 2,
    Grassland = 3,
    Border = 4,
    Specific = 5,
};

// The in-game screen's tab ids (the same numbers) that the guide's steps name.
enum class TabId : std::int32_t {
    None = 0,
    ContextInfo = 200,
    ContextBuild = 210,
    ContextMilitary = 215,
    ContextAttack = 220,
};

}  // namespace Tremvoll::Kestrune::Logic::Guide
