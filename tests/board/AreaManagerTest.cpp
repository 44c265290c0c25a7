/*
 * Checks the passes that turn a board into per-player tile lists, areas, road areas and distance
 * fields, plus the rule for crossing an edge. Boards are written as text, with a letter for the
 * tile type and a digit for the owning seat or a dot for nobody, and results are turned back into
 * text, so that one comparison covers both content and order. Distances build on the areas, so
 * Update runs before UpdateDistances, or UpdateWithDistances does both. The later tests compare an
 * update after small changes with a pass over the whole board, or a reused manager with a fresh
 * one.
 */
#include "board/AreaManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>

#include "board/BoardFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::DistanceInfo;
using Logic::MapEdge;
using Logic::PlayerResearchInfo;
using Logic::TileInfo;
using Logic::Grid::GridEdgeDirection;
using Logic::Research::TechnologyId;
using Logic::Tiles::TileTypeId;

// Writes tiles as "column,row" joined by spaces in the order of the list. Comparing such a string
// therefore checks the order as well as the members, and an empty list gives an empty string.
class AreaManagerTest : public BoardFixture {
  protected:
    std::string Position(const TileInfo* tile) {
        return std::to_string(tile->Column) + "," + std::to_string(tile->Row);
    }
    std::string Positions(const std::vector<TileInfo*>& tiles) {
        std::string text;
        for (const TileInfo* tile : tiles) text += (text.empty() ? "" : " ") + Position(tile);
        return text;
    }
};

TEST_F(AreaManagerTest, GlobalStatsListEveryTypeForNobodyFirstThenEverySeatInGridOrder) {
    Board(R"(
        W. G0 A0
        A0 H0 M.
    )");
    Areas().Update();
    const auto& stats = Areas().GlobalStats;
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats.EntryAt(0).first, &Logic::Player::None());
    EXPECT_EQ(stats.EntryAt(1).first, &Seat(0));
    for (const auto& [player, lists] : stats)
        EXPECT_EQ(lists.size(), Logic::Tiles::TileTypeProvider::Types().size());
    // Grid order runs column by column.
    EXPECT_EQ(Positions(stats.At(&Seat(0)).At(TileTypeId::Farm)), "0,1 2,0");
    // The map edge tiles without an owner are filed under Player::None(), not under a null key, so
    // readers can look them up as they would for a seat.
    EXPECT_EQ(Positions(stats.At(&Logic::Player::None()).At(TileTypeId::Water)), "0,0");
    EXPECT_EQ(Positions(stats.At(&Logic::Player::None()).At(TileTypeId::Mountain)), "2,1");
    // A type of the catalogue that nobody's tiles lack still has its list, only empty. A type
    // outside the catalogue has no entry at all: Find gives null and At throws.
    EXPECT_TRUE(stats.At(&Logic::Player::None()).At(TileTypeId::Headquarters).empty());
    // The small catalogue has no catapult.
    EXPECT_EQ(stats.At(&Seat(0)).Find(TileTypeId::Catapult), nullptr);
    EXPECT_THROW(stats.At(&Seat(0)).At(TileTypeId::Catapult), std::out_of_range);
}

TEST_F(AreaManagerTest, SourcesComeTypeByTypeInAscendingIdOrderAndSetTheOrderOfAreas) {
    // The headquarters comes first in grid order, the barracks (a lower id) first in the list.
    Board("H0 G0 G. G0 B0 G0");
    Areas().Update();
    // The order matters beyond this list, because each source not yet in an area starts the next
    // one. The barracks at column 4 thus gives areas[0], and the headquarters at column 0, though
    // earlier on the board, gives areas[1].
    EXPECT_EQ(Positions(Areas().GetPlayerSourceBuildings(Seat(0))), "4,0 0,0");
    const auto& areas = Areas().Areas.At(&Seat(0));
    ASSERT_EQ(areas.size(), 2u);
    // Flood order follows the edge directions: north-east and south-east before south-west and north-west.
    EXPECT_EQ(Positions(areas[0].Tiles), "4,0 5,0 3,0");
    EXPECT_EQ(Positions(areas[1].Tiles), "0,0 1,0");
    EXPECT_EQ(Positions(areas[1].Stats.At(TileTypeId::Headquarters)), "0,0");
}

