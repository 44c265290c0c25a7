// Generating the board of a new game on the largest map with six players, with and without the roads that
// join the headquarters across the whole board (one road area of 5200 corners, the largest there can be).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "board/MapGenerator.h"
#include "board/Player.h"
#include "board/RoadGeneration/RoadPreview.h"
#include "board/TileInfo.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Players = std::vector<std::unique_ptr<Player>>;

Players SixPlayers() {
    // Until the game has its designer data, the map tests' terrain catalogue stands in.
    if (ResourcesFolder::List("TileTypes", ".json").empty())
        ResourcesFolder::SetPath(std::filesystem::path(KESTRUNE_ASSETS_DIR).parent_path() / "tests" /
                                 "fixtures" / "mapgen");
    Players players;
    for (int i = 0; i < 6; ++i) {
        players.push_back(std::make_unique<Player>());
        players.back()->Index = i;
        players.back()->Tribe = Tribe::Roman;
    }
    return players;
}

void HugeMap(benchmark::State& state, GameMapType type, bool roads) {
    const Players players = SixPlayers();
    int seed = 0;
    for (auto _ : state) {
        SerializableRandom random(++seed);
        auto grid = MapGenerator::CreateGrid(type, GameMapSize::Huge, 1.0f, random, players);
        if (roads) Grid::RoadGeneration::RoadPreview::JoinHeadquarters(*grid);
        benchmark::DoNotOptimize(grid.get());
    }
}

void RoadsOnly(benchmark::State& state) {
    const Players players = SixPlayers();
    SerializableRandom random(1);
    auto grid = MapGenerator::CreateGrid(GameMapType::Plains, GameMapSize::Huge, 1.0f, random, players);
    for (auto _ : state) Grid::RoadGeneration::RoadPreview::JoinHeadquarters(*grid);
}

BENCHMARK_CAPTURE(HugeMap, PlainsWithRoads, GameMapType::Plains, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HugeMap, IslandsWithRoads, GameMapType::Islands, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HugeMap, ContinentWithRoads, GameMapType::Continent, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HugeMap, PlainsWithoutRoads, GameMapType::Plains, false)->Unit(benchmark::kMillisecond);
BENCHMARK(RoadsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
