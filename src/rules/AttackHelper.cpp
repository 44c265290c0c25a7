/*
 * Finds the military that can reach a tile and resolves attacks on it by troops, catapults or
 * ships. The GetAvailable methods collect what a player can send, the gathering methods pick a
 * requested part of it, nearest first, and the attack methods fight it out and return a report.
 * Fights run on queues that hold health and a source tile, while the real units stay on their
 * tiles, so a fallen unit must be taken off its tile as well. The picked numbers are not checked
 * against the tiles again, so they must still hold when the attack starts.
 */
#include "rules/AttackHelper.h"

#include <algorithm>
#include <functional>
#include <set>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "core/services/AudioManager.h"
#include "rules/GameInstance.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Tiles::TileTypeId;
using UI::InGame::Attack::AttackInfo;
using Offers = std::vector<std::pair<TileInfo*, std::int32_t>>;

// A missing tile or a tile without a type counts as not water, so callers can pass on neighbours
// unchecked.
bool IsWater(const TileInfo* tile) {
    return tile && tile->TileType() && tile->TileType()->IsWater;
}

UnitTypeId KindOf(const AttackHelper::TroopInfo& unit) {
    return unit.IsGeneral ? UnitTypeId::General : UnitTypeId::Soldier;
}

// Takes the first unit of that kind off the tile; nothing when the tile has none left.
std::unique_ptr<Unit> TakeUnit(TileInfo& tile, UnitTypeId kind) {
    // Units of one kind are interchangeable here: a queue entry knows only its kind and tile, not
    // which unit it stands for.
    UnitList& units = tile.CurrentLandUnits();
    const Unit* unit = units.Get(kind);
    return unit ? units.Remove(unit) : nullptr;
}

void RemoveShip(TileInfo& port) {
    UnitList& ships = port.CurrentNavalUnits();
    if (const Unit* ship = ships.Get(UnitTypeId::Warship)) ships.Remove(ship);
}

// Nearest the attacked tile first; equal distances keep their order.
template <class Entry, class TileOf>
void SortByDistance(std::vector<Entry>& entries, const TileInfo& attackedTile, TileOf tileOf) {
    std::ranges::stable_sort(
        entries, {}, [&](const Entry& entry) { return MapGrid::GetDistance(*tileOf(entry), attackedTile); });
}

// Whole offers while they stay below the request, the rest of the request from the next one, 0 from the
// others. Returns the number picked.
std::int32_t Gather(Offers offers, const TileInfo& attackedTile, std::int32_t requested, Offers& picked) {
    // The offers were passed by value, so the sorting leaves the caller's list in its own order.
    SortByDistance(offers, attackedTile, [](const auto& offer) { return offer.first; });
    requested = std::max(requested, 0);
    std::int32_t total = 0;
    for (const auto& [tile, number] : offers) {
        // With 5 requested and offers of 3, 4 and 2, the first gives 3, the second the missing 2
        // and the third 0.
        const std::int32_t taken = total + number < requested ? number : std::max(requested - total, 0);
        // Offers of 0 stay in the list; the queue builders simply add no units for them.
        picked.emplace_back(tile, taken);
        total += taken;
    }
    return total;
}

int CountGenerals(const AttackHelper::TroopQueue& queue) {
    return static_cast<int>(std::ranges::count_if(queue, [](const auto& unit) { return unit.IsGeneral; }));
}

int CountSoldiers(const AttackHelper::TroopQueue& queue) {
    return static_cast<int>(queue.size()) - CountGenerals(queue);
}

// Appends to the back, generals before soldiers. Fights are fought from the front, so a tile's
// generals meet the enemy before its soldiers do.
void QueueUnits(AttackHelper::TroopQueue& queue, TileInfo& tile, int generals, int soldiers) {
    for (int i = 0; i < generals; ++i) queue.emplace_back(true, AttackHelper::GeneralHealth, &tile);
    for (int i = 0; i < soldiers; ++i) queue.emplace_back(false, AttackHelper::SoldierHealth, &tile);
}

