// An action whose icon, label, topic, site type and cost are those of its row of the action table. An
// action whose family is not written yet has no body: executing it throws, and the executor logs it.
#pragma once

#include "rules/ActionBase.h"
#include "rules/ActionTable.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TableAction : public ActionBase {
  public:
    UI::Icons::IconId Icon() const override { return row_.Icon; }
    ActionId Id() const override { return row_.Id; }
    UI::Strings::StringId LabelStringId() const override { return row_.Label; }
    Tutorial::TopicId TutorialId() const override { return row_.Topic; }
    ResourcesAmount GetCost(const TileInfo* tile) const override;
    Tiles::TileTypeId ConstructingTileType() const override { return row_.ConstructingTileType; }
    void Execute(ActionInfo& info) const override;

  protected:
    explicit TableAction(ActionId id) : row_(ActionTable::Row(id)) {}

  private:
    const ActionRow& row_;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
