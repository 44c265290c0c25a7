/*
 * Builds a new game's board in three stages: terrain, rim, players. The generator for the map type
 * turns two noise values per tile into a tile type, then the rim is cleared, then headquarters are
 * placed and the tiles around them reshaped. The stages share one grid and later ones overwrite
 * earlier ones, so their order decides the result. One SerializableRandom runs through them, so
 * adding, dropping or moving a draw changes the board a seed produces.
 */
#include "board/MapGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>

#include "board/PerlinNoise.h"
#include "board/Player.h"
#include "board/TileInfo.h"
#include "board/TileTypeExtension.h"
#include "board/TileTypeProvider.h"
#include "board/UnitList.h"
#include "board/UnitTypeId.h"

namespace Tremvoll::Kestrune::Logic {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Tiles::TileTypeId;
using TileList = std::vector<TileInfo*>;

namespace {

// The three octaves weigh 1, 0.25 and 0.0625 and sample at 1, 2 and 4 times the base frequency:
// the first sets the broad shapes, the others add detail.
constexpr int Octaves = 3;
constexpr float Persistance = 0.25f;
constexpr float Lacunarity = 2.0f;
constexpr float ResourceScale = 2.0f;

using Types = std::span<const TileTypeId>;
constexpr TileTypeId Mountains[] = {TileTypeId::MountainUnexplored, TileTypeId::MountainStoneUnexplored,
                                    TileTypeId::MountainGoldUnexplored};
constexpr TileTypeId WaterType[] = {TileTypeId::Water};
constexpr TileTypeId GrasslandType[] = {TileTypeId::Grassland};
constexpr TileTypeId GoldType[] = {TileTypeId::MountainGoldUnexplored};
constexpr TileTypeId HeadquartersType[] = {TileTypeId::Headquarters};
constexpr TileTypeId WaterOrForest[] = {TileTypeId::Water, TileTypeId::Forest};
constexpr TileTypeId WaterForestOrRocks[] = {TileTypeId::Water, TileTypeId::Forest, TileTypeId::Rocks};
constexpr TileTypeId PlainMountains[] = {TileTypeId::MountainUnexplored, TileTypeId::MountainStoneUnexplored};

// Land noise a and resource noise b pick the terrain once the water and band limits of the map type are
// known.
TileTypeId TerrainOf(float a, float b, bool water, float grassBand, float forestBand) {
    // The first match wins: water beats both bands, and b matters on grass and above the forest
    // band. On plains a = 0.65 gives forest whatever b is, while a = 0.8 with b = 0.5 gives a
    // stone mountain.
    if (water) return TileTypeId::Water;
    if (a < grassBand) return b < 0.2f ? TileTypeId::Rocks : TileTypeId::Grassland;
    if (a < forestBand) return TileTypeId::Forest;
    if (b < 0.4f) return TileTypeId::MountainGoldUnexplored;
    if (b < 0.8f) return TileTypeId::MountainStoneUnexplored;
    return TileTypeId::MountainUnexplored;
}

TileTypeId PlainsTerrain(float a, float b) {
    return TerrainOf(a, b, a < 0.25f, 0.6f, 0.7f);
}

TileTypeId IslandsTerrain(float a, float b) {
    // The square root puts the shoreline at a = 0.75 * 0.75 = 0.5625, so more than half of the
    // noise range is sea.
    return TerrainOf(a, b, std::sqrt(static_cast<double>(a)) < 0.75, 0.7f, 0.8f);
}

// The sea closes in towards the rim: m grows from 0 at the centre to 1 at the rim.
TileTypeId ContinentTerrain(float a, float b, int c, int r, int width, int height) {
    const float e = std::max(std::abs(static_cast<float>(c) / static_cast<float>(width) - 0.5f),
                             std::abs(static_cast<float>(r) / static_cast<float>(height) - 0.5f));
    // Halfway to the rim e is 0.25, edge 0.5 and m 0.25: water lies below a = 0.3, grassland below
    // 0.575, forest below 0.675. In column 0 m is 1 and the water limit 1.05, above any normalised
    // a, so that column is all sea.
    const float edge = std::min(2.0f * e, 1.0f);
    const float m = edge * edge;
    return TerrainOf(a, b, a < m + 0.05f, 0.3f * m + 0.5f, 0.3f * m + 0.6f);
}

template <class Classify>
std::unique_ptr<MapGrid> CreateTerrain(int width, int height, float size, SerializableRandom& random,
                                       float landScale, Classify classify) {
    // These two draws are the terrain's whole use of random, as each noise map runs its own
    // generator. They are separate statements because C++ does not fix the order in which function
    // arguments are evaluated.
    const std::int32_t landSeed = random.Next();
    const std::int32_t resourceSeed = random.Next();
    const NoiseMap land = MapGenerator::GenerateNoiseMap(width, height, landSeed, landScale, Octaves,
                                                         Persistance, Lacunarity, 0, 0);
    const NoiseMap resources = MapGenerator::GenerateNoiseMap(width, height, resourceSeed, ResourceScale,
                                                              Octaves, Persistance, Lacunarity, 0, 0);
    auto grid = MapGrid::Create(width, height, size);
    for (TileInfo* tile : grid->Tiles()) {
        const int c = tile->Column;
        const int r = tile->Row;
        TileTypeExtension::SetTileType(tile, classify(land(c, r), resources(c, r), c, r));
    }
    return grid;
}

// Keeps the order of tiles, so the same board offers a later pick the same list.
TileList Without(const TileList& tiles, const TileList& removed) {
    TileList kept;
    for (TileInfo* tile : tiles)
        if (std::find(removed.begin(), removed.end(), tile) == removed.end()) kept.push_back(tile);
    return kept;
}

int CountOfType(const TileList& tiles, TileTypeId type) {
    return static_cast<int>(TileTypeExtension::OfType(tiles, Types(&type, 1)).size());
}

}  // namespace

int MapGenerator::SideOf(GameMapSize size) {
    switch (size) {
        case GameMapSize::Tiny:
            return 15;
        case GameMapSize::Medium:
            return 30;
        case GameMapSize::Huge:
            return 50;
        case GameMapSize::Small:
            return 25;
        case GameMapSize::Large:
            return 40;
    }
    // Reached for a number that names no size; CanGenerate turns the 0 into a refusal.
    return 0;
}

bool MapGenerator::CanGenerate(GameMapType type, GameMapSize size) {
    const bool hasGenerator =
        type == GameMapType::Plains || type == GameMapType::Islands || type == GameMapType::Continent;
    return hasGenerator && SideOf(size) > 0;
}

std::unique_ptr<MapGrid> MapGenerator::CreateGrid(GameMapType type, GameMapSize size, float TileSize,
                                                  SerializableRandom& random,
                                                  const std::vector<std::unique_ptr<Player>>& players) {
    if (!CanGenerate(type, size))
        throw std::invalid_argument("no map generator for map type " +
                                    std::to_string(static_cast<int>(type)) + " and size " +
                                    std::to_string(static_cast<int>(size)));
    const int side = SideOf(size);
    std::unique_ptr<MapGrid> grid;
    switch (type) {
        case GameMapType::Islands:
            grid = CreateIslands(side, side, TileSize, random);
            break;
        case GameMapType::Continent:
            grid = CreateContinent(side, side, TileSize, random);
            break;
        // Plains alone arrives here, since CanGenerate has refused the remaining types.
        default:
            grid = CreatePlains(side, side, TileSize, random);
            break;
    }
    // The rim must be cleared before players are placed. On a Tiny board the centre is 7 and the
    // offset at most 5, so tiles shaped for a start can lie on the rim; clearing it afterwards
    // would turn their forest, rocks or gold into grassland.
    SanitizeGridEdge(*grid);
    PlacePlayers(*grid, players, random, type);
    return grid;
}

std::unique_ptr<MapGrid> MapGenerator::CreatePlains(int width, int height, float size,
                                                    SerializableRandom& random) {
    return CreateTerrain(width, height, size, random, 3.0f,
                         [](float a, float b, int, int) { return PlainsTerrain(a, b); });
}

std::unique_ptr<MapGrid> MapGenerator::CreateIslands(int width, int height, float size,
                                                     SerializableRandom& random) {
    return CreateTerrain(width, height, size, random, 4.0f,
                         [](float a, float b, int, int) { return IslandsTerrain(a, b); });
}

std::unique_ptr<MapGrid> MapGenerator::CreateContinent(int width, int height, float size,
                                                       SerializableRandom& random) {
    return CreateTerrain(width, height, size, random, 3.0f, [width, height](float a, float b, int c, int r) {
        return ContinentTerrain(a, b, c, r, width, height);
    });
}

// Sums the octaves for each tile, then stretches the sums to [0, 1]. The offsets come from a
// generator seeded here, so the caller's random sequence is untouched.
NoiseMap MapGenerator::GenerateNoiseMap(int width, int height, std::int32_t seed, float scale, int octaves,
                                        float persistance, float lacunarity, float offsetx, float offsety) {
    SerializableRandom prng(seed);
    std::vector<float> offsetX(static_cast<std::size_t>(std::max(octaves, 0)));
    std::vector<float> offsetY(offsetX.size());
    for (std::size_t i = 0; i < offsetX.size(); ++i) {
        offsetX[i] = static_cast<float>(prng.Next(-100000, 100000)) + offsetx;
        offsetY[i] = static_cast<float>(prng.Next(-100000, 100000)) + offsety;
    }
    // Keeps the division below from meeting a scale of zero or less.
    scale = std::max(scale, 0.0001f);

    NoiseMap map(width, height);
    float maxNoise = std::numeric_limits<float>::lowest();
    float minNoise = std::numeric_limits<float>::max();
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float amplitude = 1.0f;
            float frequency = 1.0f;
            float value = 0.0f;
            for (std::size_t i = 0; i < offsetX.size(); ++i) {
                // Measuring from the centre makes a change of scale zoom around the middle of the
                // map, not its corner.
                const float sampleX = (static_cast<float>(x) - halfWidth) / scale * frequency + offsetX[i];
                const float sampleY = (static_cast<float>(y) - halfHeight) / scale * frequency + offsetY[i];
                value += (2.0f * PerlinNoise::Noise(sampleX, sampleY) - 1.0f) * amplitude;
                amplitude *= persistance;
                frequency *= lacunarity;
            }
            // The first value only raises the maximum; maps are pinned to this.
            if (value > maxNoise)
                maxNoise = value;
            else if (value < minNoise)
                minNoise = value;
            map(x, y) = value;
        }
    }

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float& value = map(x, y);
            // The clamp is needed because a value that raised the maximum was not tried as the
            // minimum. With sums -0.5, 0.3 and -0.2 the minimum is -0.2, so the first gives -0.3 /
            // 0.5 = -0.6 and becomes 0. Equal limits, as on a flat map, would divide by zero.
            value = minNoise == maxNoise ? 0.0f
                                         : std::clamp((value - minNoise) / (maxNoise - minNoise), 0.0f, 1.0f);
        }
    }
    return map;
}

