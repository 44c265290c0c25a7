/*
 * Writes the serialized game to the active slot and starts the game from it, going back to the
 * main menu if that fails.
 */
#include "screens/SaveSlots.h"

#include <exception>

#include "core/Log.h"
#include "core/services/AnalyticsManager.h"
#include "rules/Game.h"
#include "screens/ActiveGameHelper.h"

namespace Tremvoll::Kestrune::UI::InGame {

void SaveSlots::SaveGame() {
    try {
        // Serializing is inside the try as well, so a std::exception from either step is caught.
        ActiveGameHelper::Save(Logic::Game::Serialize());
    } catch (const std::exception& error) {
        Log().error("Failed to save game: {}", error.what());
        Lifecycle::Analytics::AnalyticsManager::ErrorGameSave(error);
    }
}

void SaveSlots::StartGame() {
    if (!ActiveGameHelper::StartActiveGame()) ReturnToMainMenu();
}

}  // namespace Tremvoll::Kestrune::UI::InGame
