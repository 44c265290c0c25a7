// The flat tables of the ownership pass, indexed by tile and corner. The layout tables hold for any board of
// the same size; the rest is scratch kept between passes, so that a pass allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "board/AreaManager.h"

namespace Tremvoll::Kestrune::Logic {

class Player;

// The owner among the players' best claims on a corner, offered one player at a time: the highest score,
// then the farther-reaching source; none (a value-initialised owner) on a full tie. The order of the offers
// does not matter. The owner is a player or, in the tables, a seat number.
template <class OwnerId>
struct BasicOwnerDecision {
    OwnerId Owner{};
    float Score = -std::numeric_limits<float>::infinity();
    std::int32_t SourceDistance = std::numeric_limits<std::int32_t>::min();

    void Offer(OwnerId player, float score, std::int32_t sourceDistance) {
        if (score > Score) {
            Owner = player;
            Score = score;
            SourceDistance = sourceDistance;
        } else if (score == Score && sourceDistance > SourceDistance) {
            Owner = player;
            SourceDistance = sourceDistance;
        } else if (score == Score && sourceDistance == SourceDistance) {
            Owner = OwnerId{};
        }
    }
};
using OwnerDecision = BasicOwnerDecision<Logic::Player*>;

struct TerritoryTables {
    // The corners a source claims, as steps from a source at a reference tile: the corner's number less the
    // number of the reference's first corner. Holds on a regular layout for a source far enough from the
    // rim; one per territory distance and column parity.
    struct PatternStep {
        std::int32_t Offset;
        std::int32_t Step;
    };
    struct Pattern {
        bool Known = false;
        std::vector<PatternStep> Steps;
        // How far from the source the tiles around its claimed corners stand, at most.
        std::int32_t Radius = 0;
    };
    struct Source {
        std::int32_t Tile;
        std::int32_t Seat;
    };

    std::int32_t Columns = -1;
    std::int32_t Rows = -1;
    // Per tile its six corners; per corner the tiles touching it in grid order, -1 past the last.
    std::vector<std::int32_t> TileCorners;
    std::vector<std::array<std::int32_t, 3>> CornerTiles;
    bool Regular = false;
    std::vector<Pattern> Patterns;
    // Per tile near the rim, the corners a source there claims (by number, not offset) for the distance
    // held in Radius.
    std::vector<Pattern> RimPatterns;

    // Every corner's owner as the pass leaves it, written wherever the pass writes MapCorner::Owner.
    std::vector<Player*> CornerOwner;
    // Per pass: the sources with an owner in grid order, their owners by first source; per tile whether it
    // is a source, its owner and whether it is contested, as read before the owners change and as they are
    // once settled.
    std::vector<Source> Sources;
    std::vector<Player*> Owners;
    std::vector<char> IsSource;
    std::vector<Player*> TileOwner;
    std::vector<char> Contested;
    // Per tile the type of the source standing there, none for any other tile; every tile's type, as a full
    // pass read it.
    std::vector<const Tiles::TileType*> SourceType;
    std::vector<const Tiles::TileType*> Types;
    // Per corner the best claim of the owner being folded, no score (-infinity) where it has none, and the
    // decision over the owners offered so far, reset once read; side by side, as both are read together. The
    // decision names the owner by its seat plus one (0 for none), so that the claims walk a smaller table.
    // The corners the owner reached.
    struct Claims {
        float Score;
        std::int32_t SourceDistance;
        BasicOwnerDecision<std::int32_t> Decision;
    };
    std::vector<Claims> Best;
    std::vector<std::int32_t> Touched;
    // A source's score by step.
    std::vector<float> Scores;
    // The search near the rim: steps per corner, all -1 between searches, and the corners reached.
    std::vector<std::int32_t> Steps;
    std::vector<std::pair<std::int32_t, std::int32_t>> Reached;

    // What the last outermost pass left holds for the board as it was at the marks: the per-tile tables, the
    // sources and their claims, the corners' owners. The next pass then reads only the tiles changed since.
    bool Kept = false;
    std::uint64_t KeptRevision = 0;
    // Counts the passes begun, nested ones too.
    std::uint64_t Passes = 0;
    // Scratch of a pass that starts from what was kept: the changed tiles; the changed sources with what
    // they were; the corners whose claims may differ, and whose final owner may; marks by tile and corner,
    // all 0 between passes.
    struct ChangedSource {
        std::int32_t Tile;
        const Tiles::TileType* Type;
        Player* Owner;
        // How far the tiles around the corners it claims, or claimed, stand from it; -1 for unknown.
        std::int32_t Radius;
    };
    std::vector<std::int32_t> ChangedTiles;
    std::vector<ChangedSource> ChangedSources;
    std::vector<std::int32_t> Affected;
    std::vector<std::int32_t> Offered;
    std::vector<std::int32_t> Candidates;
    std::vector<std::int32_t> Settle;
    std::vector<char> TileMark;
    std::vector<char> CornerMark;
    std::vector<char> Relevant;

    // Rebuilds the layout unless it was built for this grid's size.
    void BuildFor(const MapGrid& grid);
};

}  // namespace Tremvoll::Kestrune::Logic
