// The usual game: at most 100 rounds, over once no person or only one player is left, ranked by territory.
#pragma once

#include "rules/GameType.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

class FixedGameType : public GameType {
  public:
    int MaxRounds() const override { return 100; }
    bool OnPlayerDefeated(Logic::Player& player) override;
    void GenerateResult() override;
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
