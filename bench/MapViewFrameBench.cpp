// Frame time of the game scene's board at 1280x720 on the offscreen driver: a Huge game of six seats saved in
// round 100, loaded through the program's own start, drawn with every layer (tiles, roads, borders, flags,
// coasts, floating information) under the in-game interface, including the wait for the GPU.
//   build/bin/bench-mapviewframe
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "program/GameProgram.h"
#include "board/GameState.h"
#include "board/GridController.h"
#include "core/Log.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace {

using namespace Tremvoll::Kestrune;

const char* HugeGame = KESTRUNE_FIXTURES_DIR "/mapview/huge-round100.json";

std::unique_ptr<Program::GameProgram> OpenHugeGame(double& secondsToBoard) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!std::getenv("XDG_CACHE_HOME")) setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto folder = std::filesystem::temp_directory_path() / "kestrune-bench-mapview";
    std::filesystem::remove_all(folder);
    setenv("KESTRUNE_PREF_PATH", folder.c_str(), 1);
    QuietLog();
    Program::ProgramOptions options;
    options.LoadFile = HugeGame;
    options.Frames = 0;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    auto program = Program::GameProgram::Create(options, error);
    if (!program) return nullptr;
    // Frames until the first one that draws the board.
    for (int frame = 0; frame < 600; ++frame) {
        program->GetHost().RunFrame();
        const Logic::GridController* grid = Logic::Game::GridController();
        if (grid && grid->Grid() && program->GetHost().GetRenderer().Instances() > 0) break;
    }
    program->GetHost().GetRenderer().Finish();
    secondsToBoard = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return program;
}

// The frame with the in-game interface (HUD, buttons, panels) over the board, or with it switched off: the
// difference is the interface's share.
void BoardFrame(benchmark::State& state, bool withInterface) {
    double toBoard = 0;
    auto program = OpenHugeGame(toBoard);
    if (!program) {
        state.SkipWithError("no GL context");
        return;
    }
    Engine::Host& host = program->GetHost();
    host.SetTargetFrameRate(0);
    if (!withInterface)
        if (Engine::SceneObject* ui = host.GetWorld().FindObject("MainUIRoot")) ui->SetActive(false);
    for (int warm = 0; warm < 10; ++warm) host.RunFrame();

    for (auto _ : state) {
        host.RunFrame();
        host.GetRenderer().Finish();
    }
    state.counters["to_first_board_s"] = toBoard;
    state.counters["draw_calls"] = host.GetRenderer().DrawCalls();
    state.counters["instances"] = host.GetRenderer().Instances();
    state.counters["triangles"] = static_cast<double>(host.GetRenderer().Triangles());
}

void HugeBoardFrame(benchmark::State& state) { BoardFrame(state, true); }
void HugeBoardFrameWithoutInterface(benchmark::State& state) { BoardFrame(state, false); }

BENCHMARK(HugeBoardFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HugeBoardFrameWithoutInterface)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
