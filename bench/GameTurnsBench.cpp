// Whole games between computer players, frame by frame: per round band the mean, 99th percentile and longest
// CPU time of a computer player's turn (each frame charged to the seat whose turn it was), the longest single
// frame, and what the board's recomputations cost in round 100 of the Huge game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "BenchGames.h"
#include "board/GridController.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

struct Band {
    const char* name;
    int first;
    int last;
};
constexpr std::array<Band, 3> Bands{{{"1-50", 1, 50}, {"51-100", 51, 100}, {"101-end", 101, 1 << 30}}};

struct Turn {
    int round;
    std::int64_t nanoseconds;
};

void PlayWholeGame(benchmark::State& state, const std::string& start) {
    for (auto _ : state) {
        GameManager manager;
        Game::Start(start);
        manager.Start();
        std::vector<Turn> turns;
        const Player* lastMover = nullptr;
        int lastRound = -1;
        std::int64_t longestStep = 0;
        Bench::PlayUntil(manager, 1 << 30, [&](const Player* mover, int round, std::int64_t cost) {
            longestStep = std::max(longestStep, cost);
            if (mover != lastMover || round != lastRound) turns.push_back({round, 0});
            lastMover = mover;
            lastRound = round;
            turns.back().nanoseconds += cost;
        });
        auto ms = [](std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; };
        for (const Band& band : Bands) {
            std::vector<std::int64_t> costs;
            for (const Turn& turn : turns)
                if (turn.round >= band.first && turn.round <= band.last) costs.push_back(turn.nanoseconds);
            if (costs.empty()) continue;
            std::sort(costs.begin(), costs.end());
            std::int64_t sum = 0;
            for (const std::int64_t cost : costs) sum += cost;
            const std::string suffix = std::string("_") + band.name;
            state.counters["mean_ms" + suffix] = ms(sum) / static_cast<double>(costs.size());
            state.counters["p99_ms" + suffix] = ms(costs[(costs.size() - 1) * 99 / 100]);
            state.counters["max_ms" + suffix] = ms(costs.back());
        }
        std::int64_t longestTurn = 0;
        int over50 = 0;
        for (const Turn& turn : turns) {
            longestTurn = std::max(longestTurn, turn.nanoseconds);
            if (turn.nanoseconds > 50'000'000) ++over50;
        }
        state.counters["longest_turn_ms"] = ms(longestTurn);
        state.counters["turns_over_50ms"] = over50;
        state.counters["longest_step_ms"] = ms(longestStep);
        state.counters["rounds"] = Game::CurrentRound();
    }
}

void HugeGameTurns(benchmark::State& state) {
    PlayWholeGame(state, Bench::HugeSixSeatGame());
}
BENCHMARK(HugeGameTurns)->Unit(benchmark::kMillisecond)->Iterations(1);

void LargeGameTurns(benchmark::State& state) {
    PlayWholeGame(state, Bench::LargeFourSeatGame());
}
BENCHMARK(LargeGameTurns)->Unit(benchmark::kMillisecond)->Iterations(1);

// The board of the Huge game as its 100th round begins.
GridController& BoardInRound100() {
    Game::Start(Bench::HugeGameInRound100());
    return *Game::GridController();
}

// The whole recomputation, also where the board would skip or reuse work over an unchanged board.
template <class Areas>
void ForgetPasses(Areas& areas) {
    if constexpr (requires { areas.Invalidate(); }) areas.Invalidate();
}
template <class Board>
void ForgetBoardPasses(Board& board) {
    if constexpr (requires { board.ForgetPasses(); })
        board.ForgetPasses();
    else
        ForgetPasses(board.AreaManager());
}

void AreasAndDistancesInRound100(benchmark::State& state) {
    AreaManager& areas = BoardInRound100().AreaManager();
    for (auto _ : state) {
        ForgetPasses(areas);
        areas.Update();
        areas.UpdateDistances();
    }
}
BENCHMARK(AreasAndDistancesInRound100)->Unit(benchmark::kMicrosecond);

