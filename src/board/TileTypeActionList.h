// A block of actions that several tile types share (the military orders, the production switches). Lists
// may hold lists; the catalogue refuses a list that holds itself.
#pragma once

#include <string>
#include <vector>

#include "board/TileTypeAction.h"

namespace Tremvoll::Kestrune::Logic::Tiles {

struct TileTypeActionList {
    std::string Name;  // the asset's name, by which tile types refer to it
    std::vector<TileTypeAction> Actions;
};

}  // namespace Tremvoll::Kestrune::Logic::Tiles
