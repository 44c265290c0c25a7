// How the data tools write ids and amounts: member names, and costs as food/wood/stone/gold.
#pragma once

#include <string>

#include "board/ResourcesAmount.h"
#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Tools {

template <NamedEnum E>
std::string Name(E value) {
    if (const auto name = EnumName(value)) return std::string(*name);
    return std::to_string(ToUnderlying(value));
}

inline std::string CostText(const Logic::ResourcesAmount& amount) {
    return std::to_string(amount.Food) + "/" + std::to_string(amount.Wood) + "/" +
           std::to_string(amount.Stone) + "/" + std::to_string(amount.Gold);
}

}  // namespace Tremvoll::Kestrune::Tools
