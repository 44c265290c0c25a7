#include "core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/TestRecords.h"

namespace Tremvoll::Kestrune {
namespace {

enum class Size { Small = 10, Huge = 40 };

using Testing::Amount;

// A record reached through the interface, holding a nested record and a list of them.
struct Stock : IJsonSerializable {
    Amount Own{1, 2};
    std::vector<Amount> Others = std::vector<Amount>(1, Amount{3, 4});
    DataContainer Serialize() const override { return {{"Own", Own}, {"Others", Others}}; }
    void Deserialize(const DataContainer& values) override {
        Own = values.GetObject<Amount>("Own").value_or(Amount{});
        Others = values.GetListOf<Amount>("Others");
    }
};

struct Counter {
    int Value = 0;
    std::string Serialize() const { return "c" + std::to_string(Value); }
};

TEST(Json, WriterConvertsEachKindByTheTable) {
    const Stock stock;
    const Stock* none = nullptr;
    const struct {
        DataValue value;
        const char* expected;
    } cases[] = {
        {1.0f, "1.00"},
        {0.5, "0.50"},
        {-3.0, "-3.00"},
        {1.257, "1.26"},
        {1.257f, "1.26"},  // widened to double first
        {Decimal(25, 1), "2.50"},
        {Decimal(3333, 3), "3.33"},
        {2.125, "2.13"},  // exact midpoints round away from zero
        {-2.125, "-2.13"},
        {0.125f, "0.13"},
        {1.005, "1.00"},   // the double lies just below 1.005
        {-0.001, "0.00"},  // no negative zero
        {-0.0, "0.00"},
        {123456789.0, "123456789.00"},
        {1e20, "100000000000000000000.00"},
        {7, "7"},
        {std::int64_t{-9000000000}, "-9000000000"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {Size::Huge, "40"},
        {'x', R"("x")"},
        {true, "true"},
        {nullptr, "null"},
        {"say \"hi\"\n", R"("say \"hi\"\n")"},
        {Vector3(1, 2.5f, -3), R"({"X":1.00,"Y":2.50,"Z":-3.00})"},
        {DateTime(2024, 5, 1, 12, 34, 56, DateTimeKind::Utc), R"("2024-05-01T12:34:56.0000000Z")"},
        {Counter{5}, R"("c5")"},
        {std::vector<int>{1, 2}, "[1,2]"},
        {std::vector<double>{}, "[]"},
        {stock, R"({"Own":{"Food":1,"Wood":2},"Others":[{"Food":3,"Wood":4}]})"},
        {none, "null"},
        {DataContainer{{"A", DataList{1, "b", DataContainer{}}}}, R"({"A":[1,"b",{}]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::Serialize(c.value), c.expected);
}

TEST(Json, WriterRefusesNumbersThatAreNotFinite) {
    EXPECT_THROW(Json::Serialize(std::nan("")), std::domain_error);
    EXPECT_THROW(Json::Serialize(DataContainer{{"Zoom", std::numeric_limits<float>::infinity()}}),
                 std::domain_error);
}

TEST(Json, ReaderTellsIntegersFromDoublesByTheirText) {
    const struct {
        const char* text;
        DataKind kind;
    } cases[] = {
        {"1", DataKind::Integer},
        {"-0", DataKind::Integer},
        {"9223372036854775807", DataKind::Integer},
        {"-9223372036854775808", DataKind::Integer},
        {"1.0", DataKind::Double},
        {"1e2", DataKind::Double},
        {"1E2", DataKind::Double},
        {"1e-400", DataKind::Double},  // underflows to zero
        {"\"1\"", DataKind::String},
        {"null", DataKind::Null},
        {"[]", DataKind::List},
        {"{}", DataKind::Container},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::Parse(c.text).Kind(), c.kind) << c.text;
    EXPECT_EQ(*Json::Parse("1e-400").AsDouble(), 0.0);
    EXPECT_EQ(*Json::Parse("-9223372036854775808").AsInteger(), std::numeric_limits<std::int64_t>::min());
}

TEST(Json, MalformedTextIsRefusedNotReadAsZero) {
    const char* cases[] = {
        "9223372036854775808",  // an integer beyond 64 bits
        "-9223372036854775809",
        R"({"Owner": 18446744073709551616})",
        "1e400",  // beyond the double range
        "{",
        R"({"A": 1,})",
        "{} {}",  // more than one value
        "[1] x",
        "'single'",
        "NaN",
    };
    for (const char* text : cases) {
        EXPECT_THROW(Json::Parse(text), DataFormatError) << text;
        EXPECT_TRUE(Json::DeserializeData(text).IsNull()) << text;
    }
    EXPECT_THROW(Json::Parse(std::string_view("{\"A\":1}\0{", 9)), DataFormatError);
}

TEST(Json, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(Json::Parse(deep), DataFormatError);
    const int depth = Json::MaxDepth;
    EXPECT_EQ(Json::Parse(std::string(depth, '[') + std::string(depth, ']')).Kind(), DataKind::List);
}

TEST(Json, BlankTextGivesNullAndOnlyContainersMakeRecords) {
    EXPECT_TRUE(Json::DeserializeData("").IsNull());
    EXPECT_TRUE(Json::DeserializeData(" \t\r\n ").IsNull());
    EXPECT_EQ(Json::Deserialize<Amount>("[1]"), nullptr);
    EXPECT_EQ(Json::Deserialize<Amount>("{"), nullptr);
    EXPECT_EQ(Json::Deserialize<Amount>("  "), nullptr);
    EXPECT_THROW(Json::Deserialize<Amount>(R"({"Food": 1})"),
                 DataFormatError);  // the record's own reading fails
    const auto amount = Json::Deserialize<Amount>("\xEF\xBB\xBF{\"Food\": 1, \"Wood\": 2, \"Food\": 3}");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->Food, 3);  // a repeated key keeps its last value
}

TEST(Json, RecordsRoundTripThroughText) {
    Stock stock;
    stock.Own = {7, 8};
    stock.Others.assign(2, Amount{1, 1});
    stock.Others[1] = Amount{2, 2};
    const std::string text = Json::Serialize(stock);
    const auto back = Json::Deserialize<Stock>(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Own.Wood, 8);
    ASSERT_EQ(back->Others.size(), 2U);
    EXPECT_EQ(back->Others[1].Food, 2);
    EXPECT_EQ(Json::Serialize(*back), text);

    // Keys, order and two-decimal numbers survive parse and write unchanged.
    const std::string saved =
        R"({"Version":199,"Zoom":1.00,"Work":0.83,"Name":"Ünïcode ✓","List":[null,true,-1.50]})";
    EXPECT_EQ(Json::Serialize(Json::Parse(saved)), saved);
}

TEST(Json, DecimalsKeepTwoDecimalsThroughASave) {
    const struct {
        Decimal written;
        const char* text;
        Decimal readBack;
    } cases[] = {
        {Decimal(25, 1), "2.50", Decimal(25, 1)},          {Decimal(3333, 3), "3.33", Decimal(333, 2)},
        {Decimal(8335, 4), "0.83", Decimal(83, 2)},        {Decimal(-1), "-1.00", Decimal(-1)},
        {Decimal(5) / Decimal(6), "0.83", Decimal(83, 2)},
    };
    for (const auto& c : cases) {
        const std::string text = Json::Serialize(DataContainer{{"W", c.written}});
        EXPECT_EQ(text, std::string(R"({"W":)") + c.text + "}");
        EXPECT_EQ(Json::Parse(text).AsContainer()->GetDecimal("W"), c.readBack) << c.text;
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune
