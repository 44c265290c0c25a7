/*
 * Drives the new-game screen through the handlers its controls would call and checks the game
 * settings, panel states and stored values that result. A test first sets the mode and opens the
 * screen, which fills the seat list from the mode's last settings or from defaults. Slider and
 * panel calls then edit that same list in place, and starting writes it to the store and to a free
 * save slot. Tribe and seed draws come from counters, so expected values depend on how many draws
 * went before. The store, services and navigator come from the shared fixture.
 */
#include "menus/newgame/NewGameMenu.h"

#include <gtest/gtest.h>

#include "menus/MenusFixture.h"

namespace Tremvoll::Kestrune::UI::Main {
namespace {

using Logic::GameMapSize;
using Logic::GameMapType;
using Logic::PlayerColor;
using Logic::Tribe;
using Logic::Ai::PersonaId;
using Logic::GameInfos::GameInfo;
using Logic::GameInfos::GameTypeId;
using Logic::GameInfos::PlayerType;
using Testing::MenusTest;

// Googletest builds a new fixture object for each test, so both counters restart and the first
// opening in a test that has no earlier draw gets seed 1000.
class NewGameMenuTest : public MenusTest {
  protected:
    // Tribes draw 1, 2, 3, 4, ... (Viking, Asian, Roman, Roman, ...); seeds 1000, 1001, ...
    NewGameMenu menu_{navigator_, [n = 0]() mutable { return ++n; }, [n = 999]() mutable { return ++n; }};

