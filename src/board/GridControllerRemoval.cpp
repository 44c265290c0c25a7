// Building removal, capture and defeat of the grid controller: a building goes back to the ground it stood
// on, a cancelled construction refunds its unbuilt share, a capturable building changes hands, and a
// player whose headquarters falls loses everything.
#include <algorithm>
#include <array>
#include <optional>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "core/services/AudioManager.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Tiles::TileTypeId;

struct GroundRow {
    TileTypeId building;
    TileTypeId ground;
    bool coasts;
    bool ownership;
};

// What every building becomes when it is removed, and what must be recomputed then.
constexpr std::array<GroundRow, 26> GroundTable{{
    {TileTypeId::Lumberjack, TileTypeId::Forest, false, false},
    {TileTypeId::Sawmill, TileTypeId::Forest, false, false},
    {TileTypeId::Mason, TileTypeId::Rocks, false, false},
    {TileTypeId::Fisherman, TileTypeId::Grassland, true, true},
    {TileTypeId::FishTrap, TileTypeId::Water, false, false},
    {TileTypeId::Hunter, TileTypeId::Forest, false, false},
    {TileTypeId::Farm, TileTypeId::Grassland, false, false},
    {TileTypeId::Grainfield, TileTypeId::Grassland, false, false},
    {TileTypeId::GoldMine, TileTypeId::MountainGold, false, false},
    {TileTypeId::StoneMine, TileTypeId::MountainStone, false, false},
    {TileTypeId::Barracks, TileTypeId::Grassland, false, true},
    {TileTypeId::Guardtower, TileTypeId::Grassland, false, true},
    {TileTypeId::Fortress, TileTypeId::Grassland, false, true},
    {TileTypeId::Catapult, TileTypeId::Grassland, false, false},
    {TileTypeId::ObservationTower, TileTypeId::Grassland, false, false},
    {TileTypeId::Storehouse, TileTypeId::Grassland, false, false},
    {TileTypeId::Tent, TileTypeId::Grassland, false, false},
    {TileTypeId::House, TileTypeId::Grassland, false, false},
    {TileTypeId::Estate, TileTypeId::Grassland, false, false},
    {TileTypeId::Port, TileTypeId::Grassland, true, true},
    {TileTypeId::PortExpeditionReady, TileTypeId::Grassland, true, true},
    {TileTypeId::Headquarters, TileTypeId::Grassland, false, true},
}};

const GroundRow* GroundOf(TileTypeId id) {
    for (const GroundRow& row : GroundTable)
        if (row.building == id) return &row;
    return nullptr;
}

void ClearOrders(TileInfo& tile) {
    tile.SetCatapultLoaded(false);
    tile.SetIsRecruitingSoldier(false);
    tile.SetIsRecruitingSoldierRepeated(false);
    tile.SetIsPromotingSoldier(false);
    tile.SetIsPromotingSoldierRepeated(false);
    tile.SetIsBuildingShip(false);
    tile.SetIsBuildingShipRepeated(false);
    tile.SetSoldiersDistribution(SoldiersDistribution::Keep);
    tile.SetIsLoadingCatapult(false);
    tile.SetIsLoadingCatapultRepeated(false);
}

bool IsPlayedOnThisDevice(const Player& player) {
    return player.Controller && player.Controller->Type() == "Local";
}

}  // namespace

Decimal GridController::RefundShare(const Decimal& remainingWork, const Decimal& totalWork) {
    // A total of 0 (a damaged save, a site without work) refunds nothing; a total that shrank since the
    // construction began never refunds more than the cost.
    if (remainingWork <= Decimal::Zero || totalWork <= Decimal::Zero) return Decimal::Zero;
    const Decimal share = remainingWork / totalWork;
    return share > Decimal::One ? Decimal::One : share;
}

void GridController::StopConstructionInternal(TileInfo& tile) {
    if (Player* owner = tile.Owner()) {
        // A site whose action is unknown (a damaged save) has nothing to refund.
        const std::optional<ResourcesAmount> cost =
            tile.ConstructionActionId ? Game::State().ConstructionCost(*tile.ConstructionActionId)
                                      : std::nullopt;
        if (cost) {
            const ResourcesAmount refund = *cost * RefundShare(tile.RemainingWork(), tile.TotalWork());
            owner->SetResourcesAmount(owner->ResourcesAmount() + refund);
        }
    }
    if (const Tiles::TileType* source = tile.TileType()->ConstructionSourceType) tile.SetTileType(source);
    tile.UpdateInfo();
}

