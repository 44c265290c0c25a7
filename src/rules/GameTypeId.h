// The game mode a description asks for; the start of a game picks the rules object by it.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {

enum class GameTypeId {
    Fixed = 0,
    Domination = 1,
    Survival = 2,
    CaptureThePortal = 3,
    Campaign = 100,
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::GameInfos::GameTypeId> {
    static constexpr std::string_view Name = "GameTypeId";
    static constexpr std::array<std::pair<Logic::GameInfos::GameTypeId, std::string_view>, 5> Members{{
        {Logic::GameInfos::GameTypeId::Fixed, "Fixed"},
        {Logic::GameInfos::GameTypeId::Domination, "Domination"},
        {Logic::GameInfos::GameTypeId::Survival, "Survival"},
        {Logic::GameInfos::GameTypeId::CaptureThePortal, "CaptureThePortal"},
        {Logic::GameInfos::GameTypeId::Campaign, "Campaign"},
    }};
};

}  // namespace Tremvoll::Kestrune
