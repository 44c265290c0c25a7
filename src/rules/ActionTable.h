// The fixed facts of every action: its button icon, label, tutorial topic, the tile type it builds and
// its full cost. Actions read their own row; the tools print the table.
#pragma once

#include <span>

#include "board/ResourcesAmount.h"
#include "board/TileTypeId.h"
#include "core/ids/ActionId.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"
#include "core/ids/TopicId.h"

namespace Tremvoll::Kestrune::Logic::Actions {

struct ActionRow {
    ActionId Id;
    UI::Icons::IconId Icon;
    UI::Strings::StringId Label;
    Tutorial::TopicId Topic;
    Tiles::TileTypeId ConstructingTileType;
    ResourcesAmount Cost;  // for no tile
};

class ActionTable {
  public:
    // One row per action object, in id order; the two repeated orders without an object have none.
    static std::span<const ActionRow> Rows();
    // The row of the id; throws std::out_of_range for an id without one.
    static const ActionRow& Row(ActionId id);
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
