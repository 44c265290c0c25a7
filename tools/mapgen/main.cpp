// kestrune-mapgen: generates the board of a new game from a seed and prints it, so that map and road
// generation can be looked at without the game.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/MapGenerator.h"
#include "board/MapText.h"
#include "board/Player.h"
#include "board/RoadGeneration/RoadPreview.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "common/CommandLine.h"
#include "core/EnumTable.h"
#include "core/Json.h"
#include "core/Log.h"

namespace {

using namespace Tremvoll::Kestrune;
using namespace Tremvoll::Kestrune::Logic;
using namespace Tremvoll::Kestrune::Tools;

// The defaults and ranges named here are written out by hand, so they must be changed together
// with Options and Parse.
constexpr std::string_view Usage =
    R"(usage: kestrune-mapgen [--type T] [--size S] [--seed N] [--players K] [--no-roads] [--json] [--time]

Generates the board of a new game and prints it as text.
  --type T      Plains, Islands or Continent (default Plains)
  --size S      Tiny, Small, Medium, Large or Huge (default Medium)
  --seed N      seed of the game's random generator (default 1)
  --players K   1 to 6 players (default 4)
  --no-roads    leave out the roads that join the headquarters
  --json        print the board's saved record (JSON) instead of the picture
  --time        print how long generation took
  --help        this text

Roads: the road generator joins all headquarters over the land that a player without research may
cross; in a game each player's roads stay inside its own territory.
Tile types come from the game's designer data, or from the map tests' terrain catalogue while the
game has none.
)";

// The initial values are what a run without arguments uses: a Medium Plains board from seed 1 with
// four players and roads.
struct Options {
    GameMapType type = GameMapType::Plains;
    GameMapSize size = GameMapSize::Medium;
    std::int32_t seed = 1;
    int players = 4;
    bool roads = true;
    bool json = false;
    bool time = false;
};

// Empty when --help was asked for.
std::optional<Options> Parse(const std::vector<std::string_view>& args) {
    Options options;
    for (OptionReader option(args); option.Next();) {
        const std::string_view arg = option.Name();
        // Help ends the parsing at once, so arguments after it are not looked at.
        if (option.IsHelp()) return std::nullopt;
        if (arg == "--type")
            options.type = ParseEnum<GameMapType>(arg, option.Value());
        else if (arg == "--size")
            options.size = ParseEnum<GameMapSize>(arg, option.Value());
        else if (arg == "--seed")
            options.seed = ParseInt(arg, option.Value(), INT32_MIN, INT32_MAX);
        else if (arg == "--players")
            options.players = ParseInt(arg, option.Value(), 1, 6);
        else if (arg == "--no-roads")
            options.roads = false;
        else if (arg == "--json")
            options.json = true;
        else if (arg == "--time")
            options.time = true;
        else
            option.Unknown();
    }
    // Checked after the loop because type and size may come in either order and only the pair
    // tells whether there is a generator.
    if (!MapGenerator::CanGenerate(options.type, options.size))
        throw UsageError{"--type: " + std::string(*EnumName(options.type)) + " maps have no generator"};
    return options;
}

// Read before the clock starts, so that --time measures generation alone.
void LoadCatalogues() {
    Tiles::TileTypeProvider::Load();
    Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
}

// The steady clock does not jump when the system time is set, so the difference is never negative.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Loads the catalogues, makes the players, generates the grid, joins the headquarters on request
// and prints the result. The roads need the finished grid, so they come second and are timed on
// their own.
int Run(const Options& options) {
    LoadCatalogues();
    std::vector<std::unique_ptr<Player>> players;
    // The loop number serves as both index and colour, so with at most six players no two share
    // either. The tribe is the same for all.
    for (int i = 0; i < options.players; ++i) {
        players.push_back(std::make_unique<Player>());
        players.back()->Index = i;
        players.back()->Color = static_cast<PlayerColor>(i);
        players.back()->Tribe = Tribe::Roman;
    }
    // This is the one random generator handed to the map generator, and it starts from the seed.
    // Drawing from it before the grid is made would change the board that a seed gives.
    SerializableRandom random(options.seed);

    const auto start = std::chrono::steady_clock::now();
    auto grid = MapGenerator::CreateGrid(options.type, options.size, 1.0f, random, players);
    const double mapTime = MillisecondsSince(start);
    const auto roadStart = std::chrono::steady_clock::now();
    if (options.roads) Grid::RoadGeneration::RoadPreview::JoinHeadquarters(*grid);
    // Without roads this measures next to nothing, and the timing line below leaves it out.
    const double roadTime = MillisecondsSince(roadStart);

    if (options.json) {
        std::cout << Json::Serialize(grid->Serialize()) << "\n";
    } else {
        // The default run prints "Plains Medium, seed 1, 4 players" above the picture. Type and
        // size come from the defaults or were parsed from a member name, so the name lookup has a
        // value to dereference.
        std::cout << *EnumName(options.type) << " " << *EnumName(options.size) << ", seed " << options.seed
                  << ", " << options.players << (options.players == 1 ? " player" : " players") << "\n";
        std::cout << MapText::Draw(*grid) << "\n" << MapText::Legend();
    }
    if (options.time) {
        // Kept out of the record, so that --json output stays one JSON text.
        std::ostream& out = options.json ? std::cerr : std::cout;
        out << "map generated in " << mapTime << " ms";
        if (options.roads) out << ", roads in " << roadTime << " ms";
        out << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before the command line is run, so it is already in force while the catalogues load
    // and the board is made.
    QuietLog();
    return RunCommandLine("kestrune-mapgen", Usage, argc, argv, Parse, Run);
}
