// Kills a process that writes saved games and settings at random moments, again and again, and checks
// after every kill that each file it left is readable and holds either the old state or the new one:
// the saved game loads, the settings file opens without being set aside, and a rewind backup's text and
// its round belong to the same moment of the game.
//
// kestrune-kill-test [--kills N] [--seconds S] [--folder DIR]: stops after N kills or S seconds.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/AtomicFile.h"
#include "core/Log.h"
#include "engine/SettingsStore.h"
#include "rules/Game.h"
#include "rules/GameInstance.h"

using namespace Tremvoll::Kestrune;
namespace fs = std::filesystem;

namespace {

constexpr const char* BackupKey = "ActiveGameSingleplayer1_Backup1";
constexpr const char* RoundKey = "ActiveGameSingleplayer1_Backup1_Round";

std::string NewGame() {
    Logic::GameInstance menu;
    menu.Info.MapType = Logic::GameMapType::Plains;
    menu.Info.MapSize = Logic::GameMapSize::Tiny;
    menu.Info.RandomSeed = 3;
    for (int i = 0; i < 2; ++i) {
        Logic::GameInfos::PlayerInfo seat;
        seat.PlayerType = Logic::GameInfos::PlayerType::Local;
        seat.Name = "Seat " + std::to_string(i);
        seat.PlayerColor = static_cast<Logic::PlayerColor>(i);
        menu.Info.Players.push_back(seat);
    }
    return menu.SerializeEmpty();
}

// The child: plays rounds and, after each, writes the game as a backup with its round in one transaction
// and as a save file; it never stops by itself.
[[noreturn]] void WriteForever(const fs::path& folder) {
    Engine::SettingsStore store(folder / Engine::SettingsStore::FileName);
    Logic::Game::Start(NewGame());
    for (;;) {
        Logic::Game::EndTurn();
        Logic::Game::EndTurn();
        const std::string text = Logic::Game::Serialize();
        const int round = Logic::Game::CurrentRound();
        store.BeginTransaction();
        store.SetString(BackupKey, text);
        store.SetInt(RoundKey, round);
        store.CommitTransaction();
        WriteFileAtomically(folder / "game.json", text);
    }
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What is wrong with the files the killed writer left, or nothing.
std::string CheckFiles(const fs::path& folder) {
    const fs::path settings = folder / Engine::SettingsStore::FileName;
    if (fs::exists(settings)) {
        Engine::SettingsStore store(settings);
        fs::path unreadable = settings;
        unreadable += ".unreadable";
        if (fs::exists(unreadable)) return "the settings file could not be read";
        if (store.HasKey(BackupKey) != store.HasKey(RoundKey)) return "a backup without its round";
        if (store.HasKey(BackupKey)) {
            const auto summary = Logic::GameInstance::ReadExtendedGameInfo(store.GetString(BackupKey), "backup");
            if (summary.CouldNotRead) return "the backup's text is no saved game";
            if (summary.CurrentRound != store.GetInt(RoundKey))
                return "the backup of round " + std::to_string(summary.CurrentRound) + " is stored as round " +
                       std::to_string(store.GetInt(RoundKey));
        }
    }
    const fs::path game = folder / "game.json";
    if (fs::exists(game)) {
        try {
            Logic::Game::Start(ReadFile(game));
        } catch (const std::exception& error) {
            return std::string("the saved game does not load: ") + error.what();
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 1000;
    int seconds = 600;
    fs::path folder = fs::temp_directory_path() / ("kestrune-kill-test-" + std::to_string(getpid()));
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--kills")
            kills = std::atoi(argv[i + 1]);
        else if (option == "--seconds")
            seconds = std::atoi(argv[i + 1]);
        else if (option == "--folder")
            folder = argv[i + 1];
    }
    QuietLog();
    Log().set_level(spdlog::level::off);
    Logic::Tiles::TileTypeProvider::Load();
    Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
    fs::remove_all(folder);
    fs::create_directories(folder);

    std::mt19937 random(12345);
    // Kills land anywhere from before the first write to well into the loop of writes.
    std::uniform_int_distribution<int> delay(0, 40000);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int done = 0;
    while (done < kills && std::chrono::steady_clock::now() < end) {
        const pid_t child = fork();
        if (child < 0) {
            std::cerr << "kestrune-kill-test: cannot start a writer\n";
            return 2;
        }
        if (child == 0) WriteForever(folder);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ++done;
        if (const std::string fault = CheckFiles(folder); !fault.empty()) {
            std::cerr << "kestrune-kill-test: after kill " << done << ": " << fault << "\n";
            return 1;
        }
    }
    fs::remove_all(folder);
    std::cout << done << " kills, every file left readable with the old or the new state\n";
    return done > 0 ? 0 : 1;
}
