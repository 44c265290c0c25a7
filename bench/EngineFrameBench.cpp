// Frame time of the engine demo's hex field at 1280x720 on the offscreen driver: the world's frame,
// instanced drawing and the wait for the GPU.
//   build/bin/bench-engineframe
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/Log.h"
#include "engine/Host.h"
#include "engine/demo/EngineDemo.h"

namespace {

using namespace Tremvoll::Kestrune;

void FieldFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Mesa keeps its shader cache under the home folder unless told where; tests write nothing there.
    if (!std::getenv("XDG_CACHE_HOME")) setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QuietLog();
    Engine::HostOptions options;
    options.Window = {"bench", 1280, 720, true, false};
    options.TargetFrameRate = 0;
    options.Audio = false;
    options.SettingsFolder = std::filesystem::temp_directory_path() / "kestrune-bench";
    std::string error;
    auto host = Engine::Host::Create(options, error);
    if (!host) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    const int side = static_cast<int>(state.range(0));
    Demo::RegisterDemoScenes(host->GetWorld(), {side, side});
    host->GetWorld().OpenScene(static_cast<int>(Demo::DemoScene::Entry));
    while (host->GetWorld().ActiveScene().Number() != static_cast<int>(Demo::DemoScene::Field))
        host->RunFrame();
    for (int warm = 0; warm < 3; ++warm) host->RunFrame();
    for (auto _ : state) {
        host->RunFrame();
        host->GetRenderer().Finish();
    }
    state.counters["tiles"] = side * side;
}

BENCHMARK(FieldFrame)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->ArgName("side");

}  // namespace
