// The player action EnterPortal (800): the chapter ends at its portal once the player holds the chapter's
// threshold.
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class EnterPortalAction : public TableAction {
  public:
    EnterPortalAction() : TableAction(ActionId::EnterPortal) {}

    void Execute(ActionInfo& info) const override;

    // The threshold of a campaign chapter from 1 to 8; nothing for any other number (the epilogue is 100).
    static ResourcesAmount ChapterCost(int chapter);
    // The running chapter's threshold for any tile, or nothing outside the campaign or without blessings.
    ResourcesAmount GetCost(const TileInfo* tile) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
