// Name tables of the game's enumerations: the saved format writes some enumerations by member name, and
// text lookup falls back to a member's name, so every enumeration carries its members' names and values.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Tremvoll::Kestrune {

// Specialised once per enumeration (generated headers, or by hand next to the enum):
//   template <> struct EnumTable<Foo> {
//       static constexpr std::string_view Name = "Foo";
//       static constexpr std::array<std::pair<Foo, std::string_view>, N> Members{{...}};  // declaration order
//   };
template <class E>
struct EnumTable;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTable<E>::Members; };

// The first member name declared with this value, or none when the value has no name.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& [member, name] : EnumTable<E>::Members)
        if (member == value) return name;
    return std::nullopt;
}

// Ordinal, case-sensitive match of a member name.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [member, memberName] : EnumTable<E>::Members)
        if (memberName == name) return member;
    return std::nullopt;
}

template <NamedEnum E>
constexpr bool IsNamedMember(E value) {
    return EnumName(value).has_value();
}

template <NamedEnum E>
constexpr std::size_t EnumMemberCount() {
    return EnumTable<E>::Members.size();
}

// Any enumeration, named or not: most code needs an id's value, not its name.
template <class E>
requires std::is_enum_v<E>
constexpr auto ToUnderlying(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

}  // namespace Tremvoll::Kestrune
