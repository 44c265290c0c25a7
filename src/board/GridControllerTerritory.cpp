// Territory and ownership of the grid controller: corners claimed by the territory sources, tiles owned
// where all six corners agree, and everything that follows from the owners recomputed in a fixed order.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/GridHelper.h"
#include "board/TileChangeLog.h"
#include "core/services/AudioManager.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Tiles::TileTypeId;

// How many tiles or corners ahead a sweep over their objects asks for their memory: the sweeps wait on it.
constexpr std::size_t PrefetchAhead = 32;

bool IsSource(const TileInfo& tile) {
    return tile.TileType() && tile.TileType()->TerritoryDistance >= 0;
}

// Counts the nesting of ownership updates; a removal inside one may run another.
class DepthGuard {
  public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

  private:
    int& depth_;
};

}  // namespace

float TerritoryClaim::Score() const {
    if (Distance <= 0) return 999999.0f;
    const Tiles::TileType& type = *Source->TileType();
    float b = static_cast<float>(type.TerritoryDistance);
    if (type.Id == TileTypeId::Headquarters) b += b;
    const float reach = b + b - static_cast<float>(Distance);
    return reach * reach / b;
}

bool GridController::IsEdgeCorner(const MapCorner& corner) {
    return corner.ConnectedTiles().size() < 3;
}

Player* GridController::GetOwnerResult(const std::vector<TerritoryClaim>& potentialOwners) {
    std::vector<OwnerCandidate> best;
    for (const TerritoryClaim& claim : potentialOwners) {
        if (!claim.Player) continue;
        const float score = claim.Score();
        bool known = false;
        for (OwnerCandidate& entry : best) {
            if (entry.Player != claim.Player) continue;
            known = true;
            // On equal scores the earlier claim stays: the tie-break reads its source.
            if (score > entry.Score)
                entry = {claim.Player, score, claim.Source->TileType()->TerritoryDistance};
            break;
        }
        if (!known) best.push_back({claim.Player, score, claim.Source->TileType()->TerritoryDistance});
    }
    return DecideOwner(best);
}

Player* GridController::DecideOwner(const std::vector<OwnerCandidate>& best) {
    OwnerDecision decision;
    for (const OwnerCandidate& entry : best) decision.Offer(entry.Player, entry.Score, entry.SourceDistance);
    return decision.Owner;
}

void GridController::DiscoverTile(TileInfo& tile) {
    Player* owner = tile.Owner();
    tile.SetVisibility(owner);
    for (TileInfo* neighbor : grid_->GetNeighbors(tile, 1)) neighbor->SetVisibility(owner);
}

void GridController::ChangeTileOwner(TileInfo& tile, Player* newOwner) {
    tile.SetOwner(newOwner);
    DiscoverTile(tile);
    Hooks().UpdateTile(tile, false);
}

void TerritoryTables::BuildFor(const MapGrid& grid) {
    const std::size_t corners = grid.Corners().size();
    if (Columns == grid.Columns() && Rows == grid.Rows() && CornerTiles.size() == corners &&
        TileCorners.size() == 6 * grid.Tiles().size())
        return;
    Columns = grid.Columns();
    Rows = grid.Rows();
    TileCorners.clear();
    for (const TileInfo* tile : grid.Tiles())
        for (const MapCorner* corner : tile->Corners()) TileCorners.push_back(corner->Index);
    CornerTiles.assign(corners, {-1, -1, -1});
    std::vector<std::size_t> count(corners, 0);
    for (std::size_t i = 0; i < TileCorners.size(); ++i) {
        const auto corner = static_cast<std::size_t>(TileCorners[i]);
        CornerTiles[corner][count[corner]++] = static_cast<std::int32_t>(i / 6);
    }
    // Away from the rim the corners are numbered alike around every tile of a column parity, and the numbers
    // grow by the same amount a row down and two columns east: then a source's reach moves with it by the
    // difference of the sources' first corners.
    Regular = true;
    std::array<std::array<std::int32_t, 6>, 2> shape{};
    std::array<std::int32_t, 2> rowStep{};
    std::array<std::int32_t, 2> columnStep{};
    std::array<bool, 2> seen{};
    std::array<bool, 2> rowSeen{};
    std::array<bool, 2> columnSeen{};
    const auto at = [&](std::int32_t column, std::int32_t row, std::size_t k) {
        return TileCorners[static_cast<std::size_t>(row + column * Rows) * 6 + k];
    };
    // The first column takes its western corners from column 0 and is numbered apart; the check starts east
    // of it.
    for (std::int32_t column = 2; column + 1 < Columns && Regular; ++column) {
        const auto parity = static_cast<std::size_t>(column % 2);
        for (std::int32_t row = 1; row + 1 < Rows && Regular; ++row) {
            const std::int32_t first = at(column, row, 0);
            for (std::size_t k = 0; k < 6; ++k) {
                if (!seen[parity]) shape[parity][k] = at(column, row, k) - first;
                if (at(column, row, k) - first != shape[parity][k]) Regular = false;
            }
            seen[parity] = true;
            if (row + 2 < Rows) {
                const std::int32_t step = at(column, row + 1, 0) - first;
                if (!rowSeen[parity]) rowStep[parity] = step;
                rowSeen[parity] = true;
                if (step != rowStep[parity]) Regular = false;
            }
            if (column + 3 < Columns) {
                const std::int32_t step = at(column + 2, row, 0) - first;
                if (!columnSeen[parity]) columnStep[parity] = step;
                columnSeen[parity] = true;
                if (step != columnStep[parity]) Regular = false;
            }
        }
    }
    // Alike for both parities, as a reach spans both.
    if (rowStep[0] != rowStep[1] || columnStep[0] != columnStep[1]) Regular = false;
    Patterns.clear();
    RimPatterns.assign(grid.Tiles().size(), {});
    Kept = false;
    TileMark.assign(grid.Tiles().size(), 0);
    CornerMark.assign(corners, 0);
    CornerOwner.assign(corners, nullptr);
    Best.assign(corners, {-std::numeric_limits<float>::infinity(), 0, {}});
    // One more: a reach writes its next slot before it knows whether the corner is new.
    Touched.assign(corners + 1, 0);
    Steps.assign(corners, -1);
}

