/*
 * Checks which tiles an infiltration reaches by walking along roads, and what the posted action
 * then reveals and costs. Each test starts on a fresh 12 board. LayRoad turns edges into road and
 * leaves their corners in roadCorners, so a test has to lay its road before it can work out the
 * expected tiles from them. Later tests compare the helper's answer with what the action makes
 * visible, and with what the installed board lookup returns.
 */
#include "rules/InfiltrationHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "board/InfiltrationTargets.h"
#include "rules/Actions/ActionScenario.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::InfiltrationHelper;
using Corner = Logic::Grid::GridCorner<Logic::TileInfo>;
using Edge = Logic::Grid::GridEdge<Logic::TileInfo>;
using Logic::TileInfo;
using Logic::Grid::GridCornerDirection;

class InfiltrationHelperTest : public ActionScenario {
  protected:
    void SetUp() override {
        ActionScenario::SetUp();
        NewBoard(12);
    }

    // A road of `length` edges from the tile's south-west corner that never meets itself, so that a
    // corner's road distance is its place along it; inside the board's rim.
    std::vector<Edge*> LayRoad(TileInfo& from, int length) {
        // The starting corner is in the list before the first edge, so there is one corner more
        // than edges: edge k joins corners k and k + 1, and 18 edges have 19 corners.
        std::vector<Corner*> corners{from.GetCorner(GridCornerDirection::SouthWest)};
        std::vector<Edge*> edges;
        while (static_cast<int>(edges.size()) < length) {
            Edge* next = nullptr;
            for (const auto& [direction, edge] : corners.back()->ConnectedEdges()) {
                Corner& far = edge->GetOppositeCorner(*corners.back());
                // A corner with fewer than three tiles lies on the rim and is passed over. The
                // search through the corners already used also rules out going back along the edge
                // just laid.
                if (far.ConnectedTiles().size() == 3 && std::ranges::find(corners, &far) == corners.end()) {
                    next = edge;
                    break;
                }
            }
            // The road takes the first edge that fits and does not backtrack, so a dead end throws
            // instead of handing back a road shorter than asked for.
            if (!next) throw std::logic_error("the road ran into itself");
            next->State = Logic::Grid::GridEdgeState::Secondary;
            // The old end is still the last corner while the argument is evaluated, so the far
            // corner found from it becomes the new end.
            corners.push_back(&next->GetOppositeCorner(*corners.back()));
            edges.push_back(next);
        }
        // Each call replaces the corners of the road laid before.
        roadCorners = corners;
        return edges;
    }

    std::vector<Corner*> roadCorners;
};

std::set<TileInfo*> AsSet(const std::vector<TileInfo*>& tiles) {
    return {tiles.begin(), tiles.end()};
}

TEST_F(InfiltrationHelperTest, TheWalkTakesTheTilesBesideRoadEdgesUpToFifteenStepsAndOneEdgeBeyond) {
    TileInfo& start = At(3, 3);
    const std::vector<Edge*> road = LayRoad(start, 18);
    const auto northEast = [](Corner* corner) {
        return corner->ConnectedTiles().Contains(GridCornerDirection::NorthEast)
                   ? corner->ConnectedTiles().Get(GridCornerDirection::NorthEast)
                   : nullptr;
    };
    // Corners 0 to 15 are expanded: edges 1 to 16 give their two tiles, and the far corners of those
    // edges, corners 0 to 16, their north-east tile. Corner 16 itself is not expanded.
    std::set<TileInfo*> expected;
    for (int k = 0; k < 16; ++k) {
        expected.insert(road[static_cast<std::size_t>(k)]->NorthTile());
        expected.insert(road[static_cast<std::size_t>(k)]->SouthTile());
    }
    // This runs one step further than the loop above, because 16 edges have 17 corners.
    for (int k = 0; k <= 16; ++k) expected.insert(northEast(roadCorners[static_cast<std::size_t>(k)]));
    // Corners and edges without a tile on the asked side all fall together into one null entry,
    // which must go before the comparison with real tiles.
    expected.erase(nullptr);

    const std::vector<TileInfo*> walk = InfiltrationHelper::GetByRoadConnectedTiles(start, 15);
    EXPECT_EQ(AsSet(walk).size(), walk.size());  // no repeats
    // Compared as sets, so the order in which the walk finds its tiles is left open.
    EXPECT_EQ(AsSet(walk), expected);
    // The seventeenth edge lies beyond the walk.
    for (TileInfo* beyond : {road[16]->NorthTile(), road[16]->SouthTile()}) {
        // The road bends, so a tile beside this edge may also touch an earlier one and rightly be
        // found. Only a tile that is not expected anyway has to be missing.
        EXPECT_TRUE(expected.contains(beyond) || std::ranges::count(walk, beyond) == 0);
    }
}

