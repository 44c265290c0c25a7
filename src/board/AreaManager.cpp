#include "board/AreaManager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/GridHelper.h"
#include "board/TileChangeLog.h"
#include "board/TileTypeProvider.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Grid::GridCornerDirection;
using Grid::GridCornerState;
using Tiles::TileTypeId;
using Tiles::TileTypeProvider;

// Gives a map of as many entries these keys in this order, keeping its values to be refilled in place: a loaded
// game's players are new objects in the same seats, and fresh values would allocate all their lists again.
template <class Value>
bool Rekeyed(InsertionOrderedMap<const Player*, Value>& map, const std::vector<const Player*>& keys) {
    if (map.size() != keys.size()) return false;
    std::vector<Value> values;
    values.reserve(keys.size());
    for (auto& entry : map) values.push_back(std::move(entry.second));
    map.clear();
    for (std::size_t i = 0; i < keys.size(); ++i) map.Add(keys[i], std::move(values[i]));
    return true;
}

// What the passes ask of a tile's type, one bit each.
enum TileClass : std::uint8_t {
    Typed = 1,
    WaterClass = 2,
    ForestClass = 4,
    MountainClass = 8,
};

std::size_t IndexOf(const TileInfo& tile, const MapGrid& grid) {
    return static_cast<std::size_t>(tile.Row) + static_cast<std::size_t>(tile.Column) * grid.Rows();
}

std::uintptr_t Word(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

bool IsWater(const TileInfo* tile) {
    return tile && tile->TileType() && tile->TileType()->IsWater;
}

bool IsCrossable(const TileInfo& tile, const PlayerResearchInfo& research) {
    const Tiles::TileType* type = tile.TileType();
    if (!type) return true;
    return (!type->IsForest || research.CanCrossForest) && (!type->IsMountain || research.CanCrossMountains);
}

// The class bits of the type `word` points at, with its catalogue position and road class.
inline std::uint8_t TypeClass(const std::vector<std::int16_t>& positionById, std::uintptr_t word,
                              std::int16_t& position, std::uint8_t& road) {
    const auto* type = reinterpret_cast<const Tiles::TileType*>(word);
    position = -1;
    road = static_cast<std::uint8_t>(GridCornerState::Empty);
    if (!type) return 0;
    const auto id = static_cast<std::size_t>(type->Id);
    if (static_cast<std::int32_t>(type->Id) >= 0 && id < positionById.size()) position = positionById[id];
    road = static_cast<std::uint8_t>(type->RoadType);
    return Typed | (type->IsWater ? WaterClass : 0) | (type->IsForest ? ForestClass : 0) |
           (type->IsMountain ? MountainClass : 0);
}

// The list of the type at `position`, throwing like TileTypeLists::At for a type outside the catalogue.
template <class Element>
std::vector<Element*>& ListAt(TileTypeLists<Element>& lists, std::int16_t position) {
    if (position < 0) throw std::out_of_range("the catalogue holds no such tile type");
    return lists.ListAt(static_cast<std::size_t>(position));
}

#if defined(__SSE2__)
// Per byte of `seats`, all ones where it is one of the `count` seat codes.
inline __m128i AmongSeats(__m128i seats, const std::uint8_t* codes, std::size_t count) {
    __m128i among = _mm_setzero_si128();
    for (std::size_t i = 0; i < count; ++i)
        among = _mm_or_si128(among, _mm_cmpeq_epi8(seats, _mm_set1_epi8(static_cast<char>(codes[i]))));
    return among;
}
// The byte masks of sixteen tiles widened to their four words each.
struct Words {
    __m128i at[4];
};
inline Words Widened(__m128i bytes) {
    const __m128i low = _mm_unpacklo_epi8(bytes, bytes);
    const __m128i high = _mm_unpackhi_epi8(bytes, bytes);
    return {{_mm_unpacklo_epi16(low, low), _mm_unpackhi_epi16(low, low), _mm_unpacklo_epi16(high, high),
             _mm_unpackhi_epi16(high, high)}};
}
#endif

// The seat codes up to `last` whose bit `bits` holds, into `codes` (room for 64); their count.
inline std::size_t SeatCodesOf(std::uint64_t bits, std::size_t last, std::uint8_t* codes) {
    std::size_t count = 0;
    for (std::size_t seat = 0; seat <= last && seat < 64; ++seat)
        if (bits >> seat & 1) codes[count++] = static_cast<std::uint8_t>(seat);
    return count;
}

}  // namespace

void BoardDistances::Attach(const MapGrid& grid, const std::vector<const Player*>& players) {
    const std::size_t tiles = grid.Tiles().size();
    grid_ = &grid;
    rows_ = grid.Rows();
    Border.assign(tiles, DistanceInfo::Unreached);
    Enemy.assign(tiles, DistanceInfo::Unreached);
    Headquarter.assign(tiles, DistanceInfo::Unreached);
    Storage.assign(tiles, DistanceInfo::Unreached);
    RoadAreaIds.assign(tiles, -1);
    Players = players;
    ToPlayer.assign(tiles * players.size(), PlayerDistances::NoKey);
    for (TileInfo* tile : grid.Tiles()) tile->SetDistanceTable(this);
}

bool BoardDistances::IsAttached(const MapGrid& grid) const {
    const auto& tiles = grid.Tiles();
    // A grid set up anew has new tiles throughout, which read no table.
    return grid_ == &grid && Border.size() == tiles.size() && rows_ == grid.Rows() &&
           (tiles.empty() || (tiles.front()->DistanceTable() == this && tiles.back()->DistanceTable() == this));
}

void BoardDistances::SetPlayers(const std::vector<const Player*>& players) {
    const std::size_t tiles = Border.size();
    if (players.size() == Players.size() && ToPlayer.size() == tiles * players.size()) {
        // As many seats as before: the table stays where it is, the lanes of changed seats drop their keys.
        const std::size_t lanes = players.size();
        if (!std::equal(Players.begin(), Players.end(), players.begin(), std::not_equal_to<>{})) {
            for (std::size_t p = 0; p < lanes; ++p) {
                if (Players[p] == players[p]) continue;
                for (std::size_t t = 0; t < tiles; ++t) ToPlayer[t * lanes + p] = PlayerDistances::NoKey;
            }
        } else {
            // Every seat changed, as in a load: one sweep.
            std::fill(ToPlayer.begin(), ToPlayer.end(), PlayerDistances::NoKey);
        }
        Players = players;
        return;
    }
    std::vector<std::int32_t> toPlayer(tiles * players.size(), PlayerDistances::NoKey);
    for (std::size_t p = 0; p < players.size(); ++p) {
        if (p >= Players.size() || Players[p] != players[p]) continue;
        for (std::size_t t = 0; t < tiles; ++t) toPlayer[t * players.size() + p] = ToPlayer[t * Players.size() + p];
    }
    Players = players;
    ToPlayer.swap(toPlayer);
}

void BoardDistances::SetToPlayer(std::size_t tile, const Player* player, std::int32_t distance) {
    for (std::size_t p = 0; p < Players.size(); ++p)
        if (Players[p] == player) ToPlayer[tile * Players.size() + p] = distance;
}

const MapGrid& AreaManager::Board() const {
    const MapGrid* grid = controller_->Grid();
    if (!grid) throw std::logic_error("the area manager was asked before the board was created");
    return *grid;
}

