/*
 * Decides when each blessing is worth offering, computes its gift and applies it to the player.
 * Available only reads the board and the player, Prepare stores the gift in the blessing's own
 * fields, and Grant works from the same object, so for all but the construction blessing a Grant
 * without an earlier Prepare has nothing to give. The two troop blessings share one path: collect
 * the player's military buildings, take a share of their number as the limit, then choose targets
 * by a condition and by soldier distribution. The tile pointers chosen there are kept until Grant
 * and belong to the board.
 */
#include "rules/Buff.h"

#include <algorithm>
#include <cmath>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/ResearchProvider.h"
#include "rules/BuffManager.h"
#include "rules/CampaignGameType.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Buffs {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;

// Every tile of the running game's board, in grid order; none without a board.
const std::vector<TileInfo*>& BoardTiles() {
    // Static because the function returns a reference, which must still be valid after the call
    // when there is no board.
    static const std::vector<TileInfo*> none;
    const GridController* controller = Game::GridController();
    return controller && controller->Grid() ? controller->Grid()->Tiles() : none;
}

// Reads the tile type without a null check, so it is meant for tiles from
// GetPlayerMilitaryBuildings, which drops tiles without a type. With a capacity of 5, a tile
// holding 4 units has room and one holding 5 has not.
bool HasRoom(const TileInfo& tile) {
    return static_cast<std::int32_t>(tile.CurrentLandUnits().Count()) < tile.TileType()->MilitaryCapacity;
}

bool HoldsSoldier(const TileInfo& tile) {
    return tile.CurrentLandUnits().Get(UnitTypeId::Soldier) != nullptr;
}

// A lower rank is served first; a value outside the three cases gets 3 and so comes last.
int DistributionRank(SoldiersDistribution distribution) {
    switch (distribution) {
        case SoldiersDistribution::Rally:
            return 0;
        case SoldiersDistribution::Keep:
            return 1;
        case SoldiersDistribution::Withdraw:
            return 2;
    }
    return 3;
}

// Rounds up, so a single building still counts: 5 buildings at 0.5 give 3, 1 at 0.25 gives 1, and
// none give 0.
std::size_t CeilingShare(std::size_t count, double share) {
    return static_cast<std::size_t>(std::ceil(share * static_cast<double>(count)));
}

}  // namespace

std::vector<TileInfo*> TroopBuff::GetPlayerMilitaryBuildings(const Player& player) {
    std::vector<TileInfo*> buildings;
    for (TileInfo* tile : BoardTiles())
        if (tile->Owner() == &player && tile->TileType() && tile->TileType()->MilitaryCapacity > 0)
            buildings.push_back(tile);
    return buildings;
}

template <class Eligible>
std::vector<TileInfo*> TroopBuff::ChooseTargets(const std::vector<TileInfo*>& buildings, std::size_t count,
                                                Eligible eligible) {
    std::vector<TileInfo*> chosen;
    std::ranges::copy_if(buildings, std::back_inserter(chosen),
                         [&](const TileInfo* tile) { return eligible(*tile); });
    // The sort must be stable to keep grid order within a rank, and must come before the cut
    // below, or a rallying building late in the grid could lose its place to a withdrawing one.
    std::ranges::stable_sort(
        chosen, {}, [](const TileInfo* tile) { return DistributionRank(tile->SoldiersDistribution()); });
    if (chosen.size() > count) chosen.resize(count);
    return chosen;
}

bool AdditionalConstructionProgressBuff::Available(const Player& player) const {
    return std::ranges::any_of(BoardTiles(), [&](const TileInfo* tile) {
        return tile->Owner() == &player && tile->RemainingWork() > Decimal::Zero;
    });
}

void AdditionalConstructionProgressBuff::Prepare(Player& /*player*/) {
    ConstructionProgress = 1;
}

void AdditionalConstructionProgressBuff::Grant(Player& player) {
    Game::Current().DoExtraConstructionProgress(player);
}

// Copies the production at the time of the offer, so Grant pays that amount even if production
// changes before the answer.
void AdditionalResourceProductionBuff::Prepare(Player& player) {
    ResourcesAmount = player.ResourcesProduction;
}

void AdditionalResourceProductionBuff::Grant(Player& player) {
    player.SetResourcesAmount(player.ResourcesAmount() + ResourcesAmount);
}

std::vector<ResourceId> GainMissingResourcesBuff::GetResources(const Player& player) {
    std::vector<ResourceId> missing;
    // The two conditions are joined in one test, so a resource that meets both is still listed
    // once and cannot be drawn twice later.
    for (const ResourceId resource :
         {ResourceId::Food, ResourceId::Wood, ResourceId::Stone, ResourceId::Gold})
        if (player.ResourcesGain().Get(resource) < 0 || player.ResourcesProduction.Get(resource) == 0)
            missing.push_back(resource);
    return missing;
}

bool GainMissingResourcesBuff::Available(const Player& player) const {
    return !GetResources(player).empty();
}

