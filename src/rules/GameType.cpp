/*
 * Holds what the game types share: counting a player's territory, ranking by it, and deciding when
 * too few are left to play on.
 */
#include "rules/GameType.h"

#include <algorithm>

#include "board/GameState.h"
#include "board/GridController.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

int GameType::Territory(const Logic::Player& player) {
    const Logic::GridController* controller = Game::GridController();
    if (!controller) return 0;
    const std::vector<Area>* areas = controller->AreaManager().Areas.Find(&player);
    if (!areas) return 0;
    int tiles = 0;
    for (const Area& area : *areas) tiles += static_cast<int>(area.Tiles.size());
    return tiles;
}

bool GameType::LastSurvivorRule() {
    const auto& players = Game::Players();
    std::size_t defeated = 0;
    bool personLeft = false;
    for (const auto& player : players) {
        if (player->Defeated) {
            ++defeated;
            continue;
        }
        // A seat without a controller counts as a person.
        if (!player->Controller || player->Controller->Type() != "AI") personLeft = true;
    }
    if (!personLeft) return true;
    // With four players, three defeated give 3 + 1 >= 4 and the game ends; two defeated give 3 and
    // it goes on.
    return defeated + 1 >= players.size();
}

void GameType::RankByTerritory() {
    Result.Ranking.clear();
    for (const auto& player : Game::Players()) Result.Ranking.push_back({player.get(), Territory(*player)});
    // The sort must be stable to keep ties in seat order: scores 5, 8, 5 rank seats 1, 0, 2.
    std::ranges::stable_sort(Result.Ranking,
                             [](const RankEntry& a, const RankEntry& b) { return a.Score > b.Score; });
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
