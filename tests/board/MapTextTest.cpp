/*
 * Checks the text drawing of a board on a hand-made grid of six tiles. Tile types, one owner and
 * four road edges are set directly, and the result is compared character by character, so spacing
 * and trimmed line ends count too.
 */
#include "board/MapText.h"

#include <gtest/gtest.h>

#include "board/Player.h"
#include "board/TileInfo.h"
#include "board/TileTypeExtension.h"
#include "board/TileTypeProvider.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Grid::GridEdgeDirection;
using Grid::GridEdgeState;
using Tiles::TileTypeId;

class MapTextTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ResourcesFolder::SetPath(std::filesystem::path(KESTRUNE_FIXTURES_DIR) / "mapgen");
        Tiles::TileTypeProvider::Reset();
    }
    static void TearDownTestSuite() {
        Tiles::TileTypeProvider::Reset();
        ResourcesFolder::ResetPath();
    }
};

// Three columns of two rows, the middle one half a row higher (tiles are listed column by column). Every
// edge is drawn once, the northern rim's edges on the line above the board.
TEST_F(MapTextTest, TilesShowTheirKindAndRoadsTheirClass) {
    auto grid = MapGrid::Create(3, 2, 1.0f);
    const TileTypeId types[] = {TileTypeId::Water,
                                TileTypeId::Forest,
                                TileTypeId::Headquarters,
                                TileTypeId::Rocks,
                                TileTypeId::MountainGoldUnexplored,
                                TileTypeId::Grassland};
    // The types follow the order of the tile list: Water and Forest fill column 0, Headquarters
    // and Rocks column 1, gold and Grassland column 2.
    for (std::size_t i = 0; i < grid->Tiles().size(); ++i)
        TileTypeExtension::SetTileType(grid->Tiles()[i], types[i]);
    Player player;
    player.Index = 3;
    grid->GetTileAt(1, 0)->SetOwner(&player);
    grid->GetTileAt(1, 0)->GetEdge(GridEdgeDirection::North)->State = GridEdgeState::Secondary;
    grid->GetTileAt(1, 0)->GetEdge(GridEdgeDirection::South)->State = GridEdgeState::Primary;
    // In the expected text the south edge gives two signs below H3 and this edge the third, which
    // together make the ### in front of the gold mountain. A primary road draws #, a secondary one
    // +.
    grid->GetTileAt(1, 0)->GetEdge(GridEdgeDirection::SouthEast)->State = GridEdgeState::Primary;
    grid->GetTileAt(0, 1)->GetEdge(GridEdgeDirection::NorthEast)->State = GridEdgeState::Secondary;
    EXPECT_EQ(MapText::Draw(*grid),
              "    ++\n"
              "    H3\n"
              " ~~ ###^$\n"
              " ~~ oo ^^\n"
              " TT+oo ..\n"
              " TT    ..\n");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
