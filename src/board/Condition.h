// A designer condition on a tile type's action or gain: which fact about the tile it asks and how it uses
// the answer. Judging it against a tile is the business of the tile context.
#pragma once

#include "board/Biome.h"
#include "board/ConditionCategory.h"
#include "board/ConditionType.h"
#include "board/SoldiersDistribution.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic::Tiles {

struct Condition {
    ConditionCategory Category = ConditionCategory::Always;
    ConditionType Type = ConditionType::HasResearched;
    // The technology a HasResearched condition asks for; None asks for nothing and so always holds.
    Logic::Research::TechnologyId Research = Logic::Research::TechnologyId::None;
    Logic::Biome Biome = Logic::Biome::Lush;
    Logic::SoldiersDistribution SoldiersDistribution = Logic::SoldiersDistribution::Keep;

    // Which fields matter, for the data tools.
    bool IsTypeVisible() const {
        return Category == ConditionCategory::If || Category == ConditionCategory::IfNot;
    }
    bool IsResearchVisible() const { return IsTypeVisible() && Type == ConditionType::HasResearched; }
    bool IsBiomeVisible() const { return IsTypeVisible() && Type == ConditionType::HasBiome; }
    bool IsSoldierDistributionVisible() const {
        return IsTypeVisible() && Type == ConditionType::SoldiersDistribution;
    }
};

}  // namespace Tremvoll::Kestrune::Logic::Tiles
