/*
 * Checks a seeded map generator from its noise up to finished boards with headquarters and roads.
 * The fixture points the type providers at a small catalogue, and free helpers build bare terrain
 * and count its kinds. One seeded random source runs through the terrain, the shaping and the
 * placing of players, so the order of the draws decides the map. Boards are compared as the text
 * MapText draws of them, and some tests compare the random sources as well, which catches an extra
 * draw even where the boards look alike. The last test holds one whole board as text.
 */
#include "board/MapGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "board/MapText.h"
#include "board/Player.h"
#include "board/RoadGeneration/RoadPreview.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Tiles::TileTypeId;
using Players = std::vector<std::unique_ptr<Player>>;

// The types that have a terrain generator. The first test expects GoldRush, Arctic and Volcanic to
// be refused at the same sizes.
constexpr GameMapType GeneratedTypes[] = {GameMapType::Plains, GameMapType::Islands, GameMapType::Continent};
constexpr GameMapSize Sizes[] = {GameMapSize::Tiny, GameMapSize::Medium, GameMapSize::Huge,
                                 GameMapSize::Small, GameMapSize::Large};

// The terrain and headquarters types and the two unit types the generator writes, nothing else.
class MapGeneratorTest : public ::testing::Test {
  protected:
    // Runs once for the suite. The folder is set before the resets, so that types held from an
    // earlier suite do not carry over and the mapgen fixtures take their place.
    static void SetUpTestSuite() {
        ResourcesFolder::SetPath(std::filesystem::path(KESTRUNE_FIXTURES_DIR) / "mapgen");
        Tiles::TileTypeProvider::Reset();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Reset();
    }
    // Undoes the setup, so that later suites in the same process do not work with this small
    // catalogue.
    static void TearDownTestSuite() {
        Tiles::TileTypeProvider::Reset();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Reset();
        ResourcesFolder::ResetPath();
    }

    // Index equals the position in the list, which is the digit a headquarters shows in the drawn
    // map. Tribes alternate, so with two or more players both occur.
    static Players MakePlayers(int count) {
        Players players;
        for (int i = 0; i < count; ++i) {
            players.push_back(std::make_unique<Player>());
            players.back()->Index = i;
            players.back()->Tribe = i % 2 == 0 ? Tribe::Viking : Tribe::Asian;
        }
        return players;
    }

    // The players are declared before the grid and so outlive it, which matters because tiles
    // point to their owners. The text is drawn while both still exist, and callers can compare it
    // freely afterwards.
    static std::string Generate(GameMapType type, GameMapSize size, int seed, int playerCount,
                                bool roads = false) {
        const Players players = MakePlayers(playerCount);
        SerializableRandom random(seed);
        auto grid = MapGenerator::CreateGrid(type, size, 1.0f, random, players);
        if (roads) Grid::RoadGeneration::RoadPreview::JoinHeadquarters(*grid);
        return MapText::Draw(*grid);
    }
};

TileTypeId TypeOf(const TileInfo* tile) {
    return tile->TileType()->Id;
}

bool IsOneOf(const TileInfo* tile, std::initializer_list<TileTypeId> types) {
    for (TileTypeId type : types)
        if (TypeOf(tile) == type) return true;
    return false;
}

int Count(const std::vector<TileInfo*>& tiles, TileTypeId type) {
    int count = 0;
    // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
    for (const TileInfo* tile : tiles) count += TypeOf(tile) == type;
    return count;
}

// Builds the bare land without clearing the rim or placing players. A type without a case of its
// own falls to plains, so callers should pass only the values of GeneratedTypes.
std::unique_ptr<MapGrid> CreateTerrain(GameMapType type, int side, SerializableRandom& random) {
    switch (type) {
        case GameMapType::Islands:
            return MapGenerator::CreateIslands(side, side, 1.0f, random);
        case GameMapType::Continent:
            return MapGenerator::CreateContinent(side, side, 1.0f, random);
        default:
            return MapGenerator::CreatePlains(side, side, 1.0f, random);
    }
}