const AreaManager::Shape& AreaManager::ShapeOf(const MapGrid& grid) const {
    const auto& tiles = grid.Tiles();
    const auto& corners = grid.Corners();
    Shape& shape = shape_;
    if (shape.columns == grid.Columns() && shape.rows == grid.Rows() && shape.tiles == tiles.size() &&
        shape.northEastTile.size() == corners.size())
        return shape;
    const auto count = static_cast<std::int32_t>(tiles.size());
    shape.neighbours.assign(tiles.size() * 6, count);
    shape.earlier.assign(tiles.size() * 2, count);
    shape.later.assign(tiles.size() * 2, count);
    shape.southWestCorner.assign(tiles.size(), -1);
    shape.cubeX.assign(tiles.size(), 0);
    shape.cubeZ.assign(tiles.size(), 0);
    shape.tileCorners.assign(tiles.size() * 6, -1);
    const auto rows = static_cast<std::size_t>(grid.Rows());
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        std::size_t around = 0;
        std::size_t before = 0;
        std::size_t after = 0;
        for (const TileInfo* neighbor : tiles[t]->Neighbors()) {
            const auto n = IndexOf(*neighbor, grid);
            shape.neighbours[t * 6 + around++] = static_cast<std::int32_t>(n);
            // A hexagon has the tiles above and below it in its column, and two in either next column.
            if (n / rows == t / rows) {
                if (n + 1 != t && n != t + 1) throw std::logic_error("the board is no grid of hexagons");
                continue;
            }
            if (n < t ? before == 2 : after == 2) throw std::logic_error("the board is no grid of hexagons");
            (n < t ? shape.earlier[t * 2 + before++] : shape.later[t * 2 + after++]) = static_cast<std::int32_t>(n);
        }
        if (const MapCorner* corner = tiles[t]->GetCorner(GridCornerDirection::SouthWest))
            shape.southWestCorner[t] = corner->Index;
        for (std::size_t k = 0; k < 6; ++k)
            if (const MapCorner* corner = tiles[t]->Corners()[k]) shape.tileCorners[t * 6 + k] = corner->Index;
        const Grid::GridHelper::CubePosition cube = Grid::GridHelper::CubeOf(tiles[t]->Column, tiles[t]->Row);
        shape.cubeX[t] = cube.X;
        shape.cubeZ[t] = cube.Z;
    }
    const auto padCorner = static_cast<std::int32_t>(corners.size());
    shape.cornerOthers.assign(corners.size() * 3, padCorner);
    shape.cornerEdgeNorth.assign(corners.size() * 3, count);
    shape.cornerEdgeSouth.assign(corners.size() * 3, count);
    shape.cornerTiles.assign(corners.size() * 3, -1);
    shape.northEastTile.assign(corners.size(), -1);
    auto indexOr = [&grid](const TileInfo* tile) {
        return tile ? static_cast<std::int32_t>(IndexOf(*tile, grid)) : -1;
    };
    for (std::size_t c = 0; c < corners.size(); ++c) {
        const MapCorner& corner = *corners[c];
        std::size_t k = 0;
        for (const auto& [direction, edge] : corner.ConnectedEdges()) {
            const std::size_t slot = c * 3 + k++;
            if (!edge->NorthTile() || !edge->SouthTile()) continue;
            shape.cornerOthers[slot] = edge->GetOppositeCorner(corner).Index;
            shape.cornerEdgeNorth[slot] = indexOr(edge->NorthTile());
            shape.cornerEdgeSouth[slot] = indexOr(edge->SouthTile());
        }
        k = 0;
        for (const auto& [direction, tile] : corner.ConnectedTiles()) shape.cornerTiles[c * 3 + k++] = indexOr(tile);
        shape.northEastTile[c] = indexOr(corner.ConnectedTiles().Get(GridCornerDirection::NorthEast));
    }
    shape.columns = grid.Columns();
    shape.rows = grid.Rows();
    shape.tiles = tiles.size();
    return shape;
}

void AreaManager::ReadBoard(const MapGrid& grid, std::vector<std::uintptr_t>& words) {
    const auto& tiles = grid.Tiles();
    const auto& corners = grid.Corners();
    words.resize(tiles.size() * 2 + corners.size());
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        words[t] = Word(tiles[t]->TileType());
        words[tiles.size() + t] = Word(tiles[t]->Owner());
    }
    for (std::size_t c = 0; c < corners.size(); ++c) words[tiles.size() * 2 + c] = Word(corners[c]->Owner);
}

void AreaManager::Classify(const MapGrid& grid, const std::uintptr_t* words, BoardView& view) {
    const auto& types = TileTypeProvider::Types();
    view.positionById.clear();
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto id = static_cast<std::int32_t>(types[i]->Id);
        if (id < 0) continue;
        if (static_cast<std::size_t>(id) >= view.positionById.size())
            view.positionById.resize(static_cast<std::size_t>(id) + 1, -1);
        view.positionById[static_cast<std::size_t>(id)] = static_cast<std::int16_t>(i);
    }
    const std::size_t tiles = grid.Tiles().size();
    view.types = words;
    view.owners = words + tiles;
    view.cornerOwners = words + tiles * 2;
    // One more class for the padding tile of the neighbour tables.
    view.classes.assign(tiles + 1, 0);
    view.positions.assign(tiles, -1);
    view.roads.assign(tiles, static_cast<std::uint8_t>(GridCornerState::Empty));
    const auto& players = Game::Players();
    auto seatOf = [&players](std::uintptr_t owner) {
        for (std::size_t p = 0; p < players.size(); ++p)
            if (owner == Word(players[p].get())) return static_cast<std::uint8_t>(p + 1);
        return NoSeat;
    };
    const std::size_t corners = grid.Corners().size();
    view.tileSeats.resize(tiles + 1);
    view.cornerSeats.resize(corners + 1);
    // Neighbouring tiles and corners mostly share their owner.
    std::uintptr_t lastOwner = 0;
    std::uint8_t lastSeat = NoSeat;
    auto cachedSeat = [&](std::uintptr_t owner) {
        if (owner != lastOwner) {
            lastOwner = owner;
            lastSeat = seatOf(owner);
        }
        return lastSeat;
    };
    for (std::size_t t = 0; t < tiles; ++t) view.tileSeats[t] = cachedSeat(view.owners[t]);
    for (std::size_t c = 0; c < corners; ++c) view.cornerSeats[c] = cachedSeat(view.cornerOwners[c]);
    view.tileSeats[tiles] = NoSeat;
    view.cornerSeats[corners] = NoSeat;
    // Neighbouring tiles mostly share their type too.
    std::uintptr_t lastType = 0;
    std::int16_t lastPosition = -1;
    std::uint8_t lastRoad = static_cast<std::uint8_t>(GridCornerState::Empty);
    std::uint8_t lastClass = 0;
    for (std::size_t t = 0; t < tiles; ++t) {
        if (words[t] != lastType) {
            lastType = words[t];
            lastClass = TypeClass(view.positionById, lastType, lastPosition, lastRoad);
        }
        view.classes[t] = lastClass;
        view.positions[t] = lastPosition;
        view.roads[t] = lastRoad;
    }
}

void AreaManager::ClassifyTile(BoardView& view, std::size_t t) {
    view.classes[t] = ClassOf(view, view.types[t], view.positions[t], view.roads[t]);
}

std::uint8_t AreaManager::ClassOf(const BoardView& view, std::uintptr_t word, std::int16_t& position,
                                  std::uint8_t& road) {
    return TypeClass(view.positionById, word, position, road);
}

std::uint8_t AreaManager::SeatCode(const Player& player) {
    const auto& players = Game::Players();
    for (std::size_t p = 0; p < players.size(); ++p)
        if (players[p].get() == &player) return static_cast<std::uint8_t>(p + 1);
    return NotASeat;
}

void AreaManager::Update() {
    const bool wasCurrent = areasCurrent_;
    // Brings the signature up to the board as it stands whether or not it matched.
    if (MatchBoard(areasSignature_, true) && areasCurrent_) return;
    if (wasCurrent && changesKnown_ && UpdateChanged()) return;
    areasCurrent_ = false;
    // The tiles' distances and numbers are compared with the tiles themselves once more.
    distancesWritten_ = false;
    ringSeats_ = statSeats_ = AllSeats;
    Classify(Board(), areasSignature_.data() + HeadSize(Game::Players().size()), view_);
    catalogueSize_ = TileTypeProvider::Types().size();
    UpdateGlobalStats(view_);
    UpdateAreas(view_);
    UpdateRoadAreas(view_);
    areasCurrent_ = true;
}

