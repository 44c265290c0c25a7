// The grid controller's military reach pass: which tiles every military building reaches and defends. It
// keeps its tables between passes, so that a pass allocates nothing once warm and reuses a building's
// search while no edge near it changed.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "board/AreaManager.h"

namespace Tremvoll::Kestrune::Logic {

class MilitaryReach {
  public:
    // Refills the five reach lists of every tile of the grid.
    void Update(MapGrid& grid);
    // Drops every kept search and edge state, so that the next pass searches everything afresh.
    void Forget();
    // For a board of other tiles: the lists the last pass filled are no longer known.
    void ForgetBoard() { filledGrid_ = nullptr; }

  private:
    // Beyond this many changed edges every building searches anew.
    static constexpr std::size_t MostChanges = 96;
    // A corner's mark holds the search's stamp above its cost, above the slot back to the corner it was
    // last reached from; cost and slot stay below this.
    static constexpr std::uint32_t StampStep = 1u << 17;
    // An edge's code, 1 + its holder, takes a byte.
    static constexpr std::size_t MostHolders = 254;

    struct Search {
        bool Valid = false;
        std::uint32_t Limit = 0;
        std::uint32_t StartCode = 0;
        // The found tiles' indices in the found list of the pass.
        std::uint32_t Begin = 0;
        std::uint32_t End = 0;
    };

    void ClearLists(MapGrid& grid);
    void MatchLayout(const MapGrid& grid);
    // Reads owners, water and buildings; sets `everything_` or lists the tiles of the changed edges.
    void ReadBoard(const MapGrid& grid);
    void EnsureFound(std::size_t size) {
        if (found_.size() < size) found_.resize(2 * size);
    }
    std::size_t HolderOf(const Player* owner);
    // Every corner's holder; false once the holders outnumber MostHolders.
    bool ReadHolders(const MapGrid& grid);
    // Per edge code four times the cost of a step along it plus 3, with no step along an edge never crossed;
    // a search sets its start's holder to cost 1.
    static constexpr std::array<std::uint32_t, 256> StepTable() {
        std::array<std::uint32_t, 256> steps{};
        steps[0] = 1u << 30;
        for (std::size_t code = 1; code < steps.size(); ++code)
            steps[code] = code == 1 ? 4 * 1 + 3 : 4 * 2 + 3;
        return steps;
    }
    // Appends to the found list the tiles of the corners in reach, in the order first reached.
    void SearchFrom(std::uint32_t start, std::uint32_t limit, std::uint32_t startCode);
    void Fill(MapGrid& grid, TileInfo& building, Player& owner, const Search& search);
    // Hex distance between two tiles by index.
    std::int32_t Distance(std::size_t from, std::size_t to) const {
        const std::int32_t x = tileCube_[2 * from] - tileCube_[2 * to];
        const std::int32_t z = tileCube_[2 * from + 1] - tileCube_[2 * to + 1];
        return std::max({std::abs(x), std::abs(x + z), std::abs(z)});
    }

    // For a board of Columns x Rows, built once per size. Per corner three slots, in ConnectedEdges order:
    // the corner across above the slot there that leads back, and the edge (a missing edge leads to the
    // spare corner past the last); per corner
    // the tile it stands for in reach, the one to its north-west, -1 for none; per edge its north and south
    // tiles and its east and west corners; per tile its cube coordinates x and z.
    std::int32_t columns_ = -1;
    std::int32_t rows_ = -1;
    std::vector<std::uint32_t> links_;
    std::vector<std::int32_t> slotEdge_;
    std::vector<std::int32_t> cornerTile_;
    std::vector<std::int32_t> edgeTiles_;
    std::vector<std::int32_t> edgeCorners_;
    std::vector<std::int32_t> tileCube_;

    // Per edge: 0 where it is never crossed, 1 where no holder holds both ends, else 1 + the holder. The
    // holders are the owners seen since the last Forget, numbered from 1.
    std::vector<const Player*> holders_;
    std::vector<std::uint8_t> edgeCode_;
    bool everything_ = true;
    std::vector<std::int32_t> changed_;
    // Per pass: per corner its holder; per tile its owner and flags; per corner its mark in the current
    // search and its three slots, each the corner across and the slot back from there above the edge's
    // code, side by side so that a corner's slots come with its mark.
    struct Cell {
        std::uint32_t Mark;
        std::uint32_t Slot[3];
    };
    std::vector<std::uint8_t> cornerHolder_;
    std::array<std::uint32_t, 256> steps_ = StepTable();
    std::vector<const Player*> tileOwner_;
    std::vector<std::uint8_t> tileFlags_;
    std::vector<Cell> cells_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> work_;

    // Per tile its building's last search; the found lists of this pass and of the last.
    std::vector<Search> searches_;
    std::vector<std::int32_t> found_;
    std::vector<std::int32_t> lastFound_;
    std::uint32_t foundSize_ = 0;

    // The tiles the last pass over filledGrid_ gave entries, each at least once.
    const MapGrid* filledGrid_ = nullptr;
    std::vector<TileInfo*> filled_;
};

}  // namespace Tremvoll::Kestrune::Logic
