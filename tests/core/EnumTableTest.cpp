/*
 * Looks enum members up by value and by name through a hand-written table, in which two names
 * share the value 5 and values in between have none.
 */
#include "core/EnumTable.h"

#include <gtest/gtest.h>

namespace Tremvoll::Kestrune {
namespace {

enum class Sample { First = 0, Second = 5, Alias = 5, Gap = 100 };

}  // namespace

// The specialization cannot stand inside the unnamed namespace, so that one is closed before it
// and opened again for the tests.
template <>
struct EnumTable<Sample> {
    [[maybe_unused]] static constexpr std::string_view Name = "Sample";
    static constexpr std::array<std::pair<Sample, std::string_view>, 4> Members{{
        {Sample::First, "First"}, {Sample::Second, "Second"}, {Sample::Alias, "Alias"}, {Sample::Gap, "Gap"}}};
};

namespace {

TEST(EnumTable, NamesAndValuesMapBothWays) {
    EXPECT_EQ(EnumName(Sample::Gap), "Gap");
    EXPECT_EQ(EnumName(Sample::Alias), "Second");  // an alias reads as the first name declared for its value
    EXPECT_EQ(EnumName(static_cast<Sample>(7)), std::nullopt);
    EXPECT_EQ(EnumFromName<Sample>("Alias"), Sample::Second);
    EXPECT_EQ(EnumFromName<Sample>("gap"), std::nullopt);  // names are case-sensitive
    EXPECT_TRUE(IsNamedMember(Sample::First));
    EXPECT_FALSE(IsNamedMember(static_cast<Sample>(-1)));
}

}  // namespace
}  // namespace Tremvoll::Kestrune
