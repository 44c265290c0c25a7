// What the rules, the campaign and the save slots reach through their hooks, installed for the program's
// lifetime: the campaign's save-slot calls go to the save slots (which load the game scene through the scene
// loader), the rewind backups advance with the turns, and the option switches refresh the tile overlays.
// The story and tutorial dialogs belong to the in-game screen, which installs hooks of its own deriving
// from ProgramCampaignHooks; until then a story event shows nowhere and so stays due.
#pragma once

#include "campaign/CampaignHooks.h"
#include "screens/RewindHooks.h"

namespace Tremvoll::Kestrune::Program {

class ProgramCampaignHooks : public Logic::Campaign::CampaignHooks {
  public:
    void LoadGame(const std::string& slotKey) override;
    void FinishGame() override;
    void RemoveBackups(const std::string& slotKey) override;
};

class ProgramHooks {
  public:
    ProgramHooks();
    ~ProgramHooks();
    ProgramHooks(const ProgramHooks&) = delete;
    ProgramHooks& operator=(const ProgramHooks&) = delete;

  private:
    ProgramCampaignHooks campaign_;
    UI::InGame::RewindHooks screens_;
};

}  // namespace Tremvoll::Kestrune::Program
