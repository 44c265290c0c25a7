// Territory and ownership of the grid controller: corners claimed by the territory sources, tiles owned
// where all six corners agree, and everything that follows from the owners recomputed in a fixed order.
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "board/GameState.h"
#include "board/GridController.h"
#include "core/services/AudioManager.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Tiles::TileTypeId;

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

// Calls visit(corner, step) for every corner a source on the tile claims. Away from the rim the claimed
// corners are the same shape wherever the source stands, so the search runs once per distance and parity.
template <class Visit>
void VisitSourceReach(TerritoryTables& t, const CornerGraph& graph, std::int32_t tile,
                      std::int32_t territoryDistance, Visit&& visit) {
    const std::int32_t column = tile / t.Rows;
    const std::int32_t row = tile % t.Rows;
    // Every corner within reach and its neighbours lie on tiles within distance + 2 of the source, inside
    // the columns and rows whose numbering BuildFor checked.
    const std::int32_t margin = territoryDistance + 3;
    if (!t.Regular || column < margin || row < margin || column >= t.Columns - margin ||
        row >= t.Rows - margin) {
        SearchReach(t, graph, tile, territoryDistance, visit);
        return;
    }
    const auto key = static_cast<std::size_t>(2 * territoryDistance + column % 2);
    if (t.Patterns.size() <= key) t.Patterns.resize(key + 1);
    TerritoryTables::Pattern& pattern = t.Patterns[key];
    if (!pattern.Known) {
        // The first tile of the source's parity that has the margin.
        const std::int32_t reference = (margin + (margin % 2 != column % 2 ? 1 : 0)) * t.Rows + margin;
        pattern.Known = true;
        pattern.Steps.clear();
        const std::int32_t first = t.TileCorners[static_cast<std::size_t>(reference) * 6];
        SearchReach(t, graph, reference, territoryDistance, [&](std::int32_t corner, std::int32_t step) {
            pattern.Steps.push_back({corner - first, step});
        });
        // In corner order, so that the claims walk the tables forwards.
        std::sort(pattern.Steps.begin(), pattern.Steps.end(),
                  [](const auto& a, const auto& b) { return a.Offset < b.Offset; });
    }
    const std::int32_t first = t.TileCorners[static_cast<std::size_t>(tile) * 6];
    for (const TerritoryTables::PatternStep& step : pattern.Steps) visit(first + step.Offset, step.Step);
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
    const auto setCornerOwner = [&](std::size_t corner, Player* owner) {
        corners[corner]->Owner = owner;
        t.CornerOwner[corner] = owner;
    };

    // The corners' owners before any removal follow from the territory sources alone: where they stand,
    // their owners and their types. The sources of the last pass give its owners again.
    std::vector<std::uintptr_t>& signature = ownershipScratch_;
    signature.clear();
    t.Sources.clear();
    t.Owners.clear();
    t.IsSource.resize(tiles.size());
    t.TileOwner.resize(tiles.size());
    t.Contested.resize(tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TileInfo& tile = *tiles[i];
        Player* owner = tile.Owner();
        const bool source = IsSource(tile);
        t.IsSource[i] = source ? 1 : 0;
        t.TileOwner[i] = owner;
        t.Contested[i] = tile.IsContested ? 1 : 0;
        if (!source) continue;
        signature.push_back(i);
        signature.push_back(reinterpret_cast<std::uintptr_t>(owner));
        signature.push_back(reinterpret_cast<std::uintptr_t>(tile.TileType()));
        if (!owner) continue;
        std::size_t seat = 0;
        while (seat < t.Owners.size() && t.Owners[seat] != owner) ++seat;
        if (seat == t.Owners.size()) t.Owners.push_back(owner);
        t.Sources.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(seat)});
    }
    std::vector<Player*>& claimed = ownershipCorners_;
    // Whether a corner's owner may have changed, for the passes that skip an unchanged board.
    bool cornersChanged = true;
    if (!signature.empty() && signature == ownershipSources_ && claimed.size() == corners.size()) {
        cornersChanged = false;
        for (std::size_t c = 0; c < corners.size(); ++c) {
            t.CornerOwner[c] = claimed[c];
            if (corners[c]->Owner == claimed[c]) continue;
            corners[c]->Owner = claimed[c];
            cornersChanged = true;
        }
    } else {
        // Per corner each owner's best claim, then the decision over the owners, one owner at a time.
        constexpr float none = -std::numeric_limits<float>::infinity();
        TerritoryTables::Claims* best = t.Best.data();
        std::int32_t* touched = t.Touched.data();
        for (std::size_t seat = 0; seat < t.Owners.size(); ++seat) {
            Player* owner = t.Owners[seat];
            std::size_t reaches = 0;
            for (const TerritoryTables::Source& source : t.Sources) {
                if (source.Seat != static_cast<std::int32_t>(seat)) continue;
                const TileInfo& tile = *tiles[static_cast<std::size_t>(source.Tile)];
                const std::int32_t territoryDistance = tile.TileType()->TerritoryDistance;
                t.Scores.resize(static_cast<std::size_t>(2 * territoryDistance + 1));
                for (std::int32_t d = 0; d <= 2 * territoryDistance; ++d)
                    t.Scores[static_cast<std::size_t>(d)] = TerritoryClaim{owner, &tile, d}.Score();
                const float* scores = t.Scores.data();
                VisitSourceReach(t, cornerGraph_, source.Tile, territoryDistance,
                                 [&](std::int32_t corner, std::int32_t step) {
                                     TerritoryTables::Claims& claim = best[corner];
                                     touched[reaches] = corner;
                                     reaches += claim.Score == none ? 1 : 0;
                                     // On equal scores the earlier claim stays: the tie-break reads its
                                     // source.
                                     const float score = scores[step];
                                     const bool better = score > claim.Score;
                                     claim.Score = better ? score : claim.Score;
                                     claim.SourceDistance = better ? territoryDistance : claim.SourceDistance;
                                 });
            }
            for (std::size_t n = 0; n < reaches; ++n) {
                TerritoryTables::Claims& claim = best[touched[n]];
                claim.Decision.Offer(owner, claim.Score, claim.SourceDistance);
                claim.Score = none;
            }
        }

        // A corner next to any other tile takes the decision, none on the rim; one among sources alone takes
        // the owner of the last of them.
        claimed.resize(corners.size());
        for (std::size_t c = 0; c < corners.size(); ++c) {
            Player* owner = nullptr;
            bool byClaims = false;
            const std::array<std::int32_t, 3>& around = t.CornerTiles[c];
            for (const std::int32_t tile : around) {
                if (tile < 0) break;
                if (!t.IsSource[static_cast<std::size_t>(tile)]) {
                    byClaims = true;
                    break;
                }
                owner = t.TileOwner[static_cast<std::size_t>(tile)];
            }
            if (byClaims) owner = around[2] < 0 ? nullptr : t.Best[c].Decision.Owner;
            t.Best[c].Decision = {};
            corners[c]->Owner = owner;
            t.CornerOwner[c] = owner;
            claimed[c] = owner;
        }
        ownershipSources_.swap(signature);
    }

    if (cornersChanged) TileInfo::NoteBoardChange();
    // By index: a removal below may run a nested update, which rewrites the corners' owners. Until the first
    // tile changes hands the tiles stand as read above.
    bool changed = false;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        TileInfo& tile = *tiles[i];
        if (changed ? IsSource(tile) : t.IsSource[i] != 0) {
            // A source is never contested.
            if (changed ? tile.IsContested : t.Contested[i] != 0) tile.IsContested = false;
            t.Contested[i] = 0;
            continue;
        }
        const std::int32_t* around = &t.TileCorners[i * 6];
        Player* newOwner = t.CornerOwner[static_cast<std::size_t>(around[0])];
        for (std::size_t k = 1; k < 6; ++k)
            if (t.CornerOwner[static_cast<std::size_t>(around[k])] != newOwner) newOwner = nullptr;
        const bool contested = newOwner == nullptr;
        if (changed || (t.Contested[i] != 0) != contested) tile.IsContested = contested;
        t.Contested[i] = contested ? 1 : 0;
        if ((changed ? tile.Owner() : t.TileOwner[i]) == newOwner) continue;
        changed = true;
        if (tile.TileType() && tile.TileType()->IsBuilding && tile.Owner() &&
            tile.Owner() == Game::DisplayPlayer())
            lostBuildingNoted_ = true;
        UpdateNotify notify;
        RemoveBuildingInternal(tile, notify);
        ApplyUpdateNotify(notify);
        ChangeTileOwner(tile, newOwner);
    }

    // Played once for the outermost update, however many buildings the nested ones took.
    if (ownershipDepth_ == 1 && lostBuildingNoted_) {
        lostBuildingNoted_ = false;
        if (Game::CurrentPlayer() && Game::CurrentPlayer() == Game::DisplayPlayer())
            Audio::AudioManager::PlayEffect(Audio::AudioId::LostBuilding);
    }

    // A corner around a contested tile keeps its owner only next to that owner's land.
    if (changed) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            t.TileOwner[i] = tiles[i]->Owner();
            t.Contested[i] = tiles[i]->IsContested ? 1 : 0;
        }
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!t.Contested[i]) continue;
        for (std::size_t k = 0; k < 6; ++k) {
            const auto c = static_cast<std::size_t>(t.TileCorners[i * 6 + k]);
            Player* owner = t.CornerOwner[c];
            if (!owner) continue;
            bool held = false;
            for (const std::int32_t tile : t.CornerTiles[c])
                if (tile >= 0 && t.TileOwner[static_cast<std::size_t>(tile)] == owner) held = true;
            if (held) continue;
            setCornerOwner(c, nullptr);
            TileInfo::NoteBoardChange();
        }
    }

    areaManager_.UpdateWithDistances();
    Hooks().PlaceBorderTiles();
    UpdatePaths();
    UpdateMilitaryReachability();

    if (Game::State().OnTerritoryUpdated()) Game::EndGame();
}

}  // namespace Tremvoll::Kestrune::Logic
