// Recomputing areas, road areas and distance fields on the largest map with six players, as every computer
// step and every ownership change does.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/MapGenerator.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/Log.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

// Each benchmark builds its own seeded HugeBoard outside the timed loop, then times one or two
// passes of the AreaManager or GridController over it. A board registers its state with Game and
// clears the registration when destroyed, so one board must be gone before the next is built.
constexpr int Players = 6;

// A Huge generated map whose headquarters hold the land within three tiles and its corners: a territory
// like the one a game starts with, without running the territory rules.
struct HugeBoard {
    GameState game;
    std::unique_ptr<GridController> controller;

    HugeBoard() {
        QuietLog();
        Tiles::TileTypeProvider::Load();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
        Game::RegisterState(&game);
        for (int i = 0; i < Players; ++i) {
            game.Players.push_back(std::make_unique<Player>());
            game.Players.back()->Index = i;
        }
        controller = std::make_unique<GridController>();
        // A fixed seed gives the same map on every run, so timings can be compared.
        SerializableRandom random(7);
        controller->SetGrid(
            MapGenerator::CreateGrid(GameMapType::Plains, GameMapSize::Huge, 1.0f, random, game.Players));
        MapGrid& grid = *controller->Grid();
        // Collected before any land is handed out: claiming tiles inside the first loop would make
        // them look like headquarters too, and the territory would spread from tile to tile.
        std::vector<TileInfo*> headquarters;
        for (TileInfo* tile : grid.Tiles())
            if (tile->Owner()) headquarters.push_back(tile);
        for (TileInfo* hq : headquarters) {
            for (TileInfo* tile : grid.GetNeighbors(*hq, 3))
                if (!tile->TileType()->IsWater) tile->SetOwner(hq->Owner());
        }
        // A corner shared by tiles of two owners goes to the tile that comes later in the grid's
        // order.
        for (TileInfo* tile : grid.Tiles())
            if (tile->Owner())
                for (MapCorner* corner : tile->Corners()) corner->Owner = tile->Owner();
        // The loop above writes the corner owners straight into their fields, so the change is
        // noted here once everything is in place.
        TileInfo::NoteBoardChange();
    }
    ~HugeBoard() {
        // Members are destroyed only after this body, so without the explicit reset the controller
        // would outlive the registration of its state.
        controller.reset();
        Game::RegisterState(nullptr);
    }
};

void BM_UpdateAreasAndDistances(benchmark::State& state) {
    HugeBoard board;
    AreaManager& areas = board.controller->AreaManager();
    for (auto _ : state) {
        areas.Update();
        areas.UpdateDistances();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateAreasAndDistances)->Unit(benchmark::kMicrosecond);

// The two halves on their own.
void BM_AreaManagerUpdate(benchmark::State& state) {
    HugeBoard board;
    AreaManager& areas = board.controller->AreaManager();
    for (auto _ : state) {
        areas.Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AreaManagerUpdate)->Unit(benchmark::kMicrosecond);

void BM_UpdateDistances(benchmark::State& state) {
    HugeBoard board;
    AreaManager& areas = board.controller->AreaManager();
    // Run once untimed, so that the distances have computed areas to work from and the loop
    // measures the distance pass alone.
    areas.Update();
    for (auto _ : state) {
        areas.UpdateDistances();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateDistances)->Unit(benchmark::kMicrosecond);

void BM_UpdatePaths(benchmark::State& state) {
    HugeBoard board;
    for (auto _ : state) {
        board.controller->UpdatePaths();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdatePaths)->Unit(benchmark::kMicrosecond);

void BM_UpdateMilitaryReachability(benchmark::State& state) {
    HugeBoard board;
    for (auto _ : state) {
        board.controller->UpdateMilitaryReachability();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateMilitaryReachability)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
