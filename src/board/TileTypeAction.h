// One entry of a tile type's actions: an action with the conditions that show and enable it, or a shared
// list of such entries.
#pragma once

#include <vector>

#include "board/Condition.h"
#include "board/TileTypeActionType.h"
#include "core/ids/ActionId.h"

namespace Tremvoll::Kestrune::Logic::Tiles {

struct TileTypeActionList;

struct TileTypeAction {
    TileTypeActionType Type = TileTypeActionType::Action;
    const TileTypeActionList* List = nullptr;                         // set when Type is ActionList
    Logic::Actions::ActionId Id = Logic::Actions::ActionId::EndTurn;  // read when Type is Action
    std::vector<Condition> Show;
    std::vector<Condition> Enable;
};

}  // namespace Tremvoll::Kestrune::Logic::Tiles
