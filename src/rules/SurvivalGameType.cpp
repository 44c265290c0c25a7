/*
 * Hands each defeat to the last-survivor rule and rebuilds the ranking from the players' defeat
 * rounds.
 */
#include "rules/SurvivalGameType.h"

#include <algorithm>

#include "board/GameState.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

bool SurvivalGameType::OnPlayerDefeated(Logic::Player& /*player*/) {
    return LastSurvivorRule();
}

void SurvivalGameType::GenerateResult() {
    Result.Ranking.clear();
    for (const auto& player : Game::Players())
        Result.Ranking.push_back({player.get(), player->Defeated ? player->DefeatedRound : Undefeated});
    std::ranges::stable_sort(Result.Ranking,
                             [](const RankEntry& a, const RankEntry& b) { return a.Score > b.Score; });
    // Set only after sorting, because -1 would sort last: one survivor and defeats in rounds 5 and
    // 8 end as -1, 8, 5.
    if (!Result.Ranking.empty()) Result.Ranking.front().Score = -1;
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
