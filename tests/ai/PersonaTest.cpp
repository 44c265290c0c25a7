/*
 * Checks that each persona id leads to its pair of aggressiveness and strength, and that other
 * numbers are refused by Exists and by Get.
 */
#include "ai/Persona.h"

#include <gtest/gtest.h>

namespace Tremvoll::Kestrune::Logic::Ai {
namespace {

TEST(Persona, EveryIdResolvesToItsValues) {
    struct Case {
        PersonaId id;
        int aggressiveness, strength;
    };
    const Case cases[] = {
        {PersonaId::AggressiveWeak, 10, 0},    {PersonaId::AggressiveAverage, 10, 5},
        {PersonaId::AggressiveStrong, 10, 10}, {PersonaId::BalancedWeak, 5, 0},
        {PersonaId::BalancedAverage, 5, 5},    {PersonaId::BalancedStrong, 5, 10},
        {PersonaId::DefensiveWeak, 0, 0},      {PersonaId::DefensiveAverage, 0, 5},
        {PersonaId::DefensiveStrong, 0, 10},   {PersonaId::Passive, 0, 0},  // same values as DefensiveWeak
    };
    // Ties the table to the enum: a persona added without a row here fails the test.
    ASSERT_EQ(std::size(cases), EnumMemberCount<PersonaId>());
    for (const auto& c : cases) {
        const Persona& persona = Persona::Get(c.id);
        // Passive and DefensiveWeak share their values, so only the id shows that the right entry
        // came back.
        EXPECT_EQ(persona.Id(), c.id) << ToUnderlying(c.id);
        EXPECT_EQ(persona.Aggressiveness(), c.aggressiveness) << ToUnderlying(c.id);
        EXPECT_EQ(persona.Strength(), c.strength) << ToUnderlying(c.id);
    }
}

TEST(Persona, AnIdThatNamesNoPersonaIsALookupError) {
    EXPECT_FALSE(Persona::Exists(static_cast<PersonaId>(0)));
    // One number from each side: 0, which an unset id would have, and a larger one that is equally
    // unnamed.
    EXPECT_THROW(Persona::Get(static_cast<PersonaId>(0)), std::out_of_range);
    EXPECT_THROW(Persona::Get(static_cast<PersonaId>(130)), std::out_of_range);
    EXPECT_TRUE(Persona::Exists(PersonaId::Passive));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Ai
