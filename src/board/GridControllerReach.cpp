// Military reach of the grid controller: which tiles every military building reaches and defends.
#include <algorithm>
#include <stdexcept>

#include "board/GridController.h"
#include "board/MilitaryReach.h"
#include "board/TechnologyId.h"
#include "board/TileChangeLog.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Grid::GridCornerDirection;

constexpr std::uint8_t WaterFlag = 1;
constexpr std::uint8_t TerritoryFlag = 2;
// A queue entry: the corner in the low bits, above it the mark it was given (cost and slot back, as
// recorded), and the top bit for a corner reached for the first time.
constexpr std::uint32_t CornerBits = 21;
constexpr std::uint32_t CornerMask = (1u << CornerBits) - 1;
constexpr std::uint32_t OffsetMask = 0x3FF;
constexpr std::uint32_t FirstReach = 1u << 31;

bool IsWater(const TileInfo* tile) {
    return tile && tile->TileType() && tile->TileType()->IsWater;
}

std::uint32_t ReachOf(const Tiles::TileType& building, const Player& owner) {
    const int base = owner.HasResearched(Research::TechnologyId::Equipment) ? 10 : 8;
    return static_cast<std::uint32_t>(2 * (std::max(building.TerritoryDistance - 3, 0) + base));
}

std::int32_t TileIndex(const TileInfo* tile, std::int32_t rows) {
    return tile ? tile->Row + tile->Column * rows : -1;
}

std::uint8_t FlagsOf(const Tiles::TileType* type) {
    return static_cast<std::uint8_t>((type && type->IsWater ? WaterFlag : 0) |
                                     (type && type->IsTerritoryBuilding ? TerritoryFlag : 0));
}

// What a search reads besides the queue: every corner's mark, the step tables and its stamp and bound.
struct Steps {
    std::uint32_t* __restrict Marks;
    const std::uint32_t* __restrict Compare;
    const std::uint32_t* __restrict Mark;
    std::uint32_t Base;
    std::uint32_t Bound;
};

// Costs go four times over, so that a mark's cost and back slot compare as one number: a cost d reached as
// 4d + 3 is cheaper than a mark's 4e + back exactly when d < e. Written without branches: every slot stores
// its corner's mark and queues it, and only a cheaper cost counts. A corner reached again more cheaply is
// queued once more, so that its cheaper cost spreads on.
// With `Record`, an entry also holds the mark given, which then stays below OffsetMask.
template <bool Record>
inline std::size_t Relax(const Steps& s, std::uint32_t word, std::uint32_t cost,
                         std::uint32_t* __restrict queue, std::size_t end) {
    const std::uint32_t other = word >> 10;
    const std::uint32_t slot = word & 0x3FF;
    const std::uint32_t d = cost + s.Compare[slot];
    const std::uint32_t seen = s.Marks[other];
    // Far above any cost, with the top bit set, for a corner this search has not reached.
    const std::uint32_t known = seen - s.Base;
    const bool cheaper = d < std::min(known, s.Bound);
    const std::uint32_t offset = cost + s.Mark[slot];
    const std::uint32_t now = s.Base + offset;
    s.Marks[other] = cheaper ? now : seen;
    queue[end] = other | (known & FirstReach) | (Record ? offset << CornerBits : 0u);
    return end + cheaper;
}

// Takes the queue's entries from head to end in order and returns its new end. The slot back to the corner
// an entry's corner was last reached from never offers a cheaper cost: that corner cost less by the same
// edge's cost. The other two are taken in their order.
template <bool Record>
std::size_t Spread(const Steps& steps, const std::uint32_t* __restrict slots, std::uint32_t* __restrict queue,
                   std::size_t head, std::size_t end) {
    const Steps s = steps;
    std::size_t tail = end;
    for (; head < end; ++head) {
        const std::uint32_t at = queue[head] & CornerMask;
        const std::uint32_t seen = s.Marks[at] - s.Base;
        // A corner reached at the limit takes no further step: every step costs at least 1.
        if (seen + 4 >= s.Bound) continue;
        // Slots 1 and 2 after coming across 0, 0 and 1 after 2, else 0 and 2; a corner's slots share a
        // cache line.
        const std::uint32_t back = seen & 3;
        const std::uint32_t* row = slots + 4 * at;
        const std::uint32_t first = row[back == 0];
        const std::uint32_t second = row[2 - (back == 2)];
        tail = Relax<Record>(s, first, seen & ~3u, queue, tail);
        tail = Relax<Record>(s, second, seen & ~3u, queue, tail);
    }
    return tail;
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
    militaryReach_.Update(*grid_, boardTables_.For(*grid_));
}

void MilitaryReach::Forget() {
    holders_.clear();
    edgeCode_.clear();
    for (Search& search : searches_) {
        search.Valid = false;
        search.Bits = -1;
        search.BitsKnown = false;
    }
    foundBits_.clear();
    freeBits_.clear();
    for (std::vector<std::int32_t>& targets : targets_) targets.clear();
}