TEST_F(AreaManagerTest, AreasJoinConnectedSourcesAndLeaveOutOwnedTilesNoSourceReaches) {
    struct Case {
        const char* about;
        const char* board;
        std::vector<std::string> areas;
    };
    // In the first row the barracks at column 3 floods west through column 2 to the headquarters
    // at column 1. That source is then already inside an area and starts none of its own, hence
    // one area that begins with "3,0".
    const Case cases[] = {
        {"two sources of one territory give one area", "G. H0 G0 B0 G.", {"3,0 2,0 1,0"}},
        {"an owned tile cut off from every source is in no area", "G0 G. H0 G0 G.", {"2,0 3,0"}},
        {"a seat without sources has no area", "G. G0 G0 G.", {}},
    };
    for (const Case& c : cases) {
        Board(c.board);
        Areas().Update();
        std::vector<std::string> found;
        for (const auto& area : Areas().Areas.At(&Seat(0))) found.push_back(Positions(area.Tiles));
        EXPECT_EQ(found, c.areas) << c.about;
    }
}

TEST_F(AreaManagerTest, PassabilityFollowsTerrainResearchAndOwners) {
    // The edge between the middle tiles of the two rows: north tile b, south tile e of "a b c / d e f".
    struct Case {
        const char* about;
        const char* board;
        std::vector<TechnologyId> research;
        bool passable;
    };
    // The edge is shut by terrain only when neither side can be crossed, so forest beside grass is
    // open without research, and forest beside mountain opens with Cartography alone. Water needs
    // Shipbuilding and also land at the shore: with grass in the outer columns the edge opens,
    // while the board of nothing but water stays shut. Each research opens its own terrain, which
    // is why Cartography leaves the two mountains closed.
    const Case cases[] = {
        {"open land", "G0 G0 G0\nG0 G0 G0", {}, true},
        {"between two forests without Cartography", "G0 F0 G0\nG0 F0 G0", {}, false},
        {"between two forests with Cartography", "G0 F0 G0\nG0 F0 G0", {TechnologyId::Cartography}, true},
        {"along a forest's edge", "G0 F0 G0\nG0 G0 G0", {}, true},
        {"between two mountains without Geology", "G0 M0 G0\nG0 M0 G0", {TechnologyId::Cartography}, false},
        {"between two mountains with Geology", "G0 M0 G0\nG0 M0 G0", {TechnologyId::Geology}, true},
        {"forest and mountain: one crossable side is enough",
         "G0 F0 G0\nG0 M0 G0",
         {TechnologyId::Cartography},
         true},
        {"forest and mountain without either research", "G0 F0 G0\nG0 M0 G0", {}, false},
        {"water by the shore without Shipbuilding", "G0 W0 G0\nG0 W0 G0", {}, false},
        {"water by the shore with Shipbuilding", "G0 W0 G0\nG0 W0 G0", {TechnologyId::Shipbuilding}, true},
        {"open sea even with Shipbuilding", "W0 W0 W0\nW0 W0 W0", {TechnologyId::Shipbuilding}, false},
    };
    for (const Case& c : cases) {
        // New seats for each case keep research from carrying over. Otherwise the forest and
        // mountain row without research would find the Cartography of the row before it and pass.
        Seats(2);
        Board(c.board);
        for (TechnologyId id : c.research) Research(0, id);
        const MapEdge& edge = *At(1, 0).GetEdge(GridEdgeDirection::South);
        ASSERT_EQ(edge.SouthTile(), &At(1, 1));
        EXPECT_EQ(Logic::AreaManager::IsPassable(edge, &Seat(0), PlayerResearchInfo(Seat(0))), c.passable)
            << c.about;
    }
    Board("G0 G0 G0\nG0 G0 G0");
    MapEdge& edge = *At(1, 0).GetEdge(GridEdgeDirection::South);
    // Establishes that the edge is open to begin with, so each refusal below comes from the one
    // thing changed after it. Both corners of an edge must belong to the player, and changing the
    // east one is enough to shut it.
    ASSERT_TRUE(Logic::AreaManager::IsPassable(edge, &Seat(0), PlayerResearchInfo(Seat(0))));
    // A plain write to the field is enough here, because IsPassable reads the corner directly and
    // no update runs afterwards.
    edge.EastCorner()->Owner = &Seat(1);
    EXPECT_FALSE(Logic::AreaManager::IsPassable(edge, &Seat(0), PlayerResearchInfo(Seat(0))))
        << "another's corner";
    edge.EastCorner()->Owner = nullptr;
    EXPECT_FALSE(Logic::AreaManager::IsPassable(edge, &Seat(0), PlayerResearchInfo(Seat(0))))
        << "nobody's corner";
    EXPECT_FALSE(Logic::AreaManager::IsPassable(edge, nullptr, PlayerResearchInfo())) << "no player";

    Board("G0 G0\nG0 G0");
    // A tile in the bottom row still has a south edge, but there is no tile beyond it. IsPassable
    // must answer false there instead of reading a second tile.
    const MapEdge& rim = *At(1, 1).GetEdge(GridEdgeDirection::South);
    EXPECT_FALSE(Logic::AreaManager::IsPassable(rim, &Seat(0), PlayerResearchInfo(Seat(0))))
        << "the map's edge";
}

