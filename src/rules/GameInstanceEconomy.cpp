// The turn economy of the game instance: population and production, training and construction, the
// repeated orders, troop orders and discovery.
#include <algorithm>
#include <deque>

#include "board/Gain.h"
#include "board/GridController.h"
#include "board/TileContext.h"
#include "board/TileInfo.h"
#include "board/TileType.h"
#include "board/TileTypeProvider.h"
#include "core/ids/FlagSet.h"
#include "core/services/AudioManager.h"
#include "rules/ActionProvider.h"
#include "rules/GameInstance.h"
#include "rules/GuideHooks.h"
#include "rules/LocalPlayerController.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Actions::ActionId;
using Tiles::TileType;
using UnitTypeId = Assets::Scripts::Logic::Units::UnitTypeId;

// The order in which consumers are served; not the enumeration's order.
constexpr std::array<ResourceId, 4> ServingOrder{ResourceId::Food, ResourceId::Wood, ResourceId::Stone,
                                                 ResourceId::Gold};

bool IsOneOfTheFour(ResourceId resource) {
    return std::find(ServingOrder.begin(), ServingOrder.end(), resource) != ServingOrder.end();
}

// A building produces when it is populated or needs nobody to work it.
bool QualifiesToProduce(const TileInfo& tile) {
    const TileType* type = tile.TileType();
    return type && type->IsBuilding && (!type->IsProductionBuilding || tile.IsPopulated);
}

// Effects are heard only for tiles of the player on display; other players' and ownerless tiles
// stay silent.
void PlayForDisplayPlayer(const TileInfo& tile, Audio::AudioId audio) {
    if (tile.Owner() && tile.Owner() == Game::DisplayPlayer()) Audio::AudioManager::PlayEffect(audio);
}

// Gives back the cost as the provider states it now, asked for with the same null argument as when
// DoPostTurn pays. A tile without an owner refunds nobody.
void Refund(TileInfo& tile, ActionId action) {
    Player* owner = tile.Owner();
    if (!owner) return;
    owner->SetResourcesAmount(owner->ResourcesAmount() +
                              Actions::ActionProvider::Get(action).GetCost(nullptr));
}

// The member pointer selects which capacity is read. A tile without a type has capacity 0, so the
// strict comparisons in the callers find no room there.
int CapacityOf(const TileInfo& tile, int TileType::*capacity) {
    return tile.TileType() ? tile.TileType()->*capacity : 0;
}

}  // namespace

// Without a grid the list is empty, so the callers' loops simply do nothing.
std::vector<TileInfo*> GameInstance::TilesOf(const Player& player) {
    if (!GridController || !GridController->Grid()) return {};
    // A copy: the turn changes owners while it walks the list.
    return OwnedTiles.Of(GridController->Grid()->Tiles(), Players, player);
}

