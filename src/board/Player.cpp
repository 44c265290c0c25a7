/*
 * Keeps a player's resources, population, research and worker and food priorities, and ranks tile
 * types by those priorities. Setters store a changed value first and then raise an event, so
 * listeners read the new state. Research flags live in a dictionary whose key order is the same
 * for every fresh player, which HasResearched uses to find them by place. The comparers read the
 * player's current priority lists, which FixPrios brings back to a usable state.
 */
#include "board/Player.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/GameState.h"
#include "board/ResearchProvider.h"
#include "board/TileType.h"
#include "core/services/AudioManager.h"

namespace Tremvoll::Kestrune::Logic {

using Research::TechnologyId;
using Tiles::TileTypeId;

namespace {

// The list is const and shared, so players on the defaults point to one copy; a player's order
// changes by replacing the pointer, never the contents.
PrioList MakePrios(std::vector<TileTypeId> ids) {
    return std::make_shared<const std::vector<TileTypeId>>(std::move(ids));
}

int PositionIn(const std::vector<TileTypeId>& list, TileTypeId id) {
    const auto found = std::find(list.begin(), list.end(), id);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Equal length plus every default present is enough because the defaults hold no id twice: a list
// that repeats one id must then miss another.
bool IsPermutationOf(const std::vector<TileTypeId>& list, const std::vector<TileTypeId>& defaults) {
    if (list.size() != defaults.size()) return false;
    for (TileTypeId id : defaults)
        if (PositionIn(list, id) < 0) return false;
    return true;
}

}  // namespace

// Earlier entries rank higher, as PopulationPrioComparer reads the list.
const PrioList& Player::DefaultPopPrios() {
    static const PrioList defaults =
        MakePrios({TileTypeId::Catapult, TileTypeId::StoneMine, TileTypeId::GoldMine, TileTypeId::Grainfield,
                   TileTypeId::Farm, TileTypeId::Mason, TileTypeId::Lumberjack, TileTypeId::Sawmill,
                   TileTypeId::Hunter, TileTypeId::FishTrap, TileTypeId::Fisherman});
    return defaults;
}

const PrioList& Player::DefaultFoodPrios() {
    static const PrioList defaults = MakePrios({TileTypeId::StoneMine, TileTypeId::GoldMine,
                                                TileTypeId::Estate, TileTypeId::House, TileTypeId::Tent});
    return defaults;
}

Player::Player()
    : PopPrios(DefaultPopPrios()), FoodPrios(DefaultFoodPrios()), Researched(GetResearchDictionary()) {}

Player::~Player() = default;

// Hands out the same mutable object on every call, so a change made through it is seen by all who
// use it.
Player& Player::None() {
    static Player none;
    return none;
}

void Player::SetResourcesAmount(const Logic::ResourcesAmount& value) {
    if (value == resourcesAmount_) return;
    resourcesAmount_ = value;
    ResourcesChanged.Raise(*this, {ResourceId::Food, ResourceChange::Amount});
}

void Player::SetResourcesGain(const Logic::ResourcesAmount& value) {
    if (value == resourcesGain_) return;
    resourcesGain_ = value;
    ResourcesChanged.Raise(*this, {ResourceId::Food, ResourceChange::Gain});
}

// SetMaximumPopulation raises the same event with the same empty arguments, so a listener has to
// read both values to learn which one moved.
void Player::SetCurrentPopulation(int value) {
    if (value == currentPopulation_) return;
    currentPopulation_ = value;
    PopulationChanged.Raise(*this, {});
}

void Player::SetMaximumPopulation(int value) {
    if (value == maximumPopulation_) return;
    maximumPopulation_ = value;
    PopulationChanged.Raise(*this, {});
}

const ResearchDictionary& Player::FreshResearch() {
    static const ResearchDictionary fresh = [] {
        std::vector<TechnologyId> ids;
        for (const auto& [id, name] : EnumTable<TechnologyId>::Members)
            if (id != TechnologyId::None) ids.push_back(id);
        // Sorting puts equal values side by side for unique, as an enum table may name one value
        // twice. It also fixes the key order on which ForgetResearch and HasResearched rely.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        ResearchDictionary dictionary;
        for (TechnologyId id : ids) dictionary.Add(id, false);
        return dictionary;
    }();
    return fresh;
}

ResearchDictionary Player::GetResearchDictionary() {
    return FreshResearch();
}

void Player::ForgetResearch() {
    // A dictionary that holds the fresh list's keys in their places is cleared where it stands.
    const ResearchDictionary& fresh = FreshResearch();
    bool same = Researched.size() == fresh.size();
    for (std::size_t i = 0; same && i < fresh.size(); ++i)
        same = Researched.EntryAt(i).first == fresh.EntryAt(i).first;
    if (!same) {
        Researched = fresh;
        return;
    }
    // Only the flags are reset; keys and places stay, so the lookup by place in HasResearched
    // keeps working.
    for (auto& entry : Researched) entry.second = false;
}

bool Player::HasResearched(TechnologyId id) const {
    // Every player's dictionary starts as the same list and keeps its keys in place, so an id's place in the
    // fresh list finds it without hashing; the key there is checked, as the dictionary is open to anyone.
    static const std::vector<std::int16_t> places = [] {
        // Maps an id's number to its place in the fresh list, -1 for a gap. Ids 1, 2 and 5 would
        // give -1, 0, 1, -1, -1, 2.
        const ResearchDictionary& fresh = FreshResearch();
        std::vector<std::int16_t> table;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            const auto raw = static_cast<std::size_t>(fresh.EntryAt(i).first);
            if (raw >= table.size()) table.resize(raw + 1, -1);
            table[raw] = static_cast<std::int16_t>(i);
        }
        return table;
    }();
    const auto raw = static_cast<std::size_t>(id);
    if (raw < places.size() && places[raw] >= 0) {
        const auto place = static_cast<std::size_t>(places[raw]);
        if (place < Researched.size()) {
            const auto& [key, done] = Researched.EntryAt(place);
            if (key == id) return done;
        }
    }
    // Ids outside the table, such as None, and dictionaries with another key at that place are
    // looked up by key instead.
    return Researched.At(id);
}

// Weighs the cost alone and does not look at Researched; an id without a technology gives false.
bool Player::CanResearch(TechnologyId technologyId) const {
    const auto* technology = Research::ResearchProvider::Get(technologyId);
    return technology && resourcesAmount_.CanSatisfy(technology->Cost);
}

// A grant skips both the check and the payment. Otherwise the cost is taken first, so
// ResourcesChanged listeners run while the technology is not yet marked as researched.
void Player::Research(TechnologyId technologyId, bool grant) {
    if (!grant && !CanResearch(technologyId)) return;
    if (!grant) SetResourcesAmount(resourcesAmount_ - Research::ResearchProvider::Get(technologyId)->Cost);
    Researched.Set(technologyId, true);
    // The null test matters because two missing players would compare equal.
    if (Game::CurrentPlayer() && Game::CurrentPlayer() == Game::DisplayPlayer())
        Audio::AudioManager::PlayEffect(Audio::AudioId::Research);
}

// A reordered list is kept; a null one, or one with a missing, extra or repeated id, gives way to
// the shared default. The population comparer dereferences PopPrios unchecked and depends on it
// being set.
void Player::FixPrios() {
    if (!PopPrios || !IsPermutationOf(*PopPrios, *DefaultPopPrios())) PopPrios = DefaultPopPrios();
    if (!FoodPrios || !IsPermutationOf(*FoodPrios, *DefaultFoodPrios())) FoodPrios = DefaultFoodPrios();
}

// Positive when x stands earlier: in the default order Catapult is at 0 and StoneMine at 1, so
// comparing them gives 1. A type not in the list counts as -1 and ranks above the listed ones.
int PopulationPrioComparer::Compare(TileTypeId x, TileTypeId y) const {
    const auto& list = *player_->PopPrios;
    return Sign(PositionIn(list, y) - PositionIn(list, x));
}

int PopulationPrioComparer::Compare(const Tiles::TileType& x, const Tiles::TileType& y) const {
    return Compare(x.Id, y.Id);
}

int ResourcePrioComparer::Compare(const Tiles::TileType& x, const Tiles::TileType& y) const {
    return Compare(x.Id, y.Id);
}

// The two construction sites are not in the default food list, so each borrows the place of
// another dwelling instead of counting as -1.
TileTypeId ResourcePrioComparer::GetBaseId(TileTypeId id) {
    if (id == TileTypeId::HouseConstructing) return TileTypeId::Tent;
    if (id == TileTypeId::EstateConstructing) return TileTypeId::House;
    return id;
}

// Resources other than food have no order here, so all types tie. With the default list Estate is
// at 2 and EstateConstructing counts as House at 3, so comparing them gives 1.
int ResourcePrioComparer::Compare(TileTypeId x, TileTypeId y) const {
    if (resource_ != ResourceId::Food || !player_->FoodPrios) return 0;
    const auto& list = *player_->FoodPrios;
    return Sign(PositionIn(list, GetBaseId(x)) - PositionIn(list, GetBaseId(y)));
}

// Reads the three flags once; technologies researched later do not show in an existing object.
PlayerResearchInfo::PlayerResearchInfo(const Player& player)
    : CanBuildShips(player.HasResearched(TechnologyId::Shipbuilding)),
      CanCrossMountains(player.HasResearched(TechnologyId::Geology)),
      CanCrossForest(player.HasResearched(TechnologyId::Cartography)) {}

}  // namespace Tremvoll::Kestrune::Logic
