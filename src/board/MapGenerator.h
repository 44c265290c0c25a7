// Builds the board of a new game: terrain from two fractal noise maps, a cleared rim, and every player's
// headquarters on a ring around the centre with its start shaped so that every player starts alike.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/GameMapSize.h"
#include "board/GameMapType.h"
#include "board/Grid.h"
#include "board/SerializableRandom.h"

namespace Tremvoll::Kestrune::Logic {

class Player;
class TileInfo;

using MapGrid = Grid::Grid<TileInfo>;

// Noise values indexed [column, row], each in [0, 1] once normalised.
class NoiseMap {
  public:
    NoiseMap(int width, int height)
        : width_(width), height_(height), values_(static_cast<std::size_t>(width) * height, 0.0f) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    float& operator()(int x, int y) { return values_[Index(x, y)]; }
    float operator()(int x, int y) const { return values_[Index(x, y)]; }

  private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x) * height_ + y; }

    int width_;
    int height_;
    std::vector<float> values_;
};

class MapGenerator {
  public:
    // Columns (= rows) of a map size; 0 for a value outside the table.
    static int SideOf(GameMapSize size);
    // Whether a map of this type and size can be generated: Plains, Islands and Continent at a size of the
    // table. A game description that fails it is refused before the generator is asked.
    static bool CanGenerate(GameMapType type, GameMapSize size);

    // The whole board of a new game. Draws from `random` only, in a fixed order: the two noise seeds, the
    // start angle (more than one player), then one draw per pick of every player's start shaping.
    // Throws std::invalid_argument when CanGenerate refuses the type and size.
    static std::unique_ptr<MapGrid> CreateGrid(GameMapType type, GameMapSize size, float TileSize,
                                               SerializableRandom& random,
                                               const std::vector<std::unique_ptr<Player>>& players);

    static std::unique_ptr<MapGrid> CreatePlains(int width, int height, float size,
                                                 SerializableRandom& random);
    static std::unique_ptr<MapGrid> CreateIslands(int width, int height, float size,
                                                  SerializableRandom& random);
    static std::unique_ptr<MapGrid> CreateContinent(int width, int height, float size,
                                                    SerializableRandom& random);

    static NoiseMap GenerateNoiseMap(int width, int height, std::int32_t seed, float scale, int octaves,
                                     float persistance, float lacunarity, float offsetx, float offsety);

    // Every rim tile that is not water becomes grassland.
    static void SanitizeGridEdge(MapGrid& grid);
    static void SanitizeEdgeTile(TileInfo& tile);

    static void PlacePlayers(MapGrid& grid, const std::vector<std::unique_ptr<Player>>& players,
                             SerializableRandom& random, GameMapType type);
    static void PlaceTownCenter(MapGrid& grid, int x, int y, Player& player);
    static void PreparePlayerStart(SerializableRandom& r, MapGrid& grid, int x, int y, GameMapType type);
};

}  // namespace Tremvoll::Kestrune::Logic
