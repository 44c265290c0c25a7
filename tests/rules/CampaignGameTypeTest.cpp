/*
 * Exercises the campaign rules object on its own, without a drawn board: its saved form, its
 * answers to the end-of-game hooks and the ranking it builds. The event check and the registered
 * game state are static, so they would outlive a test. The tests that set them therefore put null
 * back before their locals go out of scope.
 */
#include "rules/CampaignGameType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameState.h"
#include "core/DataFormatError.h"
#include "fixtures/Reparse.h"
#include "fixtures/TestPlayerController.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {
namespace {

using Testing::ParseObject;
using Testing::Reparse;
using Testing::Without;

TEST(CampaignGameType, StateRoundTripsUnderItsThreeKeys) {
    CampaignGameType type;
    type.Chapter = 3;
    type.EventsShown = {"LEAD_IN", "MOUNTAIN_FOUND"};
    type.IsWon = true;
    const DataContainer record = Reparse(type.Serialize());
    EXPECT_EQ(Json::Serialize(record),
              R"({"Chapter":3,"EventsShown":["LEAD_IN","MOUNTAIN_FOUND"],"IsWon":true})");

    CampaignGameType read;
    read.Deserialize(record);
    EXPECT_EQ(read.Chapter, 3);
    EXPECT_EQ(read.EventsShown, type.EventsShown);
    EXPECT_TRUE(read.IsWon);

    CampaignGameType withoutWin;
    withoutWin.IsWon = true;
    // A record lacking IsWon is accepted and read as false. The true set beforehand shows that
    // reading assigns the field instead of leaving it alone; the other two keys are mandatory.
    withoutWin.Deserialize(Without(record, "IsWon"));
    EXPECT_FALSE(withoutWin.IsWon);
    for (const char* key : {"Chapter", "EventsShown"}) {
        CampaignGameType broken;
        EXPECT_THROW(broken.Deserialize(Without(record, key)), DataFormatError) << key;
    }
    // The number 7 among the event names fails the same way as a missing key.
    EXPECT_THROW(read.Deserialize(ParseObject(R"({"Chapter":1,"EventsShown":[7]})")), DataFormatError);
}

TEST(CampaignGameType, NeverEndsAGameAndChecksEventsAfterTerritoryAndActions) {
    CampaignGameType type;
    Player player;
    EXPECT_EQ(type.MaxRounds(), -1);
    EXPECT_FALSE(type.OnPlayerDefeated(player));
    EXPECT_FALSE(type.OnTerritoryUpdated());  // without an installed check nothing happens

    int checks = 0;
    CampaignGameType::SetEventCheck([&](CampaignGameType& checked) {
        EXPECT_EQ(&checked, &type);
        ++checks;
    });
    EXPECT_FALSE(type.OnTerritoryUpdated());
    EXPECT_FALSE(type.OnActionExecuted());
    EXPECT_FALSE(type.OnPlayerDefeated(player));
    // Three hooks were called, but the defeat hook does not run the check, which leaves two.
    EXPECT_EQ(checks, 2);
    // The installed lambda holds references to checks and type, so it must not stay behind.
    CampaignGameType::SetEventCheck(nullptr);
}

TEST(CampaignGameType, RanksEveryPlayerWithMinusOneAndPeopleOnThisDeviceLast) {
    GameState game;
    for (const char* type : {"AI", "Local", "AI", "Network"}) {
        game.Players.push_back(std::make_unique<Player>());
        game.Players.back()->Controller = Testing::MakeController(type);
    }
    Game::RegisterState(&game);
    CampaignGameType type;
    type.GenerateResult();
    Game::RegisterState(nullptr);

    // Seats 0, 2 and 3 keep their order and the "Local" seat 1 moves to the end. With equal
    // scores, only the position tells them apart.
    const std::vector<RankEntry> expected = {{game.Players[0].get(), -1},
                                             {game.Players[2].get(), -1},
                                             {game.Players[3].get(), -1},
                                             {game.Players[1].get(), -1}};
    EXPECT_EQ(type.Result.Ranking, expected);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
