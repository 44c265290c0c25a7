// The tile type's operations that judge its designer conditions against one tile.
#include <algorithm>

#include "board/AvailableActionsList.h"
#include "board/Gain.h"
#include "board/TileContext.h"
#include "board/TileInfo.h"
#include "board/TileType.h"

namespace Tremvoll::Kestrune::Logic::Tiles {
namespace {

void MarkActions(const std::vector<TileTypeAction>& entries, AvailableActionsList& actions,
                 TileContext& context) {
    for (const TileTypeAction& entry : entries) {
        if (entry.Type == TileTypeActionType::ActionList) {
            // The catalogue refuses lists that hold themselves, so this ends.
            if (entry.List != nullptr) MarkActions(entry.List->Actions, actions, context);
            continue;
        }
        // Enable is judged even when the entry is not shown: the facts it asks are part of the evaluation.
        const bool shown = TileType::EvaluateConditions(entry.Show, context);
        const bool enabled = TileType::EvaluateConditions(entry.Enable, context);
        actions.Set(entry.Id, shown, enabled);
    }
}

}  // namespace

bool TileType::EvaluateConditions(const std::vector<Condition>& conditions, TileContext& context) {
    return std::all_of(conditions.begin(), conditions.end(),
                       [&context](const Condition& c) { return c.IsSatisfied(context); });
}

void TileType::GetActions(AvailableActionsList& actions, TileContext& context) const {
    MarkActions(Actions, actions, context);
}

void TileType::DoGains(std::vector<Gain>& gains, TileContext& context) const {
    for (const TileTypeGain& gain : Gains)
        if (EvaluateConditions(gain.Active, context))
            gains.push_back(Gain{gain.Amount, gain.Id, &context.Tile()});
}

}  // namespace Tremvoll::Kestrune::Logic::Tiles
