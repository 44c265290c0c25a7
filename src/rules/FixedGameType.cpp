/*
 * Applies the shared last-survivor rule after a defeat, whoever fell, and ranks by territory.
 */
#include "rules/FixedGameType.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

bool FixedGameType::OnPlayerDefeated(Logic::Player& /*player*/) {
    return LastSurvivorRule();
}

void FixedGameType::GenerateResult() {
    RankByTerritory();
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