namespace {

// Steps over the corner graph from all six corners of the tile at once: a source's claims on a corner
// differ only in distance, and the nearest scores best.
template <class Found>
void SearchReach(TerritoryTables& t, const CornerGraph& graph, std::int32_t tile,
                 std::int32_t territoryDistance, Found&& found) {
    std::vector<std::pair<std::int32_t, std::int32_t>>& reached = t.Reached;
    std::vector<std::int32_t>& steps = t.Steps;
    reached.clear();
    const float reach = static_cast<float>(2 * territoryDistance);
    for (std::size_t k = 0; k < 6; ++k) {
        const std::int32_t corner = t.TileCorners[static_cast<std::size_t>(tile) * 6 + k];
        auto& step = steps[static_cast<std::size_t>(corner)];
        if (step == 0) continue;
        step = 0;
        reached.push_back({corner, 0});
    }
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const auto at = static_cast<std::size_t>(reached[next].first);
        const std::int32_t d = steps[at] + 1;
        if (static_cast<float>(d) > reach) continue;
        for (std::int32_t n = graph.Offsets[at]; n < graph.Offsets[at + 1]; ++n) {
            const std::int32_t across = graph.Across[static_cast<std::size_t>(n)];
            auto& step = steps[static_cast<std::size_t>(across)];
            if (step >= 0) continue;
            step = d;
            reached.push_back({across, d});
        }
    }
    for (const auto& [corner, step] : reached) {
        steps[static_cast<std::size_t>(corner)] = -1;
        found(corner, step);
    }
}

// The corners a source of the distance claims from a tile of the column parity far enough from the rim,
// searched once at the first such tile; none where the layout is not regular or no tile is that far in.
TerritoryTables::Pattern* PatternFor(TerritoryTables& t, const CornerGraph& graph,
                                     std::int32_t territoryDistance, std::int32_t parity) {
    // Every corner within reach and its neighbours lie on tiles within distance + 2 of the source, inside
    // the columns and rows whose numbering BuildFor checked.
    const std::int32_t margin = territoryDistance + 3;
    const std::int32_t column = margin + (margin % 2 != parity ? 1 : 0);
    if (!t.Regular || column >= t.Columns - margin || margin >= t.Rows - margin) return nullptr;
    const auto key = static_cast<std::size_t>(2 * territoryDistance + parity);
    if (t.Patterns.size() <= key) t.Patterns.resize(key + 1);
    TerritoryTables::Pattern& pattern = t.Patterns[key];
    if (pattern.Known) return &pattern;
    const std::int32_t reference = column * t.Rows + margin;
    pattern.Known = true;
    pattern.Steps.clear();
    pattern.Radius = 0;
    const std::int32_t first = t.TileCorners[static_cast<std::size_t>(reference) * 6];
    SearchReach(t, graph, reference, territoryDistance, [&](std::int32_t corner, std::int32_t step) {
        pattern.Steps.push_back({corner - first, step});
        for (const std::int32_t tile : t.CornerTiles[static_cast<std::size_t>(corner)])
            if (tile >= 0)
                pattern.Radius = std::max(pattern.Radius, Grid::GridHelper::GetDistance(
                                                              column, margin, tile / t.Rows, tile % t.Rows));
    });
    // In corner order, so that the claims walk the tables forwards.
    std::sort(pattern.Steps.begin(), pattern.Steps.end(),
              [](const auto& a, const auto& b) { return a.Offset < b.Offset; });
    return &pattern;
}

