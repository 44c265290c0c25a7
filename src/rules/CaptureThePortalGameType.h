// A game mode that no menu offers: no round limit and no end of its own. A stored description may still
// start one, and such a game can end through the defeat and round rules, so it ranks by territory rather
// than leaving the game without a result.
#pragma once

#include "rules/GameType.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

class CaptureThePortalGameType : public GameType {
  public:
    void GenerateResult() override;
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
