/*
 * Follows an expedition from its preparation at a port, over the lake, to the landing and on to
 * settling, sailing further or entering the portal. The fixture writes the tile types involved and
 * draws one lake board, with the departure at its west shore and the landing at its east shore.
 * Tests pick the stage to start from by the departure's letter or by setting the landing's type,
 * so no turns have to be played. Each action then works on an ActionInfo, and the checks read tile
 * types, work, resources and the action remembered on the site.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/MainUI.h"
#include "board/TileTypeProvider.h"
#include "rules/ActionInfo.h"
#include "rules/ActionProvider.h"
#include "rules/AttackFixture.h"
#include "rules/CampaignGameType.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::ResourcesAmount;
using Logic::TileInfo;
using Logic::Actions::ActionId;
using Logic::Actions::ActionInfo;
using Logic::Actions::ActionProvider;
using Logic::Tiles::TileTypeId;

// A port on the west shore of a lake with a landing on the east shore; a ready port or expedition comes from
// the letter given for the departure.
std::string Lake(char departure) {
    // The letter takes column 1 of row 2, water fills columns 2 to 4, and column 5 is land again.
    // Departure() and Landing() rely on exactly these positions, so a change to the drawing has to
    // be matched there.
    return std::string(R"(
        G. G. G. G. G. G. G.
        G. W. W. W. W. G. G.
        G0 )") +
           departure + R"(0 W. W. W. G. G.
        G. W. W. W. W. G. G.
        G. G. G. G. G. G. G.
    )";
}

class ExpeditionActionsTest : public AttackFixture {
  protected:
    void SetUp() override {
        AttackFixture::SetUp();
        const std::string port = R"("Model": "Port", "Icon": "TilePort", "Title": "TileTypePort",
            "RoadType": "Secondary", "TerritoryDistance": 1, "DefenseDistance": 1, "MilitaryCapacity": 2,
            "ShipCapacity": 3)";
        const std::string expedition = R"("Model": "Expedition", "Icon": "TileExpedition",
            "Title": "TileTypeExpedition", "RoadType": "Tertiary", "TerritoryDistance": 1)";
        // Puts the braces and the Id around the fields. The shared port and expedition texts end
        // without a comma, so whatever is appended to them must begin with one.
        const auto type = [this](const std::string& name, const std::string& fields) {
            Write("TileTypes/" + name + ".json", "{\"Id\": \"" + name + "\", " + fields + "}");
        };
        // ConstructionWork is given in tenths of the work the tiles report: the 50, 60 and 30
        // written here come back in the tests as 5, 6 and 3.
        type("PortExpeditionPreparing", port + R"(, "Flags": ["Building", "StorageBuilding", "StorageSource",
            "TerritoryBuilding", "TerritorySource", "Captureable", "Constructing"], "ConstructionSourceType": "Port",
            "ConstructionWork": 50, "ConstructionCompletionTileType": "PortExpeditionReady")");
        type("Expedition", expedition + R"(, "Flags": ["Building", "TerritorySource"])");
        type("ExpeditionConstructing",
             expedition + R"(, "Flags": ["Building", "Constructing", "TerritorySource"],
            "ConstructionSourceType": "Grassland", "ConstructionWork": 60, "ConstructionCompletionTileType": "Expedition")");
        type("ExpeditionPreparing",
             expedition + R"(, "Flags": ["Building", "Constructing", "TerritorySource"],
            "ConstructionSourceType": "Expedition", "ConstructionWork": 30,
            "ConstructionCompletionTileType": "ExpeditionReady")");
        type("ExpeditionPortConstructing", expedition + R"(, "Flags": ["Building", "Constructing",
            "TerritorySource", "Autonomous"], "ConstructionSourceType": "Expedition", "ConstructionWork": 50,
            "ConstructionCompletionTileType": "Port")");
        // The payment and refund figures in the tests below are worked out from this price, so
        // they change with it.
        game_.Costs[ActionId::PrepareExpedition] = {25, 25, 15, 0};
    }

    // Draws the whole board anew, which lets the looping tests call it once per case without
    // carrying over the tiles of the case before.
    void OnLake(char departure) {
        Board(Lake(departure));
        game_.CurrentPlayer = &Seat(0);
        Landing().SetVisibility(&Seat(0));
        Derive();
    }
    TileInfo& Departure() { return At(1, 2); }
    TileInfo& Landing() { return At(5, 2); }

    // The info is passed by non-const reference because an action may rewrite it, as the direct
    // start does with both of its tiles.
    static void Execute(ActionId id, ActionInfo& info) { ActionProvider::Get(id).Execute(info); }
    static TileTypeId TypeOf(const TileInfo& tile) { return tile.TileType()->Id; }
};

TEST_F(ExpeditionActionsTest, PreparingPaysAndBuildsOnThePort) {
    OnLake('O');
    Seat(0).SetResourcesAmount({30, 30, 30, 30});
    ActionInfo info;
    info.Tile = &Departure();
    Execute(ActionId::PrepareExpedition, info);
    // From 30 of each, the price of 25, 25, 15 and 0 leaves 5, 5, 15 and 30.
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{5, 5, 15, 30}));
    EXPECT_EQ(TypeOf(Departure()), TileTypeId::PortExpeditionPreparing);
    EXPECT_EQ(Departure().TotalWork(), Decimal(5));
    EXPECT_EQ(Departure().ConstructionActionId, ActionId::PrepareExpedition);

    // Called off in the turn it began: everything comes back and the port is a port again.
    Execute(ActionId::CancelExpedition, info);
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{30, 30, 30, 30}));
    EXPECT_EQ(TypeOf(Departure()), TileTypeId::Port);
}

TEST_F(ExpeditionActionsTest, CallingOffAReadyPortGivesBackThePreparationInFull) {
    OnLake('P');
    ActionInfo info;
    info.Tile = &Departure();
    Execute(ActionId::CancelExpedition, info);
    // Nothing was paid in this test, as the board was drawn with the port already prepared. The
    // refund is thus taken from the price of the preparation, not from a recorded payment.
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{25, 25, 15, 0}));
    EXPECT_EQ(TypeOf(Departure()), TileTypeId::Port);
}

TEST_F(ExpeditionActionsTest, StartingLandsOnTheTargetAndLeavesWhatTheDepartureWas) {
    struct Case {
        char departure;
        TileTypeId left;
    };
    // A port remains usable after its expedition has left, while an expedition that sails on from
    // land leaves bare grassland behind.
    for (const Case& c : {Case{'P', TileTypeId::Port}, Case{'E', TileTypeId::Grassland}}) {
        SCOPED_TRACE(c.departure);
        OnLake(c.departure);
        ActionInfo info;
        info.Tile = &Departure();
        info.ExpeditionTarget = &Landing();
        Execute(ActionId::StartExpedition, info);
        EXPECT_EQ(TypeOf(Departure()), c.left);
        EXPECT_EQ(TypeOf(Landing()), TileTypeId::ExpeditionConstructing);
        EXPECT_EQ(Landing().Owner(), &Seat(0));
        // The site has just begun, so all of its 60 tenths are still to be done.
        EXPECT_EQ(Landing().RemainingWork(), Decimal(6));
        EXPECT_EQ(Landing().ConstructionActionId, ActionId::StartExpedition);
        EXPECT_TRUE(At(6, 2).IsVisibleTo(&Seat(0)));  // revealed with its neighbours
        // Starting takes nothing further: the price belongs to PrepareExpedition, and a seat with
        // empty stores can still set out.
        EXPECT_EQ(Seat(0).ResourcesAmount(), ResourcesAmount::Zero);
    }
}

TEST_F(ExpeditionActionsTest, StartingWithoutATargetDoesNothing) {
    OnLake('P');
    ActionInfo info;
    info.Tile = &Departure();
    Execute(ActionId::StartExpedition, info);
    EXPECT_EQ(TypeOf(Departure()), TileTypeId::PortExpeditionReady);
    ActionInfo noDeparture;
    noDeparture.ExpeditionTarget = &Landing();
    // The two missing tiles are treated differently: no target is quietly ignored and the port
    // stays ready, but no departure throws.
    EXPECT_THROW(Execute(ActionId::StartExpedition, noDeparture), std::invalid_argument);
    EXPECT_EQ(Landing().Owner(), nullptr);
}

TEST_F(ExpeditionActionsTest, StartingDirectlyTakesTheNearestReadyDepartureAndRemembersTheDirectStart) {
    OnLake('P');
    ActionInfo info;
    // Here Tile holds the destination. The action looks up the departure itself, moves the
    // destination to ExpeditionTarget and puts the departure into Tile, so a caller must not
    // expect its info to come back unchanged.
    info.Tile = &Landing();
    Execute(ActionId::StartExpeditionDirect, info);
    EXPECT_EQ(info.Tile, &Departure());
    EXPECT_EQ(info.ExpeditionTarget, &Landing());
    EXPECT_EQ(TypeOf(Departure()), TileTypeId::Port);
    EXPECT_EQ(TypeOf(Landing()), TileTypeId::ExpeditionConstructing);
    EXPECT_EQ(Landing().ConstructionActionId, ActionId::StartExpeditionDirect);
}

TEST_F(ExpeditionActionsTest, StartingDirectlyOutOfReachChangesNothing) {
    OnLake('O');  // a port that is not ready
    ActionInfo info;
    info.Tile = &Landing();
    Execute(ActionId::StartExpeditionDirect, info);
    EXPECT_EQ(TypeOf(Landing()), TileTypeId::Grassland);
    EXPECT_EQ(Landing().Owner(), nullptr);
    EXPECT_EQ(TypeOf(Departure()), TileTypeId::Port);
}

TEST_F(ExpeditionActionsTest, ALandedExpeditionSettlesOrSailsOn) {
    struct Case {
        ActionId action;
        TileTypeId site;
        Decimal work;
    };
    // The work follows from the site's tile type: 50 tenths for the port give 5, and 30 tenths for
    // a new preparation give 3.
    const Case cases[] = {
        {ActionId::Settle, TileTypeId::ExpeditionPortConstructing, Decimal(5)},
        {ActionId::ContinueExpedition, TileTypeId::ExpeditionPreparing, Decimal(3)},
    };
    for (const Case& c : cases) {
        OnLake('O');
        // Sets up the finished landing directly, with type and owner, instead of starting an
        // expedition and working it off.
        SetType(Landing(), TileTypeId::Expedition);
        Landing().SetOwner(&Seat(0));
        ActionInfo info;
        info.Tile = &Landing();
        Execute(c.action, info);
        EXPECT_EQ(TypeOf(Landing()), c.site);
        EXPECT_EQ(Landing().TotalWork(), c.work);
        EXPECT_EQ(Landing().RemainingWork(), c.work);
        EXPECT_EQ(Landing().ConstructionActionId, c.action);
        EXPECT_EQ(Seat(0).ResourcesAmount(), ResourcesAmount::Zero);
    }
}

// Records where the chapter end was shown. The -1 values lie off the board, so a call that never
// came cannot pass for one.
class ChapterScreen : public UI::InGame::MainUI {
  public:
    void ShowChapterEnd(int x, int y) override {
        X = x;
        Y = y;
    }
    int X = -1, Y = -1;
};

TEST_F(ExpeditionActionsTest, EnteringThePortalEndsTheChapterWonAndTakesNothing) {
    OnLake('O');
    Logic::GameInstance& instance = Logic::Game::Current();
    auto campaign = std::make_unique<Logic::GameInfos::GameTypes::CampaignGameType>();
    campaign->Chapter = 3;
    // Kept because the unique_ptr is moved into the instance next. The raw pointer is good only
    // while the instance holds this game type.
    auto* chapter = campaign.get();
    instance.GameType = std::move(campaign);
    Logic::Game::RegisterState(&State());
    ChapterScreen screen;
    UI::InGame::MainUI::SetCurrent(&screen);
    Seat(0).SetResourcesAmount({60, 60, 60, 60});

    ActionInfo info;
    // The tile at (6, 3) is ordinary grassland, so the action does not depend on a portal being
    // drawn there. Its column and row are what the screen receives as x and y.
    info.Tile = &At(6, 3);
    Execute(ActionId::EnterPortal, info);
    EXPECT_TRUE(instance.IsFinished);
    EXPECT_TRUE(chapter->IsWon);
    EXPECT_EQ(screen.X, 6);
    EXPECT_EQ(screen.Y, 3);
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{60, 60, 60, 60}));

    // The screen is a local and has to be withdrawn before it goes away. After the reset the
    // fixture's state is registered again, so that it is in place when TearDown runs.
    UI::InGame::MainUI::SetCurrent(nullptr);
    Logic::Game::Reset();
    Logic::Game::RegisterState(&State());
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