TEST_F(AreaManagerTest, AllIsWaterHoldsForNoTiles) {
    // With no tile to contradict it, the answer for an empty list is true. A caller that needs at
    // least one water tile has to check for emptiness itself.
    EXPECT_TRUE(Logic::AreaManager::AllIsWater({}));
}

TEST_F(AreaManagerTest, RoadAreasSplitAtWaterUntilShipbuildingAndNumberInSourceOrder) {
    const char* board = R"(
        G0 G0 W0 G0 G0
        G0 H0 W0 T0 G0
        G0 G0 W0 G0 G0
    )";
    const auto roadAreaIds = [this] {
        return Layer([](const TileInfo& tile) { return std::to_string(tile.RoadAreaId()); });
    };
    Board(board);
    Areas().Update();
    // The tower (a lower id than the headquarters) starts road area 0. A tile counts by its south-west
    // corner: the water column's lie on the west shore, those of the southern rim of even columns on no
    // passable edge.
    EXPECT_EQ(roadAreaIds(), BoardText::Normalize(R"(
        1 1 1 0 0
        1 1 1 0 0
       -1 1 -1 0 -1
    )"));
    EXPECT_EQ(Areas().RoadAreas.At(&Seat(0)).size(), 2u);

    Research(0, TechnologyId::Shipbuilding);
    Areas().Update();
    const auto& areas = Areas().RoadAreas.At(&Seat(0));
    // With Shipbuilding the shore edges carry the road across the water, so the walk from the
    // tower reaches the headquarters before that gets a turn. One area is left, holding one
    // tertiary and one primary corner, the latter the south-west corner of the headquarters tile.
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].TertiaryCorners.size(), 1u);
    EXPECT_EQ(areas[0].PrimaryCorners.size(), 1u);
    EXPECT_EQ(areas[0].PrimaryCorners[0], At(1, 1).GetCorner(Logic::Grid::GridCornerDirection::SouthWest));
}

TEST_F(AreaManagerTest, DistanceFieldsOnALine) {
    // One row: every tile touches only its left and right neighbours.
    Board("G. G0 H0 G0 G. G1 B1");
    Areas().Update();
    Areas().UpdateDistances();
    // An x means the seat has no key for the tile, which differs from distance 0, the value of the
    // seat's border tiles.
    const auto toPlayer = [this](int seat) {
        return Layer([this, seat](const TileInfo& tile) {
            const std::int32_t* d = tile.Distances().DistanceToPlayer.Find(&Seat(seat));
            return d ? std::to_string(*d) : std::string("x");
        });
    };
    const auto field = [this](std::int32_t DistanceInfo::*member) {
        return Layer([member](const TileInfo& tile) { return BoardText::Distance(tile.Distances().*member); });
    };
    // Border tiles are 0, tiles behind them count down and tiles outside count up. Seat 0 owns
    // columns 1 to 3, so columns 1 and 3 are 0, the headquarters between them is -1, and seat 1's
    // last tile at column 6 is 3 steps from column 3.
    EXPECT_EQ(toPlayer(0), "1 0 -1 0 1 2 3\n");
    EXPECT_EQ(toPlayer(1), "5 4 3 2 1 0 -1\n");
    EXPECT_EQ(field(&DistanceInfo::BorderDist), "- 0 1 0 - 0 1\n");
    // On an owned tile this is the distance to the nearest other seat: column 1 is 4 steps from
    // seat 1's border at column 5. On a tile without an owner every seat counts, so column 4, next
    // to both, reads 1.
    EXPECT_EQ(field(&DistanceInfo::EnemyDist), "1 4 3 2 1 2 3\n");
    // Seat 1 has no headquarters: its deepest tile is the reference.
    EXPECT_EQ(field(&DistanceInfo::HeadquarterDist), "- 1 0 1 - 1 0\n");
    // The headquarters counts as storage, so seat 0's tiles read 1 0 1. Seat 1 has only a
    // barracks, so its tiles stay unset just like the unowned ones.
    EXPECT_EQ(field(&DistanceInfo::StorageDist), "- 1 0 1 - - -\n");
}

