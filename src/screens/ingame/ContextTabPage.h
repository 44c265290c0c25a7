// A page of the context panel of the selected tile (information, management, building, military, attack,
// expedition, developer, editor). The panels that fill the pages implement it; the in-game screen asks each
// page, in tab order, whether it shows for the tile and refreshes the shown ones.
#pragma once

#include "board/AvailableActionsList.h"
#include "screens/ingame/TabId.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::UI::InGame {

class ContextTabPage {
  public:
    virtual ~ContextTabPage() = default;
    virtual TabId Tab() const = 0;
    virtual bool IsShown(const Logic::AvailableActionsList& actions, Logic::TileInfo& tile) = 0;
    virtual void UpdateUI(const Logic::AvailableActionsList& actions, Logic::TileInfo& tile) = 0;
};

// The order in which the pages are asked: each hide or show may move the active tab.
inline constexpr TabId ContextTabOrder[] = {TabId::ContextInfo,   TabId::ContextManage,     TabId::ContextBuild,
                                            TabId::ContextMilitary, TabId::ContextAttack, TabId::ContextExpedition,
                                            TabId::ContextDev,    TabId::ContextEditor};

}  // namespace Tremvoll::Kestrune::UI::InGame
