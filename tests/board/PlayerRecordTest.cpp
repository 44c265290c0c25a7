/*
 * Checks how players, attack reports and messages are written to records and read back. A fixture
 * registers a game of three seats, because reports store seats as indexes and look them up in the
 * registered game when they are read. The tests cover the order of keys, required and optional
 * keys, damaged values that fall back to defaults, and input that must fail. Writing a player or a
 * report again after reading must give the same text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/GameState.h"
#include "board/Player.h"
#include "core/DataFormatError.h"
#include "fixtures/Reparse.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Research::TechnologyId;
using Testing::ParseObject;
using Testing::Reparse;
using Testing::Without;
using Tiles::TileTypeId;
using UI::InGame::Attack::AttackInfo;

// A running game of three seats, registered for the readers that resolve seat indexes.
class WithThreeSeats : public ::testing::Test {
  protected:
    // The index of each seat equals its position, and the state is registered once all three
    // exist.
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            game_.Players.push_back(std::make_unique<Player>());
            game_.Players.back()->Index = i;
        }
        Game::RegisterState(&game_);
    }
    // The registration is a plain pointer to a member of this fixture, so it is cleared before the
    // fixture is destroyed.
    void TearDown() override { Game::RegisterState(nullptr); }
    Player& Seat(int i) { return *game_.Players[static_cast<std::size_t>(i)]; }

    GameState game_;
};

// The attacker is also the winner. The defender may be null, and fields not set here keep their
// defaults. The report only points to the players, so they must outlive it.
std::shared_ptr<AttackInfo> SampleReport(Player& attacker, Player* defender) {
    auto report = std::make_shared<AttackInfo>();
    report->Attacker = &attacker;
    report->Defender = defender;
    report->Winner = &attacker;
    report->AttackingSoldiers = 8;
    report->AttackingShips = 2;
    report->SurvivedAttackingSoldiers = 5;
    report->RemainingAttackingShips = 1;
    report->DefendingGenerals = 1;
    report->AttackLocationX = 4;
    report->AttackLocationY = 9;
    return report;
}

std::vector<std::string> KeysOf(const DataContainer& values) {
    return values.Keys();
}

using PlayerRecord = WithThreeSeats;

TEST_F(PlayerRecord, RoundTripsWithItsKeysInWriterOrder) {
    Player& player = Seat(2);
    // Set in the opposite order to the one expected in the record, so a writer that kept the order
    // of research would fail.
    player.Researched.Set(TechnologyId::Geology, true);
    player.Researched.Set(TechnologyId::Shipbuilding, true);
    player.SetResourcesAmount({1, 2, 3, 4});
    // Swapping the ends gives an order unlike the default that still holds the same types. A list
    // the reader rejects would be replaced by the default, and the comparison after reading would
    // then fail.
    auto prios = *Player::DefaultPopPrios();
    std::swap(prios.front(), prios.back());
    player.PopPrios = std::make_shared<const std::vector<TileTypeId>>(prios);
    player.UiInfo.emplace();
    player.UiInfo->CameraZoom = 9;  // the current values are not saved, the targets are
    player.UiInfo->CameraZoomTarget = 2.5f;
    player.UiInfo->CameraPositionTarget = Vector3(1, 2.5f, -3);
    player.PendingMessages.push_back(Message{SampleReport(Seat(0), &player)});
    player.Defeated = true;
    player.DefeatedRound = 7;
    player.TroopDistribution = TroopDistribution::Enemy;

    const DataContainer record = Reparse(player.Serialize());
    EXPECT_EQ(KeysOf(record), (std::vector<std::string>{"Index", "Researched", "ResourcesAmount", "PopPrios",
                                                        "FoodPrios", "UiInfo", "PendingMessages", "Defeated",
                                                        "DefeatedRound", "TroopDistribution"}));
    // Ascending id order, whatever the order of research.
    EXPECT_EQ(record.GetListOfBaseType<TechnologyId>("Researched"),
              (std::vector<TechnologyId>{TechnologyId::Shipbuilding, TechnologyId::Geology}));
    EXPECT_EQ(Json::Serialize(record.GetContainer("UiInfo")),
              R"({"CameraZoom":2.5,"CameraPosition":{"X":1.0,"Y":2.5,"Z":-3.0}})");

    Player read;
    // Reads into a fresh player that is not a seat of the game. The defender in its report must
    // still be Seat(2) and not this object, although both have index 2.
    read.Deserialize(record);
    EXPECT_EQ(read.Index, 2);
    EXPECT_TRUE(read.HasResearched(TechnologyId::Geology));
    EXPECT_TRUE(read.HasResearched(TechnologyId::Shipbuilding));
    EXPECT_FALSE(read.HasResearched(TechnologyId::Cartography));
    EXPECT_EQ(read.ResourcesAmount(), (ResourcesAmount{1, 2, 3, 4}));
    EXPECT_EQ(*read.PopPrios, prios);
    EXPECT_EQ(*read.FoodPrios, *Player::DefaultFoodPrios());
    ASSERT_TRUE(read.UiInfo.has_value());
    // The single saved zoom fills both fields, so the camera starts at its target. The 9 set above
    // must be gone.
    EXPECT_EQ(read.UiInfo->CameraZoom, 2.5f);
    EXPECT_EQ(read.UiInfo->CameraZoomTarget, 2.5f);
    EXPECT_EQ(read.UiInfo->CameraPosition, Vector3(1, 2.5f, -3));
    EXPECT_EQ(read.UiInfo->CameraPositionTarget, Vector3(1, 2.5f, -3));
    ASSERT_EQ(read.PendingMessages.size(), 1u);
    const AttackInfo& report = *read.PendingMessages[0].AttackInfo;
    EXPECT_EQ(report.Attacker, &Seat(0));
    EXPECT_EQ(report.Defender, &Seat(2));
    EXPECT_EQ(report.AttackingShips, 2);
    EXPECT_EQ(report.AttackLocationY, 9);
    EXPECT_TRUE(read.Defeated);
    EXPECT_EQ(read.DefeatedRound, 7);
    EXPECT_EQ(read.TroopDistribution, TroopDistribution::Enemy);
    EXPECT_EQ(Json::Serialize(read.Serialize()), Json::Serialize(record));
}

TEST_F(PlayerRecord, FailsWithoutARequiredKey) {
    const DataContainer record = Reparse(Seat(0).Serialize());
    for (const char* key :
         {"Index", "Researched", "ResourcesAmount", "PopPrios", "FoodPrios", "UiInfo", "PendingMessages"}) {
        // A new player for each key, so that nothing read in an earlier pass can hide a missing
        // value.
        Player player;
        EXPECT_THROW(player.Deserialize(Without(record, key)), DataFormatError) << key;
    }
    Player player;
    // The other required keys are present, which leaves the index written as text as the reason
    // for the failure.
    EXPECT_THROW(player.Deserialize(
                     ParseObject(R"({"Index":"0","Researched":[],"ResourcesAmount":null,)"
                                 R"("PopPrios":[],"FoodPrios":[],"UiInfo":null,"PendingMessages":[]})")),
                 DataFormatError);  // an index of the wrong kind
}

TEST_F(PlayerRecord, OptionalKeysAndDamagedValuesReadAsDefaults) {
    // The three last keys a player writes are optional: two are left out here and the third holds
    // a value outside its enumeration. The population list has a single entry and the food list
    // names 375 twice, and both give way to the defaults.
    const DataContainer record = ParseObject(
        R"({"Index":1,"Researched":[400,12345],"ResourcesAmount":null,"PopPrios":[320],"FoodPrios":[375,375,380,385,330],)"
        R"("UiInfo":{},"PendingMessages":[],"TroopDistribution":9})");
    Player player;
    player.Deserialize(record);
    EXPECT_TRUE(player.HasResearched(TechnologyId::Cartography));
    // An id outside the enumeration is kept, at the end.
    EXPECT_TRUE(player.Researched.At(static_cast<TechnologyId>(12345)));
    EXPECT_EQ(player.Researched.EntryAt(player.Researched.size() - 1).first,
              static_cast<TechnologyId>(12345));
    EXPECT_EQ(player.ResourcesAmount(), ResourcesAmount::Zero);
    // This compares the pointers and not the contents, so the player must share the default list
    // and not hold an equal copy.
    EXPECT_EQ(player.PopPrios, Player::DefaultPopPrios());
    EXPECT_EQ(player.FoodPrios, Player::DefaultFoodPrios());
    ASSERT_TRUE(player.UiInfo.has_value());
    EXPECT_EQ(player.UiInfo->CameraZoom, 1.0f);
    EXPECT_EQ(player.UiInfo->CameraPositionTarget, Vector3(0, 0, 0));
    EXPECT_FALSE(player.Defeated);
    EXPECT_EQ(player.DefeatedRound, 0);
    EXPECT_EQ(player.TroopDistribution, TroopDistribution::None);

    Player withoutCamera;
    // The value set here must be removed by the null in the record and not simply left as it was.
    withoutCamera.UiInfo.emplace();
    withoutCamera.Deserialize(Reparse(Seat(0).Serialize()));  // "UiInfo": null
    EXPECT_FALSE(withoutCamera.UiInfo.has_value());
}

TEST_F(PlayerRecord, ReadingAStockRaisesResourcesChangedOnlyWhenItDiffers) {
    Player source;
    source.SetResourcesAmount({20, 10, 0, 0});
    const DataContainer record = Reparse(source.Serialize());
    // The record holds 20, 10, 0, 0. Reading it over the same stock must raise no event, while
    // reading it over 1, 1, 1, 1 raises exactly one for the whole change.
    for (const auto& [stock, raised] :
         {std::pair{ResourcesAmount{20, 10, 0, 0}, 0}, {ResourcesAmount{1, 1, 1, 1}, 1}}) {
        Player player;
        // The stock is set before subscribing, so that this change is not counted.
        player.SetResourcesAmount(stock);
        int events = 0;
        auto s =
            player.ResourcesChanged.Subscribe([&](Player&, const ResourceChangedEventArgs&) { ++events; });
        player.Deserialize(record);
        EXPECT_EQ(events, raised);
    }
}

using AttackInfoRecord = WithThreeSeats;

TEST_F(AttackInfoRecord, WritesItsSeventeenKeysAndResolvesSeats) {
    const DataContainer record = Reparse(SampleReport(Seat(1), &Seat(2))->Serialize());
    EXPECT_EQ(
        KeysOf(record),
        (std::vector<std::string>{
            "Attacker", "AttackingSoldiers", "AttackingGenerals", "AttackingCatapults", "AttackingShips",
            "Defender", "DefendingSoldiers", "DefendingGenerals", "Winner", "SurvivedAttackingSoldiers",
            "SurvivedAttackingGenerals", "RemainingAttackingCatapults", "RemainingAttackingShips",
            "SurvivedDefendingSoldiers", "SurvivedDefendingGenerals", "AttackLocationX", "AttackLocationY"}));
    AttackInfo read;
    read.Deserialize(record);
    EXPECT_EQ(read.Attacker, &Seat(1));
    EXPECT_EQ(read.Defender, &Seat(2));
    EXPECT_EQ(read.Winner, &Seat(1));
    EXPECT_EQ(read.SurvivedAttackingSoldiers, 5);
    EXPECT_EQ(Json::Serialize(read.Serialize()), Json::Serialize(record));

    AttackInfo withoutShips;
    // The two ship counts may be absent and then read as 0. The loop further down shows that each
    // of the other fifteen keys is required.
    withoutShips.Deserialize(Without(Without(record, "AttackingShips"), "RemainingAttackingShips"));
    EXPECT_EQ(withoutShips.AttackingShips, 0);
    EXPECT_EQ(withoutShips.RemainingAttackingShips, 0);

    for (const std::string& key : record.Keys()) {
        if (key == "AttackingShips" || key == "RemainingAttackingShips") continue;
        AttackInfo broken;
        EXPECT_THROW(broken.Deserialize(Without(record, key)), DataFormatError) << key;
    }
}

TEST_F(AttackInfoRecord, AMissingDefenderIsWrittenAsNoSeatAndASeatTheGameLacksFails) {
    const DataContainer record = Reparse(SampleReport(Seat(0), nullptr)->Serialize());
    // -1 stands for no seat and reads back as a null pointer.
    EXPECT_EQ(record.GetInt("Defender"), -1);
    AttackInfo read;
    read.Deserialize(record);
    EXPECT_EQ(read.Defender, nullptr);

    // The game has seats 0 to 2, so 3 lies just past the end and -2 just below the value that
    // means no seat. Both must fail and not be taken for a missing player.
    for (int seat : {3, -2}) {
        DataContainer broken = record;
        broken.Set("Winner", seat);
        AttackInfo report;
        EXPECT_THROW(report.Deserialize(Reparse(broken)), DataFormatError) << seat;
    }
}

TEST_F(AttackInfoRecord, AMessageWithoutAReportReadsAsEmpty) {
    Message message;
    const DataContainer record = Reparse(message.Serialize());
    EXPECT_EQ(KeysOf(record), std::vector<std::string>{"AttackInfo"});
    // Starts with a report, so the test shows that reading an empty message clears the old one.
    // The key itself is still required, and a record without it fails.
    Message read{SampleReport(Seat(0), &Seat(1))};
    read.Deserialize(record);
    EXPECT_EQ(read.AttackInfo, nullptr);
    EXPECT_THROW(read.Deserialize(DataContainer()), DataFormatError);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