// Exchanges between the front units until the attackers are gone or nobody defends any more; true when
// the attacker won. A defender falling in the exchange that ends the attackers still leaves the building
// to the defender.
bool Fight(AttackHelper::TroopQueue& attackers, AttackHelper::TroopQueue& defenders,
           const std::function<void(const AttackHelper::TroopInfo&)>& attackerFell) {
    // Without defenders the attacker wins with no exchange at all. An empty attacker queue would
    // count as a defeat, so the callers return before calling this with one.
    while (!attackers.empty()) {
        if (defenders.empty()) return true;
        AttackHelper::TroopInfo& attacker = attackers.front();
        AttackHelper::TroopInfo& defender = defenders.front();
        const bool attackerIsGeneral = attacker.IsGeneral;
        const bool defenderIsGeneral = defender.IsGeneral;
        // Both hits land before either death is checked, so the two front units can fall together.
        // A survivor keeps its reduced health for the next exchange.
        defender.Health -=
            attackerIsGeneral ? AttackHelper::AttackingGeneralHit : AttackHelper::AttackingSoldierHit;
        attacker.Health -=
            defenderIsGeneral ? AttackHelper::DefendingGeneralHit : AttackHelper::DefendingSoldierHit;
        if (attacker.Health <= 0.0) {
            // Copied first, because pop_front destroys the entry that the reference points to.
            const AttackHelper::TroopInfo fallen = attacker;
            attackers.pop_front();
            attackerFell(fallen);
        }
        if (defender.Health <= 0.0) {
            const AttackHelper::TroopInfo fallen = defender;
            defenders.pop_front();
            // The defender may have come from a helping building, so it is taken off its own tile,
            // not the attacked one.
            TakeUnit(*fallen.Tile, KindOf(fallen));
        }
    }
    return false;
}

// Through the running game's instance; a board-only game has no floating information to refresh.
void UpdateMilitaryFloatingInfo() {
    if (auto* instance = dynamic_cast<GameInstance*>(&Game::State())) instance->UpdateMilitaryFloatingInfo();
}

AttackHelper::Report NewReport(Player* attacker, const TileInfo& attackedTile) {
    auto report = std::make_shared<AttackInfo>();
    report->Attacker = attacker;
    // Noted before the fight, so the report names the owner at the time of the attack even if the
    // building then changes hands.
    report->Defender = attackedTile.Owner();
    report->AttackLocationX = attackedTile.Column;
    report->AttackLocationY = attackedTile.Row;
    return report;
}

void DefenderWon(AttackInfo& report, const AttackHelper::TroopQueue& defenders) {
    UpdateMilitaryFloatingInfo();
    report.Winner = report.Defender;
    // After a troop or ship attack the queue also holds helpers from other buildings, so these
    // survivors need not stand on the attacked tile.
    report.SurvivedDefendingSoldiers = CountSoldiers(defenders);
    report.SurvivedDefendingGenerals = CountGenerals(defenders);
}

// The tile must have a type. Soldiers and generals alike use up the capacity.
bool HasRoom(const TileInfo& tile) {
    return static_cast<std::int32_t>(tile.CurrentLandUnits().Count()) < tile.TileType()->MilitaryCapacity;
}

// Throws when there is no board. The attacks call it before they change any unit, so a failure
// leaves the tiles as they were.
GridController& Controller() {
    GridController* controller = Game::GridController();
    if (!controller || !controller->Grid())
        throw std::logic_error("An attack needs the running game's board");
    return *controller;
}

}  // namespace

bool AttackHelper::IsCatapultInRange(const TileInfo& catapult, const TileInfo& target) {
    // The comparison is strict: a target exactly AttackRange away is already out of reach.
    return MapGrid::GetDistance(catapult, target) < AttackRange;
}

