/*
 * Drives the grid controller through population counts, headquarters upgrade views, requested
 * updates, tile type changes and the making of boards, either generated from a seed or handed over
 * as a loaded one. A test lays out tiles with board text or NewGame, calls the controller, then
 * reads the seats, the tiles and the calls recorded in hooks_. The records add up until they are
 * cleared, which is why several tests reset them just before the step they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/TerritoryFixture.h"
#include "board/TileControl.h"
#include "board/TileTypeProvider.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::GameMapSize;
using Logic::GameMapType;
using Logic::MapGrid;
using Logic::Player;
using Logic::TileInfo;
using Logic::UpdateNotify;
using Logic::Research::TechnologyId;
using Logic::Tiles::TileTypeId;
using Logic::Tiles::TileTypeProvider;
using UnitTypeId = Logic::UnitList::UnitTypeId;

// Keeps each value in the order it was told, so a test sees repeated calls as well as the last
// state.
struct RecordingPiece : Logic::ViewObject {
    void SetActive(bool active) override { Shown.push_back(active); }
    std::vector<bool> Shown;
};

class GridControllerSetupTest : public TerritoryFixture {
  protected:
    void SetUp() override {
        TerritoryFixture::SetUp();
        // The figures expected below, such as 6 housed by a headquarters and 2 working on a farm,
        // belong to the data chosen here.
        UseTheGamesData();
    }

    // The address is that of the provider's own type, so a test neither owns nor frees it.
    static const Logic::Tiles::TileType* Type(TileTypeId id) { return &TileTypeProvider::Get(id); }

    // One mark per tile: the owner's index, x for a contested tile without an owner, a dot for
    // neither. The owner is asked first, so the contested flag shows only on ownerless tiles.
    std::string Owners() const {
        return Layer([](const TileInfo& tile) {
            return tile.Owner() ? std::to_string(tile.Owner()->Index)
                                : std::string(tile.IsContested ? "x" : ".");
        });
    }

    // The seats must stand before CreateGrid, which is handed State().Players. Equal arguments
    // start from an equal random sequence, so the boards of two calls can be compared.
    void NewGame(int seats, bool revealMap, int seed = 7) {
        Seats(seats);
        Logic::SerializableRandom random(seed);
        Controller().CreateGrid(GameMapType::Plains, GameMapSize::Tiny, 1.0f, random, State().Players,
                                revealMap);
    }
};

TEST_F(GridControllerSetupTest, PausedProductionBuildingsNeitherHouseNorEmploy) {
    Board(R"(
        G. G. G. G. G.
        G. A0 H0 L0 G.
        G. G. G. G. G.
    )");
    At(3, 2).SetTileType(Type(TileTypeId::Tent));
    At(3, 2).SetOwner(&Seat(0));
    std::vector<std::string> heard;
    Player& player = Seat(0);
    // The handler reads both figures at the moment of the event, so a half-done update is heard:
    // 0/9 comes when the maximum is set and the current population still stands at 0.
    const Subscription subscription = player.PopulationChanged.Subscribe([&](Player& p, const auto&) {
        heard.push_back(std::to_string(p.CurrentPopulation()) + "/" + std::to_string(p.MaximumPopulation()));
    });
    Controller().UpdatePopulation();
    // Headquarters 6 + tent 3 house; farm 2 + lumberjack 1 work. Maximum is set first.
    EXPECT_EQ(heard, (std::vector<std::string>{"0/9", "3/9"}));

    At(1, 1).SetIsProductionPaused(true);  // the farm
    At(3, 2).SetIsProductionPaused(true);  // the tent is no production building and still counts
    heard.clear();
    Controller().UpdatePopulation();
    // Without the farm's 2 only the lumberjack's 1 works, while 6 + 3 are still housed. The
    // maximum keeps its value and raises nothing, so one entry is heard instead of two.
    EXPECT_EQ(heard, (std::vector<std::string>{"1/9"}));
    Controller().UpdatePopulation();
    EXPECT_EQ(heard.size(), 1u);  // nothing changed, nothing raised
}

TEST_F(GridControllerSetupTest, PopulationFromTheOwnershipTablesMatchesTheCountOverTheTiles) {
    Board(R"(
        G. G. G. G. G. G. G. G. G. G. G. G. G. G.
        G. A0 H0 L0 G. G. G. G. G. G. G. A1 H1 G.
        G. G. G. G. G. G. G. G. G. G. G. G. G. G.
    )");
    At(1, 1).SetIsProductionPaused(true);  // seat 0's farm
    // Current before maximum, seat 0 before seat 1; the literal at the end follows this order.
    const auto figures = [&] {
        std::vector<int> out;
        for (int seat = 0; seat < 2; ++seat) {
            out.push_back(Seat(seat).CurrentPopulation());
            out.push_back(Seat(seat).MaximumPopulation());
        }
        return out;
    };
    // A full pass that moves no tile, as in a load, leaves its tables standing.
    Controller().UpdateOwnership();
    // The first update settles the owners of the fresh board. Forgetting makes the second one a
    // full pass again, now with no tile left to move.
    Controller().ForgetPasses();
    Controller().UpdateOwnership();
    ASSERT_NE(Controller().Tables(), nullptr);
    Controller().UpdatePopulation();
    const std::vector<int> fromTables = figures();
    // No count of workers comes to -1, so the current figures can match later only if the second
    // UpdatePopulation writes them.
    Seat(0).SetCurrentPopulation(-1);
    Seat(1).SetCurrentPopulation(-1);
    // No longer standing: the count reads every owned tile.
    Logic::TileInfo::NoteBoardChange();
    ASSERT_EQ(Controller().Tables(), nullptr);
    Controller().UpdatePopulation();
    EXPECT_EQ(fromTables, figures());
    // Seat 0 has only its lumberjack's 1 at work because the farm is paused, seat 1 has its farm's
    // 2, and each headquarters houses 6. The fixed numbers also catch both counts going wrong in
    // the same way.
    EXPECT_EQ(fromTables, (std::vector<int>{1, 6, 2, 6}));
}

TEST_F(GridControllerSetupTest, AHeadquartersShowsItsUpgradeOnceItsOwnerHasAdministration) {
    Board("G. H0 G. H.\nG. G. A0 G.");
    // Every tile's view shows what it was last told; a farm is never told.
    Logic::TileControl owned, ownerless, farm;
    // Three views for three cases: a headquarters with an owner, one without, and a tile that is
    // no headquarters.
    At(1, 0).TileControl = &owned;
    At(3, 0).TileControl = &ownerless;
    At(2, 1).TileControl = &farm;
    RecordingPiece upgrade;
    owned.HeadquartersUpgradeRoot = &upgrade;
    Controller().UpdateHeadquarters();
    EXPECT_EQ(upgrade.Shown, (std::vector<bool>{false}));
    Research(0, TechnologyId::Administration);
    // Set to true by hand, so that a false written by UpdateHeadquarters would show in the last
    // check.
    farm.SetUpgradedHeadquarter(true);
    Controller().UpdateHeadquarters();
    EXPECT_EQ(upgrade.Shown, (std::vector<bool>{false, true}));
    EXPECT_FALSE(ownerless.UpgradedHeadquarter());
    EXPECT_TRUE(farm.UpgradedHeadquarter());  // left alone
}

TEST_F(GridControllerSetupTest, RequestedUpdatesRunAsCoastsOwnershipPopulationPaths) {
    Board("G. G. G. G.\nG. H0 A0 G.\nG. G. G. G.");
    // Population events go into the same list as the hook calls, which makes their place among
    // them testable.
    const Subscription subscription = Seat(0).PopulationChanged.Subscribe(
        [&](Player&, const auto&) { hooks_.Calls.push_back("Population"); });
    Controller().ApplyUpdateNotify(UpdateNotify{true, true, true, true});
    // The first SetRoad belongs to the ownership update, which runs its own path pass; the last
    // one answers the request for paths. Population is heard twice because maximum and current are
    // set one after the other.
    EXPECT_EQ(hooks_.Calls, (std::vector<std::string>{"UpdateCoasts", "PlaceBorderTiles", "SetRoad",
                                                      "Population", "Population", "SetRoad"}));
    hooks_.Calls.clear();
    Controller().ApplyUpdateNotify(UpdateNotify{});
    EXPECT_TRUE(hooks_.Calls.empty());
}

TEST_F(GridControllerSetupTest, SettingATileTypeRebuildsRoadsOnlyWhenTheRoadLinkMoves) {
    struct Case {
        TileTypeId from, to;
        bool roads;
    };
    const Case cases[] = {
        {TileTypeId::FarmConstructing, TileTypeId::Farm, false},      // same road class
        {TileTypeId::Grassland, TileTypeId::FarmConstructing, true},  // none to a road class
        {TileTypeId::Storehouse, TileTypeId::Farm, true},             // Secondary to Tertiary
        {TileTypeId::Expedition, TileTypeId::ExpeditionReady, true},  // leaves an expedition
        {TileTypeId::Farm, TileTypeId::Farm, false},
    };
    for (const Case& c : cases) {
        Board("G. G. G.\nG. H0 G.\nG. G. G.");
        // The starting type is set on the tile itself and the records are cleared after it, so
        // only the change made through the controller is measured.
        At(0, 1).SetTileType(Type(c.from));
        hooks_.Calls.clear();
        Controller().SetTileType(At(0, 1), Type(c.to));
        EXPECT_EQ(At(0, 1).TileType()->Id, c.to);
        // Any recorded call counts as a rebuild, so a change within one road class must leave the
        // list empty.
        EXPECT_EQ(!hooks_.Calls.empty(), c.roads)
            << EnumName(c.from).value_or("?") << " to " << EnumName(c.to).value_or("?");
    }
}

TEST_F(GridControllerSetupTest, ANewGameIsRevealedBeforeOwnershipAndThenSetUpInOrder) {
    NewGame(2, true);
    const MapGrid& grid = *Controller().Grid();
    // Map generation shows each player its start; the reveal adds the rest in seat order.
    std::size_t inSeatOrder = 0;
    for (const TileInfo* tile : grid.Tiles()) {
        ASSERT_EQ(tile->Visibility().size(), 2u);
        // Counts the tiles whose first viewer is seat 0. Tiles of seat 1's start were shown to
        // seat 1 first and keep it in front, so the check asks for more than half and not for all.
        inSeatOrder += tile->Visibility().front() == &Seat(0);
    }
    EXPECT_GT(inSeatOrder, grid.Tiles().size() / 2);
    EXPECT_EQ(hooks_.Calls.front(), "InitRoads");
    const auto border = std::ranges::find(hooks_.Calls, "PlaceBorderTiles");
    const auto coasts = std::ranges::find(hooks_.Calls, "UpdateCoasts");
    // Both iterators point into one list, so the smaller one was called earlier. A new game places
    // borders before coasts, the other way round from ApplyUpdateNotify.
    EXPECT_LT(border, coasts);
    EXPECT_GE(hooks_.TileUpdates, static_cast<int>(grid.Tiles().size()));
    // One ownership update serves the whole set-up; a second would ask the game type again.
    EXPECT_EQ(game_.TerritoryUpdates, 1);
    for (int seat = 0; seat < 2; ++seat) {
        EXPECT_GT(Seat(seat).MaximumPopulation(), 0);
        EXPECT_GT(Areas().Areas.At(&Seat(seat)).front().Tiles.size(),
                  7u);  // more than the headquarters' ring
    }
    // Reads as an implication: if any tile is water, the area sizes must be filled. A generated
    // board without water passes with empty sizes.
    EXPECT_FALSE(Controller().WaterAreaSize.empty() &&
                 std::ranges::any_of(grid.Tiles(), [](const TileInfo* t) { return t->TileType()->IsWater; }));
}

TEST_F(GridControllerSetupTest, WithoutRevealAPlayerSeesOnlyWhatItsLandDiscovers) {
    NewGame(2, false);
    int seen = 0;
    for (const TileInfo* tile : Controller().Grid()->Tiles()) {
        if (tile->Owner()) {
            EXPECT_TRUE(tile->IsVisibleTo(tile->Owner()));
        }
        seen += tile->IsVisibleTo(&Seat(0));
    }
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen, static_cast<int>(Controller().Grid()->Tiles().size()));

    // Kept as text, because the next NewGame replaces the board it was read from.
    const std::string first = Owners();
    NewGame(2, false);
    EXPECT_EQ(Owners(), first);  // one seed, one board
}

TEST_F(GridControllerSetupTest, ANewGameTearsDownTheViewsOfThePreviousBoard) {
    NewGame(2, false);
    const int tiles = static_cast<int>(Controller().Grid()->Tiles().size());
    Controller().Grid()->Tiles().back()->Info = std::make_unique<UI::InGame::Info>();
    NewGame(2, false, 8);
    EXPECT_EQ(hooks_.TilesRemoved, tiles);
    EXPECT_EQ(hooks_.InfosRemoved, 1);  // only a tile with floating information has one to remove
    // Counting starts anew once the board stands. Two changes on one tile must give 2; a handler
    // attached twice would give 4.
    hooks_.TypeChanges = 0;
    Controller().Grid()->Tiles().front()->SetTileType(Type(TileTypeId::Forest));
    Controller().Grid()->Tiles().front()->SetTileType(Type(TileTypeId::Rocks));
    EXPECT_EQ(hooks_.TypeChanges, 2);  // one handler per tile
}

TEST_F(GridControllerSetupTest, ASavedBoardOfTheSameSizeIsCopiedIntoThePresentTiles) {
    Seats(1);
    Controller().CreateGrid(BoardText::Parse("G. G. G.\nG. H0 G.\nG. G. G.", State().Players));
    // Kept to show that the tile object itself survives, so pointers to it stay valid after the
    // load.
    TileInfo* present = &At(1, 1);
    // Gives the load something to clear, since the saved tile is given neither these flags nor a
    // viewer.
    present->IsPopulated = present->IsProducing = true;
    present->SetVisibility(&Seat(0));

    auto loaded = BoardText::Parse("G. G. G.\nG. A0 G.\nG. G. G.", State().Players);
    TileInfo& saved = *loaded->GetTileAt(1, 1);
    saved.CurrentLandUnits().Create(UnitTypeId::Soldier);
    saved.SetRemainingWork(Decimal(7));
    saved.SetIsRecruitingSoldier(true);
    hooks_.TypeChanges = 0;
    // The loaded board is moved in here, and saved refers to one of its tiles, so saved must not
    // be read after this call.
    Controller().CreateGrid(std::move(loaded));

    EXPECT_EQ(&At(1, 1), present);
    EXPECT_EQ(present->TileType()->Id, TileTypeId::Farm);
    EXPECT_EQ(present->RemainingWork(), Decimal(7));
    EXPECT_TRUE(present->IsRecruitingSoldier());
    EXPECT_EQ(present->CurrentLandUnits().Count(), 1u);
    EXPECT_TRUE(present->Visibility().empty());  // the saved tile's discoveries replace the present ones
    EXPECT_FALSE(present->IsPopulated);
    EXPECT_FALSE(present->IsProducing);
    // Only the middle tile differs, headquarters against farm; the eight grassland tiles keep
    // their type and raise nothing.
    EXPECT_EQ(hooks_.TypeChanges, 1);
    EXPECT_EQ(hooks_.TilesRemoved, 0);

    // The saved board is gone; only the present tile follows its units.
    EXPECT_EQ(present->CurrentLandUnits().ListChanged.HandlerCount(), 1u);
    int changes = 0;
    const Subscription subscription = present->InfoChanged.Subscribe([&](TileInfo&) { ++changes; });
    present->CurrentLandUnits().Create(UnitTypeId::Soldier);
    EXPECT_EQ(changes, 1);
}

TEST_F(GridControllerSetupTest, ASavedBoardOfAnotherSizeReplacesTheTilesAndTheirViews) {
    Seats(1);
    Controller().CreateGrid(BoardText::Parse("G. G. G.\nG. H0 G.\nG. G. G.", State().Players));
    hooks_.TilesRemoved = hooks_.InfosRemoved = 0;
    hooks_.Calls.clear();
    // Belongs to the board that the next CreateGrid replaces, so the reference is used only before
    // that call.
    Logic::TileInfo& withInfo = At(2, 2);
    withInfo.Info = std::make_unique<UI::InGame::Info>();
    Controller().CreateGrid(BoardText::Parse("G. G. G. G.\nG. H0 G. G.", State().Players));
    // All 3 x 3 old tiles go, although the new board of 4 x 2 has nearly as many: another size
    // means no tile is carried over.
    EXPECT_EQ(hooks_.TilesRemoved, 9);
    EXPECT_EQ(hooks_.InfosRemoved, 1);
    EXPECT_EQ(Controller().Grid()->Columns(), 4);
    EXPECT_EQ(hooks_.Calls.front(), "InitRoads");
    hooks_.TypeChanges = 0;
    At(0, 0).SetTileType(Type(TileTypeId::Forest));
    EXPECT_EQ(hooks_.TypeChanges, 1);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
