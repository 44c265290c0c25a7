// kestrune-board: prints a board, drawn as a picture or freshly generated, with the layers of derived state
// the board rules compute for it: owners, areas, road areas, distance fields, roads, reach, water regions.
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardText.h"
#include "board/GameState.h"
#include "board/GridController.h"
#include "board/MapGenerator.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "common/CommandLine.h"
#include "core/EnumTable.h"
#include "core/Log.h"

namespace {

using namespace Tremvoll::Kestrune;
using namespace Tremvoll::Kestrune::Logic;
using namespace Tremvoll::Kestrune::Tools;
using Testing::BoardText;

// Turns command-line options into a board, either parsed from a picture file or made by the map
// generator, and prints one text picture per requested layer. Parse checks the arguments and fills
// Options; Run creates the players and the grid, brings the derived state up to date, and has
// Field give the text of one tile for one layer at a time. Road looks take a separate path: the
// controller reports them to RecordingView through its hooks, and StrongestRoad reads them back
// from there. Run registers its local game state globally, so it has to undo that before it
// returns.
constexpr std::string_view Usage =
    R"(usage: kestrune-board [--board FILE | --type T --size S --seed N --players K |
                      --generate TYPE:SIZE:SEED:PLAYERS] [--layers L,L,...] [--player P] [--research R,R,...]

Prints a board and the derived state of the board rules, one picture per layer. Row 0 is the north;
even columns sit half a row further south on the map.
  --board FILE    a board picture: rows of cells, a tile-type letter and an owner ('.' or a seat)
  --type T        generate a map: Plains, Islands or Continent (default Plains)
  --size S        Tiny, Small, Medium, Large or Huge (default Small)
  --seed N        seed of the game's random generator (default 1)
  --players K     1 to 6 players (default 2)
  --generate T:S:N:K  the board of a new game after its whole set-up: generated, then owners from the
                  territory rules, roads, reach, population and water regions (e.g. Islands:Small:7:4)
  --layers L,...  any of terrain, owner, area, roadarea, distance, borderdist, enemydist, hqdist,
                  storagedist, storehouse, roads, reach, defended, water (default all)
  --player P      the seat whose distance layer is shown (default 0)
  --research R    technologies every seat has researched, by name (e.g. Shipbuilding,RoadBuilding)
  --help          this text

Layers: '.' or '-' where a tile has no value; owner: 'x' for a contested tile after set-up. area: the index of the owner's area; roadarea:
RoadAreaId; distance: DistanceToPlayer of --player; roads: the strongest road along the tile's
edges (# stone, = primary, - secondary, ~ boat); reach and defended: how many military buildings
reach or defend the tile; water: WaterAreaId.
A generated map holds only its headquarters; until the territory rules run here, the tool gives each
headquarters the tiles within its territory distance (nearest headquarters first, ties to nobody).
)";

// Serves both as the default selection, printed in this order, and as the list that --layers is
// checked against. A new layer needs its name here and a branch in Field; with the name alone its
// tiles all print as "?".
const std::vector<std::string> AllLayers{"terrain",    "owner",     "area",     "roadarea",    "distance",
                                         "borderdist", "enemydist", "hqdist",   "storagedist", "storehouse",
                                         "roads",      "reach",     "defended", "water"};

struct Options {
    // When set, this wins over the generator: Run then reads the picture and ignores type, size,
    // seed, players and setUp.
    std::optional<std::string> board;
    GameMapType type = GameMapType::Plains;
    GameMapSize size = GameMapSize::Small;
    std::int32_t seed = 1;
    int players = 2;
    std::vector<std::string> layers = AllLayers;
    int player = 0;
    std::vector<Research::TechnologyId> research;
    // The game's own set-up instead of the stand-in claims.
    bool setUp = false;
};

// Drops empty items, so "roads,,water," yields just roads and water.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    std::stringstream stream{std::string(text)};
    for (std::string item; std::getline(stream, item, ',');)
        if (!item.empty()) items.push_back(item);
    return items;
}

