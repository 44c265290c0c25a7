/*
 * Checks the gift of resources for a person playing alone: what repeated presses add, where the
 * cap cuts in, and for which seats it is offered. Each case starts a game with given seats, and
 * AssistGift finds the player through that running game.
 */
#include "screens/AssistGift.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/Player.h"
#include "fixtures/RecordingHooks.h"
#include "rules/Game.h"
#include "screens/SlotsFixture.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

using PlayerType = Logic::GameInfos::PlayerType;
using Logic::ResourcesAmount;
using Testing::SlotsTest;

TEST_F(SlotsTest, EachPressOfTheGiftAddsItAgainUpToTheCap) {
    Start({PlayerType::Local, PlayerType::Ai});
    Logic::Player& person = *Game().CurrentPlayer;
    Logic::Player& computer = *Game().Players.at(1);
    const ResourcesAmount before = person.ResourcesAmount();
    const ResourcesAmount computerBefore = computer.ResourcesAmount();
    int changes = 0;
    const auto subscription =
        person.ResourcesChanged.Subscribe([&](Logic::Player&, const auto&) { ++changes; });

    // One press adds 70, 50, 30 and 30, so three make the 210, 150, 90 and 90 expected below.
    for (int press = 0; press < 3; ++press) AssistGift::Give();

    EXPECT_EQ(person.ResourcesAmount(), before + ResourcesAmount({210, 150, 90, 90}));
    EXPECT_EQ(computer.ResourcesAmount(), computerBefore);
    EXPECT_GT(changes, 0);  // the resource display hears of it

    // Each resource is capped by itself: the first takes only 10 of its 70, 5 becomes 55, the full
    // one stays, and 0 becomes 30.
    person.SetResourcesAmount({ResourcesAmount::MaxAmount - 10, 5, ResourcesAmount::MaxAmount, 0});
    AssistGift::Give();
    EXPECT_EQ(person.ResourcesAmount(),
              (ResourcesAmount{ResourcesAmount::MaxAmount, 55, ResourcesAmount::MaxAmount, 30}));
}

TEST_F(SlotsTest, TheAssistTabIsOfferedOnlyToAPersonPlayingAlone) {
    struct Case {
        const char* name;
        std::vector<PlayerType> seats;
        bool offered;
    };
    // A second person rules the gift out, whether on the device or online. So does a computer's
    // turn, as in the last row, where seat 0 is a computer.
    const Case cases[] = {
        {"one person against computers", {PlayerType::Local, PlayerType::Ai, PlayerType::Ai}, true},
        {"two people on the device", {PlayerType::Local, PlayerType::Local}, false},
        {"a person against one online", {PlayerType::Local, PlayerType::Network}, false},
        {"a computer's turn", {PlayerType::Ai, PlayerType::Local}, false},
    };
    Testing::RecordingOnline online;
    online.OnlineId = 100;  // seat 0 is the person signed in here
    for (const Case& c : cases) {
        Start(c.seats);
        EXPECT_EQ(AssistGift::IsOffered(), c.offered) << c.name;
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame
