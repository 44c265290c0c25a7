// One of the standing orders a building takes (a ship, a soldier, a promotion, a catapult load): the tile's
// pending flag, its repeat flag and the action whose cost a withdrawn order gives back.
#pragma once

#include "board/TileInfo.h"
#include "core/ids/ActionId.h"

namespace Tremvoll::Kestrune::Logic::Actions {

struct TileOrder {
    bool (TileInfo::*IsOrdered)() const;
    void (TileInfo::*SetOrdered)(bool);
    void (TileInfo::*SetRepeated)(bool);
    ActionId StartingAction;
};

namespace TileOrders {

inline constexpr TileOrder Ship{&TileInfo::IsBuildingShip, &TileInfo::SetIsBuildingShip,
                                &TileInfo::SetIsBuildingShipRepeated, ActionId::BuildShip};
inline constexpr TileOrder Soldier{&TileInfo::IsRecruitingSoldier, &TileInfo::SetIsRecruitingSoldier,
                                   &TileInfo::SetIsRecruitingSoldierRepeated, ActionId::TrainSoldier};
inline constexpr TileOrder General{&TileInfo::IsPromotingSoldier, &TileInfo::SetIsPromotingSoldier,
                                   &TileInfo::SetIsPromotingSoldierRepeated, ActionId::TrainGeneral};
inline constexpr TileOrder Catapult{&TileInfo::IsLoadingCatapult, &TileInfo::SetIsLoadingCatapult,
                                    &TileInfo::SetIsLoadingCatapultRepeated, ActionId::LoadCatapult};

}  // namespace TileOrders
}  // namespace Tremvoll::Kestrune::Logic::Actions
