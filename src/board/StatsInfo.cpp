/*
 * Records a game's figures over time and turns them into one saved record and back. The
 * constructor gives each player series a function that works out a player's present value;
 * AddPlayerValues then asks all eight series for one player, while AddRoundValue records the round
 * on its own. Saving and loading walk PlayerSeries side by side with the key table, so both must
 * keep one order. Troops and territory are counted from the tiles the global game state lists for
 * a player, so that state must be in place when values are recorded.
 */
#include "board/StatsInfo.h"

#include <algorithm>
#include <utility>

#include "board/GameState.h"
#include "board/TileInfo.h"
#include "board/UnitTypeId.h"

namespace Tremvoll::Kestrune::Data::Stats {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;

std::vector<const Logic::Player*> PlayersOf(const std::vector<std::unique_ptr<Logic::Player>>& players) {
    std::vector<const Logic::Player*> list;
    list.reserve(players.size());
    // Borrowed pointers, taken once: a player added to the vector later is not in this list.
    for (const auto& p : players) list.push_back(p.get());
    return list;
}

std::int32_t IndexOf(const Logic::Player& player) {
    return player.Index;
}

StatRangeCollection<Logic::Player> Series(const std::vector<std::unique_ptr<Logic::Player>>& players,
                                          StatRangeCollection<Logic::Player>::ValueFunc value) {
    return StatRangeCollection<Logic::Player>(PlayersOf(players), IndexOf, std::move(value));
}

// Paired by position with PlayerSeries, so a new series needs its key at the same index. Renaming
// a key makes Deserialize skip that series in records saved under the old one.
constexpr const char* Keys[] = {"food",       "wood",   "stone",     "gold",
                                "population", "troops", "territory", "research"};

}  // namespace

// tiles_ is initialised after the series, so the two functions that capture this may run only once
// construction has finished.
StatsInfo::StatsInfo(const std::vector<std::unique_ptr<Player>>& players, TileSource tiles)
    : FoodProduction(Series(players, [](const Player& p) { return p.ResourcesProduction.Food; })),
      WoodProduction(Series(players, [](const Player& p) { return p.ResourcesProduction.Wood; })),
      StoneProduction(Series(players, [](const Player& p) { return p.ResourcesProduction.Stone; })),
      GoldProduction(Series(players, [](const Player& p) { return p.ResourcesProduction.Gold; })),
      AvailablePopulation(Series(players, [](const Player& p) { return p.MaximumPopulation(); })),
      TroopStrength(Series(players, [this](const Player& p) { return GetTroopStrength(p, TilesOf(p)); })),
      Territory(Series(players, [this](const Player& p) { return GetTerritory(p, TilesOf(p)); })),
      Research(Series(players, [](const Player& p) { return GetResearchCount(p); })),
      Round(64),
      tiles_(std::move(tiles)) {}

const std::vector<Logic::TileInfo*>& StatsInfo::Tiles() const {
    // A static empty list, so that a reference can be returned even without a tile source.
    static const std::vector<Logic::TileInfo*> none;
    return tiles_ ? tiles_() : none;
}

const std::vector<Logic::TileInfo*>& StatsInfo::TilesOf(const Player& player) const {
    Logic::GameState& game = Logic::Game::State();
    return game.OwnedTiles.Of(Tiles(), game.Players, player);
}

void StatsInfo::AddPlayerValues(const Player& player) {
    for (PlayerStats* series : PlayerSeries(*this)) series->AddValue(player);
}

void StatsInfo::AddRoundValue() {
    Round.AddValue(Logic::Game::CurrentRound());
}

std::int32_t StatsInfo::GetTroopStrength(const Player& player, const std::vector<Logic::TileInfo*>& tiles) {
    std::int32_t strength = 0;
    for (const Logic::TileInfo* tile : tiles) {
        // The method is public and takes any list, so it tests the owner itself. The type test
        // must stay ahead of the capacity reads below.
        if (tile->Owner() != &player || tile->TileType() == nullptr) continue;
        if (tile->TileType()->MilitaryCapacity + tile->TileType()->ShipCapacity == 0) continue;
        // A tile with 3 soldiers, 1 general and 2 warships adds 3 + 2 + 4 = 9.
        strength += tile->CurrentLandUnits().CountOf(UnitTypeId::Soldier) +
                    2 * tile->CurrentLandUnits().CountOf(UnitTypeId::General) +
                    2 * tile->CurrentNavalUnits().CountOf(UnitTypeId::Warship);
    }
    return strength;
}

std::int32_t StatsInfo::GetTerritory(const Player& player, const std::vector<Logic::TileInfo*>& tiles) {
    return static_cast<std::int32_t>(std::count_if(
        tiles.begin(), tiles.end(), [&](const Logic::TileInfo* t) { return t->Owner() == &player; }));
}

std::int32_t StatsInfo::GetResearchCount(const Player& player) {
    std::int32_t count = 0;
    // An entry may be present but false; such a technology is not counted.
    for (const auto& [technology, researched] : player.Researched) count += researched ? 1 : 0;
    return count;
}

DataContainer StatsInfo::Serialize() const {
    const auto series = PlayerSeries(*this);
    DataContainer values;
    for (std::size_t i = 0; i < std::size(Keys); ++i) values.Add(Keys[i], series[i]->Serialize());
    values.Add("round", Round.Serialize());
    return values;
}

void StatsInfo::Deserialize(const DataContainer& values) {
    const auto series = PlayerSeries(*this);
    for (std::size_t i = 0; i < std::size(Keys); ++i)
        if (values.Contains(Keys[i])) series[i]->Deserialize(values.GetContainer(Keys[i]));
    if (values.Contains("round")) {
        const DataValue& round = values.GetValue("round");
        const std::string* text = round.AsString();
        // WrongKind must not return here, as the next line dereferences the null text.
        if (text == nullptr) DataContainer::WrongKind("round", round, "string");
        Round.Deserialize(*text);
    }
}

}  // namespace Tremvoll::Kestrune::Data::Stats