void OwnershipInRound100(benchmark::State& state) {
    GridController& board = BoardInRound100();
    for (auto _ : state) {
        ForgetBoardPasses(board);
        board.UpdateOwnership();
    }
}
BENCHMARK(OwnershipInRound100)->Unit(benchmark::kMicrosecond);

void PathsInRound100(benchmark::State& state) {
    GridController& board = BoardInRound100();
    for (auto _ : state) {
        ForgetBoardPasses(board);
        board.UpdatePaths();
    }
}
BENCHMARK(PathsInRound100)->Unit(benchmark::kMicrosecond);

void MilitaryReachInRound100(benchmark::State& state) {
    GridController& board = BoardInRound100();
    for (auto _ : state) {
        ForgetBoardPasses(board);
        board.UpdateMilitaryReachability();
    }
}
BENCHMARK(MilitaryReachInRound100)->Unit(benchmark::kMicrosecond);

// The saved text of the Huge game after the first computer turn of round 100.
const std::string& HugeGameAfterFirstTurnOfRound100() {
    static const std::string text = [] {
        GameManager manager;
        Game::Start(Bench::HugeSixSeatGame());
        manager.Start();
        Bench::PlayUntil(manager, 100, [](const Player*, int, std::int64_t) {});
        const GameInstance& game = Game::Current();
        const Player* mover = game.CurrentPlayer;
        while (!game.IsFinished && game.CurrentPlayer == mover) manager.Step();
        return Game::Serialize();
    }();
    return text;
}

// What the reach pass reads of a board: the tiles' owners and types, the corners' owners and every seat's
// research, the owners by seat so that they carry over from one running game to the next.
struct ReachInput {
    std::vector<int> TileOwners;
    std::vector<const Tiles::TileType*> TileTypes;
    std::vector<int> CornerOwners;
    std::vector<ResearchDictionary> Research;
};
int SeatOf(const Player* player) {
    const auto& players = Game::Current().Players;
    for (std::size_t p = 0; p < players.size(); ++p)
        if (players[p].get() == player) return static_cast<int>(p);
    return -1;
}
Player* PlayerOf(int seat) {
    return seat < 0 ? nullptr : Game::Current().Players[static_cast<std::size_t>(seat)].get();
}
ReachInput ReadReachInput(const MapGrid& grid) {
    ReachInput input;
    for (const TileInfo* tile : grid.Tiles()) {
        input.TileOwners.push_back(SeatOf(tile->Owner()));
        input.TileTypes.push_back(tile->TileType());
    }
    for (const MapCorner* corner : grid.Corners()) input.CornerOwners.push_back(SeatOf(corner->Owner));
    for (const auto& player : Game::Current().Players) input.Research.push_back(player->Researched);
    return input;
}
// Without the corners' owners for a pass that works them out itself.
void WriteReachInput(MapGrid& grid, const ReachInput& input, bool cornerOwners = true) {
    for (std::size_t t = 0; t < grid.Tiles().size(); ++t) {
        grid.Tiles()[t]->SetOwner(PlayerOf(input.TileOwners[t]));
        grid.Tiles()[t]->SetTileType(input.TileTypes[t]);
    }
    // Noted as the ownership pass notes the corners it gives other owners.
    TileInfo::CornerNotes notes;
    for (std::size_t c = 0; cornerOwners && c < grid.Corners().size(); ++c)
        notes.Set(*grid.Corners()[c], PlayerOf(input.CornerOwners[c]));
    notes.Note();
    for (std::size_t p = 0; p < input.Research.size(); ++p)
        PlayerOf(static_cast<int>(p))->Researched = input.Research[p];
}

// How many tiles, corners and technologies one turn changed.
void CountChanges(const ReachInput& before, const ReachInput& after, benchmark::State& state) {
    std::size_t changedCorners = 0;
    for (std::size_t c = 0; c < after.CornerOwners.size(); ++c)
        changedCorners += after.CornerOwners[c] != before.CornerOwners[c];
    std::size_t changedTiles = 0;
    for (std::size_t t = 0; t < after.TileTypes.size(); ++t)
        changedTiles +=
            after.TileTypes[t] != before.TileTypes[t] || after.TileOwners[t] != before.TileOwners[t];
    state.counters["changed_corners"] = static_cast<double>(changedCorners);
    state.counters["changed_tiles"] = static_cast<double>(changedTiles);
    std::size_t changedResearch = 0;
    for (std::size_t p = 0; p < after.Research.size(); ++p)
        for (const auto& [technology, done] : after.Research[p])
            changedResearch += done != before.Research[p].At(technology);
    state.counters["changed_research"] = static_cast<double>(changedResearch);
}

