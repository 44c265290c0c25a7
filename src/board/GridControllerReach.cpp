// Military reach of the grid controller: which tiles every military building reaches and defends.
#include <algorithm>
#include <stdexcept>

#include "board/GridController.h"
#include "board/MilitaryReach.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Grid::GridCornerDirection;

constexpr std::uint8_t WaterFlag = 1;
constexpr std::uint8_t TerritoryFlag = 2;
// A queue entry's top bit: the corner was reached for the first time.
constexpr std::uint32_t FirstReach = 1u << 31;

bool IsWater(const TileInfo* tile) {
    return tile && tile->TileType() && tile->TileType()->IsWater;
}

std::uint32_t ReachOf(const TileInfo& building, const Player& owner) {
    const int base = owner.HasResearched(Research::TechnologyId::Equipment) ? 10 : 8;
    return static_cast<std::uint32_t>(2 * (std::max(building.TileType()->TerritoryDistance - 3, 0) + base));
}

std::int32_t TileIndex(const TileInfo* tile, std::int32_t rows) {
    return tile ? tile->Row + tile->Column * rows : -1;
}

}  // namespace

float GridController::EdgeCost(const MapEdge& edge, const Player* player) {
    const Player* owner = edge.EastCorner()->Owner;
    return owner && owner == edge.WestCorner()->Owner && owner != player ? 2.0f : 1.0f;
}

bool GridController::IsPassable2(const MapEdge& edge) {
    if (!edge.NorthTile() || !edge.SouthTile()) return false;
    return !(IsWater(edge.NorthTile()) && IsWater(edge.SouthTile()));
}

void GridController::UpdateMilitaryReachability() {
    militaryReach_.Update(*grid_);
}

void MilitaryReach::Forget() {
    holders_.clear();
    edgeCode_.clear();
    for (Search& search : searches_) search.Valid = false;
}

void MilitaryReach::ClearLists(MapGrid& grid) {
    // Only the tiles that the last pass over this board gave entries hold any.
    for (TileInfo* tile : filledGrid_ == &grid ? filled_ : grid.Tiles()) {
        tile->TilesInReachFromHere.clear();
        tile->TilesDefendedFromHere.clear();
        tile->MilitaryBuildingsDefendHere.clear();
        tile->MilitaryBuildingsCanReachHere.clear();
        tile->MilitaryBuildingsInReachFromHere.clear();
    }
    filled_.clear();
    filledGrid_ = &grid;
}

void MilitaryReach::MatchLayout(const MapGrid& grid) {
    const std::vector<MapCorner*>& corners = grid.Corners();
    if (columns_ == grid.Columns() && rows_ == grid.Rows() && cornerTile_.size() == corners.size() + 1)
        return;
    // A slot holds the corner across in 22 bits; a board of 64 tiles a side has about 8,500 corners.
    if (corners.size() >= (1u << 22) - 1) throw std::length_error("too many corners for the reach tables");
    const std::vector<MapEdge*>& edges = grid.Edges();
    const std::vector<TileInfo*>& tiles = grid.Tiles();
    const auto spare = static_cast<std::uint32_t>(corners.size());
    links_.assign(3 * corners.size() + 3, spare << 2);
    slotEdge_.assign(3 * corners.size() + 3, -1);
    cornerTile_.assign(corners.size() + 1, -1);
    for (std::size_t c = 0; c < corners.size(); ++c) {
        std::size_t slot = 3 * c;
        for (const auto& [direction, edge] : corners[c]->ConnectedEdges()) {
            links_[slot] = static_cast<std::uint32_t>(edge->GetOppositeCorner(*corners[c]).Index) << 2;
            slotEdge_[slot++] = edge->Index;
        }
        cornerTile_[c] =
            TileIndex(corners[c]->ConnectedTiles().Get(GridCornerDirection::NorthWest), grid.Rows());
    }
    for (std::size_t slot = 0; slot < 3 * corners.size(); ++slot) {
        if (slotEdge_[slot] < 0) continue;
        const std::size_t other = links_[slot] >> 2;
        for (std::uint32_t back = 0; back < 3; ++back)
            if (slotEdge_[3 * other + back] == slotEdge_[slot]) links_[slot] |= back;
    }
    edgeTiles_.resize(2 * edges.size());
    edgeCorners_.resize(2 * edges.size());
    for (std::size_t e = 0; e < edges.size(); ++e) {
        edgeTiles_[2 * e] = TileIndex(edges[e]->NorthTile(), grid.Rows());
        edgeTiles_[2 * e + 1] = TileIndex(edges[e]->SouthTile(), grid.Rows());
        edgeCorners_[2 * e] = edges[e]->EastCorner()->Index;
        edgeCorners_[2 * e + 1] = edges[e]->WestCorner()->Index;
    }
    tileCube_.resize(2 * tiles.size());
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const std::int32_t column = tiles[t]->Column;
        tileCube_[2 * t] = column;
        tileCube_[2 * t + 1] = tiles[t]->Row - (column + column % 2) / 2;
    }
    columns_ = grid.Columns();
    rows_ = grid.Rows();
    searches_.assign(tiles.size(), {});
    Forget();
}