bool AreaManager::MatchBoard(std::vector<std::uintptr_t>& signature, bool fill) {
    const MapGrid& grid = Board();
    const auto& players = Game::Players();
    const auto& tiles = grid.Tiles();
    const auto& corners = grid.Corners();
    const std::size_t head = HeadSize(players.size());
    const std::size_t size = head + tiles.size() * 2 + corners.size();
    bool same = signature.size() == size;
    const bool sized = same;
    if (fill) {
        changedTiles_.clear();
        changedCorners_.clear();
        changesKnown_ = same;
    }
    if (!same) {
        if (!fill) return false;
        signature.assign(size, 0);
    }
    // No tile or corner has changed on any board since the signature last held this one.
    const std::uint64_t revision = TileInfo::BoardRevision();
    const bool boardStands = same && signatureRevision_ == revision;
    bool changed = false;
    bool headSame = true;
    auto put = [&](std::size_t at, std::uintptr_t word) {
        if (signature[at] == word) return;
        same = false;
        headSame = false;
        if (fill) {
            signature[at] = word;
            changed = true;
            changesKnown_ = false;
        }
    };
    put(0, Word(&grid));
    put(1, static_cast<std::uintptr_t>(grid.Columns()) << 16 | static_cast<std::uintptr_t>(grid.Rows()));
    for (std::size_t p = 0; p < players.size(); ++p) {
        const PlayerResearchInfo research(*players[p]);
        put(2 + p * 2, Word(players[p].get()));
        put(3 + p * 2, static_cast<std::uintptr_t>(research.CanBuildShips) |
                           std::uintptr_t{research.CanCrossMountains} << 1 |
                           std::uintptr_t{research.CanCrossForest} << 2);
    }
    if (!boardStands) {
        std::uintptr_t* types = signature.data() + head;
        std::uintptr_t* owners = types + tiles.size();
        std::uintptr_t* cornerOwners = owners + tiles.size();
        // Where the tiles' and corners' own changes are all that happened since the signature held the
        // board, only those they name are read; any other noted change leaves a revision without entry.
        const auto recent = sized && headSame && signatureRevision_ != NoRevision ? ChangesSince(signatureRevision_)
                                                                                  : std::nullopt;
        const bool journaled = recent.has_value();
        auto noteCorner = [&](std::size_t c, std::uintptr_t owner) {
            if (changedCorners_.size() < MostChanges)
                changedCorners_.push_back({static_cast<std::uint32_t>(c), cornerOwners[c]});
            else
                changesKnown_ = false;
            cornerOwners[c] = owner;
        };
        std::uintptr_t differ = 0;
        if (fill && journaled) {
            for (const TileInfo::TileChange& change : *recent) {
                if (change.Corner) {
                    const std::ptrdiff_t corner = ChangedCornerOf(grid, change);
                    if (corner < 0) continue;
                    const auto c = static_cast<std::size_t>(corner);
                    const std::uintptr_t owner = Word(corners[c]->Owner);
                    if (cornerOwners[c] == owner) continue;
                    noteCorner(c, owner);
                    differ = 1;
                    continue;
                }
                const std::ptrdiff_t tile = ChangedTileOf(grid, change);
                if (tile < 0) continue;
                const auto t = static_cast<std::size_t>(tile);
                const std::uintptr_t type = Word(tiles[t]->TileType());
                const std::uintptr_t owner = Word(tiles[t]->Owner());
                if (types[t] == type && owners[t] == owner) continue;
                if (changedTiles_.size() < MostChanges)
                    changedTiles_.push_back({static_cast<std::uint32_t>(t), types[t], owners[t]});
                else
                    changesKnown_ = false;
                types[t] = type;
                owners[t] = owner;
                differ = 1;
            }
        } else if (fill) {
            // Right after a full ownership pass, from its tables.
            const BoardTables* board = controller_->Tables();
            for (std::size_t t = 0; t < tiles.size(); ++t) {
                // The tiles and corners lie apart in memory: ask for the coming ones early. A tile's owner
                // and type share a cache line with FloatingInfo, the nearest member that can be named.
                if (!board && t + PrefetchAhead < tiles.size())
                    __builtin_prefetch(&tiles[t + PrefetchAhead]->FloatingInfo);
                const std::uintptr_t type = Word(board ? board->TileTypes[t] : tiles[t]->TileType());
                const std::uintptr_t owner = Word(board ? board->TileOwners[t] : tiles[t]->Owner());
                const std::uintptr_t differs = (types[t] ^ type) | (owners[t] ^ owner);
                if (differs) [[unlikely]] {
                    if (changedTiles_.size() < MostChanges)
                        changedTiles_.push_back({static_cast<std::uint32_t>(t), types[t], owners[t]});
                    else
                        changesKnown_ = false;
                }
                differ |= differs;
                types[t] = type;
                owners[t] = owner;
            }
            for (std::size_t c = 0; c < corners.size(); ++c) {
                if (!board && c + PrefetchAhead < corners.size())
                    __builtin_prefetch(&corners[c + PrefetchAhead]->Owner);
                const std::uintptr_t owner = Word(board ? board->CornerOwners[c] : corners[c]->Owner);
                if (cornerOwners[c] != owner) [[unlikely]] {
                    noteCorner(c, owner);
                    differ = 1;
                }
            }
        } else if (same) {
            if (journaled) {
                for (auto change = recent->begin(); same && change != recent->end(); ++change) {
                    if (change->Corner) {
                        const std::ptrdiff_t c = ChangedCornerOf(grid, *change);
                        if (c >= 0) same = cornerOwners[c] == Word(corners[static_cast<std::size_t>(c)]->Owner);
                        continue;
                    }
                    const std::ptrdiff_t tile = ChangedTileOf(grid, *change);
                    if (tile < 0) continue;
                    const auto t = static_cast<std::size_t>(tile);
                    same = types[t] == Word(tiles[t]->TileType()) && owners[t] == Word(tiles[t]->Owner());
                }
            } else {
                for (std::size_t t = 0; same && t < tiles.size(); ++t)
                    same = types[t] == Word(tiles[t]->TileType()) && owners[t] == Word(tiles[t]->Owner());
                for (std::size_t c = 0; same && c < corners.size(); ++c)
                    same = cornerOwners[c] == Word(corners[c]->Owner);
            }
        }
        if (fill && differ) {
            same = false;
            changed = true;
        }
    }
    if (same || fill) signatureRevision_ = revision;
    if (changed) ++signatureVersion_;
    if (fill) changesStep_ = changed && changesKnown_;
    return same;
}

void AreaManager::Invalidate() {
    areasCurrent_ = false;
    distancesCurrent_ = false;
    signatureRevision_ = NoRevision;
    distancesWritten_ = false;
    ringSeats_ = statSeats_ = AllSeats;
}

