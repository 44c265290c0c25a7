// kestrune-sim: plays a game headless, frame by frame, as the game scene would: the seats played by people
// end their turns, the computer seats run whatever computer player is installed. Prints the result, and with
// --verbose every turn; --save writes the final saved game, --load continues one.
#include <fstream>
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
#include "core/AtomicFile.h"
#include "core/EnumTable.h"
#include "core/Json.h"
#include "core/Log.h"
#include "rules/ActionInfo.h"
#include "rules/Game.h"
#include "rules/GameManager.h"

namespace {

using namespace Tremvoll::Kestrune;
using namespace Tremvoll::Kestrune::Logic;
using namespace Tremvoll::Kestrune::Tools;
using GameInfos::GameInfo;
using GameInfos::PlayerInfo;
using GameInfos::PlayerType;

// The defaults quoted here are set in Parse and the limits are checked there, so a change to
// either has to be made in both places.
constexpr std::string_view Usage =
    R"(usage: kestrune-sim [--description FILE | --map T --size S --seed N --seats SEAT,SEAT,...]
                   [--type G] [--rounds N] [--verbose] [--reload-each-round] [--save FILE]
       kestrune-sim --load FILE [--rounds N] [--verbose] [--reload-each-round] [--save FILE]

Plays a game headless, one frame after another, until it ends or the round limit is reached.
  --description FILE  the game description as JSON (a "GameInfo" record, or a saved game's short form)
  --map T             Plains, Islands or Continent (default Plains)
  --size S            Tiny, Small, Medium, Large or Huge (default Small)
  --seed N            the game's random seed (default 1)
  --seats LIST        one seat per player: Local, or AI with a persona as AI:BalancedAverage
                      (default Local,AI:BalancedAverage)
  --type G            Fixed, Domination, Survival or CaptureThePortal (default Fixed)
  --rounds N          stop once N more rounds have begun (0: play nothing); default: until the end
  --verbose           one line per turn: round, player, stock, gain and population
  --reload-each-round save the game at the start of every round and go on from that save, as a
                      device closed and opened again would; the game must end as the one never saved
  --save FILE         write the saved game when the run stops (to a temporary file renamed over FILE,
                      so a run killed while writing leaves the old file or the new one)
  --load FILE         continue a saved game
  --help              this text
Seats played by people end their turns at once; computer seats play with their persona.
)";

// StartText reads info only when neither description nor load is set. An unset rounds means play
// to the end, which differs from 0, where the loop in Run plays no frame.
struct Options {
    std::optional<std::string> description;
    std::optional<std::string> load;
    std::optional<std::string> save;
    GameInfo info;
    std::optional<int> rounds;
    bool verbose = false;
    bool reloadEachRound = false;
};

// Empty when --help was asked for.
std::optional<Options> Parse(const std::vector<std::string_view>& args) {
    // The defaults go in before the arguments are read, so each option simply overwrites its
    // field, and when one is repeated the last value stands.
    Options options;
    options.info.MapType = GameMapType::Plains;
    options.info.MapSize = GameMapSize::Small;
    options.info.RandomSeed = 1;
    options.info.Players = ParseSeats("Local,AI:BalancedAverage");
    for (OptionReader option(args); option.Next();) {
        const std::string_view arg = option.Name();
        if (option.IsHelp()) return std::nullopt;
        if (arg == "--description")
            options.description = std::string(option.Value());
        else if (arg == "--load")
            options.load = std::string(option.Value());
        else if (arg == "--save")
            options.save = std::string(option.Value());
        else if (arg == "--map")
            options.info.MapType = ParseEnum<GameMapType>(arg, option.Value());
        else if (arg == "--size")
            options.info.MapSize = ParseEnum<GameMapSize>(arg, option.Value());
        else if (arg == "--type")
            options.info.GameType = ParseEnum<GameInfos::GameTypeId>(arg, option.Value());
        else if (arg == "--seed")
            options.info.RandomSeed = ParseInt(arg, option.Value(), INT32_MIN, INT32_MAX);
        else if (arg == "--seats")
            options.info.Players = ParseSeats(option.Value());
        else if (arg == "--rounds")
            options.rounds = ParseInt(arg, option.Value(), 0, 1000000);
        else if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--reload-each-round")
            options.reloadEachRound = true;
        else
            option.Unknown();
    }
    // Checked after the loop so that the order of the options does not matter. --map, --size,
    // --seed, --seats and --type raise no error beside --load or --description, but have no effect
    // there, since the game then comes from the file.
    if (options.description && options.load) throw UsageError{"--description and --load exclude each other"};
    if (options.info.GameType == GameInfos::GameTypeId::Campaign)
        throw UsageError{"--type: a campaign chapter starts from its own saved game (--load)"};
    return options;
}

// Binary mode keeps the bytes as they are on disk, without line-end translation. An empty file
// gives an empty string rather than an exception; only a file that cannot be opened throws.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    WriteFileAtomically(path, text);
}

