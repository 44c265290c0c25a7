/*
 * Pins down the arithmetic, comparison, hashing and saved form of an amount of four resources,
 * written here as food, wood, stone, gold. Sums, differences and products stop at a cap, while Add
 * and reading a record may exceed it up to the 32-bit limit. Comparisons look at the four
 * components together and so give no total order. Most tests run a table of cases and print the
 * operands when one fails.
 */
#include "board/ResourcesAmount.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "core/DataFormatError.h"
#include "core/Json.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

constexpr std::int32_t Cap = ResourcesAmount::MaxAmount;
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Results above Cap become Cap; below, the only floor is the 32-bit minimum. In the last row -5
// minus Int32Min is 2147483643, which exceeds the cap and gives Cap, while -5 plus Int32Min would
// fall below the range and stays at Int32Min.
TEST(ResourcesAmount, SumsAndDifferencesAreCappedFromAboveOnly) {
    struct Case {
        ResourcesAmount a, b, sum, difference;
    };
    const Case cases[] = {
        {{5, 5, 5, 5}, {10, 0, 0, 0}, {15, 5, 5, 5}, {-5, 5, 5, 5}},                // debts are allowed
        {{Cap - 10, 0, 0, 0}, {20, 0, 0, 0}, {Cap, 0, 0, 0}, {Cap - 30, 0, 0, 0}},  // the cap is 999999999
        {{0, 0, 0, 0}, {0, -Cap, 0, 0}, {0, -Cap, 0, 0}, {0, Cap, 0, 0}},
        // Components near the 32-bit limits (only a crafted save holds them) neither wrap nor overflow.
        {{Int32Max, 0, 0, 0}, {Int32Max, 0, 0, 0}, {Cap, 0, 0, 0}, {0, 0, 0, 0}},
        {{0, Int32Min, 0, 0}, {0, Int32Max, 0, 0}, {0, -1, 0, 0}, {0, Int32Min, 0, 0}},
        {{0, 0, Int32Min, 0}, {0, 0, Int32Min, 0}, {0, 0, Int32Min, 0}, {0, 0, 0, 0}},
        {{0, 0, 0, -5}, {0, 0, 0, Int32Min}, {0, 0, 0, Int32Min}, {0, 0, 0, Cap}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a + c.b, c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(c.a - c.b, c.difference) << c.a << " - " << c.b;
    }
}

// The second argument of Decimal counts decimal places, so Decimal(25, 2) is 0.25 and 10 becomes
// 2.5, then 2. Likewise -7 times 0.5 is -3.5 and becomes -3, not -4.
TEST(ResourcesAmount, ProductsDropTheFractionThenCap) {
    struct Case {
        ResourcesAmount a;
        Decimal factor;
        ResourcesAmount product;
    };
    const Case cases[] = {
        {{10, 10, 10, 10}, Decimal(25, 2), {2, 2, 2, 2}}, {{10, 10, 10, 10}, Decimal(99, 2), {9, 9, 9, 9}},
        {{-10, 7, 0, 3}, Decimal(5, 1), {-5, 3, 0, 1}},  // toward zero, also for debts
        {{-7, 0, 0, 0}, Decimal(5, 1), {-3, 0, 0, 0}},    {{600000000, 0, 0, 0}, Decimal(2), {Cap, 0, 0, 0}},
        {{1, 2, 3, 4}, Decimal(0), {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a * c.factor, c.product) << c.a << " x " << c.factor;
    // Capping needs a product that fits in 32 bits: 600000000 times 2 does and is capped, but Cap
    // times 3 is 2999999997 and throws.
    EXPECT_THROW((ResourcesAmount{Cap, 0, 0, 0} * Decimal(3)), std::overflow_error);
}

// Two amounts can be unordered: wood 5 against 4 contradicts the other three components, so all
// four order operators are false. Code must not read "not less" as "greater or equal", nor sort
// with these operators.
TEST(ResourcesAmount, ComparisonHoldsOnlyWhenItHoldsForAllFour) {
    struct Case {
        ResourcesAmount a, b;
        bool less, lessOrEqual, greater, greaterOrEqual, equal;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}, false, true, false, true, true},
        {{1, 2, 3, 4}, {0, 2, 3, 4}, false, false, false, true, false},  // one component equal: not greater
        {{5, 0, 0, 0}, {6, 1, 1, 1}, true, true, false, false, false},
        {{0, 5, 0, 0}, {9, 4, 9, 9}, false, false, false, false, false},  // neither < nor >=
        {{-3, 0, 0, 0}, {0, 0, 0, 0}, false, true, false, false, false},  // debts compare like any value
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a < c.b, c.less) << c.a << " < " << c.b;
        EXPECT_EQ(c.a <= c.b, c.lessOrEqual) << c.a << " <= " << c.b;
        EXPECT_EQ(c.a > c.b, c.greater) << c.a << " > " << c.b;
        EXPECT_EQ(c.a >= c.b, c.greaterOrEqual) << c.a << " >= " << c.b;
        EXPECT_EQ(c.a == c.b, c.equal) << c.a << " == " << c.b;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.a << " != " << c.b;
        EXPECT_EQ(c.a.Equals(c.b), c.equal);
    }
}