bool AreaManager::UpdateChanged() {
    const auto& players = Game::Players();
    // One bit per seat code, bit 0 for nobody.
    if (players.size() >= 64 || catalogueSize_ != TileTypeProvider::Types().size()) return false;
    const MapGrid& grid = Board();
    const Shape& shape = ShapeOf(grid);
    const auto& tiles = grid.Tiles();
    BoardView& view = view_;
    auto seatOf = [&players](std::uintptr_t owner) {
        for (std::size_t p = 0; p < players.size(); ++p)
            if (owner == Word(players[p].get())) return static_cast<std::uint8_t>(p + 1);
        return NoSeat;
    };
    auto bit = [](std::uint8_t seat) { return std::uint64_t{1} << seat; };
    // GlobalStats entries by position: nobody first, then the seats; a player outside the seats has none.
    const std::uintptr_t nobody = Word(&Player::None());
    auto source = [](std::uintptr_t type) {
        return type && reinterpret_cast<const Tiles::TileType*>(type)->IsTerritorySource;
    };
    std::uint64_t areaSeats = 0;
    std::uint64_t roadSeats = 0;
    for (const CornerChange& change : changedCorners_) {
        const std::uint8_t seat = seatOf(view.cornerOwners[change.index]);
        view.cornerSeats[change.index] = seat;
        roadSeats |= bit(seatOf(change.owner)) | bit(seat);
    }
    // A tile that only took another type, no territory source before or after: the walks find what they
    // found in the order they found it, and only the lists by type that hold it change.
    retyped_.clear();
    relisted_.clear();
    for (const TileChange& change : changedTiles_) {
        const std::size_t t = change.index;
        const std::uint8_t before = seatOf(change.owner);
        const std::uint8_t seat = seatOf(view.owners[t]);
        Retyped retyped{t, 0, -1, -1};
        std::uint8_t road = 0;
        const std::uint8_t oldClass = ClassOf(view, change.type, retyped.oldPosition, road);
        retyped.oldClass = oldClass;
        retyped.oldEntry = change.owner == 0 || change.owner == nobody ? 0 : before == NoSeat ? -1 : before;
        relisted_.push_back(retyped);
        view.tileSeats[t] = seat;
        ClassifyTile(view, t);
        statSeats_ |= bit(before) | bit(seat);
        // A type outside the catalogue throws in the walks, as in the whole update.
        const bool listed = (!(oldClass & Typed) || retyped.oldPosition >= 0) &&
                            (!(view.classes[t] & Typed) || view.positions[t] >= 0);
        // The sources' types set the order of the walks.
        const bool moved = change.owner != view.owners[t] || source(change.type) || source(view.types[t]) || !listed;
        if (moved) {
            areaSeats |= bit(before) | bit(seat);
            ringSeats_ |= bit(before) | bit(seat);
            // The tile's sources and the road area stats of its corner.
            roadSeats |= bit(before) | bit(seat);
        } else {
            retyped_.push_back(retyped);
        }
        // The edges around the tile join corners of the tile.
        if (moved || oldClass != view.classes[t])
            for (std::size_t k = 0; k < 6; ++k) {
                const std::int32_t corner = shape.tileCorners[t * 6 + k];
                if (corner >= 0) roadSeats |= bit(view.cornerSeats[static_cast<std::size_t>(corner)]);
            }
    }
    areaSeats &= ~bit(NoSeat);
    roadSeats &= ~bit(NoSeat);
    ringSeats_ &= ~bit(NoSeat);

    auto statsAt = [&](std::size_t entry) -> TileTypeLists<TileInfo>& {
        return (GlobalStats.begin() + static_cast<std::ptrdiff_t>(entry))->second;
    };
    auto entryIndex = [&](std::size_t t) -> std::ptrdiff_t {
        if (view.owners[t] == 0 || view.owners[t] == nobody) return 0;
        return view.tileSeats[t] == NoSeat ? -1 : view.tileSeats[t];
    };
    // Each changed tile leaves the list of its old owner and type and joins that of its new ones, where the
    // lists hold their tiles in grid order.
    auto byIndex = [&grid](const TileInfo* a, const TileInfo* b) { return IndexOf(*a, grid) < IndexOf(*b, grid); };
    for (const Retyped& relisted : relisted_) {
        TileInfo* tile = tiles[relisted.tile];
        if ((relisted.oldClass & Typed) && relisted.oldEntry >= 0) {
            std::vector<TileInfo*>& list =
                ListAt(statsAt(static_cast<std::size_t>(relisted.oldEntry)), relisted.oldPosition);
            const auto at = std::lower_bound(list.begin(), list.end(), tile, byIndex);
            if (at != list.end() && *at == tile) list.erase(at);
        }
        const std::ptrdiff_t e = entryIndex(relisted.tile);
        if ((view.classes[relisted.tile] & Typed) && e >= 0) {
            std::vector<TileInfo*>& list = ListAt(statsAt(static_cast<std::size_t>(e)), view.positions[relisted.tile]);
            list.insert(std::lower_bound(list.begin(), list.end(), tile, byIndex), tile);
        }
    }

    if (areaSeats) {
        flood_.state = view.tileSeats;
        for (std::size_t p = 0; p < players.size(); ++p)
            if (areaSeats & bit(static_cast<std::uint8_t>(p + 1)))
                FindPlayerAreas(*players[p], view, Areas.At(players[p].get()), flood_);
    }
    auto holding = [](auto& areas, std::int32_t index) {
        for (auto& area : areas)
            if (std::find(area.Indexes.begin(), area.Indexes.end(), index) != area.Indexes.end()) return &area;
        return static_cast<std::remove_reference_t<decltype(areas.front())>*>(nullptr);
    };
    for (const Retyped& retyped : retyped_) {
        const std::uint8_t seat = view.tileSeats[retyped.tile];
        if (seat == NoSeat || (areaSeats & bit(seat))) continue;
        if (Area* area = holding(Areas.At(players[seat - 1u].get()), static_cast<std::int32_t>(retyped.tile)))
            FillArea(*area, view, tiles);
    }

    if (roadSeats) {
        // A walk from a source on another player's corner reads whether an earlier seat's walk took it.
        for (std::size_t p = 0; p < players.size(); ++p) {
            const auto seat = static_cast<std::uint8_t>(p + 1);
            if ((roadSeats & bit(seat)) || !(roadSeats & (bit(seat) - 1))) continue;
            SourcesOf(*players[p], flood_.sources);
            for (const TileInfo* source : flood_.sources) {
                const std::int32_t start = shape.southWestCorner[IndexOf(*source, grid)];
                if (view.cornerSeats[static_cast<std::size_t>(start)] != seat) roadSeats |= bit(seat);
            }
        }
        flood_.state = view.cornerSeats;
        scratchRoadAreaIds_.resize(tiles.size());
        for (std::size_t p = 0; p < players.size(); ++p) {
            const auto seat = static_cast<std::uint8_t>(p + 1);
            std::vector<RoadArea>& areas = RoadAreas.At(players[p].get());
            if (!(roadSeats & bit(seat))) continue;
            // Of the corners an earlier seat that does not walk again took, a walk reads only its start corners:
            // taken where a road area of their owner holds them.
            SourcesOf(*players[p], flood_.sources);
            for (const TileInfo* source : flood_.sources) {
                const auto start = static_cast<std::size_t>(shape.southWestCorner[IndexOf(*source, grid)]);
                const std::uint8_t owner = flood_.state[start];
                if (owner == NoSeat || owner >= seat || (roadSeats & bit(owner))) continue;
                if (holding(RoadAreas.At(players[owner - 1u].get()), static_cast<std::int32_t>(start)))
                    flood_.state[start] = Taken;
            }
            FindPlayerRoadAreas(*players[p], view, areas, scratchRoadAreaIds_, flood_);
        }
    }
    // A corner counts for the tile whose south-west corner it is; only the walk of its owner takes it.
    for (const Retyped& retyped : retyped_) {
        const std::int32_t corner = shape.southWestCorner[retyped.tile];
        if (corner < 0) continue;
        const std::uint8_t seat = view.cornerSeats[static_cast<std::size_t>(corner)];
        if (seat == NoSeat || (roadSeats & bit(seat))) continue;
        if (RoadArea* area = holding(RoadAreas.At(players[seat - 1u].get()), corner))
            FillRoadArea(*area, view, shape, grid.Corners(), nullptr);
    }
    if (roadSeats) {
        // A tile takes the number of the one road area that holds its south-west corner: only the seats walked
        // anew can give or take numbers, where it is known which seat gave each.
        const bool known = roadAreaSeatsKnown_ && roadAreaSeats_.size() == tiles.size() &&
                           roadAreaIds_.size() == tiles.size() && RoadAreas.size() == players.size();
        if (known) {
            // Without branches: most tiles keep their number.
            std::size_t t = 0;
#if defined(__SSE2__)
            // Sixteen tiles at a time against each seat walked anew; a dropped number becomes -1 by or-ing
            // its mask.
            std::uint8_t walked[64];
            const std::size_t walkedCount = SeatCodesOf(roadSeats, players.size(), walked);
            for (; t + 16 <= tiles.size(); t += 16) {
                auto* at = reinterpret_cast<__m128i*>(roadAreaSeats_.data() + t);
                const __m128i seatsHere = _mm_loadu_si128(at);
                const __m128i dropped = AmongSeats(seatsHere, walked, walkedCount);
                _mm_storeu_si128(at, _mm_andnot_si128(dropped, seatsHere));
                const Words words = Widened(dropped);
                for (std::size_t k = 0; k < 4; ++k) {
                    auto* ids = reinterpret_cast<__m128i*>(roadAreaIds_.data() + t + k * 4);
                    _mm_storeu_si128(ids, _mm_or_si128(_mm_loadu_si128(ids), words.at[k]));
                }
            }
#endif
            for (; t < tiles.size(); ++t) {
                const bool dropped = (roadSeats >> roadAreaSeats_[t] & 1) != 0;
                roadAreaIds_[t] = dropped ? -1 : roadAreaIds_[t];
                roadAreaSeats_[t] = dropped ? NoSeat : roadAreaSeats_[t];
            }
        } else {
            roadAreaIds_.assign(tiles.size(), -1);
            roadAreaSeats_.assign(tiles.size(), NoSeat);
        }
        for (std::size_t p = 0; p < RoadAreas.size(); ++p) {
            const auto seat = static_cast<std::uint8_t>(p + 1);
            if (known && !(roadSeats & bit(seat))) continue;
            for (const RoadArea& area : RoadAreas.EntryAt(p).second)
                for (const std::int32_t c : area.Indexes) {
                    const std::int32_t t = shape.northEastTile[static_cast<std::size_t>(c)];
                    if (t < 0) continue;
                    roadAreaIds_[static_cast<std::size_t>(t)] = area.Id;
                    roadAreaSeats_[static_cast<std::size_t>(t)] = seat;
                }
        }
        roadAreaSeatsKnown_ = RoadAreas.size() == players.size();
        WriteRoadAreaIds();
    }
    return true;
}

void AreaManager::UpdateGlobalStats(const BoardView& view) {
    const auto& tiles = Board().Tiles();
    std::vector<const Player*> keys{&Player::None()};
    for (const auto& player : Game::Players()) keys.push_back(player.get());
    if (HasKeys(GlobalStats, keys) || Rekeyed(GlobalStats, keys)) {
        for (const Player* key : keys) GlobalStats.At(key).ResetForCatalogue();
    } else {
        GlobalStats.clear();
        for (const Player* key : keys) GlobalStats.Add(key, TileTypeLists<TileInfo>::ForCatalogue());
    }
    // Neighbouring tiles mostly share their owner.
    std::uintptr_t lastOwner = 0;
    TileTypeLists<TileInfo>* lists = GlobalStats.Find(&Player::None());
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        if (!(view.classes[t] & Typed)) continue;
        if (view.owners[t] != lastOwner) {
            lastOwner = view.owners[t];
            const auto* owner = reinterpret_cast<const Player*>(lastOwner);
            // A tile of a player who left the seat list counts for nobody.
            lists = GlobalStats.Find(owner ? owner : &Player::None());
        }
        if (lists) ListAt(*lists, view.positions[t]).push_back(tiles[t]);
    }
}

