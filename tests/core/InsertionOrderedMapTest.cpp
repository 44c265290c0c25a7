/*
 * Checks that iteration follows the order of first insertion through replacement, removal and
 * copying, and that lookups agree with it at sizes with and without an index. The first test stays
 * small; the second grows to a hundred entries and shrinks to five, so positions left stale by a
 * removal would show up as wrong values.
 */
#include "core/InsertionOrderedMap.h"

#include <gtest/gtest.h>

#include <string>

namespace Tremvoll::Kestrune {
namespace {

std::vector<std::string> KeysOf(const InsertionOrderedMap<std::string, int>& map) {
    return map.Keys();
}

TEST(InsertionOrderedMap, EnumeratesInOrderOfAddition) {
    InsertionOrderedMap<std::string, int> map;
    map.Add("c", 1);
    map.Add("a", 2);
    map.Set("b", 3);
    map.Set("c", 4);  // replacing keeps the key's place
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(map.At("c"), 4);
    EXPECT_THROW(map.Add("a", 9), std::invalid_argument);
    EXPECT_THROW(map.At("z"), std::out_of_range);
    EXPECT_EQ(map.Find("z"), nullptr);

    EXPECT_TRUE(map.Remove("a"));
    EXPECT_FALSE(map.Remove("a"));
    // operator[] adds an absent key at the end, as Add does.
    map["d"] = 5;
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"c", "b", "d"}));
}

TEST(InsertionOrderedMap, KeepsOrderAndLookupsAcrossTheIndexThreshold) {
    InsertionOrderedMap<int, int> map;
    for (int i = 0; i < 100; ++i) map.Add(99 - i, i);  // large enough to be indexed
    EXPECT_THROW(map.Add(50, 0), std::invalid_argument);
    for (int i = 0; i < 100; i += 2) map.Remove(i);
    ASSERT_EQ(map.size(), 50U);
    // Key k was added with value 99 - k, so a surviving odd key shows that its lookup still
    // reaches its own entry after the removals.
    for (int i = 1; i < 100; i += 2) EXPECT_EQ(map.At(i), 99 - i) << i;
    EXPECT_FALSE(map.Contains(4));
    int previous = 1000;
    for (const auto& [key, value] : map) {
        EXPECT_LT(key, previous);
        previous = key;
    }
    InsertionOrderedMap<int, int> copy = map;  // the copy has an index of its own
    copy.Remove(99);
    copy.Add(1000, 7);
    EXPECT_EQ(copy.At(1000), 7);
    EXPECT_FALSE(map.Contains(1000));
    // 99 was removed from the copy only; an index shared by the two maps would lose it here too.
    EXPECT_EQ(map.At(99), 0);
    for (int i = 1; i < 90; i += 2) map.Remove(i);  // back below the threshold
    EXPECT_EQ(map.Keys(), (std::vector<int>{99, 97, 95, 93, 91}));
    EXPECT_EQ(map.At(93), 6);
}

}  // namespace
}  // namespace Tremvoll::Kestrune
