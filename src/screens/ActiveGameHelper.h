// The save slots of the settings store: one saved game per slot key, and "ActiveGame" naming the slot of
// the game that is running or was last started. Everything that loads, saves or ends "the" game goes here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/PlayerPrefKeys.h"
#include "rules/ExtendedGameInfo.h"
#include "rules/GameInfo.h"
#include "screens/SaveSlotMode.h"

namespace Tremvoll::Kestrune::UI::InGame {

class ActiveGameHelper {
  public:
    static constexpr const char* ActiveGameKey = PlayerPrefKeys::ActiveGame;
    static constexpr const char* CampaignSlot = PlayerPrefKeys::ActiveGameCampaign;
    static constexpr const char* OnlineSlot = PlayerPrefKeys::ActiveGameOnlineMultiplayer;
    static constexpr const char* OnlineMatchIdKey = PlayerPrefKeys::ActiveGameOnlineMultiplayerId;
    static constexpr int SlotsPerMode = 3;

    // "ActiveGameSingleplayer1" .. "ActiveGameLocalMultiplayer3"; number counts from 1.
    static std::string SlotKey(SaveSlotMode mode, int number);
    // The first absent slot of the mode in the order 1, 2, 3; none when all three hold a game.
    static std::optional<std::string> FirstFreeSlot(SaveSlotMode mode);
    // Stores the short form of a game not yet started in the first free slot of the mode and loads it;
    // returns the slot, or none (and stores nothing) when all three are taken.
    static std::optional<std::string> CreateGame(SaveSlotMode mode, const Logic::GameInfos::GameInfo& info);

    // Records the slot under "ActiveGame" before the scene loads, so a start that fails still knows it.
    static void LoadGame(const std::string& gameId);
    // The slot key that "ActiveGame" names; none when absent.
    static std::optional<std::string> ActiveSlot();
    // The text of the active slot; empty when either key is missing.
    static std::string Get();
    // Does nothing without an active slot: there is no slot to write into.
    static void Save(const std::string& game);
    // Starts the active slot's game; false (logged as "Failed to load game") when the key, the slot or its
    // text is missing or the start fails.
    static bool StartActiveGame();
    // Removes the active slot's backups, the slot and "ActiveGame".
    static void FinishGame();
    // Removes a slot with its backups, as the menus' delete buttons do.
    static void DeleteGame(const std::string& slot);

    // The summary of the text under id; CouldNotRead when it is missing or unreadable.
    static Logic::GameInfos::ExtendedGameInfo GetExtendedGameInfo(const std::string& id);
    static std::optional<Logic::GameInfos::ExtendedGameInfo> GetActiveCampaignGame();
    // The summaries of the slots of the mode that exist, latest change first; unreadable ones last.
    static std::vector<Logic::GameInfos::ExtendedGameInfo> GetActiveGames();
    static std::vector<Logic::GameInfos::ExtendedGameInfo> GetActiveLocalGames();

  private:
    static std::vector<Logic::GameInfos::ExtendedGameInfo> GetSlots(SaveSlotMode mode);
};

}  // namespace Tremvoll::Kestrune::UI::InGame