// Steps of a reach in corner order whose corner, the offset plus `first`, lies within [lo, hi].
template <class Visit>
void VisitSteps(const std::vector<TerritoryTables::PatternStep>& steps, std::int32_t first, std::int32_t lo,
                std::int32_t hi, Visit&& visit) {
    auto step = steps.begin();
    if (lo > std::numeric_limits<std::int32_t>::min())
        step = std::lower_bound(
            steps.begin(), steps.end(), lo - first,
            [](const TerritoryTables::PatternStep& s, std::int32_t offset) { return s.Offset < offset; });
    for (; step != steps.end() && step->Offset <= hi - first; ++step) visit(first + step->Offset, step->Step);
}

// Calls visit(corner, step) for every corner a source on the tile claims. Away from the rim the claimed
// corners are the same shape wherever the source stands, so the search runs once per distance and parity.
// Within [lo, hi] alone where given: a pass that redoes a few corners skips the rest of a reach at once.
template <class Visit>
void VisitSourceReach(TerritoryTables& t, const CornerGraph& graph, std::int32_t tile,
                      std::int32_t territoryDistance, Visit&& visit,
                      std::int32_t lo = std::numeric_limits<std::int32_t>::min(),
                      std::int32_t hi = std::numeric_limits<std::int32_t>::max() / 2) {
    const std::int32_t column = tile / t.Rows;
    const std::int32_t row = tile % t.Rows;
    const std::int32_t margin = territoryDistance + 3;
    if (!t.Regular || column < margin || row < margin || column >= t.Columns - margin ||
        row >= t.Rows - margin) {
        // Near the rim each tile has a shape of its own, searched once per distance.
        TerritoryTables::Pattern& own = t.RimPatterns[static_cast<std::size_t>(tile)];
        if (!own.Known || own.Radius != territoryDistance) {
            own.Known = true;
            own.Radius = territoryDistance;
            own.Steps.clear();
            SearchReach(t, graph, tile, territoryDistance, [&](std::int32_t corner, std::int32_t step) {
                own.Steps.push_back({corner, step});
            });
            std::sort(own.Steps.begin(), own.Steps.end(),
                      [](const auto& a, const auto& b) { return a.Offset < b.Offset; });
        }
        VisitSteps(own.Steps, 0, lo, hi, visit);
        return;
    }
    const TerritoryTables::Pattern& pattern = *PatternFor(t, graph, territoryDistance, column % 2);
    VisitSteps(pattern.Steps, t.TileCorners[static_cast<std::size_t>(tile) * 6], lo, hi, visit);
}

// How far from a source of the distance the tiles around the corners it claims may stand, anywhere on the
// board: near the rim a source claims fewer corners, never others. -1 where the layout does not tell.
std::int32_t ReachRadius(TerritoryTables& t, const CornerGraph& graph, std::int32_t territoryDistance) {
    const TerritoryTables::Pattern* even = PatternFor(t, graph, territoryDistance, 0);
    const TerritoryTables::Pattern* odd = PatternFor(t, graph, territoryDistance, 1);
    return even && odd ? std::max(even->Radius, odd->Radius) : -1;
}

