// The statistics of one game: eight series per player, recorded at the start of each of their turns, and
// the round series, recorded when a round starts. Saved under "Stats".
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "board/Player.h"
#include "board/StatRange.h"
#include "board/StatRangeCollection.h"
#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::Data::Stats {

class StatsInfo : public IJsonSerializable {
  public:
    using Player = Logic::Player;
    using PlayerStats = StatRangeCollection<Player>;
    // The tiles of the running game's grid; the game hands in its grid controller's.
    using TileSource = std::function<const std::vector<Logic::TileInfo*>&()>;

    // The players must outlive the statistics. Without a tile source there are no tiles, so troops and
    // territory record 0.
    explicit StatsInfo(const std::vector<std::unique_ptr<Player>>& players, TileSource tiles = nullptr);
    // The troop and territory series refer to this object.
    StatsInfo(const StatsInfo&) = delete;
    StatsInfo& operator=(const StatsInfo&) = delete;

    PlayerStats FoodProduction;
    PlayerStats WoodProduction;
    PlayerStats StoneProduction;
    PlayerStats GoldProduction;
    PlayerStats AvailablePopulation;
    PlayerStats TroopStrength;
    PlayerStats Territory;
    PlayerStats Research;
    StatRange Round;

    // In the order of the fields above.
    void AddPlayerValues(const Player& player);
    // Records Game::CurrentRound().
    void AddRoundValue();

    DataContainer Serialize() const override;
    // Restores each series whose key is present; absent keys leave their series as they are.
    void Deserialize(const DataContainer& values) override;

    // Soldiers, plus twice the generals and warships, on the player's tiles that can hold troops or ships.
    static std::int32_t GetTroopStrength(const Player& player, const std::vector<Logic::TileInfo*>& tiles);
    static std::int32_t GetTerritory(const Player& player, const std::vector<Logic::TileInfo*>& tiles);
    static std::int32_t GetResearchCount(const Player& player);

  private:
    const std::vector<Logic::TileInfo*>& Tiles() const;
    // The player's tiles of Tiles(), standing until the next ask.
    const std::vector<Logic::TileInfo*>& TilesOf(const Player& player) const;
    // The eight player series in saved order, for a const or a mutable StatsInfo.
    template <class Self>
    static auto PlayerSeries(Self& self) {
        return std::array{
            &self.FoodProduction,      &self.WoodProduction, &self.StoneProduction, &self.GoldProduction,
            &self.AvailablePopulation, &self.TroopStrength,  &self.Territory,       &self.Research};
    }

    TileSource tiles_;
};

}  // namespace Tremvoll::Kestrune::Data::Stats
