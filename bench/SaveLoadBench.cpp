// Saving and loading a game on the largest map with six seats in round 100, against parsing the same text
// into the value model alone (what a load cannot do faster).
#include <benchmark/benchmark.h>

#include <string>

#include "core/Json.h"
#include "core/Log.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

// The saved text of a Huge game whose six people have ended their turns for 99 rounds.
const std::string& HugeGameInRound100() {
    static const std::string text = [] {
        QuietLog();
        GameInstance menu;
        menu.Info.MapType = GameMapType::Continent;
        menu.Info.MapSize = GameMapSize::Huge;
        menu.Info.RandomSeed = 7;
        for (int i = 0; i < 6; ++i) {
            GameInfos::PlayerInfo seat;
            seat.PlayerType = GameInfos::PlayerType::Local;
            seat.Name = "Seat " + std::to_string(i + 1);
            seat.PlayerColor = static_cast<PlayerColor>(i);
            menu.Info.Players.push_back(seat);
        }
        menu.Info.GameType = GameInfos::GameTypeId::Survival;  // no round limit
        Game::Start(menu.SerializeEmpty());
        while (Game::CurrentRound() < 100) Game::EndTurn();
        return Game::Serialize();
    }();
    return text;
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

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
