// kestrune-chapter: makes a campaign chapter's prepared game from a map description, so that the chapter
// maps are edited as text and the saved game is always what the game's own serializer writes.
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ai/AiPlayerController.h"
#include "board/BoardText.h"
#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "common/CommandLine.h"
#include "common/Seats.h"
#include "core/AtomicFile.h"
#include "core/EnumTable.h"
#include "core/Json.h"
#include "core/Log.h"
#include "rules/CampaignGameType.h"
#include "rules/Game.h"

namespace {

using namespace Tremvoll::Kestrune;
using namespace Tremvoll::Kestrune::Logic;
using namespace Tremvoll::Kestrune::Tools;
using Assets::Scripts::Logic::Units::UnitTypeId;
using Testing::BoardText;
using Tiles::TileTypeId;

// Compiles a chapter's text description into a saved game file. Read turns the statements into a
// Description; Run starts an ordinary game from its seats, swaps in the campaign rules, replaces
// the board with the one MakeBoard builds, and then applies sight, stock and research before
// serializing. The order matters: the players must exist before tiles can point to them as owners,
// and ownership must be settled before Reveal shows a seat its territory. Writing the file is the
// last step, so an error anywhere earlier leaves the output untouched.
constexpr std::string_view Usage = R"(usage: kestrune-chapter MAP OUT

Reads a chapter's map description and writes its prepared saved game (round 1, nothing shown yet).
The description is one statement per line ('#' starts a comment line):
  chapter N                 1 to 8, or 100 for the epilogue
  biome B                   Lush, Ice or Volcanic (default Lush)
  seed N                    the game's random seed (default 1)
  seat TYPE COLOUR TRIBE NAME...  Local or AI:Persona, e.g. seat AI:Passive Red Viking Rivals
  stock SEAT FOOD WOOD STONE GOLD
  research SEAT TECH,TECH,...
  units COLUMN ROW UNIT UNIT ...  e.g. units 5 9 General Soldier Soldier
  reveal SEAT RINGS         the seat sees its territory and RINGS rings of tiles around it
  see SEAT COLUMN ROW RINGS the seat sees that tile and RINGS rings around it
  legend LETTER TILETYPE    a letter for a tile type the board pictures lack, e.g. legend X Portal
  board                     the rows of the map follow, row 0 first: a tile-type letter and an owner
                            ('.' or the seat) per cell; even columns sit half a row further south
Owners then follow the territory rules, as they do whenever the game loads.
)";

struct Options {
    std::string map;
    std::string out;
};

std::optional<Options> Parse(const std::vector<std::string_view>& args) {
    // Help is recognised only as the first argument; otherwise exactly two arguments are required.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) return std::nullopt;
    if (args.size() != 2) throw UsageError{"expected a map description and an output file"};
    return Options{std::string(args[0]), std::string(args[1])};
}

// Kept as plain coordinates because the board comes last in the description, so only MakeBoard can
// tell whether they lie on the map.
struct Units {
    int column = 0;
    int row = 0;
    std::vector<UnitTypeId> types;
};

struct Sight {
    int seat = 0;
    std::optional<std::pair<int, int>> tile;  // none: the seat's whole territory
    int rings = 0;
};

// Holds what was read before any game exists, so seats are plain numbers here. Run and MakeBoard
// match them to players later.
struct Description {
    int chapter = 0;
    GameInfos::GameInfo info;
    std::map<int, ResourcesAmount> stock;
    std::map<int, std::vector<Research::TechnologyId>> research;
    std::vector<Units> units;
    std::vector<Sight> sights;
    std::map<char, TileTypeId> letters;
    std::string board;
};

// Being noreturn lets callers end a branch with it without returning a value. The line number
// counts from 1 and includes blank and comment lines.
[[noreturn]] void Fail(int line, const std::string& message) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + message);
}