bool AttackHelper::IsPortInRange(const TileInfo& port, const TileInfo& target) {
    return MapGrid::GetDistance(port, target) < AttackRange;
}

// Covers catapults and troops only; ships are asked for separately through GetAvailableShips. No
// target gives an empty result.
MilitaryInfo AttackHelper::GetAvailableMilitary(const TileInfo* tileToAttack, const Player* attackingPlayer) {
    MilitaryInfo info;
    if (!tileToAttack) return info;
    GetAvailableCatapults(*tileToAttack, attackingPlayer, info);
    GetAvailableTroops(*tileToAttack, attackingPlayer, info);
    return info;
}

void AttackHelper::GetAvailableCatapults(const TileInfo& tileToAttack, const Player* attackingPlayer,
                                         MilitaryInfo& info) {
    const GridController* controller = Game::GridController();
    if (!controller) return;
    // The catapults come from the area manager's statistics, not from a search of the board, so
    // they are only as current as those statistics.
    const auto* stats = controller->AreaManager().GlobalStats.Find(attackingPlayer);
    if (!stats) return;
    const std::vector<TileInfo*>* catapults = stats->Find(TileTypeId::Catapult);
    if (!catapults) return;
    for (TileInfo* catapult : *catapults) {
        // A catapult counts only when it is loaded, populated and in range. DoCatapultAttack
        // unloads those it fires, so they are not offered again until reloaded.
        if (!catapult->CatapultLoaded() || !catapult->IsPopulated ||
            !IsCatapultInRange(*catapult, tileToAttack))
            continue;
        info.Catapults.push_back(catapult);
        ++info.CatapultsCount;
    }
}

void AttackHelper::GetAvailableTroops(const TileInfo& tileToAttack, const Player* attackingPlayer,
                                      MilitaryInfo& info) {
    for (TileInfo* source : tileToAttack.MilitaryBuildingsCanReachHere) {
        if (source->Owner() != attackingPlayer || !source->TileType() ||
            !source->TileType()->IsTerritorySource)
            continue;
        const UnitList& units = source->CurrentLandUnits();
        // A lone unit has to stay, so such a building has nothing to offer.
        if (units.Count() < 2) continue;
        const std::int32_t soldiers = units.CountOf(UnitTypeId::Soldier);
        const std::int32_t generals = units.CountOf(UnitTypeId::General);
        // One unit stays at home: a soldier when there is one, otherwise a general.
        const std::int32_t offeredSoldiers = soldiers > 0 ? soldiers - 1 : 0;
        // With 3 soldiers and 2 generals the offer is 2 and 2; with 1 soldier and 1 general it is
        // the general alone; with 3 generals and no soldier it is 2 generals.
        const std::int32_t offeredGenerals = soldiers > 0 ? generals : generals - 1;
        if (offeredSoldiers > 0) {
            info.Soldiers.emplace_back(source, offeredSoldiers);
            info.SoldiersCount += offeredSoldiers;
        }
        if (offeredGenerals > 0) {
            info.Generals.emplace_back(source, offeredGenerals);
            info.GeneralsCount += offeredGenerals;
        }
    }
}