TEST_F(MapGeneratorTest, OnlyTheThreeTerrainGeneratorsAndTheTabledSizesCanBeGenerated) {
    struct Case {
        GameMapSize size;
        int side;
    };
    // The last two rows are values outside the enumeration, one above and one below it. Their side
    // is 0, which is how SideOf reports a size it has no entry for, and CanGenerate must then be
    // false for every type tried.
    const Case cases[] = {{GameMapSize::Tiny, 15},          {GameMapSize::Medium, 30},
                          {GameMapSize::Huge, 50},          {GameMapSize::Small, 25},
                          {GameMapSize::Large, 40},         {static_cast<GameMapSize>(5), 0},
                          {static_cast<GameMapSize>(-1), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapGenerator::SideOf(c.size), c.side) << static_cast<int>(c.size);
        for (GameMapType type : GeneratedTypes)
            EXPECT_EQ(MapGenerator::CanGenerate(type, c.size), c.side > 0);
        for (GameMapType type : {GameMapType::GoldRush, GameMapType::Arctic, GameMapType::Volcanic})
            EXPECT_FALSE(MapGenerator::CanGenerate(type, c.size));
    }
    const Players players = MakePlayers(2);
    SerializableRandom random(1);
    EXPECT_THROW(MapGenerator::CreateGrid(GameMapType::Arctic, GameMapSize::Tiny, 1.0f, random, players),
                 std::invalid_argument);
    EXPECT_THROW(
        MapGenerator::CreateGrid(GameMapType::Plains, static_cast<GameMapSize>(9), 1.0f, random, players),
        std::invalid_argument);
    // Both refused calls shared this source. It still equals a fresh one of seed 1, so the
    // arguments must be checked before the first draw.
    EXPECT_EQ(random, SerializableRandom(1)) << "a refused request draws nothing";
}

TEST_F(MapGeneratorTest, NoiseIsNormalisedAndTheFirstValueOnlyRaisesTheMaximum) {
    const NoiseMap map = MapGenerator::GenerateNoiseMap(20, 12, 42, 3.0f, 3, 0.25f, 2.0f, 0.0f, 0.0f);
    // Both start at the far end of the expected range, so that values on the map replace them. A
    // value outside 0 to 1 would still show up in one of the two checks below.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 12; ++y) {
            lowest = std::min(lowest, map(x, y));
            highest = std::max(highest, map(x, y));
        }
    }
    EXPECT_EQ(highest, 1.0f);
    EXPECT_GE(lowest, 0.0f);
    // A single value never becomes the minimum, so it normalises to 1, not 0.
    EXPECT_EQ(MapGenerator::GenerateNoiseMap(1, 1, 42, 3.0f, 3, 0.25f, 2.0f, 0.0f, 0.0f)(0, 0), 1.0f);
    // Without octaves every value is 0: minimum and maximum stay apart only by the first value.
    EXPECT_EQ(MapGenerator::GenerateNoiseMap(3, 3, 42, 3.0f, 0, 0.25f, 2.0f, 0.0f, 0.0f)(2, 2), 0.0f);
}

TEST_F(MapGeneratorTest, NoiseOfOneSeedRepeatsAndOfAnotherDiffers) {
    const NoiseMap a = MapGenerator::GenerateNoiseMap(15, 15, 7, 4.0f, 3, 0.25f, 2.0f, 0.0f, 0.0f);
    const NoiseMap b = MapGenerator::GenerateNoiseMap(15, 15, 7, 4.0f, 3, 0.25f, 2.0f, 0.0f, 0.0f);
    const NoiseMap c = MapGenerator::GenerateNoiseMap(15, 15, 8, 4.0f, 3, 0.25f, 2.0f, 0.0f, 0.0f);
    // Equal values at single places are allowed between two seeds, because both maps are
    // normalised to the same range. Of the 225 places more than 100 must differ.
    int differing = 0;
    for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) {
            EXPECT_EQ(a(x, y), b(x, y));
            differing += a(x, y) != c(x, y);
        }
    }
    EXPECT_GT(differing, 100);
}

TEST_F(MapGeneratorTest, SameSeedGivesTheSameMapByteForByteAndAnotherSeedAnotherMap) {
    for (GameMapType type : GeneratedTypes) {
        // The roads are included, so joining the headquarters has to be repeatable as well. The
        // neighbouring seed 2025 shows that even a small change of the seed reaches the map.
        const std::string first = Generate(type, GameMapSize::Small, 2024, 4, true);
        EXPECT_EQ(first, Generate(type, GameMapSize::Small, 2024, 4, true));
        EXPECT_NE(first, Generate(type, GameMapSize::Small, 2025, 4, true));
    }
}