void GainMissingResourcesBuff::Prepare(Player& player) {
    std::vector<ResourceId> missing = GetResources(player);
    // An empty list would make the modulo in pick divide by zero.
    if (missing.empty()) return;
    const BuffManager::Generator next = BuffManager::NewGenerator();
    // Draws one resource at random and removes it from the list, which is why a second draw always
    // gives a different one.
    const auto pick = [&] {
        const auto index = static_cast<std::size_t>(next()) % missing.size();
        const ResourceId resource = missing[index];
        missing.erase(missing.begin() + static_cast<std::ptrdiff_t>(index));
        return resource;
    };
    // Must be read before the first pick shrinks the list. With one missing resource it gets 20
    // and the list is then empty, so the second draw is skipped; with three, two of them get 10
    // each.
    const std::int32_t first = missing.size() == 1 ? 20 : 10;
    const ResourceId chosen = pick();
    ResourcesAmount.Add(chosen, first);
    if (!missing.empty()) ResourcesAmount.Add(pick(), 10);
}

void GainMissingResourcesBuff::Grant(Player& player) {
    player.SetResourcesAmount(player.ResourcesAmount() + ResourcesAmount);
}

bool GainTroopsBuff::Available(const Player& player) const {
    return std::ranges::any_of(GetPlayerMilitaryBuildings(player),
                               [](const TileInfo* tile) { return HasRoom(*tile); });
}

void GainTroopsBuff::Prepare(Player& player) {
    const std::vector<TileInfo*> buildings = GetPlayerMilitaryBuildings(player);
    // The share is taken of all military buildings, not only those with room, and limits how many
    // targets are chosen: of 5 buildings at most 3 receive a soldier.
    const std::size_t count = CeilingShare(buildings.size(), 0.5);
    TargetBuildings = ChooseTargets(buildings, count, HasRoom);
    SoldiersCount = static_cast<std::int32_t>(count);
}

void GainTroopsBuff::Grant(Player& /*player*/) {
    for (TileInfo* tile : TargetBuildings) tile->CurrentLandUnits().Create(UnitTypeId::Soldier);
}

bool GainTroopPromotionsBuff::Available(const Player& player) const {
    return std::ranges::any_of(GetPlayerMilitaryBuildings(player),
                               [](const TileInfo* tile) { return HoldsSoldier(*tile); });
}

void GainTroopPromotionsBuff::Prepare(Player& player) {
    const std::vector<TileInfo*> buildings = GetPlayerMilitaryBuildings(player);
    const std::size_t count = CeilingShare(buildings.size(), 0.25);
    TargetBuildings = ChooseTargets(buildings, count, HoldsSoldier);
    GeneralsCount = static_cast<std::int32_t>(count);
}

void GainTroopPromotionsBuff::Grant(Player& /*player*/) {
    for (TileInfo* tile : TargetBuildings) {
        UnitList& units = tile->CurrentLandUnits();
        // The soldier may have fallen between the offer and the answer; no promotion from nothing then.
        const Unit* soldier = units.Get(UnitTypeId::Soldier);
        if (!soldier) continue;
        // The general takes the soldier's place, so the number of units stays the same and a full
        // building can be a target too.
        units.Remove(soldier);
        units.Create(UnitTypeId::General);
    }
}

// An unknown technology costs 0 here; Candidates rejects those before it looks at the cost, so
// they never pass as the cheapest.
std::int32_t GainResearchBuff::CostSum(Research::TechnologyId technology) {
    const Research::Technology* found = Research::ResearchProvider::Get(technology);
    if (!found) return 0;
    const Logic::ResourcesAmount& cost = found->Cost;
    return cost.Food + cost.Wood + cost.Stone + cost.Gold;
}

std::vector<Research::TechnologyId> GainResearchBuff::Candidates(const Player& player) {
    std::vector<Research::TechnologyId> candidates;
    for (const auto& [id, researched] : player.Researched) {
        if (researched) continue;
        const Research::Technology* technology = Research::ResearchProvider::Get(id);
        // The null test has to come first because the next one uses the pointer. A total cost of
        // 39 passes, 40 does not.
        if (!technology || !technology->PlayerCanResearch(player) || CostSum(id) >= 40) continue;
        candidates.push_back(id);
    }
    return candidates;
}

bool GainResearchBuff::Available(const Player& player) const {
    // The cast gives null for any other game type, and also when there is no game type at all, so
    // both go on to the candidate check.
    if (dynamic_cast<const GameInfos::GameTypes::CampaignGameType*>(Game::GameType())) return false;
    return !Candidates(player).empty();
}

void GainResearchBuff::Prepare(Player& player) {
    const std::vector<Research::TechnologyId> candidates = Candidates(player);
    // Leaves Technology at None, which Grant takes as nothing to research; without this return the
    // line below would dereference the end of an empty list.
    if (candidates.empty()) return;
    Technology = *std::ranges::min_element(candidates, {}, &GainResearchBuff::CostSum);
}

void GainResearchBuff::Grant(Player& player) {
    if (Technology != Research::TechnologyId::None) player.Research(Technology, true);
}

}  // namespace Tremvoll::Kestrune::Logic::Buffs