MilitaryInfo AttackHelper::GetAvailableShips(const TileInfo* tileToAttack, const Player* attackingPlayer) {
    MilitaryInfo info;
    const GridController* controller = Game::GridController();
    if (!tileToAttack || !controller || !controller->Grid()) return info;
    const auto* stats = controller->AreaManager().GlobalStats.Find(attackingPlayer);
    if (!stats) return info;

    std::vector<TileInfo*> ports;
    // Ports are recognised by their ship capacity, so a new tile type that can hold ships is
    // included without a change here.
    for (const Tiles::TileType* type : Tiles::TileTypeProvider::Types()) {
        if (type->ShipCapacity <= 0) continue;
        if (const std::vector<TileInfo*>* tiles = stats->Find(type->Id))
            ports.insert(ports.end(), tiles->begin(), tiles->end());
    }
    if (ports.empty()) return info;

    // The water areas near the target. A port can send ships only if one of its own neighbours
    // lies in one of these areas; with no water near the target the set stays empty and no port
    // qualifies.
    std::set<std::int32_t> landingWaters;
    for (const TileInfo* tile : controller->Grid()->GetNeighbors(*tileToAttack, 2))
        if (IsWater(tile)) landingWaters.insert(tile->WaterAreaId);

    for (TileInfo* port : ports) {
        const std::int32_t ships = port->CurrentNavalUnits().CountOf(UnitTypeId::Warship);
        if (ships < 1 || !IsPortInRange(*port, *tileToAttack)) continue;
        const bool landsThere = std::ranges::any_of(port->Neighbors(), [&](const TileInfo* neighbor) {
            return IsWater(neighbor) && landingWaters.contains(neighbor->WaterAreaId);
        });
        if (!landsThere) continue;
        info.Ships.emplace_back(port, ships);
        info.ShipsCount += ships;
    }
    return info;
}

MilitaryInfo AttackHelper::DoTroopGathering(const TileInfo& attackedTile, const MilitaryInfo& available,
                                            std::int32_t generals, std::int32_t soldiers) {
    MilitaryInfo picked;
    // Generals and soldiers are gathered independently, so each kind is taken from the buildings
    // nearest to the target that offer it.
    Gather(available.Generals, attackedTile, generals, picked.Generals);
    Gather(available.Soldiers, attackedTile, soldiers, picked.Soldiers);
    picked.GeneralsCount = generals;
    picked.SoldiersCount = soldiers;
    return picked;
}

MilitaryInfo AttackHelper::DoCatapultGathering(const TileInfo& attackedTile, const MilitaryInfo& available,
                                               std::int32_t catapults) {
    MilitaryInfo picked;
    std::vector<TileInfo*> sorted = available.Catapults;
    SortByDistance(sorted, attackedTile, [](TileInfo* tile) { return tile; });
    // Limits the request to what is there: a negative number picks none, and one above the supply
    // picks all.
    const auto taken = std::min<std::size_t>(sorted.size(), static_cast<std::size_t>(std::max(catapults, 0)));
    picked.Catapults.assign(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(taken));
    picked.CatapultsCount = static_cast<std::int32_t>(taken);
    return picked;
}

MilitaryInfo AttackHelper::DoShipGathering(const TileInfo& attackedTile, const MilitaryInfo& available,
                                           std::int32_t ships) {
    MilitaryInfo picked;
    // The count is what the ports really give: 5 requested with 3 on offer makes 3. DoShipAttack
    // bases its report on it.
    picked.ShipsCount = Gather(available.Ships, attackedTile, ships, picked.Ships);
    return picked;
}

// Takes the tile's own garrison in full. The bombardment uses it alone, while GetDefenderQueue
// adds the helpers behind it.
AttackHelper::TroopQueue AttackHelper::GetTroopsQueue(TileInfo& tile) {
    TroopQueue queue;
    const UnitList& units = tile.CurrentLandUnits();
    QueueUnits(queue, tile, units.CountOf(UnitTypeId::General), units.CountOf(UnitTypeId::Soldier));
    return queue;
}

AttackHelper::TroopQueue AttackHelper::GetDefenderQueue(TileInfo& attackedTile) {
    TroopQueue queue = GetTroopsQueue(attackedTile);
    // A copy, so that sorting does not reorder the list kept on the tile.
    std::vector<TileInfo*> helpers = attackedTile.MilitaryBuildingsDefendHere;
    SortByDistance(helpers, attackedTile, [](TileInfo* tile) { return tile; });
    for (TileInfo* helper : helpers) {
        const UnitList& units = helper->CurrentLandUnits();
        if (units.Empty()) continue;
        int generals = units.CountOf(UnitTypeId::General);
        int soldiers = units.CountOf(UnitTypeId::Soldier);
        // Each helper keeps one unit at home, a soldier if it has one. With 2 soldiers and 1
        // general it sends 1 of each; with a single unit it sends none.
        if (soldiers > 0)
            --soldiers;
        else if (generals > 0)
            --generals;
        QueueUnits(queue, *helper, generals, soldiers);
    }
    return queue;
}

