/*
 * Tests one seat's panel apart from the screen that owns the seats. A panel is given a mode and
 * then a seat, and from there its handlers write straight into that seat, so the tests read
 * results from their own seat object. The mode and the seat's kind together decide which controls
 * are shown and which calls have an effect. Events tell a listener about changes of kind and
 * colour, so that it can adjust the other seats.
 */
#include "menus/newgame/PlayerPanel.h"

#include <gtest/gtest.h>

#include "menus/MenusFixture.h"

namespace Tremvoll::Kestrune::UI::Main {
namespace {

using Logic::Ai::PersonaId;
using Logic::GameInfos::AiStrength;
using Logic::GameInfos::AiType;
using Logic::GameInfos::PlayerInfo;
using Logic::GameInfos::PlayerType;
using Testing::MenusTest;

// The hundreds give the type and the tens the strength: 320 is defensive (300) and strong (20). A
// number outside the nine combinations reads as average and balanced, so the dropdowns have
// something to show.
TEST(PlayerPanelPersona, ReadsEveryPersonaBackAsStrengthAndType) {
    struct Case {
        int persona;
        AiStrength strength;
        AiType type;
    };
    const Case cases[] = {
        {100, AiStrength::Weak, AiType::Aggressive},
        {110, AiStrength::Average, AiType::Aggressive},
        {120, AiStrength::Strong, AiType::Aggressive},
        {200, AiStrength::Weak, AiType::Balanced},
        {210, AiStrength::Average, AiType::Balanced},
        {220, AiStrength::Strong, AiType::Balanced},
        {300, AiStrength::Weak, AiType::Defensive},
        {310, AiStrength::Average, AiType::Defensive},
        {320, AiStrength::Strong, AiType::Defensive},
        {900, AiStrength::Average, AiType::Balanced},  // Passive is none of the nine
        {0, AiStrength::Average, AiType::Balanced},    // a seat that was never a computer player
        {130, AiStrength::Average, AiType::Balanced},  // close to a persona but none
    };
    for (const Case& c : cases) {
        const auto persona = static_cast<PersonaId>(c.persona);
        EXPECT_EQ(PlayerPanel::AiStrengthFromPersona(persona), c.strength) << c.persona;
        EXPECT_EQ(PlayerPanel::AiTypeFromPersona(persona), c.type) << c.persona;
        // The nine read back to themselves.
        if (c.persona >= 100 && c.persona <= 320 && c.persona % 100 <= 20) {
            // The range test leaves out the three fallback rows: 900 is too high, 0 too low, and
            // 130 % 100 is 30. Those would come back as 210, not as themselves.
            EXPECT_EQ(static_cast<int>(PlayerPanel::GetPersona(c.strength, c.type)), c.persona);
        }
    }
}

// The panel works on the seat it was given and not on a copy, so the seat is declared first and
// outlives the panel.
class PlayerPanelTest : public MenusTest {
  protected:
    PlayerInfo seat_;
    PlayerPanel panel_;
};

TEST_F(PlayerPanelTest, StrengthAndTypeChangeOnlyTheirHalfOfThePersona) {
    struct Case {
        PersonaId before;
        bool strength;  // else the type dropdown
        int index;
        PersonaId after;
    };
    // A change reads the persona as strength and type, replaces one half and joins them again.
    // Passive reads as average and balanced, so choosing strength 2 makes it BalancedStrong. An
    // index outside the dropdown leaves the persona as it was.
    const Case cases[] = {
        {PersonaId::Passive, true, 2, PersonaId::BalancedStrong},
        {PersonaId::DefensiveWeak, false, 0, PersonaId::AggressiveWeak},
        {PersonaId::DefensiveWeak, true, 1, PersonaId::DefensiveAverage},
        {PersonaId::AggressiveStrong, false, 3, PersonaId::AggressiveStrong},  // no such option
        {PersonaId::AggressiveStrong, true, -1, PersonaId::AggressiveStrong},
    };
    for (const Case& c : cases) {
        seat_.AiPersona = c.before;
        // The seat is handed over again in each round because its persona was changed without the
        // panel knowing.
        panel_.SetPlayerInfo(seat_);
        if (c.strength)
            panel_.AiStrengthChanged(c.index);
        else
            panel_.AiTypeChanged(c.index);
        EXPECT_EQ(seat_.AiPersona, c.after) << static_cast<int>(c.before) << " index " << c.index;
    }
}

TEST_F(PlayerPanelTest, TheSeatKindsOnOfferFollowTheMode) {
    struct Case {
        NewGameMode mode;
        bool shown;
        std::size_t kinds;
    };
    for (const Case& c :
         {Case{NewGameMode::Singleplayer, false, 0}, Case{NewGameMode::MultiplayerLocal, true, 2},
          Case{NewGameMode::MultiplayerOnline, true, 3}}) {
        // A new panel for each mode, so no case can pass on what an earlier mode left behind.
        PlayerPanel panel;
        panel.SetMode(c.mode);
        EXPECT_EQ(panel.PlayerTypeVisible, c.shown) << static_cast<int>(c.mode);
        // The options of a hidden dropdown do not matter, so the 0 in the single-player row is
        // never compared.
        if (c.shown) {
            EXPECT_EQ(panel.PlayerTypeOptions.size(), c.kinds);
        }
    }
}

TEST_F(PlayerPanelTest, InSinglePlayerTheHiddenTypeDropdownChangesNothing) {
    seat_.PlayerType = PlayerType::Ai;
    panel_.SetMode(NewGameMode::Singleplayer);
    panel_.SetPlayerInfo(seat_);
    int raised = 0;
    // The subscription is kept in a variable for the whole test, so that the second half can still
    // count an event.
    auto sub = panel_.PlayerTypeChangedEvent.Subscribe([&](PlayerPanel&) { ++raised; });
    panel_.PlayerTypeChanged(1);
    EXPECT_EQ(seat_.PlayerType, PlayerType::Ai);
    EXPECT_EQ(raised, 0);

    // The same index 1 now means a local person and raises the event, which shows that the mode
    // alone held it back before.
    panel_.SetMode(NewGameMode::MultiplayerLocal);
    panel_.PlayerTypeChanged(1);
    EXPECT_EQ(seat_.PlayerType, PlayerType::Local);
    EXPECT_EQ(raised, 1);
}

TEST_F(PlayerPanelTest, ControlsShownForEachSeatKind) {
    struct Case {
        PlayerType type;
        NewGameMode mode;
        bool ai, name, nameReadOnly, friendList;
    };
    // The name can be edited except online, where it belongs to an account. A network seat shows
    // the friend list in place of the name field, yet its hidden field is still expected to be
    // read-only.
    const Case cases[] = {
        {PlayerType::Ai, NewGameMode::MultiplayerLocal, true, true, false, false},
        {PlayerType::Local, NewGameMode::MultiplayerLocal, false, true, false, false},
        {PlayerType::Local, NewGameMode::MultiplayerOnline, false, true, true, false},  // the user's own name
        {PlayerType::Network, NewGameMode::MultiplayerOnline, false, false, true, true},
    };
    for (const Case& c : cases) {
        seat_.PlayerType = c.type;
        // One panel serves all the rows, so each call has to switch controls off as well as on.
        panel_.SetMode(c.mode);
        panel_.SetPlayerInfo(seat_);
        EXPECT_EQ(panel_.StrengthVisible, c.ai) << static_cast<int>(c.type);
        EXPECT_EQ(panel_.AiTypeVisible, c.ai);
        EXPECT_EQ(panel_.NameVisible, c.name);
        EXPECT_EQ(panel_.NameReadOnly, c.nameReadOnly);
        EXPECT_EQ(panel_.FriendVisible, c.friendList);
    }
}

TEST_F(PlayerPanelTest, ANameEndingItsEditWithAFilteredWordIsShownFiltered) {
    panel_.SetPlayerInfo(seat_);
    panel_.NameChanged("my badword name");
    EXPECT_EQ(seat_.Name, "my badword name");  // every edit goes to the seat as typed
    // Filtering waits for the end of the edit. The seven letters of the word become seven
    // underscores, so the length stays the same, and both the seat and the field get the result.
    panel_.NameEndEdit("my badword name");
    EXPECT_EQ(seat_.Name, "my _______ name");
    EXPECT_EQ(panel_.NameText, "my _______ name");
}

TEST_F(PlayerPanelTest, AnOnlineSeatWhoseFriendLeftFallsBackToTheDash) {
    menuServices_.SignedIn = MenuProfile{7, "Me", {{21, "Ada"}, {22, "Bo"}}};
    panel_.SetMode(NewGameMode::MultiplayerOnline);
    seat_.PlayerType = PlayerType::Network;
    seat_.OnlineUserId = 22;
    seat_.Name = "Bo";
    panel_.SetPlayerInfo(seat_);
    EXPECT_EQ(panel_.FriendOptions, (std::vector<std::string>{"-", "Ada", "Bo"}));
    // The dash takes index 0, so a friend's index is one more than the place in the profile: Bo is
    // second there and has index 2.
    EXPECT_EQ(panel_.FriendIndex, 2);

    menuServices_.SignedIn->Friends.pop_back();
    // Mode and seat are both given again after the profile has changed, and the panel then looks
    // for id 22 in a list that no longer has it.
    panel_.SetMode(NewGameMode::MultiplayerOnline);
    panel_.SetPlayerInfo(seat_);
    EXPECT_EQ(panel_.FriendIndex, 0);
    // The seat itself is changed, not just the dropdown. Were the old id kept, the seat would
    // still name somebody who is no longer a friend.
    EXPECT_EQ(seat_.OnlineUserId, -1);
    EXPECT_EQ(seat_.Name, "-");

    panel_.OnlinePlayerChanged(1);
    EXPECT_EQ(seat_.OnlineUserId, 21);
    EXPECT_EQ(seat_.Name, "Ada");
}

TEST_F(PlayerPanelTest, TheColourDropdownStoresItsColourAndAlwaysTellsTheScreen) {
    panel_.SetPlayerInfo(seat_);
    int raised = 0;
    auto sub = panel_.PlayerColorChangedEvent.Subscribe([&](PlayerPanel&) { ++raised; });
    // Colours are numbered from 0 to 5, so 4 is Purple and the 6 below is the first number past
    // the end.
    panel_.PlayerColorChanged(4);
    EXPECT_EQ(seat_.PlayerColor, Logic::PlayerColor::Purple);
    panel_.PlayerColorChanged(6);  // no such colour: kept, still told
    EXPECT_EQ(seat_.PlayerColor, Logic::PlayerColor::Purple);
    // One event for the accepted colour and one for the refused index.
    EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Main
