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
    std::vector<Element*>& ListAt(std::size_t position) { return entries_[position].second; }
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
    // The positions of Tiles in the grid's tile list.
    std::vector<std::int32_t> Indexes;
};

// A connected network of one player's corners over which roads can run.
class RoadArea {
  public:
    // A corner counts for the tile whose south-west corner it is.
    TileTypeLists<MapCorner> Stats;
    std::vector<MapCorner*> Corners;
    // The positions of Corners in the grid's corner list.
    std::vector<std::int32_t> Indexes;
    // By the road class of the corner's tile's type.
    std::vector<MapCorner*> PrimaryCorners;
    std::vector<MapCorner*> SecondaryCorners;
    std::vector<MapCorner*> TertiaryCorners;
    // Position in its player's list.
    std::int32_t Id = 0;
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
    // and owners, the corners' owners, the seats and what each may cross. After a few changed tiles and
    // corners Update redoes only the lists and walks of the owners and seats they touch.
    void Update();
    // Reads the territory sources through GlobalStats: run Update first.
    void UpdateDistances();
    // Update, then UpdateDistances, reading the board for both once.
    void UpdateWithDistances();
    // Forgets the last passes, so that the next ones recompute: for a board whose tiles were replaced.
    void Invalidate();
    // The board's distances and road area numbers, which its tiles read, to write by hand: the next pass
    // writes every tile again.
    BoardDistances& Distances();

    // Type by type in catalogue order, within a type in grid order. Throws std::out_of_range for a player
    // without an entry in GlobalStats.
    std::vector<TileInfo*> GetPlayerSourceBuildings(const Player& player) const;
    // On the board as it stands, from the sources in GlobalStats.
    std::vector<Area> FindPlayerAreas(const Player& player) const;
    // Also sets the road area number of the tiles whose south-west corner lies in a found area.
    std::vector<RoadArea> FindPlayerRoadAreas(const Player& player) const;

    // Whether `player`'s road network may use the edge.
    static bool IsPassable(const MapEdge& edge, const Player* player, const PlayerResearchInfo& research);
    // True for no tiles.
    static bool AllIsWater(const MapCorner::TileMap& tiles);

  private:
    // The grid's neighbourhoods by position in its tile and corner lists; they depend on its size alone.
    // Absent tiles are padded with the tile count, absent corners with -1.
    struct Shape {
        std::int32_t columns = -1;
        std::int32_t rows = -1;
        std::size_t tiles = 0;
        // Six per tile, in GridTile::Neighbors order.
        std::vector<std::int32_t> neighbours;
        // Two per tile: the neighbours in the column before it, and those in the column after it.
        std::vector<std::int32_t> earlier;
        std::vector<std::int32_t> later;
        std::vector<std::int32_t> southWestCorner;
        // Cube coordinates x and z of the hex distance.
        std::vector<std::int32_t> cubeX;
        std::vector<std::int32_t> cubeZ;
        // Three per corner in ConnectedEdges order: the corner at the edge's far end, and the edge's north
        // and south tiles. An edge without both tiles, like a missing one, leads to the padding corner (the
        // corner count) between padding tiles.
        std::vector<std::int32_t> cornerOthers;
        std::vector<std::int32_t> cornerEdgeNorth;
        std::vector<std::int32_t> cornerEdgeSouth;
        // Three per corner.
        std::vector<std::int32_t> cornerTiles;
        std::vector<std::int32_t> northEastTile;
        // Six per tile, -1 for an absent one.
        std::vector<std::int32_t> tileCorners;
    };
    // The board words the passes read, by position in the grid's lists, and what they derive from the types.
    struct BoardView {
        const std::uintptr_t* types = nullptr;
        const std::uintptr_t* owners = nullptr;
        const std::uintptr_t* cornerOwners = nullptr;
        // Per tile: TileClass bits, catalogue position of the type (-1 for none), road class of the type.
        std::vector<std::uint8_t> classes;
        std::vector<std::int16_t> positions;
        std::vector<std::uint8_t> roads;
        // Catalogue position by type id, -1 for an id the catalogue does not hold.
        std::vector<std::int16_t> positionById;
        // Per tile and corner, and one more for the padding: the owner's SeatCode, NoSeat for any other.
        std::vector<std::uint8_t> tileSeats;
        std::vector<std::uint8_t> cornerSeats;
    };
    // The position of the player in Game::Players() plus one; NoSeat for nobody and for players without a
    // seat, whose tiles no flood takes.
    static constexpr std::uint8_t NoSeat = 0;
    static constexpr std::uint8_t NotASeat = 0xFE;
    static constexpr std::uint8_t Taken = 0xFF;
    static std::uint8_t SeatCode(const Player& player);

