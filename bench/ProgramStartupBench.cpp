// The game program from its start to the first drawn frame of the main menu, as a player starts it: the
// real kestrune next to this benchmark, on the offscreen video and dummy audio drivers, in a fresh settings
// folder. The frames counted end right after the main menu's first frame. "idle_rss_mb" is the resident
// memory of the program left in the main menu at its own frame rate for five seconds.
//   build/bin/bench-programstartup
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Entry, loading and main-menu scenes: the fifth frame is the main menu's first.
constexpr const char* FramesToMainMenu = "5";

std::filesystem::path Program() {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "kestrune";
}

// Starts the program with these arguments (none: it runs until stopped).
pid_t Spawn(std::vector<std::string> arguments) {
    static const std::string prefs =
        (std::filesystem::temp_directory_path() / ("kestrune-bench-" + std::to_string(getpid()))).string();
    setenv("KESTRUNE_PREF_PATH", prefs.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    arguments.insert(arguments.begin(), Program().string());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

bool Finished(pid_t child) {
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The resident memory of a running process in kilobytes; -1 when it cannot be read.
long ResidentKb(pid_t child) {
    std::ifstream status("/proc/" + std::to_string(child) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

void StartUpToMainMenu(benchmark::State& state) {
    for (auto _ : state)
        if (!Finished(Spawn({"--frames", FramesToMainMenu}))) {
            state.SkipWithError("kestrune did not run");
            return;
        }
    const pid_t idle = Spawn({});
    std::this_thread::sleep_for(std::chrono::seconds(5));
    state.counters["idle_rss_mb"] = static_cast<double>(ResidentKb(idle)) / 1024.0;
    kill(idle, SIGTERM);
    waitpid(idle, nullptr, 0);
}
BENCHMARK(StartUpToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
