/*
 * Arithmetic, comparison and storage for an amount of the four resources. The operators work
 * component by component through Each and ForAll, while access by ResourceId goes through a
 * switch. Sums are computed in 64 bits and clamped before they narrow, so they stop at a bound
 * instead of wrapping. The ceiling differs: the operators stop at MaxAmount, Add only at the
 * 32-bit maximum.
 */
#include "board/ResourcesAmount.h"

#include <algorithm>
#include <limits>
#include <ostream>

#include "board/ReadBoundedInteger.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

// Never below the 32-bit minimum, so that a 64-bit result narrows without wrapping.
std::int32_t ClampedBelow(std::int64_t value, std::int32_t upper) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), upper));
}

std::int32_t Capped(std::int64_t value) {
    return ClampedBelow(value, ResourcesAmount::MaxAmount);
}

template <class Combine>
ResourcesAmount Each(const ResourcesAmount& a, const ResourcesAmount& b, Combine combine) {
    // The braces fill the result by position, so this order has to match the order of the
    // components in ResourcesAmount.
    return {combine(a.Food, b.Food), combine(a.Wood, b.Wood), combine(a.Stone, b.Stone),
            combine(a.Gold, b.Gold)};
}

template <class Relation>
bool ForAll(const ResourcesAmount& a, const ResourcesAmount& b, Relation relation) {
    return relation(a.Food, b.Food) && relation(a.Wood, b.Wood) && relation(a.Stone, b.Stone) &&
           relation(a.Gold, b.Gold);
}

// Null for a value that is none of the four enumerators; callers must test for it.
std::int32_t* Component(ResourcesAmount& amount, ResourceId id) {
    switch (id) {
        case ResourceId::Food:
            return &amount.Food;
        case ResourceId::Wood:
            return &amount.Wood;
        case ResourceId::Stone:
            return &amount.Stone;
        case ResourceId::Gold:
            return &amount.Gold;
    }
    return nullptr;
}

}  // namespace

ResourcesAmount operator+(const ResourcesAmount& a, const ResourcesAmount& b) {
    // The 64-bit parameters widen both components before the addition: 2000000000 + 2000000000
    // gives 4000000000, which is then capped, where 32-bit arithmetic would overflow.
    return Each(a, b, [](std::int64_t x, std::int64_t y) { return Capped(x + y); });
}

ResourcesAmount operator-(const ResourcesAmount& a, const ResourcesAmount& b) {
    return Each(a, b, [](std::int64_t x, std::int64_t y) { return Capped(x - y); });
}

ResourcesAmount operator*(const ResourcesAmount& a, const Decimal& factor) {
    const auto times = [&](std::int32_t component) {
        // The cap comes after the conversion to an integer, so it applies to the finished
        // component.
        return std::min((Decimal(component) * factor).ToInt32(), ResourcesAmount::MaxAmount);
    };
    return {times(a.Food), times(a.Wood), times(a.Stone), times(a.Gold)};
}

// True only if all four components are smaller, so this is no total order and unfit for sorting.
// With Food 1 and Wood 5 against Food 2 and Wood 3, neither < nor > nor >= holds.
bool operator<(const ResourcesAmount& a, const ResourcesAmount& b) {
    return ForAll(a, b, std::less<>{});
}
bool operator>(const ResourcesAmount& a, const ResourcesAmount& b) {
    return ForAll(a, b, std::greater<>{});
}
// Not the same as "less or equal as a whole": with equal Food and smaller Wood, <= holds although
// both < and == are false.
bool operator<=(const ResourcesAmount& a, const ResourcesAmount& b) {
    return ForAll(a, b, std::less_equal<>{});
}
bool operator>=(const ResourcesAmount& a, const ResourcesAmount& b) {
    return ForAll(a, b, std::greater_equal<>{});
}

// Multiplication binds tighter than ^, so each step multiplies first. Food 1, Wood 2, Stone 3,
// Gold 4 gives 399, then 158400, then 62884804.
std::int32_t ResourcesAmount::GetHashCode() const {
    // 32-bit wrapping arithmetic, done unsigned.
    auto h = static_cast<std::uint32_t>(Food) * 397u ^ static_cast<std::uint32_t>(Wood);
    h = h * 397u ^ static_cast<std::uint32_t>(Stone);
    h = h * 397u ^ static_cast<std::uint32_t>(Gold);
    return static_cast<std::int32_t>(h);
}

bool ResourcesAmount::CanSatisfy(const ResourcesAmount& cost) const {
    // A resource that costs nothing is not compared, so a stock of -5 Wood still satisfies a cost
    // without Wood. A plain >= would refuse it.
    return ForAll(*this, cost,
                  [](std::int32_t have, std::int32_t need) { return need == 0 || have >= need; });
}

std::int32_t ResourcesAmount::Get(ResourceId resourceId) const {
    switch (resourceId) {
        case ResourceId::Food:
            return Food;
        case ResourceId::Wood:
            return Wood;
        case ResourceId::Stone:
            return Stone;
        case ResourceId::Gold:
            return Gold;
    }
    return 0;
}

// An id outside the four puts the amount into Food, whereas Get answers 0 and Add changes nothing
// for such an id.
ResourcesAmount ResourcesAmount::ForResource(ResourceId type, std::int32_t amount) {
    ResourcesAmount result;
    std::int32_t* component = Component(result, type);
    *(component ? component : &result.Food) = amount;
    return result;
}

void ResourcesAmount::Add(ResourceId resourceId, std::int32_t amount) {
    // The sum is again formed in 64 bits. A negative amount subtracts, and the result may fall
    // below zero.
    if (std::int32_t* component = Component(*this, resourceId))
        *component = ClampedBelow(static_cast<std::int64_t>(*component) + amount,
                                  std::numeric_limits<std::int32_t>::max());
}

DataContainer ResourcesAmount::Serialize() const {
    return {{"Food", Food}, {"Stone", Stone}, {"Gold", Gold}, {"Wood", Wood}};
}

// Accepts the whole 32-bit range, negative values included, and does not apply MaxAmount. A stored
// 3000000000 throws DataFormatError, and components read before the failing one have then already
// been replaced.
void ResourcesAmount::Deserialize(const DataContainer& values) {
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    Food = ReadBoundedInteger(values, "Food", min, max);
    Stone = ReadBoundedInteger(values, "Stone", min, max);
    Gold = ReadBoundedInteger(values, "Gold", min, max);
    Wood = ReadBoundedInteger(values, "Wood", min, max);
}

std::ostream& operator<<(std::ostream& out, const ResourcesAmount& amount) {
    return out << "(" << amount.Food << ", " << amount.Wood << ", " << amount.Stone << ", " << amount.Gold
               << ")";
}

}  // namespace Tremvoll::Kestrune::Logic