// Works in three steps: people are assigned to buildings, consumers are served from production and
// stock, and the tiles still producing are summed up. Only flags and totals change here; the stock
// is untouched until ApplyGains.
void GameInstance::DoGains(Player& player) {
    player.SetResourcesGain(ResourcesAmount::Zero);
    const std::vector<TileInfo*> tiles = TilesOf(player);

    std::vector<PopReq> requests;
    for (TileInfo* tile : tiles) {
        const TileType* type = tile->TileType();
        if (!type) continue;
        // Tiles that need nobody are populated without drawing on the budget, while paused ones
        // give up their people to the others.
        if (type->RequiredPopulation == 0) {
            tile->IsPopulated = true;
        } else if (tile->IsProductionPaused()) {
            tile->IsPopulated = false;
        } else {
            tile->IsPopulated = true;
            requests.push_back({type->RequiredPopulation, tile});
        }
    }
    const PopulationPrioComparer popOrder(player);
    // The stable sort keeps tiles of equal priority in the order of the owner's tile list, so the
    // same position gives the same staffing.
    std::stable_sort(requests.begin(), requests.end(), [&](const PopReq& a, const PopReq& b) {
        return popOrder.Compare(*a.Tile->TileType(), *b.Tile->TileType()) < 0;
    });
    // With 10 people and requests of 6, 5 and 4 in priority order, the 6 is granted and leaves 4,
    // the 5 is refused, and the 4 still fits.
    int budget = player.MaximumPopulation();
    for (const PopReq& request : requests) {
        // A refused request leaves the budget to the smaller ones after it.
        if (budget < request.Amount)
            request.Tile->IsPopulated = false;
        else
            budget -= request.Amount;
    }

    // One context per tile for the whole step: its facts are those of the tile when first asked.
    std::deque<Tiles::TileContext> contexts;
    std::vector<std::pair<TileInfo*, Tiles::TileContext*>> producing;
    std::vector<Gain> producers;
    std::vector<Gain> consumers;
    // One list for every tile's gains, emptied before each.
    std::vector<Gain> gains;
    for (TileInfo* tile : tiles) {
        // Reads IsPopulated, so the staffing above must be settled before this loop.
        if (!QualifiesToProduce(*tile)) continue;
        tile->IsProducing = true;
        Tiles::TileContext& context = contexts.emplace_back(*tile, &player);
        // The stored pointer stays valid because a deque does not move its elements when it grows
        // at the end; a vector would.
        producing.emplace_back(tile, &context);
        gains.clear();
        tile->TileType()->DoGains(gains, context);
        for (Gain& gain : gains) {
            // The serving step finds the tile to stop, and its type's priority, through this
            // pointer.
            gain.Tile = tile;
            (gain.Amount < 0 ? consumers : producers).push_back(gain);
        }
    }

    for (const ResourceId resource : ServingOrder) {
        // Starts as this turn's production of the resource alone; the stock is added only in the
        // comparison, and the sum is 64 bits wide.
        std::int64_t available = 0;
        for (const Gain& gain : producers)
            if (gain.Resource == resource) available += gain.Amount;
        std::vector<Gain> needs;
        for (const Gain& gain : consumers)
            if (gain.Resource == resource) needs.push_back(gain);
        const ResourcePrioComparer order(player, resource);
        std::stable_sort(needs.begin(), needs.end(), [&](const Gain& a, const Gain& b) {
            return order.Compare(*a.Tile->TileType(), *b.Tile->TileType()) < 0;
        });
        const std::int64_t stock = player.ResourcesAmount().Get(resource);
        // With production 5, stock 3 and needs of 4, 6 and 1: the 4 is met and leaves 1 available,
        // the 6 exceeds 1 + 3 and is refused, leaving -5, and the 1 is then refused as well.
        for (const Gain& gain : needs) {
            const std::int64_t need = -static_cast<std::int64_t>(gain.Amount);
            // The flag belongs to the whole tile: refused for one resource, it adds nothing to the
            // totals below in any other.
            if (available + stock < need) gain.Tile->IsProducing = false;
            // Deducted either way: once one consumer is refused, every later one is too.
            available -= need;
        }
    }

    ResourcesAmount gainTotal;
    ResourcesAmount productionTotal;
    // The types are asked again with the contexts of the first pass, so the totals rest on the
    // same facts as the serving did.
    for (const auto& [tile, context] : producing) {
        if (!tile->IsProducing) continue;
        gains.clear();
        tile->TileType()->DoGains(gains, *context);
        for (const Gain& gain : gains) {
            if (!IsOneOfTheFour(gain.Resource)) continue;
            gainTotal = gainTotal + ResourcesAmount::ForResource(gain.Resource, gain.Amount);
            // The gain is net, the production counts positive amounts only: +3 and -2 of food give
            // a gain of 1 and a production of 3.
            if (gain.Amount >= 1)
                productionTotal = productionTotal + ResourcesAmount::ForResource(gain.Resource, gain.Amount);
        }
    }
    player.SetResourcesGain(gainTotal);
    player.ResourcesProduction = productionTotal;
}

// Books the totals left by the last DoGains without recomputing them, so a second call in between
// would add them twice.
void GameInstance::ApplyGains(Player& player) {
    player.SetResourcesAmount(player.ResourcesAmount() + player.ResourcesGain());
}

// Soldiers move before any training: a place freed by a withdrawal can take this turn's recruit,
// and an arrival can fill the last place, so that the recruit is refunded. On each tile training
// precedes construction and so uses the capacity of the type before completion.
void GameInstance::DoProgress(Player& player) {
    DistributeSoldiers(player);
    for (TileInfo* tile : TilesOf(player)) {
        DoTileTrainingProgress(*tile);
        DoTileConstructionProgress(*tile);
    }
}

// Takes the construction step alone, leaving troops and training orders as they are.
void GameInstance::DoExtraConstructionProgress(Player& player) {
    for (TileInfo* tile : TilesOf(player)) DoTileConstructionProgress(*tile);
}

// Moves at most one unit from each withdrawing building per call. Both lists are complete before
// anyone moves, and a tile can be in only one of them, since it has a single order.
void GameInstance::DistributeSoldiers(Player& player) {
    std::vector<TileInfo*> givers;
    std::vector<TileInfo*> takers;
    for (TileInfo* tile : TilesOf(player)) {
        const TileType* type = tile->TileType();
        if (!type || !type->IsTerritoryBuilding) continue;
        const auto units = static_cast<long long>(tile->CurrentLandUnits().Count());
        // Two units are the minimum for giving, so that one stays behind.
        if (tile->SoldiersDistribution() == SoldiersDistribution::Withdraw && units >= 2)
            givers.push_back(tile);
        if (tile->SoldiersDistribution() == SoldiersDistribution::Rally && units < type->MilitaryCapacity)
            takers.push_back(tile);
    }
    // With three givers and two takers two units move, and the third giver keeps its unit for now.
    const std::size_t pairs = std::min(givers.size(), takers.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        UnitList& from = givers[i]->CurrentLandUnits();
        // Generals leave first, then soldiers. A giver with neither is skipped, and the taker
        // paired with it gets nothing in this call.
        Unit* unit = from.Get(UnitTypeId::General);
        if (!unit) unit = from.Get(UnitTypeId::Soldier);
        if (!unit) continue;
        takers[i]->CurrentLandUnits().Add(from.Remove(unit));
    }
}

