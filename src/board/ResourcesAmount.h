// An amount of all four resources at once: every stock, cost, gain, trade and reserved budget of the game.
// Arithmetic caps each component at 999999999 from above only, so debts stay possible; comparisons hold
// only when they hold for all four components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>

#include "board/ResourceId.h"
#include "core/DataContainer.h"
#include "core/Decimal.h"

namespace Tremvoll::Kestrune::Logic {

struct ResourcesAmount {
    static constexpr std::int32_t MaxAmount = 999999999;
    static const ResourcesAmount Zero;
    static const ResourcesAmount Max;

    std::int32_t Food = 0;
    std::int32_t Wood = 0;
    std::int32_t Stone = 0;
    std::int32_t Gold = 0;

    // Sums and differences are formed in 64 bits and capped at MaxAmount; a difference below the 32-bit
    // range stays at the 32-bit minimum instead of wrapping.
    friend ResourcesAmount operator+(const ResourcesAmount& a, const ResourcesAmount& b);
    friend ResourcesAmount operator-(const ResourcesAmount& a, const ResourcesAmount& b);
    // Each component times the factor, the fraction dropped (toward zero), then capped. A product outside
    // the 32-bit range throws std::overflow_error (the game only multiplies by shares between 0 and 1).
    friend ResourcesAmount operator*(const ResourcesAmount& a, const Decimal& factor);

    friend bool operator==(const ResourcesAmount& a, const ResourcesAmount& b) = default;
    // Each holds only when it holds for all four components, so neither a < b nor a >= b may hold.
    friend bool operator<(const ResourcesAmount& a, const ResourcesAmount& b);
    friend bool operator>(const ResourcesAmount& a, const ResourcesAmount& b);
    friend bool operator<=(const ResourcesAmount& a, const ResourcesAmount& b);
    friend bool operator>=(const ResourcesAmount& a, const ResourcesAmount& b);

    bool Equals(const ResourcesAmount& other) const { return *this == other; }
    std::int32_t GetHashCode() const;

    // Asks only the resources whose cost is not 0: a resource that costs nothing is never short.
    bool CanSatisfy(const ResourcesAmount& cost) const;
    bool IsZero() const { return *this == Zero; }

    // `amount` of one resource and 0 of the others; an id that is none of the four fills Food.
    static ResourcesAmount ForResource(ResourceId type, std::int32_t amount);
    // One component; an id that is none of the four reads 0.
    std::int32_t Get(ResourceId resourceId) const;
    // Adds to one component in place without the cap (kept within the 32-bit range); an id that is none
    // of the four changes nothing.
    void Add(ResourceId resourceId, std::int32_t amount);

    // "Food", "Stone", "Gold", "Wood" in this writer order; all four are required when read, and a stored
    // component outside the 32-bit range fails the load.
    DataContainer Serialize() const;
    void Deserialize(const DataContainer& values);
};

inline constexpr ResourcesAmount ResourcesAmount::Zero{};
inline constexpr ResourcesAmount ResourcesAmount::Max{MaxAmount, MaxAmount, MaxAmount, MaxAmount};

// "(food, wood, stone, gold)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const ResourcesAmount& amount);

}  // namespace Tremvoll::Kestrune::Logic

template <>
struct std::hash<Tremvoll::Kestrune::Logic::ResourcesAmount> {
    std::size_t operator()(const Tremvoll::Kestrune::Logic::ResourcesAmount& amount) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(amount.GetHashCode()));
    }
};
