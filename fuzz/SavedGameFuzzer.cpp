// Saved games come from other devices in online play: any text must be refused cleanly or load, and a game
// that loaded must save again and load from that save.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "ai/AiPlayerController.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/Log.h"
#include "rules/Game.h"

using namespace Tremvoll::Kestrune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Log().set_level(spdlog::level::off);
        Logic::Tiles::TileTypeProvider::Load();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
        Logic::Ai::AiPlayerController::Install();
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Logic::Game::Start(text);
    } catch (const std::exception&) {
        return 0;
    }
    const std::string saved = Logic::Game::Serialize();
    Logic::Game::Start(saved);
    return 0;
}