// Folds the claims of the sources `take` accepts, owner by owner: per corner each owner's best claim, then
// the decision over the owners. With `only`, on the corners it marks alone, and the corners given a first
// offer are listed in t.Offered.
template <class Take>
void FoldClaims(TerritoryTables& t, const CornerGraph& graph, const std::vector<TileInfo*>& tiles,
                Take&& take, const char* only) {
    constexpr float none = -std::numeric_limits<float>::infinity();
    TerritoryTables::Claims* best = t.Best.data();
    std::int32_t* touched = t.Touched.data();
    // What `only` marks are the corners listed in t.Affected: no reach needs visiting beyond them.
    std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    std::int32_t hi = std::numeric_limits<std::int32_t>::max() / 2;
    if (only && !t.Affected.empty()) {
        const auto bounds = std::minmax_element(t.Affected.begin(), t.Affected.end());
        lo = *bounds.first;
        hi = *bounds.second;
    }
    // A claim's score by step follows from its source's type alone: worked out once per type in a pass, the
    // types' scores one after another in t.Scores.
    std::array<std::pair<const Tiles::TileType*, std::size_t>, 8> scored{};
    std::size_t types = 0;
    t.Scores.clear();
    for (std::size_t seat = 0; seat < t.Owners.size(); ++seat) {
        Player* owner = t.Owners[seat];
        std::size_t reaches = 0;
        for (std::size_t s = 0; s < t.Sources.size(); ++s) {
            const TerritoryTables::Source& source = t.Sources[s];
            if (source.Seat != static_cast<std::int32_t>(seat) || !take(s)) continue;
            const Tiles::TileType* type = t.SourceType[static_cast<std::size_t>(source.Tile)];
            const std::int32_t territoryDistance = type->TerritoryDistance;
            std::size_t at = 0;
            while (at < types && scored[at].first != type) ++at;
            const std::size_t first = at < types ? scored[at].second : t.Scores.size();
            if (at == types) {
                const TileInfo& tile = *tiles[static_cast<std::size_t>(source.Tile)];
                t.Scores.resize(first + static_cast<std::size_t>(2 * territoryDistance + 1));
                for (std::int32_t d = 0; d <= 2 * territoryDistance; ++d)
                    t.Scores[first + static_cast<std::size_t>(d)] = TerritoryClaim{owner, &tile, d}.Score();
                // Past the few types a board holds, the last one's place is taken anew.
                if (types < scored.size()) ++types;
                scored[types - 1] = {type, first};
            }
            const float* scores = t.Scores.data() + first;
            VisitSourceReach(
                t, graph, source.Tile, territoryDistance,
                [&](std::int32_t corner, std::int32_t step) {
                    if (only && !only[corner]) return;
                    TerritoryTables::Claims& claim = best[corner];
                    touched[reaches] = corner;
                    reaches += claim.Score == none ? 1 : 0;
                    // On equal scores the earlier claim stays: the tie-break reads its source.
                    // Without a branch, as which claim is better follows no pattern.
                    const float score = scores[step];
                    const std::int32_t keep = (score > claim.Score ? 1 : 0) - 1;
                    claim.SourceDistance = (claim.SourceDistance & keep) | (territoryDistance & ~keep);
                    claim.Score = std::max(claim.Score, score);
                },
                lo, hi);
        }
        for (std::size_t n = 0; n < reaches; ++n) {
            TerritoryTables::Claims& claim = best[touched[n]];
            if (only && claim.Decision.Score == none) t.Offered.push_back(touched[n]);
            claim.Decision.Offer(static_cast<std::int32_t>(seat + 1), claim.Score, claim.SourceDistance);
            claim.Score = none;
        }
    }
}

// A corner next to any other tile takes the decision, none on the rim; one among sources alone takes the
// owner of the last of them.
// Inline: the full pass asks it for every corner.
[[gnu::always_inline]] inline Player* ClaimedOwner(const TerritoryTables& t, std::size_t corner) {
    Player* owner = nullptr;
    const std::array<std::int32_t, 3>& around = t.CornerTiles[corner];
    for (const std::int32_t tile : around) {
        if (tile < 0) break;
        if (!t.IsSource[static_cast<std::size_t>(tile)]) {
            if (around[2] < 0) return nullptr;
            const std::int32_t seat = t.Best[corner].Decision.Owner;
            return seat ? t.Owners[static_cast<std::size_t>(seat - 1)] : nullptr;
        }
        owner = t.TileOwner[static_cast<std::size_t>(tile)];
    }
    return owner;
}

// A corner around a contested tile keeps its claimed owner only next to that owner's land.
// Inline: the full pass asks it for every owned corner.
[[gnu::always_inline]] inline Player* SettledOwner(const TerritoryTables& t, std::size_t corner,
                                                   Player* claimed) {
    if (!claimed) return nullptr;
    bool contested = false;
    for (const std::int32_t tile : t.CornerTiles[corner]) {
        if (tile < 0) continue;
        if (t.TileOwner[static_cast<std::size_t>(tile)] == claimed) return claimed;
        contested = contested || t.Contested[static_cast<std::size_t>(tile)] != 0;
    }
    return contested ? nullptr : claimed;
}

std::size_t SeatOf(TerritoryTables& t, Player* owner) {
    std::size_t seat = 0;
    while (seat < t.Owners.size() && t.Owners[seat] != owner) ++seat;
    if (seat == t.Owners.size()) t.Owners.push_back(owner);
    return seat;
}

// Calls each(change) for every change since the revision, oldest first; false, calling nothing, when the
// log does not hold them all.
template <class Each>
bool ForEachChangeSince(std::uint64_t revision, Each&& each) {
    const auto changes = ChangesSince(revision);
    if (!changes) return false;
    for (const TileInfo::TileChange& change : *changes) each(change);
    return true;
}