TEST_F(InfiltrationHelperTest, AWalkFromACornerWithoutRoadFindsNothing) {
    LayRoad(At(6, 6), 5);  // roads elsewhere are not reached
    EXPECT_TRUE(InfiltrationHelper::GetByRoadConnectedTiles(At(2, 2), 15).empty());
    EXPECT_TRUE(InfiltrationHelper::GetInfiltrateTiles(At(2, 2)).empty());
}

TEST_F(InfiltrationHelperTest, TerritoryBuildingsRevealAllAroundThemButABarracksSiteDoesNot) {
    struct Case {
        TileTypeId type;
        bool revealsAround;
    };
    for (const Case c : {Case{TileTypeId::Barracks, true}, Case{TileTypeId::Guardtower, true},
                         Case{TileTypeId::BarracksConstructing, false}, Case{TileTypeId::Farm, false}}) {
        TileInfo& building = Place(5, 5, c.type, 1);
        TileInfo& other = At(1, 1);
        // The unrelated tile goes in first, and the results are compared as vectors: the given
        // tiles must keep their order, with the neighbours appended after them.
        const std::vector<TileInfo*> found =
            InfiltrationHelper::AddTerritoryBuildingNeighbors({&other, &building});
        std::vector<TileInfo*> expected{&other, &building};
        if (c.revealsAround)
            expected.insert(expected.end(), building.Neighbors().begin(), building.Neighbors().end());
        EXPECT_EQ(found, expected) << *EnumName(c.type);
    }
}

TEST_F(InfiltrationHelperTest, InfiltratingRevealsTheWalkForTheCurrentPlayerAndCostsGoldEvenForNothing) {
    struct Case {
        bool road;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        // The new board keeps the road and the revealed tiles of the first case out of the second.
        // The target has to be placed after it.
        NewBoard(12);
        TileInfo& target = Place(4, 4, TileTypeId::Barracks, 1);
        if (c.road) LayRoad(target, 3);
        // The stock is exactly the price of 20 gold, so an empty stock afterwards shows the full
        // charge, with or without a road.
        Seat(0).SetResourcesAmount({0, 0, 0, 20});
        // Asked before the post, so that the expected tiles come from the board as the action
        // finds it.
        const std::vector<TileInfo*> reveals = InfiltrationHelper::GetInfiltrateTiles(target);
        Post(ActionId::Infiltrate, &target);

        EXPECT_EQ(Seat(0).ResourcesAmount(), ResourcesAmount::Zero);
        EXPECT_EQ(reveals.empty(), !c.road);
        // This holds in both directions: a listed tile must be visible, and a tile outside the
        // list must still be hidden.
        for (TileInfo* tile : grid->Tiles())
            EXPECT_EQ(tile->IsVisibleTo(&Seat(0)), std::ranges::count(reveals, tile) == 1) << c.road;
        EXPECT_TRUE(services.Effects.empty());
    }
}

TEST_F(InfiltrationHelperTest, TheConditionsAskTheHelperOnceTheBoardLookupsAreInstalled) {
    TileInfo& target = Place(4, 4, TileTypeId::Barracks, 1);
    LayRoad(target, 3);
    Logic::Actions::ActionProvider::InstallBoardLookups();
    EXPECT_EQ(Logic::InfiltrationTargets::Current().GetInfiltrateTiles(target),
              InfiltrationHelper::GetInfiltrateTiles(target));
    // The installed lookup is shared by the whole process, so it is taken out again before other
    // tests run.
    Logic::InfiltrationTargets::Install(nullptr);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
