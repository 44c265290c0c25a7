// A designer condition on a tile type's action or gain: which fact about the tile it asks and how it uses
// the answer. Judging it against a tile is the business of the tile context.
#pragma once

#include "board/Biome.h"
#include "board/ConditionCategory.h"
#include "board/ConditionType.h"
#include "board/SoldiersDistribution.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic::Tiles {

class TileContext;

struct Condition {
    ConditionCategory Category = ConditionCategory::Always;
    ConditionType Type = ConditionType::HasResearched;
    // The technology a HasResearched condition asks for; None asks for nothing and so always holds.
    Logic::Research::TechnologyId Research = Logic::Research::TechnologyId::None;
    Logic::Biome Biome = Logic::Biome::Lush;
    Logic::SoldiersDistribution SoldiersDistribution = Logic::SoldiersDistribution::Keep;

    // Always holds, Never and any other category fail; If and IfNot ask the context for the fact (only then).
    bool IsSatisfied(TileContext& context) const;
    // The fact the type names; a type outside the table is false. HasBiome asks the running game, not the
    // context.
    bool GetConditionValue(ConditionType type, TileContext& context) const;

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
