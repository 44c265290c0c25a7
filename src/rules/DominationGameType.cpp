/*
 * Ends the game on a share of the territory held by players, not of the whole map.
 */
#include "rules/DominationGameType.h"

#include <vector>

#include "board/GameState.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

bool DominationGameType::OnTerritoryUpdated() {
    std::vector<int> territories;
    int total = 0;
    for (const auto& player : Game::Players()) {
        territories.push_back(Territory(*player));
        total += territories.back();
    }
    // With territories 30, 6 and 4 the total is 40 and needed is 30, so the first player ends the
    // game by exact equality.
    const double needed = static_cast<double>(total) * Threshold;
    for (const int territory : territories)
        if (static_cast<double>(territory) >= needed) return true;
    return false;
}

void DominationGameType::GenerateResult() {
    RankByTerritory();
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
