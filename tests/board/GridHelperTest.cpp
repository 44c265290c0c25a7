/*
 * Checks the board's direction arithmetic, distance formula and neighbour offsets as plain
 * functions, without building a grid. Expected values sit in tables of literals, and loops feed
 * them row by row to the helpers. Column parity runs through the second half: even columns sit
 * half a row lower, so which cells touch depends on whether the column is odd or even.
 */
#include "board/GridHelper.h"

#include <gtest/gtest.h>

#include "board/ArgumentOutOfRangeError.h"
#include "board/GridNeighborOffsets.h"

namespace Tremvoll::Kestrune::Logic::Grid {
namespace {

TEST(GridHelper, OppositesAndSides) {
    struct Case {
        GridEdgeDirection edge, oppositeEdge;
        GridEdgeDirectionNorthSouth side;
        GridCornerDirection corner, oppositeCorner;
        float degrees;
    };
    using E = GridEdgeDirection;
    using C = GridCornerDirection;
    using S = GridEdgeDirectionNorthSouth;
    // Rows follow the enumeration order, so an opposite stands three rows on, wrapping at six:
    // North in row 0 pairs with South in row 3. Corner angles run counter-clockwise from East at 0
    // degrees in steps of 60.
    const Case cases[] = {
        {E::North, E::South, S::North, C::NorthWest, C::SouthEast, 120},
        {E::NorthEast, E::SouthWest, S::North, C::NorthEast, C::SouthWest, 60},
        {E::SouthEast, E::NorthWest, S::South, C::East, C::West, 0},
        {E::South, E::North, S::South, C::SouthEast, C::NorthWest, 300},
        {E::SouthWest, E::NorthEast, S::South, C::SouthWest, C::NorthEast, 240},
        {E::NorthWest, E::SouthEast, S::North, C::West, C::East, 180},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridHelper::OppositeEdgeDirection(c.edge), c.oppositeEdge);
        EXPECT_EQ(GridHelper::EdgeDirectionNorthSouth(c.edge), c.side);
        EXPECT_EQ(GridHelper::OppositeCornerDirection(c.corner), c.oppositeCorner);
        // Compared exactly, so the helper's float arithmetic has to round as this expression does;
        // 120 degrees gives about 2.094.
        EXPECT_EQ(GridHelper::AngleFromDirection(c.corner), c.degrees / 180.0f * 3.1415927f);
    }
}

TEST(GridHelper, DirectionsOutsideTheSixAreRefused) {
    for (const int value : {-1, 6, 100}) {
        const auto edge = static_cast<GridEdgeDirection>(value);
        const auto corner = static_cast<GridCornerDirection>(value);
        EXPECT_THROW(GridHelper::OppositeEdgeDirection(edge), ArgumentOutOfRangeError);
        EXPECT_THROW(GridHelper::EdgeDirectionNorthSouth(edge), ArgumentOutOfRangeError);
        EXPECT_THROW(GridHelper::OppositeCornerDirection(corner), ArgumentOutOfRangeError);
        // EXPECT_THROW discards the exception, so a hand-written try keeps it for the name check;
        // ADD_FAILURE covers the path where nothing is thrown.
        try {
            GridHelper::AngleFromDirection(corner);
            ADD_FAILURE() << value;
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "direction");
        }
    }
}

TEST(GridHelper, DirectionListsAreInEnumerationOrder) {
    const auto& corners = GridHelper::GetGridCornerDirections();
    const auto& edges = GridHelper::GetGridEdgeDirections();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(static_cast<int>(corners[i]), i);
        EXPECT_EQ(static_cast<int>(edges[i]), i);
    }
}

TEST(GridHelper, DistanceBetweenPositions) {
    struct Case {
        int c1, r1, c2, r2, distance;
    };
    // From (2, 7) to (9, 1), seven north-east steps cross the columns but gain only three rows,
    // since just the steps out of odd columns lower the row number; three steps north finish the
    // way, 10 in all.
    const Case cases[] = {
        {0, 0, 1, 0, 1},                   // even column: the east neighbours are (1, 0) and (1, 1)
        {0, 0, 1, 1, 1}, {1, 0, 0, 1, 2},  // odd column: its south-west neighbour is (0, 0), not (0, 1)
        {1, 0, 0, 0, 1}, {0, 0, 0, 5, 5},  {0, 0, 4, 0, 4},  // zig-zag along row 0 moves east only
        {3, 3, 3, 3, 0}, {2, 7, 9, 1, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridHelper::GetDistance(c.c1, c.r1, c.c2, c.r2), c.distance)
            << "(" << c.c1 << "," << c.r1 << ")-(" << c.c2 << "," << c.r2 << ")";
        EXPECT_EQ(GridHelper::GetDistance(c.c2, c.r2, c.c1, c.r1), c.distance) << "symmetric";
    }
}

TEST(GridNeighborOffsets, FirstRingsAndSizes) {
    const std::vector<GridOffset> odd{{-1, -1}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}};
    const std::vector<GridOffset> even{{-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {1, 1}};
    // The first argument is a column of which only the parity counts: 7 and 4 stand for odd and
    // even. Comparing as vectors fixes the order of the offsets too.
    const auto ring1Odd = GridNeighborOffsets::GetNeighborOffset(7, 1);
    const auto ring1Even = GridNeighborOffsets::GetNeighborOffset(4, 1);
    EXPECT_EQ(std::vector<GridOffset>(ring1Odd.begin(), ring1Odd.end()), odd);
    EXPECT_EQ(std::vector<GridOffset>(ring1Even.begin(), ring1Even.end()), even);

    // Ring 2 of an even column, worked out on paper from the layout.
    const std::vector<GridOffset> ring2Even{{-2, -1}, {-2, 0}, {-2, 1}, {-1, -1}, {-1, 2}, {0, -2},
                                            {0, 2},   {1, -1}, {1, 2},  {2, -1},  {2, 0},  {2, 1}};
    const auto ring2 = GridNeighborOffsets::GetNeighborOffset(0, 2);
    EXPECT_EQ(std::vector<GridOffset>(ring2.begin(), ring2.end()), ring2Even);

    // Ring d holds 6d cells, so nine rings make 6 * 45 = 270 for one parity and 540 for both.
    std::size_t pairs = 0;
    for (int parity = 0; parity < 2; ++parity) {
        for (int d = 1; d <= 9; ++d) {
            EXPECT_EQ(GridNeighborOffsets::GetNeighborOffset(parity, d).size(), 6u * d);
            pairs += GridNeighborOffsets::GetNeighborOffset(parity, d).size();
        }
    }
    EXPECT_EQ(pairs, 540u);
    // Ring numbers run from 1 to 9; the values just outside each end are refused.
    EXPECT_THROW(GridNeighborOffsets::GetNeighborOffset(0, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(GridNeighborOffsets::GetNeighborOffset(0, 10), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Grid