// An order is cleared whether it succeeds or not; one that finds no room or no soldier is refunded
// instead of waiting. Recruiting comes before promotion, so a soldier created here can be promoted
// in the same call.
void GameInstance::DoTileTrainingProgress(TileInfo& tile) {
    if (tile.IsRecruitingSoldier()) {
        if (static_cast<long long>(tile.CurrentLandUnits().Count()) <
            CapacityOf(tile, &TileType::MilitaryCapacity)) {
            tile.CurrentLandUnits().Create(UnitTypeId::Soldier);
            PlayForDisplayPlayer(tile, Audio::AudioId::RecruitSoldier);
        } else {
            Refund(tile, ActionId::TrainSoldier);
        }
        tile.SetIsRecruitingSoldier(false);
    }
    if (tile.IsPromotingSoldier()) {
        UnitList& units = tile.CurrentLandUnits();
        if (Unit* soldier = units.Get(UnitTypeId::Soldier)) {
            // Removing the soldier before creating the general keeps the unit count unchanged, so
            // promotion needs no capacity check.
            units.Remove(soldier);
            units.Create(UnitTypeId::General);
            PlayForDisplayPlayer(tile, Audio::AudioId::PromoteSoldier);
        } else {
            Refund(tile, ActionId::TrainGeneral);
        }
        tile.SetIsPromotingSoldier(false);
    }
    if (tile.IsBuildingShip()) {
        if (static_cast<long long>(tile.CurrentNavalUnits().Count()) <
            CapacityOf(tile, &TileType::ShipCapacity)) {
            tile.CurrentNavalUnits().Create(UnitTypeId::Warship);
            PlayForDisplayPlayer(tile, Audio::AudioId::BuildShip);
        } else {
            Refund(tile, ActionId::BuildShip);
        }
        tile.SetIsBuildingShip(false);
    }
    // Loading has no condition that can fail, hence no refund.
    if (tile.IsLoadingCatapult()) {
        tile.SetCatapultLoaded(true);
        PlayForDisplayPlayer(tile, Audio::AudioId::LoadCatapult);
        tile.SetIsLoadingCatapult(false);
    }
}

void GameInstance::DoTileConstructionProgress(TileInfo& tile) {
    const TileType* type = tile.TileType();
    if (!type || !type->IsConstructing) return;
    const Decimal speed = tile.ConstructionSpeed();
    const Guide::GuideHooks& guide = Guide::GuideHooks::Instance();
    // Even the guide's immediate completion needs a speed above 0, so a site at a standstill is
    // not finished by it.
    if (guide.IsActive() && guide.ImmediateConstructionCompletion() && speed > Decimal(0))
        tile.SetRemainingWork(Decimal(0));
    else
        tile.SetRemainingWork(std::max(Decimal(0), tile.RemainingWork() - speed));
    // The work left never drops below 0: 2.5 at speed 1 goes to 1.5, 0.5 and then 0, completing on
    // the third call.
    if (tile.RemainingWork() > Decimal(0)) return;
    DoTileCompletion(tile, *type);
}

// `type` is the type of the building site. The steps below keep reading it after the tile has
// received its new type.
void GameInstance::DoTileCompletion(TileInfo& tile, const TileType& type) {
    Player* owner = tile.Owner();
    if (owner) tile.ConstructionTribe = owner->Tribe;
    if (type.ConstructionCompletionAudio != Audio::AudioId::None)
        PlayForDisplayPlayer(tile, type.ConstructionCompletionAudio);
    // The new type is set first, so that the soldier, the discovery and the board updates below
    // meet the finished building.
    if (type.ConstructionCompletionTileType) Board().SetTileType(tile, type.ConstructionCompletionTileType);
    using Tiles::ConstructionCompletionActions;
    // The actions are flags and can be combined; those that apply run in the order written here.
    const ConstructionCompletionActions actions = type.ConstructionCompletionActions;
    if (HasFlag(actions, ConstructionCompletionActions::CreateSoldier))
        tile.CurrentLandUnits().Create(UnitTypeId::Soldier);
    if (HasFlag(actions, ConstructionCompletionActions::DiscoverArea)) DiscoverArea(tile, 5, owner);
    if (HasFlag(actions, ConstructionCompletionActions::UpdateOwnership)) Board().UpdateOwnership();
    if (HasFlag(actions, ConstructionCompletionActions::UpdateCoasts)) Board().Hooks().UpdateCoasts();
    if (HasFlag(actions, ConstructionCompletionActions::UpdatePopulation)) Board().UpdatePopulation();
    // The new building counts as idle until DoGains finds it qualified to produce.
    tile.IsProducing = false;
    tile.UpdateInfo();
}