Description Read(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    Description d;
    // Only the type the game is started with; Run changes it to Campaign afterwards. Map type and
    // size are fixed as well, since the tiles come from the drawn board and not from a generator.
    d.info.GameType = GameInfos::GameTypeId::Fixed;
    d.info.MapType = GameMapType::Plains;
    d.info.MapSize = GameMapSize::Tiny;
    d.info.RandomSeed = 1;
    // The standard letters go in first, so a legend statement can add a letter or give an existing
    // one another tile type.
    for (const auto& [letter, id] : BoardText::Letters()) d.letters[letter] = id;
    bool inBoard = false;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        // From here to the end of the file each line is taken as it stands, without looking for
        // comments or statements, so the board must be the last statement.
        if (inBoard) {
            d.board += line + "\n";
            continue;
        }
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word.front() == '#') continue;
        const std::string where = "line " + std::to_string(number);
        // Each call consumes one word of the line, so the order of calls is the order of the
        // fields. This is why values are read in separate statements: as arguments of one call,
        // their order of evaluation would be unspecified.
        auto next = [&]() {
            std::string value;
            if (!(words >> value)) Fail(number, word + ": missing value");
            return value;
        };
        auto integer = [&](long long lowest, long long highest) { return ParseInt(where, next(), lowest, highest); };
        if (word == "chapter") {
            d.chapter = integer(1, 100);
        } else if (word == "biome") {
            d.info.Biome = ParseEnum<Biome>(where, next());
        } else if (word == "seed") {
            d.info.RandomSeed = integer(INT32_MIN, INT32_MAX);
        } else if (word == "seat") {
            // ParseSeats returns a list; this statement describes one seat and uses the first
            // entry.
            auto seat = ParseSeats(next()).front();
            seat.PlayerColor = ParseEnum<PlayerColor>(where, next());
            seat.Tribe = ParseEnum<Tribe>(where, next());
            std::string name;
            // The name is the rest of the line. Its words are joined by single spaces, so extra
            // blanks between them disappear.
            for (std::string part; words >> part;) name += (name.empty() ? "" : " ") + part;
            if (name.empty()) Fail(number, "a seat needs a name");
            seat.Name = name;
            d.info.Players.push_back(seat);
        } else if (word == "stock") {
            const int seat = integer(0, 5);
            ResourcesAmount amount;
            amount.Food = integer(-100000, 100000);
            amount.Wood = integer(-100000, 100000);
            amount.Stone = integer(-100000, 100000);
            amount.Gold = integer(-100000, 100000);
            // A second stock line for the same seat replaces the first, whereas research lines for
            // a seat add up.
            d.stock[seat] = amount;
        } else if (word == "research") {
            const int seat = integer(0, 5);
            std::stringstream list(next());
            for (std::string name; std::getline(list, name, ',');)
                d.research[seat].push_back(ParseEnum<Research::TechnologyId>(where, name));
        } else if (word == "units") {
            Units units;
            units.column = integer(0, 1000);
            units.row = integer(0, 1000);
            // Each name becomes one unit, so "General Soldier Soldier" stores three entries and
            // repeats are meaningful.
            for (std::string name; words >> name;) units.types.push_back(ParseEnum<UnitTypeId>(where, name));
            d.units.push_back(units);
        } else if (word == "reveal") {
            // The tile stays unset, which Reveal takes to mean the seat's whole territory.
            Sight sight;
            sight.seat = integer(0, 5);
            sight.rings = integer(0, 100);
            d.sights.push_back(sight);
        } else if (word == "see") {
            Sight sight;
            sight.seat = integer(0, 5);
            const int column = integer(0, 1000);
            const int row = integer(0, 1000);
            sight.tile = std::make_pair(column, row);
            sight.rings = integer(0, 100);
            d.sights.push_back(sight);
        } else if (word == "legend") {
            const std::string letter = next();
            if (letter.size() != 1) Fail(number, "a legend letter is one character");
            d.letters[letter[0]] = ParseEnum<TileTypeId>(where, next());
        } else if (word == "board") {
            inBoard = true;
        } else {
            Fail(number, "unknown statement \"" + word + "\"");
        }
    }
    // The statement accepts nothing below 1, so 0 can only mean that no chapter line was found.
    if (d.chapter == 0) throw std::runtime_error("the description names no chapter");
    if (d.info.Players.empty()) throw std::runtime_error("the description has no seat");
    return d;
}

// Builds the grid in two passes, first tile types and owners, then units. The tiles keep pointers
// to the given players, which must therefore outlive the grid.
std::unique_ptr<MapGrid> MakeBoard(const Description& d, const std::vector<std::unique_ptr<Player>>& players) {
    const auto rows = BoardText::Cells(d.board);
    if (rows.empty()) throw std::runtime_error("the description has no board");
    // The drawing sets the size of the map: the number of rows is its height and the first row its
    // width.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    auto grid = MapGrid::Create(width, height, 1.0f);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const std::string& cell = rows[row][column];
            const std::string at = " at " + std::to_string(column) + "," + std::to_string(row);
            // Checked first because both characters are read by index below.
            if (cell.size() != 2) throw std::runtime_error("a cell is a letter and an owner: " + cell + at);
            const auto letter = d.letters.find(cell[0]);
            if (letter == d.letters.end())
                throw std::runtime_error(std::string("no tile type has the letter ") + cell[0] + at);
            TileInfo& tile = *grid->GetTileAt(column, row);
            // The tile keeps the address of the provider's entry, so the tile types must have been
            // loaded before this function is called.
            tile.SetTileType(&Tiles::TileTypeProvider::Get(letter->second));
            if (cell[1] == '.') continue;
            // Turns the digit into a seat number: '1' gives 1, which is valid with two seats,
            // while '2' gives 2 and is refused. Other characters go through the same range check;
            // 'A' gives 17.
            const int seat = cell[1] - '0';
            if (seat < 0 || seat >= static_cast<int>(players.size()))
                throw std::runtime_error("no seat for the owner of cell " + cell + at);
            Player& owner = *players[static_cast<std::size_t>(seat)];
            tile.SetOwner(&owner);
            tile.ConstructionTribe = owner.Tribe;
        }
    for (const Units& units : d.units) {
        // A null tile is how a position outside the grid shows itself, so this is the bounds check
        // for the units statement.
        TileInfo* tile = grid->GetTileAt(units.column, units.row);
        if (!tile) throw std::runtime_error("units off the map");
        for (const UnitTypeId type : units.types) tile->CurrentLandUnits().Create(type);
    }
    return grid;
}

