// Makes the rules object of one of the four plain game modes by its id. The start of a game chooses its
// type itself; this stays for tools and tests.
#pragma once

#include <memory>

#include "rules/GameType.h"
#include "rules/GameTypeId.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

class GameTypeProvider {
  public:
    // A new fixed, domination, survival or capture-the-portal type; null for any other id, the campaign's
    // included.
    static std::unique_ptr<GameType> GetInstance(GameTypeId id);
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
