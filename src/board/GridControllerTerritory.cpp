// Territory and ownership of the grid controller: corners claimed by the territory sources, tiles owned
// where all six corners agree, and everything that follows from the owners recomputed in a fixed order.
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
            if (score > entry.Score) entry = {claim.Player, score, claim.Source->TileType()->TerritoryDistance};
            break;
        }
        if (!known) best.push_back({claim.Player, score, claim.Source->TileType()->TerritoryDistance});
    }
    return DecideOwner(best);
}

Player* GridController::DecideOwner(const std::vector<OwnerCandidate>& best) {
    Player* result = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    long long bestDistance = std::numeric_limits<long long>::min();
    for (const OwnerCandidate& entry : best) {
        const long long distance = entry.SourceDistance;
        if (entry.Score > bestScore) {
            result = entry.Player;
            bestScore = entry.Score;
            bestDistance = distance;
        } else if (entry.Score == bestScore && distance > bestDistance) {
            result = entry.Player;
            bestDistance = distance;
        } else if (entry.Score == bestScore && distance == bestDistance) {
            result = nullptr;
        }
    }
    return result;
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

const std::vector<GridController::CornerStep>& GridController::SourceReach(const TileInfo& source,
                                                                         std::int32_t territoryDistance,
                                                                         std::vector<std::int32_t>& steps) {
    const auto at = static_cast<std::size_t>(source.Row) + static_cast<std::size_t>(source.Column) * grid_->Rows();
    if (sourceReach_.size() != grid_->Tiles().size()) sourceReach_.assign(grid_->Tiles().size(), {});
    SourceReachRecord& record = sourceReach_[at];
    if (record.Known && record.TerritoryDistance == territoryDistance) return record.Corners;
    record.Known = true;
    record.TerritoryDistance = territoryDistance;
    std::vector<CornerStep>& reached = record.Corners;
    reached.clear();
    // Steps over the corner graph, which depends on the board's size alone.
    const float reach = static_cast<float>(2 * territoryDistance);
    for (const MapCorner* corner : source.Corners()) {
        auto& step = steps[static_cast<std::size_t>(corner->Index)];
        if (step == 0) continue;
        step = 0;
        reached.push_back({corner->Index, 0});
    }
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const auto from = static_cast<std::size_t>(reached[next].first);
        const std::int32_t d = steps[from] + 1;
        if (static_cast<float>(d) > reach) continue;
        for (std::int32_t n = cornerGraph_.Offsets[from]; n < cornerGraph_.Offsets[from + 1]; ++n) {
            const std::int32_t across = cornerGraph_.Across[static_cast<std::size_t>(n)];
            auto& step = steps[static_cast<std::size_t>(across)];
            if (step >= 0) continue;
            step = d;
            reached.push_back({across, d});
        }
    }
    for (const auto& [index, step] : reached) steps[static_cast<std::size_t>(index)] = -1;
    return reached;
}

void GridController::UpdateOwnership() {
    const DepthGuard depth(ownershipDepth_);
    if (ownershipDepth_ == 1) lostBuildingNoted_ = false;
    MapGrid& grid = *grid_;
    const std::vector<TileInfo*>& tiles = grid.Tiles();

    // Per corner, every claiming player's best claim in the order the players first claimed it. A source's
    // claims on a corner differ only in distance and the nearest scores best, so one search from all six of
    // its corners gives the claims that count. Read only before the removals below, which may run a nested
    // update that refills it.
    // The corners' owners before any removal follow from the territory sources alone: where they stand,
    // their owners and their types. The sources of the last pass give its owners again.
    std::vector<std::uintptr_t>& sources = ownershipScratch_;
    sources.clear();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!IsSource(*tiles[i])) continue;
        sources.push_back(i);
        sources.push_back(reinterpret_cast<std::uintptr_t>(tiles[i]->Owner()));
        sources.push_back(reinterpret_cast<std::uintptr_t>(tiles[i]->TileType()));
    }
    std::vector<Player*>& claimed = ownershipCorners_;
    // Whether a corner's owner may have changed, for the passes that skip an unchanged board.
    bool cornersChanged = true;
    if (!sources.empty() && sources == ownershipSources_ && claimed.size() == grid.Corners().size()) {
        cornersChanged = false;
        for (TileInfo* tile : tiles) tile->IsContested = false;
        for (MapCorner* corner : grid.Corners()) {
            Player* owner = claimed[static_cast<std::size_t>(corner->Index)];
            if (corner->Owner == owner) continue;
            corner->Owner = owner;
            cornersChanged = true;
        }
    } else {
        std::vector<std::vector<OwnerCandidate>>& claims = claimsScratch_;
        claims.resize(grid.Corners().size());
        for (auto& list : claims) list.clear();
        cornerGraph_.BuildFor(grid);
        std::vector<std::int32_t>& steps = stepsScratch_;
        steps.assign(grid.Corners().size(), -1);
        for (TileInfo* tile : tiles) {
            tile->IsContested = false;
            for (MapCorner* corner : tile->Corners()) corner->Owner = nullptr;
        }

        for (TileInfo* source : tiles) {
            if (!IsSource(*source)) continue;
            Player* owner = source->Owner();
            for (MapCorner* corner : source->Corners()) corner->Owner = owner;
            if (!owner) continue;
            const std::int32_t territoryDistance = source->TileType()->TerritoryDistance;
            const std::vector<CornerStep>& reached = SourceReach(*source, territoryDistance, steps);
            for (const auto& [index, step] : reached) {
                const float score = TerritoryClaim{owner, source, step}.Score();
                std::vector<OwnerCandidate>& list = claims[static_cast<std::size_t>(index)];
                bool known = false;
                for (OwnerCandidate& entry : list) {
                    if (entry.Player != owner) continue;
                    known = true;
                    if (score > entry.Score) entry = {owner, score, territoryDistance};
                    break;
                }
                if (!known) list.push_back({owner, score, territoryDistance});
            }
        }

        for (TileInfo* tile : tiles) {
            if (IsSource(*tile)) continue;
            for (MapCorner* corner : tile->Corners())
                corner->Owner =
                    IsEdgeCorner(*corner) ? nullptr : DecideOwner(claims[static_cast<std::size_t>(corner->Index)]);
        }

        ownershipSources_.swap(sources);
        claimed.resize(grid.Corners().size());
        for (const MapCorner* corner : grid.Corners()) claimed[static_cast<std::size_t>(corner->Index)] = corner->Owner;
    }

    if (cornersChanged) TileInfo::NoteBoardChange();
    // By index: a removal below may run a nested update.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        TileInfo& tile = *tiles[i];
        if (IsSource(tile)) continue;
        Player* newOwner = tile.Corners().front()->Owner;
        for (const MapCorner* corner : tile.Corners())
            if (corner->Owner != newOwner) newOwner = nullptr;
        tile.IsContested = newOwner == nullptr;
        if (tile.Owner() == newOwner) continue;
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

    for (const TileInfo* tile : tiles) {
        if (!tile->IsContested) continue;
        for (MapEdge* edge : tile->Edges())
            for (MapCorner* corner : {edge->EastCorner(), edge->WestCorner()}) {
                bool held = false;
                for (const auto& [direction, touching] : corner->ConnectedTiles())
                    if (touching->Owner() == corner->Owner) held = true;
                if (held || !corner->Owner) continue;
                corner->Owner = nullptr;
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
