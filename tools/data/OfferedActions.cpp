/*
 * Turns a tile type's nested action lists into one flat list, depth first and in the order of the
 * entries. Each result carries its conditions, the technologies drawn from them and the path of
 * list names that led to it.
 */
#include "OfferedActions.h"

#include "board/TileTypeActionList.h"
#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Tools {
namespace {

using Logic::Tiles::Condition;
using Logic::Tiles::ConditionCategory;
using Logic::Tiles::ConditionType;
using Logic::Tiles::TileTypeAction;
using Logic::Tiles::TileTypeActionType;

// Only plain If conditions count as gates. An IfNot on a technology is no reason to wait for it.
void AddGates(const std::vector<Condition>& conditions, std::vector<Logic::Research::TechnologyId>& gates) {
    for (const Condition& condition : conditions)
        if (condition.Category == ConditionCategory::If && condition.Type == ConditionType::HasResearched &&
            condition.Research != Logic::Research::TechnologyId::None)
            gates.push_back(condition.Research);
}

void Walk(const std::vector<TileTypeAction>& actions, const std::string& path,
          std::vector<OfferedAction>& out) {
    for (const TileTypeAction& entry : actions) {
        if (entry.Type == TileTypeActionType::ActionList) {
            // A null list adds nothing. Lists must not contain themselves, or the recursion would
            // not end.
            if (entry.List) Walk(entry.List->Actions, path + " > " + entry.List->Name, out);
            continue;
        }
        OfferedAction offer{entry.Id, entry.Show, entry.Enable, {}, path};
        // A technology named in both Show and Enable is entered twice.
        AddGates(entry.Show, offer.Research);
        AddGates(entry.Enable, offer.Research);
        out.push_back(std::move(offer));
    }
}

}  // namespace

std::vector<OfferedAction> OfferedActions(const Logic::Tiles::TileType& type) {
    std::vector<OfferedAction> offers;
    Walk(type.Actions, std::string(EnumName(type.Id).value_or("?")), offers);
    return offers;
}

}  // namespace Tremvoll::Kestrune::Tools