// The tiles of the grid changed since the kept tables were taken, in grid order; false when that cannot be
// told.
bool ReadChangedTiles(TerritoryTables& t, const std::vector<TileInfo*>& tiles) {
    t.ChangedTiles.clear();
    // The tables hold the corners as this pass left them: a corner set by anyone else is read afresh.
    bool cornerSet = false;
    const bool complete = ForEachChangeSince(t.KeptRevision, [&](const TileInfo::TileChange& change) {
        cornerSet = cornerSet || change.Corner;
        if (change.Column < 0 || change.Row < 0 || change.Column >= t.Columns || change.Row >= t.Rows) return;
        const auto i = static_cast<std::size_t>(change.Row + change.Column * t.Rows);
        // A tile of another board, perhaps gone since: only compared, never read.
        if (tiles[i] != change.Tile || t.TileMark[i]) return;
        t.TileMark[i] = 1;
        t.ChangedTiles.push_back(static_cast<std::int32_t>(i));
    });
    for (const std::int32_t i : t.ChangedTiles) t.TileMark[static_cast<std::size_t>(i)] = 0;
    std::sort(t.ChangedTiles.begin(), t.ChangedTiles.end());
    return complete && !cornerSet;
}

// Brings the kept tables up to the changed tiles, and the sources, their signature and the claims up to the
// changed sources: only corners a changed source claims or claimed can change, and only sources near a
// changed one claim them. Lists the corners whose claim changed in t.Affected.
void ReclaimAroundChanges(TerritoryTables& t, const CornerGraph& graph, const std::vector<TileInfo*>& tiles,
                          std::vector<std::uintptr_t>& signature, std::vector<Player*>& claimed) {
    t.ChangedSources.clear();
    for (const std::int32_t changed : t.ChangedTiles) {
        const auto i = static_cast<std::size_t>(changed);
        const TileInfo& tile = *tiles[i];
        Player* owner = tile.Owner();
        const Tiles::TileType* type = IsSource(tile) ? tile.TileType() : nullptr;
        if ((type || t.SourceType[i]) && (type != t.SourceType[i] || owner != t.TileOwner[i]))
            t.ChangedSources.push_back({changed, t.SourceType[i], t.TileOwner[i], 0});
        t.IsSource[i] = type ? 1 : 0;
        t.SourceType[i] = type;
        t.TileOwner[i] = owner;
        t.Contested[i] = tile.IsContested ? 1 : 0;
    }
    t.Affected.clear();
    if (t.ChangedSources.empty()) return;

    // The signature holds (tile, owner, type) of every source in grid order, the sources those with an owner.
    for (const TerritoryTables::ChangedSource& change : t.ChangedSources) {
        const auto i = static_cast<std::size_t>(change.Tile);
        std::size_t lo = 0;
        for (std::size_t hi = signature.size() / 3; lo < hi;) {
            const std::size_t mid = (lo + hi) / 2;
            if (signature[mid * 3] < i)
                lo = mid + 1;
            else
                hi = mid;
        }
        const std::size_t at = lo;
        const bool listed = at * 3 < signature.size() && signature[at * 3] == i;
        const auto word = signature.begin() + static_cast<std::ptrdiff_t>(at * 3);
        if (!t.SourceType[i]) {
            if (listed) signature.erase(word, word + 3);
        } else if (listed) {
            word[1] = reinterpret_cast<std::uintptr_t>(t.TileOwner[i]);
            word[2] = reinterpret_cast<std::uintptr_t>(t.SourceType[i]);
        } else {
            signature.insert(word, {i, reinterpret_cast<std::uintptr_t>(t.TileOwner[i]),
                                    reinterpret_cast<std::uintptr_t>(t.SourceType[i])});
        }
        const auto place = std::lower_bound(
            t.Sources.begin(), t.Sources.end(), change.Tile,
            [](const TerritoryTables::Source& s, std::int32_t tile) { return s.Tile < tile; });
        const bool owned = place != t.Sources.end() && place->Tile == change.Tile;
        if (!t.SourceType[i] || !t.TileOwner[i]) {
            if (owned) t.Sources.erase(place);
        } else {
            const auto seat = static_cast<std::int32_t>(SeatOf(t, t.TileOwner[i]));
            if (owned)
                place->Seat = seat;
            else
                t.Sources.insert(place, {change.Tile, seat});
        }
    }

    // The corners a changed source claims or claimed, and every source whose claims may reach them.
    const auto affect = [&](std::int32_t corner, std::int32_t) {
        char& mark = t.CornerMark[static_cast<std::size_t>(corner)];
        if (mark) return;
        mark = 1;
        t.Affected.push_back(corner);
    };
    bool everyRadius = true;
    for (TerritoryTables::ChangedSource& change : t.ChangedSources) {
        const Tiles::TileType* now = t.SourceType[static_cast<std::size_t>(change.Tile)];
        std::int32_t distance = 0;
        for (const Tiles::TileType* type : {change.Type, now}) {
            if (!type) continue;
            VisitSourceReach(t, graph, change.Tile, type->TerritoryDistance, affect);
            distance = std::max(distance, type->TerritoryDistance);
        }
        change.Radius = ReachRadius(t, graph, distance);
        everyRadius = everyRadius && change.Radius >= 0;
    }
    t.Relevant.assign(t.Sources.size(), 0);
    for (std::size_t s = 0; s < t.Sources.size(); ++s) {
        const std::int32_t tile = t.Sources[s].Tile;
        const std::int32_t radius =
            everyRadius
                ? ReachRadius(t, graph, t.SourceType[static_cast<std::size_t>(tile)]->TerritoryDistance)
                : -1;
        bool near = radius < 0;
        for (std::size_t c = 0; !near && c < t.ChangedSources.size(); ++c) {
            const TerritoryTables::ChangedSource& change = t.ChangedSources[c];
            near = Grid::GridHelper::GetDistance(tile / t.Rows, tile % t.Rows, change.Tile / t.Rows,
                                                 change.Tile % t.Rows) <= radius + change.Radius;
        }
        t.Relevant[s] = near ? 1 : 0;
    }
    t.Offered.clear();
    FoldClaims(
        t, graph, tiles, [&](std::size_t s) { return t.Relevant[s] != 0; }, t.CornerMark.data());

    std::size_t kept = 0;
    for (const std::int32_t corner : t.Affected) {
        const auto c = static_cast<std::size_t>(corner);
        t.CornerMark[c] = 0;
        Player* owner = ClaimedOwner(t, c);
        if (owner == claimed[c]) continue;
        claimed[c] = owner;
        t.Affected[kept++] = corner;
    }
    t.Affected.resize(kept);
    for (const std::int32_t corner : t.Offered) t.Best[static_cast<std::size_t>(corner)].Decision = {};
}

}  // namespace