    const MapGrid& Board() const;
    const Shape& ShapeOf(const MapGrid& grid) const;
    // Points `view` at `words` (types, owners, corner owners, as the signature lays them out) and classifies
    // the tiles' types.
    static void Classify(const MapGrid& grid, const std::uintptr_t* words, BoardView& view);
    // `words` becomes the board as it stands, laid out as in the signature after its head.
    static void ReadBoard(const MapGrid& grid, std::vector<std::uintptr_t>& words);

    // Scratch of the flood fills. `state` per tile or corner and one for the padding: the owner's seat code,
    // Taken once a walk took it, so that a walk takes a neighbour without branching. The seats' pieces never
    // share a tile, so one state serves every seat in turn.
    struct FloodScratch {
        std::vector<std::uint8_t> state;
        std::vector<std::int32_t> queue;
        std::vector<TileInfo*> sources;
    };

    void UpdateGlobalStats(const BoardView& view);
    // The update after the changes MatchBoard listed, with the areas current before them; false where it
    // cannot tell, so that the whole update runs.
    bool UpdateChanged();
    // The tile's class, catalogue position and road class from view.types.
    static void ClassifyTile(BoardView& view, std::size_t tile);
    // The class of the type `word` points at, with its catalogue position and road class.
    static std::uint8_t ClassOf(const BoardView& view, std::uintptr_t word, std::int16_t& position,
                                std::uint8_t& road);
    // An area's tiles and stats from its Indexes; a road area's corners, stats and road classes, and where
    // given the tiles' road area numbers.
    static void FillArea(Area& area, const BoardView& view, const std::vector<TileInfo*>& tiles);
    static void FillRoadArea(RoadArea& area, const BoardView& view, const Shape& shape,
                             const std::vector<MapCorner*>& corners, std::vector<std::int32_t>* roadAreaIds);
    // roadAreaIds_ into the table.
    void WriteRoadAreaIds();
    // The table, attached to the grid's tiles.
    BoardDistances& Table(const MapGrid& grid) const;
    void UpdateAreas(const BoardView& view);
    void UpdateRoadAreas(const BoardView& view);
    // GetPlayerSourceBuildings into `sources`.
    void SourcesOf(const Player& player, std::vector<TileInfo*>& sources) const;
    // Into `result`, reusing the storage of the areas it holds; scratch.state must hold view.tileSeats
    // (view.cornerSeats for road areas) where no earlier call took them.
    void FindPlayerAreas(const Player& player, const BoardView& view, std::vector<Area>& result,
                         FloodScratch& scratch) const;
    // Sets the road area numbers in roadAreaIds.
    void FindPlayerRoadAreas(const Player& player, const BoardView& view, std::vector<RoadArea>& result,
                             std::vector<std::int32_t>& roadAreaIds, FloodScratch& scratch) const;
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
    // distancesKey_.
    void DistancesPass(bool fresh);
    // Every tile's owner and, where it is a territory source, a storage building or the headquarters, its
    // type (any other type counts alike), after the board and the seats. Only while the areas are current.
    void DistancesKey(std::vector<std::uintptr_t>& key) const;
    // distancesKey_ becomes the key of the board as it stands, read at signatureVersion_; whether it moved.
    bool ReadDistancesKey();
    // Per tile and seat the rings from the seats' border rows, `Lanes` seats to a group.
    // Rings are kept `Lanes` seats side by side per tile, so that one sweep serves them all; Far marks a tile
    // no ring reached, small enough that Far + 1 still fits, and made of one repeated byte for memset.
    static constexpr std::size_t Lanes = 8;
    static constexpr unsigned char FarByte = 0x3F;
    static constexpr std::int16_t Far = FarByte << 8 | FarByte;
    // How many tiles ahead a pass over the tile objects asks for their memory.
    static constexpr std::size_t PrefetchAhead = 12;
    // Into scratchSteps_: tile t's ring for seat p at StepAt(p, t), Far where no ring came.
    // Only the lanes of the seats in `redo` (by seat code bit) anew, the others from writtenSteps_, unless
    // it is AllSeats.
    void RingsFromBorder(const std::vector<const std::vector<Area>*>& areas, const MapGrid& grid,
                         const Shape& shape, const std::uint8_t* seats, std::uint64_t redo);
    std::size_t StepAt(std::size_t seat, std::size_t tile) const;
    // The headquarters and storage distances of one area into the table; scratchSteps_ must be final and
    // scratchMarks_ hold the tiles' seat codes where no earlier area took them.
    void UpdateAreaDistances(const Area& area, std::uint8_t seat, const MapGrid& grid, const Shape& shape,
                             const std::uint8_t* seats, BoardDistances& table);