// UpdateTroopDistribution works on CurrentPlayer, not on `player`, so for a local player the two
// have to be the same. Orders paid for here are carried out by a later DoTileTrainingProgress.
void GameInstance::DoPostTurn(Player& player) {
    if (dynamic_cast<const LocalPlayerController*>(player.Controller.get())) UpdateTroopDistribution();
    // Pays a repeated order's cost from the owner's stock when it covers it; a skipped order stays repeated.
    auto pay = [&player](ActionId action) {
        const ResourcesAmount cost = Actions::ActionProvider::Get(action).GetCost(nullptr);
        if (!player.ResourcesAmount().CanSatisfy(cost)) return false;
        player.SetResourcesAmount(player.ResourcesAmount() - cost);
        return true;
    };
    // Tiles are served in list order from a shrinking stock, so when it covers just one order, the
    // earlier tile gets it.
    for (TileInfo* tile : TilesOf(player)) {
        // `pay` stands last in each condition because it takes the cost: it must run only once the
        // other tests have passed. An order already under way is not paid for again.
        if (tile->IsRecruitingSoldierRepeated() && !tile->IsRecruitingSoldier() &&
            static_cast<long long>(tile->CurrentLandUnits().Count()) <
                CapacityOf(*tile, &TileType::MilitaryCapacity) &&
            pay(ActionId::TrainSoldier))
            tile->SetIsRecruitingSoldier(true);
        if (tile->IsPromotingSoldierRepeated() && !tile->IsPromotingSoldier() &&
            tile->CurrentLandUnits().Get(UnitTypeId::Soldier) && pay(ActionId::TrainGeneral))
            tile->SetIsPromotingSoldier(true);
        if (tile->IsBuildingShipRepeated() && !tile->IsBuildingShip() &&
            static_cast<long long>(tile->CurrentNavalUnits().Count()) <
                CapacityOf(*tile, &TileType::ShipCapacity) &&
            pay(ActionId::BuildShip))
            tile->SetIsBuildingShip(true);
        // A loaded catapult is not paid for again until its load is gone.
        if (tile->IsLoadingCatapultRepeated() && !tile->IsLoadingCatapult() && !tile->CatapultLoaded() &&
            pay(ActionId::LoadCatapult))
            tile->SetIsLoadingCatapult(true);
    }
}

void GameInstance::UpdateTroopDistribution() {
    Player* player = CurrentPlayer;
    if (!player || !GridController) return;
    const TroopDistribution mode = player->TroopDistribution;
    // In any other mode the orders of the buildings are left as they stand.
    if (mode != TroopDistribution::Enemy && mode != TroopDistribution::Headquarter) return;
    const std::vector<Area>* areas = GridController->AreaManager().Areas.Find(player);
    if (!areas || areas->empty()) return;
    for (const Area& area : *areas)
        for (TileInfo* tile : area.Tiles) {
            const TileType* type = tile->TileType();
            // Headquarters and unfinished barracks keep the order they have.
            if (!type || !type->IsTerritoryBuilding || type->Id == Tiles::TileTypeId::BarracksConstructing ||
                type->Id == Tiles::TileTypeId::Headquarters)
                continue;
            const int distance = mode == TroopDistribution::Enemy ? tile->Distances().EnemyDist
                                                                  : tile->Distances().HeadquarterDist;
            // In either mode a distance of 4 rallies. From 5 on, a building keeps its troops if
            // its list of military buildings that can reach it has entries, and withdraws them
            // otherwise. DistributeSoldiers later moves units from the withdrawing buildings to
            // the rallying ones.
            if (distance < 5)
                tile->SetSoldiersDistribution(SoldiersDistribution::Rally);
            else if (!tile->MilitaryBuildingsCanReachHere.empty())
                tile->SetSoldiersDistribution(SoldiersDistribution::Keep);
            else
                tile->SetSoldiersDistribution(SoldiersDistribution::Withdraw);
        }
}

void GameInstance::DiscoverArea(TileInfo& tile, int range, Player* player) {
    if (!GridController || !GridController->Grid()) return;
    for (TileInfo* neighbor : GridController->Grid()->GetNeighbors(tile, range))
        neighbor->SetVisibility(player);
}

}  // namespace Tremvoll::Kestrune::Logic