// The tiles read their board's table: a board of the same size set up after another reads its own fields.
TEST_F(AreaManagerTest, ANewBoardOfTheSameSizeReadsItsOwnDistances) {
    const auto border = [this] {
        return Layer([](const TileInfo& tile) { return BoardText::Distance(tile.Distances().BorderDist); });
    };
    // The two boards mirror each other, so a tile that still read the first board's table would
    // show 1 at column 0 where nothing is owned. The check before the pass also catches values
    // left over from the earlier board.
    for (const auto& [board, expected] : {std::pair{"H0 G0 G.", "1 0 -\n"}, std::pair{"G. G0 H0", "- 0 1\n"}}) {
        Board(board);
        EXPECT_EQ(border(), "- - -\n") << board << ": before any pass";
        Areas().UpdateWithDistances();
        EXPECT_EQ(border(), expected) << board;
    }
}

TEST_F(AreaManagerTest, DistanceFieldEdgeCases) {
    struct Case {
        const char* about;
        const char* board;
        const char* toSeat0;
        const char* borderDist;
        const char* headquarterDist;
    };
    // In the first row the area is columns 2 and 3, both on the border. The walk from there passes
    // column 1 at 1 step and reaches column 0 at 2, written as -2 because seat 0 owns it. The
    // headquarters field spreads through own tiles only and cannot cross column 1, so column 0
    // stays unset there. In the last row there is no foreign tile, hence no border to measure
    // from, yet the headquarters distances still exist.
    const Case cases[] = {
        {"a cut-off owned tile is reached by the pass though in no area", "G0 G. G0 H0 G.", "-2 1 0 0 1",
         "2 - 0 0 -", "- - 1 0 -"},
        {"the later of two equally deep tiles is the reference", "G. B0 G0 G.", "1 0 0 1", "- 0 0 -",
         "- 1 0 -"},
        {"a seat without sources gets no keys", "G. G0 G0 G.", "x x x x", "- - - -", "- - - -"},
        {"a seat that owns the whole map has no border row", "H0 G0 G0", "x x x", "- - -", "0 1 2"},
    };
    for (const Case& c : cases) {
        Board(c.board);
        Areas().Update();
        Areas().UpdateDistances();
        EXPECT_EQ(Layer([this](const TileInfo& tile) {
                      const std::int32_t* d = tile.Distances().DistanceToPlayer.Find(&Seat(0));
                      return d ? std::to_string(*d) : std::string("x");
                  }),
                  std::string(c.toSeat0) + "\n")
            << c.about;
        EXPECT_EQ(Layer([](const TileInfo& tile) { return BoardText::Distance(tile.Distances().BorderDist); }),
                  std::string(c.borderDist) + "\n")
            << c.about;
        EXPECT_EQ(
            Layer([](const TileInfo& tile) { return BoardText::Distance(tile.Distances().HeadquarterDist); }),
            std::string(c.headquarterDist) + "\n")
            << c.about;
    }
}