void MilitaryReach::ClearLists(MapGrid& grid) {
    // Only the tiles that the passes over this board gave entries hold any.
    for (TileInfo* tile : filledGrid_ == &grid ? filled_ : grid.Tiles()) {
        tile->TilesInReachFromHere.clear();
        tile->TilesDefendedFromHere.clear();
        tile->MilitaryBuildingsDefendHere.clear();
        tile->MilitaryBuildingsCanReachHere.clear();
        tile->MilitaryBuildingsInReachFromHere.clear();
    }
    filled_.clear();
    listed_.assign(grid.Tiles().size(), 0);
    filledGrid_ = &grid;
}

void MilitaryReach::MatchLayout(const MapGrid& grid) {
    const std::vector<MapCorner*>& corners = grid.Corners();
    if (columns_ == grid.Columns() && rows_ == grid.Rows() && cornerTile_.size() == corners.size() + 1)
        return;
    // A queue entry holds the corner in 21 bits; a board of 64 tiles a side has about 8,500 corners.
    if (corners.size() >= CornerMask) throw std::length_error("too many corners for the reach tables");
    const std::vector<MapEdge*>& edges = grid.Edges();
    const std::vector<TileInfo*>& tiles = grid.Tiles();
    const auto spare = static_cast<std::uint32_t>(corners.size());
    links_.assign(3 * corners.size() + 3, spare << 2);
    slotEdge_.assign(3 * corners.size() + 3, -1);
    cornerTile_.assign(corners.size() + 1, -1);
    tileCorner_.assign(tiles.size(), -1);
    for (std::size_t c = 0; c < corners.size(); ++c) {
        std::size_t slot = 3 * c;
        for (const auto& [direction, edge] : corners[c]->ConnectedEdges()) {
            links_[slot] = static_cast<std::uint32_t>(edge->GetOppositeCorner(*corners[c]).Index) << 2;
            slotEdge_[slot++] = edge->Index;
        }
        const std::int32_t tile =
            TileIndex(corners[c]->ConnectedTiles().Get(GridCornerDirection::NorthWest), grid.Rows());
        cornerTile_[c] = tile;
        if (tile >= 0) tileCorner_[static_cast<std::size_t>(tile)] = static_cast<std::int32_t>(c);
    }
    for (std::size_t slot = 0; slot < 3 * corners.size(); ++slot) {
        if (slotEdge_[slot] < 0) continue;
        const std::size_t other = links_[slot] >> 2;
        for (std::uint32_t back = 0; back < 3; ++back)
            if (slotEdge_[3 * other + back] == slotEdge_[slot]) links_[slot] |= back;
    }
    edgeTiles_.resize(2 * edges.size());
    edgeCorners_.resize(2 * edges.size());
    tileEdges_.assign(6 * tiles.size(), -1);
    std::vector<std::uint8_t> tileEdgeCount(tiles.size(), 0);
    for (std::size_t e = 0; e < edges.size(); ++e) {
        edgeTiles_[2 * e] = TileIndex(edges[e]->NorthTile(), grid.Rows());
        edgeTiles_[2 * e + 1] = TileIndex(edges[e]->SouthTile(), grid.Rows());
        edgeCorners_[2 * e] = edges[e]->EastCorner()->Index;
        edgeCorners_[2 * e + 1] = edges[e]->WestCorner()->Index;
        for (std::size_t side = 0; side < 2; ++side) {
            const std::int32_t tile = edgeTiles_[2 * e + side];
            if (tile < 0) continue;
            const auto t = static_cast<std::size_t>(tile);
            if (tileEdgeCount[t] == 6) throw std::logic_error("a tile with more than six edges");
            tileEdges_[6 * t + tileEdgeCount[t]++] = static_cast<std::int32_t>(e);
        }
    }
    // A search reaches a corner without a reach tile from the start, which has one, or from a corner next to
    // it across an edge between two tiles: the nearest corners with one along such edges found their tiles.
    cornerReach_.assign(corners.size() + 1, 0);
    reachTiles_.clear();
    std::vector<std::int32_t> seen;
    std::vector<std::int32_t> through;
    for (std::size_t c = 0; c < corners.size(); ++c) {
        cornerReach_[c] = static_cast<std::int32_t>(reachTiles_.size());
        if (cornerTile_[c] >= 0) {
            reachTiles_.push_back(cornerTile_[c]);
            continue;
        }
        seen.assign(1, static_cast<std::int32_t>(c));
        through.assign(1, static_cast<std::int32_t>(c));
        for (std::size_t next = 0; next < through.size(); ++next) {
            const auto at = static_cast<std::size_t>(through[next]);
            for (std::size_t k = 0; k < 3; ++k) {
                const std::int32_t edge = slotEdge_[3 * at + k];
                if (edge < 0 || edgeTiles_[2 * static_cast<std::size_t>(edge)] < 0 ||
                    edgeTiles_[2 * static_cast<std::size_t>(edge) + 1] < 0)
                    continue;
                const auto other = static_cast<std::int32_t>(links_[3 * at + k] >> 2);
                if (std::find(seen.begin(), seen.end(), other) != seen.end()) continue;
                seen.push_back(other);
                const std::int32_t tile = cornerTile_[static_cast<std::size_t>(other)];
                if (tile >= 0)
                    reachTiles_.push_back(tile);
                else
                    through.push_back(other);
            }
        }
    }
    cornerReach_[corners.size()] = static_cast<std::int32_t>(reachTiles_.size());
    tileRecords_.assign(tiles.size(), {});
    tileStart_.resize(tiles.size());
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const Grid::GridHelper::CubePosition cube = Grid::GridHelper::CubeOf(tiles[t]->Column, tiles[t]->Row);
        tileRecords_[t].X = static_cast<std::int16_t>(cube.X);
        tileRecords_[t].Z = static_cast<std::int16_t>(cube.Z);
        tileStart_[t] = tiles[t]->GetCorner(GridCornerDirection::SouthEast)->Index;
    }
    columns_ = grid.Columns();
    rows_ = grid.Rows();
    searches_.assign(tiles.size(), {});
    bitWords_ = (tiles.size() + 63) / 64;
    targets_.assign(tiles.size(), {});
    tileChange_.assign(tiles.size(), 0);
    cornerChange_.assign(corners.size(), 0);
    tileConcerned_.assign(tiles.size(), 0);
    cornerConcerned_.assign(corners.size(), 0);
    Forget();
}