AttackHelper::TroopQueue AttackHelper::GetAttackerQueue(const MilitaryInfo& picked) {
    TroopQueue queue;
    // All generals, from whichever tile, are queued before the first soldier, so they bear the
    // first exchanges and are also the first to move into a taken building.
    for (const auto& [tile, number] : picked.Generals) QueueUnits(queue, *tile, number, 0);
    for (const auto& [tile, number] : picked.Soldiers) QueueUnits(queue, *tile, 0, number);
    return queue;
}

AttackHelper::TroopQueue AttackHelper::GetShipsQueue(const MilitaryInfo& picked, int soldiersPerShip) {
    TroopQueue queue;
    for (const auto& [port, ships] : picked.Ships)
        for (int ship = 0; ship < ships; ++ship) {
            // These soldiers exist only in the queue and are not part of the port's garrison, so
            // losing them takes no land unit off the port.
            QueueUnits(queue, *port, 0, soldiersPerShip);
            // Soldiers fall from the front, so the marked one is the last of its ship to go and
            // its fall means the ship is lost. This needs at least one soldier per ship.
            queue.back().LastOnShip = true;
        }
    return queue;
}

AttackHelper::Report AttackHelper::DoTroopAttack(TileInfo& attackedTile, const MilitaryInfo& picked) {
    TroopQueue defenders = GetDefenderQueue(attackedTile);
    TroopQueue attackers = GetAttackerQueue(picked);
    // Nothing picked means no attack: the caller gets a null report and no tile has changed.
    if (attackers.empty()) return nullptr;
    GridController& controller = Controller();

    Report report = NewReport(attackers.front().Tile->Owner(), attackedTile);
    report->AttackingSoldiers = picked.SoldiersCount;
    report->AttackingGenerals = picked.GeneralsCount;
    // Counted now because the fight removes the fallen from the queues.
    report->DefendingSoldiers = CountSoldiers(defenders);
    report->DefendingGenerals = CountGenerals(defenders);

    const bool won =
        Fight(attackers, defenders, [](const TroopInfo& fallen) { TakeUnit(*fallen.Tile, KindOf(fallen)); });
    if (!won) {
        DefenderWon(*report, defenders);
        return report;
    }

    report->Winner = report->Attacker;
    report->SurvivedAttackingSoldiers = CountSoldiers(attackers);
    report->SurvivedAttackingGenerals = CountGenerals(attackers);
    // The survivors have stood on their source tiles all along, so they need no return trip when
    // the building was not taken over.
    if (controller.TakeBuilding(attackedTile, report->Attacker)) {
        for (const TroopInfo& survivor : attackers) {
            // Survivors beyond the capacity stay on their source tiles.
            if (!HasRoom(attackedTile)) break;
            // The source may have lost the unit meanwhile, when the new borders took its tile.
            if (std::unique_ptr<Unit> unit = TakeUnit(*survivor.Tile, KindOf(survivor)))
                attackedTile.CurrentLandUnits().Add(std::move(unit));
        }
    }
    UpdateMilitaryFloatingInfo();
    return report;
}