TEST_F(MapGeneratorTest, RimHoldsOnlyWaterAndGrasslandAfterClearing) {
    for (GameMapType type : GeneratedTypes) {
        for (int seed = 1; seed <= 5; ++seed) {
            SerializableRandom random(seed);
            // The rim is checked on terrain without players, straight after clearing. In the full
            // generator the starts are shaped later, so this rule is only claimed for this moment.
            // With a side of 15 the last column and row are 14.
            auto grid = CreateTerrain(type, 15, random);
            MapGenerator::SanitizeGridEdge(*grid);
            for (const TileInfo* tile : grid->Tiles()) {
                const bool rim = tile->Column == 0 || tile->Row == 0 || tile->Column == 14 || tile->Row == 14;
                if (!rim) continue;
                EXPECT_TRUE(IsOneOf(tile, {TileTypeId::Water, TileTypeId::Grassland}));
            }
        }
    }
}

TEST_F(MapGeneratorTest, TerrainHasEveryKindAndContinentKeepsItsSeaAtTheRim) {
    for (GameMapType type : GeneratedTypes) {
        SerializableRandom random(11);
        auto grid = CreateTerrain(type, 50, random);
        const std::vector<TileInfo*>& tiles = grid->Tiles();
        // Plain mountains need high land and high resource noise at once, which some boards never have.
        for (TileTypeId kind :
             {TileTypeId::Water, TileTypeId::Grassland, TileTypeId::Forest, TileTypeId::Rocks,
              TileTypeId::MountainStoneUnexplored, TileTypeId::MountainGoldUnexplored})
            EXPECT_GT(Count(tiles, kind), 0) << static_cast<int>(type) << " lacks " << static_cast<int>(kind);
        // Evaluated from left to right in whole numbers: 2500 * 3 / 4 is 1875, so water must cover
        // less than three quarters of the board.
        EXPECT_LT(Count(tiles, TileTypeId::Water), 50 * 50 * 3 / 4) << static_cast<int>(type);
    }
    // A new source of the same seed, because the one in the loop has already been used up to some
    // point by the terrain drawn from it.
    SerializableRandom random(11);
    auto continent = MapGenerator::CreateContinent(50, 50, 1.0f, random);
    // At the rim m is (nearly) 1, so only a land value of at least 1.05 could be land.
    for (int c = 0; c < 50; ++c) EXPECT_EQ(TypeOf(continent->GetTileAt(c, 0)), TileTypeId::Water);
}

TEST_F(MapGeneratorTest, OnePlayerStandsInTheMiddleOnUnshapedLand) {
    for (GameMapType type : GeneratedTypes) {
        const Players players = MakePlayers(1);
        SerializableRandom random(3);
        auto grid = MapGenerator::CreateGrid(type, GameMapSize::Tiny, 1.0f, random, players);
        // A second source of the same seed rebuilds the terrain alone. Because both sources must
        // end up equal, a draw made for the single player would fail here even if it left the
        // board unchanged.
        SerializableRandom terrainRandom(3);
        auto terrain = CreateTerrain(type, 15, terrainRandom);
        MapGenerator::SanitizeGridEdge(*terrain);
        EXPECT_EQ(random, terrainRandom) << "one player draws nothing beyond the two noise seeds";
        for (const TileInfo* tile : grid->Tiles()) {
            // The side of a tiny board is 15, and 15 / 2 gives 7, the true middle. Every other
            // tile must match the bare terrain and have no owner.
            if (tile->Column == 7 && tile->Row == 7) {
                EXPECT_EQ(TypeOf(tile), TileTypeId::Headquarters);
                EXPECT_EQ(tile->Owner(), players[0].get());
                continue;
            }
            EXPECT_EQ(TypeOf(tile), TypeOf(terrain->GetTileAt(tile->Column, tile->Row)));
            EXPECT_EQ(tile->Owner(), nullptr);
        }
    }
}