void AreaManager::UpdateAreas(const BoardView& view) {
    std::vector<const Player*> keys;
    for (const auto& player : Game::Players()) keys.push_back(player.get());
    if (!HasKeys(Areas, keys) && !Rekeyed(Areas, keys)) {
        Areas.clear();
        for (const Player* key : keys) Areas.Add(key, {});
    }
    flood_.state = view.tileSeats;
    for (const auto& player : Game::Players()) FindPlayerAreas(*player, view, Areas.At(player.get()), flood_);
}

void AreaManager::UpdateRoadAreas(const BoardView& view) {
    const auto& tiles = Board().Tiles();
    roadAreaIds_.assign(tiles.size(), -1);
    std::vector<const Player*> keys;
    for (const auto& player : Game::Players()) keys.push_back(player.get());
    if (!HasKeys(RoadAreas, keys) && !Rekeyed(RoadAreas, keys)) {
        RoadAreas.clear();
        for (const Player* key : keys) RoadAreas.Add(key, {});
    }
    flood_.state = view.cornerSeats;
    for (const auto& player : Game::Players())
        FindPlayerRoadAreas(*player, view, RoadAreas.At(player.get()), roadAreaIds_, flood_);
    roadAreaSeatsKnown_ = false;
    WriteRoadAreaIds();
}

void AreaManager::WriteRoadAreaIds() {
    BoardDistances& table = Table(Board());
    table.RoadAreaIds = roadAreaIds_;
}

BoardDistances& AreaManager::Table(const MapGrid& grid) const {
    if (!table_.IsAttached(grid)) {
        std::vector<const Player*> players;
        for (const auto& player : Game::Players()) players.push_back(player.get());
        table_.Attach(grid, players);
        tableCurrent_ = false;
    }
    return table_;
}

BoardDistances& AreaManager::Distances() {
    // Whoever writes the table may change any tile: the next pass writes them all.
    tableCurrent_ = false;
    return Table(Board());
}

void AreaManager::SourcesOf(const Player& player, std::vector<TileInfo*>& sources) const {
    const TileTypeLists<TileInfo>& lists = GlobalStats.At(&player);
    const auto& types = TileTypeProvider::Types();
    sources.clear();
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!types[i]->IsTerritorySource) continue;
        const auto& tiles = lists.EntryAt(i).second;
        sources.insert(sources.end(), tiles.begin(), tiles.end());
    }
}

std::vector<TileInfo*> AreaManager::GetPlayerSourceBuildings(const Player& player) const {
    std::vector<TileInfo*> sources;
    SourcesOf(player, sources);
    return sources;
}

std::vector<Area> AreaManager::FindPlayerAreas(const Player& player) const {
    std::vector<std::uintptr_t> words;
    ReadBoard(Board(), words);
    BoardView view;
    Classify(Board(), words.data(), view);
    std::vector<Area> result;
    FloodScratch scratch;
    scratch.state = view.tileSeats;
    FindPlayerAreas(player, view, result, scratch);
    return result;
}

void AreaManager::FindPlayerAreas(const Player& player, const BoardView& view, std::vector<Area>& result,
                                  FloodScratch& scratch) const {
    const MapGrid& grid = Board();
    const Shape& shape = ShapeOf(grid);
    const auto& tiles = grid.Tiles();
    const std::size_t count = tiles.size();
    const std::uint8_t seat = SeatCode(player);
    std::uint8_t* state = scratch.state.data();
    // Room for every tile and the padding one written past the end.
    std::vector<std::int32_t>& queue = scratch.queue;
    queue.resize(count + 1);
    SourcesOf(player, scratch.sources);
    std::size_t found = 0;
    for (TileInfo* source : scratch.sources) {
        const auto start = IndexOf(*source, grid);
        if (state[start] == Taken) continue;
        // A source the player no longer holds is left open to its owner's walk: no walk of this player
        // comes back to it.
        if (state[start] == seat) state[start] = Taken;
        std::size_t end = 0;
        std::int32_t* work = queue.data();
        const std::int32_t* neighbours = shape.neighbours.data();
        work[end++] = static_cast<std::int32_t>(start);
        for (std::size_t next = 0; next < end; ++next) {
            const std::int32_t* around = neighbours + static_cast<std::size_t>(work[next]) * 6;
            for (std::size_t k = 0; k < 6; ++k) {
                const auto n = static_cast<std::size_t>(around[k]);
                const bool take = state[n] == seat;
                state[n] = take ? Taken : state[n];
                work[end] = static_cast<std::int32_t>(n);
                end += take;
            }
        }
        if (found == result.size()) result.emplace_back();
        Area& area = result[found++];
        area.Indexes.assign(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(end));
        FillArea(area, view, tiles);
    }
    result.resize(found);
}

void AreaManager::FillArea(Area& area, const BoardView& view, const std::vector<TileInfo*>& tiles) {
    area.Tiles.clear();
    area.Stats.ResetForCatalogue();
    for (const std::int32_t index : area.Indexes) {
        TileInfo* tile = tiles[static_cast<std::size_t>(index)];
        area.Tiles.push_back(tile);
        if (view.classes[static_cast<std::size_t>(index)] & Typed)
            ListAt(area.Stats, view.positions[static_cast<std::size_t>(index)]).push_back(tile);
    }
}

std::vector<RoadArea> AreaManager::FindPlayerRoadAreas(const Player& player) const {
    std::vector<std::uintptr_t> words;
    ReadBoard(Board(), words);
    BoardView view;
    Classify(Board(), words.data(), view);
    std::vector<RoadArea> result;
    FloodScratch scratch;
    scratch.state = view.cornerSeats;
    FindPlayerRoadAreas(player, view, result, Table(Board()).RoadAreaIds, scratch);
    return result;
}

void AreaManager::FindPlayerRoadAreas(const Player& player, const BoardView& view, std::vector<RoadArea>& result,
                                      std::vector<std::int32_t>& roadAreaIds, FloodScratch& scratch) const {
    const MapGrid& grid = Board();
    const Shape& shape = ShapeOf(grid);
    const auto& corners = grid.Corners();
    const PlayerResearchInfo research(player);
    // The classes of which a tile stops a road for this player.
    const std::uint8_t blocked = (research.CanCrossForest ? 0 : ForestClass) |
                                 (research.CanCrossMountains ? 0 : MountainClass);
    const std::uintptr_t me = Word(&player);
    const std::uint8_t* classes = view.classes.data();
    const std::int32_t* others = shape.cornerOthers.data();
    const std::int32_t* north = shape.cornerEdgeNorth.data();
    const std::int32_t* south = shape.cornerEdgeSouth.data();
    auto allWater = [&](std::size_t corner) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::int32_t tile = shape.cornerTiles[corner * 3 + k];
            if (tile < 0) break;
            if (!(classes[tile] & WaterClass)) return false;
        }
        return true;
    };
    const std::uint8_t seat = SeatCode(player);
    std::uint8_t* state = scratch.state.data();
    std::vector<std::int32_t>& queue = scratch.queue;
    queue.resize(corners.size() + 1);
    SourcesOf(player, scratch.sources);
    std::size_t count = 0;
    std::int32_t nextId = 0;
    for (TileInfo* source : scratch.sources) {
        const std::int32_t start = shape.southWestCorner[IndexOf(*source, grid)];
        if (state[static_cast<std::size_t>(start)] == Taken) continue;
        // The start corner is taken whoever owns it; only the corners reached from it must be the player's.
        // One the player does not hold is left open: no walk of this player comes back to it.
        const bool startOwned = view.cornerOwners[static_cast<std::size_t>(start)] == me;
        if (startOwned) state[static_cast<std::size_t>(start)] = Taken;
        std::size_t end = 0;
        std::int32_t* work = queue.data();
        work[end++] = start;
        // IsPassable: both ends of the edge are the player's.
        for (std::size_t next = startOwned ? 0 : 1; next < end; ++next) {
            const auto corner = static_cast<std::size_t>(work[next]);
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t slot = corner * 3 + k;
                const auto other = static_cast<std::size_t>(others[slot]);
                const std::uint8_t n = classes[north[slot]];
                const std::uint8_t s = classes[south[slot]];
                bool take = (state[other] == seat) & (!(n & blocked) | !(s & blocked));
                // Open sea: a water edge serves only where land touches one of its ends.
                if (take && (n & s & WaterClass) &&
                    (!research.CanBuildShips || (allWater(corner) && allWater(other))))
                    take = false;
                state[other] = take ? Taken : state[other];
                work[end] = static_cast<std::int32_t>(other);
                end += take;
            }
        }
        if (count == result.size()) result.emplace_back();
        RoadArea& area = result[count++];
        area.Id = nextId++;
        area.Indexes.assign(work, work + end);
        FillRoadArea(area, view, shape, corners, &roadAreaIds);
    }
    result.resize(count);
}