// Gathers the centre tiles first, either the single named tile or all tiles the player owns, and
// then makes each one and its surrounding rings visible. Where rings of neighbouring centres
// overlap, a tile is simply marked again.
void Reveal(MapGrid& grid, const Sight& sight, Player& player) {
    std::vector<TileInfo*> centres;
    if (sight.tile) {
        TileInfo* tile = grid.GetTileAt(sight.tile->first, sight.tile->second);
        if (!tile) throw std::runtime_error("a seen tile off the map");
        centres.push_back(tile);
    } else {
        for (TileInfo* tile : grid.Tiles())
            if (tile->Owner() == &player) centres.push_back(tile);
    }
    for (TileInfo* centre : centres) {
        // The centre is marked on its own, so with 0 rings the seat still sees that tile and
        // nothing around it.
        centre->SetVisibility(&player);
        if (sight.rings > 0)
            for (TileInfo* tile : grid.GetNeighbors(*centre, sight.rings)) tile->SetVisibility(&player);
    }
}

int Run(const Options& options) {
    Tiles::TileTypeProvider::Load();
    Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
    const Description d = Read(options.map);

    GameInstance& game = Game::Current();
    // A throwaway instance that only carries the description's settings. Its serialized form is
    // what Start takes, so the real game is set up through the same data format it is loaded from.
    GameInstance menu;
    menu.Info = d.info;
    game.Start(menu.SerializeEmpty());
    // The chapter's own rules from here on; its story events are only checked in the game itself.
    auto campaign = std::make_unique<GameInfos::GameTypes::CampaignGameType>();
    campaign->Chapter = d.chapter;
    game.GameType = std::move(campaign);
    // The game was started as Fixed, so the info has to be changed along with the rules object for
    // the saved game to name the campaign type.
    game.Info.GameType = GameInfos::GameTypeId::Campaign;
    // Asked of the campaign rules just installed, after their chapter was set, and replaces
    // whatever Start worked out under the earlier type.
    game.MaxRounds = game.GameType->MaxRounds();
    game.IsFinished = false;

    GridController& board = *game.GridController;
    // Start has created the players by now, so the owners drawn on the board can be tied to them.
    board.CreateGrid(MakeBoard(d, game.Players));
    // Applies the territory rules to the drawn owners, so the final borders may differ from the
    // picture. It must come before the sights, because a reveal goes by the owners as they stand
    // then.
    board.UpdateOwnership();
    board.UpdatePopulation();
    for (const Sight& sight : d.sights) {
        // Read accepts seats 0 to 5 whatever the number of seat lines; the real count is known
        // here. With two seats, a sight for seat 4 passes Read and stops at this check.
        if (sight.seat >= static_cast<int>(game.Players.size())) throw std::runtime_error("reveal: no such seat");
        Reveal(*board.Grid(), sight, *game.Players[static_cast<std::size_t>(sight.seat)]);
    }
    for (const auto& player : game.Players) {
        // Dropped for every player and set up again by InitializeUiInfo after the loop, when stock
        // and research have their final values.
        player->UiInfo.reset();
        // A seat without a stock line keeps the resources it got when the game started.
        if (const auto stock = d.stock.find(player->Index); stock != d.stock.end())
            player->SetResourcesAmount(stock->second);
        if (const auto techs = d.research.find(player->Index); techs != d.research.end())
            for (const auto technology : techs->second) player->Researched.Set(technology, true);
    }
    game.InitializeUiInfo();

    // Reading the serializer's own text back gives a container whose entries can be edited by
    // name, so the rest of the save stays as the game writes it.
    DataValue saved = Json::DeserializeData(game.Serialize());
    DataContainer& values = *saved.AsContainer();
    // A chapter starts its guide fresh and its statistics with its first round; a prepared game has no
    // time of change of its own, so the asset only changes when its map does.
    values.Remove("Guide");
    values.Remove("Stats");
    values.Remove("LastChange");
    // The old entry is removed first and a constant put in its place, so the time of the run
    // doesn't enter the file through this value.
    values.Add("LastChange", DateTime::FromTicks(DateTime::TicksPerDay * 739251, DateTimeKind::Utc));
    WriteFileAtomically(options.out, Json::Serialize(values));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QuietLog();
    // Installed before Run starts a game, since a description may contain AI seats.
    Tremvoll::Kestrune::Logic::Ai::AiPlayerController::Install();
    return RunCommandLine("kestrune-chapter", Usage, argc, argv, Parse, Run);
}
