// The fixed character of a computer player, stored with its seat.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic::Ai {

// The values are explicit: the hundreds follow the style and the tens the strength, so 210 is
// BalancedAverage, while Passive stands apart at 900. No member is 0, so a value-initialised
// persona, as in a new PlayerInfo, equals none of them.
enum class PersonaId {
    AggressiveWeak = 100,
    AggressiveAverage = 110,
    AggressiveStrong = 120,
    BalancedWeak = 200,
    BalancedAverage = 210,
    BalancedStrong = 220,
    DefensiveWeak = 300,
    DefensiveAverage = 310,
    DefensiveStrong = 320,
    Passive = 900,
};

}  // namespace Tremvoll::Kestrune::Logic::Ai

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::Ai::PersonaId> {
    static constexpr std::string_view Name = "PersonaId";
    // The row count is part of the type. A new persona needs its row here and the 10 raised with
    // it; an enumerator without a row still compiles.
    static constexpr std::array<std::pair<Logic::Ai::PersonaId, std::string_view>, 10> Members{{
        {Logic::Ai::PersonaId::AggressiveWeak, "AggressiveWeak"},
        {Logic::Ai::PersonaId::AggressiveAverage, "AggressiveAverage"},
        {Logic::Ai::PersonaId::AggressiveStrong, "AggressiveStrong"},
        {Logic::Ai::PersonaId::BalancedWeak, "BalancedWeak"},
        {Logic::Ai::PersonaId::BalancedAverage, "BalancedAverage"},
        {Logic::Ai::PersonaId::BalancedStrong, "BalancedStrong"},
        {Logic::Ai::PersonaId::DefensiveWeak, "DefensiveWeak"},
        {Logic::Ai::PersonaId::DefensiveAverage, "DefensiveAverage"},
        {Logic::Ai::PersonaId::DefensiveStrong, "DefensiveStrong"},
        {Logic::Ai::PersonaId::Passive, "Passive"},
    }};
};

}  // namespace Tremvoll::Kestrune
