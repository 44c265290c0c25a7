// corpus-replay: plays the seeded games of the corpus list frame by frame and compares every round's saved
// state and the final save with the recorded ones, so that a change meant only to make the rules faster
// cannot change a game unnoticed. --write records them anew.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ai/AiPlayerController.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "common/CommandLine.h"
#include "common/Seats.h"
#include "core/Log.h"
#include "rules/ActionInfo.h"
#include "rules/Game.h"
#include "rules/GameManager.h"

namespace {

using namespace Tremvoll::Kestrune;
using namespace Tremvoll::Kestrune::Logic;
using namespace Tremvoll::Kestrune::Tools;

// Each list line becomes a CorpusGame, Play runs it without a window and returns a Record, and Run
// either stores that record or compares it with the stored one. A record has two parts: a text
// with one checksum per round, which shows where a game first went another way, and the whole
// final save. Both are built from saves that went through Timeless, so equal play gives equal
// bytes. The game under play is the process-wide one behind Game::Current, so the games run one
// after another.
constexpr std::string_view Usage =
    R"(usage: corpus-replay --list FILE --data DIR [--game NAME]... [--write]

Plays every game of the list (or only the named ones) and compares each round's checksum and the final save
with those recorded in DIR; --write records them instead. A list line holds
  name map size seed type rounds reload seats
rounds: how many rounds to play at most (0: to the end); reload: every how many rounds the game is saved and
loaded again before it goes on (0: never); seats as kestrune-sim takes them.
)";

struct Options {
    std::string list;
    std::string data;
    // Names to play, from repeated --game options; empty means the whole list.
    std::vector<std::string> games;
    bool write = false;
};

struct CorpusGame {
    std::string name;
    GameInfos::GameInfo info;
    int rounds = 0;
    int reload = 0;
};

// Gives nothing when help is asked for, and does so at once, before the check that both paths are
// there. A missing path throws UsageError instead.
std::optional<Options> Parse(const std::vector<std::string_view>& args) {
    Options options;
    for (OptionReader option(args); option.Next();) {
        const std::string_view arg = option.Name();
        if (option.IsHelp()) return std::nullopt;
        if (arg == "--list")
            options.list = option.Value();
        else if (arg == "--data")
            options.data = option.Value();
        else if (arg == "--game")
            options.games.emplace_back(option.Value());
        else if (arg == "--write")
            options.write = true;
        else
            option.Unknown();
    }
    if (options.list.empty() || options.data.empty()) throw UsageError{"--list and --data are needed"};
    return options;
}

std::vector<CorpusGame> ReadList(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::vector<CorpusGame> games;
    for (std::string line; std::getline(file, line);) {
        // Only a # in the first column makes a comment, and only a line without a single character
        // counts as empty; a line of blanks goes on and fails for want of fields.
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        std::string map, size, seed, type, rounds, reload, seats;
        CorpusGame game;
        // The fields are split at white space, so none may contain a blank, the seats included.
        // All are read as text first, so that the parsers below get the field's name along with
        // its value. The name also becomes the base of the record's file names, so two games must
        // not share one.
        if (!(fields >> game.name >> map >> size >> seed >> type >> rounds >> reload >> seats))
            throw std::runtime_error(path + ": a line needs eight fields: " + line);
        game.info.MapType = ParseEnum<GameMapType>("map", map);
        game.info.MapSize = ParseEnum<GameMapSize>("size", size);
        game.info.RandomSeed = ParseInt("seed", seed, INT32_MIN, INT32_MAX);
        game.info.GameType = ParseEnum<GameInfos::GameTypeId>("type", type);
        game.info.Players = ParseSeats(seats);
        game.rounds = ParseInt("rounds", rounds, 0, 100000);
        game.reload = ParseInt("reload", reload, 0, 100000);
        games.push_back(std::move(game));
    }
    return games;
}

// Reads in binary, as WriteFile writes, so that no line ending is translated and the comparison in
// Run is byte for byte. An empty file gives an empty string, a missing one throws.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // This catches a failed open too: a stream that did not open stays failed through the write. A
    // missing folder ends up here, since opening a file does not create one.
    if (!file) throw std::runtime_error("cannot write " + path);
}

// The save without its time of writing, the one part that differs between two runs of one game.
std::string Timeless(std::string text) {
    constexpr std::string_view key = "\"LastChange\":\"";
    const std::size_t start = text.find(key);
    if (start == std::string::npos) return text;
    const std::size_t end = text.find('"', start + key.size());
    // Only the value goes; the key and both quotes stay, so the text keeps its form and can be
    // loaded again. The key is 14 characters long: found at 1 with a value of 20 characters, the
    // closing quote is at 35 and erase(15, 20) leaves an empty value. A second pass then changes
    // nothing.
    if (end != std::string::npos) text.erase(start + key.size(), end - start - key.size());
    return text;
}

// The 64-bit FNV-1a hash as 16 hex digits. Changing it makes all recorded rounds files differ.
std::string Checksum(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Where char is signed, a byte above 127 would be widened with its sign and flip the upper
        // bits as well, giving another sum than on a platform with unsigned char.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    std::ostringstream hex;
    hex << std::hex << std::setw(16) << std::setfill('0') << hash;
    return hex.str();
}

struct Record {
    // "round checksum" per line, from the state right after the start onwards.
    std::string rounds;
    std::string finalSave;
};