void AreaManager::FillRoadArea(RoadArea& area, const BoardView& view, const Shape& shape,
                               const std::vector<MapCorner*>& corners, std::vector<std::int32_t>* roadAreaIds) {
    area.Corners.clear();
    area.Stats.ResetForCatalogue();
    area.PrimaryCorners.clear();
    area.SecondaryCorners.clear();
    area.TertiaryCorners.clear();
    for (const std::int32_t index : area.Indexes) {
        MapCorner* corner = corners[static_cast<std::size_t>(index)];
        area.Corners.push_back(corner);
        const std::int32_t t = shape.northEastTile[static_cast<std::size_t>(index)];
        if (t < 0) continue;
        const auto tile = static_cast<std::size_t>(t);
        if (roadAreaIds) (*roadAreaIds)[tile] = area.Id;
        if (!(view.classes[tile] & Typed)) continue;
        ListAt(area.Stats, view.positions[tile]).push_back(corner);
        switch (static_cast<GridCornerState>(view.roads[tile])) {
            case GridCornerState::Primary:
                area.PrimaryCorners.push_back(corner);
                break;
            case GridCornerState::Secondary:
                area.SecondaryCorners.push_back(corner);
                break;
            case GridCornerState::Tertiary:
                area.TertiaryCorners.push_back(corner);
                break;
            case GridCornerState::Empty:
                break;
        }
    }
}

bool AreaManager::IsPassable(const MapEdge& edge, const Player* player, const PlayerResearchInfo& research) {
    const TileInfo* north = edge.NorthTile();
    const TileInfo* south = edge.SouthTile();
    if (!north || !south) return false;
    if (!player || edge.WestCorner()->Owner != player || edge.EastCorner()->Owner != player) return false;
    if (IsWater(north) && IsWater(south)) {
        if (!research.CanBuildShips) return false;
        // Open sea: a water edge serves only where land touches one of its ends.
        if (AllIsWater(edge.EastCorner()->ConnectedTiles()) &&
            AllIsWater(edge.WestCorner()->ConnectedTiles()))
            return false;
    }
    return IsCrossable(*north, research) || IsCrossable(*south, research);
}

bool AreaManager::AllIsWater(const MapCorner::TileMap& tiles) {
    for (const auto& [direction, tile] : tiles)
        if (!IsWater(tile)) return false;
    return true;
}

namespace {

// A tile's two words of the distances' key: its type where the distances read it, else whether it has one,
// and its owner.
inline void KeyWords(std::uintptr_t type, std::uintptr_t owner, std::uintptr_t* out) {
    const auto* read = reinterpret_cast<const Tiles::TileType*>(type);
    const bool kept = read && (read->IsTerritorySource || read->IsStorageBuilding || read->Id == TileTypeId::Headquarters);
    out[0] = kept ? type : read ? 1 : 0;
    out[1] = owner;
}

}  // namespace

void AreaManager::DistancesKey(std::vector<std::uintptr_t>& key) const {
    // Read off the areas' signature, which holds the board as it stands whenever this is asked.
    const std::size_t head = HeadSize(Game::Players().size());
    const std::size_t tiles = Board().Tiles().size();
    const std::uintptr_t* types = areasSignature_.data() + head;
    const std::uintptr_t* owners = types + tiles;
    key.resize(head + tiles * 2);
    std::copy_n(areasSignature_.begin(), head, key.begin());
    std::uintptr_t* out = key.data() + head;
    for (std::size_t t = 0; t < tiles; ++t) KeyWords(types[t], owners[t], out + t * 2);
}

bool AreaManager::ReadDistancesKey() {
    const std::size_t head = HeadSize(Game::Players().size());
    const std::size_t tiles = Board().Tiles().size();
    // The key of the signature's last step before, and that step's changes all listed: only they can move it.
    const bool step = distancesCurrent_ && changesStep_ && distancesVersion_ + 1 == signatureVersion_ &&
                      distancesKey_.size() == head + tiles * 2 && areasSignature_.size() >= head + tiles * 2;
    distancesVersion_ = signatureVersion_;
    if (step) {
        const std::uintptr_t* types = areasSignature_.data() + head;
        const std::uintptr_t* owners = types + tiles;
        bool moved = false;
        for (const TileChange& change : changedTiles_) {
            std::uintptr_t words[2];
            KeyWords(types[change.index], owners[change.index], words);
            std::uintptr_t* at = distancesKey_.data() + head + std::size_t{change.index} * 2;
            moved = moved || at[0] != words[0] || at[1] != words[1];
            at[0] = words[0];
            at[1] = words[1];
        }
        return moved;
    }
    DistancesKey(scratchKey_);
    const bool moved = scratchKey_ != distancesKey_;
    distancesKey_.swap(scratchKey_);
    return moved;
}

void AreaManager::UpdateWithDistances() {
    Update();
    // Update has just read the board: the areas are current. The key is read off the signature alone.
    if (distancesCurrent_ && distancesVersion_ == signatureVersion_) return;
    if (!ReadDistancesKey() && distancesCurrent_) return;
    DistancesPass(true);
}

void AreaManager::UpdateDistances() {
    // Current only when the global stats read below came from the board as it stands.
    const bool fresh = areasCurrent_ && MatchBoard(areasSignature_, false);
    if (fresh) {
        if (distancesCurrent_ && distancesVersion_ == signatureVersion_) return;
        if (!ReadDistancesKey() && distancesCurrent_) return;
    }
    DistancesPass(fresh);
}

std::size_t AreaManager::StepAt(std::size_t seat, std::size_t tile) const {
    // Each group of seats holds a row of lanes for every tile and one for the padding tile.
    return (seat / Lanes * (shape_.tiles + 1) + tile) * Lanes + seat % Lanes;
}

void AreaManager::DistancesPass(bool fresh) {
    // A fresh pass has its key in distancesKey_ already.
    distancesCurrent_ = fresh;
    const MapGrid& grid = Board();
    const Shape& shape = ShapeOf(grid);
    const std::vector<TileInfo*>& tiles = grid.Tiles();
    const auto& players = Game::Players();
    // Where the areas are current, so is what the last Update read of the board.
    const BoardView* view = &view_;
    if (!fresh) {
        ReadBoard(grid, scratchWords_);
        Classify(grid, scratchWords_.data(), scratchView_);
        view = &scratchView_;
    }
    const std::vector<std::uint8_t>& seats = view->tileSeats;

    // The areas of the last Update where it read this board: what FindPlayerAreas would find again.
    std::vector<std::vector<Area>> found;
    found.reserve(players.size());
    std::vector<const std::vector<Area>*> areas(players.size(), nullptr);
    bool flooding = false;
    for (std::size_t p = 0; p < players.size(); ++p) {
        if (fresh) areas[p] = Areas.Find(players[p].get());
        if (areas[p]) continue;
        if (!flooding) flood_.state = seats;
        flooding = true;
        FindPlayerAreas(*players[p], *view, found.emplace_back(), flood_);
        areas[p] = &found.back();
    }
    std::vector<const Player*>& seatPlayers = scratchSeatPlayers_;
    seatPlayers.clear();
    for (const auto& player : players) seatPlayers.push_back(player.get());
    BoardDistances& table = Table(grid);
    if (table.Players != seatPlayers) {
        table.SetPlayers(seatPlayers);
        tableCurrent_ = false;
    }
    // The table holds what the last pass wrote: the seats whose areas and area stats stand as that pass found
    // them keep its rings and distances.
    const bool written = distancesWritten_ && tableCurrent_ && players.size() <= Lanes &&
                         writtenSeats_.size() == tiles.size() && writtenSteps_.size() == (tiles.size() + 1) * Lanes;
    const bool keep = fresh && written;
    if (keep && !ringSeats_)
        scratchSteps_ = writtenSteps_;
    else
        RingsFromBorder(areas, grid, shape, seats.data(), keep ? ringSeats_ : AllSeats);

    // The headquarters and storage distances in the table itself: only the tiles of the seats to redo, or
    // that were theirs, take others.
    std::int32_t* headquarter = table.Headquarter.data();
    std::int32_t* storage = table.Storage.data();
    if (keep) {
        std::size_t index = 0;
#if defined(__SSE2__)
        // Sixteen tiles at a time, as most keep theirs.
        std::uint8_t redone[64];
        const std::size_t redoneCount = SeatCodesOf(statSeats_, players.size(), redone);
        const __m128i unreached = _mm_set1_epi32(DistanceInfo::Unreached);
        for (; index + 16 <= tiles.size(); index += 16) {
            const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(writtenSeats_.data() + index));
            const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(seats.data() + index));
            const Words redo =
                Widened(_mm_or_si128(AmongSeats(was, redone, redoneCount), AmongSeats(now, redone, redoneCount)));
            for (std::size_t k = 0; k < 4; ++k)
                for (std::int32_t* field : {headquarter, storage}) {
                    auto* at = reinterpret_cast<__m128i*>(field + index + k * 4);
                    _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(redo.at[k], _mm_loadu_si128(at)),
                                                      _mm_and_si128(redo.at[k], unreached)));
                }
        }
