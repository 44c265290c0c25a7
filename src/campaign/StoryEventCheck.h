// The campaign game type's check of the chapter's story events, run after every territory update and every
// executed action: the first due event not yet shown is shown, its technologies granted and its id recorded.
#pragma once

#include <string>
#include <vector>

#include "campaign/Chapter.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"
#include "rules/CampaignGameType.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
}

namespace Tremvoll::Kestrune::Logic::Campaign {

class StoryEventCheck {
  public:
    using CampaignGameType = GameInfos::GameTypes::CampaignGameType;

    // Plugs the check, and the naming of the seats after the chapter, into every campaign game type; the
    // game installs both once at start-up.
    static void Install();

    // The events of the game type's chapter.
    static void CheckEvents(CampaignGameType& type);
    // The same over a given list. Positions off the map and seats the game does not have never hold.
    static void CheckEvents(CampaignGameType& type, const Chapters::EventList& events);

    // Grants the technologies to the person on this device (else the current player), shows the dialog and
    // records the id.
    static void ShowEvent(CampaignGameType& type, const std::string& id, UI::Strings::StringId eventTitle,
                          UI::Strings::StringId eventText, UI::Icons::IconId image, bool headerImage,
                          int targetX, int targetY,
                          const std::vector<Research::TechnologyId>& researchToUnlock);
    // Marks the technology researched and brings the board up to date with it.
    static void Research(Player& player, Research::TechnologyId technologyId);
};

}  // namespace Tremvoll::Kestrune::Logic::Campaign
