/*
 * Checks the saved form of a tile: which keys are written, how a record is read back, which events
 * reading raises and which damage is tolerated or refused. The fixture registers a game with two
 * players and a lookup for construction actions, since a record names owners and viewers by seat
 * number and the action by name. Both must be in place before Deserialize runs. Most tests build a
 * tile with OwnedTile, pass its record through Reparse and read it into a fresh TileInfo. The last
 * test does the same for a whole grid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/CatalogueFixture.h"
#include "board/GameState.h"
#include "board/Grid.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "core/DataFormatError.h"
#include "fixtures/Reparse.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Actions::ActionId;
using Testing::ParseObject;
using Testing::Reparse;
using Testing::Without;
using Tiles::TileTypeId;
using Tiles::TileTypeProvider;
using UnitTypeId = UnitList::UnitTypeId;

// Any address stands for a registered action: the tile only hands it on.
const Actions::ActionBase* RegisteredAction(ActionId id) {
    // Static storage keeps the two addresses distinct and constant for the whole run. They are
    // only ever compared and must never be dereferenced, because no action object lies behind
    // them. BuildFarm gets the first and other ids the second, so a mix-up with BuildFarm would
    // show.
    static const int actions[2]{};
    if (id == ActionId::TrainArcherRepeated) return nullptr;  // an id without an action object
    return reinterpret_cast<const Actions::ActionBase*>(&actions[id == ActionId::BuildFarm ? 0 : 1]);
}

class TileRecord : public CatalogueFixture {
  protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        for (int i = 0; i < 2; ++i) {
            game_.Players.push_back(std::make_unique<Player>());
            // Records refer to players by this number, so it has to match the position in the
            // list.
            game_.Players.back()->Index = i;
            // Differs from the Roman default that an unowned tile gets, so a tribe taken from the
            // owner can be told apart from the default.
            game_.Players.back()->Tribe = Tribe::Asian;
        }
        Game::RegisterState(&game_);
        TileInfo::SetConstructionActionLookup(&RegisteredAction);
    }
    void TearDown() override {
        // The lookup, the updater and the registered game are shared by the whole process, so they
        // are cleared here before game_ is destroyed. The updater is cleared for every test,
        // although only one installs it.
        TileInfo::SetConstructionActionLookup(nullptr);
        TileInfo::SetFloatingInfoUpdater(nullptr);
        Game::RegisterState(nullptr);
        CatalogueFixture::TearDown();
    }

    Player& Seat(int i) { return *game_.Players[static_cast<std::size_t>(i)]; }

    // A tile of that type at (3, 4), owned by seat 1, seen by seat 1 then seat 0, with one soldier.
    std::unique_ptr<TileInfo> OwnedTile(TileTypeId type) {
        auto tile = std::make_unique<TileInfo>();
        tile->Column = 3;
        tile->Row = 4;
        tile->SetTileType(&TileTypeProvider::Get(type));
        tile->SetOwner(&Seat(1));
        // The order of these two calls is visible in the record: viewers are written as [1,0], not
        // sorted by seat.
        tile->SetVisibility(&Seat(1));
        tile->SetVisibility(&Seat(0));
        tile->CurrentLandUnits().Create(UnitTypeId::Soldier);
        return tile;
    }

    GameState game_;
};

TEST_F(TileRecord, WritesOnlyTheKeysThatDifferFromTheReadersDefault) {
    struct Case {
        TileTypeId type;
        std::vector<std::string> keys;
    };
    // The expected order of the keys counts as well, since the lists are compared element by
    // element.
    const std::vector<std::string> always = {"X", "Y", "Type", "Visible", "Owner", "LandUnits"};
    // Works on a copy, so the extra keys of one case do not leak into the next.
    auto with = [&](std::vector<std::string> more) {
        auto keys = always;
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    const Case cases[] = {
        {TileTypeId::Grassland, always},
        {TileTypeId::Farm, with({"ConstructionTribe"})},                              // a building
        {TileTypeId::Barracks, with({"ConstructionTribe", "SoldiersDistribution"})},  // a military building
    };
    for (const auto& c : cases) {
        const DataContainer record = Reparse(OwnedTile(c.type)->Serialize());
        EXPECT_EQ(record.Keys(), c.keys) << ToUnderlying(c.type);
        EXPECT_EQ(record.GetListOfBaseType<int>("Visible"), (std::vector<int>{1, 0}));
        EXPECT_EQ(Json::Serialize(record.GetValue("LandUnits")), R"([{"Type":100}])");
    }

    TileInfo unowned;
    unowned.SetTileType(&TileTypeProvider::Get(TileTypeId::Water));
    const DataContainer record = Reparse(unowned.Serialize());
    // An empty viewer list is still written, while a missing owner and empty unit lists leave no
    // key.
    EXPECT_EQ(record.Keys(), (std::vector<std::string>{"X", "Y", "Type", "Visible"}));
    TileInfo read;
    // The tile starts with an owner, so the check below proves that a missing Owner key clears the
    // old one instead of leaving it.
    read.SetOwner(&Seat(0));
    read.Deserialize(record);
    EXPECT_EQ(read.Owner(), nullptr);
}

TEST_F(TileRecord, AConstructionSiteRoundTripsWithItsOrders) {
    auto tile = OwnedTile(TileTypeId::Barracks);
    // From here on each optional value is moved away from its default, so that every optional key
    // has to appear in the record.
    tile->SetRemainingWork(Decimal::Parse("2.5"));
    tile->ConstructionActionId = ActionId::BuildFarm;
    tile->CurrentNavalUnits().Create(UnitTypeId::Warship);
    tile->SetCatapultLoaded(true);
    tile->SetIsProductionPaused(true);
    tile->SetIsRecruitingSoldier(true);
    tile->SetIsRecruitingSoldierRepeated(true);
    tile->SetIsPromotingSoldier(true);
    tile->SetIsPromotingSoldierRepeated(true);
    tile->SetIsBuildingShip(true);
    tile->SetIsBuildingShipRepeated(true);
    tile->SetIsLoadingCatapult(true);
    tile->SetIsLoadingCatapultRepeated(true);
    tile->SetSoldiersDistribution(SoldiersDistribution::Withdraw);
    // Deliberately not the owner's Asian tribe, so a reader that took the tribe from the owner
    // would not reproduce the record.
    tile->ConstructionTribe = Tribe::Viking;

    const DataContainer record = Reparse(tile->Serialize());
    EXPECT_EQ(record.Keys(), (std::vector<std::string>{"X",
                                                       "Y",
                                                       "Type",
                                                       "Visible",
                                                       "Owner",
                                                       "LandUnits",
                                                       "NavalUnits",
                                                       "CatapultLoaded",
                                                       "RemainingWork",
                                                       "ConstructionAction",
                                                       "IsProductionPaused",
                                                       "IsRecruitingSoldier",
                                                       "IsRecruitingSoldierRepeated",
                                                       "IsPromotingSoldier",
                                                       "IsPromotingSoldierRepeated",
                                                       "IsBuildingShip",
                                                       "IsBuildingShipRepeated",
                                                       "IsLoadingCatapult",
                                                       "IsLoadingCatapultRepeated",
                                                       "ConstructionTribe",
                                                       "SoldiersDistribution"}));
    // The action is stored by its name and the remaining work as a plain number, not as text.
    EXPECT_EQ(record.GetString("ConstructionAction"), "BuildFarm");
    EXPECT_EQ(Json::Serialize(record.GetValue("RemainingWork")), "2.5");

    TileInfo read;
    read.Deserialize(record);
    // Writing the tile that was read must give the same text again, which catches a key that is
    // lost, changed or moved even if no check below names it.
    EXPECT_EQ(Json::Serialize(read.Serialize()), Json::Serialize(record));
    EXPECT_EQ(read.Owner(), &Seat(1));
    // Viewers come back in their recorded order, again seat 1 before seat 0.
    EXPECT_EQ(read.Visibility(), (std::vector<Player*>{&Seat(1), &Seat(0)}));
    EXPECT_EQ(read.ConstructionAction(), RegisteredAction(ActionId::BuildFarm));
    EXPECT_EQ(read.CurrentNavalUnits().CountOf(UnitTypeId::Warship), 1);
    EXPECT_EQ(read.RemainingWork(), Decimal::Parse("2.5"));
}

TEST_F(TileRecord, TotalWorkComesFromTheTypeAndRemainingWorkIsKeptExactly) {
    auto tile = OwnedTile(TileTypeId::FarmConstructing);
    // Differs from the type's own total, and no key carries it. The reader therefore ends up with
    // 3 and the 7 is lost.
    tile->SetTotalWork(Decimal(7));
    // A third of a round's work left: two decimals would finish the site a round early after loading.
    tile->SetRemainingWork(Decimal(4) / Decimal(3));
    TileInfo read;
    read.Deserialize(Reparse(tile->Serialize()));
    EXPECT_EQ(read.TotalWork(), Decimal(3));  // 30 tenths of work
    // The quotient has no finite decimal form, so equality holds only if the text keeps all the
    // digits the type has; 1.33 would fail.
    EXPECT_EQ(read.RemainingWork(), Decimal(4) / Decimal(3));

    TileInfo grass;
    grass.Deserialize(Reparse(OwnedTile(TileTypeId::Grassland)->Serialize()));
    // A type that is not under construction resets the total to zero.
    EXPECT_EQ(grass.TotalWork(), Decimal(0));
}

TEST_F(TileRecord, ReadingRaisesTypeAndInfoEventsButNoVisibilityOrRefresh) {
    const DataContainer record = Reparse(OwnedTile(TileTypeId::Grassland)->Serialize());
    // A static can be used inside the updater without capturing it. It keeps its value between
    // runs of the test in one process, hence the explicit reset.
    static int refreshes;
    refreshes = 0;
    TileInfo::SetFloatingInfoUpdater([](TileInfo&) { ++refreshes; });
    TileInfo tile;
    int typeChanges = 0, infoChanges = 0, visibilityChanges = 0;
    // Starts as a real type, so finding null afterwards proves that the handler ran and that the
    // tile had no type before the read.
    const Tiles::TileType* from = &TileTypeProvider::Get(TileTypeId::Water);
    auto a = tile.TileTypeChanged.Subscribe([&](TileInfo&, const TileTypeChangedEventArgs& args) {
        ++typeChanges;
        from = args.OldTileType;
    });
    auto b = tile.InfoChanged.Subscribe([&](TileInfo&) { ++infoChanges; });
    auto c =
        tile.VisibilityChanged.Subscribe([&](TileInfo&, const PlayerEventArgs&) { ++visibilityChanges; });
    tile.Deserialize(record);

    EXPECT_EQ(typeChanges, 1);
    EXPECT_EQ(from, nullptr);
    // Units, the loaded catapult, the nine orders and the troop order.
    EXPECT_EQ(infoChanges, 12);
    EXPECT_EQ(visibilityChanges, 0);
    // The update block holds the refreshes back during the read, and leaving it does not make up
    // for them.
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(tile.IsInUpdateBlock());
    tile.SetIsBuildingShip(false);
    // The record left this order unset, yet setting it to false still causes exactly one refresh,
    // which shows that the block has really ended.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(TileRecord, DamagedValuesReadAsDefaultsWhereTheFormatAllowsIt) {
    struct Case {
        const char* what;
        const char* text;
        Tribe tribe;
        SoldiersDistribution distribution;
        bool hasAction;
    };
    // In the first case the unknown tribe 150 falls back to the owner's Asian, while without an
    // owner the fallback is Roman. The troop order is read whatever the tile type is, so 1 becomes
    // Rally even on a field, but 7 matches no order and becomes Keep. An action needs both an
    // exactly matching name and an object from the lookup; otherwise the tile simply has none.
    const Case cases[] = {
        {"a tribe that is none, owned",
         R"({"X":0,"Y":0,"Type":320,"Visible":[],"Owner":1,"ConstructionTribe":150})", Tribe::Asian,
         SoldiersDistribution::Keep, false},
        {"no tribe, unowned", R"({"X":0,"Y":0,"Type":320,"Visible":[]})", Tribe::Roman,
         SoldiersDistribution::Keep, false},
        {"troop order on a field", R"({"X":0,"Y":0,"Type":105,"Visible":[],"SoldiersDistribution":1})",
         Tribe::Roman, SoldiersDistribution::Rally, false},
        {"troop order that is none", R"({"X":0,"Y":0,"Type":105,"Visible":[],"SoldiersDistribution":7})",
         Tribe::Roman, SoldiersDistribution::Keep, false},
        {"an action name that is none",
         R"({"X":0,"Y":0,"Type":321,"Visible":[],"ConstructionAction":"Nope"})", Tribe::Roman,
         SoldiersDistribution::Keep, false},
        {"an action without object",
         R"({"X":0,"Y":0,"Type":321,"Visible":[],"ConstructionAction":"TrainArcherRepeated"})", Tribe::Roman,
         SoldiersDistribution::Keep, false},
        {"names are case-sensitive",
         R"({"X":0,"Y":0,"Type":321,"Visible":[],"ConstructionAction":"buildFarm"})", Tribe::Roman,
         SoldiersDistribution::Keep, false},
        {"a registered action", R"({"X":0,"Y":0,"Type":321,"Visible":[],"ConstructionAction":"BuildFarm"})",
         Tribe::Roman, SoldiersDistribution::Keep, true},
    };
    for (const auto& c : cases) {
        TileInfo tile;
        tile.Deserialize(ParseObject(c.text));
        EXPECT_EQ(tile.ConstructionTribe, c.tribe) << c.what;
        EXPECT_EQ(tile.SoldiersDistribution(), c.distribution) << c.what;
        EXPECT_EQ(tile.ConstructionAction() != nullptr, c.hasAction) << c.what;
    }
}

TEST_F(TileRecord, BrokenRecordsFailTheRead) {
    const DataContainer record = Reparse(OwnedTile(TileTypeId::Grassland)->Serialize());
    // These four are the only keys whose absence is tested as an error; other keys may be missing,
    // as the short records in the previous test show.
    for (const char* key : {"X", "Y", "Type", "Visible"}) {
        TileInfo tile;
        EXPECT_THROW(tile.Deserialize(Without(record, key)), DataFormatError) << key;
    }
    struct Case {
        const char* what;
        const char* key;
        DataValue value;
    };
    // Seats 0 and 1 exist, so owner 2 and viewer 5 point to nobody. One bad viewer spoils the
    // whole list even though viewer 0 is valid. Unlike a bad tribe or troop order, none of these
    // falls back to a default.
    const Case cases[] = {
        {"a type no tile type has", "Type", 999},
        {"an owner the game lacks", "Owner", 2},
        {"a negative owner other than none", "Owner", -2},
        {"a viewer the game lacks", "Visible", DataList{0, 5}},
        {"remaining work written as an integer", "RemainingWork", 3},
        {"a column of the wrong kind", "X", "3"},
    };
    for (const auto& c : cases) {
        DataContainer broken = record;
        // Replaces the value under the key or adds the key, as for RemainingWork, which a
        // grassland tile does not write. Every case works on its own copy of the good record.
        broken.Set(c.key, c.value);
        TileInfo tile;
        EXPECT_THROW(tile.Deserialize(Reparse(broken)), DataFormatError) << c.what;
        // The failed read must still leave its update block on the way out, or later changes to
        // the tile would no longer cause a refresh.
        EXPECT_FALSE(tile.IsInUpdateBlock()) << c.what;
    }
}

TEST_F(TileRecord, AWholeBoardRoundTripsThroughTheGridRecord) {
    auto board = Grid::Grid<TileInfo>::Create(3, 2, 1.0f);
    for (TileInfo* tile : board->Tiles()) tile->SetTileType(&TileTypeProvider::Get(TileTypeId::Grassland));
    TileInfo& farm = *board->GetTileAt(2, 1);
    farm.SetTileType(&TileTypeProvider::Get(TileTypeId::FarmConstructing));
    farm.SetOwner(&Seat(0));
    // A whole number on purpose: the reader refuses an integer here, so the writer has to give
    // even 1 a form that reads back as a decimal.
    farm.SetRemainingWork(Decimal(1));
    const std::string text = Json::Serialize(board->Serialize());

    Grid::Grid<TileInfo> read;
    read.Deserialize(ParseObject(text));
    // Comparing the text covers all six tiles at once; the checks below look at what the text does
    // not show.
    EXPECT_EQ(Json::Serialize(read.Serialize()), text);
    const TileInfo& readFarm = *read.GetTileAt(2, 1);
    EXPECT_EQ(readFarm.Owner(), &Seat(0));
    // The total is not part of the record and comes from the type again, as for a single tile.
    EXPECT_EQ(readFarm.TotalWork(), Decimal(3));
    // Neighbours have to be linked inside the newly read grid. North of (2, 1) is (2, 0), so north
    // means one row less, and the pointer must not lead back to the first board.
    EXPECT_EQ(readFarm.GetNeighbor(Grid::GridEdgeDirection::North), read.GetTileAt(2, 0));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
