// The derived views of the board that rules and computer players read: every player's tiles by type, the
// territory areas, the road areas and every tile's distance fields. Recomputed wholesale when a caller asks,
// never saved.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "board/Grid.h"
#include "board/Player.h"
#include "board/TileInfo.h"
#include "board/TileTypeId.h"
#include "board/TileTypeProvider.h"
#include "core/InsertionOrderedMap.h"

namespace Tremvoll::Kestrune::Logic {

class GridController;

using MapGrid = Grid::Grid<TileInfo>;
using MapCorner = Grid::GridCorner<TileInfo>;
using MapEdge = Grid::GridEdge<TileInfo>;

// One list per tile type of the catalogue, in the catalogue's ascending id order. Rebuilt on every update, so
// it is a sorted vector rather than a hashed dictionary.
template <class Element>
class TileTypeLists {
  public:
    using Entry = std::pair<Tiles::TileTypeId, std::vector<Element*>>;

    // An empty list for every type of TileTypeProvider::Types(), in that order.
    static TileTypeLists ForCatalogue();
    // Becomes ForCatalogue(), keeping the lists' storage where it holds the catalogue's types already.
    void ResetForCatalogue();

    // Throws std::out_of_range for an id the catalogue does not hold.
    std::vector<Element*>& At(Tiles::TileTypeId id) {
        if (auto* list = Find(id)) return *list;
        throw std::out_of_range("the catalogue holds no such tile type");
    }
    const std::vector<Element*>& At(Tiles::TileTypeId id) const {
        return const_cast<TileTypeLists&>(*this).At(id);
    }
    // None for an id the catalogue does not hold.
    std::vector<Element*>* Find(Tiles::TileTypeId id) {
        const auto found =
            std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& entry, Tiles::TileTypeId key) { return entry.first < key; });
        return found != entries_.end() && found->first == id ? &found->second : nullptr;
    }
    const std::vector<Element*>* Find(Tiles::TileTypeId id) const {
        return const_cast<TileTypeLists&>(*this).Find(id);
    }
    bool Contains(Tiles::TileTypeId id) const { return Find(id) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    // At the position of the type in TileTypeProvider::Types().
    const Entry& EntryAt(std::size_t position) const { return entries_.at(position); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};

template <class Element>
void TileTypeLists<Element>::ResetForCatalogue() {
    const auto& types = Tiles::TileTypeProvider::Types();
    bool same = entries_.size() == types.size();
    for (std::size_t i = 0; same && i < types.size(); ++i) same = entries_[i].first == types[i]->Id;
    if (!same) {
        *this = ForCatalogue();
        return;
    }
    for (Entry& entry : entries_) entry.second.clear();
}

template <class Element>
TileTypeLists<Element> TileTypeLists<Element>::ForCatalogue() {
    TileTypeLists lists;
    const auto& types = Tiles::TileTypeProvider::Types();
    lists.entries_.reserve(types.size());
    for (const Tiles::TileType* type : types) lists.entries_.emplace_back(type->Id, std::vector<Element*>{});
    return lists;
}

// A connected piece of one player's territory that holds at least one territory source.
class Area {
  public:
    TileTypeLists<TileInfo> Stats;
    // In the order the flood fill reached them, the source first.
    std::vector<TileInfo*> Tiles;

    void UpdateTileStats();
};

// A connected network of one player's corners over which roads can run.
class RoadArea {
  public:
    // A corner counts for the tile whose south-west corner it is.
    TileTypeLists<MapCorner> Stats;
    std::vector<MapCorner*> Corners;
    // By the road class of the corner's tile's type.
    std::vector<MapCorner*> PrimaryCorners;
    std::vector<MapCorner*> SecondaryCorners;
    std::vector<MapCorner*> TertiaryCorners;
    // Position in its player's list.
    std::int32_t Id = 0;

    void UpdateTileStats();
};

class AreaManager {
  public:
    // Reads the controller's grid whenever it recomputes.
    explicit AreaManager(const GridController& controller) : controller_(&controller) {}

    InsertionOrderedMap<const Player*, std::vector<Area>> Areas;
    InsertionOrderedMap<const Player*, std::vector<RoadArea>> RoadAreas;
    // Player::None() first (tiles without owner), then every seat.
    InsertionOrderedMap<const Player*, TileTypeLists<TileInfo>> GlobalStats;

    // Global stats, then areas, then road areas (the last two read the global stats). Update and
    // UpdateDistances skip their pass when nothing it reads has changed since it last ran: the tiles' types
    // and owners, the corners' owners, the seats and what each may cross.
    void Update();
    void UpdateGlobalStats();
    void UpdateAreas();
    void UpdateRoadAreas();
    // Reads the territory sources through GlobalStats: run Update first.
    void UpdateDistances();
    // Update, then UpdateDistances, reading the board for both once.
    void UpdateWithDistances();
    // Forgets the last passes, so that the next ones recompute: for a board whose tiles were replaced.
    void Invalidate();

    // Type by type in catalogue order, within a type in grid order. Throws std::out_of_range for a player
    // without an entry in GlobalStats.
    std::vector<TileInfo*> GetPlayerSourceBuildings(const Player& player) const;
    std::vector<Area> FindPlayerAreas(const Player& player) const;
    // Also sets RoadAreaId on the tiles whose south-west corner lies in a found area.
    std::vector<RoadArea> FindPlayerRoadAreas(const Player& player) const;

    // Whether `player`'s road network may use the edge.
    static bool IsPassable(const MapEdge& edge, const Player* player, const PlayerResearchInfo& research);
    // True for no tiles.
    static bool AllIsWater(const MapCorner::TileMap& tiles);

  private:
    // Every tile's neighbours by index in the grid's tile list, in GridTile::Neighbors order: those of tile i
    // stand at Indexes[Offsets[i]] to Indexes[Offsets[i + 1] - 1].
    struct Neighbours {
        std::vector<std::int32_t> Offsets;
        std::vector<std::int32_t> Indexes;
    };

    const MapGrid& Board() const;
    // FindPlayerAreas and FindPlayerRoadAreas into `result`, reusing the storage of the areas it holds;
    // `visited` is scratch.
    void FindPlayerAreas(const Player& player, std::vector<Area>& result, std::vector<char>& visited) const;
    void FindPlayerRoadAreas(const Player& player, std::vector<RoadArea>& result,
                             std::vector<char>& visited) const;
    // Whether the map holds exactly these keys in this order, so that its values can be refilled in place.
    template <class Value>
    static bool HasKeys(const InsertionOrderedMap<const Player*, Value>& map,
                        const std::vector<const Player*>& keys) {
        if (map.size() != keys.size()) return false;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (map.EntryAt(i).first != keys[i]) return false;
        return true;
    }
    // `fresh`: the areas were found on the board as it stands, so the pass may read them; its key is then in
    // scratchKey_.
    void DistancesPass(bool fresh);
    // Every tile's owner and, where it is a territory source, a storage building or the headquarters, its
    // type (any other type counts alike), after the board and the seats. Only while the areas are current.
    void DistancesKey(std::vector<std::uintptr_t>& key) const;
    const Neighbours& NeighbourTable(const MapGrid& grid);
    void RingsFromBorder(const Player& player, const std::vector<Area>& areas, const MapGrid& grid,
                         const Neighbours& neighbours, const std::vector<const Player*>& owners,
                         std::vector<std::int32_t>& steps);
    void UpdateAreaDistances(const Player& player, const Area& area, const MapGrid& grid,
                             const Neighbours& neighbours, const std::vector<const Player*>& owners);

    // Everything the passes read from the board, one word each: set from the board when `fill` is true, else
    // compared with it; true when it held the board already.
    // Skips the tiles and corners while TileInfo::BoardRevision stands where it stood when the signature
    // last held the board.
    bool MatchBoard(std::vector<std::uintptr_t>& signature, bool fill);

    const GridController* controller_;
    // The board as the last Update read it.
    std::vector<std::uintptr_t> areasSignature_;
    static constexpr std::uint64_t NoRevision = ~std::uint64_t{0};
    std::uint64_t signatureRevision_ = NoRevision;
    // Counts the changes of the signature; distancesVersion_ is its count when the distance key was read.
    std::uint64_t signatureVersion_ = 0;
    std::uint64_t distancesVersion_ = ~std::uint64_t{0};
    // What the last distance pass read of a board whose areas were current: the pass depends on nothing
    // else, so a board with the same key has the same distances.
    std::vector<std::uintptr_t> distancesKey_;
    std::vector<std::uintptr_t> scratchKey_;
    bool areasCurrent_ = false;
    bool distancesCurrent_ = false;
    Neighbours neighbours_;
    std::int32_t neighbourColumns_ = -1;
    std::int32_t neighbourRows_ = -1;
    // Kept between passes so that a pass allocates nothing once the board has been seen.
    std::vector<std::vector<std::int32_t>> scratchSteps_;
    std::vector<std::int32_t> scratchRing_;
    std::vector<std::int32_t> scratchNextRing_;
    std::vector<char> scratchMarks_;
    std::vector<char> scratchVisited_;
};

}  // namespace Tremvoll::Kestrune::Logic