    // Everything the passes read from the board, one word each: set from the board when `fill` is true, else
    // compared with it; true when it held the board already.
    // Skips the tiles and corners while TileInfo::BoardRevision stands where it stood when the signature
    // last held the board.
    bool MatchBoard(std::vector<std::uintptr_t>& signature, bool fill);
    // Where the board's words start in the signature.
    static std::size_t HeadSize(std::size_t players) { return 2 + players * 2; }
    // What the last filling MatchBoard changed, with the words it replaced; changesKnown_ only while these
    // are all the changes and the head stood.
    struct TileChange {
        std::uint32_t index;
        std::uintptr_t type;
        std::uintptr_t owner;
    };
    struct CornerChange {
        std::uint32_t index;
        std::uintptr_t owner;
    };
    // More changes than this and the whole update is as cheap.
    static constexpr std::size_t MostChanges = 256;
    std::vector<TileChange> changedTiles_;
    // The changed tiles with their old type's class and catalogue position and their old GlobalStats entry
    // (-1 for none); retyped_ holds those that only took another type.
    struct Retyped {
        std::size_t tile;
        std::uint8_t oldClass;
        std::int16_t oldPosition;
        std::ptrdiff_t oldEntry;
    };
    std::vector<Retyped> relisted_;
    std::vector<Retyped> retyped_;
    std::vector<CornerChange> changedCorners_;
    bool changesKnown_ = false;
    // The changes listed are all those of the signature's last step, whose count then moved by one.
    bool changesStep_ = false;
    std::size_t catalogueSize_ = 0;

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
    mutable Shape shape_;
    // Kept between passes so that a pass allocates nothing once the board has been seen.
    BoardView view_;
    BoardView scratchView_;
    std::vector<std::uintptr_t> scratchWords_;
    FloodScratch flood_;
    std::vector<std::int16_t> scratchSteps_;
    // What the tiles read; tableCurrent_ while it holds what the written arrays below say.
    mutable BoardDistances table_;
    mutable bool tableCurrent_ = false;
    // Per tile, the numbers the last update found.
    std::vector<std::int32_t> roadAreaIds_;
    // Per tile, the seat code of the road area whose number roadAreaIds_ holds, NoSeat for none; known only
    // after an update that walked some seats anew.
    std::vector<std::uint8_t> roadAreaSeats_;
    bool roadAreaSeatsKnown_ = false;
    std::vector<std::int32_t> scratchRoadAreaIds_;
    // What the last distance pass wrote, so that a later pass touches only the tiles that change; dropped
    // with the passes.
    bool distancesWritten_ = false;
    // Since the last distance pass, by seat code bit: the seats whose areas may hold other tiles, and those
    // whose areas may hold other tiles or types.
    static constexpr std::uint64_t AllSeats = ~std::uint64_t{0};
    std::uint64_t ringSeats_ = AllSeats;
    std::uint64_t statSeats_ = AllSeats;
    std::vector<std::int16_t> writtenSteps_;
    std::vector<std::uint8_t> writtenSeats_;
    std::vector<const Player*> scratchSeatPlayers_;
    std::vector<std::int32_t> scratchRing_;
    std::vector<std::int32_t> scratchNextRing_;
    std::vector<std::uint8_t> scratchMarks_;
    std::vector<std::int32_t> scratchWrites_;
};

}  // namespace Tremvoll::Kestrune::Logic
