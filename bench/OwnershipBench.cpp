// Setting up the board of a new game and recomputing its territory on the largest map with six players:
// every completed military building, capture and demolition runs the ownership update.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/Log.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

constexpr int Players = 6;

struct HugeGame {
    GameState game;
    std::unique_ptr<GridController> controller;

    HugeGame() {
        QuietLog();
        Tiles::TileTypeProvider::Load();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
        Game::RegisterState(&game);
        for (int i = 0; i < Players; ++i) {
            game.Players.push_back(std::make_unique<Player>());
            game.Players.back()->Index = i;
        }
        controller = std::make_unique<GridController>();
    }
    ~HugeGame() {
        controller.reset();
        Game::RegisterState(nullptr);
    }

    void CreateGrid() {
        SerializableRandom random(7);
        controller->CreateGrid(GameMapType::Plains, GameMapSize::Huge, 1.0f, random, game.Players, false);
    }
};

void BM_CreateNewGameBoard(benchmark::State& state) {
    HugeGame game;
    for (auto _ : state) {
        game.CreateGrid();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CreateNewGameBoard)->Unit(benchmark::kMillisecond);

void BM_UpdateOwnership(benchmark::State& state) {
    HugeGame game;
    game.CreateGrid();
    for (auto _ : state) {
        game.controller->UpdateOwnership();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateOwnership)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
