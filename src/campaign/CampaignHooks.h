// What the campaign and the tutorials ask of the screens: the save slots, the story and tutorial dialogs and
// the map view. The default does nothing; the game installs its own.
#pragma once

#include <functional>
#include <string>

#include "core/ids/IconId.h"
#include "core/ids/StringId.h"
#include "core/ids/TopicId.h"
#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::Logic::Campaign {

class CampaignHooks {
  public:
    virtual ~CampaignHooks() = default;

    static CampaignHooks& Current() { return ServiceSlot<CampaignHooks>::Get(); }
    // Must outlive its installation; null goes back to the hooks that do nothing.
    static void Install(CampaignHooks* hooks) { ServiceSlot<CampaignHooks>::Install(hooks); }

    // ActiveGameHelper.LoadGame: records the slot as the active game and loads the game scene.
    virtual void LoadGame(const std::string& /*slotKey*/) {}
    // ActiveGameHelper.FinishGame: deletes the active slot's game and the active-game key.
    virtual void FinishGame() {}
    // RewindManager.RemoveBackups.
    virtual void RemoveBackups(const std::string& /*slotKey*/) {}

    // The story dialog; the camera moves to the target tile unless it is (-1, -1).
    // True when a screen showed it; an event no screen could show stays due, so it is not used up.
    virtual bool ShowStoryEvent(UI::Strings::StringId /*title*/, UI::Strings::StringId /*text*/,
                                UI::Icons::IconId /*image*/, bool /*headerImage*/, int /*targetX*/,
                                int /*targetY*/) {
        return false;
    }
    // The tutorial dialog of a topic; executeAction, when given, is offered as a button.
    virtual void ShowTutorial(Tutorial::TopicId /*topic*/, bool /*force*/,
                              const std::function<void()>& /*executeAction*/) {}
    // The map view's redraw of a tile after a change of the player's knowledge.
    virtual void UpdateTile(TileInfo& /*tile*/) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Campaign
