#include "board/GridController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "board/BoardFixture.h"
#include "board/RoadGeneration/Generate.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::ExpeditionCandidate;
using Logic::ExpeditionDirection;
using Logic::MapEdge;
using Logic::TileInfo;
using Logic::Grid::GridCornerDirection;
using Logic::Grid::GridCornerState;
using Logic::Grid::GridEdgeState;
using Logic::Research::TechnologyId;
using Tremvoll::Kestrune::Decimal;

// What the board asked of the map view.
class RecordingView : public Logic::GridControllerHooks {
  public:
    struct Road {
        bool visible, stone, boat;
    };
    std::map<const TileInfo*, bool> StoneRoads;
    std::map<const MapEdge*, Road> Roads;

    void SetStoneRoad(TileInfo& tile, bool stone) override { StoneRoads[&tile] = stone; }
    void SetRoad(MapEdge& edge, bool visible, bool stone, bool boat) override {
        Roads[&edge] = {visible, stone, boat};
    }
};

class GridControllerTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Controller().SetHooks(&view_);
    }
    void TearDown() override {
        Controller().SetHooks(nullptr);
        BoardFixture::TearDown();
    }

    static std::string Position(const TileInfo* tile) {
        return std::to_string(tile->Column) + "," + std::to_string(tile->Row);
    }
    static std::string Positions(const std::vector<TileInfo*>& tiles) {
        std::string text;
        for (const TileInfo* tile : tiles) text += (text.empty() ? "" : " ") + Position(tile);
        return text;
    }
    // Every tile's five reach lists.
    std::string ReachLists() {
        std::string text;
        for (const TileInfo* tile : Controller().Grid()->Tiles())
            for (const auto* list : {&tile->TilesInReachFromHere, &tile->TilesDefendedFromHere,
                                     &tile->MilitaryBuildingsDefendHere, &tile->MilitaryBuildingsCanReachHere,
                                     &tile->MilitaryBuildingsInReachFromHere})
                text += Position(tile) + ": " + Positions(*list) + "\n";
        return text;
    }
    std::string StorehouseDistances() {
        return Layer([](const TileInfo& tile) { return tile.StorehouseDistance.ToString(); });
    }

    // The corners' and edges' roads, their looks and the storehouse distances.
    std::string Roads() {
        std::string text;
        for (const auto* corner : Controller().Grid()->Corners())
            text += std::to_string(static_cast<int>(corner->State)) + ":" + std::to_string(corner->Cost) + " ";
        for (const MapEdge* edge : Controller().Grid()->Edges()) {
            const RecordingView::Road look = view_.Roads.at(edge);
            text += std::to_string(static_cast<int>(edge->State)) + std::to_string(look.visible) +
                    std::to_string(look.stone) + std::to_string(look.boat) + " ";
        }
        for (const TileInfo* tile : Controller().Grid()->Tiles())
            if (const auto stone = view_.StoneRoads.find(tile); stone != view_.StoneRoads.end())
                text += Position(tile) + (stone->second ? "s " : "e ");
        return text + "\n" + StorehouseDistances();
    }

    // Every corner's road and the layout's own fields, which a later area may read, and every edge's road.
    std::string RoadFields() {
        std::string text;
        for (const auto* corner : Controller().Grid()->Corners())
            text += std::to_string(static_cast<int>(corner->State)) + ":" + std::to_string(corner->Cost) + ":" +
                    std::to_string(corner->RoadGenCost) + ":" + std::to_string(corner->RoadGenDistance) + ":" +
                    std::to_string(corner->RoadGenDistance2) + ":" +
                    std::to_string(corner->RoadGenCheapestPathFrom ? corner->RoadGenCheapestPathFrom->Index : -1) +
                    ":" + std::to_string(corner->RoadGenInPath) + std::to_string(corner->RoadGenReached) + ":" +
                    std::to_string(corner->RoadGenCluster) + " ";
        for (const MapEdge* edge : Controller().Grid()->Edges()) text += std::to_string(static_cast<int>(edge->State));
        return text;
    }

    RecordingView view_;
};

