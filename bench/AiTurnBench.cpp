// A computer player's planning step and its whole turn on the largest map with six computer players: the step
// once the game has run to round 100 (or as far as it goes), the whole turns from round 30.
#include <benchmark/benchmark.h>

#include <memory>

#include "ai/AiPlanner.h"
#include "ai/AiPlayerController.h"
#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/Log.h"
#include "rules/Game.h"
#include "rules/GameInstance.h"
#include "rules/GameManager.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Ai::PersonaId;

struct HugeGame {
    GameManager manager;

    // Plays until the round begins, or the game ends before it.
    explicit HugeGame(int targetRound) {
        QuietLog();
        Tiles::TileTypeProvider::Load();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
        Ai::AiPlayerController::Install();
        GameInstance menu;
        menu.Info.MapType = GameMapType::Plains;
        menu.Info.MapSize = GameMapSize::Huge;
        menu.Info.RandomSeed = 7;
        const PersonaId personas[] = {PersonaId::BalancedAverage,   PersonaId::AggressiveStrong,
                                      PersonaId::DefensiveStrong,   PersonaId::BalancedStrong,
                                      PersonaId::AggressiveAverage, PersonaId::DefensiveAverage};
        for (int i = 0; i < 6; ++i) {
            GameInfos::PlayerInfo seat;
            seat.PlayerType = GameInfos::PlayerType::Ai;
            seat.AiPersona = personas[i];
            seat.Name = "Player " + std::to_string(i + 1);
            menu.Info.Players.push_back(seat);
        }
        Game::Start(menu.SerializeEmpty());
        manager.Start();
        GameInstance& game = Game::Current();
        for (long long frames = 0; !game.IsFinished && game.CurrentRound < targetRound && frames < 50'000'000;
             ++frames)
            manager.Step();
    }
};

// One planning step of the current player, without carrying out what it plans.
void BM_AiPlanningStep(benchmark::State& state) {
    HugeGame huge(100);
    GameInstance& game = Game::Current();
    Player& player = *game.CurrentPlayer;
    const auto* controller = dynamic_cast<const ComputerPlayerController*>(player.Controller.get());
    AreaManager& areas = game.GridController->AreaManager();
    for (auto _ : state) {
        areas.Update();
        areas.UpdateDistances();
        Ai::AiPlanner planner(player, controller->Persona, game.Info);
        benchmark::DoNotOptimize(planner.GetPlan(areas.GlobalStats.At(&player), game.CurrentRound, {}));
        benchmark::DoNotOptimize(planner.GetAttackPlan(areas.GlobalStats, game.CurrentRound));
    }
    state.SetLabel("round " + std::to_string(game.CurrentRound));
}
BENCHMARK(BM_AiPlanningStep)->Unit(benchmark::kMicrosecond);

// The registry and the goal table alone, which every step builds afresh.
void BM_AiPlannerSetUp(benchmark::State& state) {
    HugeGame huge(1);
    GameInstance& game = Game::Current();
    for (auto _ : state) {
        Ai::AiPlanner planner(*game.CurrentPlayer, PersonaId::BalancedAverage, game.Info);
        benchmark::DoNotOptimize(planner.Planners.data());
    }
}
BENCHMARK(BM_AiPlannerSetUp)->Unit(benchmark::kMicrosecond);

// Whole turns one after the other, each from its first frame to the next player's turn, economy and
// actions included; the game goes on between iterations.
void BM_AiWholeTurn(benchmark::State& state) {
    HugeGame huge(30);
    GameInstance& game = Game::Current();
    for (auto _ : state) {
        if (game.IsFinished) {
            state.SkipWithError("the game has ended");
            break;
        }
        const Player* mover = game.CurrentPlayer;
        const int round = game.CurrentRound;
        while (!game.IsFinished && game.CurrentPlayer == mover && game.CurrentRound == round)
            huge.manager.Step();
    }
    state.SetLabel("up to round " + std::to_string(game.CurrentRound));
}
BENCHMARK(BM_AiWholeTurn)->Unit(benchmark::kMicrosecond)->Iterations(60);

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
