// The grid controller's military reach pass: which tiles every military building reaches and defends. It
// keeps its tables and lists between passes, so that a pass allocates nothing once warm, reuses a
// building's search while no edge it read changed, and refills only the lists of the buildings whose
// search or found tiles changed.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "board/AreaManager.h"
#include "board/BoardTables.h"
#include "board/GridHelper.h"

namespace Tremvoll::Kestrune::Logic {

class MilitaryReach {
  public:
    // Brings the five reach lists of every tile of the grid up to date; reads the board from `tables` where
    // given (they must hold it as it stands).
    void Update(MapGrid& grid, const BoardTables* tables = nullptr);
    // Drops every kept search and edge state, so that the next pass searches everything afresh.
    void Forget();
    // For a board of other tiles: the lists the last pass filled are no longer known, and a pass reads the
    // whole board rather than its differences from another game's.
    void ForgetBoard() {
        filledGrid_ = nullptr;
        Forget();
    }

  private:
    // A corner's mark holds the search's stamp above its cost, above the slot back to the corner it was
    // last reached from; cost and slot stay below this.
    static constexpr std::uint32_t StampStep = 1u << 17;
    // Marks stay below 2^31, so that one of an earlier search reads as far above any cost.
    static constexpr std::uint32_t MostStamps = 1u << 14;
    // An edge's code, 1 + its holder, takes a byte.
    static constexpr std::size_t MostHolders = 254;
    // Beyond this many marked tiles a kept search is checked tile by tile without a look at its distance
    // first.
    static constexpr std::size_t MostNearChecks = 64;
    // Change marks: a corner's edges changed (a search that reached it reads otherwise), or a tile changed
    // owner or type (a list with it fills otherwise).
    static constexpr std::uint32_t EdgesChanged = 1;
    static constexpr std::uint32_t TileChanged = 2;

    struct Search {
        bool Valid = false;
        std::uint32_t Limit = 0;
        std::uint32_t StartCode = 0;
        // The found tiles, in the order first reached, in found_.
        std::uint32_t Begin = 0;
        std::uint32_t End = 0;
        // Where recorded, its queue as it ran and the queue's length after each stretch, in queued_.
        bool Recorded = false;
        std::uint32_t Queue = 0;
        std::uint32_t Queued = 0;
        std::uint32_t Stretches = 0;
        // Its slot in foundBits_, -1 for none, and whether the slot holds its found tiles.
        std::int32_t Bits = -1;
        bool BitsKnown = false;
    };
    // A search's queue holds the marks it gave where the limit keeps them in a queue entry.
    static constexpr std::uint32_t MostRecordedLimit = 250;

