// Designer data is read from the resources folder: a broken asset must be refused with a catalogue error
// naming it, never crash the loader. The first byte picks the catalogue, the rest is the asset's text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/ResearchProvider.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/Log.h"
#include "core/services/ResourcesFolder.h"

using namespace Tremvoll::Kestrune;
namespace fs = std::filesystem;

namespace {

// Memory-backed where the system has it: every run writes files, and the store forces them to disk.
fs::path Scratch() {
    return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

const fs::path& Folder() {
    static const fs::path folder = Scratch() / ("kestrune-fuzz-data-" + std::to_string(getpid()));
    return folder;
}

void WriteAsset(const fs::path& relative, const std::uint8_t* data, std::size_t size) {
    fs::remove_all(Folder());
    fs::create_directories((Folder() / relative).parent_path());
    std::ofstream(Folder() / relative, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Log().set_level(spdlog::level::off);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const int catalogue = data[0] % 3;
    static const char* const files[] = {"Units/Fuzz.json", "Research/Technologies/Fuzz.json", "TileTypes/Fuzz.json"};
    WriteAsset(files[catalogue], data + 1, size - 1);
    ResourcesFolder::SetPath(Folder());
    try {
        if (catalogue == 0) {
            Assets::Scripts::Logic::Units::UnitTypeProvider::Reset();
            Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
        } else if (catalogue == 1) {
            Logic::Research::ResearchProvider::Reset();
            Logic::Research::ResearchProvider::Load();
        } else {
            Logic::Tiles::TileTypeProvider::Reset();
            Logic::Tiles::TileTypeProvider::Load();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