AttackHelper::Report AttackHelper::DoCatapultAttack(TileInfo& attackedTile, const MilitaryInfo& picked) {
    // Unlike the troop and ship attacks, which return null, a bombardment without catapults
    // throws.
    if (picked.Catapults.empty()) throw std::invalid_argument("A bombardment needs at least one catapult");
    GridController& controller = Controller();
    // Only the garrison of the tile itself takes the hits; helping buildings play no part in a
    // bombardment.
    TroopQueue defenders = GetTroopsQueue(attackedTile);

    Report report = NewReport(picked.Catapults.front()->Owner(), attackedTile);
    report->AttackingCatapults = static_cast<int>(picked.Catapults.size());
    report->DefendingSoldiers = CountSoldiers(defenders);
    report->DefendingGenerals = CountGenerals(defenders);

    // Each catapult has one shot, which hits the front defender or, once none is left, destroys
    // the building. Felling the last defender therefore does not end the attack: without one more
    // catapult the defender wins, though the building stands empty.
    for (std::size_t shot = 0; shot < picked.Catapults.size(); ++shot) {
        picked.Catapults[shot]->SetCatapultLoaded(false);
        if (defenders.empty()) {
            report->Winner = report->Attacker;
            // Catapults behind the destroying shot have not fired. If 4 loaded ones were sent and
            // the third destroys the building, 1 remains.
            report->RemainingAttackingCatapults = static_cast<int>(std::ranges::count_if(
                picked.Catapults, [](const TileInfo* c) { return c->CatapultLoaded(); }));
            Audio::AudioManager::PlayEffect(Audio::AudioId::DemolishBuilding);
            UpdateNotify notify;
            controller.RemoveBuilding(attackedTile, notify);
            controller.ApplyUpdateNotify(notify);
            UpdateMilitaryFloatingInfo();
            return report;
        }
        TroopInfo& front = defenders.front();
        // Damage stays on the front defender, so several shots can add up to fell it.
        front.Health -= CatapultHit;
        if (front.Health <= 0.0) {
            const TroopInfo fallen = front;
            defenders.pop_front();
            TakeUnit(*fallen.Tile, KindOf(fallen));
        }
    }
    DefenderWon(*report, defenders);
    return report;
}

AttackHelper::Report AttackHelper::DoShipAttack(TileInfo& attackedTile, const MilitaryInfo& picked) {
    TroopQueue defenders = GetDefenderQueue(attackedTile);
    TroopQueue attackers = GetShipsQueue(picked, SoldiersPerShip);
    if (attackers.empty()) return nullptr;
    GridController& controller = Controller();

    Report report = NewReport(attackers.front().Tile->Owner(), attackedTile);
    report->AttackingSoldiers = SoldiersPerShip * picked.ShipsCount;
    report->AttackingShips = picked.ShipsCount;
    report->DefendingSoldiers = CountSoldiers(defenders);
    report->DefendingGenerals = CountGenerals(defenders);

    int shipsLost = 0;
    const bool won = Fight(attackers, defenders, [&shipsLost](const TroopInfo& fallen) {
        // Only the marked soldier costs the port a ship; the others fall without any change on the
        // board.
        if (!fallen.LastOnShip) return;
        RemoveShip(*fallen.Tile);
        ++shipsLost;
    });
    if (!won) {
        DefenderWon(*report, defenders);
        return report;
    }

    report->Winner = report->Attacker;
    report->SurvivedAttackingSoldiers = CountSoldiers(attackers);
    // The ships still afloat after the fight; landing uses up some of them afterwards.
    report->RemainingAttackingShips = picked.ShipsCount - shipsLost;
    if (controller.TakeBuilding(attackedTile, report->Attacker)) {
        for (const TroopInfo& survivor : attackers) {
            if (!HasRoom(attackedTile)) break;
            // The landing soldiers are created here, as they stood on no tile before.
            attackedTile.CurrentLandUnits().Create(UnitTypeId::Soldier);
            // A ship is used up once its last soldier has landed. If the room runs out earlier, it
            // stays in its port.
            if (survivor.LastOnShip) RemoveShip(*survivor.Tile);
        }
    }
    UpdateMilitaryFloatingInfo();
    return report;
}

}  // namespace Tremvoll::Kestrune::Logic
