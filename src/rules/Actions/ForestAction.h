// Plants or clears a forest: the tile takes its new type at once, with nothing recomputed around it.
#pragma once

#include "board/ScreenHooks.h"
#include "core/ids/AudioId.h"
#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class ForestAction : public TableAction {
  public:
    void Execute(ActionInfo& info) const override;

  protected:
    ForestAction(ActionId id, Tiles::TileTypeId newType, Audio::AudioId sound, UI::InGame::EffectId effect)
        : TableAction(id), newType_(newType), sound_(sound), effect_(effect) {}

  private:
    Tiles::TileTypeId newType_;
    Audio::AudioId sound_;
    UI::InGame::EffectId effect_;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
