// The board: a rectangle of flat-topped hexagonal tiles with their shared corners and edges. The grid owns
// every tile, corner and edge; the rules refer to them by pointer for the life of the grid.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "board/ArgumentOutOfRangeError.h"
#include "board/GridCorner.h"
#include "board/GridCreationHelper.h"
#include "board/GridEdge.h"
#include "board/GridHelper.h"
#include "board/GridNeighborOffsets.h"
#include "board/GridTile.h"
#include "board/ReadBoundedInteger.h"
#include "board/SerializableRandom.h"
#include "core/DataContainer.h"
#include "core/DataFormatError.h"
#include "core/Json.h"

namespace Tremvoll::Kestrune::Logic::Grid {

// T is the game's tile (TileInfo), or a test's own tile; it derives from GridTile<T> and is creatable
// without arguments.
template <class T>
class Grid {
  public:
    using Tile = T;
    using Corner = GridCorner<T>;
    using Edge = GridEdge<T>;
    // Absent functions let every edge pass and give every edge the cost 1.
    using PassableFunc = std::function<bool(const Edge&)>;
    using CostFunc = std::function<float(const Edge&, Player*)>;

    static constexpr std::int32_t ReachedKeyLimit = 1 << 30;
    // Bounds of a loaded record's sides: generated maps are 15 to 50 tiles a side.
    static constexpr std::int32_t MinRecordSide = 1;
    static constexpr std::int32_t MaxRecordSide = 64;

    Grid() {
        static_assert(std::is_base_of_v<GridTile<T>, T>, "a grid tile derives from GridTile<itself>");
        static_assert(std::is_default_constructible_v<T>, "a grid tile is creatable without arguments");
    }
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    static std::unique_ptr<Grid> Create(int columns, int rows, float size) {
        auto grid = std::make_unique<Grid>();
        grid->Setup(columns, rows, size);
        return grid;
    }

    // Builds tiles, corners and edges; their creation order is part of the rules (road generation breaks
    // ties by it). A grid set up again loses its former elements.
    void Setup(int columns, int rows, float size);
    // Setup's tiles alone, for a board read only to be copied into a present one; CompleteSetup adds the
    // corners, edges and neighbour lists.
    void SetupTiles(int columns, int rows, float size);
    void CompleteSetup();
    bool HasCorners() const { return !corners_.empty() || tiles_.empty(); }

    // Column by column: the tile at (column, row) has index row + column x Rows.
    const std::vector<T*>& Tiles() const { return tiles_; }
    // In creation order.
    const std::vector<Corner*>& Corners() const { return corners_; }
    const std::vector<Edge*>& Edges() const { return edges_; }

    std::int32_t Columns() const { return columns_; }
    std::int32_t Rows() const { return rows_; }
    // Distance from a tile's centre to its corners.
    float Size() const { return size_; }

    // Even columns sit half a row further south.
    static bool IsColumnIndented(int column) { return column % 2 == 0; }

    T* GetTileAt(int column, int row) const {
        if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return nullptr;
        return tiles_[static_cast<std::size_t>(row) + static_cast<std::size_t>(column) * rows_];
    }

    // The tiles at hex distance 1 to `distance` (at most 9): ring by ring, each ring in the order of its
    // offset table, positions outside the grid skipped. Empty for a distance of 0 or less.
    std::vector<T*> GetNeighbors(const T& tile, int distance) const;

    static int GetDistance(const T& from, const T& to) {
        return GridHelper::GetDistance(from.Column, from.Row, to.Column, to.Row);
    }

    // Every corner other than `start` whose cheapest path over passable edges costs at most `distance`, in
    // the order first reached; each keeps its cheapest cost in GetNeighborsDistance until the next search.
    // The cost function is asked with the owner of the start corner for every edge.
    std::vector<Corner*> GetNeighbors(Corner& start, float distance, const PassableFunc& passableFunc = {},
                                      const CostFunc& costFunc = {});
    // The same search into `result`, which it empties first, so that a caller can keep its buffer.
    void GetNeighbors(std::vector<Corner*>& result, Corner& start, float distance,
                      const PassableFunc& passableFunc = {}, const CostFunc& costFunc = {});

    void IncrementCurrentReachedKey();
    std::int32_t CurrentReachedKey() const { return currentReachedKey_; }

    // The saved record: "Columns", "Rows", then "Tiles", each tile's own record in index order. Corners,
    // edges and variations are not stored: set-up rebuilds them.
    DataContainer Serialize() const requires JsonRecord<T>;
    // The same record written straight as text, each tile writing its own.
    void Serialize(Json::Writer& out) const requires requires(const T& tile, Json::Writer& w) {
        tile.Serialize(w);
    };
    // Sets the grid up with Size 1 whatever was saved and reads every tile from its record. Sides outside
    // 1 to 64, a "Tiles" list of any length but Columns x Rows, an element that is no record, or a tile
    // whose record names a cell other than its place in the list throw DataFormatError.
    void Deserialize(const DataContainer& values) requires JsonRecord<T> { Deserialize(values, false); }
    // With `tilesOnly`, the grid is set up with SetupTiles.
    void Deserialize(const DataContainer& values, bool tilesOnly) requires JsonRecord<T>;