// The rings are found by sweeps over the tile list rather than by a walk from the border: on boards of
// every shape they must match a plain breadth-first walk over the tiles' neighbours.
TEST_F(AreaManagerTest, RingsMatchABreadthFirstWalkFromEveryBorderTile) {
    std::mt19937 random(11);
    // A single row and a single column leave tiles with very few neighbours, while the larger
    // boards give the rings room to run around one another.
    const std::pair<int, int> sizes[] = {{1, 9}, {9, 1}, {2, 2}, {5, 6}, {8, 7}, {13, 10}};
    for (const auto& [columns, rows] : sizes) {
        for (int round = 0; round < 4; ++round) {
            std::string text;
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    // Value 3 stands for no owner, so about a quarter of the tiles are free. Those
                    // are written as plain grass, and only owned tiles may become a barracks, the
                    // one source on these boards.
                    const int owner = static_cast<int>(random() % 4);
                    const char letter = random() % 5 == 0 ? 'B' : 'G';
                    text += std::string(c ? " " : "") + (owner == 3 ? 'G' : letter) +
                            (owner == 3 ? '.' : static_cast<char>('0' + owner));
                }
                text += "\n";
            }
            Seats(3);
            Board(text);
            Areas().Update();
            Areas().UpdateDistances();
            const auto& grid = *Controller().Grid();
            for (int seat = 0; seat < 3; ++seat) {
                const Logic::Player* player = &Seat(seat);
                // A value of -1 means not reached. It also marks tiles as unvisited, so each
                // enters the queue once, with its smallest step count.
                std::vector<int> steps(grid.Tiles().size(), -1);
                std::deque<const TileInfo*> work;
                auto index = [&](const TileInfo& tile) {
                    // Matches the column by column order of the grid's tile list.
                    return static_cast<std::size_t>(tile.Row + tile.Column * grid.Rows());
                };
                // Only tiles inside an area can start the walk. A seat whose tiles have no source
                // puts nothing in the queue, all its steps stay -1, and the comparison then
                // demands that it has no key anywhere.
                for (const Logic::Area& area : Areas().Areas.At(player)) {
                    for (const TileInfo* tile : area.Tiles) {
                        bool onBorder = false;
                        // Only existing neighbours are looked at, so the rim of the map does not
                        // make a border tile, just as a seat that owns the whole map has none.
                        for (const TileInfo* neighbor : tile->Neighbors())
                            if (neighbor->Owner() != player) onBorder = true;
                        if (!onBorder) continue;
                        steps[index(*tile)] = 0;
                        work.push_back(tile);
                    }
                }
                // All border tiles are queued at 0 before the walk begins, so it spreads from all
                // of them at once and the first visit gives the distance to the nearest. It
                // crosses tiles of every owner.
                for (; !work.empty(); work.pop_front())
                    for (const TileInfo* neighbor : work.front()->Neighbors())
                        if (steps[index(*neighbor)] < 0) {
                            steps[index(*neighbor)] = steps[index(*work.front())] + 1;
                            work.push_back(neighbor);
                        }
                for (const TileInfo* tile : grid.Tiles()) {
                    const std::int32_t* found = tile->Distances().DistanceToPlayer.Find(player);
                    const int expected = steps[index(*tile)];
                    ASSERT_EQ(found != nullptr, expected >= 0) << text << "seat " << seat << " at " << Position(tile);
                    if (found) {
                        // The walk counts steps without a sign, while the field is negative on the
                        // player's own tiles, including those cut off from the area. Zero is the
                        // same either way.
                        EXPECT_EQ(*found, tile->Owner() == player ? -expected : expected)
                            << text << "seat " << seat << " at " << Position(tile);
                    }
                }
            }
        }
    }
}

