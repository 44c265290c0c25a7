// The in-game screen as the rules see it. The game scene's screen registers itself as Current; with no screen
// (tests, tools, the backend) Current is null and the rules skip every call.
#pragma once

#include <memory>

#include "board/AttackInfo.h"
#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::UI::InGame {

class MainUI {
  public:
    virtual ~MainUI() = default;

    static MainUI* Current() {
        return ServiceSlot<MainUI>::IsInstalled() ? &ServiceSlot<MainUI>::Get() : nullptr;
    }
    // The screen must outlive its registration; none unregisters it.
    static void SetCurrent(MainUI* screen) { ServiceSlot<MainUI>::Install(screen); }

    virtual void CloseContextTabs() {}
    // Queues the report for the players it concerns and shows it to the display player.
    virtual void ProcessAttackResult(const std::shared_ptr<Attack::AttackInfo>& /*report*/) {}
    virtual void ResetState() {}
    // Writes Game::Serialize() into the active save slot; logs its own failures.
    virtual void SaveGame() {}
    virtual void ShowChapterEnd(int /*x*/, int /*y*/) {}
    virtual void StartGame() {}
    virtual void UpdateInfoPanel() {}
    virtual void UpdateUi() {}
};

}  // namespace Tremvoll::Kestrune::UI::InGame
