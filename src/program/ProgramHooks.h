// What the rules, the campaign and the save slots reach through their hooks, installed for the program's
// lifetime: the campaign's save-slot calls go to the save slots (which load the game scene through the scene
// loader), its story and tutorial dialogs to the running in-game screen and its tile redraws to the board,
// the rewind backups advance with the turns, and the option switches refresh the tile overlays. Without an
// in-game screen (a tool playing headless) a story event shows nowhere and so stays due.
#pragma once

#include "campaign/CampaignHooks.h"
#include "screens/BoardHooks.h"

namespace Tremvoll::Kestrune::Program {

class ProgramCampaignHooks : public Logic::Campaign::CampaignHooks {
  public:
    void LoadGame(const std::string& slotKey) override;
    void FinishGame() override;
    void RemoveBackups(const std::string& slotKey) override;
    bool ShowStoryEvent(UI::Strings::StringId title, UI::Strings::StringId text, UI::Icons::IconId image,
                        bool headerImage, int targetX, int targetY) override;
    void ShowTutorial(Logic::Tutorial::TopicId topic, bool force, const std::function<void()>& executeAction) override;
    void UpdateTile(Logic::TileInfo& tile) override;
};

// The rules' refreshes of the research and trade pages reach the running screen, and the board's effects and
// sound play.
class ProgramScreenHooks final : public UI::InGame::BoardHooks {
  public:
    void UpdateResearchPanel() override;
    void UpdateTradePanel() override;
};

class ProgramHooks {
  public:
    ProgramHooks();
    ~ProgramHooks();
    ProgramHooks(const ProgramHooks&) = delete;
    ProgramHooks& operator=(const ProgramHooks&) = delete;

  private:
    ProgramCampaignHooks campaign_;
    ProgramScreenHooks screens_;
};

}  // namespace Tremvoll::Kestrune::Program