std::size_t MilitaryReach::HolderOf(const Player* owner) {
    if (!owner) return 0;
    for (std::size_t h = 0; h < holders_.size(); ++h)
        if (holders_[h] == owner) return h + 1;
    holders_.push_back(owner);
    return holders_.size();
}

bool MilitaryReach::ReadHolders(const MapGrid& grid) {
    const std::vector<MapCorner*>& corners = grid.Corners();
    cornerHolder_.resize(corners.size());
    const Player* lastOwner = nullptr;
    std::uint8_t lastHolder = 0;
    for (std::size_t c = 0; c < corners.size(); ++c) {
        const Player* owner = corners[c]->Owner;
        if (owner != lastOwner) {
            lastOwner = owner;
            const std::size_t holder = HolderOf(owner);
            if (holder > MostHolders) return false;
            lastHolder = static_cast<std::uint8_t>(holder);
        }
        cornerHolder_[c] = lastHolder;
    }
    return true;
}

void MilitaryReach::ReadBoard(const MapGrid& grid) {
    const std::vector<TileInfo*>& tiles = grid.Tiles();
    const std::size_t edges = grid.Edges().size();
    tileOwner_.resize(tiles.size());
    tileFlags_.resize(tiles.size());
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const Tiles::TileType* type = tiles[t]->TileType();
        tileOwner_[t] = tiles[t]->Owner();
        tileFlags_[t] = static_cast<std::uint8_t>((type && type->IsWater ? WaterFlag : 0) |
                                                  (type && type->IsTerritoryBuilding ? TerritoryFlag : 0));
    }
    // An edge's code takes a byte: once the owners seen outnumber what it holds, they are numbered afresh.
    if (!ReadHolders(grid)) {
        Forget();
        if (!ReadHolders(grid)) throw std::length_error("too many corner owners for the reach tables");
    }
    everything_ = edgeCode_.size() != edges;
    if (everything_) edgeCode_.assign(edges, 0);
    // A search reads nothing but the edge codes within its reach: one that no changed edge comes near finds
    // what it found last time. The tiles of every edge that changed since the last pass:
    changed_.clear();
    for (std::size_t e = 0; e < edges; ++e) {
        const std::int32_t north = edgeTiles_[2 * e];
        const std::int32_t south = edgeTiles_[2 * e + 1];
        std::uint8_t code = 0;
        if (north >= 0 && south >= 0 &&
            !(tileFlags_[static_cast<std::size_t>(north)] & tileFlags_[static_cast<std::size_t>(south)] &
              WaterFlag)) {
            const std::uint8_t east = cornerHolder_[static_cast<std::size_t>(edgeCorners_[2 * e])];
            const std::uint8_t west = cornerHolder_[static_cast<std::size_t>(edgeCorners_[2 * e + 1])];
            code = static_cast<std::uint8_t>(1 + (east == west ? east : 0));
        }
        if (code == edgeCode_[e]) continue;
        edgeCode_[e] = code;
        if (everything_) continue;
        const std::int32_t tile = north >= 0 ? north : south;
        if (tile < 0 || changed_.size() >= MostChanges)
            everything_ = true;
        else
            changed_.push_back(tile);
    }
    cells_.resize(cornerTile_.size());
    for (std::size_t c = 0; c < cells_.size(); ++c) {
        Cell& cell = cells_[c];
        cell.Mark = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::int32_t edge = slotEdge_[3 * c + k];
            cell.Slot[k] =
                links_[3 * c + k] << 8 | (edge < 0 ? 0u : edgeCode_[static_cast<std::size_t>(edge)]);
        }
    }
}