std::size_t MilitaryReach::HolderOf(const Player* owner) {
    if (!owner) return 0;
    for (std::size_t h = 0; h < holders_.size(); ++h)
        if (holders_[h] == owner) return h + 1;
    holders_.push_back(owner);
    return holders_.size();
}

inline std::uint8_t MilitaryReach::EdgeCode(std::size_t edge) const {
    const std::int32_t north = edgeTiles_[2 * edge];
    const std::int32_t south = edgeTiles_[2 * edge + 1];
    if (north < 0 || south < 0 ||
        (tileRecords_[static_cast<std::size_t>(north)].Flags &
         tileRecords_[static_cast<std::size_t>(south)].Flags & WaterFlag))
        return 0;
    const std::uint8_t east = cornerHolder_[static_cast<std::size_t>(edgeCorners_[2 * edge])];
    const std::uint8_t west = cornerHolder_[static_cast<std::size_t>(edgeCorners_[2 * edge + 1])];
    return static_cast<std::uint8_t>(1 + (east == west ? east : 0));
}

void MilitaryReach::Recode(std::size_t edge) {
    const std::uint8_t code = EdgeCode(edge);
    const std::uint8_t before = edgeCode_[edge];
    if (code == before) return;
    edgeCode_[edge] = code;
    const std::uint64_t concerned = Concerned(before, code);
    for (std::size_t end = 0; end < 2; ++end) {
        const auto c = static_cast<std::size_t>(edgeCorners_[2 * edge + end]);
        for (std::size_t k = 0; k < 3; ++k)
            if (slotEdge_[3 * c + k] == static_cast<std::int32_t>(edge))
                slots_[4 * c + k] = (slots_[4 * c + k] & ~0xFFu) | code;
        MarkCorner(c, concerned);
    }
}

void MilitaryReach::ReadWholeBoard(const MapGrid& grid, const BoardTables* tables) {
    const std::vector<TileInfo*>& tiles = grid.Tiles();
    const std::vector<MapCorner*>& corners = grid.Corners();
    const std::size_t edges = grid.Edges().size();
    tileType_.resize(tiles.size());
    formerOwner_.resize(tiles.size());
    formerFlags_.resize(tiles.size());
    // How many objects ahead, as the areas pass asks.
    constexpr std::size_t ahead = 12;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        // The tile and corner objects lie apart: ask for the coming ones early. A tile's owner and type share
        // a cache line with FloatingInfo.
        if (!tables && t + ahead < tiles.size()) __builtin_prefetch(&tiles[t + ahead]->FloatingInfo);
        tileRecords_[t].Owner = tables ? tables->TileOwners[t] : tiles[t]->Owner();
        tileType_[t] = tables ? tables->TileTypes[t] : tiles[t]->TileType();
        tileRecords_[t].Flags = FlagsOf(tileType_[t]);
    }
    // An edge's code takes a byte: once the owners seen outnumber what it holds, they are numbered afresh.
    cornerOwner_.resize(corners.size());
    cornerHolder_.resize(corners.size());
    for (int attempt = 0;; ++attempt) {
        const Player* lastOwner = nullptr;
        std::size_t lastHolder = 0;
        for (std::size_t c = 0; c < corners.size() && lastHolder <= MostHolders; ++c) {
            if (!tables && c + ahead < corners.size()) __builtin_prefetch(&corners[c + ahead]->Owner);
            const Player* owner = tables ? tables->CornerOwners[c] : corners[c]->Owner;
            if (owner != lastOwner) {
                lastOwner = owner;
                lastHolder = HolderOf(owner);
            }
            cornerOwner_[c] = owner;
            cornerHolder_[c] = static_cast<std::uint8_t>(lastHolder);
        }
        if (lastHolder <= MostHolders) break;
        if (attempt > 0) throw std::length_error("too many corner owners for the reach tables");
        Forget();
    }
    edgeCode_.resize(edges);
    for (std::size_t e = 0; e < edges; ++e) edgeCode_[e] = EdgeCode(e);
    // Marks of earlier searches read as not reached, whatever board they were on.
    if (marks_.size() != cornerTile_.size()) {
        marks_.assign(cornerTile_.size(), 0);
        stamp_ = 0;
    }
    slots_.resize(4 * cornerTile_.size());
    const std::uint8_t* codes = edgeCode_.data();
    const std::int32_t* slotEdge = slotEdge_.data();
    const std::uint32_t* links = links_.data();
    std::uint32_t* slots = slots_.data();
    for (std::size_t c = 0; c < cornerTile_.size(); ++c) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::int32_t edge = slotEdge[3 * c + k];
            slots[4 * c + k] = links[3 * c + k] << 8 | (edge < 0 ? 0u : codes[edge]);
        }
        slots[4 * c + 3] = 0;
    }
}