// The text Game.Start is given: a saved game as it stands, a description as the short form of a new game.
std::string StartText(const Options& options) {
    if (options.load) return ReadFile(*options.load);
    GameInstance menu;  // as the new-game menu does: a separate instance that is never started
    // Two kinds of description are accepted. Text with a top-level "GameInfo" key is already in
    // the short form and is returned untouched; anything else is read as a bare GameInfo record
    // and put into that form by SerializeEmpty below.
    if (options.description) {
        const std::string text = ReadFile(*options.description);
        const DataValue parsed = Json::DeserializeData(text);
        const DataContainer* values = parsed.AsContainer();
        if (values && values->Contains("GameInfo")) return text;
        menu.Info = GameInfo::DeserializeText(text);
    } else {
        menu.Info = options.info;
    }
    return menu.SerializeEmpty();
}

// Used for both stock and gain, so the two read alike in a turn line, for example "food 10 wood 5
// stone 0 gold 2".
std::string Describe(const ResourcesAmount& amount) {
    std::ostringstream text;
    text << "food " << amount.Food << " wood " << amount.Wood << " stone " << amount.Stone << " gold "
         << amount.Gold;
    return text.str();
}

// Returns 0 both for a finished game and for one stopped by the round limit, and 1 when the game
// cannot be started or stalls.
int Run(const Options& options) {
    Tiles::TileTypeProvider::Load();
    Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
    GameManager manager;
    // Declared outside the if so that the subscription lasts for the whole run and not just for
    // that block. It is made ahead of Game::Start, so a turn announced during the start would be
    // printed too.
    Subscription turns;
    if (options.verbose)
        turns = Game::TurnStarted().Subscribe([](GameInstance& game) {
            const Player& player = *game.CurrentPlayer;
            std::cout << "round " << game.CurrentRound << " player " << player.Index << " ("
                      << player.Controller->Name << "): stock " << Describe(player.ResourcesAmount())
                      << "; gain " << Describe(player.ResourcesGain()) << "; population "
                      << player.CurrentPopulation() << "/" << player.MaximumPopulation() << "\n";
        });

    // Taken once and read after every later Game::Start, so the loop relies on Start filling this
    // same instance rather than putting another in its place.
    GameInstance& game = Game::Current();
    try {
        // StartText runs inside the try as well, so an unreadable or malformed file is reported
        // the same way as a game that will not start. Exceptions from the frames further down are
        // not caught here.
        Game::Start(StartText(options));
    } catch (const std::exception& error) {
        std::cerr << "kestrune-sim: Failed to load game: " << error.what() << "\n";
        return 1;
    }
    manager.Start();
    // Worked out after the start because the limit counts from the round the game is in: a save in
    // round 12 with --rounds 3 stops as soon as round 15 begins.
    const std::optional<int> lastRound =
        options.rounds ? std::optional<int>(game.CurrentRound + *options.rounds) : std::nullopt;
    // Every turn takes at least one frame; far more than any game's turns is a stalled game.
    constexpr long long FrameLimit = 50'000'000;
    long long frames = 0;
    // Starting from the current round means the round just loaded is not reloaded at once; a game
    // begun in round 1 is first reloaded when round 2 comes.
    int reloadedRound = game.CurrentRound;
    while (!game.IsFinished && !(lastRound && game.CurrentRound >= *lastRound)) {
        if (options.reloadEachRound && game.CurrentRound != reloadedRound) {
            reloadedRound = game.CurrentRound;
            Game::Start(Game::Serialize());
        }
        // The count runs over the whole game and is not reset per round. A stall returns from
        // here, so --save writes nothing in that case.
        if (++frames > FrameLimit) {
            std::cerr << "kestrune-sim: the game stands still in round " << game.CurrentRound << "\n";
            return 1;
        }
        // Fetched anew each frame, after any reload, so that no controller pointer from before
        // Game::Start is used.
        PlayerController* controller = manager.CurrentController;
        // The screen's part: a person's seat ends its turn.
        if (controller && controller->Type() == "Local" && !controller->NextAction) {
            // The info is in place before the action that goes with it. Once NextAction is set,
            // the test above fails until it is cleared, so a pending action is never overwritten.
            controller->NextActionInfo = std::make_shared<Actions::ActionInfo>();
            controller->NextAction = Actions::ActionId::EndTurn;
        }
        manager.Step();
    }

    if (game.IsFinished) {
        std::cout << "finished in round " << game.CurrentRound << "\n";
        if (game.GameType)
            for (std::size_t i = 0; i < game.GameType->Result.Ranking.size(); ++i) {
                // Places are numbered by position in Ranking, so players with equal scores still
                // get different numbers.
                const auto& entry = game.GameType->Result.Ranking[i];
                std::cout << "  " << i + 1 << ". player " << entry.Player->Index << " ("
                          << entry.Player->Controller->Name << ") score " << entry.Score << "\n";
            }
    } else {
        std::cout << "stopped in round " << game.CurrentRound << ", player " << game.CurrentPlayer->Index
                  << " to move\n";
    }
    if (options.save) WriteFile(*options.save, Game::Serialize());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QuietLog();
    // Installed before RunCommandLine, so the computer player is there before any seat is parsed
    // or any game started.
    Tremvoll::Kestrune::Logic::Ai::AiPlayerController::Install();
    return RunCommandLine("kestrune-sim", Usage, argc, argv, Parse, Run);
}
