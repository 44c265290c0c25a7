// Every change a player makes to a running game is an action: a shared, stateless object registered under
// its id, asked for its icon, label, tutorial topic and cost, and executed with the parameters of one post.
#pragma once

#include "board/ResourcesAmount.h"
#include "board/TileTypeId.h"
#include "core/ids/ActionId.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"
#include "core/ids/TopicId.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::Logic::Actions {

struct ActionInfo;

class ActionBase {
  public:
    virtual ~ActionBase() = default;
    ActionBase(const ActionBase&) = delete;
    ActionBase& operator=(const ActionBase&) = delete;

    virtual UI::Icons::IconId Icon() const = 0;
    virtual ActionId Id() const = 0;
    virtual UI::Strings::StringId LabelStringId() const = 0;
    virtual Tutorial::TopicId TutorialId() const { return Tutorial::TopicId::None; }
    // What the action costs on the tile; with no tile always its full cost, which refunds and repeated
    // orders rely on. A negative component is an amount the player receives.
    virtual ResourcesAmount GetCost(const TileInfo* /*tile*/) const { return ResourcesAmount::Zero; }
    // The tile type a tile has while this action builds on it.
    virtual Tiles::TileTypeId ConstructingTileType() const { return Tiles::TileTypeId::None; }
    // Carries the action out for the current player. Pays first, and refuses nothing: whoever posts it has
    // checked that it is offered, enabled and affordable.
    virtual void Execute(ActionInfo& info) const = 0;

  protected:
    ActionBase() = default;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