// A pass as a game runs it: after the changes of one computer turn (the first of round 100), with what the
// pass kept from the board before that turn. `pass` runs once on the board before the turn, untimed, then
// timed on the board after it.
template <class Pass>
void AfterOneTurn(benchmark::State& state, Pass pass) {
    Game::Start(HugeGameAfterFirstTurnOfRound100());
    const ReachInput after = ReadReachInput(*Game::GridController()->Grid());
    GridController& board = BoardInRound100();
    const ReachInput before = ReadReachInput(*board.Grid());
    for (auto _ : state) {
        state.PauseTiming();
        WriteReachInput(*board.Grid(), before);
        pass(board);
        WriteReachInput(*board.Grid(), after);
        state.ResumeTiming();
        pass(board);
    }
    CountChanges(before, after, state);
}

void MilitaryReachAfterOneTurnInRound100(benchmark::State& state) {
    AfterOneTurn(state, [](GridController& board) { board.UpdateMilitaryReachability(); });
}
BENCHMARK(MilitaryReachAfterOneTurnInRound100)->Unit(benchmark::kMicrosecond);

// The areas and distances read the reach input.
void AreasAndDistancesAfterOneTurnInRound100(benchmark::State& state) {
    AfterOneTurn(state, [](GridController& board) {
        board.AreaManager().Update();
        board.AreaManager().UpdateDistances();
    });
}
BENCHMARK(AreasAndDistancesAfterOneTurnInRound100)->Unit(benchmark::kMicrosecond);

// The roads pass, with the areas it updates first, reads the reach input.
void PathsAfterOneTurnInRound100(benchmark::State& state) {
    AfterOneTurn(state, [](GridController& board) { board.UpdatePaths(); });
}
BENCHMARK(PathsAfterOneTurnInRound100)->Unit(benchmark::kMicrosecond);

// The whole ownership pass after the changes of the same turn, with what it and its nested passes kept from
// the board before the turn. The corners keep the owners the last pass gave them, as in a game; the pass must
// give those of the board after the turn.
void OwnershipAfterOneTurnInRound100(benchmark::State& state) {
    Game::Start(HugeGameAfterFirstTurnOfRound100());
    const ReachInput after = ReadReachInput(*Game::GridController()->Grid());
    GridController& board = BoardInRound100();
    const ReachInput before = ReadReachInput(*board.Grid());
    MapGrid& grid = *board.Grid();
    std::size_t wrongCorners = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteReachInput(grid, before);
        board.UpdateOwnership();
        WriteReachInput(grid, after, false);
        state.ResumeTiming();
        board.UpdateOwnership();
        state.PauseTiming();
        wrongCorners = 0;
        for (std::size_t c = 0; c < grid.Corners().size(); ++c)
            wrongCorners += SeatOf(grid.Corners()[c]->Owner) != after.CornerOwners[c];
        state.ResumeTiming();
    }
    CountChanges(before, after, state);
    const auto source = [](const Tiles::TileType* type) { return type && type->TerritoryDistance >= 0; };
    std::size_t changedSources = 0;
    for (std::size_t t = 0; t < after.TileTypes.size(); ++t)
        changedSources +=
            (after.TileTypes[t] != before.TileTypes[t] || after.TileOwners[t] != before.TileOwners[t]) &&
            (source(after.TileTypes[t]) || source(before.TileTypes[t]));
    state.counters["changed_sources"] = static_cast<double>(changedSources);
    // Corners whose owner differs from the board after the turn: none when the pass is right.
    state.counters["wrong_corners"] = static_cast<double>(wrongCorners);
}
BENCHMARK(OwnershipAfterOneTurnInRound100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