// Places the players step by step as the generator does, checking every start right after its shaping
// (a later neighbour's shaping may change the land again), then checks that the generator built that map.
TEST_F(MapGeneratorTest, EveryPlayerGetsAHeadquartersAndAShapedStart) {
    // Three types, five sizes, five player counts and four seeds make 300 boards, each built once
    // by hand and once by the generator.
    for (GameMapType type : GeneratedTypes) {
        const bool islands = type == GameMapType::Islands;
        for (GameMapSize size : Sizes) {
            const int side = MapGenerator::SideOf(size);
            for (int playerCount = 2; playerCount <= 6; ++playerCount) {
                for (int seed : {1, 77, 4096, 123456789}) {
                    SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(type) << " side " << side
                                                      << " players " << playerCount << " seed " << seed);
                    const Players players = MakePlayers(playerCount);
                    SerializableRandom random(seed);
                    auto grid = CreateTerrain(type, side, random);
                    MapGenerator::SanitizeGridEdge(*grid);
                    // One draw turns the whole ring of players, and it comes after the terrain and
                    // before the first start is shaped. Moving it would shift the later draws and
                    // give another map.
                    const double t = random.NextDouble();
                    for (int i = 0; i < playerCount; ++i) {
                        // The players stand at equal angles on a circle around the middle. With
                        // side 15 the middle is 7 and the radius 15 / 3 = 5, so for t = 0 and four
                        // players the first stands at (7, 12) and the second at (12, 7).
                        // Truncation pulls an offset towards the middle. Keep the grouping of the
                        // formula, since another rounding could move a start by a tile.
                        const double angle =
                            2.0 * (t * std::numbers::pi) + (2.0 * std::numbers::pi / playerCount) * i;
                        const int x = side / 2 + static_cast<int>(std::trunc(std::sin(angle) * (side / 3)));
                        const int y = side / 2 + static_cast<int>(std::trunc(std::cos(angle) * (side / 3)));
                        // The headquarters comes first and the land around it is shaped second.
                        // Only the shaping is given the random source, so it is the step whose
                        // draws affect the players that follow.
                        MapGenerator::PlaceTownCenter(*grid, x, y, *players[i]);
                        MapGenerator::PreparePlayerStart(random, *grid, x, y, type);

                        const TileInfo& home = *grid->GetTileAt(x, y);
                        EXPECT_EQ(TypeOf(&home), TileTypeId::Headquarters);
                        EXPECT_EQ(home.Owner(), players[i].get());
                        EXPECT_TRUE(home.IsVisibleTo(players[i].get()));
                        EXPECT_EQ(home.ConstructionTribe, players[i]->Tribe);
                        // An assertion rather than an expectation, because the next line reads the
                        // first unit and must not run on an empty list. The three units are one
                        // general in front and two soldiers.
                        ASSERT_EQ(home.CurrentLandUnits().Count(), 3u);
                        EXPECT_EQ(home.CurrentLandUnits()[0].Type->Id, UnitTypeId::General);
                        EXPECT_EQ(home.CurrentLandUnits().CountOf(UnitTypeId::Soldier), 2);

                        for (const TileInfo* tile : home.Neighbors())
                            EXPECT_FALSE(IsOneOf(
                                tile, {TileTypeId::MountainUnexplored, TileTypeId::MountainStoneUnexplored,
                                       TileTypeId::MountainGoldUnexplored}));
                        // The water count is exact while forest and rocks are lower bounds: the
                        // shaping has to leave a single water tile here, but the land may bring
                        // more of the other two.
                        const auto l2 = grid->GetNeighbors(home, 2);
                        EXPECT_EQ(Count(l2, TileTypeId::Water), 1);
                        EXPECT_GE(Count(l2, TileTypeId::Forest), 4);
                        EXPECT_GE(Count(l2, TileTypeId::Rocks), 2);
                        // Gold lies one step closer on islands. Each gold mountain the lookup
                        // returns must be at exactly this distance, so one found nearer to the
                        // headquarters fails the test, and at least one must exist.
                        const int goldDistance = islands ? 3 : 4;
                        int gold = 0;
                        for (const TileInfo* tile : grid->GetNeighbors(home, goldDistance)) {
                            if (TypeOf(tile) != TileTypeId::MountainGoldUnexplored) continue;
                            ++gold;
                            EXPECT_EQ(MapGrid::GetDistance(home, *tile), goldDistance);
                        }
                        EXPECT_GE(gold, 1);
                    }
                    const std::string stepwise = MapText::Draw(*grid);

                    // New players, because the first set already owns and sees tiles of the other
                    // grid. Their indexes are the same, so both boards draw the same digits.
                    const Players again = MakePlayers(playerCount);
                    SerializableRandom generatorRandom(seed);
                    auto generated = MapGenerator::CreateGrid(type, size, 1.0f, generatorRandom, again);
                    EXPECT_EQ(MapText::Draw(*generated), stepwise);
                    EXPECT_EQ(generatorRandom, random) << "the generator draws exactly as placed here";
                }
            }
        }
    }
}

