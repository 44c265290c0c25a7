/*
 * Checks how territory is shared out: sources claim the corners in their reach, the best claim
 * decides who owns a corner, and a tile other than a source goes to the player who holds all its
 * corners. The first two tests try the score and the choice of an owner on claims made by hand;
 * the fixture's tests run UpdateOwnership on whole boards. Some of them follow what a change of
 * owner sets off, such as lost buildings, refunds, the sound and the passes for areas, roads and
 * reach. The last two compare an update that reuses earlier results with a full one, and passes
 * run inside an update with the same passes run alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/TerritoryFixture.h"
#include "board/TileTypeProvider.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::GridController;
using Logic::MapCorner;
using Logic::Player;
using Logic::TerritoryClaim;
using Logic::TileInfo;
using Logic::Tiles::TileType;
using Logic::Tiles::TileTypeId;

// A board of grassland alone, in the board text's notation.
std::string GrasslandBoard(int columns, int rows) {
    // The dot stands for no owner. Two columns and one row give "G. G. " and a line end; the space
    // after the last tile of a row stays.
    std::string text;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) text += "G. ";
        text += "\n";
    }
    return text;
}

// Sources made by hand: the score reads only the id and the territory distance.
struct Source {
    // The tile is given the address of the type beside it, so a Source must stay where it was
    // built and outlive the claims that point to its tile.
    Source(TileTypeId id, int territoryDistance) {
        type.Id = id;
        type.TerritoryDistance = territoryDistance;
        tile.SetTileType(&type);
    }
    // Declared before the tile so that it is destroyed after it: members go in reverse order.
    TileType type;
    TileInfo tile;
};

TEST(TerritoryClaim, ScoresFollowTheWorkedTable) {
    struct Case {
        TileTypeId id;
        int territoryDistance;
        std::vector<float> scores;  // d = 0, 1, ..., 2 x territory distance
    };
    // The scores follow (b - d) * (b - d) / (b / 2), where b is twice the territory distance, and
    // four times for a headquarters. Distance 2 at d = 1 gives 3 * 3 / 2 = 4.5; a headquarters of
    // distance 3 at d = 1 gives 11 * 11 / 6 = 121 / 6. At d = 0 the fixed 999999 takes the place
    // of the formula, which would divide by zero for a source of distance 0.
    const Case cases[] = {
        {TileTypeId::Guardtower, 2, {999999.0f, 4.5f, 2.0f, 0.5f, 0.0f}},
        {TileTypeId::Guardtower, 3, {999999.0f, 25.0f / 3, 16.0f / 3, 3.0f, 4.0f / 3, 1.0f / 3, 0.0f}},
        // The headquarters doubles b, not its reach.
        {TileTypeId::Headquarters, 3, {999999.0f, 121.0f / 6, 100.0f / 6, 13.5f, 64.0f / 6, 49.0f / 6, 6.0f}},
        {TileTypeId::Barracks, 0, {999999.0f}},
    };
    for (const Case& c : cases) {
        const Source source(c.id, c.territoryDistance);
        // The length of the list sets the range: 5 scores for distance 2, 7 for distance 3 and one
        // for distance 0, so d ends where the reach ends.
        for (std::size_t d = 0; d < c.scores.size(); ++d)
            EXPECT_FLOAT_EQ((TerritoryClaim{nullptr, &source.tile, static_cast<std::int32_t>(d)}.Score()),
                            c.scores[d])
                << "distance " << c.territoryDistance << " at " << d;
    }
}

TEST(TerritoryClaim, OwnerResultTakesTheBestScoreThenTheLargerDistanceElseNobody) {
    Player p, q, r;
    // Every source scores 999999 at d = 0, so that is where the cases let sources of different
    // reach tie. tower3 and other3 differ only in their id, which gives neither an advantage; hq3
    // scores higher than both at any other d.
    const Source tower2(TileTypeId::Guardtower, 2);
    const Source tower3(TileTypeId::Guardtower, 3);
    const Source other3(TileTypeId::Barracks, 3);
    const Source hq3(TileTypeId::Headquarters, 3);
    struct Case {
        const char* about;
        std::vector<TerritoryClaim> claims;
        const Player* owner;
    };
    // A plain source of distance 3 scores 25/3 at 1, 16/3 at 2 and 1/3 at 5. In the case with p's
    // claims at 5 and 1 around q's at 2, the scores run 1/3, 16/3, 25/3, and p wins. A tie still
    // sets the bar: after a tie at 25/3 a later 16/3 changes nothing, while a later 25/3 breaks a
    // tie at 16/3. A tower of distance 2 scores 0 at 4 and still wins when alone, so 0 must not be
    // taken for no claim.
    const Case cases[] = {
        {"no claims", {}, nullptr},
        {"only ownerless sources", {{nullptr, &tower3.tile, 0}, {nullptr, &tower2.tile, 1}}, nullptr},
        {"a score of 0 at the end of the reach still wins", {{&p, &tower2.tile, 4}}, &p},
        {"an ownerless claim counts for nobody", {{nullptr, &tower3.tile, 0}, {&p, &tower2.tile, 3}}, &p},
        {"higher score wins", {{&p, &tower3.tile, 3}, {&q, &tower3.tile, 2}}, &q},
        {"equal score and distance: nobody", {{&p, &tower3.tile, 2}, {&q, &other3.tile, 2}}, nullptr},
        {"a headquarters beats an equal source at equal distance",
         {{&p, &tower3.tile, 2}, {&q, &hq3.tile, 2}},
         &q},
        {"equal scores go to the larger territory distance",
         {{&p, &tower3.tile, 0}, {&q, &tower2.tile, 0}},
         &p},
        {"the larger distance wins also when it comes later",
         {{&p, &tower2.tile, 0}, {&q, &tower3.tile, 0}},
         &q},
        {"a tie is broken by a later higher score",
         {{&p, &tower3.tile, 2}, {&q, &other3.tile, 2}, {&r, &tower3.tile, 1}},
         &r},
        {"a tie stands against a later lower score",
         {{&p, &tower3.tile, 1}, {&q, &other3.tile, 1}, {&r, &tower3.tile, 2}},
         nullptr},
        {"a tie is broken by a later equal score of a larger distance",
         {{&p, &tower2.tile, 0}, {&q, &tower2.tile, 0}, {&r, &tower3.tile, 0}},
         &r},
        {"a player's later claim replaces its first only with a higher score",
         {{&p, &tower3.tile, 5}, {&q, &tower3.tile, 2}, {&p, &tower3.tile, 1}},
         &p},
        // p's first claim (distance 2) stays on the equal score, so q's larger distance wins.
        {"on equal scores a player's first claim stands",
         {{&p, &tower2.tile, 0}, {&p, &tower3.tile, 0}, {&q, &other3.tile, 0}},
         &q},
        {"the same claims with p's larger source first tie",
         {{&p, &tower3.tile, 0}, {&p, &tower2.tile, 0}, {&q, &other3.tile, 0}},
         nullptr},
    };
    // The claims go in as they are listed, and their order counts: the last two cases hold the
    // same three claims and end with different owners.
    for (const Case& c : cases) EXPECT_EQ(GridController::GetOwnerResult(c.claims), c.owner) << c.about;
}

// Tests of this class work on the small catalogue unless they call UseTheGamesData, so a type can
// have another reach from one test to the next.
class GridControllerTerritoryTest : public TerritoryFixture {
  protected:
    // The owner comes before the contested flag: a digit is the owner's index, x a contested tile
    // that nobody owns, and a dot a tile that is neither.
    std::string Owners() {
        return Layer([](const TileInfo& tile) {
            return tile.Owner() ? std::to_string(tile.Owner()->Index)
                                : std::string(tile.IsContested ? "x" : ".");
        });
    }
    // Leaves the owner out, so a lost building shows here even where the map of owners stays the
    // same.
    std::string Types() {
        return Layer(
            [](const TileInfo& tile) { return std::string(1, BoardText::LetterOf(tile.TileType()->Id)); });
    }
    // Writes a type of the small catalogue's shape; the board's letters name existing ids only.
    void WriteType(const std::string& name, const std::string& fields) const {
        // The fields are pasted in as they are, so they must be valid JSON members without outer
        // braces or a comma at the end. Both callers write their file before they build the board
        // and ask for the type.
        Write("TileTypes/" + name + ".json", "{\"Id\": \"" + name + "\", \"Model\": \"" + name +
                                                 "\", \"Icon\": \"TileGrassland\", " +
                                                 "\"Title\": \"TileTypeField\", " + fields + "}");
    }
};

TEST_F(GridControllerTerritoryTest, SourcesClaimTheirReachAndTheRimIsNeverOwned) {
    Board(R"(
        G. G. G. G. G. G. G.
        G. G. G. G. G. G. G.
        G. G. G. G. G. G. G.
        G. G. G. B0 G. G. G.
        G. G. G. G. G. G. G.
        G. G. G. G. G. G. G.
        G. G. G. G. G. G. G.
    )");
    Controller().UpdateOwnership();
    // The 19 owned tiles are the source, the 6 around it and the 12 around those. Neighbouring
    // columns stand half a tile apart, so this even shape looks lopsided in text: column 3 is
    // owned in rows 1 to 5, columns 2 and 4 in rows 1 to 4.
    EXPECT_EQ(Owners(), BoardText::Normalize(R"(
        x x x x x x x
        x x 0 0 0 x x
        x 0 0 0 0 0 x
        x 0 0 0 0 0 x
        x 0 0 0 0 0 x
        x x x 0 x x x
        x x x x x x x
    )"));
    // A source is never contested, and keeps its own owner.
    EXPECT_FALSE(At(3, 3).IsContested);
    for (const MapCorner* corner : At(3, 3).Corners()) EXPECT_EQ(corner->Owner, &Seat(0));
    for (const MapCorner* corner : At(0, 0).Corners()) {
        // The rule holds for corners on the rim alone; the inner corners of a rim tile can belong
        // to somebody.
        if (!GridController::IsEdgeCorner(*corner)) continue;
        EXPECT_EQ(corner->Owner, nullptr);
    }
}

// Away from the rim a source's reach has the same shape wherever it stands; next to the rim it is cut. A tile
// is owned exactly where all six of its corners lie within twice the territory distance in edge steps of
// the source's corners, none of them on the rim.
TEST_F(GridControllerTerritoryTest, ASourceClaimsItsReachWhereverItStands) {
    // With three types on each of the 361 tiles this makes 1083 updates, enough to cover the
    // inside as well as every place where the rim cuts the reach.
    const std::string text = GrasslandBoard(19, 19);
    Seats(1);
    Logic::MapGrid& grid = Board(text);
    const TileType& grassland = Logic::Tiles::TileTypeProvider::Get(TileTypeId::Grassland);
    for (const TileTypeId id : {TileTypeId::ExpeditionReady, TileTypeId::Guardtower, TileTypeId::Fortress}) {
        const TileType& type = Logic::Tiles::TileTypeProvider::Get(id);
        for (TileInfo* source : grid.Tiles()) {
            source->SetTileType(&type);
            // The claims count for the owner the source's tile carries, so the owner must be set
            // before the update.
            source->SetOwner(&Seat(0));
            Controller().UpdateOwnership();
            // The expected reach is built without the controller's claims: the source's own
            // corners at 0 steps, then whatever lies within twice the distance of any of them. For
            // distance 2 that is 4 edge steps. Being a set, it takes corners reached from several
            // sides once.
            std::set<const MapCorner*> reach(source->Corners().begin(), source->Corners().end());
            for (MapCorner* corner : source->Corners())
                for (const MapCorner* near :
                     grid.GetNeighbors(*corner, static_cast<float>(2 * type.TerritoryDistance)))
                    reach.insert(near);
            const std::string expected = Layer([&](const TileInfo& tile) {
                // The source comes first because it keeps its owner even on the rim, where the
                // corner rule below would call it contested.
                if (&tile == source) return std::string("0");
                // One corner that is out of reach or on the rim is enough to lose the tile.
                for (const MapCorner* corner : tile.Corners())
                    if (!reach.contains(corner) || GridController::IsEdgeCorner(*corner))
                        return std::string("x");
                return std::string("0");
            });
            ASSERT_EQ(Owners(), expected) << "distance " << type.TerritoryDistance << " at column "
                                          << source->Column << ", row " << source->Row;
            // No update follows this removal. The next round's update sees the old source gone and
            // the new one placed together, so land left over from the old place would show up in
            // the next comparison.
            source->SetTileType(&grassland);
            source->SetOwner(nullptr);
        }
    }
}

TEST_F(GridControllerTerritoryTest, EqualClaimsOfTwoPlayersLeaveTheTilesBetweenThemContested) {
    Board(R"(
        G. G. G. G. G. G. G.
        G. G. G. G. G. G. G.
        G. B0 G. G. G. B1 G.
        G. G. G. G. G. G. G.
        G. G. G. G. G. G. G.
    )");
    Controller().UpdateOwnership();
    // The board is its own mirror image around column 3. If one player held all six corners of a
    // tile there, the other would have to hold them too, so nobody owns that column. Columns 2 and
    // 4 lie nearer to one source and go to its owner.
    EXPECT_EQ(Owners(), BoardText::Normalize(R"(
        x x x x x x x
        x 0 0 x 1 1 x
        x 0 0 x 1 1 x
        x 0 0 x 1 1 x
        x x x x x x x
    )"));
}

TEST_F(GridControllerTerritoryTest, ASourceOfDistanceZeroClaimsOnlyItsOwnCorners) {
    WriteType("ObservationTower", R"("Flags": ["Building", "TerritorySource"], "TerritoryDistance": 0)");
    Seats(1);
    Board("G. G. G. G.\nG. G. G. G.\nG. G. G. G.\nG. G. G. G.");
    Logic::TileInfo& tower = At(1, 1);
    tower.SetTileType(&Logic::Tiles::TileTypeProvider::Get(TileTypeId::ObservationTower));
    tower.SetOwner(&Seat(0));
    Controller().UpdateOwnership();
    for (const MapCorner* corner : tower.Corners()) EXPECT_EQ(corner->Owner, &Seat(0));
    // Each neighbour shares just two of its six corners with the tower. The other four have no
    // claim, so the neighbour stays ownerless and contested.
    for (const TileInfo* neighbor : Controller().Grid()->GetNeighbors(tower, 1)) {
        EXPECT_EQ(neighbor->Owner(), nullptr);
        EXPECT_TRUE(neighbor->IsContested);
    }
}

TEST_F(GridControllerTerritoryTest, ATileChangingHandsLosesItsBuildingAndIsDiscoveredByItsNewOwner) {
    Board(R"(
        G. G. G. G. G. G.
        G. G. G. G. G. G.
        G. B0 A1 G. G. G.
        G. G. G. G. G. G.
        G. G. G. G. G. G.
    )");
    TileInfo& farm = At(2, 2);
    // The soldier and the pause are there to be lost: both belong to the old owner's building and
    // must not pass to the new owner.
    farm.CurrentLandUnits().Create(Logic::UnitList::UnitTypeId::Soldier);
    farm.SetIsProductionPaused(true);
    // The farm is no source, so seat 1 claims nothing here and the farm's corners all fall to seat
    // 0.
    Controller().UpdateOwnership();
    EXPECT_EQ(farm.Owner(), &Seat(0));
    EXPECT_EQ(farm.TileType()->Id, TileTypeId::Grassland);
    EXPECT_TRUE(farm.CurrentLandUnits().Empty());
    EXPECT_FALSE(farm.IsProductionPaused());
    EXPECT_TRUE(farm.IsVisibleTo(&Seat(0)));
    // Discovery reaches one ring beyond the tile that was gained.
    for (const TileInfo* neighbor : Controller().Grid()->GetNeighbors(farm, 1))
        EXPECT_TRUE(neighbor->IsVisibleTo(&Seat(0)));
    // Seat 1 got the farm from the board text without discovering it, and losing it does not make
    // it visible either.
    EXPECT_FALSE(farm.IsVisibleTo(&Seat(1)));
}

TEST_F(GridControllerTerritoryTest, LostBuildingSoundsOnceAndOnlyWhenTheDisplayedPlayerLosesInItsOwnTurn) {
    // The three farms stand next to seat 0's source and fall in one update, which is what a sound
    // for each building would turn into three.
    const char* board = R"(
        G. G. G. G. G. G.
        G. A1 G. G. G. G.
        G. B0 A1 G. G. G.
        G. A1 G. G. G. G.
        G. G. G. G. G. G.
    )";
    struct Case {
        const char* about;
        int current, display;
        int sounds;
    };
    const Case cases[] = {
        {"the displayed player loses three farms in its own turn", 1, 1, 1},
        {"the displayed player loses them in the enemy's turn", 0, 1, 0},
        {"the enemy is displayed", 1, 0, 0},
    };
    // Each case needs a fresh board, because the update before it has already taken the farms, and
    // an empty list of sounds.
    for (const Case& c : cases) {
        audio_.Played.clear();
        Seats(2);
        Board(board);
        // Set after Seats, so that both point to the players this case plays with.
        game_.CurrentPlayer = &Seat(c.current);
        game_.DisplayPlayer = &Seat(c.display);
        Controller().UpdateOwnership();
        EXPECT_EQ(audio_.Count(Audio::AudioId::LostBuilding), c.sounds) << c.about;
    }
}

TEST_F(GridControllerTerritoryTest, ANestedUpdateRunsItsDependentsAndTheSoundStillPlaysOnce) {
    // A fisherman on the coast asks for a new ownership update when it is removed.
    WriteType("Fisherman", R"("Flags": ["Building", "ProductionBuilding"], "RoadType": "Tertiary")");
    Board(R"(
        G. G. G. G. G. G.
        G. G. G. G. G. G.
        G. B0 A1 G. G. G.
        G. G. G. G. G. G.
        G. G. G. G. G. G.
    )");
    // Placed beside seat 0's source like the farm below it, so that both are lost in the same
    // outer update and the removal of this one starts the nested update in the middle of it.
    At(2, 1).SetTileType(&Logic::Tiles::TileTypeProvider::Get(TileTypeId::Fisherman));
    At(2, 1).SetOwner(&Seat(1));
    game_.CurrentPlayer = game_.DisplayPlayer = &Seat(1);
    // The nested update runs to its end inside this call. Both buildings must be gone afterwards
    // whichever of the two updates took them, and the sound is shared between them.
    Controller().UpdateOwnership();
    EXPECT_EQ(At(2, 1).TileType()->Id, TileTypeId::Grassland);
    EXPECT_EQ(At(2, 2).TileType()->Id, TileTypeId::Grassland);
    EXPECT_EQ(game_.TerritoryUpdates, 2);  // the nested update and the outer one each ask the game type
    EXPECT_EQ(audio_.Count(Audio::AudioId::LostBuilding), 1);
}

TEST_F(GridControllerTerritoryTest, DependentsRunInTheirFixedOrderBeforeTheGameTypeIsAsked) {
    Board(R"(
        G. G. G. G. G.
        G. G. G. G. G.
        G. G. H0 G. G.
        G. G. G. G. G.
        G. G. G. G. G.
    )");
    std::size_t areas = 0;
    std::size_t reach = 0;
    // Runs at the moment the game type is asked, so the sizes read here prove that areas and reach
    // were ready by then. Reading them after UpdateOwnership would not show the order.
    game_.OnTerritory = [&] {
        areas = Areas().Areas.At(&Seat(0)).size();
        reach = At(2, 2).TilesInReachFromHere.size();
        hooks_.Calls.push_back("OnTerritoryUpdated");
    };
    // Makes the game type answer that the game is over; the update must then end it exactly once.
    game_.EndOnTerritoryUpdate = true;
    Controller().UpdateOwnership();
    // The callback adds its own name to the hooks' list, which puts borders, roads and the
    // question to the game type into one sequence.
    EXPECT_EQ(hooks_.Calls, (std::vector<std::string>{"PlaceBorderTiles", "SetRoad", "OnTerritoryUpdated"}));
    EXPECT_EQ(areas, 1u);
    EXPECT_GT(reach, 0u);
    EXPECT_EQ(game_.Ends, 1);
}

TEST_F(GridControllerTerritoryTest, CornersAroundContestedTilesKeepAnOwnerOnlyNextToTheirOwnersLand) {
    Board(R"(
        G. G. G. G. G. G. G.
        G. G. G. G. G. G. G.
        G. B0 G. G. G. B1 G.
        G. G. G. G. G. G. G.
        G. G. G. G. G. G. G.
    )");
    Controller().UpdateOwnership();
    for (const TileInfo* tile : Controller().Grid()->Tiles()) {
        if (!tile->IsContested) continue;
        for (const MapCorner* corner : tile->Corners()) {
            // A corner without an owner fits the rule anywhere; only an owned one needs land of
            // its owner beside it.
            if (!corner->Owner) continue;
            // A corner can lie in a source's reach while every tile that touches it is contested.
            // Such a corner must end up without an owner, or the border would run through nobody's
            // land.
            bool nextToOwnLand = false;
            for (const auto& [direction, touching] : corner->ConnectedTiles())
                nextToOwnLand = nextToOwnLand || touching->Owner() == corner->Owner;
            EXPECT_TRUE(nextToOwnLand) << tile->Column << "," << tile->Row;
        }
    }
    // The rim tiles next to the territory keep the corners they share with it.
    int owned = 0;
    for (const MapCorner* corner : At(1, 0).Corners()) owned += corner->Owner == &Seat(0);
    EXPECT_GT(owned, 0);
}

TEST_F(GridControllerTerritoryTest, ASiteLeavingItsOwnersLandRefundsThePreviousOwnerFirst) {
    Seats(2);
    Board(R"(
        G. G. G. G. G. G.
        G. G. G. G. G. G.
        G. B0 G. G. G. G.
        G. G. G. G. G. G.
        G. G. G. G. G. G.
    )");
    TileInfo& site = At(2, 2);
    site.SetTileType(&Logic::Tiles::TileTypeProvider::Get(TileTypeId::FarmConstructing));
    site.SetOwner(&Seat(1));
    site.ConstructionActionId = Logic::Actions::ActionId::BuildFarm;
    // Three fifths of the work is still to do, 30 of 50, so three fifths of the cost comes back: 5
    // * 30 / 50 = 3 of each of the first three resources and nothing of the last, which cost
    // nothing.
    game_.Costs[Logic::Actions::ActionId::BuildFarm] = {5, 5, 5, 0};
    site.SetRemainingWork(Decimal(30));
    site.SetTotalWork(Decimal(50));
    std::vector<std::string> heard;
    // Asks for the site's owner while the refund is being paid. The amounts alone could not show
    // whether the refund came before or after the change of hands.
    const Subscription resources = Seat(1).ResourcesChanged.Subscribe([&](Player&, const auto&) {
        heard.push_back(site.Owner() == &Seat(1) ? "refund before the change" : "refund after the change");
    });
    Controller().UpdateOwnership();
    EXPECT_EQ(Seat(1).ResourcesAmount(), (Logic::ResourcesAmount{3, 3, 3, 0}));
    EXPECT_EQ(Seat(0).ResourcesAmount(), Logic::ResourcesAmount::Zero);
    // The loop below passes on an empty list, so at least one event must be asked for first.
    EXPECT_FALSE(heard.empty());
    for (const std::string& when : heard) EXPECT_EQ(when, "refund before the change");
    EXPECT_EQ(site.TileType()->Id, TileTypeId::Grassland);
    EXPECT_EQ(site.Owner(), &Seat(0));
}

TEST_F(GridControllerTerritoryTest, DemolishingATowerShrinksTheLandAndTakesTheBuildingsThatLeaveIt) {
    Board(R"(
        G. G. G. G. G. G. G. G. G.
        G. G. G. G. G. G. G. G. G.
        G. H0 G. G. B0 G. A0 G. G.
        G. G. G. G. G. G. G. G. G.
        G. G. G. G. G. G. G. G. G.
    )");
    Controller().UpdateOwnership();
    // Makes sure of the start: the farm stands two columns from B0 and is held through it, five
    // columns away from the headquarters.
    ASSERT_EQ(At(6, 2).Owner(), &Seat(0));
    ASSERT_EQ(At(6, 2).TileType()->Id, TileTypeId::Farm);
    Logic::UpdateNotify notify;
    // The removal only notes in notify that ownership has to be worked out again. The land shrinks
    // when ApplyUpdateNotify carries that out, so a caller that drops notify would keep the old
    // borders.
    Controller().RemoveBuilding(At(4, 2), notify);
    EXPECT_TRUE(notify.Ownership);
    Controller().ApplyUpdateNotify(notify);
    EXPECT_EQ(At(6, 2).Owner(), nullptr);
    EXPECT_TRUE(At(6, 2).IsContested);
    EXPECT_EQ(At(6, 2).TileType()->Id, TileTypeId::Grassland);
    EXPECT_EQ(At(2, 2).Owner(), &Seat(0));  // the headquarters' own land stays
}

// The update after changes reads only what changed since the last one; it must leave what an update that
// forgets everything leaves, step by step, also where tiles change hands and lose their buildings.
TEST_F(GridControllerTerritoryTest, AnUpdateAfterChangesLeavesWhatAFullUpdateLeaves) {
    UseTheGamesData();
    Seats(3);
    const std::string text = GrasslandBoard(24, 20);
    const auto type = [](TileTypeId id) { return &Logic::Tiles::TileTypeProvider::Get(id); };
    // A negative seat leaves the tile without an owner.
    const auto place = [&](int column, int row, TileTypeId id, int seat) {
        At(column, row).SetTileType(type(id));
        At(column, row).SetOwner(seat < 0 ? nullptr : &Seat(seat));
    };
    const auto update = [&] { Controller().UpdateOwnership(); };
    struct Step {
        const char* about;
        std::function<void()> change;
    };
    // Each step changes the board and brings ownership up to date before it returns, since the
    // state is read straight after it. The steps run once for each play and look their tiles up by
    // column and row when called, so they work on the board that is present then.
    const std::vector<Step> steps{
        {"a site of seat 0 towards seat 1",
         [&] {
             place(9, 8, TileTypeId::GuardtowerConstructing, 0);
             update();
         }},
        {"the site becomes a tower and takes seat 1's farms",
         [&] {
             At(9, 8).SetTileType(type(TileTypeId::Guardtower));
             update();
         }},
        {"seat 1 upgrades near the rim and builds a farm inside its land",
         [&] {
             At(17, 2).SetTileType(type(TileTypeId::Fortress));
             place(15, 9, TileTypeId::Farm, 1);
             update();
         }},
        {"seat 0 takes seat 1's tower", [&] { Controller().TakeBuilding(At(14, 10), &Seat(0)); }},
        {"seat 2's tower is removed",
         [&] {
             Logic::UpdateNotify notify;
             Controller().RemoveBuilding(At(4, 16), notify);
             Controller().ApplyUpdateNotify(notify);
         }},
        {"an ownerless expedition lands and seat 2 builds a barracks at the rim",
         [&] {
             // An ownerless source claims for nobody, so it must change no border in either run.
             place(11, 3, TileTypeId::ExpeditionReady, -1);
             // The lowest tile of the first column, so the reach is cut on two sides.
             place(0, 19, TileTypeId::Barracks, 2);
             update();
         }},
        {"nothing changed", update},
    };
    // Builds the same start each time and returns one text per step. With forget set, no update
    // can lean on the one before it.
    const auto play = [&](bool forget) {
        Board(text);
        place(5, 8, TileTypeId::Headquarters, 0);
        place(7, 5, TileTypeId::Guardtower, 0);
        place(16, 8, TileTypeId::Headquarters, 1);
        place(14, 10, TileTypeId::Guardtower, 1);
        place(17, 2, TileTypeId::Guardtower, 1);
        // Seat 1's two farms stand three columns from (9, 8), where seat 0's site turns into a
        // tower in the second step and takes them.
        place(12, 8, TileTypeId::Farm, 1);
        place(12, 9, TileTypeId::Farm, 1);
        place(4, 16, TileTypeId::Guardtower, 2);
        place(8, 15, TileTypeId::Barracks, 2);
        // The game type is asked at the end of each ownership update, so forgetting there also
        // covers updates started inside TakeBuilding, ApplyUpdateNotify or another update. The run
        // that keeps its passes must clear the callback.
        game_.OnTerritory = forget ? std::function<void()>([&] { Controller().ForgetPasses(); }) : nullptr;
        // Settles the start before the first step, which then has an earlier update to build on.
        // Its result is not recorded.
        update();
        std::vector<std::string> states;
        for (const Step& step : steps) {
            step.change();
            std::string corners;
            // Corners are compared too, because two boards can agree on every tile and still
            // differ in the corners around contested ones. One digit per corner is enough for
            // three seats.
            for (const MapCorner* corner : Controller().Grid()->Corners())
                corners += corner->Owner ? static_cast<char>('0' + corner->Owner->Index) : '.';
            states.push_back(std::string(step.about) + "\n" + Owners() + Types() + corners);
        }
        return states;
    };
    const std::vector<std::string> kept = play(false);
    const std::vector<std::string> full = play(true);
    // The step's description opens its text, so a failure says at which step the two runs parted.
    for (std::size_t s = 0; s < steps.size(); ++s) EXPECT_EQ(kept[s], full[s]);
}

// The passes a full update runs (areas, roads, reach) read the board from what the update read and set, unless
// a tile changed hands in it: they must find what they find on their own.
TEST_F(GridControllerTerritoryTest, PassesRunByAFullUpdateFindWhatTheyFindAlone) {
    UseTheGamesData();
    Seats(2);
    const std::string text = GrasslandBoard(16, 8);
    Board(text);
    const auto place = [&](int column, int row, TileTypeId id, int seat) {
        At(column, row).SetTileType(&Logic::Tiles::TileTypeProvider::Get(id));
        At(column, row).SetOwner(&Seat(seat));
    };
    place(3, 3, TileTypeId::Headquarters, 0);
    place(6, 4, TileTypeId::Barracks, 0);
    place(12, 3, TileTypeId::Headquarters, 1);
    place(9, 3, TileTypeId::Barracks, 1);
    // Inside seat 0's claims: it changes hands and loses its building in the first update.
    place(5, 2, TileTypeId::Farm, 1);
    // Writes down what the three passes leave on tiles and corners: distances, road areas, the
    // lists of reach and defence, and the state and cost of the corners. A value that a pass sets
    // and this text leaves out would go unchecked.
    const auto derived = [this] {
        std::string found;
        for (const TileInfo* tile : Controller().Grid()->Tiles()) {
            const Logic::DistanceInfo distances = tile->Distances();
            found += tile->StorehouseDistance.ToString() + " " + std::to_string(tile->RoadAreaId()) + " " +
                     std::to_string(distances.BorderDist) + " " + std::to_string(distances.EnemyDist) + " " +
                     std::to_string(distances.HeadquarterDist) + " " + std::to_string(distances.StorageDist) +
                     ":";
            // The lists are written in the order they are stored, so the same tiles in another
            // order count as a difference.
            for (const auto* list : {&tile->TilesInReachFromHere, &tile->TilesDefendedFromHere,
                                     &tile->MilitaryBuildingsDefendHere, &tile->MilitaryBuildingsCanReachHere,
                                     &tile->MilitaryBuildingsInReachFromHere})
                for (const TileInfo* other : *list)
                    found += std::to_string(other->Column) + "," + std::to_string(other->Row) + " ";
            found += "\n";
        }
        for (const MapCorner* corner : Controller().Grid()->Corners())
            found += std::to_string(static_cast<int>(corner->State)) + ":" + std::to_string(corner->Cost) + " ";
        return found;
    };
    // The first round moves the farm's tile during the update, the second finds the owners
    // settled, so both ways for the passes to read the board are tried.
    for (const char* about : {"a tile changes hands", "nothing changes"}) {
        Controller().ForgetPasses();
        Controller().UpdateOwnership();
        // Taken before the passes run again, because they write to the same tiles and corners.
        const std::string nested = derived();
        // Without this the passes below could read what the update left behind, and the comparison
        // would no longer be with passes that work alone.
        Controller().ForgetPasses();
        Controller().AreaManager().UpdateWithDistances();
        Controller().UpdatePaths();
        Controller().UpdateMilitaryReachability();
        EXPECT_EQ(nested, derived()) << about;
    }
    // Confirms that the tile did change hands; otherwise the first round would have tested the
    // same case as the second.
    EXPECT_EQ(At(5, 2).Owner(), &Seat(0));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