TEST_F(GridControllerTest, StorehouseDistancesComeFromTheRoadsOfLinkedAreasOnly) {
    struct Case {
        const char* about;
        const char* board;
        int column, row;
        const char* distance;
    };
    const char* linked = R"(
        G0 G0 G0 G0 G.
        G0 H0 G0 A0 G.
        G0 G0 G0 G0 G.
    )";
    const char* tertiaryOnly = R"(
        G0 G0 G0 G0 G.
        G0 T0 G0 A0 G.
        G0 G0 G0 G0 G.
    )";
    const char* secondaryStart = R"(
        G0 G0 G0 G0 G.
        G0 B0 G0 A0 G.
        G0 G0 G0 G0 G.
    )";
    const char* unowned = "G. H. A. G.\nG. G. G. G.";
    const Case cases[] = {
        {"the headquarters starts the network", linked, 1, 1, "0"},
        {"a farm linked to the headquarters by road", linked, 3, 1, "3"},
        {"a barracks promoted to the start", secondaryStart, 1, 1, "0"},
        {"a farm of an area started from a barracks", secondaryStart, 3, 1, "3"},
        {"a tower of an area with only tertiary buildings", tertiaryOnly, 1, 1, "-1"},
        {"a farm of an area with only tertiary buildings", tertiaryOnly, 3, 1, "-1"},
        {"an autonomous building in no road area", unowned, 1, 0, "1"},
        {"a farm in no road area", unowned, 2, 0, "-1"},
    };
    for (const Case& c : cases) {
        Board(c.board);
        Controller().UpdatePaths();
        EXPECT_EQ(At(c.column, c.row).StorehouseDistance.ToString(), c.distance) << c.about;
    }
}

TEST_F(GridControllerTest, StartCornerPromotionLastsUntilTheNextRebuild) {
    Board(R"(
        G0 G0 G0 G0 G. G. G0 G0 G0 G0
        G0 B0 G0 S0 G. G. G0 T0 A0 G0
        G0 G0 G0 G0 G. G. G0 G0 G0 G0
    )");
    Controller().UpdatePaths();
    const auto state = [this](int column, int row) {
        return At(column, row).GetCorner(GridCornerDirection::SouthWest)->State;
    };
    // The first secondary corner of the barracks' area, and the tower of the tertiary-only area.
    EXPECT_EQ(state(1, 1), GridCornerState::Primary);
    EXPECT_EQ(state(3, 1), GridCornerState::Secondary);
    EXPECT_EQ(state(7, 1), GridCornerState::Primary);
    EXPECT_EQ(state(8, 1), GridCornerState::Tertiary);
    // Promoted corners show stone roads once road building is known; the farm keeps an earth road.
    Research(0, TechnologyId::RoadBuilding);
    Controller().UpdatePaths();
    EXPECT_TRUE(view_.StoneRoads.at(&At(1, 1)));
    EXPECT_TRUE(view_.StoneRoads.at(&At(3, 1)));
    EXPECT_TRUE(view_.StoneRoads.at(&At(7, 1)));
    EXPECT_FALSE(view_.StoneRoads.at(&At(8, 1)));
}

TEST_F(GridControllerTest, EdgeLooksFollowTheRoadClassAndWater) {
    Board(R"(
        G0 G0 G0 W0 G0 G0 G0
        G0 H0 G0 W0 G0 S0 G0
        G0 A0 G0 W0 G0 G0 G0
    )");
    Research(0, TechnologyId::Shipbuilding);
    Research(0, TechnologyId::RoadBuilding);
    Controller().UpdatePaths();
    int boats = 0, stones = 0, earth = 0;
    for (MapEdge* edge : Controller().Grid()->Edges()) {
        const RecordingView::Road road = view_.Roads.at(edge);
        EXPECT_EQ(road.visible, edge->State != GridEdgeState::Empty);
        const bool water = edge->NorthTile() && edge->SouthTile() && edge->NorthTile()->TileType()->IsWater &&
                           edge->SouthTile()->TileType()->IsWater;
        if (road.boat) {
            ++boats;
            EXPECT_TRUE(water);
        }
        EXPECT_FALSE(road.stone && road.boat);
        if (road.stone) {
            ++stones;
            EXPECT_EQ(edge->State, GridEdgeState::Primary);
        }
        if (road.visible && !road.stone && !road.boat) ++earth;
    }
    // The storehouse across the water joins the network by boat; the farm by a secondary, earth road.
    EXPECT_GT(boats, 0);
    EXPECT_GT(stones, 0);
    EXPECT_GT(earth, 0);
    EXPECT_EQ(At(5, 1).StorehouseDistance.ToString(), "0");
}

