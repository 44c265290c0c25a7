// The settings file as another version or a crash may have left it: the store opens it (keeping what it
// cannot read aside) and every later write still goes through.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Log.h"
#include "engine/SettingsStore.h"

using namespace Tremvoll::Kestrune;
namespace fs = std::filesystem;

namespace {

// Memory-backed where the system has it: every run writes files, and the store forces them to disk.
fs::path Scratch() {
    return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = [] {
        Log().set_level(spdlog::level::off);
        return Scratch() / ("kestrune-fuzz-settings-" + std::to_string(getpid()));
    }();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / Engine::SettingsStore::FileName;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                 static_cast<std::streamsize>(size));
    Engine::SettingsStore store(file);
    store.SetString("ActiveGame", "ActiveGameSingleplayer1");
    if (!store.LastWriteSucceeded()) std::abort();
    Engine::SettingsStore reopened(file);
    if (reopened.GetString("ActiveGame") != "ActiveGameSingleplayer1") std::abort();
    return 0;
}
