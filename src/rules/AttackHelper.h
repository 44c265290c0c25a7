// The military rules of the game: which catapults, ports and troops a player can send against a tile, how
// the requested forces are picked from the player's buildings, and how a troop attack, a bombardment or a
// landing from ships is fought out on the board.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "board/AttackInfo.h"
#include "board/MilitaryInfo.h"

namespace Tremvoll::Kestrune::Logic {

class Player;
class TileInfo;

class AttackHelper {
  public:
    // One fighting unit, for the length of one fight.
    struct TroopInfo {
        TroopInfo(bool isGeneral, double health, TileInfo* tile)
            : IsGeneral(isGeneral), Health(health), Tile(tile) {}

        bool IsGeneral = false;
        double Health = 0.0;
        // Where the unit stands; for a landing soldier the port its ship came from.
        TileInfo* Tile = nullptr;
        // The fourth soldier of a ship: when it falls or lands, the ship is gone.
        bool LastOnShip = false;
    };
    using TroopQueue = std::deque<TroopInfo>;
    using Report = std::shared_ptr<UI::InGame::Attack::AttackInfo>;

    static constexpr double GeneralHealth = 2.0;
    static constexpr double SoldierHealth = 1.0;
    // What the front unit of the other side loses in one exchange.
    static constexpr double DefendingGeneralHit = 2.0;
    static constexpr double DefendingSoldierHit = 1.0;
    static constexpr double AttackingGeneralHit = 1.5;
    static constexpr double AttackingSoldierHit = 0.75;
    static constexpr double CatapultHit = 1.0;
    static constexpr int SoldiersPerShip = 4;
    // Catapults and ports reach targets closer than this.
    static constexpr int AttackRange = 7;

    static bool IsCatapultInRange(const TileInfo& catapult, const TileInfo& target);
    static bool IsPortInRange(const TileInfo& port, const TileInfo& target);

    // The loaded, populated catapults in range, then the troops of the player's buildings that reach the
    // tile, each keeping one unit at home; empty for no tile.
    static MilitaryInfo GetAvailableMilitary(const TileInfo* tileToAttack, const Player* attackingPlayer);
    // The ports in range with warships on a water that lands next to the tile; all their ships.
    static MilitaryInfo GetAvailableShips(const TileInfo* tileToAttack, const Player* attackingPlayer);

    // The requested generals and soldiers, nearest sources first. The counts stay the requested numbers.
    static MilitaryInfo DoTroopGathering(const TileInfo& attackedTile, const MilitaryInfo& available,
                                         std::int32_t generals, std::int32_t soldiers);
    // The nearest requested catapults; the count is the number taken.
    static MilitaryInfo DoCatapultGathering(const TileInfo& attackedTile, const MilitaryInfo& available,
                                            std::int32_t catapults);
    // The requested ships, nearest ports first; the count is the number taken.
    static MilitaryInfo DoShipGathering(const TileInfo& attackedTile, const MilitaryInfo& available,
                                        std::int32_t ships);

    // None when nothing was picked; then nothing changes.
    static Report DoTroopAttack(TileInfo& attackedTile, const MilitaryInfo& picked);
    // Needs at least one picked catapult.
    static Report DoCatapultAttack(TileInfo& attackedTile, const MilitaryInfo& picked);
    // None when nothing was picked; then nothing changes.
    static Report DoShipAttack(TileInfo& attackedTile, const MilitaryInfo& picked);

    static void GetAvailableCatapults(const TileInfo& tileToAttack, const Player* attackingPlayer,
                                      MilitaryInfo& info);
    static void GetAvailableTroops(const TileInfo& tileToAttack, const Player* attackingPlayer,
                                   MilitaryInfo& info);
    // The attacked tile with all its units, then its helping buildings nearest first, each keeping one
    // unit at home; generals before soldiers on every tile.
    static TroopQueue GetDefenderQueue(TileInfo& attackedTile);
    static TroopQueue GetAttackerQueue(const MilitaryInfo& picked);
    // Generals, then soldiers, of the tile.
    static TroopQueue GetTroopsQueue(TileInfo& tile);
    static TroopQueue GetShipsQueue(const MilitaryInfo& picked, int soldiersPerShip);
};

}  // namespace Tremvoll::Kestrune::Logic