    void ClearLists(MapGrid& grid);
    void MatchLayout(const MapGrid& grid);
    // Reads owners, water and buildings and brings the edge codes up to date; marks the corners of the
    // changed edges and tiles, or sets `everything_`.
    void ReadBoard(const MapGrid& grid, const BoardTables* tables);
    void ReadWholeBoard(const MapGrid& grid, const BoardTables* tables);
    // False once the holders outnumber MostHolders.
    bool ReadChanges(const MapGrid& grid);
    // The tiles and corners noted in the change log since the last read, in board order; false when the
    // log does not hold every change since.
    bool ReadLoggedChanges(const MapGrid& grid);
    std::uint8_t EdgeCode(std::size_t edge) const;
    void Recode(std::size_t edge);
    // Which searches a changed edge concerns, by their start code: bit c for code c below 64, bit 0 for
    // every code above. A search's step along an edge costs the same before and after unless its code is
    // among them.
    static constexpr std::uint64_t CodeBit(std::uint32_t code) { return code < 64 ? 1ull << code : 1ull; }
    static constexpr std::uint64_t Concerned(std::uint32_t before, std::uint32_t after) {
        if (before == 0 || after == 0) return ~0ull;
        if (before == 1 || after == 1)
            return ~0ull & ~(before + after - 1 < 64 ? 1ull << (before + after - 1) : 0ull);
        return CodeBit(before) | CodeBit(after);
    }
    // Marks a tile, and a corner with the tiles a search that reached it found: its own reach tile, or for
    // one without, the reach tiles of the corners a search can have come from to it.
    void MarkTile(std::size_t tile, std::uint32_t change, std::uint64_t concerned) {
        std::uint32_t& mark = tileChange_[tile];
        if ((mark & ~3u) != passKey_) {
            mark = passKey_;
            tileConcerned_[tile] = 0;
            markedTiles_.push_back(static_cast<std::int32_t>(tile));
        }
        mark |= change;
        tileConcerned_[tile] |= concerned;
    }
    void MarkCorner(std::size_t corner, std::uint64_t concerned) {
        std::uint32_t& mark = cornerChange_[corner];
        if ((mark & ~3u) != passKey_) {
            mark = passKey_;
            cornerConcerned_[corner] = 0;
        }
        mark |= EdgesChanged;
        cornerConcerned_[corner] |= concerned;
        for (std::int32_t r = cornerReach_[corner]; r < cornerReach_[corner + 1]; ++r)
            MarkTile(static_cast<std::size_t>(reachTiles_[static_cast<std::size_t>(r)]), EdgesChanged,
                     concerned);
    }
    std::uint32_t TileChanges(std::size_t tile) const {
        const std::uint32_t mark = tileChange_[tile];
        return (mark & ~3u) == passKey_ ? mark & 3u : 0u;
    }
    // The change marks of the tiles a kept search found and of the corner it started from; a found tile's
    // change counts only where the building's lists would read it otherwise.
    std::uint32_t ChangesSeen(std::size_t building, std::uint32_t start, std::uint32_t startCode,
                              Search& search);
    // A bit per tile, set for the tiles the search found; laid when first asked for after they changed.
    const std::uint64_t* FoundBits(Search& search);
    void DropBits(Search& search) {
        if (search.Bits >= 0) freeBits_.push_back(search.Bits);
        search.Bits = -1;
        search.BitsKnown = false;
    }
    void EnsureFound(std::size_t size) {
        if (found_.size() < size) found_.resize(2 * size);
    }
    std::size_t HolderOf(const Player* owner);
    // Per slot's low ten bits (the slot back from the corner across above the edge's code): four times the
    // cost of a step along the edge plus 3, to compare with a mark, and plus the slot back, to mark with;
    // no step along an edge never crossed. A search sets its start's holder to cost 1.
    struct StepTables {
        std::array<std::uint32_t, 1024> Compare;
        std::array<std::uint32_t, 1024> Mark;
    };
    static constexpr std::uint32_t StepOf(std::uint32_t code) { return code == 0 ? 0 : code == 1 ? 4 : 8; }
    static constexpr StepTables MakeSteps() {
        StepTables steps{};
        for (std::uint32_t slot = 0; slot < 1024; ++slot) SetStep(steps, slot, StepOf(slot & 0xFF));
        return steps;
    }
    static constexpr void SetStep(StepTables& steps, std::uint32_t slot, std::uint32_t step) {
        steps.Compare[slot] = step == 0 ? 1u << 30 : step + 3;
        steps.Mark[slot] = step + (slot >> 8);
    }
    void SetStartStep(std::uint32_t code, std::uint32_t step) {
        for (std::uint32_t back = 0; back < 4; ++back) SetStep(steps_, back << 8 | code, step);
    }
    // The first entry of a kept search's queue at a corner whose edges changed for it: 0 for its start,
    // its length for none.
    std::uint32_t FirstChanged(const Search& search, std::uint32_t start, std::uint32_t startCode) const;
    // Appends to the found list the tiles of the corners in reach, in the order first reached, and records
    // its queue in searched_. With `kept`, a recorded search from the same start whose queue first meets a
    // changed corner at `changed`, it runs on from that queue.
    void SearchFrom(std::uint32_t start, std::uint32_t limit, std::uint32_t startCode, const Search* kept,
                    std::uint32_t changed);
    // Takes a building's entries out of every list; `Fill` puts them back, in building order.
    void Unfill(MapGrid& grid, std::size_t building);
    template <bool InOrder>
    void Fill(MapGrid& grid, std::size_t building, const Search& search);
    // Mends the lists of a building whose found tiles stand as they were after some of them changed.
    void Mend(MapGrid& grid, std::size_t building);
    // Notes a tile as holding entries of this pass.
    void Listed(TileInfo* tile, std::size_t index) {
        if (listed_[index]) return;
        listed_[index] = 1;
        filled_.push_back(tile);
    }
    // Every list holds its buildings in tile order: a fresh pass fills them in that order, a later one puts
    // a building in its place.
    template <bool Fresh>
    void Put(std::vector<TileInfo*>& into, TileInfo* tile, std::size_t index, TileInfo* building,
             std::size_t from, std::int32_t rows) {
        if (into.empty()) Listed(tile, index);
        auto at = into.end();
        if constexpr (!Fresh)
            while (at != into.begin() &&
                   (*(at - 1))->Row + (*(at - 1))->Column * rows > static_cast<std::int32_t>(from))
                --at;
        into.insert(at, building);
    }
    void Compact();
    void CompactQueues();
    // Hex distance between two tiles by index.
    std::int32_t Distance(std::size_t from, std::size_t to) const {
        return CubeDistance(tileRecords_[from], tileRecords_[to]);
    }
    // What a list refill reads of a tile, in one record: its owner and flags as last read, and its cube
    // coordinates x and z.
    struct TileRecord {
        const Player* Owner = nullptr;
        std::int16_t X = 0;
        std::int16_t Z = 0;
        std::uint8_t Flags = 0;
    };
    static std::int32_t CubeDistance(const TileRecord& from, const TileRecord& to) {
        return Grid::GridHelper::CubeDistance(from.X - to.X, from.Z - to.Z);
    }

