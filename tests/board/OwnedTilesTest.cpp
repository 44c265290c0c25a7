#include "board/OwnedTiles.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/BoardFixture.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

class OwnedTilesTest : public Testing::BoardFixture {
  protected:
    // What a sweep of the board in its order finds for the player now.
    std::vector<TileInfo*> Swept(const Player& player) {
        std::vector<TileInfo*> tiles;
        for (TileInfo* tile : Controller().Grid()->Tiles())
            if (tile->Owner() == &player) tiles.push_back(tile);
        return tiles;
    }
    void ExpectAsSwept(OwnedTiles& owned, const Player& player) {
        EXPECT_EQ(owned.Of(Controller().Grid()->Tiles(), State().Players, player), Swept(player));
    }
};

TEST_F(OwnedTilesTest, ListsStayWhatAFreshSweepFindsAsOwnersChange) {
    Board("H0 G1 G0\nG. G1 G0\nG1 G. G0");
    OwnedTiles owned;
    // A stranger owns a tile, and a seat's index names another seat.
    Player stranger;
    At(1, 1).SetOwner(&stranger);
    Seat(1).Index = 0;
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        for (const auto& seat : State().Players) ExpectAsSwept(owned, *seat);
        ExpectAsSwept(owned, stranger);
        // The next change of hands, asked about between changes as a turn does.
        if (step == 0) At(0, 1).SetOwner(&Seat(1));
        if (step == 1) At(2, 0).SetOwner(nullptr);
        if (step == 2) At(1, 1).SetOwner(&Seat(0));
    }
}

// After a full ownership pass in which no tile changed hands the sweep reads the owners from the pass's flat
// tables; they must find what the tiles hold, and go unused once an owner changed.
TEST_F(OwnedTilesTest, ASweepOverTheOwnershipPassTablesFindsWhatTheTilesHold) {
    Board("G. G. G. G. G.\nG. H0 G. H1 G.\nG. G. G. G. G.");
    Controller().UpdateOwnership();
    // A full pass again, as a load runs it: nothing changes hands now.
    Controller().ForgetPasses();
    Controller().UpdateOwnership();
    ASSERT_NE(Controller().Tables(), nullptr);
    OwnedTiles owned;
    for (const auto& seat : State().Players) ExpectAsSwept(owned, *seat);
    At(0, 0).SetOwner(&Seat(1));
    EXPECT_EQ(Controller().Tables(), nullptr);
    for (const auto& seat : State().Players) ExpectAsSwept(owned, *seat);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