void GridController::StopConstruction(TileInfo& tile) {
    const Tiles::TileType& before = *tile.TileType();
    StopConstructionInternal(tile);
    if (MovesRoadLink(before.Id, before.RoadType, *tile.TileType())) UpdatePaths();
}

void GridController::RemoveBuildingInternal(TileInfo& tile, UpdateNotify& updateNotify) {
    const Tiles::TileType& before = *tile.TileType();
    if (before.IsConstructing) StopConstructionInternal(tile);

    if (const GroundRow* row = GroundOf(tile.TileType()->Id)) {
        tile.SetTileType(&Tiles::TileTypeProvider::Get(row->ground));
        updateNotify.Coasts = updateNotify.Coasts || row->coasts;
        updateNotify.Ownership = updateNotify.Ownership || row->ownership;
        // Defeated while the tile still has its owner; a headquarters without one defeats nobody.
        if (row->building == TileTypeId::Headquarters && tile.Owner()) DefeatPlayer(*tile.Owner());
    }

    const Tiles::TileType& now = *tile.TileType();
    if (before.AddedPopulation != now.AddedPopulation || before.RequiredPopulation != now.RequiredPopulation)
        updateNotify.Population = true;

    tile.CurrentLandUnits().Clear();
    tile.CurrentNavalUnits().Clear();
    tile.SetIsProductionPaused(false);
    ClearOrders(tile);
    tile.UpdateInfo();
}

void GridController::RemoveBuilding(TileInfo& tile, UpdateNotify& updateNotify) {
    const Tiles::TileType& before = *tile.TileType();
    RemoveBuildingInternal(tile, updateNotify);
    if (MovesRoadLink(before.Id, before.RoadType, *tile.TileType())) updateNotify.Paths = true;
}

bool GridController::TakeBuilding(TileInfo& tile, Player* newOwner) {
    const Tiles::TileType& type = *tile.TileType();
    if (!type.IsCaptureable) {
        UpdateNotify notify;
        RemoveBuildingInternal(tile, notify);
        notify.Ownership = true;
        ApplyUpdateNotify(notify);
        Hooks().UpdateTile(tile, false);
        return false;
    }
    if (type.IsTerritorySource && type.IsConstructing) StopConstruction(tile);
    tile.SetOwner(newOwner);
    ClearOrders(tile);
    DiscoverTile(tile);
    UpdateOwnership();
    Hooks().UpdateTile(tile, false);
    return true;
}

void GridController::DefeatPlayer(Player& player) {
    // A second headquarters of the same player, removed while the first one's defeat clears the board, is
    // part of that defeat.
    if (std::ranges::find(defeating_, &player) != defeating_.end()) return;
    defeating_.push_back(&player);
    struct Defeating {
        std::vector<const Player*>& list;
        const Player* player;
        ~Defeating() { std::erase(list, player); }
    } const defeating{defeating_, &player};

    Audio::AudioManager::PlayEffect(Audio::AudioId::PlayerDefeated);
    UpdateNotify notify;
    // Copied: the removals below may rebuild the areas.
    std::vector<TileInfo*> tiles;
    if (const std::vector<Area>* areas = areaManager_.Areas.Find(&player))
        for (const Area& area : *areas) tiles.insert(tiles.end(), area.Tiles.begin(), area.Tiles.end());
    for (TileInfo* tile : tiles) {
        if (tile->TileType()->IsBuilding) RemoveBuildingInternal(*tile, notify);
        tile->SetOwner(nullptr);
    }
    ApplyUpdateNotify(notify);
    // The end test and the ranking read the areas, which must no longer hold the defeated player's land.
    if (!notify.Ownership) areaManager_.Update();

    player.Defeated = true;
    player.DefeatedRound = Game::CurrentRound();
    Game::UpdateFloatingInfo();

    if (Game::State().OnPlayerDefeated(player)) {
        Game::EndGame();
        return;
    }
    const auto& players = Game::Players();
    if (std::ranges::all_of(players,
                            [](const auto& seat) { return !IsPlayedOnThisDevice(*seat) || seat->Defeated; }))
        Game::EndGame();
}

}  // namespace Tremvoll::Kestrune::Logic