    // For a board of Columns x Rows, built once per size. Per corner three slots, in ConnectedEdges order:
    // the corner across above the slot there that leads back, and the edge (a missing edge leads to the
    // spare corner past the last); per corner the tile it stands for in reach, the one to its north-west,
    // -1 for none, and the reach tiles it marks (see MarkCorner); per edge its north and south tiles and its
    // east and west corners; per tile its south-east corner, the corner it is the reach tile of and its
    // edges, -1 past the last.
    std::int32_t columns_ = -1;
    std::int32_t rows_ = -1;
    std::vector<std::uint32_t> links_;
    std::vector<std::int32_t> slotEdge_;
    std::vector<std::int32_t> cornerTile_;
    std::vector<std::int32_t> cornerReach_;
    std::vector<std::int32_t> reachTiles_;
    std::vector<std::int32_t> edgeTiles_;
    std::vector<std::int32_t> edgeCorners_;
    std::vector<std::int32_t> tileStart_;
    std::vector<std::int32_t> tileCorner_;
    std::vector<std::int32_t> tileEdges_;

    // What the last pass read: per tile its record and type, per corner its owner and holder. Per
    // edge: 0 where it is never crossed, 1 where no holder holds both ends, else 1 + the holder. The
    // holders are the owners seen since the last Forget, numbered from 1.
    std::vector<const Player*> holders_;
    std::vector<TileRecord> tileRecords_;
    std::vector<const Tiles::TileType*> tileType_;
    // Per tile changed in this pass its owner and flags before.
    std::vector<const Player*> formerOwner_;
    std::vector<std::uint8_t> formerFlags_;
    std::vector<const Player*> cornerOwner_;
    std::vector<std::uint8_t> cornerHolder_;
    std::vector<std::uint8_t> edgeCode_;
    bool everything_ = true;
    // The board revision of the last read, when there was one since the last Forget.
    bool logged_ = false;
    std::uint64_t logRevision_ = 0;
    std::vector<std::int32_t> loggedTiles_;
    std::vector<std::int32_t> loggedCorners_;
    // This pass's changes: per tile and corner the key of the pass that last marked it (the pass times 4)
    // with its change marks, and the tiles marked.
    std::uint32_t pass_ = 0;
    std::uint32_t passKey_ = 0;
    std::vector<std::uint32_t> tileChange_;
    std::vector<std::uint32_t> cornerChange_;
    std::vector<std::uint64_t> tileConcerned_;
    std::vector<std::uint64_t> cornerConcerned_;
    std::vector<std::int32_t> markedTiles_;
    std::vector<std::int32_t> changedTiles_;
    std::vector<std::int32_t> waterTiles_;

    // Per corner its mark in the searches since the last stamp reset, and its three slots and a spare in
    // four words, each slot the corner across above the slot back from there above the edge's code.
    StepTables steps_ = MakeSteps();
    std::vector<std::uint32_t> marks_;
    std::vector<std::uint32_t> slots_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> work_;

    // Per tile its building's last search; the found lists, a search's own stretch each, with stretches
    // of searches done again left behind until Compact.
    std::vector<Search> searches_;
    std::vector<std::int32_t> found_;
    std::vector<std::int32_t> compacted_;
    // The searches' found tiles as bits, bitWords_ words a slot, and the slots free.
    std::vector<std::uint64_t> foundBits_;
    std::vector<std::int32_t> freeBits_;
    std::size_t bitWords_ = 0;
    std::uint32_t foundSize_ = 0;
    std::uint32_t foundInUse_ = 0;
    // The searches' recorded queues, with those of searches done again left behind until CompactQueues;
    // the last search's record, and its stretch ends while it runs.
    std::vector<std::uint32_t> queued_;
    std::vector<std::uint32_t> compactedQueues_;
    std::uint32_t queuedSize_ = 0;
    std::uint32_t queuedInUse_ = 0;
    Search searched_;
    std::vector<std::uint32_t> stretchEnds_;

    // The buildings whose lists this pass refills, those whose lists it mends, and those that are no
    // longer buildings.
    std::vector<std::int32_t> refill_;
    std::vector<std::int32_t> mend_;
    std::vector<std::int32_t> gone_;
    // Per building the entries it put in other tiles' lists: the tile's index times 2, plus 1 for
    // MilitaryBuildingsCanReachHere rather than MilitaryBuildingsDefendHere.
    std::vector<std::vector<std::int32_t>> targets_;
    // Room for a building's own two lists while they are laid.
    std::vector<TileInfo*> spareTiles_;

    // The tiles that may hold entries of the passes over filledGrid_, once each, and per tile whether it
    // stands among them.
    const MapGrid* filledGrid_ = nullptr;
    std::vector<TileInfo*> filled_;
    std::vector<std::uint8_t> listed_;
};

}  // namespace Tremvoll::Kestrune::Logic
