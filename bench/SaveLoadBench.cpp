// Saving and loading the Huge game of six computer players as its 100th round begins, against parsing the same
// text into the value model alone (what a load cannot do faster).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <array>
#include <string>
#include <string_view>

#include "BenchGames.h"
#include "board/BoardRecord.h"
#include "core/Json.h"
#include "core/Log.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

const std::string& HugeGameInRound100() {
    return Bench::HugeGameInRound100();
}

void SaveHugeGame(benchmark::State& state) {
    Game::Start(HugeGameInRound100());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = Game::Serialize();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveHugeGame)->Unit(benchmark::kMillisecond);

void LoadHugeGame(benchmark::State& state) {
    const std::string& text = HugeGameInRound100();
    for (auto _ : state) {
        Game::Start(text);
        benchmark::DoNotOptimize(Game::CurrentPlayer());
    }
}
BENCHMARK(LoadHugeGame)->Unit(benchmark::kMillisecond);

void ParseHugeGameText(benchmark::State& state) {
    const std::string& text = HugeGameInRound100();
    for (auto _ : state) {
        DataValue parsed = Json::Parse(text);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(ParseHugeGameText)->Unit(benchmark::kMillisecond);

// What a load reads of the text: the value model, with the board's tiles read straight into their records.
void ReadHugeGameText(benchmark::State& state) {
    const std::string& text = HugeGameInRound100();
    static constexpr std::array<std::string_view, 2> tilesPath{"GridInfo", "Tiles"};
    BoardRecord board;
    for (auto _ : state) {
        board.Clear();
        TileListReader reader(board);
        DataValue parsed = Json::Parse(text, Json::InvalidText::Repair, tilesPath, reader);
        benchmark::DoNotOptimize(parsed);
        if (!reader.Done()) state.SkipWithError("the tiles were not read straight");
    }
    state.counters["tiles"] = static_cast<double>(board.Tiles.size());
}
BENCHMARK(ReadHugeGameText)->Unit(benchmark::kMillisecond);

// The JSON library's own parse of the text: the floor the load is measured against.
void RawParseHugeGameText(benchmark::State& state) {
    const std::string& text = HugeGameInRound100();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
}
BENCHMARK(RawParseHugeGameText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