void MapGenerator::SanitizeGridEdge(MapGrid& grid) {
    for (TileInfo* tile : grid.Tiles()) {
        const bool onRim = tile->Row == 0 || tile->Row == grid.Rows() - 1 || tile->Column == 0 ||
                           tile->Column == grid.Columns() - 1;
        if (onRim) SanitizeEdgeTile(*tile);
    }
}

void MapGenerator::SanitizeEdgeTile(TileInfo& tile) {
    if (tile.TileType()->Id != TileTypeId::Water)
        TileTypeExtension::SetTileType(&tile, TileTypeId::Grassland);
}

void MapGenerator::PlacePlayers(MapGrid& grid, const std::vector<std::unique_ptr<Player>>& players,
                                SerializableRandom& random, GameMapType type) {
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    // A lone player gets the centre without a random draw and without start shaping.
    if (players.size() == 1) {
        PlaceTownCenter(grid, columns / 2, rows / 2, *players.front());
        return;
    }
    const double t = random.NextDouble();
    const double n = static_cast<double>(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        // The starts lie 360 / n degrees apart, all turned by t. With four players on 30 columns
        // and t = 0.125 the first stands at 45 degrees, x = 15 + 7 = 22; the third at 225 degrees
        // has -7.07 cut to -7, so x = 8.
        const double angle =
            2.0 * (t * std::numbers::pi) + (2.0 * std::numbers::pi / n) * static_cast<double>(i);
        // Truncated towards zero, as the start positions have always been placed.
        const int x = columns / 2 + static_cast<int>(std::sin(angle) * static_cast<double>(columns / 3));
        const int y = rows / 2 + static_cast<int>(std::cos(angle) * static_cast<double>(rows / 3));
        PlaceTownCenter(grid, x, y, *players[i]);
        PreparePlayerStart(random, grid, x, y, type);
    }
}