// TYPE:SIZE:SEED:PLAYERS.
void ParseGenerate(std::string_view text, Options& options) {
    std::vector<std::string> parts;
    std::stringstream stream{std::string(text)};
    // A trailing separator adds no part: "Islands:Small:7:" splits into three and is refused by
    // the count below, while "Islands:Small:7:4" gives the four expected.
    for (std::string part; std::getline(stream, part, ':');) parts.push_back(part);
    if (parts.size() != 4)
        throw UsageError{"--generate: expected TYPE:SIZE:SEED:PLAYERS, got \"" + std::string(text) + "\""};
    options.type = ParseEnum<GameMapType>("--generate", parts[0]);
    options.size = ParseEnum<GameMapSize>("--generate", parts[1]);
    options.seed = ParseInt("--generate", parts[2], INT32_MIN, INT32_MAX);
    options.players = ParseInt("--generate", parts[3], 1, 6);
    // Options apply in the order given, so a later --type or --seed still overwrites what was
    // parsed here, but nothing switches setUp off again.
    options.setUp = true;
}

// Empty when --help was asked for.
std::optional<Options> Parse(const std::vector<std::string_view>& args) {
    Options options;
    for (OptionReader option(args); option.Next();) {
        const std::string_view arg = option.Name();
        if (option.IsHelp()) return std::nullopt;
        if (arg == "--board")
            options.board = std::string(option.Value());
        else if (arg == "--type")
            options.type = ParseEnum<GameMapType>(arg, option.Value());
        else if (arg == "--size")
            options.size = ParseEnum<GameMapSize>(arg, option.Value());
        else if (arg == "--seed")
            options.seed = ParseInt(arg, option.Value(), INT32_MIN, INT32_MAX);
        else if (arg == "--players")
            options.players = ParseInt(arg, option.Value(), 1, 6);
        else if (arg == "--generate")
            ParseGenerate(option.Value(), options);
        else if (arg == "--player")
            options.player = ParseInt(arg, option.Value(), 0, 9);
        else if (arg == "--layers") {
            // Replaces the default list instead of adding to it. Order and repeats are kept, so
            // "water,owner" prints water first.
            options.layers = SplitList(option.Value());
            for (const std::string& layer : options.layers)
                if (std::find(AllLayers.begin(), AllLayers.end(), layer) == AllLayers.end())
                    throw UsageError{"--layers: unknown layer \"" + layer + "\""};
        } else if (arg == "--research") {
            // Appends, unlike --layers, so several --research options add up.
            for (const std::string& name : SplitList(option.Value()))
                options.research.push_back(ParseEnum<Research::TechnologyId>(arg, name));
        } else
            option.Unknown();
    }
    // Has to wait until all options are read, because type and size are only valid as a pair and
    // may come in either order. A picture needs no generator and skips the check.
    if (!options.board && !MapGenerator::CanGenerate(options.type, options.size))
        throw UsageError{"--type: " + std::string(*EnumName(options.type)) + " maps have no generator"};
    return options;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    // For an empty file the insertion below sets the stream's fail bit, but str() still returns an
    // empty string, so only a file that can't be opened is an error here.
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Stands in for the territory rules on a generated map: every headquarters takes the tiles within its
// territory distance; a tile as near to two of them stays without owner.
void ClaimAroundHeadquarters(MapGrid& grid) {
    // Collected before any owner changes, so the tiles claimed below can't influence who takes
    // part.
    std::vector<TileInfo*> sources;
    for (TileInfo* tile : grid.Tiles())
        if (tile->Owner() && tile->TileType()->IsTerritorySource) sources.push_back(tile);
    for (TileInfo* tile : grid.Tiles()) {
        // Headquarters keep the owner the generator gave them.
        if (tile->TileType()->IsTerritorySource) continue;
        Player* owner = nullptr;
        int best = INT32_MAX;
        for (const TileInfo* source : sources) {
            const int d = MapGrid::GetDistance(*source, *tile);
            // The range test comes before the comparison, so a headquarters too far away to claim
            // the tile can't cause a tie either.
            if (d > source->TileType()->TerritoryDistance) continue;
            // With seat 0 at distance 2 and then seat 1 also at 2, owner goes from seat 0 to null
            // while best stays 2. A third seat at 2 leaves it null, but one at distance 1 is
            // strictly nearer and takes the tile. Two headquarters of the same seat at equal
            // distance don't count as a tie.
            if (d < best) {
                best = d;
                owner = source->Owner();
            } else if (d == best && owner != source->Owner()) {
                owner = nullptr;
            }
        }
        tile->SetOwner(owner);
    }
    // Runs after the loop, once every tile has its final owner.
    BoardText::AssignCornerOwners(grid);
}

// The road look the board gave every edge.
class RecordingView : public GridControllerHooks {
  public:
    // Keyed by the edge's address, so entries mean something only while the grid that holds those
    // edges exists. A repeated report overwrites the earlier one, which leaves the latest look.
    std::map<const MapEdge*, char> Roads;

    void SetRoad(MapEdge& edge, bool visible, bool stone, bool boat) override {
        // The first matching test decides: an invisible edge is '.' whatever its other flags, and
        // a visible one with both boat and stone set is '~'. The edge's own state matters only for
        // a visible road that is neither.
        Roads[&edge] = !visible                                     ? '.'
                       : boat                                       ? '~'
                       : stone                                      ? '#'
                       : edge.State == Grid::GridEdgeState::Primary ? '='
                                                                    : '-';
    }
};

char StrongestRoad(const TileInfo& tile, const RecordingView& view) {
    // A character's position is its strength: '.' is 0, '-' 1, '=' 2, '~' 3 and '#' 4. A tile with
    // edges '-', '~' and '=' therefore gives '~'. Each character SetRoad can write must appear
    // here, since find returns npos for a missing one and that would outrank them all.
    static constexpr std::string_view rank = ".-=~#";
    char strongest = '.';
    for (const MapEdge* edge : tile.Edges()) {
        const auto found = view.Roads.find(edge);
        // Edges that were never reported are missing from the map and count as no road.
        if (found != view.Roads.end() && rank.find(found->second) > rank.find(strongest))
            strongest = found->second;
    }
    return strongest;
}

// Picks the value by layer name and returns it as text, with "." standing for no value in most
// layers. It only reads state, so the updates in Run and the two tallies must be complete before
// it is called.
std::string Field(const std::string& layer, const TileInfo& tile, const GridController& controller,
                  const RecordingView& view, const Player* shown, const std::map<const TileInfo*, int>& reach,
                  const std::map<const TileInfo*, int>& defended) {
    const auto seat = [](const Player* player) {
        return player ? std::to_string(player->Index) : std::string(".");
    };
    // The tallies hold only tiles counted at least once, so a tile nobody reaches shows "." and
    // not "0".
    const auto count = [&tile](const std::map<const TileInfo*, int>& counts) {
        const auto found = counts.find(&tile);
        return found == counts.end() ? std::string(".") : std::to_string(found->second);
    };
    if (layer == "terrain")
        return std::string(1, BoardText::LetterOf(tile.TileType()->Id)) + seat(tile.Owner());
    // The contested mark takes precedence, so an owner is shown only on tiles that aren't
    // contested.
    if (layer == "owner") return tile.IsContested ? "x" : seat(tile.Owner());
    if (layer == "area") {
        if (!tile.Owner()) return ".";
        // The number printed is the area's position in this owner's list, so two seats can both
        // have an area 0. Find gives a pointer that may be null, which the loop condition tests
        // before using it.
        const auto* areas = controller.AreaManager().Areas.Find(tile.Owner());
        for (std::size_t i = 0; areas && i < areas->size(); ++i)
            for (const TileInfo* member : (*areas)[i].Tiles)
                if (member == &tile) return std::to_string(i);
        return ".";
    }
    if (layer == "roadarea") return tile.RoadAreaId() < 0 ? "." : std::to_string(tile.RoadAreaId());
    if (layer == "distance") {
        // Both a missing seat and a tile without an entry for that seat end as a null pointer, and
        // so as ".".
        const std::int32_t* d = shown ? tile.Distances().DistanceToPlayer.Find(shown) : nullptr;
        return d ? std::to_string(*d) : ".";
    }
    if (layer == "borderdist") return BoardText::Distance(tile.Distances().BorderDist);
    if (layer == "enemydist") return BoardText::Distance(tile.Distances().EnemyDist);
    if (layer == "hqdist") return BoardText::Distance(tile.Distances().HeadquarterDist);
    if (layer == "storagedist") return BoardText::Distance(tile.Distances().StorageDist);
    if (layer == "storehouse") return tile.StorehouseDistance.ToString();
    if (layer == "roads") return std::string(1, StrongestRoad(tile, view));
    if (layer == "reach") return count(reach);
    if (layer == "defended") return count(defended);
    if (layer == "water") return tile.WaterAreaId < 0 ? "." : std::to_string(tile.WaterAreaId);
    // Reached only by a name that passed the check against AllLayers but has no branch above.
    return "?";
}

int Run(const Options& options) {
    // The type tables come first because building a grid, from a picture or by generation, looks
    // tile types up in them.
    Tiles::TileTypeProvider::Load();
    Assets::Scripts::Logic::Units::UnitTypeProvider::Load();

    GameState game;
    Game::RegisterState(&game);
    GridController controller;
    RecordingView view;
    // Hooked up before there is a grid, so road reports made while the board is being built are
    // recorded too.
    controller.SetHooks(&view);

    std::string title;
    if (options.board) {
        const std::string text = ReadFile(*options.board);
        // The seat count follows from the highest owner digit, not from how many different ones
        // occur: owners 0 and 2 give max(0 + 1, 2 + 1) = 3 seats, and seat 1 exists without land.
        // A picture without owners gives no seats.
        int seats = 0;
        for (const auto& row : BoardText::Cells(text))
            for (const std::string& cell : row)
                if (cell.size() == 2 && cell[1] >= '0' && cell[1] <= '9')
                    seats = std::max(seats, cell[1] - '0' + 1);
        for (int i = 0; i < seats; ++i) {
            game.Players.push_back(std::make_unique<Player>());
            game.Players.back()->Index = i;
        }
        controller.SetGrid(BoardText::Parse(text, game.Players));
        title = *options.board;
    } else {
        for (int i = 0; i < options.players; ++i) {
            game.Players.push_back(std::make_unique<Player>());
            game.Players.back()->Index = i;
            // The cast relies on Parse limiting the generated game to 1 to 6 players.
            game.Players.back()->Color = static_cast<PlayerColor>(i);
        }
        SerializableRandom random(options.seed);
        if (options.setUp) {
            // Research has to be in place before CreateGrid, which runs the whole set-up and would
            // otherwise work with seats that know nothing.
            for (const auto& player : game.Players)
                for (const Research::TechnologyId id : options.research) player->Researched.Set(id, true);
            controller.CreateGrid(options.type, options.size, 1.0f, random, game.Players, false);
        } else {
            controller.SetGrid(
                MapGenerator::CreateGrid(options.type, options.size, 1.0f, random, game.Players));
            // Works on the grid the controller now holds, and must precede the area updates below,
            // which depend on the owners.
            ClaimAroundHeadquarters(*controller.Grid());
        }
        title = std::string(*EnumName(options.type)) + " " + std::string(*EnumName(options.size)) +
                ", seed " + std::to_string(options.seed) + ", " + std::to_string(options.players) +
                " players";
    }
    // Covers the picture and the plain generated board, which have no research yet. After a full
    // set-up it sets the same flags to true again, which changes nothing.
    for (const auto& player : game.Players)
        for (const Research::TechnologyId id : options.research) player->Researched.Set(id, true);

    // All three ways of building a board pass through these updates, so the layers reflect the
    // final owners and research. Areas are formed before distances, and paths are laid before
    // military reach is worked out.
    controller.AreaManager().Update();
    controller.AreaManager().UpdateDistances();
    controller.UpdatePaths();
    controller.UpdateMilitaryReachability();
    controller.UpdateWaterAreas();

    // Each tile lists the tiles it reaches or defends; the loop turns that round into how many
    // tiles reach or defend a given one. If two tiles both list a third, the third ends with a
    // count of 2.
    std::map<const TileInfo*, int> reach, defended;
    for (const TileInfo* tile : controller.Grid()->Tiles()) {
        for (const TileInfo* reached : tile->TilesInReachFromHere) ++reach[reached];
        for (const TileInfo* covered : tile->TilesDefendedFromHere) ++defended[covered];
    }
    // Field accepts a null player here and then prints "." across the distance layer.
    const Player* shown = Game::PlayerAt(options.player);

    std::cout << title << "\n";
    for (const std::string& layer : options.layers) {
        std::cout << "\n"
                  << layer << (layer == "distance" ? " to seat " + std::to_string(options.player) : "")
                  << ":\n";
        std::cout << BoardText::Layer(*controller.Grid(), [&](const TileInfo& tile) {
            return Field(layer, tile, controller, view, shown, reach, defended);
        });
    }
    // The controller and the global state hold pointers to locals of this function. Locals are
    // destroyed in reverse order, so the view goes before the controller, and the pointer is
    // cleared while both still exist.
    controller.SetHooks(nullptr);
    Game::RegisterState(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QuietLog();
    return RunCommandLine("kestrune-board", Usage, argc, argv, Parse, Run);
}