// A change in the noise, the draw order, the shaping or the roads shows here first.
TEST_F(MapGeneratorTest, TinyPlainsOfSeedOneLooksAsPinned) {
    // The line break right after the opening bracket belongs to the text: it is the empty line for
    // edges on the northern rim. The headquarters follow the ring around (7, 7): H0 stands at (8,
    // 3), H1 at (3, 6), H2 at (6, 11) and H3 at (11, 8), each offset being the one before it
    // turned by a quarter.
    const std::string pinned = R"(
    ..    ..    ..    ..    ..    ~~    ..
 .. .. .. .. .. .. .. .. .. .. .. ~~ ~~ .. ..
 .. .. .. .. .. TT .. ^s .. .. .. .. ~~ TT ..
 .. .. .. .. .. TT ^s ^^ .. .. .. .. oo TT ..
 .. TT .. .. .. .. ^^ .. .. .. .. .. oo TT ..
 .. TT TT .. .. .. TT .. .. .. TT .. .. TT ..
 .. ^$ TT .. .. .. TT .. .. .. TT .. .. ^s ..
 .. ^^ TT .. .. .. .. .. H0 .. .. .. .. ^^ ..
 .. .. TT TT .. oo .. .. .. .. .. .. .. TT ..
 .. .. .. TT .. oo ~~ ###oo .. TT .. .. TT ..
 .. .. .. .. ## oo ###oo oo ^$ TT .. .. .. ..
 ~~ .. .. ###TT####oo oo TT ^^ ^s .. .. .. ..
 ~~ .. ..#H1 TT ^s oo TT TT TT ^^ TT .. oo ..
 ~~ .. ..### oo ^^ ^s TT ^s TT ^s TT oo oo ..
 ~~ .. .. TT### .. ^^ TT ^^ .. ^^ .. oo TT ..
 ~~ .. ~~ TT TT#.. ^s TT .. .. .. .. .. TT ..
 ~~ .. ~~ TT TT#.. ^^ TT .. ~~ ## H3 .. .. ..
 .. .. TT TT ..#.. oo TT .. ###TT#.. oo .. ..
 .. TT TT .. ..#.. oo .. ###.. TT .. oo .. ..
 .. TT TT .. ~~### .. ###.. .. TT .. .. .. ~~
 .. oo TT .. ~~ ~~#..#TT .. .. TT .. .. .. ~~
 .. oo TT .. .. ~~#..#TT .. .. TT .. .. .. ..
 .. .. TT .. .. ..####TT .. .. TT .. .. .. ..
 .. .. .. .. oo ..#H2 TT .. .. .. .. .. .. ..
 .. .. .. ^s oo ..#.. .. .. .. .. oo .. TT ..
 .. .. TT ^^ ^s .. TT .. TT .. oo oo .. TT ..
 .. .. TT TT ^^ .. TT oo TT .. oo TT .. .. ..
 .. .. ^$ TT ^s .. oo oo .. .. .. TT .. .. ..
 .. ~~ ^^ .. ^^ .. oo .. .. .. .. .. .. .. ..
 ~~ ~~ .. .. .. .. .. .. .. .. .. .. ~~ .. ..
 ~~    ..    ..    ..    ..    ..    ~~    ..
)";
    EXPECT_EQ(Generate(GameMapType::Plains, GameMapSize::Tiny, 1, 4, true), pinned);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
