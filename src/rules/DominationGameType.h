// A game without a round limit that ends once one player holds three quarters of all owned territory.
#pragma once

#include "rules/GameType.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

class DominationGameType : public GameType {
  public:
    static constexpr double Threshold = 0.75;

    // True when some player's territory is at least three quarters of all players' territory; with no
    // territory at all that holds as well.
    bool OnTerritoryUpdated() override;
    void GenerateResult() override;
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
