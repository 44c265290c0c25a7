/*
 * Holds one constant object per persona and finds it by id. The registry is built on the first
 * call of Get or Exists and is not changed afterwards, so the references handed out stay valid
 * until the program shuts down.
 */
#include "ai/Persona.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tremvoll::Kestrune::Logic::Ai {
namespace {

// The values are template arguments, so a persona carries no data that could change during a game.
template <PersonaId IdValue, int AggressivenessValue, int StrengthValue>
class ConstantPersona final : public Persona {
  public:
    PersonaId Id() const override { return IdValue; }
    int Aggressiveness() const override { return AggressivenessValue; }
    int Strength() const override { return StrengthValue; }
};

using AggressiveWeakPersona = ConstantPersona<PersonaId::AggressiveWeak, 10, 0>;
using AggressiveAveragePersona = ConstantPersona<PersonaId::AggressiveAverage, 10, 5>;
using AggressiveStrongPersona = ConstantPersona<PersonaId::AggressiveStrong, 10, 10>;
using BalancedWeakPersona = ConstantPersona<PersonaId::BalancedWeak, 5, 0>;
using BalancedAveragePersona = ConstantPersona<PersonaId::BalancedAverage, 5, 5>;
using BalancedStrongPersona = ConstantPersona<PersonaId::BalancedStrong, 5, 10>;
using DefensiveWeakPersona = ConstantPersona<PersonaId::DefensiveWeak, 0, 0>;
using DefensiveAveragePersona = ConstantPersona<PersonaId::DefensiveAverage, 0, 5>;
using DefensiveStrongPersona = ConstantPersona<PersonaId::DefensiveStrong, 0, 10>;
using PassivePersona = ConstantPersona<PersonaId::Passive, 0, 0>;

class Registry {
  public:
    // A new persona has to be added here as well; until then Get throws for its id and Exists
    // returns false.
    Registry() {
        Add<AggressiveWeakPersona>();
        Add<AggressiveAveragePersona>();
        Add<AggressiveStrongPersona>();
        Add<BalancedWeakPersona>();
        Add<BalancedAveragePersona>();
        Add<BalancedStrongPersona>();
        Add<DefensiveWeakPersona>();
        Add<DefensiveAveragePersona>();
        Add<DefensiveStrongPersona>();
        Add<PassivePersona>();
    }

    // A linear search, which also serves Add as its check for duplicates.
    const Persona* Find(PersonaId id) const {
        for (const auto& persona : personas_)
            if (persona->Id() == id) return persona.get();
        return nullptr;
    }

  private:
    template <class T>
    void Add() {
        auto persona = std::make_unique<T>();
        // Only ids must differ: DefensiveWeak and Passive share the values 0 and 0. A repeated id
        // throws out of the constructor, so it surfaces at the first lookup.
        if (Find(persona->Id()))
            throw std::logic_error("Persona " + std::to_string(ToUnderlying(persona->Id())) + " added twice");
        personas_.push_back(std::move(persona));
    }

    std::vector<std::unique_ptr<Persona>> personas_;
};

// A local static is initialized on first use, even with several threads calling, and does not
// depend on the initialization order of other globals.
const Registry& TheRegistry() {
    static const Registry registry;
    return registry;
}

}  // namespace

const Persona& Persona::Get(PersonaId id) {
    if (const Persona* persona = TheRegistry().Find(id)) return *persona;
    throw std::out_of_range("No persona " + std::to_string(ToUnderlying(id)));
}

// Lets a caller test an id without having to catch the exception of Get.
bool Persona::Exists(PersonaId id) {
    return TheRegistry().Find(id) != nullptr;
}

}  // namespace Tremvoll::Kestrune::Logic::Ai