void MapGenerator::PlaceTownCenter(MapGrid& grid, int x, int y, Player& player) {
    // The position must lie on the board; PlacePlayers moves at most a third of the side from the
    // centre.
    TileInfo& tile = *grid.GetTileAt(x, y);
    tile.ConstructionTribe = player.Tribe;
    TileTypeExtension::SetTileType(&tile, TileTypeId::Headquarters);
    tile.SetOwner(&player);
    tile.SetVisibility(&player);
    tile.CurrentLandUnits().Create(UnitTypeId::General);
    tile.CurrentLandUnits().Create(UnitTypeId::Soldier);
    tile.CurrentLandUnits().Create(UnitTypeId::Soldier);
}

void MapGenerator::PreparePlayerStart(SerializableRandom& r, MapGrid& grid, int x, int y, GameMapType type) {
    TileInfo& home = *grid.GetTileAt(x, y);
    const bool islands = type == GameMapType::Islands;
    // The l lists reach up to their distance; the r lists hold the outermost ring alone.
    const TileList& ring1 = home.Neighbors();
    const TileList l2 = grid.GetNeighbors(home, 2);
    const TileList r2 = Without(l2, ring1);
    const TileList l3 = grid.GetNeighbors(home, 3);
    const TileList r3 = Without(l3, l2);
    const TileList l4 = grid.GetNeighbors(home, 4);
    TileList r4;
    for (TileInfo* tile : l4)
        if (MapGrid::GetDistance(home, *tile) > 3) r4.push_back(tile);
    // Islands get their gold one ring closer: none within 2 tiles and some at 3, against none
    // within 3 and some at 4 elsewhere.
    const TileList& goldFree = islands ? l2 : l3;
    const TileList& goldSearch = islands ? l3 : l4;
    const TileList& goldRing = islands ? r3 : r4;

    // Neighbouring gold becomes grassland with the other mountains before the remaining near gold
    // turns to forest, and both happen before forests are counted. With all near water removed
    // first, the tile picked below is the start's one water tile within two tiles.
    TileTypeExtension::SetTileType(TileTypeExtension::OfType(l2, WaterType), TileTypeId::Grassland);
    TileTypeExtension::SetTileType(TileTypeExtension::OfType(ring1, Mountains), TileTypeId::Grassland);
    TileTypeExtension::SetTileType(TileTypeExtension::OfType(goldFree, GoldType), TileTypeId::Forest);

    TileList water = TileTypeExtension::OfType(r2, GrasslandType);
    if (water.empty()) water = r2;
    TileTypeExtension::SetTileType(TileTypeExtension::Pick(water, r), TileTypeId::Water);

    const int forests = CountOfType(l2, TileTypeId::Forest);
    // Tops up to four and leaves a surplus alone: one forest means three picks. Candidates are
    // gathered anew each pass because the last pick changed a tile. The fallback skips water and
    // forest, so it neither undoes the water tile nor picks a forest already counted.
    for (int i = forests; i < 4; ++i) {
        TileList candidates = TileTypeExtension::OfType(l2, GrasslandType);
        if (candidates.empty()) candidates = TileTypeExtension::NotOfType(r2, WaterOrForest);
        TileTypeExtension::SetTileType(TileTypeExtension::Pick(candidates, r), TileTypeId::Forest);
    }

    // Counted after the forests, whose fallback may have replaced rocks. This fallback spares
    // forests too, so adding rocks cannot undo them.
    const int rocks = CountOfType(l2, TileTypeId::Rocks);
    if (rocks <= 1) {
        for (int i = rocks; i < 2; ++i) {
            TileList candidates = TileTypeExtension::OfType(l2, GrasslandType);
            if (candidates.empty()) candidates = TileTypeExtension::NotOfType(r2, WaterForestOrRocks);
            TileTypeExtension::SetTileType(TileTypeExtension::Pick(candidates, r), TileTypeId::Rocks);
        }
    }

    // Gold was cleared from goldFree, so gold found here lies in goldRing and the start needs no
    // further draw. Otherwise one ring tile becomes gold, a mountain if there is one, and no
    // headquarters is replaced.
    if (!TileTypeExtension::NoneOfType(goldSearch, TileTypeId::MountainGoldUnexplored)) return;
    const TileList candidates = TileTypeExtension::NotOfType(goldRing, HeadquartersType);
    const TileList preferred = TileTypeExtension::OfType(candidates, PlainMountains);
    TileTypeExtension::SetTileType(TileTypeExtension::Pick(preferred.empty() ? candidates : preferred, r),
                                   TileTypeId::MountainGoldUnexplored);
}

}  // namespace Tremvoll::Kestrune::Logic
