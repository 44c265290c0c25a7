/*
 * Builds small boards and checks their structure, geometry and searches. Set-up creates tiles
 * column by column, then links them through shared corners and edges, and much of the code pins
 * the resulting order, because neighbour lists and corner searches expose it. Expected values come
 * from literal tables, from positions, or from an independent walk over the tiles' neighbour
 * lists. Corner searches leave their distances and reached marks on the corners themselves, so
 * those fields describe the latest search only.
 */
#include "board/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>
#include <utility>

#include "GridTestTile.h"
#include "board/ArgumentOutOfRangeError.h"

namespace Tremvoll::Kestrune::Logic::Grid {
namespace {

using C = GridCornerDirection;
using E = GridEdgeDirection;
using Position = std::pair<int, int>;

// Reads the tile's own fields without a null check, so the tile has to exist.
Position At(const TestTile* tile) {
    return {tile->Column, tile->Row};
}

// Keeps the order of the input, so comparing two results also compares the order of the tiles.
std::vector<Position> Positions(const auto& tiles) {
    std::vector<Position> positions;
    for (const TestTile* tile : tiles) positions.push_back(At(tile));
    return positions;
}

// Compares addresses, not contents, and gives -1 for an element that is not in the list. Creation
// order thus becomes a number that can be written in a table or compared between two grids.
template <class Element>
int IndexOf(const std::vector<Element*>& list, const Element* element) {
    const auto found = std::find(list.begin(), list.end(), element);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

TEST(Grid, SizesGiveTheKnownElementCounts) {
    struct Case {
        int columns, rows;
        std::size_t tiles, corners, edges;
    };
    // A board that is not empty has 2cr + 2c + 2r corners, and its edges number corners + tiles -
    // 1. For 15 x 15 that is 450 + 60 = 510 corners and 510 + 225 - 1 = 734 edges.
    const Case cases[] = {
        {15, 15, 225, 510, 734},    {30, 30, 900, 1920, 2819},
        {50, 50, 2500, 5200, 7699}, {1, 1, 1, 6, 6},  // a lone tile owns all its corners and edges
        {2, 1, 2, 10, 11},                            // side by side: one shared edge, two shared corners
        {1, 2, 2, 10, 11},                            // one above the other
        {2, 2, 4, 16, 19},          {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto grid = TestGrid::Create(c.columns, c.rows, 1.0f);
        EXPECT_EQ(grid->Tiles().size(), c.tiles) << c.columns << "x" << c.rows;
        EXPECT_EQ(grid->Corners().size(), c.corners) << c.columns << "x" << c.rows;
        EXPECT_EQ(grid->Edges().size(), c.edges) << c.columns << "x" << c.rows;
    }
    EXPECT_THROW(TestGrid::Create(-1, 3, 1.0f), ArgumentOutOfRangeError);
}

TEST(Grid, TilesAreStoredColumnByColumn) {
    const auto grid = TestGrid::Create(4, 3, 1.0f);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            // Rows vary fastest: with three rows, tile (2, 1) is at index 1 + 2 * 3 = 7.
            ASSERT_EQ(grid->GetTileAt(c, r), grid->Tiles()[r + c * 3]);
            EXPECT_EQ(At(grid->GetTileAt(c, r)), Position(c, r));
        }
    }
    // Each coordinate needs its own range check: (0, 3) would otherwise compute index 3, which is
    // the valid tile (1, 0).
    EXPECT_EQ(grid->GetTileAt(-1, 0), nullptr);
    EXPECT_EQ(grid->GetTileAt(4, 0), nullptr);
    EXPECT_EQ(grid->GetTileAt(0, 3), nullptr);
    EXPECT_EQ(grid->GetTileAt(0, -1), nullptr);
    EXPECT_TRUE(TestGrid::IsColumnIndented(0));
    EXPECT_FALSE(TestGrid::IsColumnIndented(3));
}

// Which of the grid's corners and edges each tile of a 2 x 2 grid holds, as indices into the creation-ordered
// lists; worked out on paper from the set-up order (corners, then edges, tile by tile).
TEST(Grid, CornersAndEdgesAreCreatedInSetupOrder) {
    const auto grid = TestGrid::Create(2, 2, 1.0f);
    struct Case {
        Position tile;
        std::array<int, 6> corners, edges;
    };
    // Tile (0, 1) is set up second. Its north edge is the south edge of (0, 0), so it reuses edge
    // 3 and corners 4 and 3, then adds corners 6 to 9 and edges 6 to 10. The last tile, (1, 1),
    // finds three edges and four corners in place and adds only corners 14 and 15 and edges 16 to
    // 18.
    const Case cases[] = {
        {{0, 0}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {{0, 1}, {4, 3, 6, 7, 8, 9}, {3, 6, 7, 8, 9, 10}},
        {{1, 0}, {10, 11, 12, 13, 2, 1}, {11, 12, 13, 14, 1, 15}},
        {{1, 1}, {2, 13, 14, 15, 6, 3}, {14, 16, 17, 18, 6, 2}},
    };
    for (const auto& c : cases) {
        const TestTile* tile = grid->GetTileAt(c.tile.first, c.tile.second);
        for (int d = 0; d < 6; ++d) {
            EXPECT_EQ(IndexOf(grid->Corners(), tile->GetCorner(static_cast<C>(d))), c.corners[d])
                << "tile " << c.tile.first << "," << c.tile.second << " corner " << d;
            EXPECT_EQ(IndexOf(grid->Edges(), tile->GetEdge(static_cast<E>(d))), c.edges[d])
                << "tile " << c.tile.first << "," << c.tile.second << " edge " << d;
        }
    }

    // The east corner of (0, 0): its dictionaries hold their entries in the order set-up added them.
    const auto* corner = grid->Corners()[2];
    // Pairs in a vector make the iteration order part of the check, which a lookup by key would
    // miss. Edges 1 and 2 come from tile (0, 0) itself; edge 14 joins later, when (1, 0) is set
    // up.
    std::vector<std::pair<C, int>> edges;
    for (const auto& [direction, edge] : corner->ConnectedEdges())
        edges.emplace_back(direction, IndexOf(grid->Edges(), edge));
    EXPECT_EQ(edges, (std::vector<std::pair<C, int>>{{C::NorthWest, 1}, {C::SouthWest, 2}, {C::East, 14}}));
    std::vector<std::pair<C, Position>> tiles;
    for (const auto& [direction, tile] : corner->ConnectedTiles()) tiles.emplace_back(direction, At(tile));
    // Keys point from the corner to the tile, the reverse of the tile's own view: the east corner
    // of (0, 0) holds that tile under West.
    EXPECT_EQ(tiles, (std::vector<std::pair<C, Position>>{
                         {C::West, {0, 0}}, {C::NorthEast, {1, 0}}, {C::SouthEast, {1, 1}}}));
}

TEST(Grid, EveryCornerAndEdgeIsLinkedBothWays) {
    // Seven columns by six rows give tiles of both parities, on the rim as well as inside.
    const auto grid = TestGrid::Create(7, 6, 1.0f);
    for (const TestTile* tile : grid->Tiles()) {
        for (int d = 0; d < 6; ++d) {
            const auto* corner = tile->GetCorner(static_cast<C>(d));
            ASSERT_NE(corner, nullptr);
            // The key of a connected tile is the direction from the corner towards the tile's centre.
            EXPECT_EQ(corner->ConnectedTiles().Get(GridHelper::OppositeCornerDirection(static_cast<C>(d))),
                      tile);

            const auto* edge = tile->GetEdge(static_cast<E>(d));
            ASSERT_NE(edge, nullptr);
            // An edge on the tile's north side has the tile to its south, so the tile is found
            // under the opposite name.
            const bool northSide =
                GridHelper::EdgeDirectionNorthSouth(static_cast<E>(d)) == GridEdgeDirectionNorthSouth::North;
            EXPECT_EQ(northSide ? edge->SouthTile() : edge->NorthTile(), tile);
            // Edge d joins corners d and d + 1.
            const std::set<const GridCorner<TestTile>*> ends{edge->WestCorner(), edge->EastCorner()};
            // Sets leave open which end is west. The remainder closes the ring, so edge 5 joins
            // corners 5 and 0; two identical ends would shrink the set and fail.
            EXPECT_EQ(ends, (std::set<const GridCorner<TestTile>*>{
                                corner, tile->GetCorner(static_cast<C>((d + 1) % 6))}));
        }
    }
}

// The key of a corner's edge is the direction in which it leaves the corner: checked against the positions.
TEST(Grid, CornerEdgesAreKeyedByTheirDirection) {
    const auto grid = TestGrid::Create(6, 5, 1.0f);
    std::map<std::size_t, int> cornersByEdgeCount;
    for (const auto* corner : grid->Corners()) {
        ++cornersByEdgeCount[corner->ConnectedEdges().size()];
        for (const auto& [direction, edge] : corner->ConnectedEdges()) {
            const auto& other = edge->GetOppositeCorner(*corner);
            // Positions grow southwards in y, while direction angles run counter-clockwise with
            // north up, hence the negated difference.
            const float angle =
                std::atan2(-(other.Position.y - corner->Position.y), other.Position.x - corner->Position.x);
            const float expected = GridHelper::AngleFromDirection(direction);
            // atan2 yields values from -pi to pi, but directions go up to 300 degrees. The
            // remainder folds full turns away: -60 against 300 differs by -360, which becomes 0.
            EXPECT_NEAR(std::remainder(angle - expected, 2.0f * 3.1415927f), 0.0f, 1e-4f);
        }
        EXPECT_GE(corner->ConnectedEdges().size(), 2u);
        EXPECT_GE(corner->ConnectedTiles().size(), 1u);
    }
    // The lower bound of two above and exactly two distinct counts here go together: corners
    // touching a single tile have two edges, the others three.
    EXPECT_EQ(cornersByEdgeCount.size(), 2u);  // two or three edges, nothing else
}

TEST(Grid, PositionsFollowTheLayout) {
    const auto grid = TestGrid::Create(3, 3, 1.0f);
    struct Case {
        Position tile;
        float x, y;
    };
    // Half the height of a hexagon with side 1: the full height is the square root of 3, about
    // 1.732, so this is about 0.866.
    const float half = 2.0f * 0.8660254f * 0.5f;
    // Columns are 1.5 apart and rows a full height. Tile (2, 1) is at x = 2 * 1.5 = 3 and y =
    // 1.732 + 0.866, about 2.598. The comparison below is exact, so these products have to round
    // as the grid's own do.
    const Case cases[] = {
        {{0, 0}, 0.0f, half},  // even columns sit half a row further south
        {{1, 0}, 1.5f, 0.0f},
        {{1, 2}, 1.5f, 2.0f * 0.8660254f * 2.0f},
        {{2, 1}, 3.0f, 2.0f * 0.8660254f + half},
    };
    for (const auto& c : cases) {
        const auto* tile = grid->GetTileAt(c.tile.first, c.tile.second);
        EXPECT_EQ(tile->Position, Vector3(c.x, c.y, 0.0f)) << c.tile.first << "," << c.tile.second;
    }
    const auto* tile = grid->GetTileAt(0, 0);
    // Corners are compared with a tolerance, unlike the centres. East lies one side length from
    // the centre; north-west lies 0.5 to the left and half a height up, which brings y back to 0.
    EXPECT_NEAR(tile->GetCorner(C::East)->Position.x, 1.0f, 1e-6f);
    EXPECT_NEAR(tile->GetCorner(C::East)->Position.y, half, 1e-6f);
    EXPECT_NEAR(tile->GetCorner(C::NorthWest)->Position.x, -0.5f, 1e-6f);
    EXPECT_NEAR(tile->GetCorner(C::NorthWest)->Position.y, 0.0f, 1e-6f);
    const auto* edge = tile->GetEdge(E::North);
    EXPECT_EQ(edge->Position, (edge->WestCorner()->Position + edge->EastCorner()->Position) / 2.0f);
    EXPECT_EQ(edge->Position.z, 0.0f);
}

TEST(Grid, NeighboursInEdgeOrderAndInRingOrder) {
    const auto grid = TestGrid::Create(6, 6, 1.0f);
    struct Case {
        Position tile;
        std::vector<Position> byEdge, byRing;
    };
    // byEdge goes round the tile from North clockwise, and byRing sorts by column, then row.
    // Places outside the board are left out rather than filled with null, so (0, 0) has three
    // entries, and an index in either list is no direction.
    const Case cases[] = {
        {{0, 0}, {{1, 0}, {1, 1}, {0, 1}}, {{0, 1}, {1, 0}, {1, 1}}},  // corner tile, even column
        {{2, 2},
         {{2, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}},
         {{1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 2}, {3, 3}}},
        {{3, 2},
         {{3, 1}, {4, 1}, {4, 2}, {3, 3}, {2, 2}, {2, 1}},
         {{2, 1}, {2, 2}, {3, 1}, {3, 3}, {4, 1}, {4, 2}}},
        {{5, 0},
         {{5, 1}, {4, 0}},
         {{4, 0}, {5, 1}}},  // odd column on the top row: its north-west lies outside
    };
    for (const auto& c : cases) {
        const TestTile* tile = grid->GetTileAt(c.tile.first, c.tile.second);
        EXPECT_EQ(Positions(tile->Neighbors()), c.byEdge) << c.tile.first << "," << c.tile.second;
        EXPECT_EQ(Positions(grid->GetNeighbors(*tile, 1)), c.byRing) << c.tile.first << "," << c.tile.second;
    }
    const TestTile* inner = grid->GetTileAt(2, 2);
    EXPECT_EQ(At(inner->GetNeighbor(E::SouthWest)), Position(1, 3));
    // A corner direction selects the tiles that share this corner, without the asking tile itself.
    EXPECT_EQ(Positions(inner->GetNeighbors(C::East)), (std::vector<Position>{{3, 2}, {3, 3}}));
    // A distance below 1 is an empty request, while one beyond the nine rings of offsets is an
    // error.
    EXPECT_TRUE(grid->GetNeighbors(*inner, 0).empty());
    EXPECT_TRUE(grid->GetNeighbors(*inner, -2).empty());
    EXPECT_THROW(grid->GetNeighbors(*inner, 10), ArgumentOutOfRangeError);

    // Row 0 has a north edge with the tile as its south tile, but nothing beyond.
    const TestTile* top = grid->GetTileAt(3, 0);
    EXPECT_EQ(top->GetNeighbor(E::North), nullptr);
    ASSERT_NE(top->GetEdge(E::North), nullptr);
    EXPECT_EQ(top->GetEdge(E::North)->SouthTile(), top);
    EXPECT_EQ(top->GetEdge(E::North)->NorthTile(), nullptr);
    // A tile answers a direction outside the six with null, whereas the GridHelper functions throw
    // for it.
    EXPECT_EQ(top->GetEdge(static_cast<E>(6)), nullptr);
}

// Distances and rings measured against steps through the tiles' own neighbour lists.
TEST(Grid, DistancesAndRingsAgreeWithStepsAcrossEdges) {
    // Walks breadth first from each start, using nothing but Neighbors(), to get step counts that
    // owe nothing to the distance formula or the offset tables. The starts cover odd and even
    // columns, two board corners and the interior.
    const auto grid = TestGrid::Create(16, 15, 1.0f);
    for (const Position& from :
         {Position{0, 0}, Position{7, 7}, Position{8, 6}, Position{15, 14}, Position{3, 12}}) {
        const TestTile* start = grid->GetTileAt(from.first, from.second);
        // Serves as both the result and the visited set: emplace inserts only an absent tile, and
        // only then is the tile queued. As the queue is first in, first out, the first count a
        // tile gets is its smallest.
        std::map<const TestTile*, int> steps{{start, 0}};
        std::queue<const TestTile*> open;
        open.push(start);
        while (!open.empty()) {
            const TestTile* tile = open.front();
            open.pop();
            for (const TestTile* neighbor : tile->Neighbors())
                if (steps.emplace(neighbor, steps[tile] + 1).second) open.push(neighbor);
        }
        for (const auto& [tile, count] : steps) {
            EXPECT_EQ(TestGrid::GetDistance(*start, *tile), count);
            EXPECT_EQ(TestGrid::GetDistance(*tile, *start), count);
        }
        // GetNeighbors gathers all rings up to the distance, not just the outermost: from (7, 7),
        // distance 2 gives 6 + 12 = 18 tiles.
        for (int distance = 1; distance <= 5; ++distance) {
            const auto ring = grid->GetNeighbors(*start, distance);
            std::set<const TestTile*> expected;
            for (const auto& [tile, count] : steps)
                if (count >= 1 && count <= distance) expected.insert(tile);
            EXPECT_EQ(std::set<const TestTile*>(ring.begin(), ring.end()), expected);
            EXPECT_EQ(ring.size(), expected.size()) << "no tile twice";
            // Tiles of the same ring may come in any order here, but none may precede a tile that
            // is nearer.
            EXPECT_TRUE(std::is_sorted(ring.begin(), ring.end(), [&](auto* a, auto* b) {
                return steps[a] < steps[b];
            })) << "ring by ring";
        }
    }
}

TEST(Grid, OppositeEndsAndSides) {
    const auto grid = TestGrid::Create(3, 3, 1.0f);
    const TestTile* tile = grid->GetTileAt(1, 1);
    const auto* edge = tile->GetEdge(E::South);
    // The opposite corner comes back as a reference, since an edge has two ends; the opposite tile
    // is a pointer because it is null on the rim of the board.
    EXPECT_EQ(&edge->GetOppositeCorner(*edge->WestCorner()), edge->EastCorner());
    EXPECT_EQ(&edge->GetOppositeCorner(*edge->EastCorner()), edge->WestCorner());
    EXPECT_EQ(At(edge->GetOppositeTile(*tile)), Position(1, 2));
    const TestTile* corner = grid->GetTileAt(0, 0);
    EXPECT_EQ(corner->GetEdge(E::NorthWest)->GetOppositeTile(*corner), nullptr);

    try {
        // The south edge joins the south-east and south-west corners, so the north-west one
        // belongs to the tile but not to this edge.
        edge->GetOppositeCorner(*tile->GetCorner(C::NorthWest));
        ADD_FAILURE() << "a corner that is no end of the edge";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "one");
        EXPECT_STREQ(error.what(), "parameter has to be one of the two corners.");
    }
    try {
        // Tile (2, 2) touches (1, 2), yet this edge separates (1, 1) from (1, 2).
        edge->GetOppositeTile(*grid->GetTileAt(2, 2));
        ADD_FAILURE() << "a tile on neither side";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_STREQ(error.what(), "parameter has to be one of the two neighbor tiles.");
    }
}

// The first values were computed separately from the generator's steps with seed 123.
TEST(Grid, EdgeVariationIsTheSameForEveryGridOfASize) {
    const auto grid = TestGrid::Create(15, 15, 1.0f);
    // A second grid built in the same process shows that the sequence starts anew with each
    // set-up; a generator carried over from the first grid would give other values.
    const auto again = TestGrid::Create(15, 15, 1.0f);
    // The doubles are narrowed once and compared exactly. The sequence is tied to edge creation
    // order, so an additional draw or a changed order of edges alters the costs of existing
    // boards.
    EXPECT_EQ(grid->Edges()[0]->RoadGenCostVariation, static_cast<float>(1.0484556922451769));
    EXPECT_EQ(grid->Edges()[1]->RoadGenCostVariation, static_cast<float>(1.0407815329245247));
    EXPECT_EQ(grid->Edges()[2]->RoadGenCostVariation, static_cast<float>(1.0243545521766415));
    for (std::size_t i = 0; i < grid->Edges().size(); ++i) {
        const float variation = grid->Edges()[i]->RoadGenCostVariation;
        // The range is half open: 0.95 can occur, 1.05 cannot.
        EXPECT_GE(variation, 0.95f);
        EXPECT_LT(variation, 1.05f);
        EXPECT_EQ(variation, again->Edges()[i]->RoadGenCostVariation);
    }
}

// A board read for its tiles alone and completed later is the board a whole set-up builds.
TEST(Grid, TilesSetUpAloneThenCompletedGiveTheWholeSetUp) {
    const auto whole = TestGrid::Create(7, 6, 1.0f);
    TestGrid later;
    // This stage provides tiles but no corners, which HasCorners reports; CompleteSetup has to run
    // before corners, edges or neighbours are used.
    later.SetupTiles(7, 6, 1.0f);
    EXPECT_FALSE(later.HasCorners());
    EXPECT_EQ(later.Tiles().size(), whole->Tiles().size());
    later.CompleteSetup();
    ASSERT_TRUE(later.HasCorners());
    ASSERT_EQ(later.Corners().size(), whole->Corners().size());
    ASSERT_EQ(later.Edges().size(), whole->Edges().size());
    // The two grids own different objects, so corners are matched by their index in creation order
    // instead of by address.
    for (std::size_t i = 0; i < later.Edges().size(); ++i) {
        EXPECT_EQ(IndexOf(later.Corners(), later.Edges()[i]->WestCorner()),
                  IndexOf(whole->Corners(), whole->Edges()[i]->WestCorner()));
        EXPECT_EQ(later.Edges()[i]->RoadGenCostVariation, whole->Edges()[i]->RoadGenCostVariation);
    }
    for (std::size_t i = 0; i < later.Tiles().size(); ++i)
        EXPECT_EQ(Positions(later.Tiles()[i]->Neighbors()), Positions(whole->Tiles()[i]->Neighbors()));
}

// The framework constructs a new fixture for each test, so owners, distances and reached marks set
// by one test do not reach the next.
class CornerSearch : public ::testing::Test {
  protected:
    using Corner = TestGrid::Corner;
    using Edge = TestGrid::Edge;