#endif
        for (; index < tiles.size(); ++index) {
            const std::uint64_t redo = (statSeats_ >> writtenSeats_[index] | statSeats_ >> seats[index]) & 1;
            headquarter[index] = redo ? DistanceInfo::Unreached : headquarter[index];
            storage[index] = redo ? DistanceInfo::Unreached : storage[index];
        }
    } else {
        std::fill_n(headquarter, tiles.size(), DistanceInfo::Unreached);
        std::fill_n(storage, tiles.size(), DistanceInfo::Unreached);
    }
    auto bit = [](std::uint8_t seat) { return std::uint64_t{1} << seat; };
    // The walks from storage take their player's tiles; those of one area never reach another's.
    scratchMarks_ = seats;
    for (std::size_t p = 0; p < players.size(); ++p) {
        const auto seat = static_cast<std::uint8_t>(p + 1);
        if (keep && !(statSeats_ & bit(seat))) continue;
        for (const Area& area : *areas[p]) UpdateAreaDistances(area, seat, grid, shape, seats.data(), table);
    }

    // The other fields follow from the tile's rings and seat alone. The tiles to write, in grid order; without
    // branches, as some hundreds of tiles change here and there.
    std::vector<std::int32_t>& writes = scratchWrites_;
    writes.resize(tiles.size());
    std::size_t writeCount = 0;
    if (written) {
        const std::int16_t* was = writtenSteps_.data();
        const std::int16_t* now = scratchSteps_.data();
        for (std::size_t index = 0; index < tiles.size(); ++index) {
#if defined(__SSE2__)
            static_assert(Lanes * sizeof(std::int16_t) == sizeof(__m128i), "a tile's rings are one vector");
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(was + index * Lanes));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + index * Lanes));
            const auto rings = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(a, b)) != 0xFFFF);
#else
            const auto rings = static_cast<std::uint32_t>(
                std::memcmp(was + index * Lanes, now + index * Lanes, Lanes * sizeof(std::int16_t)) != 0);
#endif
            writes[writeCount] = static_cast<std::int32_t>(index);
            writeCount += rings | static_cast<std::uint32_t>(writtenSeats_[index] != seats[index]);
        }
    } else {
        for (std::size_t index = 0; index < tiles.size(); ++index) writes[index] = static_cast<std::int32_t>(index);
        writeCount = tiles.size();
    }
    writes.resize(writeCount);
    const std::size_t count = players.size();
#if defined(__SSE2__)
    const bool vectors = count <= Lanes;
    if (vectors) {
        // One group: a tile's lanes are one vector, its owner's lane picked by a mask per seat code.
        __m128i ownerLanes[Lanes + 1];
        ownerLanes[NoSeat] = _mm_setzero_si128();
        for (std::size_t seat = 1; seat <= Lanes; ++seat) {
            std::array<std::int16_t, Lanes> lane{};
            lane[seat - 1] = -1;
            ownerLanes[seat] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.data()));
        }
        const __m128i far = _mm_set1_epi16(Far);
        const __m128i noKey = _mm_set1_epi32(PlayerDistances::NoKey);
        // Lanes 0-3 or 4-7 as 32 bits, sign and all.
        auto widen = [](__m128i row, bool upper) {
            return _mm_srai_epi32(upper ? _mm_unpackhi_epi16(row, row) : _mm_unpacklo_epi16(row, row), 16);
        };
        for (const std::int32_t write : writes) {
            const auto index = static_cast<std::size_t>(write);
            const std::uint8_t seat = seats[index];
            const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&scratchSteps_[index * Lanes]));
            const __m128i owner = ownerLanes[seat];
            const __m128i isFar = _mm_cmpeq_epi16(row, far);
            std::array<std::int32_t, Lanes> keys;
            for (std::size_t half = 0; half < 2; ++half) {
                const __m128i d = widen(row, half == 1);
                const __m128i o = widen(owner, half == 1);
                const __m128i f = widen(isFar, half == 1);
                const __m128i signedDistance = _mm_sub_epi32(_mm_xor_si128(d, o), o);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(keys.data() + half * 4),
                                 _mm_or_si128(_mm_andnot_si128(f, signedDistance), _mm_and_si128(f, noKey)));
            }
            std::copy_n(keys.begin(), count, table.ToPlayer.data() + index * count);
            // The nearest other seat's ring; the owner's lane and the lanes past the seats count as far.
            __m128i nearest = _mm_or_si128(_mm_andnot_si128(owner, row), _mm_and_si128(owner, far));
            nearest = _mm_min_epi16(nearest, _mm_shuffle_epi32(nearest, _MM_SHUFFLE(1, 0, 3, 2)));
            nearest = _mm_min_epi16(nearest, _mm_shuffle_epi32(nearest, _MM_SHUFFLE(2, 3, 0, 1)));
            nearest = _mm_min_epi16(nearest, _mm_shufflelo_epi16(nearest, _MM_SHUFFLE(2, 3, 0, 1)));
            const auto enemy = static_cast<std::int16_t>(_mm_cvtsi128_si32(nearest));
            const std::int32_t own = seat == NoSeat ? Far : scratchSteps_[index * Lanes + seat - 1u];
            table.Border[index] = own == Far ? DistanceInfo::Unreached : own;
            table.Enemy[index] = enemy == Far ? DistanceInfo::Unreached : enemy;
        }
    }
#else
    const bool vectors = false;
#endif
    // Else tile by tile.
    for (std::size_t w = vectors ? writes.size() : 0; w < writes.size(); ++w) {
        const auto write = writes[w];
        const auto index = static_cast<std::size_t>(write);
        std::int32_t enemy = DistanceInfo::Unreached;
        // The owner's lane, none for a tile without a seat; its ring is the tile's border distance.
        const std::size_t ownerSeat = seats[index] - std::size_t{1};
        std::int32_t own = Far;
        std::int32_t* toPlayer = table.ToPlayer.data() + index * count;
        if (count <= Lanes) {
            // One group: the tile's lanes lie side by side; taken without branching.
            const std::int16_t* row = &scratchSteps_[index * Lanes];
            for (std::size_t p = 0; p < count; ++p) {
                const std::int32_t d = row[p];
                const bool far = d == Far;
                const bool owner = p == ownerSeat;
                const std::int32_t signedDistance = owner ? -d : d;
                toPlayer[p] = far ? PlayerDistances::NoKey : signedDistance;
                enemy = std::min(enemy, owner || far ? DistanceInfo::Unreached : d);
                own = owner ? d : own;
            }
        } else {
            for (std::size_t p = 0; p < count; ++p) {
                const std::int32_t d = scratchSteps_[StepAt(p, index)];
                toPlayer[p] = d == Far ? PlayerDistances::NoKey : p == ownerSeat ? -d : d;
                if (d != Far && p != ownerSeat) enemy = std::min(enemy, d);
                if (p == ownerSeat) own = d;
            }
        }
        table.Border[index] = own == Far ? DistanceInfo::Unreached : own;
        table.Enemy[index] = enemy;
    }
    tableCurrent_ = true;
    writtenSteps_.swap(scratchSteps_);
    writtenSeats_.assign(seats.begin(), seats.begin() + static_cast<std::ptrdiff_t>(tiles.size()));
    distancesWritten_ = true;
    // What a pass over another board than the areas' found is no start for the next.
    ringSeats_ = statSeats_ = fresh ? 0 : AllSeats;
}

