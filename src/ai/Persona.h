// The fixed character of a computer player: how aggressive and how strong it plays. The planners read the two
// values through the registry.
#pragma once

#include "rules/PersonaId.h"

namespace Tremvoll::Kestrune::Logic::Ai {

class Persona {
  public:
    virtual ~Persona() = default;

    virtual PersonaId Id() const = 0;
    virtual int Aggressiveness() const = 0;  // 0 to 10
    virtual int Strength() const = 0;        // 0 to 10

    // The registered persona of an id; throws std::out_of_range for an id that names none.
    static const Persona& Get(PersonaId id);
    static bool Exists(PersonaId id);
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