bool MilitaryReach::ReadLoggedChanges(const MapGrid& grid) {
    if (!logged_) return false;
    // Every change since the last read has its entry, or the board is compared whole.
    const auto log = ChangesSince(logRevision_);
    if (!log) return false;
    loggedTiles_.clear();
    loggedCorners_.clear();
    for (const TileInfo::TileChange& change : *log) {
        if (const std::ptrdiff_t t = ChangedTileOf(grid, change); t >= 0)
            loggedTiles_.push_back(static_cast<std::int32_t>(t));
        else if (const std::ptrdiff_t c = ChangedCornerOf(grid, change); c >= 0)
            loggedCorners_.push_back(static_cast<std::int32_t>(c));
    }
    // In board order, as a comparison of the whole board meets them.
    for (std::vector<std::int32_t>* list : {&loggedTiles_, &loggedCorners_}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    return true;
}

bool MilitaryReach::ReadChanges(const MapGrid& grid) {
    const std::vector<TileInfo*>& tiles = grid.Tiles();
    const std::vector<MapCorner*>& corners = grid.Corners();
    const bool logged = ReadLoggedChanges(grid);
    waterTiles_.clear();
    const auto readTile = [&](std::size_t t) {
        const Player* owner = tiles[t]->Owner();
        const Tiles::TileType* type = tiles[t]->TileType();
        TileRecord& record = tileRecords_[t];
        if (owner == record.Owner && type == tileType_[t]) return;
        const std::uint8_t flags = FlagsOf(type);
        if ((flags ^ record.Flags) & WaterFlag) waterTiles_.push_back(static_cast<std::int32_t>(t));
        formerOwner_[t] = record.Owner;
        formerFlags_[t] = record.Flags;
        record.Owner = owner;
        tileType_[t] = type;
        record.Flags = flags;
        changedTiles_.push_back(static_cast<std::int32_t>(t));
    };
    const auto readCorner = [&](std::size_t c) {
        const Player* owner = corners[c]->Owner;
        if (owner == cornerOwner_[c]) return true;
        const std::size_t holder = HolderOf(owner);
        if (holder > MostHolders) return false;
        cornerOwner_[c] = owner;
        if (holder == cornerHolder_[c]) return true;
        cornerHolder_[c] = static_cast<std::uint8_t>(holder);
        for (std::size_t k = 0; k < 3; ++k)
            if (slotEdge_[3 * c + k] >= 0) Recode(static_cast<std::size_t>(slotEdge_[3 * c + k]));
        return true;
    };
    if (logged) {
        for (const std::int32_t t : loggedTiles_) readTile(static_cast<std::size_t>(t));
        for (const std::int32_t c : loggedCorners_)
            if (!readCorner(static_cast<std::size_t>(c))) return false;
    } else {
        for (std::size_t t = 0; t < tiles.size(); ++t) readTile(t);
        for (std::size_t c = 0; c < corners.size(); ++c)
            if (!readCorner(c)) return false;
    }
    for (const std::int32_t t : waterTiles_)
        for (std::size_t k = 0; k < 6; ++k) {
            const std::int32_t edge = tileEdges_[6 * static_cast<std::size_t>(t) + k];
            if (edge >= 0) Recode(static_cast<std::size_t>(edge));
        }
    for (const std::int32_t t : changedTiles_) MarkTile(static_cast<std::size_t>(t), TileChanged, 0);
    return true;
}

void MilitaryReach::ReadBoard(const MapGrid& grid, const BoardTables* tables) {
    if (++pass_ >= (1u << 30)) {
        pass_ = 1;
        std::fill(tileChange_.begin(), tileChange_.end(), 0u);
        std::fill(cornerChange_.begin(), cornerChange_.end(), 0u);
    }
    passKey_ = pass_ << 2;
    // Taken before the read: a change noted while the board is read is read again by the next pass.
    const std::uint64_t revision = TileInfo::BoardRevision();
    markedTiles_.clear();
    changedTiles_.clear();
    everything_ = edgeCode_.size() != grid.Edges().size();
    if (!everything_ && !ReadChanges(grid)) {
        Forget();
        everything_ = true;
    }
    if (everything_) ReadWholeBoard(grid, tables);
    logged_ = true;
    logRevision_ = revision;
}

const std::uint64_t* MilitaryReach::FoundBits(Search& search) {
    if (search.Bits < 0) {
        search.BitsKnown = false;
        if (freeBits_.empty()) {
            search.Bits = static_cast<std::int32_t>(foundBits_.size() / bitWords_);
            foundBits_.resize(foundBits_.size() + bitWords_);
        } else {
            search.Bits = freeBits_.back();
            freeBits_.pop_back();
        }
    }
    std::uint64_t* bits = foundBits_.data() + static_cast<std::size_t>(search.Bits) * bitWords_;
    if (!search.BitsKnown) {
        std::fill(bits, bits + bitWords_, 0ull);
        for (std::uint32_t f = search.Begin; f < search.End; ++f) {
            const auto t = static_cast<std::uint32_t>(found_[f]);
            bits[t >> 6] |= 1ull << (t & 63);
        }
        search.BitsKnown = true;
    }
    return bits;
}

std::uint32_t MilitaryReach::ChangesSeen(std::size_t building, std::uint32_t start, std::uint32_t startCode,
                                         Search& search) {
    const Player* owner = tileRecords_[building].Owner;
    const std::uint32_t startMark = cornerChange_[start];
    std::uint64_t concerned = (startMark & ~3u) == passKey_ ? cornerConcerned_[start] : 0;
    std::uint32_t changes = 0;
    // The lists read of a found tile only whether it is water and a territory building and whether the
    // building's owner holds it.
    const auto see = [&](std::size_t t) {
        const bool shows = formerFlags_[t] != tileRecords_[t].Flags ||
                           (formerOwner_[t] == owner) != (tileRecords_[t].Owner == owner);
        changes |= shows ? tileChange_[t] & TileChanged : 0u;
        concerned |= tileConcerned_[t];
    };
    if (markedTiles_.size() <= MostNearChecks) {
        // A corner reached at cost d lies at most d corner steps away, and every step along an edge moves
        // at most half a tile: the tiles next to the corners a search reads stand within this many tiles.
        const auto radius = static_cast<std::int32_t>(search.Limit / 2) + 4;
        bool near = false;
        for (const std::int32_t tile : markedTiles_)
            near = near || Distance(building, static_cast<std::size_t>(tile)) <= radius;
        if (!near) return 0;
        // Few marked tiles: each is looked up among the found ones.
        const std::uint64_t* bits = FoundBits(search);
        for (const std::int32_t tile : markedTiles_) {
            const auto t = static_cast<std::uint32_t>(tile);
            if (bits[t >> 6] >> (t & 63) & 1) see(t);
        }
    } else {
        const std::uint32_t* change = tileChange_.data();
        for (std::uint32_t f = search.Begin; f < search.End; ++f) {
            const auto t = static_cast<std::size_t>(found_[f]);
            if ((change[t] & ~3u) == passKey_) see(t);
        }
    }
    return changes | (concerned & CodeBit(startCode) ? EdgesChanged : 0u);
}

std::uint32_t MilitaryReach::FirstChanged(const Search& search, std::uint32_t start,
                                          std::uint32_t startCode) const {
    const std::uint64_t bit = CodeBit(startCode);
    const auto changed = [&](std::size_t corner) {
        return (cornerChange_[corner] & ~3u) == passKey_ && (cornerConcerned_[corner] & bit);
    };
    if (changed(start)) return 0;
    const std::uint32_t* queue = queued_.data() + search.Queue;
    for (std::uint32_t q = 0; q < search.Queued; ++q)
        if (changed(queue[q] & CornerMask)) return q;
    return search.Queued;
}

void MilitaryReach::SearchFrom(std::uint32_t start, std::uint32_t limit, std::uint32_t startCode,
                               const Search* kept, std::uint32_t changed) {
    // Every cost is that of a path without a repeated corner, below a quarter of StampStep on any board of
    // up to 64 tiles a side; a larger limit reaches no further.
    limit = std::min(limit, StampStep / 4 - 1);
    const bool record = limit <= MostRecordedLimit;
    if (++stamp_ >= MostStamps) {
        std::fill(marks_.begin(), marks_.end(), 0u);
        stamp_ = 1;
    }
    const std::uint32_t base = stamp_ * StampStep;
    SetStartStep(startCode, 4);
    const Steps steps{marks_.data(), steps_.Compare.data(), steps_.Mark.data(), base, 4 * limit + 4};
    if (work_.size() < 16) work_.resize(16);
    std::size_t head = 0;
    std::size_t tail = 0;
    marks_[start] = base;
    stretchEnds_.clear();
    if (kept) {
        // The queue up to the end of the stretch that holds the changed entry was laid by corners whose
        // edges did not change: it and its marks stand as recorded, and the search runs on from there.
        const std::uint32_t* queue = queued_.data() + kept->Queue;
        const std::uint32_t* ends = queue + kept->Queued;
        std::uint32_t stretch = 0;
        while (ends[stretch] <= changed) ++stretch;
        head = stretch == 0 ? 0 : ends[stretch - 1];
        tail = ends[stretch];
        if (work_.size() < tail) work_.resize(2 * tail);
        std::uint32_t* work = work_.data();
        for (std::size_t q = 0; q < tail; ++q) {
            work[q] = queue[q];
            marks_[queue[q] & CornerMask] = base + (queue[q] >> CornerBits & OffsetMask);
        }
        stretchEnds_.assign(ends, ends + stretch + 1);
    } else {
        for (std::size_t k = 0; k < 3; ++k)
            tail = record ? Relax<true>(steps, slots_[4 * start + k], 0, work_.data(), tail)
                          : Relax<false>(steps, slots_[4 * start + k], 0, work_.data(), tail);
        stretchEnds_.push_back(static_cast<std::uint32_t>(tail));
    }
    // A stretch of the queue at a time, as each entry queues at most two more.
    while (head < tail) {
        const std::size_t end = tail;
        if (end + 2 * (end - head) > work_.size()) work_.resize(2 * (end + 2 * (end - head)));
        tail = record ? Spread<true>(steps, slots_.data(), work_.data(), head, end)
                      : Spread<false>(steps, slots_.data(), work_.data(), head, end);
        head = end;
        stretchEnds_.push_back(static_cast<std::uint32_t>(tail));
    }
    const std::uint32_t* work = work_.data();
    SetStartStep(startCode, StepOf(startCode));
    // The corners found, in the order first reached.
    EnsureFound(foundSize_ + tail);
    std::int32_t* found = found_.data() + foundSize_;
    std::size_t count = 0;
    // Without a branch: which entries reach a corner first follows no pattern.
    const std::int32_t* cornerTile = cornerTile_.data();
    for (std::size_t q = 0; q < tail; ++q) {
        const std::int32_t tile = cornerTile[work[q] & CornerMask];
        found[count] = tile;
        count += (work[q] >> 31) & static_cast<std::uint32_t>(tile >= 0);
    }
    foundSize_ += static_cast<std::uint32_t>(count);
    // The queue and its stretches, for a later search from the same start.
    searched_ = {};
    if (!record) return;
    const std::size_t size = tail + stretchEnds_.size();
    if (queued_.size() < queuedSize_ + size) queued_.resize(2 * (queuedSize_ + size));
    std::copy(work, work + tail, queued_.begin() + queuedSize_);
    std::copy(stretchEnds_.begin(), stretchEnds_.end(), queued_.begin() + queuedSize_ + tail);
    searched_.Recorded = true;
    searched_.Queue = queuedSize_;
    searched_.Queued = static_cast<std::uint32_t>(tail);
    searched_.Stretches = static_cast<std::uint32_t>(stretchEnds_.size());
    queuedSize_ += static_cast<std::uint32_t>(size);
}

void MilitaryReach::Unfill(MapGrid& grid, std::size_t building) {
    TileInfo* const* tiles = grid.Tiles().data();
    TileInfo* from = tiles[building];
    for (const std::int32_t target : targets_[building]) {
        TileInfo& tile = *tiles[static_cast<std::size_t>(target >> 1)];
        std::vector<TileInfo*>& list =
            target & 1 ? tile.MilitaryBuildingsCanReachHere : tile.MilitaryBuildingsDefendHere;
        const auto at = std::find(list.begin(), list.end(), from);
        if (at != list.end()) list.erase(at);
    }
    targets_[building].clear();
    from->TilesInReachFromHere.clear();
    from->TilesDefendedFromHere.clear();
    from->MilitaryBuildingsInReachFromHere.clear();
}

template <bool Fresh>
void MilitaryReach::Fill(MapGrid& grid, std::size_t from, const Search& search) {
    TileInfo* const* tiles = grid.Tiles().data();
    const std::int32_t* found = found_.data();
    const TileRecord* records = tileRecords_.data();
    TileInfo& building = *tiles[from];
    const TileRecord here = records[from];
    const int defense = tileType_[from]->DefenseDistance;
    const std::int32_t rows = grid.Rows();
    std::vector<std::int32_t>& targets = targets_[from];
    targets.clear();
    const auto put = [&](std::vector<TileInfo*>& into, TileInfo* tile, std::size_t index) {
        Put<Fresh>(into, tile, index, &building, from, rows);
    };
    Listed(&building, from);
    // The building's own lists are laid without branches in spare space, then copied in: which found
    // tiles are land and which it defends follows no pattern.
    const std::size_t size = search.End - search.Begin;
    if (spareTiles_.size() < 2 * size) spareTiles_.resize(4 * size);
    TileInfo** reach = spareTiles_.data();
    TileInfo** defended = reach + size;
    std::size_t reached = 0;
    std::size_t defends = 0;
    for (std::uint32_t f = search.Begin; f < search.End; ++f) {
        const std::int32_t index = found[f];
        const auto t = static_cast<std::size_t>(index);
        TileInfo* tile = tiles[t];
        const TileRecord record = records[t];
        const bool own = record.Owner == here.Owner;
        const bool land = !(record.Flags & WaterFlag);
        const bool defend = land & own & (CubeDistance(here, record) <= defense);
        reach[reached] = tile;
        reached += land;
        defended[defends] = tile;
        defends += defend;
        if (!(record.Flags & TerritoryFlag)) continue;
        if (defend) {
            put(tile->MilitaryBuildingsDefendHere, tile, t);
            targets.push_back(2 * index);
        }
        if (!own) {
            put(tile->MilitaryBuildingsCanReachHere, tile, t);
            building.MilitaryBuildingsInReachFromHere.push_back(tile);
            targets.push_back(2 * index + 1);
        }
    }
    // Both lists were emptied; they take every found tile at most once.
    building.TilesInReachFromHere.assign(reach, reach + reached);
    building.TilesDefendedFromHere.assign(defended, defended + defends);
}

void MilitaryReach::Mend(MapGrid& grid, std::size_t from) {
    TileInfo* const* tiles = grid.Tiles().data();
    const Search& search = searches_[from];
    const std::int32_t* found = found_.data();
    const TileRecord* records = tileRecords_.data();
    TileInfo& building = *tiles[from];
    const TileRecord here = records[from];
    const int defense = tileType_[from]->DefenseDistance;
    // Which of the building's lists a tile stands in, by bit: its reach, the tiles it defends, the
    // buildings in its reach, and as a target the tile's defenders and the buildings that reach it.
    constexpr std::uint32_t InReach = 1, InDefended = 2, InBuildings = 4, DefendsIt = 8, ReachesIt = 16;
    const auto listsOf = [&](const TileRecord& record) {
        const bool own = record.Owner == here.Owner;
        const bool land = !(record.Flags & WaterFlag);
        const bool defend = land & own & (CubeDistance(here, record) <= defense);
        const bool territory = record.Flags & TerritoryFlag;
        return (land ? InReach : 0u) | (defend ? InDefended : 0u) | (territory && !own ? InBuildings : 0u) |
               (territory && defend ? DefendsIt : 0u) | (territory && !own ? ReachesIt : 0u);
    };
    // A tile's place in an own list: after the found tiles before it that stand in that list now, as
    // the tiles are mended in found order.
    const auto placeIn = [&](std::vector<TileInfo*>& into, std::uint32_t f, std::uint32_t in,
                             TileInfo* tile) {
        std::size_t place = 0;
        for (std::uint32_t e = search.Begin; e < f; ++e)
            place += (listsOf(records[static_cast<std::size_t>(found[e])]) & in) != 0;
        into.insert(into.begin() + static_cast<std::ptrdiff_t>(place), tile);
    };
    const auto drop = [](std::vector<TileInfo*>& from, TileInfo* tile) {
        const auto at = std::find(from.begin(), from.end(), tile);
        if (at != from.end()) from.erase(at);
    };
    std::vector<std::int32_t>& targets = targets_[from];
    for (std::uint32_t f = search.Begin; f < search.End; ++f) {
        const auto t = static_cast<std::size_t>(found[f]);
        if (!(TileChanges(t) & TileChanged)) continue;
        TileRecord before = records[t];
        before.Owner = formerOwner_[t];
        before.Flags = formerFlags_[t];
        const std::uint32_t was = listsOf(before);
        const std::uint32_t now = listsOf(records[t]);
        TileInfo* tile = tiles[t];
        for (const auto& [in, list] : {std::pair{InReach, &building.TilesInReachFromHere},
                                       std::pair{InDefended, &building.TilesDefendedFromHere},
                                       std::pair{InBuildings, &building.MilitaryBuildingsInReachFromHere}}) {
            if ((was ^ now) & in) {
                if (now & in)
                    placeIn(*list, f, in, tile);
                else
                    drop(*list, tile);
            }
        }
        for (const auto& [in, list, target] :
             {std::tuple{DefendsIt, &tile->MilitaryBuildingsDefendHere, 2 * static_cast<std::int32_t>(t)},
              std::tuple{ReachesIt, &tile->MilitaryBuildingsCanReachHere,
                         2 * static_cast<std::int32_t>(t) + 1}}) {
            if (!((was ^ now) & in)) continue;
            if (now & in) {
                Put<false>(*list, tile, t, &building, from, grid.Rows());
                targets.push_back(target);
            } else {
                drop(*list, &building);
                const auto at = std::find(targets.begin(), targets.end(), target);
                if (at != targets.end()) targets.erase(at);
            }
        }
    }
}

// The spare lists only grow, so that a list swapped in never needs filling with zeros again.
void MilitaryReach::Compact() {
    if (compacted_.size() < found_.size()) compacted_.resize(found_.size());
    std::uint32_t size = 0;
    for (Search& search : searches_) {
        if (!search.Valid) continue;
        std::copy(found_.begin() + search.Begin, found_.begin() + search.End, compacted_.begin() + size);
        search.End = size + (search.End - search.Begin);
        search.Begin = size;
        size = search.End;
    }
    found_.swap(compacted_);
    foundSize_ = size;
}

void MilitaryReach::CompactQueues() {
    if (compactedQueues_.size() < queued_.size()) compactedQueues_.resize(queued_.size());
    std::uint32_t size = 0;
    for (Search& search : searches_) {
        if (!search.Valid || !search.Recorded) continue;
        const std::uint32_t length = search.Queued + search.Stretches;
        std::copy(queued_.begin() + search.Queue, queued_.begin() + search.Queue + length,
                  compactedQueues_.begin() + size);
        search.Queue = size;
        size += length;
    }
    queued_.swap(compactedQueues_);
    queuedSize_ = size;
}

void MilitaryReach::Update(MapGrid& grid, const BoardTables* tables) {
    MatchLayout(grid);
    ReadBoard(grid, tables);
    // Lists kept from the last pass over this board take only what changed; others are filled afresh.
    const bool fresh = everything_ || filledGrid_ != &grid;
    if (fresh) ClearLists(grid);
    if (everything_) {
        foundSize_ = 0;
        foundInUse_ = 0;
        queuedSize_ = 0;
        queuedInUse_ = 0;
    }
    const auto dropQueue = [this](Search& search) {
        if (search.Valid && search.Recorded) queuedInUse_ -= search.Queued + search.Stretches;
        search.Recorded = false;
    };
    const std::size_t tiles = grid.Tiles().size();
    refill_.clear();
    mend_.clear();
    gone_.clear();
    // Every search before any list is filled, so that the search tables stay in the cache.
    for (std::size_t t = 0; t < tiles; ++t) {
        Search& cached = searches_[t];
        const Player* owner = tileRecords_[t].Owner;
        if (!owner || !(tileRecords_[t].Flags & TerritoryFlag)) {
            if (cached.Valid) {
                gone_.push_back(static_cast<std::int32_t>(t));
                foundInUse_ -= cached.End - cached.Begin;
                dropQueue(cached);
                DropBits(cached);
                cached.Valid = false;
            }
            continue;
        }
        const auto start = static_cast<std::uint32_t>(tileStart_[t]);
        const std::uint32_t limit = ReachOf(*tileType_[t], *owner);
        const std::uint32_t startCode = 1u + cornerHolder_[start];
        // A search reads nothing but the edge codes at its start and at the corners it reached: one that
        // met no changed edge finds what it found last time, and its lists change only with a found tile.
        bool search = !cached.Valid || cached.Limit != limit || cached.StartCode != startCode;
        bool refill = fresh || !cached.Valid || (TileChanges(t) & TileChanged);
        // Lists whose found tiles stand as they were but some changed are mended in place.
        bool mend = false;
        if (cached.Valid && !markedTiles_.empty() && !(search && refill)) {
            const std::uint32_t changes = ChangesSeen(t, start, startCode, cached);
            search = search || (changes & EdgesChanged);
            mend = changes & TileChanged;
        }
        // A search read what its queue shows: one whose queue met no changed corner runs as before, and
        // one that did runs on from its recorded queue before the first such corner.
        const bool resumable = search && cached.Valid && cached.Recorded && cached.Limit == limit &&
                               cached.StartCode == startCode;
        const std::uint32_t changed = resumable ? FirstChanged(cached, start, startCode) : 0;
        if (resumable && changed == cached.Queued) search = false;
        if (search) {
            const std::uint32_t begin = foundSize_;
            SearchFrom(start, limit, startCode, resumable && changed > 0 ? &cached : nullptr, changed);
            dropQueue(cached);
            cached.Recorded = searched_.Recorded;
            cached.Queue = searched_.Queue;
            cached.Queued = searched_.Queued;
            cached.Stretches = searched_.Stretches;
            if (cached.Recorded) queuedInUse_ += cached.Queued + cached.Stretches;
            if (cached.Valid && std::equal(found_.begin() + cached.Begin, found_.begin() + cached.End,
                                           found_.begin() + begin, found_.begin() + foundSize_)) {
                foundSize_ = begin;
            } else {
                if (cached.Valid) foundInUse_ -= cached.End - cached.Begin;
                cached.Begin = begin;
                cached.End = foundSize_;
                // A pass after a few changes lays its new found tiles' bits at once, for the next pass to
                // look its changes up in; after a full pass they are laid as first needed.
                cached.BitsKnown = false;
                if (!fresh) FoundBits(cached);
                foundInUse_ += cached.End - cached.Begin;
                refill = true;
            }
        }
        cached.Valid = true;
        cached.Limit = limit;
        cached.StartCode = startCode;
        if (refill)
            refill_.push_back(static_cast<std::int32_t>(t));
        else if (mend)
            mend_.push_back(static_cast<std::int32_t>(t));
    }
    if (fresh) {
        for (const std::int32_t t : gone_) targets_[static_cast<std::size_t>(t)].clear();
        for (const std::int32_t t : refill_) Fill<true>(grid, static_cast<std::size_t>(t), searches_[t]);
    } else {
        // Out of every list first, so that a building is put back in its place among those kept.
        for (const std::int32_t t : gone_) Unfill(grid, static_cast<std::size_t>(t));
        for (const std::int32_t t : refill_) Unfill(grid, static_cast<std::size_t>(t));
        for (const std::int32_t t : mend_) Mend(grid, static_cast<std::size_t>(t));
        for (const std::int32_t t : refill_) Fill<false>(grid, static_cast<std::size_t>(t), searches_[t]);
    }
    // The stretches of searches done again are dropped once they outweigh the ones in use.
    if (foundSize_ > 2 * foundInUse_ + 4096) Compact();
    if (queuedSize_ > 2 * queuedInUse_ + 4096) CompactQueues();
}

}  // namespace Tremvoll::Kestrune::Logic
