// Tile conditions on a drawn board, asking the running game's own grid controller.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/Condition.h"
#include "board/TileContext.h"

namespace Tremvoll::Kestrune::Logic::Tiles {
namespace {

class TileContextBoardTest : public Testing::BoardFixture {
  protected:
    // Builds a new context for every question, so a change made to the board between two calls is
    // not hidden by an earlier context.
    bool Holds(ConditionType type, TileInfo& tile, Player& player) {
        TileContext context(tile, &player);
        return Condition{ConditionCategory::If, type}.IsSatisfied(context);
    }
};

TEST_F(TileContextBoardTest, ExpeditionFactsComeFromTheRegisteredGridController) {
    Seats(2);
    Board(R"(
        M. M. M. M. M. M. M.
        M. M. M. M. M. M. M.
        M. P0 W. W. W. G0 M.
        M. M. M. M. M. M. M.
        M. M. M. M. M. M. M.
    )");
    // Areas, distances and water areas are brought up to date after the drawing and before the
    // first question, since the expedition queries are asked about the finished board.
    Areas().Update();
    Areas().UpdateDistances();
    Controller().UpdateWaterAreas();
    // This fixed answer keeps the comparisons below from passing merely because both sides are
    // empty. At takes column, then row, both from zero, so (1, 2) is the P0 cell.
    EXPECT_TRUE(Holds(ConditionType::HasExpeditionDirections, At(1, 2), Seat(0)));  // the landing to the east
    At(5, 2).SetVisibility(&Seat(0));
    for (TileInfo* tile : {&At(1, 2), &At(5, 2), &At(3, 2)}) {
        for (Player* player : {&Seat(0), &Seat(1)}) {
            // The controller's query takes no player, so the same answer is expected for both
            // seats. The reach query below does take one and may differ.
            EXPECT_EQ(Holds(ConditionType::HasExpeditionDirections, *tile, *player),
                      !Controller().GetExpeditionDirections(tile).empty());
            EXPECT_EQ(Holds(ConditionType::CanBeReachedByExpedition, *tile, *player),
                      !Controller().GetExpeditionsInReach(*tile, player).empty());
        }
    }
}

TEST_F(TileContextBoardTest, AReadyExpeditionOfThePlayerReachesADiscoveredLanding) {
    Seats(2);
    Board(R"(
        M. M. M. M. M. M. M. M. M.
        M. M. E0 M. M. M. M. M. M.
        M. M. W. W. W. W. W. G. M.
        M. M. M. M. M. M. M. M. M.
    )");
    Areas().Update();
    Areas().UpdateDistances();
    Controller().UpdateWaterAreas();
    TileInfo& landing = At(7, 2);
    EXPECT_FALSE(Holds(ConditionType::CanBeReachedByExpedition, landing, Seat(0)));  // not discovered yet
    landing.SetVisibility(&Seat(0));
    // Both seats now see the landing, so the only difference left between the last two checks is
    // whose expedition it is.
    landing.SetVisibility(&Seat(1));
    EXPECT_TRUE(Holds(ConditionType::CanBeReachedByExpedition, landing, Seat(0)));
    EXPECT_FALSE(Holds(ConditionType::CanBeReachedByExpedition, landing, Seat(1)));  // not their expedition
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Tiles
