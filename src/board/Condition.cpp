/*
 * Judges one condition against one tile in two steps: the category decides whether a fact is
 * needed and whether its answer is kept or inverted, and the type then picks the query that
 * supplies it. Nothing is cached, so each call reflects what the queries answer at that moment.
 */
#include "board/Condition.h"

#include "board/TileContext.h"

namespace Tremvoll::Kestrune::Logic::Tiles {

bool Condition::IsSatisfied(TileContext& context) const {
    switch (Category) {
        case ConditionCategory::Always:
            return true;
        case ConditionCategory::If:
            return GetConditionValue(Type, context);
        case ConditionCategory::IfNot:
            // The inversion also covers the fallback: a type value that matches no case yields
            // false, so under IfNot the condition holds, while under If the same value fails.
            return !GetConditionValue(Type, context);
        case ConditionCategory::Never:
            // Leaves the switch for the shared false below, where a category value outside the
            // enum ends up too.
            break;
    }
    return false;
}

// Only the type comes in as an argument; the operands Research, Biome and SoldiersDistribution are
// read from this condition's own fields, so asking for another type still uses them.
bool Condition::GetConditionValue(ConditionType type, TileContext& context) const {
    switch (type) {
        case ConditionType::HasResearched:
            return context.HasResearched(Research);
        case ConditionType::HasBiome:
            return TileContext::IsBiome(Biome);
        case ConditionType::HasWaterNeighbor:
            return context.HasWaterNeighbor();
        case ConditionType::HasGrasslandNeighbor:
            return context.HasGrasslandNeighbor();
        case ConditionType::HasActiveFishermanNeighbor:
            return context.HasActiveFishermanNeighbor();
        case ConditionType::HasActiveFarmNeighbor:
            return context.HasActiveFarmNeighbor();
        case ConditionType::HasExpeditionDirections:
            return context.HasExpeditionDirections();
        case ConditionType::CanBeReachedByExpedition:
            return context.CanBeReachedByExpedition();
        case ConditionType::HasTerritoryNeighbor:
            return context.HasTerritoryNeighbor();
        case ConditionType::IsProducing:
            return context.IsProducing();
        case ConditionType::IsProductionPaused:
            return context.IsProductionPaused();
        case ConditionType::HasSoldiers:
            return context.HasSoldiers();
        case ConditionType::HasSpareLandUnitCapacity:
            return context.HasSpareLandUnitCapacity();
        case ConditionType::SoldiersDistribution:
            // An exact match rather than a yes-or-no query: a condition left at its default of
            // Keep holds only while the context reports Keep.
            return context.SoldiersDistribution() == SoldiersDistribution;
        case ConditionType::IsRecruitingSoldier:
            return context.IsRecruitingSoldier();
        case ConditionType::IsRecruitingSoldierRepeated:
            return context.IsRecruitingSoldierRepeated();
        case ConditionType::IsPromotingSoldier:
            return context.IsPromotingSoldier();
        case ConditionType::IsPromotingSoldierRepeated:
            return context.IsPromotingSoldierRepeated();
        case ConditionType::HasSpareShipCapacity:
            return context.HasSpareShipCapacity();
        case ConditionType::IsBuildingShip:
            return context.IsBuildingShip();
        case ConditionType::IsCatapultLoaded:
            return context.IsCatapultLoaded();
        case ConditionType::IsLoadingCatapult:
            return context.IsLoadingCatapult();
        case ConditionType::IsLoadingCatapultRepeated:
            return context.IsLoadingCatapultRepeated();
    }
    return false;
}

}  // namespace Tremvoll::Kestrune::Logic::Tiles
