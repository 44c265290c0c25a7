// The floating information above one tile as the in-game screen draws it: the values the tile decides
// (label, progress, production, population, why it does not produce, troops, attack marker). The screen's
// overlay derives from it and draws in UpdateUi; headless, the values are simply kept.
#pragma once

#include <cstdint>
#include <string>

#include "board/SoldiersDistribution.h"
#include "core/Decimal.h"
#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::UI::InGame {

enum class FloatingInfoAttackInfoState : std::int32_t {
    AttackTarget = 0,
    TroopAttackSource = 1,
    CatapultAttackSource = 2,
    DefendedTile = 3,
};

enum class FloatingInfoProductionState : std::int32_t {
    None = 0,
    Paused = 1,
    NoPopulation = 2,
    NoResources = 3,
};

class FloatingInfo {
  public:
    virtual ~FloatingInfo() = default;

    bool IsAttackInfoVisible = false;
    FloatingInfoAttackInfoState AttackInfoState = FloatingInfoAttackInfoState::AttackTarget;
    bool IsProgressVisible = false;
    Decimal Progress;  // percent
    std::string ProgressText;
    bool IsLabelVisible = false;
    std::string LabelText;
    bool IsProductionVisible = false;
    bool IsPopulationVisible = false;
    std::int32_t FoodAmount = 0;
    std::int32_t WoodAmount = 0;
    std::int32_t GoldAmount = 0;
    std::int32_t StoneAmount = 0;
    std::int32_t PopulationAmount = 0;
    FloatingInfoProductionState ProductionState = FloatingInfoProductionState::None;
    bool IsMilitaryVisible = false;
    std::int32_t SoldiersAmount = 0;
    std::int32_t GeneralsAmount = 0;
    std::int32_t ShipsAmount = 0;
    Logic::SoldiersDistribution SoldiersDistribution = Logic::SoldiersDistribution::Keep;
    std::int32_t CatapultStonesAmount = 0;
    bool IsCatapult = false;

    // Redraws the overlay from the values above.
    virtual void UpdateUi() {}
};

}  // namespace Tremvoll::Kestrune::UI::InGame

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<UI::InGame::FloatingInfoAttackInfoState> {
    static constexpr std::string_view Name = "FloatingInfoAttackInfoState";
    static constexpr std::array<std::pair<UI::InGame::FloatingInfoAttackInfoState, std::string_view>, 4>
        Members{{
            {UI::InGame::FloatingInfoAttackInfoState::AttackTarget, "AttackTarget"},
            {UI::InGame::FloatingInfoAttackInfoState::TroopAttackSource, "TroopAttackSource"},
            {UI::InGame::FloatingInfoAttackInfoState::CatapultAttackSource, "CatapultAttackSource"},
            {UI::InGame::FloatingInfoAttackInfoState::DefendedTile, "DefendedTile"},
        }};
};

template <>
struct EnumTable<UI::InGame::FloatingInfoProductionState> {
    static constexpr std::string_view Name = "FloatingInfoProductionState";
    static constexpr std::array<std::pair<UI::InGame::FloatingInfoProductionState, std::string_view>, 4>
        Members{{
            {UI::InGame::FloatingInfoProductionState::None, "None"},
            {UI::InGame::FloatingInfoProductionState::Paused, "Paused"},
            {UI::InGame::FloatingInfoProductionState::NoPopulation, "NoPopulation"},
            {UI::InGame::FloatingInfoProductionState::NoResources, "NoResources"},
        }};
};

}  // namespace Tremvoll::Kestrune
