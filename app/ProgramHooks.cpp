/*
 * Connects the campaign, the screens and the options to the program for as long as one
 * ProgramHooks object lives. The constructor installs the hooks and the destructor takes them out,
 * while campaign calls arriving in between are forwarded to the save-slot and rewind helpers.
 */
#include "ProgramHooks.h"

#include "board/GameState.h"
#include "core/services/Options.h"
#include "screens/ActiveGameHelper.h"
#include "screens/RewindManager.h"

namespace Tremvoll::Kestrune::Program {

void ProgramCampaignHooks::LoadGame(const std::string& slotKey) {
    UI::InGame::ActiveGameHelper::LoadGame(slotKey);
}

void ProgramCampaignHooks::FinishGame() {
    UI::InGame::ActiveGameHelper::FinishGame();
}

void ProgramCampaignHooks::RemoveBackups(const std::string& slotKey) {
    UI::InGame::RewindManager::RemoveBackups(slotKey);
}

ProgramHooks::ProgramHooks() {
    // The hook registries receive the addresses of members, so this object must stay where it is
    // while installed.
    Logic::Campaign::CampaignHooks::Install(&campaign_);
    UI::InGame::ScreenHooks::Install(&screens_);
    // Safe with no game: the refresh walks the tiles of the registered grid, if any.
    Options::SetFloatingInfoRefresh([] { Logic::Game::UpdateFloatingInfo(); });
}

ProgramHooks::~ProgramHooks() {
    Options::SetFloatingInfoRefresh(nullptr);
    // Cleared only if still ours, so hooks that someone else has installed since stay in place.
    if (&UI::InGame::ScreenHooks::Current() == &screens_) UI::InGame::ScreenHooks::Install(nullptr);
    if (&Logic::Campaign::CampaignHooks::Current() == &campaign_) Logic::Campaign::CampaignHooks::Install(nullptr);
}

}  // namespace Tremvoll::Kestrune::Program