TEST_F(AreaManagerTest, StorageDistanceRunsThroughOwnTerritoryFromEveryStorageBuilding) {
    Board(R"(
        G0 G0 G0 G0 G0 G.
        G0 H0 G0 G0 S0 G.
        G0 G0 G0 G0 G0 G.
    )");
    Areas().Update();
    Areas().UpdateDistances();
    // Each tile takes the nearer of the two storage buildings. Odd columns sit half a tile higher,
    // so the headquarters at 1,1 touches 2,0, which reads 1, but not 2,2, which reads 2. The last
    // column is nobody's and stays unset.
    EXPECT_EQ(Layer([](const TileInfo& tile) { return BoardText::Distance(tile.Distances().StorageDist); }),
              BoardText::Normalize(R"(
        1 1 1 2 1 -
        1 0 1 1 0 -
        2 1 2 1 1 -
    )"));
}

// What the passes leave for their readers, as text: every list in its order and every tile's fields.
std::string PassesOf(const Logic::AreaManager& areas, const Logic::MapGrid& grid) {
    std::string text;
    // Tiles are written as numbers, not pointers, so that the texts of two separate grids with the
    // same layout can be compared. Players are not named either: their order in the lists tells
    // them apart.
    auto index = [&grid](const TileInfo* tile) { return std::to_string(tile->Row + tile->Column * grid.Rows()); };
    for (const auto& [player, lists] : areas.GlobalStats)
        for (const auto& [type, tiles] : lists) {
            text += "stats " + std::to_string(static_cast<int>(type)) + ":";
            for (const TileInfo* tile : tiles) text += " " + index(tile);
            text += "\n";
        }
    for (const auto& [player, found] : areas.Areas)
        for (const Logic::Area& area : found) {
            text += "area:";
            for (const TileInfo* tile : area.Tiles) text += " " + index(tile);
            for (const auto& [type, tiles] : area.Stats)
                for (const TileInfo* tile : tiles) text += " " + std::to_string(static_cast<int>(type)) + "@" + index(tile);
            text += "\n";
        }
    for (const auto& [player, found] : areas.RoadAreas)
        for (const Logic::RoadArea& area : found) {
            text += "road " + std::to_string(area.Id) + ":";
            for (const auto* corner : area.Corners) text += " " + std::to_string(corner->Index);
            for (const auto& [type, corners] : area.Stats)
                for (const auto* corner : corners)
                    text += " " + std::to_string(static_cast<int>(type)) + "@" + std::to_string(corner->Index);
            // Of the three source lists only the lengths are written. The corners themselves
            // already appear in the area's own list and in its lists by type.
            text += " |" + std::to_string(area.PrimaryCorners.size()) + "," +
                    std::to_string(area.SecondaryCorners.size()) + "," + std::to_string(area.TertiaryCorners.size());
            text += "\n";
        }
    for (const TileInfo* tile : grid.Tiles()) {
        const DistanceInfo d = tile->Distances();
        text += index(tile) + ": " + std::to_string(tile->RoadAreaId()) + " " + std::to_string(d.BorderDist) + " " +
                std::to_string(d.EnemyDist) + " " + std::to_string(d.HeadquarterDist) + " " +
                std::to_string(d.StorageDist) + " " + std::to_string(d.DistanceToPlayer.size());
        // Runs in seat order and skips a seat without a key. The number of keys written just
        // before it shows when one is missing.
        for (const auto& player : Logic::Game::Players())
            if (const std::int32_t* found = d.DistanceToPlayer.Find(player.get())) text += " " + std::to_string(*found);
        text += "\n";
    }
    return text;
}

// After a few changed tiles and corners the update redoes only what they touch: it must leave what a pass
// over the whole board leaves.
// The walks read what each edge's two tiles stop from a table kept with the tiles' types: a tile that turns to
// forest or back must open or close its edges in the next update as in a pass over the whole board.
TEST_F(AreaManagerTest, ARetypedTileOpensOrClosesItsEdgesAsAWholePassFinds) {
    Logic::MapGrid& grid = Board(R"(
        G0 H0 F0 T0 G0
        G0 G0 F0 G0 G0
        G0 G0 F0 G0 G0
    )");
    Areas().Update();
    ASSERT_EQ(Areas().RoadAreas.At(&Seat(0)).size(), 2u) << "the forest column splits the roads";
    const struct {
        char letter;
        std::size_t roadAreas;
    } steps[] = {{'G', 1}, {'F', 2}};
    // Retyping the middle forest tile is enough: its edges to the forests north and south then
    // have one crossable side, so a road can pass and the two areas become one. Turning it back
    // shuts them again and must split the areas.
    for (const auto& step : steps) {
        At(2, 1).SetTileType(&Logic::Tiles::TileTypeProvider::Get(BoardText::TypeOf(step.letter)));
        Areas().Update();
        Areas().UpdateDistances();
        EXPECT_EQ(Areas().RoadAreas.At(&Seat(0)).size(), step.roadAreas) << step.letter;
        // The result has to be kept as text before Invalidate, because the whole pass that follows
        // writes into the same lists and table.
        const std::string updated = PassesOf(Areas(), grid);
        Areas().Invalidate();
        Areas().Update();
        Areas().UpdateDistances();
        EXPECT_EQ(updated, PassesOf(Areas(), grid)) << step.letter;
    }
}

TEST_F(AreaManagerTest, UpdatesAfterChangesMatchAWholePass) {
    std::mt19937 random(7);
    // The repeated letters make grass common, 5 of 14 draws, so that territories hang together
    // often enough for areas to grow. The picks below subtract one from the size to leave out the
    // terminating zero of the string.
    const char letters[] = "GGGGGWFMHBTSAL";
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    for (int game = 0; game < 6; ++game) {
        std::string text;
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 13; ++c) {
                const int owner = pick(5);
                text += std::string(c ? " " : "") + letters[pick(sizeof letters - 1)] +
                        (owner >= 3 ? '.' : static_cast<char>('0' + owner));
            }
            text += "\n";
        }
        Seats(3);
        Logic::MapGrid& grid = Board(text);
        // Seat 0 keeps no research, so the three seats can cross different edges of the same board
        // and a mix-up between their walks would show.
        Research(1, TechnologyId::Shipbuilding);
        Research(2, TechnologyId::Cartography);
        Areas().Update();
        Areas().UpdateDistances();
        for (int turn = 0; turn < 12; ++turn) {
            // Buildings finished, upgraded or lost alone, or with tiles changing hands and the corners
            // following, now and then a corner held apart from the tiles around it: its change noted in the
            // log, or as a plain field with a change of the board.
            const bool hands = pick(2);
            if (pick(3) == 0) {
                Logic::MapCorner& corner =
                    *grid.Corners()[static_cast<std::size_t>(pick(static_cast<int>(grid.Corners().size())))];
                if (pick(2)) {
                    // A plain write leaves no trace of which corner changed, so NoteBoardChange
                    // has to follow it, or the next update could keep results made with the old
                    // owner. SetCornerOwner does its own noting.
                    corner.Owner = &Seat(pick(3));
                    TileInfo::NoteBoardChange();
                } else {
                    TileInfo::SetCornerOwner(corner, &Seat(pick(3)));
                }
            }
            const char sources[] = "HBTK";
            // Counts down to zero inclusive, so a turn makes one to four changes.
            for (int change = pick(4); change >= 0; --change) {
                TileInfo& tile = At(pick(13), pick(10));
                // In turns without changes of hands, half the retypes use the letters of sources
                // alone and the rest draw from the full set, and the owner branch is never
                // reached. In the other turns this branch is skipped, and a change is a retype or
                // a new owner with equal chance.
                if (!hands && pick(2))
                    tile.SetTileType(&Logic::Tiles::TileTypeProvider::Get(
                        BoardText::TypeOf(sources[pick(sizeof sources - 1)])));
                else if (!hands || pick(2))
                    tile.SetTileType(&Logic::Tiles::TileTypeProvider::Get(
                        BoardText::TypeOf(letters[pick(sizeof letters - 1)])));
                else
                    tile.SetOwner(pick(4) == 3 ? nullptr : &Seat(pick(3)));
            }
            if (hands) BoardText::AssignCornerOwners(grid);
            // Both ways of running the passes are drawn, since the combined call must leave the
            // same results as the two separate ones.
            if (pick(2)) {
                Areas().UpdateWithDistances();
            } else {
                Areas().Update();
                Areas().UpdateDistances();
            }
            const std::string updated = PassesOf(Areas(), grid);
            // The whole pass is both the reference and the starting point of the next turn, so a
            // difference found there comes from that turn's changes alone.
            Areas().Invalidate();
            Areas().Update();
            Areas().UpdateDistances();
            ASSERT_EQ(updated, PassesOf(Areas(), grid)) << "game " << game << " turn " << turn << "\n" << text;
        }
    }
}