  private:
    void CreateCorners(T& tile);
    void CreateEdges(T& tile);

    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    float size_ = 0.0f;
    std::int32_t currentReachedKey_ = 1;
    // The corner search's work list, kept between searches.
    std::vector<Corner*> searchWork_;

    // Deques keep every element at its address while the lists grow.
    std::deque<T> tileStore_;
    std::deque<Corner> cornerStore_;
    std::deque<Edge> edgeStore_;
    std::vector<T*> tiles_;
    std::vector<Corner*> corners_;
    std::vector<Edge*> edges_;
};

template <class T>
void Grid<T>::Setup(int columns, int rows, float size) {
    SetupTiles(columns, rows, size);
    CompleteSetup();
}

template <class T>
void Grid<T>::SetupTiles(int columns, int rows, float size) {
    if (columns < 0) throw ArgumentOutOfRangeError("columns", "columns must not be negative");
    if (rows < 0) throw ArgumentOutOfRangeError("rows", "rows must not be negative");
    tiles_.clear();
    corners_.clear();
    edges_.clear();
    tileStore_.clear();
    cornerStore_.clear();
    edgeStore_.clear();
    columns_ = columns;
    rows_ = rows;
    size_ = size;

    const float w = size + size;
    tiles_.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            T& tile = tileStore_.emplace_back();
            tile.Column = c;
            tile.Row = r;
            float y = w * 0.8660254f * static_cast<float>(r);
            if (IsColumnIndented(c)) y += w * 0.8660254f * 0.5f;
            tile.Position = Vector3(w * 0.75f * static_cast<float>(c), y, 0.0f);
            tiles_.push_back(&tile);
        }
    }
}

template <class T>
void Grid<T>::CompleteSetup() {
    for (T* tile : tiles_) {
        CreateCorners(*tile);
        CreateEdges(*tile);
    }
    for (T* tile : tiles_) tile->BuildNeighborsList();

    // Seeded alike for every grid, so a loaded grid has the variations of a new grid of its size.
    SerializableRandom random(123);
    for (Edge* edge : edges_)
        edge->RoadGenCostVariation =
            static_cast<float>((random.NextDouble() - 0.5) * 0.10000000149011612 + 1.0);
}

template <class T>
void Grid<T>::CreateCorners(T& tile) {
    for (const GridCornerDirection direction : GridHelper::GetGridCornerDirections()) {
        Corner* corner = GridCreationHelper::FindLogicalGridCorner(*this, tile, direction);
        if (!corner) {
            corner = &cornerStore_.emplace_back();
            const float theta = GridHelper::AngleFromDirection(direction);
            corner->Position =
                tile.Position + Vector3(std::cos(theta) * size_, -std::sin(theta) * size_, 0.0f);
            corner->Index = static_cast<std::int32_t>(corners_.size());
            corners_.push_back(corner);
        }
        corner->AddConnectedTile(GridHelper::OppositeCornerDirection(direction), &tile);
        tile.SetCorner(direction, corner);
    }
}

template <class T>
void Grid<T>::CreateEdges(T& tile) {
    using C = GridCornerDirection;
    struct EdgeEnds {
        C west, east, keyAtEast, keyAtWest;
    };
    // Indexed by edge direction: which of the tile's corners an edge joins, and the direction in which the
    // edge leaves each of them.
    static constexpr std::array<EdgeEnds, 6> ends{{
        {C::NorthWest, C::NorthEast, C::West, C::East},
        {C::NorthEast, C::East, C::NorthWest, C::SouthEast},
        {C::SouthEast, C::East, C::SouthWest, C::NorthEast},
        {C::SouthWest, C::SouthEast, C::West, C::East},
        {C::West, C::SouthWest, C::NorthWest, C::SouthEast},
        {C::West, C::NorthWest, C::SouthWest, C::NorthEast},
    }};
    for (const GridEdgeDirection direction : GridHelper::GetGridEdgeDirections()) {
        const T* across = GridCreationHelper::GetNeighborWithoutGraphRelations(*this, tile, direction);
        Edge* edge = across ? across->GetEdge(GridHelper::OppositeEdgeDirection(direction)) : nullptr;
        if (!edge) {
            const EdgeEnds& e = ends[static_cast<std::size_t>(direction)];
            edge = &edgeStore_.emplace_back();
            Corner* east = tile.GetCorner(e.east);
            Corner* west = tile.GetCorner(e.west);
            edge->SetEastCorner(east);
            edge->SetWestCorner(west);
            east->AddConnectedEdge(e.keyAtEast, edge);
            west->AddConnectedEdge(e.keyAtWest, edge);
            edge->Index = static_cast<std::int32_t>(edges_.size());
            edges_.push_back(edge);
        }
        tile.SetEdge(direction, edge);
        if (GridHelper::EdgeDirectionNorthSouth(direction) == GridEdgeDirectionNorthSouth::North)
            edge->SetSouthTile(&tile);
        else
            edge->SetNorthTile(&tile);
    }
}