    std::unique_ptr<TestGrid> grid = TestGrid::Create(9, 9, 1.0f);
    // Refers to a corner inside the grid, so grid must stay declared before it: members are
    // initialised in declaration order. The middle of a 9 x 9 board keeps the rim out of the way
    // of the small budgets.
    Corner& inner = *grid->GetTileAt(4, 4)->GetCorner(C::East);

    std::vector<int> Indices(const std::vector<Corner*>& corners) const {
        std::vector<int> indices;
        for (const Corner* corner : corners) indices.push_back(IndexOf(grid->Corners(), corner));
        return indices;
    }
};

TEST_F(CornerSearch, UnitCostsReachRingsOfCorners) {
    struct Case {
        float budget;
        std::size_t reached;
    };
    // Without a cost function each step costs 1. The corners first reached at steps 1 to 4 number
    // 3, 6, 9 and 12, which add up to 3, 9, 18 and 30; a budget of 0.5 pays for no step.
    const Case cases[] = {{0.5f, 0}, {1.0f, 3}, {2.0f, 9}, {3.0f, 18}, {4.0f, 30}};
    for (const auto& c : cases) {
        const auto reached = grid->GetNeighbors(inner, c.budget);
        EXPECT_EQ(reached.size(), c.reached) << "budget " << c.budget;
        EXPECT_EQ(std::find(reached.begin(), reached.end(), &inner), reached.end())
            << "the start is never listed";
        for (const Corner* corner : reached) EXPECT_LE(corner->GetNeighborsDistance, c.budget);
    }

    // Order of first reach: the start's own edges in the order set-up added them, then outward.
    const auto first = grid->GetNeighbors(inner, 1.0f);
    std::vector<Corner*> expected;
    for (const auto& [direction, edge] : inner.ConnectedEdges())
        expected.push_back(&edge->GetOppositeCorner(inner));
    EXPECT_EQ(first, expected);
    std::vector<Corner*> lazily;
    for (Corner* neighbor : inner.GetNeighbors()) lazily.push_back(neighbor);
    EXPECT_EQ(lazily, expected);
}

TEST_F(CornerSearch, ABudgetBelowEveryStepCostReachesNothing) {
    // The budget is inclusive: 2.5 just pays for one step, while 2.0 pays for none. The empty
    // braces stand for the passability test, which then blocks nothing.
    const auto costly = [](const Edge&, Player*) { return 2.5f; };
    EXPECT_TRUE(grid->GetNeighbors(inner, 2.0f, {}, costly).empty());
    EXPECT_EQ(grid->GetNeighbors(inner, 2.5f, {}, costly).size(), 3u);
}

TEST_F(CornerSearch, ACheaperLaterPathImprovesACornerWithoutListingItTwice) {
    // The start's first edge costs 10; its far end is reached first that way, then in 5 steps round the tile.
    Edge* expensive = inner.ConnectedEdges().begin()->second;
    Corner& across = expensive->GetOppositeCorner(inner);
    const auto cost = [&](const Edge& edge, Player*) { return &edge == expensive ? 10.0f : 1.0f; };
    // The budget of 10 just admits the direct step, so the far corner is listed first. The five
    // remaining edges of the hexagon then reach it for 5, which lowers its distance but leaves its
    // place in the list alone.
    const auto reached = grid->GetNeighbors(inner, 10.0f, {}, cost);
    EXPECT_EQ(reached.front(), &across);
    EXPECT_EQ(std::count(reached.begin(), reached.end(), &across), 1);
    EXPECT_EQ(across.GetNeighborsDistance, 5.0f);
}

TEST_F(CornerSearch, PassabilityAndTheStartOwnerDecideTheSteps) {
    // Gives a distinct, non-null address to act as an owner without constructing a Player; the
    // test compares the pointer and does not read through it.
    alignas(8) static char seat[8];
    Player* owner = reinterpret_cast<Player*>(seat);
    inner.Owner = owner;
    Edge* blocked = inner.ConnectedEdges().begin()->second;
    std::vector<Player*> askedWith;
    const auto passable = [&](const Edge& edge) { return &edge != blocked; };
    const auto cost = [&](const Edge&, Player* player) {
        askedWith.push_back(player);
        return 1.0f;
    };
    // One of the three edges is blocked, so a budget of one step reaches two corners.
    const auto reached = grid->GetNeighbors(inner, 1.0f, passable, cost);
    EXPECT_EQ(reached.size(), 2u);
    EXPECT_EQ(std::find(reached.begin(), reached.end(), &blocked->GetOppositeCorner(inner)), reached.end());
    ASSERT_FALSE(askedWith.empty());
    // Every step is priced for the start corner's owner, whoever owns the corner being expanded.
    for (Corner* corner : grid->Corners()) corner->Owner = nullptr;
    // Has to follow the loop, which cleared this corner as well. With the start as the only owned
    // corner, pricing by the corner being expanded would record null as soon as the search leaves
    // the start.
    inner.Owner = owner;
    askedWith.clear();
    grid->GetNeighbors(inner, 3.0f, passable, cost);
    EXPECT_TRUE(std::all_of(askedWith.begin(), askedWith.end(), [&](Player* p) { return p == owner; }));
}

TEST_F(CornerSearch, EachSearchUsesAFreshReachedKey) {
    // A corner counts as reached only if its mark equals the current key, so raising the key once
    // per search outdates all earlier marks without a pass over the corners.
    const std::int32_t before = grid->CurrentReachedKey();
    const auto firstSearch = grid->GetNeighbors(inner, 2.0f);
    EXPECT_EQ(grid->CurrentReachedKey(), before + 1);
    for (const Corner* corner : firstSearch)
        EXPECT_EQ(corner->GetNeighborsReached, grid->CurrentReachedKey());
    // Marks of the last search do not block the next one.
    EXPECT_EQ(grid->GetNeighbors(inner, 2.0f), firstSearch);
    // The key belongs to the grid and starts at 1, regardless of searches made on other grids.
    EXPECT_EQ(TestGrid::Create(2, 2, 1.0f)->CurrentReachedKey(), 1);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Grid