// A loaded game's seats are new players in the same seats: the manager refills what it kept for the old ones,
// and must find what a fresh one finds.
TEST_F(AreaManagerTest, NewPlayersInTheSameSeatsFindWhatAFreshManagerFinds) {
    const std::string before = "H0 G0 G. G1 H1 G1\nG0 A0 W. W. L1 G1\nT0 G0 G. M. G1 B1";
    const std::string after = "G0 H0 G0 G. G1 H1\nW. W. A0 G. G1 L1\nB0 G0 G0 W. S1 G1";
    Seats(2);
    Board(before);
    Areas().UpdateWithDistances();
    // Seating again replaces the players while the manager lives on, still holding lists made for
    // the first pair. The second board has the same size, which is what lets it reuse them.
    Seats(2);
    Logic::MapGrid& grid = Board(after);
    Areas().UpdateWithDistances();
    const std::string kept = PassesOf(Areas(), grid);
    Logic::GridController fresh;
    // The fresh controller parses its own grid from the same text but with the same player
    // objects, so the two results can differ only by what the older manager had kept.
    fresh.SetGrid(BoardText::Parse(after, State().Players));
    fresh.AreaManager().UpdateWithDistances();
    EXPECT_EQ(kept, PassesOf(fresh.AreaManager(), *fresh.Grid()));
}

