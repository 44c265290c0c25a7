// The screen on which a new single-player, local or online game is set up: game type, map type and size,
// two to six seats, research, map reveal and the seed. It remembers the last settings of each mode and on
// Start puts the short saved game into the first free slot of the mode and loads it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"
#include "menus/MenuButton.h"
#include "menus/MenuNavigator.h"
#include "menus/newgame/NewGameMode.h"
#include "menus/newgame/PlayerPanel.h"
#include "rules/GameInfo.h"

namespace Tremvoll::Kestrune::UI::Main {

class NewGameMenu {
  public:
    using GameInfo = Logic::GameInfos::GameInfo;
    using PlayerInfo = Logic::GameInfos::PlayerInfo;
    using PlayerType = Logic::GameInfos::PlayerType;
    using RandomSource = std::function<int()>;  // non-negative whole numbers below 2^31 - 1

    static constexpr int MaxPanels = 6;
    static constexpr const char* LastGameSingleplayer = "LastGameSingleplayer";
    static constexpr const char* LastGameLocalMultiplayer = "LastGameLocalMultiplayer";
    static constexpr const char* LastGameOnlineMultiplayer = "LastGameOnlineMultiplayer";

    // Slider position 0 to 4 and the map size it stands for; the sizes' values do not follow the order.
    static std::optional<Logic::GameMapSize> MapSizeAt(int position);
    static int MapSizePosition(Logic::GameMapSize size);

    // The tribes of computer seats and the seeds each come from their own generator; tests pass fixed ones.
    explicit NewGameMenu(MenuNavigator& navigator, RandomSource tribes = {}, RandomSource seeds = {});

    NewGameMode Mode() const { return mode_; }
    void SetMode(NewGameMode mode);
    // When shown: the last settings of the mode (or a fresh two-seat game) with a new seed.
    void Open();
    void UpdateUI();

    void GameTypeToggled(Logic::GameInfos::GameTypeId type, bool on);
    void MapTypeToggled(Logic::GameMapType type, bool on);
    void UnlockResearchToggled(bool yes, bool on);
    void RevealMapToggled(bool yes, bool on);
    void MapSizeSliderChanged(float value);
    void NumberOfPlayersSliderChanged(float value);
    void SeedChanged(const std::string& text);
    void BackClicked();
    void StartClicked();

    const GameInfo& Info() const { return gameInfo_; }
    GameInfo& Info() { return gameInfo_; }
    int NumPlayers() const { return numPlayers_; }
    PlayerPanel& Panel(int index) { return *panels_[index]; }

    // What the view shows.
    std::string Header, GameTypeLabel, GameTypeValue, GameTypeInfo, MapTypeLabel, MapTypeValue, MapTypeInfo,
        MapSizeLabel, MapSizeValue, NumberOfPlayersLabel, NumberOfPlayersValue, PlayersInfo,
        UnlockResearchLabel, UnlockResearchValue, UnlockResearchInfo, RevealMapLabel, RevealMapValue,
        RevealMapInfo, SeedLabel, SeedValue, SeedInfo, SeedFieldText;
    std::array<std::string, 3> GameTypeToggleLabels, MapTypeToggleLabels;  // Fixed, Domination, Survival;
                                                                           // Continent, Islands, Plains
    std::array<std::string, 2> UnlockResearchToggleLabels, RevealMapToggleLabels;  // Yes, No
    std::array<bool, 3> GameTypeToggles{}, MapTypeToggles{};
    std::array<bool, 2> UnlockResearchToggles{}, RevealMapToggles{};
    int MapSizeSliderPosition = 2;
    int NumberOfPlayersSliderPosition = 2;
    std::array<bool, MaxPanels> PanelVisible{};
    bool PlayersInfoVisible = false;
    MenuButton Back, Start;

    // Raised after anything the view shows changed.
    Event<> Changed;

  private:
    void UpdateGameTypeValue();
    void UpdateMapTypeValue();
    void UpdateMapSizeValue();
    void UpdateNumberOfPlayersValue();
    void UpdateUnlockResearchValue();
    void UpdateRevealMapValue();
    void UpdateSeedValue();
    void OnPlayerTypeChanged(PlayerPanel& panel);
    void OnPlayerColorChanged(PlayerPanel& panel);
    void CreatePlayers(int count);
    Logic::PlayerColor GetNextFreeColor() const;
    std::string GetNextFreeName(PlayerType type, const PlayerInfo* info) const;
    Logic::Tribe GetRandomTribe();
    const char* SettingsKey() const;

    MenuNavigator& navigator_;
    RandomSource tribes_;
    RandomSource seeds_;
    bool seedsGiven_;
    GameInfo gameInfo_;
    int numPlayers_ = 2;
    NewGameMode mode_ = NewGameMode::Singleplayer;
    std::array<std::unique_ptr<PlayerPanel>, MaxPanels> panels_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace Tremvoll::Kestrune::UI::Main
