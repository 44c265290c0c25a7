// The troops, catapults and ships a player can use against one target tile, filled by the attack rules.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Tremvoll::Kestrune::Logic {

class TileInfo;

struct MilitaryInfo {
    std::int32_t SoldiersCount = 0;
    std::int32_t GeneralsCount = 0;
    std::int32_t CatapultsCount = 0;
    std::int32_t ShipsCount = 0;
    std::vector<std::pair<TileInfo*, std::int32_t>> Soldiers;  // source tile, soldiers from it
    std::vector<std::pair<TileInfo*, std::int32_t>> Generals;
    std::vector<TileInfo*> Catapults;  // catapults that can fire at the target
    std::vector<std::pair<TileInfo*, std::int32_t>> Ships;
};

}  // namespace Tremvoll::Kestrune::Logic