    // The mode goes in before the opening because it decides which stored settings are read and
    // what the seats look like. Calling this twice in one test reopens the same menu, with its
    // counters running on.
    void Open(NewGameMode mode) {
        menu_.SetMode(mode);
        menu_.Open();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& seat : menu_.Info().Players) names.push_back(seat.Name);
        return names;
    }
    // Returned in seat order, so a comparison with a list checks both the colours and who holds
    // them.
    std::vector<PlayerColor> Colors() const {
        std::vector<PlayerColor> colors;
        for (const auto& seat : menu_.Info().Players) colors.push_back(seat.PlayerColor);
        return colors;
    }
};

// With an empty store the defaults show. The computer's Viking is the first tribe draw, so the
// person's Roman did not come from the counter: a draw before it would have given Viking, and one
// after it Asian.
TEST_F(NewGameMenuTest, TheFirstOpeningOffersAPersonAgainstOneBalancedComputer) {
    Open(NewGameMode::Singleplayer);
    const GameInfo& info = menu_.Info();
    EXPECT_EQ(info.GameType, GameTypeId::Fixed);
    EXPECT_EQ(info.MapType, GameMapType::Continent);
    EXPECT_EQ(info.MapSize, GameMapSize::Medium);
    EXPECT_EQ(menu_.MapSizeSliderPosition, 2);
    EXPECT_FALSE(info.UnlockResearch);
    EXPECT_FALSE(info.RevealMap);
    // The first toggle of the pair stands for unlocked and the second for locked, so a false
    // setting lights the second one. The reopening test sees the pair reversed.
    EXPECT_EQ(menu_.UnlockResearchToggles, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(menu_.GameTypeToggles, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(menu_.MapTypeToggles, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(info.CreatorVersion, 199);
    EXPECT_EQ(info.RandomSeed, 1000);
    EXPECT_EQ(menu_.SeedFieldText, "1000");
    ASSERT_EQ(info.Players.size(), 2u);
    EXPECT_EQ(info.Players[0].PlayerType, PlayerType::Local);
    EXPECT_EQ(info.Players[0].Name, "Player 1");
    EXPECT_EQ(info.Players[0].PlayerColor, PlayerColor::Blue);
    EXPECT_EQ(info.Players[0].Tribe, Tribe::Roman);
    EXPECT_EQ(info.Players[1].PlayerType, PlayerType::Ai);
    EXPECT_EQ(info.Players[1].Name, "AI 1");
    EXPECT_EQ(info.Players[1].PlayerColor, PlayerColor::Red);
    EXPECT_EQ(info.Players[1].AiPersona, PersonaId::BalancedAverage);
    EXPECT_EQ(info.Players[1].Tribe, Tribe::Viking);
    // There are six panels whatever the number of seats; those beyond the list are hidden, not
    // removed.
    EXPECT_EQ(menu_.PanelVisible, (std::array<bool, 6>{true, true, false, false, false, false}));
    EXPECT_EQ(services_.Analytics.back(), "VisitScreen new_game");
}

TEST_F(NewGameMenuTest, ThePlayersSliderAddsAndRemovesSeatsAtTheEnd) {
    Open(NewGameMode::Singleplayer);
    menu_.NumberOfPlayersSliderChanged(6);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Player 1", "AI 1", "AI 2", "AI 3", "AI 4", "AI 5"}));
    EXPECT_EQ(Colors(),
              (std::vector<PlayerColor>{PlayerColor::Blue, PlayerColor::Red, PlayerColor::Yellow,
                                        PlayerColor::Green, PlayerColor::Purple, PlayerColor::Orange}));
    EXPECT_EQ(menu_.NumberOfPlayersValue, "6");
    EXPECT_EQ(menu_.PanelVisible, (std::array<bool, 6>{true, true, true, true, true, true}));

    // Marks the fourth seat so that the test can tell a new seat from an old one. Shrinking to
    // three drops the marked seat, and growing back to four must not bring its persona back.
    menu_.Info().Players[3].AiPersona = PersonaId::DefensiveStrong;
    menu_.NumberOfPlayersSliderChanged(3.7f);  // positions are truncated
    EXPECT_EQ(Names(), (std::vector<std::string>{"Player 1", "AI 1", "AI 2"}));
    EXPECT_EQ(menu_.PanelVisible, (std::array<bool, 6>{true, true, true, false, false, false}));
    menu_.NumberOfPlayersSliderChanged(4);
    EXPECT_EQ(menu_.Info().Players[3].AiPersona, PersonaId::BalancedAverage);  // created anew

    // Four seats are present here, so a size of 2 shows that the position 1 was raised to the
    // minimum. Ignoring it would have left four.
    menu_.NumberOfPlayersSliderChanged(1);  // the slider's own range is 2 to 6
    EXPECT_EQ(menu_.Info().Players.size(), 2u);
}

// The view repaints every shown seat whenever one panel changes: at that moment every panel must
// already point at the list's current seats, not at the storage a growing list left behind.
TEST_F(NewGameMenuTest, EveryShownPanelPointsAtTheCurrentSeatsWhenAnyPanelRepaints) {
    Open(NewGameMode::Singleplayer);
    int stale = 0, repaints = 0;
    // Keeps the subscriptions for the whole test. It is declared after the counters that the
    // handlers capture by reference, so it is destroyed before them.
    std::vector<Subscription> held;
    for (int k = 0; k < NewGameMenu::MaxPanels; ++k)
        held.push_back(menu_.Panel(k).Changed.Subscribe([&] {
            ++repaints;
            // The list is fetched again inside the handler because growing a vector can move its
            // elements; a reference to a seat taken earlier could dangle.
            const auto& seats = menu_.Info().Players;
            // Stopping at the smaller of the two counts keeps the index within the list even when
            // a repaint arrives while the count and the list differ.
            for (int i = 0; i < menu_.NumPlayers() && i < static_cast<int>(seats.size()); ++i)
                if (&menu_.Panel(i).Info() != &seats[i]) ++stale;
        }));
    // Grows one seat at a time, then drops to two and jumps to six, so both small steps and a
    // large one are covered.
    for (const float count : {3.0f, 4.0f, 5.0f, 6.0f, 2.0f, 6.0f}) menu_.NumberOfPlayersSliderChanged(count);
    // Without this check the test would also pass if no panel ever raised its event.
    EXPECT_GT(repaints, 0);
    EXPECT_EQ(stale, 0);
}

// A name is chosen when its seat is made, from the names in use at that moment. With "Bob" and "AI
// 2" taken, the number 1 is free again, so the new seat is "AI 1" and not "AI 3".
TEST_F(NewGameMenuTest, ANewSeatTakesTheSmallestFreeNameCaseSensitively) {
    struct Case {
        std::vector<std::string> renames;  // seats 2 and 3 after the first two
        std::string added;
    };
    const Case cases[] = {
        {{"AI 1", "AI 2"}, "AI 3"}, {{"Bob", "AI 2"}, "AI 1"},    // a renamed seat leaves a gap
        {{"ai 1", "AI 2"}, "AI 1"},                               // names differ by case
        {{"AI 3", "AI 2"}, "AI 1"}, {{"AI 1 ", "AI 2"}, "AI 1"},  // only exact names count
    };
    for (const Case& c : cases) {
        Open(NewGameMode::Singleplayer);
        // Three seats come first and the fourth only after the renames, because a seat that
        // already exists would not pick its name again.
        menu_.NumberOfPlayersSliderChanged(3);
        menu_.Info().Players[1].Name = c.renames[0];
        menu_.Info().Players[2].Name = c.renames[1];
        menu_.NumberOfPlayersSliderChanged(4);
        EXPECT_EQ(menu_.Info().Players[3].Name, c.added) << c.renames[0] << ", " << c.renames[1];
    }
}

TEST_F(NewGameMenuTest, ChoosingAnotherSeatsColourGivesThatSeatTheFirstFreeColour) {
    Open(NewGameMode::Singleplayer);
    menu_.NumberOfPlayersSliderChanged(3);  // Blue, Red, Yellow
    // Red belongs to seat 1, which has to give it up. Seat 0 has just released Blue, the first
    // colour in order, so the result looks like a swap here.
    menu_.Panel(0).PlayerColorChanged(static_cast<int>(PlayerColor::Red));
    EXPECT_EQ(Colors(), (std::vector<PlayerColor>{PlayerColor::Red, PlayerColor::Blue, PlayerColor::Yellow}));
    // The other panel's dropdown has to follow as well, although the user never touched it.
    EXPECT_EQ(menu_.Panel(1).ColorIndex, static_cast<int>(PlayerColor::Blue));

    menu_.Panel(2).PlayerColorChanged(static_cast<int>(PlayerColor::Orange));  // a free colour: no swap
    EXPECT_EQ(Colors(), (std::vector<PlayerColor>{PlayerColor::Red, PlayerColor::Blue, PlayerColor::Orange}));

    // This tells the rule apart from a swap. Seat 0 loses Red while seat 2 releases Orange, yet
    // seat 0 gets Yellow, because Yellow comes before Orange in the colour order and nobody holds
    // it.
    menu_.Panel(2).PlayerColorChanged(static_cast<int>(PlayerColor::Red));
    EXPECT_EQ(Colors(), (std::vector<PlayerColor>{PlayerColor::Yellow, PlayerColor::Blue, PlayerColor::Red}));
}

TEST_F(NewGameMenuTest, TheMapSizeSliderMapsItsPositionsToTheSizes) {
    Open(NewGameMode::Singleplayer);
    struct Case {
        float position;
        GameMapSize size;
    };
    // The order of the cases matters. 1.9 is cut to 1 and gives Small, and the following 5 is
    // expected to leave that Small in place, so moving the last case would change its expected
    // size.
    const Case cases[] = {{0, GameMapSize::Tiny},  {1, GameMapSize::Small}, {2, GameMapSize::Medium},
                          {3, GameMapSize::Large}, {4, GameMapSize::Huge},  {1.9f, GameMapSize::Small},
                          {5, GameMapSize::Small}};  // outside the range: unchanged
    for (const Case& c : cases) {
        menu_.MapSizeSliderChanged(c.position);
        EXPECT_EQ(menu_.Info().MapSize, c.size) << c.position;
    }
    // The refused position 5 leaves the shown text at Small too, not just the setting.
    EXPECT_EQ(menu_.MapSizeValue, "[NewGameMapSizeSmall]");
}

TEST_F(NewGameMenuTest, ASeedThatIsNoWholeNumberIsReplacedByANewOne) {
    Open(NewGameMode::Singleplayer);
    struct Case {
        const char* text;
        int seed;
        const char* field;
    };
    // Opening has used seed 1000, so the first refused text gets 1001. Accepted texts use up no
    // draw and stay in the field as typed: "1,000" keeps its comma while the seed is the number
    // 1000. A refused text is overwritten with the new seed.
    const Case cases[] = {
        {"1,000", 1000, "1,000"}, {"12.0", 12, "12.0"}, {"12.5", 1001, "1001"},
        {"abc", 1002, "1002"},    {"", 1003, "1003"},
    };
    for (const Case& c : cases) {
        menu_.SeedChanged(c.text);
        EXPECT_EQ(menu_.Info().RandomSeed, c.seed) << '"' << c.text << '"';
        EXPECT_EQ(menu_.SeedFieldText, c.field);
        EXPECT_EQ(menu_.SeedValue, std::to_string(c.seed));
    }
}

// The switches build on each other, so their order matters: two persons, then one, then an attempt
// to have none.
TEST_F(NewGameMenuTest, SwitchingSeatKindsKeepsAtLeastOnePersonAndRenamesTheSeat) {
    Open(NewGameMode::MultiplayerLocal);
    menu_.Panel(1).PlayerTypeChanged(static_cast<int>(PlayerType::Local));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Player 1", "Player 2"}));
    EXPECT_EQ(menu_.Info().Players[1].Tribe, Tribe::Roman);
    // The extra information is shown while two people share the device and goes away below, once
    // one of them has become a computer.
    EXPECT_TRUE(menu_.PlayersInfoVisible);

    menu_.Panel(0).PlayerTypeChanged(static_cast<int>(PlayerType::Ai));
    EXPECT_EQ(menu_.Info().Players[0].PlayerType, PlayerType::Ai);
    // "AI 1" is free for seat 0 because seat 1 gave that name up when it became "Player 2".
    EXPECT_EQ(Names(), (std::vector<std::string>{"AI 1", "Player 2"}));
    EXPECT_FALSE(menu_.PlayersInfoVisible);

    menu_.Panel(1).PlayerTypeChanged(static_cast<int>(PlayerType::Ai));  // the only person left
    EXPECT_EQ(menu_.Info().Players[1].PlayerType, PlayerType::Local);
    EXPECT_EQ(menu_.Panel(1).PlayerTypeIndex, static_cast<int>(PlayerType::Local));
    // Even the refused switch names the seat afresh. Seat 0 is now "AI 1", so "Player 1" is the
    // smallest free name and replaces "Player 2".
    EXPECT_EQ(menu_.Info().Players[1].Name, "Player 1");
}

TEST_F(NewGameMenuTest, OnlineASecondPersonTurnsTheFirstIntoAComputer) {
    // The profile has to be in place before the screen opens, because opening copies the user's id
    // and name into the first seat.
    menuServices_.SignedIn = MenuProfile{7, "Me", {}};
    Open(NewGameMode::MultiplayerOnline);
    EXPECT_EQ(menu_.Info().Players[0].OnlineUserId, 7);
    EXPECT_EQ(menu_.Info().Players[0].Name, "Me");  // the signed-in user's display name
    // The seat switched last wins: online there is one local person, the signed-in user, so the
    // earlier one gives way instead of the new choice being refused.
    menu_.Panel(1).PlayerTypeChanged(static_cast<int>(PlayerType::Local));
    EXPECT_EQ(menu_.Info().Players[0].PlayerType, PlayerType::Ai);
    EXPECT_EQ(menu_.Info().Players[0].Name, "Me");  // keeps its name
    EXPECT_EQ(menu_.Info().Players[1].PlayerType, PlayerType::Local);
    EXPECT_EQ(menu_.Info().Players[1].Name, "Me");
}

TEST_F(NewGameMenuTest, StartPutsTheShortGameIntoTheFirstFreeSlotOfTheMode) {
    // Occupies slot 1 so that the search for a free slot has to go on to slot 2.
    Store()["ActiveGameLocalMultiplayer1"] = SavedOn(1);
    Open(NewGameMode::MultiplayerLocal);
    menu_.Panel(0).PlayerTypeChanged(static_cast<int>(PlayerType::Ai));  // back to Local: one person
    // Written straight into the seat, past the panel. Passive has no strength and type of its own,
    // so on starting it reads as average and balanced, which is the persona expected in the stored
    // settings.
    menu_.Info().Players[1].AiPersona = PersonaId::Passive;
    menu_.StartClicked();

    ASSERT_TRUE(Has("ActiveGameLocalMultiplayer2"));
    EXPECT_EQ(Store()["ActiveGame"], "ActiveGameLocalMultiplayer2");
    EXPECT_EQ(loader_.Loads, 1);
    EXPECT_EQ(services_.Effects, (std::vector<Audio::AudioId>{Audio::AudioId::GameStart}));
    const auto stored = GameInfo::DeserializeText(Store()["LastGameLocalMultiplayer"]);
    EXPECT_EQ(stored.Players[1].AiPersona, PersonaId::BalancedAverage);  // a seat without one of the nine
    // Reads the slot back as a saved game, which shows that a loadable game was written and not
    // just the settings.
    const auto summary =
        Logic::GameInstance::ReadExtendedGameInfo(Store()["ActiveGameLocalMultiplayer2"], "x");
    EXPECT_FALSE(summary.CouldNotRead);
    EXPECT_EQ(summary.BaseInfo.Players.size(), 2u);
}

// Settings are stored even though no game can begin, so the choices survive for the next opening.
// The saved games in the three slots must not be touched.
TEST_F(NewGameMenuTest, WithAllSlotsTakenStartStoresTheSettingsAndStaysOnTheScreen) {
    for (int k = 1; k <= 3; ++k) Store()["ActiveGameSingleplayer" + std::to_string(k)] = SavedOn(k);
    // A copy, not a reference, since the later comparison needs the contents from before the
    // start.
    const auto before = Store();
    Open(NewGameMode::Singleplayer);
    menu_.MapTypeToggled(GameMapType::Islands, true);
    menu_.StartClicked();
    EXPECT_EQ(loader_.Loads, 0);
    EXPECT_FALSE(Has("ActiveGame"));
    for (int k = 1; k <= 3; ++k) {
        const std::string key = "ActiveGameSingleplayer" + std::to_string(k);
        EXPECT_EQ(Store()[key], before.at(key));
    }
    EXPECT_EQ(GameInfo::DeserializeText(Store()["LastGameSingleplayer"]).MapType, GameMapType::Islands);
}

TEST_F(NewGameMenuTest, AnOnlineSeatWithoutAFriendBlocksStart) {
    menuServices_.SignedIn = MenuProfile{7, "Me", {{21, "Ada"}}};
    Open(NewGameMode::MultiplayerOnline);
    menu_.Panel(1).PlayerTypeChanged(static_cast<int>(PlayerType::Network));
    // Minus one means that no friend has been chosen yet; a seat just switched to the network kind
    // begins that way.
    EXPECT_EQ(menu_.Info().Players[1].OnlineUserId, -1);
    menu_.StartClicked();
    EXPECT_TRUE(services_.Effects.empty());
    // This refusal comes before anything is stored, unlike the case of full slots, where the
    // settings are kept.
    EXPECT_FALSE(Has("LastGameOnlineMultiplayer"));
}

TEST_F(NewGameMenuTest, AFriendNamedForTwoOnlineSeatsBlocksStart) {
    menuServices_.SignedIn = MenuProfile{7, "Me", {{21, "Ada"}, {22, "Bo"}}};
    Open(NewGameMode::MultiplayerOnline);
    menu_.NumberOfPlayersSliderChanged(3);
    for (int seat : {1, 2}) {
        menu_.Panel(seat).PlayerTypeChanged(static_cast<int>(PlayerType::Network));
        // Entry 0 is the dash, so index 1 is the first friend, Ada with id 21, and both seats now
        // name her.
        menu_.Panel(seat).OnlinePlayerChanged(1);
    }
    ASSERT_EQ(menu_.Info().Players[1].OnlineUserId, menu_.Info().Players[2].OnlineUserId);
    // Makes sure the start is blocked by the duplicate. Two unchosen seats would be equal as well,
    // but would be blocked for the other reason.
    ASSERT_NE(menu_.Info().Players[1].OnlineUserId, -1);
    menu_.StartClicked();
    EXPECT_TRUE(services_.Effects.empty());
    EXPECT_FALSE(Has("LastGameOnlineMultiplayer"));

    // Index 2 is Bo with id 22. With two different friends the same start goes through, so nothing
    // else was holding it back.
    menu_.Panel(2).OnlinePlayerChanged(2);
    menu_.StartClicked();
    EXPECT_TRUE(Has("LastGameOnlineMultiplayer"));
}

TEST_F(NewGameMenuTest, ReopeningReadsTheModesLastSettingsWithANewSeed) {
    Open(NewGameMode::Singleplayer);
    menu_.NumberOfPlayersSliderChanged(3);
    menu_.MapSizeSliderChanged(4);
    // The first argument is the value the toggle stands for and the second whether it was switched
    // on.
    menu_.UnlockResearchToggled(true, true);
    menu_.RevealMapToggled(false, false);  // a toggle turning off does nothing
    menu_.StartClicked();

    // The same menu object is opened again, so the seed counter continues at 1001. The three seats
    // and the huge map must come from the store and reach the sliders as well as the settings.
    Open(NewGameMode::Singleplayer);
    EXPECT_EQ(menu_.Info().Players.size(), 3u);
    EXPECT_EQ(menu_.NumberOfPlayersSliderPosition, 3);
    EXPECT_EQ(menu_.Info().MapSize, GameMapSize::Huge);
    EXPECT_EQ(menu_.MapSizeSliderPosition, 4);
    EXPECT_TRUE(menu_.Info().UnlockResearch);
    EXPECT_EQ(menu_.UnlockResearchToggles, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(menu_.Info().RandomSeed, 1001);  // the stored seed is never reused

    Open(NewGameMode::MultiplayerLocal);  // another mode has its own settings
    EXPECT_EQ(menu_.Info().Players.size(), 2u);
}

TEST_F(NewGameMenuTest, UnreadableLastSettingsGiveAFreshGame) {
    // Text that does not parse must neither escape from opening as an exception nor leave the seat
    // list empty.
    Store()["LastGameSingleplayer"] = "{ not json";
    Open(NewGameMode::Singleplayer);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Player 1", "AI 1"}));
}

TEST_F(NewGameMenuTest, BackReturnsToTheListOfTheMode) {
    for (auto [mode, screen] : {std::pair{NewGameMode::Singleplayer, MenuScreenId::Singleplayer},
                                std::pair{NewGameMode::MultiplayerLocal, MenuScreenId::Multiplayer},
                                std::pair{NewGameMode::MultiplayerOnline, MenuScreenId::Multiplayer}}) {
        // The screen is not opened here: the mode alone decides where to go back to, and both
        // multiplayer modes lead to the same list.
        menu_.SetMode(mode);
        menu_.BackClicked();
        EXPECT_EQ(navigator_.Current(), screen);
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Main