void MilitaryReach::SearchFrom(std::uint32_t start, std::uint32_t limit, std::uint32_t startCode) {
    // Every cost is that of a path without a repeated corner, below a quarter of StampStep on any board of
    // up to 64 tiles a side; a larger limit reaches no further.
    limit = std::min(limit, StampStep / 4 - 1);
    const std::uint32_t base = ++stamp_ * StampStep;
    if (work_.size() < 16) work_.resize(16);
    Cell* cells = cells_.data();
    std::uint32_t* work = work_.data();
    std::size_t tail = 0;
    // Costs go four times over, so that a mark's cost and back slot compare as one number: a cost d
    // reached as 4d + 3 is cheaper than a mark's 4e + back exactly when d < e.
    steps_[startCode] = 4 * 1 + 3;
    const std::uint32_t* steps = steps_.data();
    const std::uint32_t bound = 4 * limit + 4;
    // Written without branches: every slot stores its corner's mark and queues it, and only a cheaper cost
    // counts. A corner reached again more cheaply is queued once more, so that its cheaper cost spreads on.
    const auto relax = [cells, base, bound, steps](std::uint32_t word, std::uint32_t cost,
                                                   std::uint32_t* queue, std::size_t& end) {
        const std::uint32_t other = word >> 10;
        const std::uint32_t d = cost + steps[word & 0xFF];
        const std::uint32_t seen = cells[other].Mark;
        // Far above any cost, with the top bit set, for a corner this search has not reached.
        const std::uint32_t known = seen - base;
        const std::uint32_t cheaper = d < std::min(known, bound);
        const std::uint32_t now = base + d - 3 + (word >> 8 & 3);
        cells[other].Mark = seen ^ ((seen ^ now) & (0u - cheaper));
        queue[end] = other | (known & FirstReach);
        end += cheaper;
    };
    cells[start].Mark = base;
    for (std::size_t k = 0; k < 3; ++k) relax(cells[start].Slot[k], 0, work, tail);
    // The slot back to the corner a corner was last reached from never offers a cheaper cost: that corner
    // cost less by the same edge's cost. The other two are taken in their order.
    for (std::size_t head = 0; head < tail; ++head) {
        if (tail + 2 > work_.size()) {
            work_.resize(2 * work_.size());
            work = work_.data();
        }
        const Cell& at = cells[work[head] & ~FirstReach];
        const std::uint32_t seen = at.Mark - base;
        const std::uint32_t back = seen & 3;
        relax(at.Slot[back == 0], seen & ~3u, work, tail);
        relax(at.Slot[2 - (back == 2)], seen & ~3u, work, tail);
    }
    steps_[startCode] = StepTable()[startCode];
    // The corners found, in the order first reached.
    EnsureFound(foundSize_ + tail);
    std::int32_t* found = found_.data() + foundSize_;
    std::size_t count = 0;
    for (std::size_t q = 0; q < tail; ++q) {
        if (!(work[q] & FirstReach)) continue;
        const std::int32_t tile = cornerTile_[work[q] & ~FirstReach];
        found[count] = tile;
        count += tile >= 0;
    }
    foundSize_ += static_cast<std::uint32_t>(count);
}

