// A game without a round limit that runs until no person or only one player is left; the later a player
// was defeated, the better it ranks.
#pragma once

#include <cstdint>
#include <limits>

#include "rules/GameType.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

class SurvivalGameType : public GameType {
  public:
    // The score of a player that was never defeated.
    static constexpr std::int32_t Undefeated = std::numeric_limits<std::int32_t>::max();

    bool OnPlayerDefeated(Logic::Player& player) override;
    // By round of defeat, latest first, undefeated players first in seat order; the winner's score is -1.
    void GenerateResult() override;
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
