// The game type of a campaign chapter: its chapter, the story events already shown and whether the chapter
// was won. It never ends a game by itself; the chapter ends through the portal or the epilogue's last event.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/GameType.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

class CampaignGameType : public GameType {
  public:
    // 1 to 8 for the story chapters, 100 for the epilogue.
    int Chapter = 0;
    std::vector<std::string> EventsShown;
    bool IsWon = false;

    // The check of the chapter's story events after territory updates and actions. The campaign installs it;
    // without it nothing is checked.
    using EventCheck = std::function<void(CampaignGameType&)>;
    static void SetEventCheck(EventCheck check);
    // What a chapter does to its game before the first turn (the campaign names the seats); without it
    // the prepared game's names stay.
    static void SetActivation(EventCheck activation);

    void BeforeGameActivation() override;
    bool OnTerritoryUpdated() override;
    bool OnActionExecuted() override;
    // Every player with score -1, computer and remote players before the ones played on this device.
    void GenerateResult() override;
    // "Chapter", "EventsShown" and "IsWon"; the first two are required.
    DataContainer Serialize() const override;
    void Deserialize(const DataContainer& values) override;

  private:
    void CheckEvents();
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