void GridController::UpdateOwnership() {
    const DepthGuard depth(ownershipDepth_);
    if (ownershipDepth_ == 1) lostBuildingNoted_ = false;
    MapGrid& grid = *grid_;
    const std::vector<TileInfo*>& tiles = grid.Tiles();
    const std::vector<MapCorner*>& corners = grid.Corners();
    cornerGraph_.BuildFor(grid);
    TerritoryTables& t = territory_;
    t.BuildFor(grid);
    const std::uint64_t pass = ++t.Passes;
    boardTables_.Grid = nullptr;
    // The outermost pass after one that left its tables whole reads only the tiles changed since.
    const bool incremental = ownershipDepth_ == 1 && t.Kept && ReadChangedTiles(t, tiles);
    t.Kept = false;
    // Noted where the board's change used to be noted, so that the passes run inside see them.
    TileInfo::CornerNotes notes;
    // Inline: the full pass sets every corner through it.
    const auto setCornerOwner = [&](std::size_t corner, Player* owner) __attribute__((always_inline)) {
        // Most corners keep their owner: compare here rather than in a call.
        if (corners[corner]->Owner != owner) notes.Set(*corners[corner], owner);
        t.CornerOwner[corner] = owner;
    };
    std::vector<Player*>& claimed = ownershipCorners_;
    // Whether a corner's owner may have changed, for the passes that skip an unchanged board.
    bool cornersChanged = true;

    if (incremental) {
        ReclaimAroundChanges(t, cornerGraph_, tiles, ownershipSources_, claimed);
        cornersChanged = false;
        for (const std::int32_t corner : t.Affected) {
            const auto c = static_cast<std::size_t>(corner);
            if (t.CornerOwner[c] == claimed[c]) continue;
            setCornerOwner(c, claimed[c]);
            cornersChanged = true;
        }
    } else {
        // The corners' owners before any removal follow from the territory sources alone: where they stand,
        // their owners and their types. The sources of the last pass give its owners again.
        std::vector<std::uintptr_t>& signature = ownershipScratch_;
        signature.clear();
        t.Sources.clear();
        t.Owners.clear();
        t.IsSource.resize(tiles.size());
        t.SourceType.resize(tiles.size());
        t.Types.resize(tiles.size());
        t.TileOwner.resize(tiles.size());
        t.Contested.resize(tiles.size());
        // The claims table waits for the fold below: ask for a share of its lines with each tile, so that its
        // memory comes in while the sweep waits on the tiles' own.
        const char* claimsTable = reinterpret_cast<const char*>(t.Best.data());
        const std::size_t claimLines = t.Best.size() * sizeof(TerritoryTables::Claims) / 64 + 1;
        const std::size_t linesPerTile = claimLines / tiles.size() + 1;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            for (std::size_t l = i * linesPerTile; l < (i + 1) * linesPerTile && l < claimLines; ++l)
                __builtin_prefetch(claimsTable + l * 64, 1, 2);
            if (i + PrefetchAhead < tiles.size()) {
                // The owner and type follow the contested flag within 24 bytes, mostly on its cache line.
                const auto* flag = reinterpret_cast<const char*>(&tiles[i + PrefetchAhead]->IsContested);
                __builtin_prefetch(flag);
                __builtin_prefetch(flag + 24);
            }
            const TileInfo& tile = *tiles[i];
            Player* owner = tile.Owner();
            const bool source = IsSource(tile);
            t.IsSource[i] = source ? 1 : 0;
            t.SourceType[i] = source ? tile.TileType() : nullptr;
            t.Types[i] = tile.TileType();
            t.TileOwner[i] = owner;
            t.Contested[i] = tile.IsContested ? 1 : 0;
            if (!source) continue;
            signature.push_back(i);
            signature.push_back(reinterpret_cast<std::uintptr_t>(owner));
            signature.push_back(reinterpret_cast<std::uintptr_t>(tile.TileType()));
            if (!owner) continue;
            t.Sources.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(SeatOf(t, owner))});
        }
        if (!signature.empty() && signature == ownershipSources_ && claimed.size() == corners.size()) {
            cornersChanged = false;
            for (std::size_t c = 0; c < corners.size(); ++c) {
                t.CornerOwner[c] = claimed[c];
                if (corners[c]->Owner == claimed[c]) continue;
                notes.Set(*corners[c], claimed[c]);
                cornersChanged = true;
            }
        } else {
            FoldClaims(
                t, cornerGraph_, tiles, [](std::size_t) { return true; }, static_cast<const char*>(nullptr));
            claimed.resize(corners.size());
            for (std::size_t c = 0; c < corners.size(); ++c) {
                if (c + PrefetchAhead < corners.size()) __builtin_prefetch(&corners[c + PrefetchAhead]->Owner, 1);
                Player* owner = ClaimedOwner(t, c);
                t.Best[c].Decision = {};
                setCornerOwner(c, owner);
                claimed[c] = owner;
            }
            ownershipSources_.swap(signature);
        }
    }
    if (cornersChanged) notes.Note();

    // By index: a removal below may run a nested update, which rewrites the corners' owners. Until the first
    // tile changes hands the tiles stand as read above.
    bool changed = false;
    // A tile that changed hands became a source, which the claims do not hold; a change reached other tiles.
    bool sourceAppeared = false;
    bool foreign = false;
    // The tiles decide by the claims while the corners left none by the last pass still stand so; from the
    // first change on, by the corners' owners as they stand.
    bool byClaims = incremental;
    const auto decide = [&](std::size_t i, auto&& beforeChange) {
        TileInfo& tile = *tiles[i];
        if (changed ? IsSource(tile) : t.IsSource[i] != 0) {
            // A source is never contested.
            if (changed ? tile.IsContested : t.Contested[i] != 0) tile.IsContested = false;
            t.Contested[i] = 0;
            return false;
        }
        const std::int32_t* around = &t.TileCorners[i * 6];
        const std::vector<Player*>& owners = byClaims ? claimed : t.CornerOwner;
        Player* newOwner = owners[static_cast<std::size_t>(around[0])];
        for (std::size_t k = 1; k < 6; ++k)
            if (owners[static_cast<std::size_t>(around[k])] != newOwner) newOwner = nullptr;
        const bool contested = newOwner == nullptr;
        if (changed || (t.Contested[i] != 0) != contested) tile.IsContested = contested;
        t.Contested[i] = contested ? 1 : 0;
        if ((changed ? tile.Owner() : t.TileOwner[i]) == newOwner) return false;
        beforeChange();
        changed = true;
        if (tile.TileType() && tile.TileType()->IsBuilding && tile.Owner() &&
            tile.Owner() == Game::DisplayPlayer())
            lostBuildingNoted_ = true;
        const std::uint64_t passes = t.Passes;
        const std::uint64_t revision = TileInfo::BoardRevision();
        UpdateNotify notify;
        RemoveBuildingInternal(tile, notify);
        ApplyUpdateNotify(notify);
        ChangeTileOwner(tile, newOwner);
        // Whether the change touched this tile alone, so that every other tile still decides as before.
        bool alone = t.Passes == passes;
        alone = ForEachChangeSince(
                    revision,
                    [&](const TileInfo::TileChange& change) { alone = alone && change.Tile == &tile; }) &&
                alone;
        foreign = foreign || !alone;
        return true;
    };

    // Whether the tiles around the changed corners and tiles were all that the decisions and the corners
    // around contested tiles had to look at again.
    bool settleAround = incremental;
    if (incremental) {
        // A tile decides as it did last time unless it changed or a corner of it changed its claim.
        std::vector<std::int32_t>& candidates = t.Candidates;
        candidates.clear();
        const auto take = [&](std::int32_t tile) {
            if (tile < 0 || t.TileMark[static_cast<std::size_t>(tile)]) return;
            t.TileMark[static_cast<std::size_t>(tile)] = 1;
            candidates.push_back(tile);
        };
        for (const std::int32_t tile : t.ChangedTiles) take(tile);
        for (const std::int32_t corner : t.Affected)
            for (const std::int32_t tile : t.CornerTiles[static_cast<std::size_t>(corner)]) take(tile);
        for (const std::int32_t tile : candidates) t.TileMark[static_cast<std::size_t>(tile)] = 0;
        std::sort(candidates.begin(), candidates.end());
        // The code a change runs may read the corners: they stand as claimed then, as after a full pass.
        t.Settle.clear();
        bool restored = false;
        const auto restore = [&] {
            if (restored) return;
            restored = true;
            byClaims = false;
            for (std::size_t c = 0; c < corners.size(); ++c) {
                if (t.CornerOwner[c] == claimed[c]) continue;
                setCornerOwner(c, claimed[c]);
                t.Settle.push_back(static_cast<std::int32_t>(c));
            }
            notes.Note();
        };
        for (const std::int32_t candidate : candidates) {
            const auto i = static_cast<std::size_t>(candidate);
            if (!decide(i, restore)) continue;
            if (!foreign) {
                t.TileOwner[i] = tiles[i]->Owner();
                sourceAppeared = sourceAppeared || IsSource(*tiles[i]);
                continue;
            }
            // Else every later tile decides as the full pass has it.
            settleAround = false;
            for (std::size_t j = i + 1; j < tiles.size(); ++j) decide(j, [] {});
            break;
        }
        if (settleAround)
            for (const std::int32_t tile : candidates)
                for (std::size_t k = 0; k < 6; ++k)
                    t.Settle.push_back(t.TileCorners[static_cast<std::size_t>(tile) * 6 + k]);
    } else {
        for (std::size_t i = 0; i < tiles.size(); ++i) decide(i, [] {});
    }

    // Played once for the outermost update, however many buildings the nested ones took.
    if (ownershipDepth_ == 1 && lostBuildingNoted_) {
        lostBuildingNoted_ = false;
        if (Game::CurrentPlayer() && Game::CurrentPlayer() == Game::DisplayPlayer())
            Audio::AudioManager::PlayEffect(Audio::AudioId::LostBuilding);
    }

    // A corner around a contested tile keeps its owner only next to that owner's land.
    if (settleAround) {
        bool noted = false;
        for (const std::int32_t corner : t.Settle) {
            const auto c = static_cast<std::size_t>(corner);
            Player* owner = SettledOwner(t, c, claimed[c]);
            if (t.CornerOwner[c] == owner) continue;
            setCornerOwner(c, owner);
            noted = true;
        }
        if (noted) notes.Note();
    } else {
        if (changed) {
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                const TileInfo& tile = *tiles[i];
                t.TileOwner[i] = tile.Owner();
                t.Contested[i] = tile.IsContested ? 1 : 0;
                // The claims hold the sources as read before any tile changed hands.
                const Tiles::TileType* type = IsSource(tile) ? tile.TileType() : nullptr;
                sourceAppeared = sourceAppeared || type != t.SourceType[i];
            }
        }
        // Corner by corner: whether one loses its owner reads only the tiles, which stand meanwhile.
        for (std::size_t c = 0; c < corners.size(); ++c) {
            Player* owner = t.CornerOwner[c];
            if (!owner || SettledOwner(t, c, owner)) continue;
            setCornerOwner(c, nullptr);
        }
        notes.Note();
    }

    // Kept for the next pass when no nested pass rewrote the tables and the claims hold the sources as
    // they stand; the tiles changed from here on are in the log.
    if (ownershipDepth_ == 1 && t.Passes == pass && !sourceAppeared && !foreign &&
        claimed.size() == corners.size()) {
        t.Kept = true;
        t.KeptRevision = TileInfo::BoardRevision();
    }

    // A full pass in which no tile changed hands left the tiles as it read them and the corners as it set them.
    if (!incremental && !changed) {
        boardTables_ = {&grid, TileInfo::BoardRevision(), t.TileOwner.data(), t.Types.data(),
                        t.CornerOwner.data()};
    }
    areaManager_.UpdateWithDistances();
    Hooks().PlaceBorderTiles();
    UpdatePaths();
    UpdateMilitaryReachability();

    if (Game::State().OnTerritoryUpdated()) Game::EndGame();
}

}  // namespace Tremvoll::Kestrune::Logic
