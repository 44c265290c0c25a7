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
    struct Best {
        Player* player;
        const TerritoryClaim* claim;
        float score;
    };
    std::vector<Best> best;
    for (const TerritoryClaim& claim : potentialOwners) {
        if (!claim.Player) continue;
        const float score = claim.Score();
        bool known = false;
        for (Best& entry : best) {
            if (entry.player != claim.Player) continue;
            known = true;
            // On equal scores the earlier claim stays: the tie-break reads its source.
            if (score > entry.score) entry = {claim.Player, &claim, score};
            break;
        }
        if (!known) best.push_back({claim.Player, &claim, score});
    }

    Player* result = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    long long bestDistance = std::numeric_limits<long long>::min();
    for (const Best& entry : best) {
        const long long distance = entry.claim->Source->TileType()->TerritoryDistance;
        if (entry.score > bestScore) {
            result = entry.player;
            bestScore = entry.score;
            bestDistance = distance;
        } else if (entry.score == bestScore && distance > bestDistance) {
            result = entry.player;
            bestDistance = distance;
        } else if (entry.score == bestScore && distance == bestDistance) {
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

void GridController::UpdateOwnership() {
    const DepthGuard depth(ownershipDepth_);
    if (ownershipDepth_ == 1) lostBuildingNoted_ = false;
    MapGrid& grid = *grid_;
    const std::vector<TileInfo*>& tiles = grid.Tiles();

    // Indexed by corner; read only before the removals below, which may run a nested update that refills it.
    std::vector<std::vector<TerritoryClaim>>& claims = claimsScratch_;
    claims.resize(grid.Corners().size());
    for (auto& list : claims) list.clear();

    for (TileInfo* tile : tiles) {
        tile->IsContested = false;
        for (MapCorner* corner : tile->Corners()) corner->Owner = nullptr;
    }

    std::vector<MapCorner*>& reached = reachedScratch_;
    for (TileInfo* source : tiles) {
        if (!IsSource(*source)) continue;
        const float reach = static_cast<float>(2 * source->TileType()->TerritoryDistance);
        for (MapCorner* corner : source->Corners()) {
            corner->Owner = source->Owner();
            grid.GetNeighbors(reached, *corner, reach);
            claims[static_cast<std::size_t>(corner->Index)].push_back({source->Owner(), source, 0});
            // The search scratch holds each corner's distance until the next search.
            for (MapCorner* neighbor : reached)
                claims[static_cast<std::size_t>(neighbor->Index)].push_back(
                    {source->Owner(), source, static_cast<std::int32_t>(neighbor->GetNeighborsDistance)});
        }
    }

    for (TileInfo* tile : tiles) {
        if (IsSource(*tile)) continue;
        for (MapCorner* corner : tile->Corners())
            corner->Owner = IsEdgeCorner(*corner)
                                ? nullptr
                                : GetOwnerResult(claims[static_cast<std::size_t>(corner->Index)]);
    }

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
                if (!held) corner->Owner = nullptr;
            }
    }

    areaManager_.Update();
    areaManager_.UpdateDistances();
    Hooks().PlaceBorderTiles();
    UpdatePaths();
    UpdateMilitaryReachability();

    if (Game::State().OnTerritoryUpdated()) Game::EndGame();
}

}  // namespace Tremvoll::Kestrune::Logic