void MilitaryReach::Fill(MapGrid& grid, TileInfo& building, Player& owner, const Search& search) {
    TileInfo* const* tiles = grid.Tiles().data();
    const std::int32_t* found = found_.data();
    const std::uint8_t* flagsOf = tileFlags_.data();
    const Player* const* ownerOf = tileOwner_.data();
    const auto from = static_cast<std::size_t>(TileIndex(&building, grid.Rows()));
    const int defense = building.TileType()->DefenseDistance;
    filled_.push_back(&building);
    // Both lists were emptied; they take every found tile at most once.
    std::vector<TileInfo*>& reach = building.TilesInReachFromHere;
    std::vector<TileInfo*>& defended = building.TilesDefendedFromHere;
    reach.resize(search.End - search.Begin);
    defended.resize(search.End - search.Begin);
    TileInfo** reachOut = reach.data();
    TileInfo** defendedOut = defended.data();
    std::size_t reached = 0;
    std::size_t covered = 0;
    for (std::uint32_t f = search.Begin; f < search.End; ++f) {
        const auto t = static_cast<std::size_t>(found[f]);
        TileInfo* tile = tiles[t];
        const std::uint8_t flags = flagsOf[t];
        const bool own = ownerOf[t] == &owner;
        const bool land = !(flags & WaterFlag);
        const bool defends = land & own & (Distance(from, t) <= defense);
        reachOut[reached] = tile;
        reached += land;
        defendedOut[covered] = tile;
        covered += defends;
        if (!(flags & TerritoryFlag)) continue;
        if (defends) {
            if (tile->MilitaryBuildingsDefendHere.empty()) filled_.push_back(tile);
            tile->MilitaryBuildingsDefendHere.push_back(&building);
        }
        if (!own) {
            if (tile->MilitaryBuildingsCanReachHere.empty()) filled_.push_back(tile);
            tile->MilitaryBuildingsCanReachHere.push_back(&building);
            building.MilitaryBuildingsInReachFromHere.push_back(tile);
        }
    }
    reach.resize(reached);
    defended.resize(covered);
}

void MilitaryReach::Update(MapGrid& grid) {
    ClearLists(grid);
    MatchLayout(grid);
    ReadBoard(grid);
    const std::vector<TileInfo*>& tiles = grid.Tiles();
    // This pass's found lists take the place of the last one's, which reused searches copy from.
    found_.swap(lastFound_);
    foundSize_ = 0;
    stamp_ = 0;
    // Every search before any list is filled, so that the search tables stay in the cache.
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const TileInfo& building = *tiles[t];
        Search& cached = searches_[t];
        const Player* owner = tileOwner_[t];
        if (!owner || !(tileFlags_[t] & TerritoryFlag)) {
            cached.Valid = false;
            continue;
        }
        const auto start =
            static_cast<std::uint32_t>(building.GetCorner(GridCornerDirection::SouthEast)->Index);
        const std::uint32_t limit = ReachOf(building, *owner);
        const std::uint32_t startCode = 1u + cornerHolder_[start];
        bool reuse = !everything_ && cached.Valid && cached.Limit == limit && cached.StartCode == startCode;
        // A corner reached at cost d lies at most d corner steps away, and every step along an edge moves at
        // most half a tile: the tiles of the edges a search reads stand within this many tiles.
        const auto radius = static_cast<std::int32_t>(limit / 2) + 4;
        for (std::size_t c = 0; reuse && c < changed_.size(); ++c)
            if (Distance(t, static_cast<std::size_t>(changed_[c])) <= radius) reuse = false;
        const std::uint32_t begin = foundSize_;
        if (reuse) {
            EnsureFound(foundSize_ + (cached.End - cached.Begin));
            std::copy(lastFound_.begin() + cached.Begin, lastFound_.begin() + cached.End,
                      found_.begin() + begin);
            foundSize_ += cached.End - cached.Begin;
        } else {
            SearchFrom(start, limit, startCode);
        }
        cached = {true, limit, startCode, begin, foundSize_};
    }
    for (std::size_t t = 0; t < tiles.size(); ++t)
        if (searches_[t].Valid) Fill(grid, *tiles[t], *tiles[t]->Owner(), searches_[t]);
}

}  // namespace Tremvoll::Kestrune::Logic
