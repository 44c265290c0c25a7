// The rules object of a game mode: its round limit, whether the game ends after certain events, the final
// ranking, and any state of its own that the saved game keeps.
#pragma once

#include <vector>

#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
}

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

struct RankEntry {
    Logic::Player* Player = nullptr;
    int Score = 0;

    bool operator==(const RankEntry&) const = default;
};

// The final ranking, best first; empty until the game type fills it.
struct GameResult {
    std::vector<RankEntry> Ranking;
};

class GameType : public IJsonSerializable {
  public:
    ~GameType() override = default;

    GameResult Result;

    // 0 or below: no round limit.
    virtual int MaxRounds() const { return -1; }
    // Each answers whether the game ends now.
    virtual bool OnTerritoryUpdated() { return false; }
    virtual bool OnPlayerDefeated(Logic::Player& /*player*/) { return false; }
    virtual bool OnActionExecuted() { return false; }
    virtual void GenerateResult() = 0;
    // The state saved under "GameTypeState"; the base has none.
    DataContainer Serialize() const override { return DataContainer(); }
    void Deserialize(const DataContainer& /*values*/) override {}
    // Once the players and their controllers of a started or loaded game exist, before its first turn.
    virtual void BeforeGameActivation() {}

    // A player's territory: the tiles of its areas as the last area update left them; 0 without a board.
    static int Territory(const Logic::Player& player);

  protected:
    // True when no person is left undefeated (every undefeated player is a computer player), or when at
    // most one player is undefeated.
    static bool LastSurvivorRule();
    // Every player with its territory, largest first; equal territories keep seat order.
    void RankByTerritory();
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
