// The parameters of one posted action. Handed over by reference and never copied: StartExpeditionDirect
// rewrites its tile and target for the action it starts.
#pragma once

#include <cstdint>
#include <optional>

#include "board/ResourcesAmount.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::Logic::Actions {

struct ActionInfo {
    ActionInfo() = default;
    ActionInfo(const ActionInfo&) = delete;
    ActionInfo& operator=(const ActionInfo&) = delete;
    ActionInfo(ActionInfo&&) = default;
    ActionInfo& operator=(ActionInfo&&) = default;

    TileInfo* Tile = nullptr;
    std::optional<std::int32_t> SoldiersCount;
    std::optional<std::int32_t> GeneralsCount;
    std::optional<std::int32_t> ShipsCount;
    std::optional<std::int32_t> CatapultsCount;
    TileInfo* ExpeditionTarget = nullptr;
    Research::TechnologyId Technology = Research::TechnologyId::None;
    ResourcesAmount TradeAmount{};
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