Record Play(const CorpusGame& corpus) {
    GameManager manager;
    GameInstance menu;
    menu.Info = corpus.info;
    Game::Start(menu.SerializeEmpty());
    manager.Start();
    // Taken once and still read after a reload, so the loop counts on Game::Start refilling this
    // same instance.
    GameInstance& game = Game::Current();
    Record record;
    auto note = [&](const std::string& text) {
        record.rounds += std::to_string(game.CurrentRound) + " " + Checksum(text) + "\n";
    };
    note(Timeless(Game::Serialize()));
    // With a start in round 1 and 30 rounds the limit is 31: rounds 1 to 30 are played, the state
    // at the beginning of 31 is still noted, and the loop ends. 0 stands for no limit.
    const int lastRound = corpus.rounds > 0 ? game.CurrentRound + corpus.rounds : 0;
    int round = game.CurrentRound;
    constexpr long long FrameLimit = 50'000'000;
    for (long long frames = 0; !game.IsFinished && !(lastRound > 0 && game.CurrentRound >= lastRound);) {
        // The count runs over the whole game and is not set back when a round ends.
        if (++frames > FrameLimit) throw std::runtime_error("the game stands still in round " + std::to_string(round));
        PlayerController* controller = manager.CurrentController;
        // Nobody sits at a local seat here, so it ends its turn whenever it has no action waiting.
        // Without this the game would wait for a choice until the frame limit.
        if (controller && controller->Type() == "Local" && !controller->NextAction) {
            controller->NextActionInfo = std::make_shared<Actions::ActionInfo>();
            controller->NextAction = Actions::ActionId::EndTurn;
        }
        manager.Step();
        // Many steps make up one round; a state is noted only once the round number has changed.
        if (game.CurrentRound == round) continue;
        round = game.CurrentRound;
        const std::string text = Timeless(Game::Serialize());
        note(text);
        // Testing reload first keeps a 0 out of the modulo. With 5, the game is reloaded on
        // entering rounds 5, 10, 15, after the round's checksum is noted, so that line still
        // describes the state before loading.
        if (corpus.reload > 0 && round % corpus.reload == 0 && !game.IsFinished) {
            Game::Start(text);
            // Recorded rather than refused: a save that does not load back exactly shows in the record.
            const bool same = Timeless(Game::Serialize()) == text;
            record.rounds += "reload " + std::to_string(round) + (same ? " same\n" : " differs\n");
        }
    }
    // Tells a game that came to its end from one cut off by the round limit, even if both stop in
    // the same round.
    record.rounds += "end " + std::to_string(game.CurrentRound) + (game.IsFinished ? " finished\n" : " stopped\n");
    record.finalSave = Timeless(Game::Serialize());
    return record;
}

// The first line where the two differ, or none.
std::optional<std::string> FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected), b(actual);
    std::string left, right;
    while (true) {
        const bool more = static_cast<bool>(std::getline(a, left));
        const bool moreActual = static_cast<bool>(std::getline(b, right));
        if (!more && !moreActual) return std::nullopt;
        // The two flags come before the comparison because a failed getline can leave the previous
        // line in its string. A text that ends early therefore shows as "(nothing)" and not as a
        // repeat of its last line.
        if (!more || !moreActual || left != right)
            return "recorded \"" + (more ? left : std::string("(nothing)")) + "\", played \"" +
                   (moreActual ? right : std::string("(nothing)")) + "\"";
    }
}

int Run(const Options& options) {
    Tiles::TileTypeProvider::Load();
    Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
    const std::vector<CorpusGame> games = ReadList(options.list);
    int failed = 0;
    int played = 0;
    // A game that differs is counted and the rest still play, but an exception, such as a missing
    // record file, ends the whole run.
    for (const CorpusGame& game : games) {
        if (!options.games.empty() &&
            std::find(options.games.begin(), options.games.end(), game.name) == options.games.end())
            continue;
        ++played;
        const Record record = Play(game);
        const std::string base = options.data + "/" + game.name;
        if (options.write) {
            WriteFile(base + ".rounds", record.rounds);
            WriteFile(base + ".json", record.finalSave);
            std::cout << game.name << ": recorded\n";
            continue;
        }
        // The saves are compared only if all round lines agree, since after a different round the
        // save would merely repeat the news.
        if (const auto difference = FirstDifference(ReadFile(base + ".rounds"), record.rounds)) {
            std::cout << game.name << ": the game went differently: " << *difference << "\n";
            ++failed;
        } else if (ReadFile(base + ".json") != record.finalSave) {
            std::cout << game.name << ": the final save differs (written to " << game.name << ".played.json)\n";
            // Goes to the working directory, not to the data folder, so the recorded save stays as
            // it was.
            WriteFile(game.name + ".played.json", record.finalSave);
            ++failed;
        } else {
            std::cout << game.name << ": as recorded\n";
        }
    }
    // Catches a misspelt --game name and an empty list, which would otherwise count as success
    // with nothing compared.
    if (played == 0) throw std::runtime_error("no game of the list was asked for");
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QuietLog();
    // Comes before the command line runs, because Play starts games without installing the
    // computer player itself.
    Tremvoll::Kestrune::Logic::Ai::AiPlayerController::Install();
    return RunCommandLine("corpus-replay", Usage, argc, argv, Parse, Run);
}