TEST_F(GridControllerTest, RoadsNeverRunBetweenTwoForestsWithoutCartography) {
    Board(R"(
        G0 G0 G0 G0 G0 G0
        G0 H0 F0 F0 S0 G0
        G0 G0 F0 F0 G0 G0
    )");
    for (const bool cartography : {false, true}) {
        if (cartography) Research(0, TechnologyId::Cartography);
        Controller().UpdatePaths();
        for (MapEdge* edge : Controller().Grid()->Edges()) {
            const bool forests = edge->NorthTile() && edge->SouthTile() &&
                                 edge->NorthTile()->TileType()->IsForest &&
                                 edge->SouthTile()->TileType()->IsForest;
            if (forests && !cartography) {
                EXPECT_EQ(edge->State, GridEdgeState::Empty);
            }
        }
        EXPECT_EQ(At(4, 1).StorehouseDistance.ToString(), "0");
    }
}

// A road area that reads what it read last time keeps its roads, and a pass writes only around the areas it
// lays or lost; the roads, distances and road looks then stand as a pass from scratch lays them, whatever
// changed in the other areas, the same seat's among them.
TEST_F(GridControllerTest, RoadsKeptForUnchangedAreasMatchRoadsLaidAfresh) {
    Board(R"(
        G0 G0 G0 G0 G0 G. G1 G1 G1 G1 G1 G. G0 G0 G0 G0 G. G. G.
        G0 H0 G0 F0 A0 G. H1 G1 F1 G1 A1 G. T0 G0 A0 G0 G. G. G.
        G0 G0 G0 G0 G0 G. G1 G1 G1 G1 G1 G. G0 G0 G0 G0 G. G. G.
    )");
    const auto roads = [this] { return Roads(); };
    Controller().UpdatePaths();
    const std::string before = roads();
    const auto farm = &Logic::Tiles::TileTypeProvider::Get(Logic::Tiles::TileTypeId::Farm);
    const auto grass = &Logic::Tiles::TileTypeProvider::Get(Logic::Tiles::TileTypeId::Grassland);
    const std::function<void()> changes[] = {
        [&] { Controller().SetTileType(At(13, 0), farm); },   // a farm in seat 0's eastern area
        [&] { Controller().SetTileType(At(8, 1), grass); },   // a forest of seat 1 cleared
        [&] {                                                 // seat 1's land grows towards seat 0's east
            for (const auto direction : Logic::Grid::GridHelper::GetGridCornerDirections())
                At(11, 1).GetCorner(direction)->Owner = &Seat(1);
            TileInfo::NoteBoardChange();
            At(11, 1).SetOwner(&Seat(1));
        },
        [&] { Research(0, TechnologyId::RoadBuilding); },     // seat 0's roads turn to stone
        [&] {},
        [&] { Controller().SetTileType(At(3, 1), grass); },   // seat 0's western forest cleared
        [&] {  // a corner changes hands, noted in the change log
            TileInfo::SetCornerOwner(*At(1, 2).GetCorner(GridCornerDirection::NorthEast), &Seat(1));
        },
        [&] { Controller().SetTileType(At(17, 1), farm); },   // a farm on no one's land
        [&] {                                                 // seat 0's eastern area is lost
            TileInfo::CornerNotes notes;
            for (int column = 12; column < 16; ++column)
                for (int row = 0; row < 3; ++row) {
                    for (const auto direction : Logic::Grid::GridHelper::GetGridCornerDirections())
                        notes.Set(*At(column, row).GetCorner(direction), nullptr);
                    At(column, row).SetOwner(nullptr);
                }
            notes.Note();
        },
    };
    for (std::size_t c = 0; c < std::size(changes); ++c) {
        changes[c]();
        Controller().UpdatePaths();
        const std::string kept = roads();
        Controller().ForgetPasses();
        Controller().UpdatePaths();
        EXPECT_EQ(kept, roads()) << "change " << c;
    }
    EXPECT_NE(before, roads());
}