template <class T>
std::vector<T*> Grid<T>::GetNeighbors(const T& tile, int distance) const {
    std::vector<T*> result;
    for (int ring = 1; ring <= distance; ++ring) {
        for (const GridOffset& offset : GridNeighborOffsets::GetNeighborOffset(tile.Column, ring))
            if (T* neighbor = GetTileAt(tile.Column + offset.Column, tile.Row + offset.Row))
                result.push_back(neighbor);
    }
    return result;
}

template <class T>
std::vector<GridCorner<T>*> Grid<T>::GetNeighbors(Corner& start, float distance,
                                                  const PassableFunc& passableFunc,
                                                  const CostFunc& costFunc) {
    std::vector<Corner*> result;
    GetNeighbors(result, start, distance, passableFunc, costFunc);
    return result;
}

template <class T>
void Grid<T>::GetNeighbors(std::vector<Corner*>& result, Corner& start, float distance,
                           const PassableFunc& passableFunc, const CostFunc& costFunc) {
    result.clear();
    IncrementCurrentReachedKey();
    const std::int32_t key = currentReachedKey_;
    start.GetNeighborsDistance = 0.0f;
    start.GetNeighborsReached = key;
    Player* const owner = start.Owner;

    // A corner reached again more cheaply is appended once more, so that its cheaper cost spreads on.
    std::vector<Corner*>& work = searchWork_;
    work.assign(1, &start);
    for (std::size_t next = 0; next < work.size(); ++next) {
        Corner& corner = *work[next];
        for (const auto& [direction, edge] : corner.ConnectedEdges()) {
            if (passableFunc && !passableFunc(*edge)) continue;
            const float stepCost = costFunc ? costFunc(*edge, owner) : 1.0f;
            const float d = stepCost + corner.GetNeighborsDistance;
            if (d > distance) continue;
            Corner& neighbor = edge->GetOppositeCorner(corner);
            if (neighbor.GetNeighborsReached == key) {
                if (d < neighbor.GetNeighborsDistance) {
                    neighbor.GetNeighborsDistance = d;
                    work.push_back(&neighbor);
                }
                continue;
            }
            neighbor.GetNeighborsReached = key;
            neighbor.GetNeighborsDistance = d;
            result.push_back(&neighbor);
            work.push_back(&neighbor);
        }
    }
}

template <class T>
DataContainer Grid<T>::Serialize() const requires JsonRecord<T> {
    DataList tiles;
    tiles.reserve(tiles_.size());
    for (const T* tile : tiles_) tiles.emplace_back(*tile);
    return {{"Columns", columns_}, {"Rows", rows_}, {"Tiles", std::move(tiles)}};
}

template <class T>
void Grid<T>::Serialize(Json::Writer& out) const requires requires(const T& tile, Json::Writer& w) {
    tile.Serialize(w);
}
{
    out.StartObject();
    out.Key("Columns");
    out.Integer(columns_);
    out.Key("Rows");
    out.Integer(rows_);
    out.Key("Tiles");
    out.StartArray();
    for (const T* tile : tiles_) tile->Serialize(out);
    out.EndArray();
    out.EndObject();
}

template <class T>
void Grid<T>::Deserialize(const DataContainer& values, bool tilesOnly) requires JsonRecord<T> {
    const std::int32_t columns = ReadBoundedInteger(values, "Columns", MinRecordSide, MaxRecordSide);
    const std::int32_t rows = ReadBoundedInteger(values, "Rows", MinRecordSide, MaxRecordSide);
    // A short list would leave tiles without a type, which every later rule reads.
    const std::size_t stored = values.GetList("Tiles").size();
    const auto expected = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (stored != expected)
        throw DataFormatError("Tiles holds " + std::to_string(stored) + " records, not " +
                              std::to_string(columns) + " x " + std::to_string(rows));
    if (tilesOnly)
        SetupTiles(columns, rows, 1.0f);
    else
        Setup(columns, rows, 1.0f);
    values.FillListOf("Tiles", tiles_);
    // Every rule finds a tile by its place in the list; a record naming another cell would alias it.
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const T& tile = *tiles_[i];
        const auto column = static_cast<std::int32_t>(i / static_cast<std::size_t>(rows));
        const auto row = static_cast<std::int32_t>(i % static_cast<std::size_t>(rows));
        if (tile.Column != column || tile.Row != row)
            throw DataFormatError("Tiles: element " + std::to_string(i) + " holds X " +
                                  std::to_string(tile.Column) + ", Y " + std::to_string(tile.Row) +
                                  ", not its cell " + std::to_string(column) + ", " + std::to_string(row));
    }
}

template <class T>
void Grid<T>::IncrementCurrentReachedKey() {
    ++currentReachedKey_;
    if (currentReachedKey_ < ReachedKeyLimit) return;
    currentReachedKey_ = 1;
    for (Corner* corner : corners_) corner->GetNeighborsReached = 0;
}

}  // namespace Tremvoll::Kestrune::Logic::Grid
