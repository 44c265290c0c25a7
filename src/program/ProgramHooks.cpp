/*
 * Passes the hook calls of the rules and the campaign on to whatever does the work at that moment.
 * Save-slot calls go straight to static helpers, while dialogs and page changes look up the
 * running screen on every call, so no pointer kept here can go stale when the scene changes. The
 * ProgramHooks constructor installs the addresses of its two member objects and the destructor
 * withdraws them, so the instance has to outlive whatever may still call the hooks.
 */
#include "program/ProgramHooks.h"

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/MainUI.h"
#include "campaign/StoryEventCheck.h"
#include "campaign/guide/GuideManager.h"
#include "screens/ingame/InGameController.h"
#include "core/services/Options.h"
#include "screens/ActiveGameHelper.h"
#include "screens/RewindManager.h"
#include "screens/research/ResearchPanel.h"
#include "screens/trade/TradePanel.h"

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

namespace {

UI::InGame::InGameController* Screen() {
    // Null both when no main UI is current and when the current one is of another type, so callers
    // test the result.
    return dynamic_cast<UI::InGame::InGameController*>(UI::InGame::MainUI::Current());
}

}  // namespace

bool ProgramCampaignHooks::ShowStoryEvent(UI::Strings::StringId title, UI::Strings::StringId text,
                                          UI::Icons::IconId image, bool headerImage, int targetX, int targetY) {
    UI::InGame::InGameController* screen = Screen();
    if (!screen) return false;
    screen->ShowStoryEvent(title, text, image, headerImage, targetX, targetY);
    return true;
}

void ProgramCampaignHooks::ShowTutorial(Logic::Tutorial::TopicId topic, bool force,
                                        const std::function<void()>& executeAction) {
    if (UI::InGame::InGameController* screen = Screen()) screen->ShowTutorial(topic, force, executeAction);
}

void ProgramCampaignHooks::UpdateTile(Logic::TileInfo& tile) {
    // With no grid registered there is no board to redraw and the call does nothing.
    if (Logic::GridController* grid = Logic::Game::GridController()) grid->Hooks().UpdateTile(tile, false);
}

void ProgramScreenHooks::UpdateResearchPanel() {
    // The panel is refreshed even when no screen runs; a running screen hears of the change only
    // after that.
    UI::InGame::Research::ResearchPanel::UpdateUICurrent();
    if (UI::InGame::InGameController* screen = Screen()) screen->PagesChanged();
}

void ProgramScreenHooks::UpdateTradePanel() {
    UI::InGame::TradePanel::UpdateUICurrent();
    if (UI::InGame::InGameController* screen = Screen()) screen->PagesChanged();
}

ProgramHooks::ProgramHooks() {
    Logic::Campaign::CampaignHooks::Install(&campaign_);
    // A campaign game asks for its chapter's story events at each turn.
    Logic::Campaign::StoryEventCheck::Install();
    Logic::Guide::GuideManager::Instance();  // the guide the turn engine asks from now on
    UI::InGame::ScreenHooks::Install(&screens_);
    // Safe with no game: the refresh walks the tiles of the registered grid, if any.
    Options::SetFloatingInfoRefresh([] { Logic::Game::UpdateFloatingInfo(); });
}

ProgramHooks::~ProgramHooks() {
    Options::SetFloatingInfoRefresh(nullptr);
    if (&UI::InGame::ScreenHooks::Current() == &screens_) UI::InGame::ScreenHooks::Install(nullptr);
    // The game scene puts its own campaign hooks in front and reinstalls the earlier pointer when
    // it goes. The comparison leaves such a replacement in place, and the scene must be gone
    // before this object is, or it would bring back a dangling address.
    if (&Logic::Campaign::CampaignHooks::Current() == &campaign_) Logic::Campaign::CampaignHooks::Install(nullptr);
}

}  // namespace Tremvoll::Kestrune::Program