// Other players in the seats: a seat that keeps its player keeps its distances, a changed one reads none,
// whether the seat count stays (the table is reused) or not.
TEST_F(AreaManagerTest, OtherSeatPlayersKeepOnlyTheStayingSeatsDistances) {
    Logic::MapGrid& grid = Board("G. G. G.");
    Logic::Player a, b, c;
    Logic::BoardDistances table;
    table.Attach(grid, {&a, &b});
    for (std::size_t tile = 0; tile < 3; ++tile) {
        table.SetToPlayer(tile, &a, static_cast<std::int32_t>(tile));
        table.SetToPlayer(tile, &b, 7);
    }
    // Writes one group per tile with one sign per seat, in the table's current seat order. A dash
    // means the player has no distance there, so "0-" is distance 0 for the first seat and none
    // for the second.
    const auto lanes = [&table] {
        std::string text;
        for (std::size_t tile = 0; tile < 3; ++tile) {
            const auto distances = table.Read(tile).DistanceToPlayer;
            for (const Logic::Player* player : table.Players) {
                const std::int32_t* distance = distances.Find(player);
                text += distance ? std::to_string(*distance) : "-";
            }
            text += " ";
        }
        return text;
    };
    // The first seat keeps its player and its 0, 1, 2. The second goes from b to c, which must not
    // inherit the 7s that were stored for b.
    table.SetPlayers({&a, &c});
    EXPECT_EQ(lanes(), "0- 1- 2- ");
    table.SetToPlayer(2, &c, 5);
    // Coming back does not restore anything: b reads none although it had distances before, while
    // c stays in the second seat and keeps its 5.
    table.SetPlayers({&b, &c});
    EXPECT_EQ(lanes(), "-- -- -5 ");
    table.SetPlayers({&b, &c, &a});
    EXPECT_EQ(lanes(), "--- --- -5- ");
    table.SetToPlayer(0, &a, 9);
    // Staying means the same seat, not merely being among the players. Both c and a are still
    // present but have moved, so their 5 and 9 are gone too.
    table.SetPlayers({&c, &a, &b});
    EXPECT_EQ(lanes(), "--- --- --- ");
}

// A source whose start corner lies in the road area of an earlier seat: when only the later seat walks again,
// its walk must still find that corner taken.
TEST_F(AreaManagerTest, AWalkAgainFindsTheStartCornerAnEarlierSeatTook) {
    Logic::MapGrid& grid = Board(R"(
        H0 G0 G0 B1 G1 G1
        G0 G0 G0 G1 G1 G1
    )");
    Logic::MapCorner& start = *At(3, 0).GetCorner(Logic::Grid::GridCornerDirection::SouthWest);
    // It and the corners next to it are seat 0's, so that seat 0's network reaches it.
    TileInfo::SetCornerOwner(start, &Seat(0));
    for (const auto& [direction, edge] : start.ConnectedEdges())
        TileInfo::SetCornerOwner(edge->GetOppositeCorner(start), &Seat(0));
    Areas().Update();
    bool taken = false;
    for (const Logic::RoadArea& area : Areas().RoadAreas.At(&Seat(0)))
        for (const Logic::MapCorner* corner : area.Corners) taken = taken || corner == &start;
    // Guards the setup: if seat 0's network did not hold the corner, the comparison below would
    // pass without touching the case in question.
    ASSERT_TRUE(taken);
    // Seat 1 alone walks again.
    At(5, 1).SetOwner(nullptr);
    // The changed tile lies at the far end of seat 1's land, away from seat 0, so seat 0's road
    // areas are kept from the earlier pass. The corners they hold must still count as taken when
    // seat 1's barracks looks for its start.
    Areas().UpdateWithDistances();
    const std::string updated = PassesOf(Areas(), grid);
    Areas().Invalidate();
    Areas().UpdateWithDistances();
    EXPECT_EQ(updated, PassesOf(Areas(), grid));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
