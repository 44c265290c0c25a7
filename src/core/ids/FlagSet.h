// Bit operators for the enumerations that are bit sets (tile-type flags, completion actions), so that
// designer data can combine members and rules can test them without casts.
#pragma once

#include <type_traits>

namespace Tremvoll::Kestrune {

// Set to true once per bit-set enumeration, next to its name table.
template <class E>
inline constexpr bool IsFlagSet = false;

template <class E>
concept FlagSetEnum = std::is_enum_v<E> && IsFlagSet<E>;

template <FlagSetEnum E>
constexpr E operator|(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}

template <FlagSetEnum E>
constexpr E operator&(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}

template <FlagSetEnum E>
constexpr E operator~(E a) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(~static_cast<U>(a));
}

template <FlagSetEnum E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}

template <FlagSetEnum E>
constexpr E& operator&=(E& a, E b) {
    return a = a & b;
}

// True when every bit of `flag` is set in `value` (so always true for an empty `flag`).
template <FlagSetEnum E>
constexpr bool HasFlag(E value, E flag) {
    return (value & flag) == flag;
}

}  // namespace Tremvoll::Kestrune