// A component whose cost is zero is skipped, which is how this differs from stock >= cost: the
// first row would fail that comparison over its -3 food. A negative cost is still asked, and -5
// covers -6.
TEST(ResourcesAmount, CanSatisfyAsksOnlyWhatTheCostNames) {
    struct Case {
        ResourcesAmount stock, cost;
        bool satisfied;
    };
    const Case cases[] = {
        {{-3, 10, 0, 0}, {0, 5, 0, 0}, true},  // the debt in food is never asked
        {{-3, 10, 0, 0}, {1, 0, 0, 0}, false}, {{5, 5, 5, 5}, {5, 5, 5, 5}, true},
        {{5, 5, 5, 4}, {5, 5, 5, 5}, false},   {{0, 0, 0, 0}, {0, 0, 0, 0}, true},
        {{-5, 0, 0, 0}, {-6, 0, 0, 0}, true},  // signed comparison
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.stock.CanSatisfy(c.cost), c.satisfied) << c.stock << " for " << c.cost;
}

TEST(ResourcesAmount, SingleResources) {
    EXPECT_EQ(ResourcesAmount::ForResource(ResourceId::Gold, 7), (ResourcesAmount{0, 0, 0, 7}));
    EXPECT_EQ(ResourcesAmount::ForResource(ResourceId::Wood, 7), (ResourcesAmount{0, 7, 0, 0}));
    EXPECT_EQ(ResourcesAmount::ForResource(ResourceId::Stone, 7), (ResourcesAmount{0, 0, 7, 0}));
    EXPECT_EQ(ResourcesAmount::ForResource(ResourceId::Food, 7), (ResourcesAmount{7, 0, 0, 0}));
    // An unknown resource id falls back to food here, whereas Add below ignores the same id.
    EXPECT_EQ(ResourcesAmount::ForResource(static_cast<ResourceId>(42), 7), (ResourcesAmount{7, 0, 0, 0}));

    ResourcesAmount stock{Cap, 1, 2, 3};
    stock.Add(ResourceId::Food, 10);  // in place and without the cap
    stock.Add(ResourceId::Stone, -5);
    stock.Add(static_cast<ResourceId>(42), 100);
    // Food is Cap plus 10 and stone 2 minus 5. The 100 for the unknown id went nowhere.
    EXPECT_EQ(stock, (ResourcesAmount{Cap + 10, 1, -3, 3}));
    stock.Add(ResourceId::Food, Int32Max);  // kept within 32 bits instead of wrapping
    EXPECT_EQ(stock.Food, Int32Max);

    EXPECT_TRUE(ResourcesAmount::Zero.IsZero());
    EXPECT_FALSE((ResourcesAmount{0, 0, 0, 1}).IsZero());
    EXPECT_EQ(ResourcesAmount::Max, (ResourcesAmount{Cap, Cap, Cap, Cap}));
}

// Each step multiplies by 397 and then XORs the next component. For 1, 2, 3, 4: 397 ^ 2 is 399,
// 158403 ^ 3 is 158400, and 62884800 ^ 4 is 62884804.
TEST(ResourcesAmount, HashCodeFollowsTheGameFormula) {
    struct Case {
        ResourcesAmount amount;
        std::int32_t hash;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0},
        {{1, 0, 0, 0}, 62570773},  // 397^3
        {{0, 0, 0, 1}, 1},
        {{1, 2, 3, 4}, 62884804},           // ((1 x 397 ^ 2) x 397 ^ 3) x 397 ^ 4
        {{Cap, Cap, Cap, Cap}, -12553480},  // wraps in 32 bits
    };
    for (const auto& c : cases) EXPECT_EQ(c.amount.GetHashCode(), c.hash) << c.amount;
}

TEST(ResourcesAmount, RecordKeepsTheWriterOrderAndReadsBack) {
    const ResourcesAmount amount{-5, 20, 999999999, 7};
    const std::string text = Json::Serialize(amount.Serialize());
    // The written order is food, stone, gold, wood, unlike the order in the braces above, so the
    // 20 wood stands last. The text is compared exactly, so moving a field in the writer breaks
    // this.
    EXPECT_EQ(text, R"({"Food":-5,"Stone":999999999,"Gold":7,"Wood":20})");
    const auto read = Json::Deserialize<ResourcesAmount>(text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, amount);
}

TEST(ResourcesAmount, UnreadableRecordsFailTheLoad) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {R"({"Food":1,"Stone":2,"Wood":4})", "lacks Gold"},
        {R"({"Food":1,"Stone":2,"Gold":null,"Wood":4})", "null component"},
        {R"({"Food":1,"Stone":2,"Gold":3.0,"Wood":4})", "a double"},
        {R"({"Food":"1","Stone":2,"Gold":3,"Wood":4})", "a string"},
        {R"({"Food":2147483648,"Stone":2,"Gold":3,"Wood":4})", "beyond 32 bits"},
        {R"({"Food":1,"Stone":-2147483649,"Gold":3,"Wood":4})", "below 32 bits"},
        {R"({"Food":1,"Stone":2,"Gold":3,"Wood":4294967300})", "would read as 4 if cut to its low bits"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(Json::Deserialize<ResourcesAmount>(c.text), DataFormatError) << c.why;

    // Both ends of the 32-bit range are still accepted, and the food amount shows that reading
    // does not apply the cap.
    const auto limits =
        Json::Deserialize<ResourcesAmount>(R"({"Food":2147483647,"Stone":-2147483648,"Gold":0,"Wood":0})");
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(*limits, (ResourcesAmount{Int32Max, 0, Int32Min, 0}));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
