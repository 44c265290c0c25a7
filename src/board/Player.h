// One seat of a running game: its resources, population, research, priority lists, pending attack reports,
// defeat state and camera. Almost every rule asks a player something, above all HasResearched.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/Message.h"
#include "board/PlayerColor.h"
#include "board/PlayerController.h"
#include "board/ResourceId.h"
#include "board/ResourcesAmount.h"
#include "board/TechnologyId.h"
#include "board/TileTypeId.h"
#include "board/Tribe.h"
#include "board/TroopDistribution.h"
#include "board/UiInfo.h"
#include "core/DataContainer.h"
#include "core/Event.h"
#include "core/InsertionOrderedMap.h"

namespace Tremvoll::Kestrune::Logic {

class TileInfo;
namespace Tiles {
struct TileType;
}

enum class ResourceChange { Amount = 0, Gain = 1 };

struct ResourceChangedEventArgs {
    ResourceId Resource = ResourceId::Food;
    ResourceChange Type = ResourceChange::Amount;
};

struct PopulationChangedEventArgs {};

class Player;

struct PlayerEventArgs {
    Logic::Player* Player = nullptr;
};

// A priority list is shared between players and the defaults: it is never changed in place, a change assigns
// a new list.
using PrioList = std::shared_ptr<const std::vector<Tiles::TileTypeId>>;

using ResearchDictionary = InsertionOrderedMap<Research::TechnologyId, bool>;

class Player : public IJsonSerializable {
  public:
    Player();
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The shared default lists; made on first use, so players made during start-up get them too.
    static const PrioList& DefaultPopPrios();
    static const PrioList& DefaultFoodPrios();
    // Stands for "no owner" where a player is needed as a key; it never takes a turn.
    static Player& None();

    std::optional<Logic::UiInfo> UiInfo;
    PrioList PopPrios;
    PrioList FoodPrios;
    PlayerColor Color = PlayerColor::Red;
    Logic::Tribe Tribe{};
    std::unique_ptr<PlayerController> Controller;
    Logic::ResourcesAmount ResourcesProduction{};
    int Index = 0;
    ResearchDictionary Researched;
    std::vector<Message> PendingMessages;
    bool Defeated = false;
    int DefeatedRound = 0;
    Logic::TroopDistribution TroopDistribution = Logic::TroopDistribution::None;

    // Raised with the player as sender, only when a value changes.
    Event<Player&, const ResourceChangedEventArgs&> ResourcesChanged;
    Event<Player&, const PopulationChangedEventArgs&> PopulationChanged;

    const Logic::ResourcesAmount& ResourcesAmount() const { return resourcesAmount_; }
    void SetResourcesAmount(const Logic::ResourcesAmount& value);
    const Logic::ResourcesAmount& ResourcesGain() const { return resourcesGain_; }
    void SetResourcesGain(const Logic::ResourcesAmount& value);
    int CurrentPopulation() const { return currentPopulation_; }
    void SetCurrentPopulation(int value);
    int MaximumPopulation() const { return maximumPopulation_; }
    void SetMaximumPopulation(int value);

    // One entry per technology except None, in ascending id order, each false.
    static ResearchDictionary GetResearchDictionary();
    // Asked only for ids that name a technology; throws std::out_of_range otherwise.
    bool HasResearched(Research::TechnologyId id) const;
    bool CanResearch(Research::TechnologyId technologyId) const;
    void Research(Research::TechnologyId technologyId, bool grant);

    void ResetPopPrios() { PopPrios = DefaultPopPrios(); }
    void ResetFoodPrios() { FoodPrios = DefaultFoodPrios(); }
    // A stored list survives only when it is a permutation of the default.
    void FixPrios();

    DataContainer Serialize() const override;
    void Deserialize(const DataContainer& values) override;

  private:
    // The list GetResearchDictionary copies, made once.
    static const ResearchDictionary& FreshResearch();
    // Every technology not researched, as in a fresh dictionary.
    void ForgetResearch();

    Logic::ResourcesAmount resourcesAmount_{};
    Logic::ResourcesAmount resourcesGain_{};
    int currentPopulation_ = 0;
    int maximumPopulation_ = 0;
};

// Orders tile types for the population budget: a type listed later in PopPrios first, unlisted types last.
class PopulationPrioComparer {
  public:
    explicit PopulationPrioComparer(const Player& player) : player_(&player) {}
    int Compare(Tiles::TileTypeId x, Tiles::TileTypeId y) const;
    int Compare(const Tiles::TileType& x, const Tiles::TileType& y) const;
    bool operator()(Tiles::TileTypeId x, Tiles::TileTypeId y) const { return Compare(x, y) < 0; }
    bool operator()(const Tiles::TileType* x, const Tiles::TileType* y) const { return Compare(*x, *y) < 0; }

  private:
    const Player* player_;
};

// Orders tile types for one resource: for food a type listed earlier in FoodPrios first and unlisted types
// before every listed one; for every other resource all types are equal.
class ResourcePrioComparer {
  public:
    ResourcePrioComparer(const Player& player, ResourceId resource) : player_(&player), resource_(resource) {}
    int Compare(Tiles::TileTypeId x, Tiles::TileTypeId y) const;
    int Compare(const Tiles::TileType& x, const Tiles::TileType& y) const;
    bool operator()(Tiles::TileTypeId x, Tiles::TileTypeId y) const { return Compare(x, y) < 0; }
    bool operator()(const Tiles::TileType* x, const Tiles::TileType* y) const { return Compare(*x, *y) < 0; }

    // A dwelling being upgraded keeps the place of the dwelling it replaces.
    static Tiles::TileTypeId GetBaseId(Tiles::TileTypeId id);

  private:
    const Player* player_;
    ResourceId resource_;
};

// A tile's request for population, filled and served by the turn economy.
struct PopReq {
    int Amount = 0;
    TileInfo* Tile = nullptr;
};

// The movement-related research of one player, taken once.
struct PlayerResearchInfo {
    PlayerResearchInfo() = default;
    explicit PlayerResearchInfo(const Player& player);

    bool CanBuildShips = false;
    bool CanCrossMountains = false;
    bool CanCrossForest = false;
};

}  // namespace Tremvoll::Kestrune::Logic
