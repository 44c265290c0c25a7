// The summary of a stored game, read without starting it, for the save-slot, campaign and match lists.
#pragma once

#include <memory>
#include <string>

#include "core/DateTime.h"
#include "rules/GameInfo.h"
#include "rules/GameType.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {

class ExtendedGameInfo {
  public:
    GameInfo BaseInfo;
    // Index into BaseInfo.Players; 0 while the game has not started.
    int CurrentPlayer = 0;
    int CurrentRound = 0;
    int MaxRounds = 0;
    int Version = 0;
    std::unique_ptr<GameTypes::GameType> GameType;
    // The save-slot key or match id it was read from.
    std::string Id;
    DateTime LastChange;
    // The stored text could not be read; the fields above are filled only as far as reading got.
    bool CouldNotRead = false;

    // The chapter's title for a campaign game, otherwise the description's two-line summary.
    std::string GetExtendedGameInfoText() const;
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos
