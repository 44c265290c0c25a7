/*
 * Keeps saved games as text in the settings store and finds the current one in two steps:
 * ActiveGameKey holds a slot's key, and that key holds the game. CreateGame fills a free slot and
 * passes it to LoadGame, which records the key before asking for the scene; StartActiveGame later
 * follows key and slot to the text and hands it to the rules. Nothing is remembered here between
 * calls, so each one reads the store afresh.
 */
#include "screens/ActiveGameHelper.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/Log.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/SettingsService.h"
#include "rules/Game.h"
#include "rules/GameInstance.h"
#include "screens/GameSceneLoader.h"
#include "screens/RewindManager.h"

namespace Tremvoll::Kestrune::UI::InGame {

using Logic::GameInfos::ExtendedGameInfo;

// A mode other than Singleplayer takes the local multiplayer prefix, so LocalMultiplayer with 2
// gives "ActiveGameLocalMultiplayer2". The number is not checked against SlotsPerMode.
std::string ActiveGameHelper::SlotKey(SaveSlotMode mode, int number) {
    const char* prefix =
        mode == SaveSlotMode::Singleplayer ? "ActiveGameSingleplayer" : "ActiveGameLocalMultiplayer";
    return prefix + std::to_string(number);
}

std::optional<std::string> ActiveGameHelper::FirstFreeSlot(SaveSlotMode mode) {
    for (int number = 1; number <= SlotsPerMode; ++number) {
        std::string key = SlotKey(mode, number);
        // Presence of the key decides, not its content: a slot with an unreadable text still
        // counts as taken and is not overwritten.
        if (!SettingsService::Current().GetString(key)) return key;
    }
    return std::nullopt;
}

std::optional<std::string> ActiveGameHelper::CreateGame(SaveSlotMode mode,
                                                        const Logic::GameInfos::GameInfo& info) {
    std::optional<std::string> slot = FirstFreeSlot(mode);
    if (!slot) return std::nullopt;
    Logic::GameInstance game;
    game.Info = info;
    // The slot's short form, the end of its old backups and the active slot reach the device as one.
    const SettingsService::Transaction together(SettingsService::Current());
    // Backups left behind by a slot removed some other way must not be offered to the new game.
    RewindManager::RemoveBackups(*slot);
    // Must be stored before LoadGame, so that the key it records already leads to a text.
    SettingsService::Current().SetString(*slot, game.SerializeEmpty());
    LoadGame(*slot);
    return slot;
}

void ActiveGameHelper::LoadGame(const std::string& gameId) {
    SettingsService::Current().SetString(ActiveGameKey, gameId);
    GameSceneLoader::Current().LoadGameScene();
}

std::optional<std::string> ActiveGameHelper::ActiveSlot() {
    return SettingsService::Current().GetString(ActiveGameKey);
}

std::string ActiveGameHelper::Get() {
    const std::optional<std::string> slot = ActiveSlot();
    if (!slot) return {};
    return SettingsService::Current().GetString(*slot).value_or("");
}

void ActiveGameHelper::Save(const std::string& game) {
    if (const std::optional<std::string> slot = ActiveSlot())
        SettingsService::Current().SetString(*slot, game);
}

bool ActiveGameHelper::StartActiveGame() {
    const std::string text = Get();
    if (text.empty()) {
        Log().error("Failed to load game: no saved game in slot {}", ActiveSlot().value_or("(none)"));
        Lifecycle::Analytics::AnalyticsManager::ErrorGameLoad(std::runtime_error("activeGame is null"));
        return false;
    }
    try {
        // An exception thrown while the text is read or the game set up is logged, reported and
        // turned into false, so the caller has one failure path.
        Logic::Game::Start(text);
        return true;
    } catch (const std::exception& error) {
        Log().error("Failed to load game: {}", error.what());
        Lifecycle::Analytics::AnalyticsManager::ErrorGameLoad(error);
        return false;
    }
}

void ActiveGameHelper::FinishGame() {
    const SettingsService::Transaction together(SettingsService::Current());
    // The slot is looked up before ActiveGameKey is deleted, as that key is the only record of
    // which slot to remove.
    if (const std::optional<std::string> slot = ActiveSlot()) DeleteGame(*slot);
    SettingsService::Current().DeleteKey(ActiveGameKey);
}

void ActiveGameHelper::DeleteGame(const std::string& slot) {
    const SettingsService::Transaction together(SettingsService::Current());
    RewindManager::RemoveBackups(slot);
    SettingsService::Current().DeleteKey(slot);
}

ExtendedGameInfo ActiveGameHelper::GetExtendedGameInfo(const std::string& id) {
    return Logic::GameInstance::ReadExtendedGameInfo(SettingsService::Current().GetString(id).value_or(""),
                                                     id);
}

std::optional<ExtendedGameInfo> ActiveGameHelper::GetActiveCampaignGame() {
    // Without this check an absent campaign would come back as an entry marked CouldNotRead
    // instead of none.
    if (!SettingsService::Current().GetString(CampaignSlot)) return std::nullopt;
    return GetExtendedGameInfo(CampaignSlot);
}

std::vector<ExtendedGameInfo> ActiveGameHelper::GetActiveGames() {
    return GetSlots(SaveSlotMode::Singleplayer);
}

std::vector<ExtendedGameInfo> ActiveGameHelper::GetActiveLocalGames() {
    return GetSlots(SaveSlotMode::LocalMultiplayer);
}

std::vector<ExtendedGameInfo> ActiveGameHelper::GetSlots(SaveSlotMode mode) {
    std::vector<ExtendedGameInfo> games;
    for (int number = 1; number <= SlotsPerMode; ++number) {
        const std::string key = SlotKey(mode, number);
        if (SettingsService::Current().GetString(key)) games.push_back(GetExtendedGameInfo(key));
    }
    // A text read only part way may carry a date; it still belongs after every readable game.
    std::stable_sort(games.begin(), games.end(), [](const ExtendedGameInfo& a, const ExtendedGameInfo& b) {
        // Readable games go first whatever their dates: readable ones from days 3 and 7 and an
        // unreadable one from day 9 come out as 7, 3, 9. Equal dates keep slot order.
        if (a.CouldNotRead != b.CouldNotRead) return b.CouldNotRead;
        return a.LastChange > b.LastChange;
    });
    return games;
}

}  // namespace Tremvoll::Kestrune::UI::InGame