// Every seat's rings at once, over arrays indexed like the grid's tile list. A sweep in list order carries
// every ring along the moves to later tiles (south, and both ways into the next column), a sweep back along
// the moves to earlier ones; on a rectangle of hexagons some shortest way from any tile to any other makes
// its moves to later tiles first, so the two sweeps give the breadth-first rings.
void AreaManager::RingsFromBorder(const std::vector<const std::vector<Area>*>& areas, const MapGrid& grid,
                                  const Shape& shape, const std::uint8_t* seats, std::uint64_t redo) {
    const std::size_t tiles = grid.Tiles().size();
    const std::size_t groups = (areas.size() + Lanes - 1) / Lanes;
    if (redo == AllSeats) {
        scratchSteps_.resize(groups * (tiles + 1) * Lanes);
        std::memset(scratchSteps_.data(), FarByte, scratchSteps_.size() * sizeof(std::int16_t));
    } else {
        // The other lanes hold final rings already, which the sweeps below leave as they are. Copied a row of
        // lanes at a time, the lanes to redo set far on the way.
        scratchSteps_.resize(writtenSteps_.size());
        for (std::size_t g = 0; g < groups; ++g) {
            std::array<std::uint16_t, Lanes> redone{};
            for (std::size_t lane = 0; lane < Lanes; ++lane) {
                const std::size_t p = g * Lanes + lane;
                if (p < areas.size() && (redo & std::uint64_t{1} << (p + 1))) redone[lane] = 0xFFFF;
            }
            const std::size_t first = g * (tiles + 1) * Lanes;
            const std::int16_t* from = writtenSteps_.data() + first;
            std::int16_t* to = scratchSteps_.data() + first;
#if defined(__SSE2__)
            const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(redone.data()));
            const __m128i far = _mm_and_si128(mask, _mm_set1_epi16(Far));
            for (std::size_t t = 0; t <= tiles; ++t) {
                const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + t * Lanes));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + t * Lanes), _mm_or_si128(_mm_andnot_si128(mask, row), far));
            }
#else
            for (std::size_t t = 0; t <= tiles; ++t)
                for (std::size_t lane = 0; lane < Lanes; ++lane)
                    to[t * Lanes + lane] = redone[lane] ? Far : from[t * Lanes + lane];
#endif
        }
    }
    for (std::size_t p = 0; p < areas.size(); ++p) {
        const auto me = static_cast<std::uint8_t>(p + 1);
        if (!(redo & std::uint64_t{1} << me)) continue;
        for (const Area& area : *areas[p]) {
            for (const std::int32_t index : area.Indexes) {
                const std::int32_t* around = &shape.neighbours[static_cast<std::size_t>(index) * 6];
                bool onBorder = false;
                for (std::size_t k = 0; k < 6 && static_cast<std::size_t>(around[k]) != tiles; ++k)
                    onBorder |= seats[around[k]] != me;
                if (onBorder) scratchSteps_[StepAt(p, static_cast<std::size_t>(index))] = 0;
            }
        }
    }
    // A seat's rings follow from its border tiles alone: where no seat to redo has other ones than before,
    // the kept rings stand.
    if (redo != AllSeats) {
        bool same = true;
        for (std::size_t p = 0; same && p < areas.size(); ++p) {
            if (!(redo & std::uint64_t{1} << (p + 1))) continue;
            const std::int16_t* was = writtenSteps_.data() + StepAt(p, 0);
            const std::int16_t* now = scratchSteps_.data() + StepAt(p, 0);
            for (std::size_t t = 0; same && t < tiles; ++t) same = (was[t * Lanes] == 0) == (now[t * Lanes] == 0);
        }
        if (same) {
            scratchSteps_ = writtenSteps_;
            return;
        }
    }
    const std::size_t rows = static_cast<std::size_t>(grid.Rows());
    for (std::size_t g = 0; g < groups; ++g) {
        std::int16_t* steps = scratchSteps_.data() + g * (tiles + 1) * Lanes;
        // The neighbours in the column before or after, and through `along` the one before in this column.
#if defined(__SSE2__)
        static_assert(Lanes == 8, "one group of lanes is one vector of eight rings");
        using Row = __m128i;
        const Row one = _mm_set1_epi16(1);
        const Row far = _mm_set1_epi16(Far);
        // The tile above in the column comes last: the chain from tile to tile is one step and one minimum.
        auto relax = [&](std::size_t index, const std::int32_t* from, Row& along) {
            auto* at = reinterpret_cast<Row*>(steps + index * Lanes);
            const auto* first = reinterpret_cast<const Row*>(steps + static_cast<std::size_t>(from[0]) * Lanes);
            const auto* second = reinterpret_cast<const Row*>(steps + static_cast<std::size_t>(from[1]) * Lanes);
            const Row around = _mm_min_epi16(_mm_loadu_si128(first), _mm_loadu_si128(second));
            const Row best = _mm_min_epi16(_mm_min_epi16(_mm_loadu_si128(at), _mm_add_epi16(around, one)),
                                           _mm_add_epi16(along, one));
            _mm_storeu_si128(at, best);
            along = best;
        };
#else
        using Row = std::array<std::int16_t, Lanes>;
        Row far;
        far.fill(Far);
        auto relax = [&](std::size_t index, const std::int32_t* from, Row& along) {
            Row best;
            std::copy_n(steps + index * Lanes, Lanes, best.begin());
            for (std::size_t lane = 0; lane < Lanes; ++lane)
                best[lane] = std::min(best[lane], static_cast<std::int16_t>(along[lane] + 1));
            for (std::size_t k = 0; k < 2; ++k) {
                const std::int16_t* other = steps + static_cast<std::size_t>(from[k]) * Lanes;
                for (std::size_t lane = 0; lane < Lanes; ++lane)
                    best[lane] = std::min(best[lane], static_cast<std::int16_t>(other[lane] + 1));
            }
            std::copy_n(best.begin(), Lanes, steps + index * Lanes);
            along = best;
        };
#endif
        Row along = far;
        // The row within the column, counted rather than divided out per tile.
        std::size_t row = 0;
        for (std::size_t index = 0; index < tiles; ++index) {
            // The first tile of a column has no neighbour above it.
            if (row == 0) along = far;
            relax(index, &shape.earlier[index * 2], along);
            if (++row == rows) row = 0;
        }
        row = tiles > 0 ? (tiles - 1) % rows : 0;
        for (std::size_t index = tiles; index-- > 0;) {
            if (row == rows - 1) along = far;
            relax(index, &shape.later[index * 2], along);
            row = row == 0 ? rows - 1 : row - 1;
        }
    }
}

void AreaManager::UpdateAreaDistances(const Area& area, std::uint8_t seat, const MapGrid& grid,
                                      const Shape& shape, const std::uint8_t* seats, BoardDistances& table) {
    // The tile's border distance: its owner's ring.
    auto border = [&](std::size_t i) {
        if (seats[i] == NoSeat) return DistanceInfo::Unreached;
        const std::int32_t d = scratchSteps_[StepAt(seats[i] - std::size_t{1}, i)];
        return d == Far ? DistanceInfo::Unreached : d;
    };
    std::int32_t* headquarter = table.Headquarter.data();
    std::int32_t* storage = table.Storage.data();
    std::size_t reference = 0;
    const auto& headquarters = area.Stats.At(TileTypeId::Headquarters);
    if (!headquarters.empty()) {
        reference = IndexOf(*headquarters.front(), grid);
    } else {
        // The deepest tile; the later one wins a tie.
        bool any = false;
        for (const std::int32_t index : area.Indexes) {
            const auto i = static_cast<std::size_t>(index);
            if (!any || border(i) >= border(reference)) reference = i;
            any = true;
        }
    }
    // The hex distance from the reference, over the tiles' cube coordinates.
    const std::int32_t x = shape.cubeX[reference];
    const std::int32_t z = shape.cubeZ[reference];
    for (const std::int32_t index : area.Indexes) {
        const auto i = static_cast<std::size_t>(index);
        headquarter[i] = Grid::GridHelper::CubeDistance(shape.cubeX[i] - x, shape.cubeZ[i] - z);
    }

    std::uint8_t* state = scratchMarks_.data();
    const std::size_t tiles = grid.Tiles().size();
    std::vector<std::int32_t>& ring = scratchRing_;
    std::vector<std::int32_t>& nextRing = scratchNextRing_;
    ring.resize(tiles + 1);
    nextRing.resize(tiles + 1);
    std::size_t ringSize = 0;
    const auto& types = TileTypeProvider::Types();
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!types[i]->IsStorageBuilding) continue;
        for (const TileInfo* tile : area.Stats.EntryAt(i).second) {
            const auto index = IndexOf(*tile, grid);
            state[index] = Taken;
            storage[index] = 0;
            ring[ringSize++] = static_cast<std::int32_t>(index);
        }
    }
    for (std::int32_t d = 1; ringSize > 0; ++d) {
        std::size_t nextSize = 0;
        for (std::size_t r = 0; r < ringSize; ++r) {
            const std::int32_t* around = &shape.neighbours[static_cast<std::size_t>(ring[r]) * 6];
            for (std::size_t k = 0; k < 6; ++k) {
                const auto next = static_cast<std::size_t>(around[k]);
                const bool take = state[next] == seat;
                state[next] = take ? Taken : state[next];
                nextRing[nextSize] = static_cast<std::int32_t>(next);
                nextSize += take;
            }
        }
        for (std::size_t r = 0; r < nextSize; ++r) storage[static_cast<std::size_t>(nextRing[r])] = d;
        ring.swap(nextRing);
        ringSize = nextSize;
    }
}

}  // namespace Tremvoll::Kestrune::Logic