// The layout over the road board's tables leaves every corner as the layout over the corners' own fields does,
// down to the fields a later area may read: three network corners to join, tertiaries, forests.
TEST_F(GridControllerTest, TableLayoutLeavesTheCornersAsTheLayoutOverTheirOwnFields) {
    Board(R"(
        G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G.
        G0 H0 G0 A0 G0 F0 F0 G0 A0 G0 F0 F0 G0 L0 G0 G0 G.
        G0 G0 G0 G0 G0 F0 F0 G0 G0 G0 F0 F0 G0 G0 S0 G0 G.
        G0 S0 G0 G0 A0 G0 G0 G0 L0 G0 G0 G0 G0 F0 F0 G0 G.
        G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 F0 F0 G0 G.
    )");
    const auto fields = [this] { return RoadFields(); };
    Controller().UpdatePaths();
    const std::string tables = fields();
    std::size_t laid = 0;
    for (const auto& [seat, areas] : Controller().AreaManager().RoadAreas)
        for (const Logic::RoadArea& area : areas) {
            std::vector<MapEdge*> edges;
            for (const auto* corner : area.Corners)
                for (const auto& [direction, edge] : corner->ConnectedEdges())
                    if (std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
            const Logic::Player* player = area.Corners.front()->Owner;
            const Logic::PlayerResearchInfo research(*player);
            Logic::Grid::RoadGeneration::Generate::GeneratePaths3<TileInfo>(
                edges, area.Corners,
                [&](const MapEdge& edge) { return Logic::AreaManager::IsPassable(edge, player, research); }, false);
            ++laid;
        }
    EXPECT_EQ(laid, 1u);
    EXPECT_EQ(tables, fields());
}

// An area laid again goes on from the layout it recorded before the first step that reads a changed corner;
// the changes lie late, halfway and early in how the tertiaries are joined from the network in the west.
TEST_F(GridControllerTest, RoadsLaidOnFromARecordedLayoutMatchRoadsLaidAfresh) {
    const auto board = [this] {
        view_.StoneRoads.clear();
        view_.Roads.clear();
        Board(R"(
            G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G.
            G0 H0 G0 A0 G0 F0 F0 G0 A0 G0 F0 F0 G0 L0 G0 G0 G.
            G0 G0 G0 G0 G0 F0 F0 G0 G0 G0 F0 F0 G0 G0 A0 G0 G.
            G0 S0 G0 G0 A0 G0 G0 G0 L0 G0 G0 G0 G0 F0 F0 G0 G.
            G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 F0 F0 G0 G.
        )");
    };
    const auto farm = &Logic::Tiles::TileTypeProvider::Get(Logic::Tiles::TileTypeId::Farm);
    const auto grass = &Logic::Tiles::TileTypeProvider::Get(Logic::Tiles::TileTypeId::Grassland);
    const auto owner = [this](int column, int row, Logic::Player* player) {
        TileInfo::CornerNotes notes;
        for (const auto direction : Logic::Grid::GridHelper::GetGridCornerDirections())
            notes.Set(*At(column, row).GetCorner(direction), player);
        notes.Note();
        At(column, row).SetOwner(player);
    };
    const std::function<void()> changes[] = {
        [&] { Controller().SetTileType(At(13, 3), grass); },  // a forest in the far east cleared
        [&] { Controller().SetTileType(At(15, 0), farm); },   // a farm in the far east
        [&] { owner(16, 2, &Seat(0)); },                      // the land grows east
        [&] { owner(16, 2, nullptr); },                       // and shrinks back
        [&] { Controller().SetTileType(At(10, 2), grass); },  // a forest halfway cleared
        [&] {},
        [&] { Controller().SetTileType(At(2, 0), farm); },    // a farm next to the headquarters
        [&] { Controller().SetTileType(At(14, 4), grass); },  // the far east again
        [&] { Controller().SetTileType(At(8, 3), grass); },   // a lumberjack halfway gone
    };
    // Each pass lays on from what the pass before recorded; then the same boards laid from nothing.
    board();
    Controller().UpdatePaths();
    std::vector<std::string> kept;
    for (const auto& change : changes) {
        change();
        Controller().UpdatePaths();
        kept.push_back(Roads() + "\n" + RoadFields());
    }
    board();
    for (std::size_t c = 0; c < std::size(changes); ++c) {
        changes[c]();
        Controller().ForgetPasses();
        Controller().UpdatePaths();
        EXPECT_EQ(kept[c], Roads() + "\n" + RoadFields()) << "change " << c;
    }
}

// The roads pass reads only what the change log names where it holds every change since its last read; the
// board it then holds is the board a read from scratch finds.
TEST_F(GridControllerTest, RoadBoardReadFromTheChangeLogMatchesAFreshRead) {
    Logic::MapGrid& grid = Board(R"(
        G0 G0 G0 G. G1 G1
        G0 H0 G0 G. H1 G1
        G0 G0 G0 G. G1 G1
    )");
    Logic::CornerGraph graph;
    graph.BuildFor(grid);
    Logic::Grid::RoadGeneration::RoadBoard kept;
    kept.Read(grid, graph);
    const auto farm = &Logic::Tiles::TileTypeProvider::Get(Logic::Tiles::TileTypeId::Farm);
    const std::function<void()> changes[] = {
        [&] { TileInfo::SetCornerOwner(*At(1, 1).GetCorner(GridCornerDirection::NorthEast), &Seat(1)); },
        [&] { At(2, 1).SetTileType(farm); },
        [&] {
            TileInfo::CornerNotes notes;
            for (const auto direction : Logic::Grid::GridHelper::GetGridCornerDirections())
                notes.Set(*At(3, 2).GetCorner(direction), &Seat(0));
            notes.Note();
        },
        [&] {  // set as a plain field: the next read compares the whole board
            At(0, 0).GetCorner(GridCornerDirection::NorthWest)->Owner = &Seat(1);
            TileInfo::NoteBoardChange();
        },
    };
    for (std::size_t c = 0; c < std::size(changes); ++c) {
        changes[c]();
        kept.Read(grid, graph);
        Logic::Grid::RoadGeneration::RoadBoard fresh;
        fresh.Read(grid, graph);
        for (std::size_t corner = 0; corner < grid.Corners().size(); ++corner)
            EXPECT_EQ(kept.Owner(static_cast<std::int32_t>(corner)), fresh.Owner(static_cast<std::int32_t>(corner)))
                << "change " << c << ", corner " << corner;
        for (std::size_t tile = 0; tile < grid.Tiles().size(); ++tile)
            EXPECT_EQ(kept.Type(static_cast<std::int32_t>(tile)), fresh.Type(static_cast<std::int32_t>(tile)))
                << "change " << c << ", tile " << tile;
        EXPECT_FALSE(kept.ChangedCorners().empty() && kept.ChangedTiles().empty()) << "change " << c;
    }
}

// Three rows: a barracks of seat 0 in the west, an enemy barracks of seat 1 in the east.
std::string ReachBoard(const char* between, const char* enemy = "B1") {
    const std::string row = std::string("G. G. G. ") + between + " G. G. G. G.\n";
    return row + "G. B0 G. " + between + " G. " + enemy + " G. G.\n" + row;
}

TEST_F(GridControllerTest, ReachCostsTwiceAsMuchThroughAThirdPlayersLand) {
    Seats(3);
    Board(ReachBoard("G. G. G. G."));
    Controller().UpdateMilitaryReachability();
    TileInfo& ours = At(1, 1);
    TileInfo& theirs = At(8, 1);
    EXPECT_EQ(Positions(ours.MilitaryBuildingsInReachFromHere), "8,1") << "through nobody's land";
    EXPECT_EQ(Positions(theirs.MilitaryBuildingsCanReachHere), "1,1");
    EXPECT_EQ(Positions(theirs.MilitaryBuildingsInReachFromHere), "1,1");

    Board(ReachBoard("G. G. G. G.", "B."));
    Controller().UpdateMilitaryReachability();
    EXPECT_EQ(Positions(At(1, 1).MilitaryBuildingsInReachFromHere), "8,1") << "a building of nobody is a target";
    EXPECT_EQ(Positions(At(8, 1).MilitaryBuildingsCanReachHere), "1,1");
    EXPECT_TRUE(At(8, 1).MilitaryBuildingsInReachFromHere.empty()) << "and reaches nothing itself";

    Board(ReachBoard("G2 G2 G2 G2"));
    Controller().UpdateMilitaryReachability();
    EXPECT_TRUE(At(1, 1).MilitaryBuildingsInReachFromHere.empty()) << "through a third player's land";
    EXPECT_TRUE(At(8, 1).MilitaryBuildingsCanReachHere.empty());
}

TEST_F(GridControllerTest, ReachGrowsWithTerritoryDistanceAboveThreeAndWithEquipment) {
    const auto reached = [this](const char* building, bool equipment) {
        const std::string row = "G. G. G. G. G. G. G. G. G. G. G. G. G. G. G.\n";
        Board(row + "G. " + building + " G. G. G. G. G. G. G. G. G. G. G. G. G.\n" + row + row);
        Seat(0).Researched.Set(TechnologyId::Equipment, equipment);
        Controller().UpdateMilitaryReachability();
        return At(1, 1).TilesInReachFromHere.size();
    };
    // Territory distances 2 and 3 reach alike; 5 reaches what Equipment adds to them.
    EXPECT_EQ(reached("B0", false), reached("T0", false));
    EXPECT_LT(reached("B0", false), reached("B0", true));
    EXPECT_EQ(reached("K0", false), reached("B0", true));
    EXPECT_LT(reached("K0", false), reached("K0", true));
}

TEST_F(GridControllerTest, DefenseReachesOwnTilesWithinTheDefenseDistance) {
    Board(R"(
        G0 G0 G0 G0 G0 G0 G0 G0
        G0 B0 G0 B0 G0 G0 G0 G0
        G0 G0 G0 G0 G0 G0 G0 G0
    )");
    Controller().UpdateMilitaryReachability();
    TileInfo& west = At(1, 1);
    TileInfo& east = At(3, 1);
    EXPECT_NE(std::find(west.TilesInReachFromHere.begin(), west.TilesInReachFromHere.end(), &At(6, 1)),
              west.TilesInReachFromHere.end());
    for (const TileInfo* tile : west.TilesDefendedFromHere)
        EXPECT_LE(Logic::MapGrid::GetDistance(west, *tile), 3) << Position(tile);
    EXPECT_EQ(std::find(west.TilesDefendedFromHere.begin(), west.TilesDefendedFromHere.end(), &At(6, 1)),
              west.TilesDefendedFromHere.end())
        << "in reach, out of the defense distance";
    EXPECT_EQ(Positions(east.MilitaryBuildingsDefendHere), "1,1");
    EXPECT_EQ(Positions(west.MilitaryBuildingsDefendHere), "3,1");
    EXPECT_TRUE(west.MilitaryBuildingsInReachFromHere.empty()) << "own buildings are not targets";
    EXPECT_EQ(std::find(west.TilesInReachFromHere.begin(), west.TilesInReachFromHere.end(), &west),
              west.TilesInReachFromHere.end());
}

TEST_F(GridControllerTest, ReachCostIsAskedWithTheStartCornersOwner) {
    const std::string row = "G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0\n";
    Seats(3);
    Board(row + "G0 B0 G0 G0 G0 G0 G0 G0 G0 G0 G0 G0\n" + row);
    Controller().UpdateMilitaryReachability();
    const std::size_t own = At(1, 1).TilesInReachFromHere.size();
    // A contested start corner: seat 0's own land now counts as another's.
    TileInfo::SetCornerOwner(*At(1, 1).GetCorner(GridCornerDirection::SouthEast), &Seat(2));
    Controller().UpdateMilitaryReachability();
    EXPECT_LT(At(1, 1).TilesInReachFromHere.size(), own);
    EXPECT_EQ(
        Logic::GridController::EdgeCost(*At(4, 1).GetEdge(Logic::Grid::GridEdgeDirection::South), &Seat(2)),
        2.0f);
    EXPECT_EQ(
        Logic::GridController::EdgeCost(*At(4, 1).GetEdge(Logic::Grid::GridEdgeDirection::South), &Seat(0)),
        1.0f);
}

TEST_F(GridControllerTest, ReachSkipsWaterEdgesButFollowsShores) {
    Board(R"(
        G. G. W. W. W. G. G.
        G. B0 W. W. W. B1 G.
        G. G. W. W. W. G. G.
    )");
    EXPECT_FALSE(
        Logic::GridController::IsPassable2(*At(3, 1).GetEdge(Logic::Grid::GridEdgeDirection::South)));
    EXPECT_TRUE(Logic::GridController::IsPassable2(*At(1, 1).GetEdge(Logic::Grid::GridEdgeDirection::South)));
    EXPECT_FALSE(
        Logic::GridController::IsPassable2(*At(1, 2).GetEdge(Logic::Grid::GridEdgeDirection::South)));
    Controller().UpdateMilitaryReachability();
    for (const TileInfo* tile : At(1, 1).TilesInReachFromHere) EXPECT_FALSE(tile->TileType()->IsWater);
    EXPECT_TRUE(At(1, 1).MilitaryBuildingsInReachFromHere.empty())
        << "three columns of water cannot be crossed";
}

// A board wide enough that a change at one end leaves the searches at the other end to be reused. In the
// middle seat 0's barracks at 12 and 20 both reach seat 1's at 16, so that a change only the one at 12
// sees refills it alone, and it must go back before the one at 20 in the lists they share.
TEST_F(GridControllerTest, ReachKeptBetweenPassesMatchesAFreshPass) {
    Seats(3);
    std::string rows[3];
    for (int column = 0; column < 32; ++column) {
        const char* owner = column < 6 ? "0" : column >= 26 ? "1" : ".";
        for (int row = 0; row < 3; ++row) {
            const bool building = row == 1 && (column == 1 || column == 4 || column == 29);
            if (row == 1 && (column == 12 || column == 16 || column == 20))
                rows[row] += column == 16 ? "B1 " : "B0 ";
            else
                rows[row] += std::string(building ? "B" : "G") + owner + " ";
        }
    }
    Board(rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n");
    const auto water = &Logic::Tiles::TileTypeProvider::Get(Logic::Tiles::TileTypeId::Water);
    const auto grass = &Logic::Tiles::TileTypeProvider::Get(Logic::Tiles::TileTypeId::Grassland);
    const auto barracks = &Logic::Tiles::TileTypeProvider::Get(Logic::Tiles::TileTypeId::Barracks);
    const auto farm = &Logic::Tiles::TileTypeProvider::Get(Logic::Tiles::TileTypeId::Farm);
    const std::function<void()> changes[] = {
        [&] { Research(1, TechnologyId::Equipment); },  // seat 1 reaches further
        [&] {                                           // a lake in seat 1's land
            Controller().SetTileType(At(27, 0), water);
            Controller().SetTileType(At(27, 1), water);
        },
        [&] {  // a third player's tile in seat 1's way
            for (const auto direction : Logic::Grid::GridHelper::GetGridCornerDirections())
                TileInfo::SetCornerOwner(*At(24, 1).GetCorner(direction), &Seat(2));
        },
        [&] { Controller().SetTileType(At(4, 1), grass); },  // seat 0 loses a building
        [&] { At(7, 0).SetOwner(&Seat(0)); },                // a tile the barracks at 12 finds, 20 not
        [&] {  // seat 0's corners there: dearer for some searches only
            for (const auto direction : Logic::Grid::GridHelper::GetGridCornerDirections())
                TileInfo::SetCornerOwner(*At(7, 1).GetCorner(direction), &Seat(0));
        },
        [&] { Controller().SetTileType(At(14, 1), barracks); },  // a new target of nobody's between
        [&] { Controller().SetTileType(At(16, 1), grass); },     // the shared target is lost
        [&] { At(13, 0).SetOwner(&Seat(0)); },  // next to the barracks at 12: its owner's, so defended
        [&] { At(9, 1).SetOwner(&Seat(2)); },   // a found tile changes hands among others than its finders
        [&] { Controller().SetTileType(At(10, 0), farm); },  // and another takes a type of no list
        [&] {},
        [&] {  // corners set without log entries, as a whole board's change: the pass compares everything
            for (const auto direction : Logic::Grid::GridHelper::GetGridCornerDirections())
                At(21, 1).GetCorner(direction)->Owner = &Seat(1);
            TileInfo::NoteBoardChange();
        },
    };
    Controller().UpdateMilitaryReachability();
    for (const auto& change : changes) {
        change();
        Controller().UpdateMilitaryReachability();
        const std::string kept = ReachLists();
        Controller().ForgetPasses();
        Controller().UpdateMilitaryReachability();
        EXPECT_EQ(kept, ReachLists());
    }
}

// A search whose queue meets a changed corner runs on from its kept queue before it: the lists must come out
// as a fresh pass fills them, in order, wherever the change falls in the search.
TEST_F(GridControllerTest, ReachRunOnFromAKeptQueueMatchesAFreshPass) {
    Seats(3);
    std::string text;
    for (int row = 0; row < 11; ++row) {
        for (int column = 0; column < 15; ++column) {
            const char* owner = column < 10 ? "0" : "1";
            const bool building = row == 5 && (column == 7 || column == 12);
            text += std::string(building ? "B" : "G") + owner + " ";
        }
        text += "\n";
    }
    Board(text);
    const auto claim = [this](int column, int row, int seat) {
        for (const auto direction : Logic::Grid::GridHelper::GetGridCornerDirections())
            TileInfo::SetCornerOwner(*At(column, row).GetCorner(direction), &Seat(seat));
    };
    // A third player's land near, halfway and far from the barracks at 7,5, then given back.
    const std::vector<std::tuple<int, int, int>> changes = {
        {7, 3, 2}, {5, 8, 2}, {9, 2, 2}, {3, 5, 2}, {11, 7, 2}, {7, 3, 0}, {9, 2, 0}, {11, 7, 1}, {2, 1, 2},
    };
    Controller().UpdateMilitaryReachability();
    for (const auto& [column, row, seat] : changes) {
        claim(column, row, seat);
        Controller().UpdateMilitaryReachability();
        const std::string kept = ReachLists();
        Controller().ForgetPasses();
        Controller().UpdateMilitaryReachability();
        EXPECT_EQ(kept, ReachLists()) << column << "," << row;
    }
}

TEST_F(GridControllerTest, WaterRegionsAreNumberedInGridOrder) {
    Board(R"(
        G. W. G. G. G.
        G. W. G. W. W.
        G. G. G. W. G.
        W. G. G. G. G.
    )");
    Controller().UpdateWaterAreas();
    EXPECT_EQ(Layer([](const TileInfo& tile) { return std::to_string(tile.WaterAreaId); }),
              BoardText::Normalize(R"(
        -1 1 -1 -1 -1
        -1 1 -1  2  2
        -1 -1 -1 2 -1
         0 -1 -1 -1 -1
    )"));
    ASSERT_EQ(Controller().WaterAreaSize.size(), 3u);
    EXPECT_EQ(Controller().WaterAreaSize.At(0), 1);
    EXPECT_EQ(Controller().WaterAreaSize.At(1), 2);
    EXPECT_EQ(Controller().WaterAreaSize.At(2), 3);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
