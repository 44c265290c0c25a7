/*
 * Checks how GridController finds and ranks the places an expedition can land, and which starting
 * points can reach a given tile over water. Small text boards are turned into tiles, the derived
 * data is brought up to date where a test needs it, and results are flattened to strings so that
 * one comparison covers content and order. The tests run from the inside out: the score of a
 * single candidate, the sorting of candidates into compass slots, then whole queries for
 * directions, connected water and expeditions in reach.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/GridController.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::ExpeditionCandidate;
using Logic::ExpeditionDirection;
using Logic::GridController;
using Logic::TileInfo;

// The helpers write an empty result as an empty string, so a case that expects nothing uses "" as
// its expected text.
class GridControllerWaterTest : public BoardFixture {
  protected:
    // "North:3,1 East:5,2"
    static std::string Text(const Logic::ExpeditionDirections& directions) {
        std::string text;
        // Follows the container's own order, which the expected texts rely on: North, East, South,
        // West, however the candidates were given. A direction without a candidate has no entry
        // and leaves no gap.
        for (const auto& [direction, tile] : directions)
            text += (text.empty() ? "" : " ") + std::string(*EnumName(direction)) + ":" +
                    std::to_string(tile->Column) + "," + std::to_string(tile->Row);
        return text;
    }
    // Keeps order and duplicates, since a building may rightly be listed more than once.
    static std::string Positions(const std::vector<TileInfo*>& tiles) {
        std::string text;
        for (const TileInfo* tile : tiles)
            text +=
                (text.empty() ? "" : " ") + std::to_string(tile->Column) + "," + std::to_string(tile->Row);
        return text;
    }
    // Call after Board and before a query that depends on areas, distances or water ids. Tiles
    // changed later are not taken into these until it runs again.
    void Derive() {
        Areas().Update();
        Areas().UpdateDistances();
        Controller().UpdateWaterAreas();
    }
};

TEST_F(GridControllerWaterTest, CandidateScoresTakeTheFirstRowThatHolds) {
    Seats(2);
    Board("G. G0 G1");
    struct Case {
        const char* about;
        int column;
        std::optional<int> toOwner;  // DistanceToPlayer of seat 0, none for no key
        int water;
        int score;
    };
    // The expected scores are a base plus a water step. Another's or nobody's tile has base 10
    // from distance 5 up, 7 at 3 or 4, and 4 at 1 or 2; an own tile has base 1. Water distances up
    // to 2 add 0, 3 and 4 add 1, and 5 or more add 2. So distance 3 with water 7 gives 7 + 2 = 9.
    const Case cases[] = {
        {"far from the border, far over water", 0, 5, 5, 12},
        {"far from the border, middle water", 0, 6, 3, 11},
        {"far from the border, near water", 0, 5, 2, 10},
        {"middle, far over water", 0, 3, 7, 9},
        {"middle, middle water", 0, 4, 4, 8},
        {"middle, near water", 0, 3, 0, 7},
        {"near, far over water", 0, 2, 5, 6},
        {"near, middle water", 0, 1, 3, 5},
        {"near, near water", 0, 2, 2, 4},
        {"another seat's tile scores as unowned", 2, 5, 5, 12},
        {"a tile the owner's pass never reached counts as far", 0, std::nullopt, 1, 10},
        {"own tile, far over water", 1, -3, 5, 3},
        {"own tile, middle water", 1, -3, 4, 2},
        {"own tile, near water", 1, -3, 2, 1},
    };
    for (const Case& c : cases) {
        TileInfo& tile = At(c.column, 0);
        Logic::BoardDistances& table = Areas().Distances();
        // Writing the distance straight into the table lets a case pair any distance with any
        // owner, without a board that would produce it. Several cases share column 0, so each must
        // set its value anew, NoKey included.
        table.SetToPlayer(table.IndexOf(tile), &Seat(0), c.toOwner.value_or(Logic::PlayerDistances::NoKey));
        EXPECT_EQ(GridController::GetCandidateScore({&tile, c.water}, &Seat(0)), c.score) << c.about;
    }
}

TEST_F(GridControllerWaterTest, CandidatesFillTheirCompassSlotByScoreThenWaterDistance) {
    Seats(1);
    Board(std::string(9, ' ') + [] {
        std::string rows;
        for (int r = 0; r < 9; ++r) rows += "G. G. G. G. G. G. G. G. G.\n";
        return rows;
    }());
    TileInfo& reference = At(4, 4);
    reference.SetOwner(&Seat(0));
    struct Case {
        const char* about;
        std::vector<std::pair<std::pair<int, int>, int>> candidates;  // position and water distance
        const char* slots;
    };
    // The slot depends on the offset from 4,4: 6,2 is two columns right and two rows up, a tie
    // that goes east. In the score case water 5 outscores water 1, so the tile further over water
    // wins; water 2 and 1 score alike, so there the smaller distance decides.
    const Case cases[] = {
        {"one per slot, given in another order",
         {{{1, 4}, 1}, {{4, 7}, 1}, {{7, 4}, 1}, {{4, 1}, 1}},
         "North:4,1 East:7,4 South:4,7 West:1,4"},
        {"exact diagonals go east and west", {{{6, 2}, 1}, {{2, 6}, 1}}, "East:6,2 West:2,6"},
        {"the higher score wins whatever the order", {{{4, 2}, 1}, {{4, 1}, 5}}, "North:4,1"},
        {"equal scores go to the smaller water distance", {{{4, 2}, 2}, {{4, 1}, 1}}, "North:4,1"},
        {"equal score and distance keep the earlier", {{{4, 2}, 1}, {{4, 1}, 1}}, "North:4,2"},
        {"the reference tile itself goes east", {{{4, 4}, 1}}, "East:4,4"},
    };
    for (const Case& c : cases) {
        // Filled in the order the case lists them, because the last tie-break keeps whichever
        // candidate came first.
        std::vector<ExpeditionCandidate> candidates;
        for (const auto& [position, water] : c.candidates)
            candidates.push_back({&At(position.first, position.second), water});
        EXPECT_EQ(Text(Controller().SortExpeditionCandidates(candidates, reference)), c.slots) << c.about;
    }
}

TEST_F(GridControllerWaterTest, ExpeditionDirectionsOfferOnlyFreeInlandGrassland) {
    // Mountains everywhere but on the shore tiles that are meant as landing tiles.
    struct Case {
        const char* about;
        const char* board;
        const char* slots;
    };
    // In each board the port at 1,2 touches a lake from 2,2 to 4,2, and 5,2 is the one shore tile
    // that is not a mountain. The answer is therefore either "East:5,2" or nothing, and a failure
    // points at the rule the case names.
    const Case cases[] = {
        {"free grassland on the far shore", R"(
            M. M. M. M. M. M. M.
            M. M. M. M. M. M. M.
            M. P0 W. W. W. G. M.
            M. M. M. M. M. M. M.
            M. M. M. M. M. M. M.
        )",
         "East:5,2"},
        {"not next to a territory building", R"(
            M. M. M. M. M. M. M.
            M. M. M. M. M. M. M.
            M. P0 W. W. W. G. T1
            M. M. M. M. M. M. M.
            M. M. M. M. M. M. M.
        )",
         ""},
        {"not on the map's rim", R"(
            M. M. M. M. M. M.
            M. M. M. M. M. M.
            M. P0 W. W. W. G.
            M. M. M. M. M. M.
            M. M. M. M. M. M.
        )",
         ""},
        {"nor any type but grassland", R"(
            M. M. M. M. M. M. M.
            M. M. M. M. M. M. M.
            M. P0 W. W. W. F. M.
            M. M. M. M. M. M. M.
            M. M. M. M. M. M. M.
        )",
         ""},
        {"not another seat's tile", R"(
            M. M. M. M. M. M. M.
            M. M. M. M. M. M. M.
            M. P0 W. W. W. G1 M.
            M. M. M. M. M. M. M.
            M. M. M. M. M. M. M.
        )",
         ""},
        {"an own tile outside every road area", R"(
            M. M. M. M. M. M. M.
            M. M. M. M. M. M. M.
            M. P0 W. W. W. G0 M.
            M. M. M. M. M. M. M.
            M. M. M. M. M. M. M.
        )",
         "East:5,2"},
        {"not an own tile of a road area", R"(
            M. M. M. M. M. M. M.
            M. M. M. M. M0 M0 M.
            M. P0 W. W. W. G0 T0
            M. M. M. M. M0 M0 M.
            M. M. M. M. M. M. M.
        )",
         ""},
    };
    for (const Case& c : cases) {
        Seats(2);
        Board(c.board);
        Derive();
        EXPECT_EQ(Text(Controller().GetExpeditionDirections(&At(1, 2))), c.slots) << c.about;
    }
    // A null start is a valid question with an empty answer.
    EXPECT_TRUE(Controller().GetExpeditionDirections(nullptr).empty());
}

TEST_F(GridControllerWaterTest, TwoLakesTouchingTheStartCountAsOneWater) {
    Board(R"(
        M. M. M. M. M. M. M.
        M. M. W. M. M. M. M.
        M. G. P0 M. M. M. M.
        M. M. W. W. W. M. M.
        M. M. M. M. M. M. M.
    )");
    Derive();
    // The two waters must have different ids here, or the joined result below would prove nothing.
    EXPECT_EQ(At(2, 1).WaterAreaId, 0);
    EXPECT_EQ(At(2, 3).WaterAreaId, 1);
    EXPECT_EQ(Controller().WaterAreaSize.At(1), 3);
    std::string water;
    for (const auto& [tile, distance] : Controller().GetConnectedWaterArea(At(2, 2)))
        water += std::to_string(tile->Column) + "," + std::to_string(tile->Row) + ":" +
                 std::to_string(distance) + " ";
    // Both 2,3 and 3,3 touch the port and count 1, while 4,3 is one step beyond 3,3 and counts 2.
    // The upper lake's single tile stands in the same list, and the text fixes the order as well.
    EXPECT_EQ(water, "2,1:1 2,3:1 3,3:1 4,3:2 ");
}

TEST_F(GridControllerWaterTest, ExpeditionsInReachAreTheSeatsReadyOnesNearestFirst) {
    Seats(2);
    const char* board = R"(
        M. M. M. M. M. M. M. M. M.
        M. M. E0 M. M. M. M. M. M.
        M. M. W. W. W. W. W. G. M.
        M. P0 M. M. M. E1 M. M. M.
        M. M. M. M. M. M. M. M. M.
    )";
    Board(board);
    Derive();
    TileInfo& target = At(7, 2);
    EXPECT_TRUE(Controller().GetExpeditionsInReach(target, &Seat(0)).empty()) << "an undiscovered target";
    // Visibility is held per seat, so seat 1 needs its own call before its query below.
    target.SetVisibility(&Seat(0));
    // The expedition touches water at distances 5 and 4 and stands once for each; the port ties with its
    // distance 5 and keeps its place after it (the candidates come water tile by water tile).
    EXPECT_EQ(Positions(Controller().GetExpeditionsInReach(target, &Seat(0))), "2,1 2,1 1,3");
    target.SetVisibility(&Seat(1));
    // Seat 1's expedition touches the water tiles 4,2, 5,2 and 6,2 and is listed once for each;
    // seat 0's buildings do not appear.
    EXPECT_EQ(Positions(Controller().GetExpeditionsInReach(target, &Seat(1))), "5,3 5,3 5,3");

    // The tower belongs to nobody and Derive is not run again, yet the target that gave seat 0
    // three entries now gives none: the neighbours' types are read at the time of the query.
    At(7, 1).SetTileType(&Logic::Tiles::TileTypeProvider::Get(Logic::Tiles::TileTypeId::Guardtower));
    EXPECT_TRUE(Controller().GetExpeditionsInReach(target, &Seat(0)).empty())
        << "next to a territory building";
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
