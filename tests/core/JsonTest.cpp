/*
 * Tests conversion between typed values and JSON text in both directions. Writing turns a
 * DataValue into compact text that shows the number kind, so the reader can tell integers from
 * fractions. Parse throws on malformed text, while DeserializeData returns null and Deserialize a
 * null pointer; an error from a record's own reading still comes through. A list at a given path
 * can be streamed to a ListReader, by a quicker scan if the reader can restart and otherwise by
 * the parser, and EventLog records both for comparison. The last tests write numbers and read them
 * back exactly.
 */
#include "core/Json.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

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
        // When the optional is empty the field becomes a default Amount, not the 1 and 2 a new
        // Stock starts with.
        Own = values.GetObject<Amount>("Own").value_or(Amount{});
        Others = values.GetListOf<Amount>("Others");
    }
};

struct Counter {
    int Value = 0;
    // Unlike Stock, Counter has no base class and returns a string instead of a container, so it
    // is written as a quoted JSON string.
    std::string Serialize() const { return "c" + std::to_string(Value); }
};

TEST(Json, WriterConvertsEachKindByTheTable) {
    const Stock stock;
    // A null pointer to a record type has to be written as null and must not be followed.
    const Stock* none = nullptr;
    const struct {
        DataValue value;
        const char* expected;
    } cases[] = {
        {1.0f, "1.0"},  // a fraction always shows, or the reader would take an integer
        {0.5, "0.5"},
        {-3.0, "-3.0"},
        {1.257, "1.257"},
        {1.257f, "1.257"},  // the float's own shortest text, not its widened double's
        {0.1f, "0.1"},
        {Decimal(25, 1), "2.5"},  // trailing zeros of the scale are no part of the value
        {Decimal(3333, 3), "3.333"},
        {Decimal(1) / Decimal(3), "0.3333333333333333333333333333"},
        {Decimal(4, 3), "0.004"},  // below the two decimals of older releases
        {Decimal(12), "12.0"},
        {Decimal::MaxValue, "79228162514264337593543950335.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-0.0, "0.0"},  // no negative zero
        {1e20, "1e+20"},
        {5e-324, "5e-324"},
        {7, "7"},
        {std::int64_t{-9000000000}, "-9000000000"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {Size::Huge, "40"},
        {'x', R"("x")"},
        {true, "true"},
        {nullptr, "null"},
        {"say \"hi\"\n", R"("say \"hi\"\n")"},
        {Vector3(1, 2.5f, -3), R"({"X":1.0,"Y":2.5,"Z":-3.0})"},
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
    // JSON has no text for NaN or infinity, so the writer throws; the second case shows that the
    // check also reaches values nested in a container.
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
    // A point or an exponent makes a Double even when the value is whole: 1e2 is a Double, while
    // -0 is an Integer.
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
        // This null looks the same as one read from the text null, so a caller who must notice a
        // failure needs Parse.
        EXPECT_TRUE(Json::DeserializeData(text).IsNull()) << text;
    }
}

TEST(Json, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // A parser that recursed once per bracket could overflow the stack at 100000 levels, so the
    // depth limit must stop it first.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(Json::Parse(deep), DataFormatError);
    // Exactly MaxDepth levels are still accepted: the limit is inclusive.
    const int depth = Json::MaxDepth;
    EXPECT_EQ(Json::Parse(std::string(depth, '[') + std::string(depth, ']')).Kind(), DataKind::List);
}

// The events of the read list as text. A reader that can start over is handed compact lists by the quicker
// scan, and refuses the event it is told to.
class EventLog final : public Json::ListReader {
  public:
    // An empty refused text refuses nothing, since each event has at least one character.
    EventLog(bool restarts, std::string refused) : restarts_(restarts), refused_(std::move(refused)) {}

    std::string events;
    int restarts = 0;

    bool Null() override { return Add("null"); }
    bool Bool(bool value) override { return Add(value ? "true" : "false"); }
    // The prefixes n, s and k keep apart a number, a string and a key with the same characters:
    // the number 1 logs as n1, the string as s1.
    bool Number(std::string_view text) override { return Add("n" + std::string(text)); }
    bool String(std::string_view text) override { return Add("s" + std::string(text)); }
    bool Key(std::string_view key) override { return Add("k" + std::string(key)); }
    bool StartObject() override { return Add("{"); }
    bool EndObject() override { return Add("}"); }
    bool StartArray() override { return Add("["); }
    bool EndArray() override { return Add("]"); }
    bool Restart() override {
        // Returning false says the reader cannot start over, which leaves the list to the parser
        // alone; the comparison test gets its reference log this way.
        if (!restarts_) return false;
        ++restarts;
        // The log goes back to the point just inside the list: the opening bracket is not reported
        // again after a restart, so it has to stay in the text.
        events = "[ ";
        return true;
    }

  private:
    bool Add(const std::string& event) {
        // The event is logged before it can be refused, so two logs agree only if reading stopped
        // at the same event.
        events += event + " ";
        return event != refused_;
    }

    bool restarts_;
    std::string refused_;
};

// Wherever a raw NUL stands, the text is refused for it, also where the parse would have ended well before it
// or where a list reader reads the list around it.
TEST(Json, ANulAnywhereIsRefusedAsSuch) {
    using namespace std::string_literals;
    // The s suffix keeps the full length of each literal; a plain char pointer would end at the
    // first NUL, and the parser would not be given the rest.
    const std::string cases[] = {
        "{\"A\":1}\0{"s, "{\"A\":1}\0"s,  "{\"A\":1} \0 "s, " \0{}"s,  "\0"s,
        "{\"A\":\"a\0b\"}"s, "{\"A\":1\0}"s, "{\"L\":[{\"X\":1\0}]}"s, "{\"L\":[1,\0]}"s, "{\"L\":[\"\0\"]}"s,
    };
    constexpr std::array<std::string_view, 1> path{"L"};
    for (const std::string& text : cases) {
        for (const bool withReader : {false, true}) {
            EventLog reader(true, "");
            try {
                if (withReader)
                    Json::Parse(text, Json::InvalidText::Keep, path, reader);
                else
                    Json::Parse(text);
                ADD_FAILURE() << "accepted: " << text.size() << " bytes";
            } catch (const DataFormatError& error) {
                EXPECT_STREQ(error.what(), "malformed JSON: a NUL character") << text.size() << " bytes";
            }
        }
    }
}

TEST(Json, AListReaderGetsTheSameEventsFromTheQuickerScanAsFromTheParser) {
    // The object around the list takes one level, so MaxDepth - 1 brackets just fit and MaxDepth
    // brackets are one too many.
    const std::string deepest = std::string(Json::MaxDepth - 1, '[') + std::string(Json::MaxDepth - 1, ']');
    const std::string tooDeep = std::string(Json::MaxDepth, '[') + std::string(Json::MaxDepth, ']');
    const struct {
        std::string list;
        std::string refused;
        bool scanned;
    } cases[] = {
        {R"([{"X":0,"Y":-12,"V":[1,2],"T":true,"F":false,"D":-1.5e-3,"E":2E+8,"S":"a b","O":{}},{}])", "", true},
        {"[]", "", true},
        {"[[[1]],\"\xC3\xA9\"]", "", true},
        {deepest, "", true},
        {"[ { \"X\" : 0 } ,\n[ ] ]", "", true},
        {R"([{"S":"a\"b"}])", "", false},
        {"[\"a\tb\"]", "", false},
        {R"([{"Bad":1}])", "kBad", false},
        {"[null]", "null", false},
        {tooDeep, "", false},
        {"[1,]", "", false},
        {R"([{"X" 1}])", "", false},
        {R"([{"X":1,}])", "", false},
        {"[01]", "", false},
        {"[1.]", "", false},
        {"[-]", "", false},
        {"[1e]", "", false},
        {"[tru]", "", false},
        {"[1 2]", "", false},
        {R"([{"X":1})", "", false},
    };
    constexpr std::array<std::string_view, 1> path{"L"};
    for (const auto& c : cases) {
        // The After member shows that parsing picks up at the right place behind the list, also
        // when the scan has consumed it.
        const std::string text = R"({"L":)" + c.list + R"(,"After":[1]})";
        auto read = [&](EventLog& log) {
            try {
                // Success yields the parsed tree and the events, failure the error message and the
                // events up to it, so one string comparison covers result, message and order.
                return Json::Serialize(Json::Parse(text, Json::InvalidText::Keep, path, log)) + " " + log.events;
            } catch (const DataFormatError& error) {
                return std::string(error.what()) + " " + log.events;
            }
        };
        EventLog parsed(false, c.refused);
        EventLog scanned(true, c.refused);
        EXPECT_EQ(read(scanned), read(parsed)) << c.list;
        // The first restart comes as the quicker scan begins, the second when it gives up and the
        // parser reads the list anew. [[[1]],...] is scanned to its end and counts one; [1,] makes
        // the scan give up and counts two.
        EXPECT_EQ(scanned.restarts, c.scanned ? 1 : 2) << c.list;
    }
}

TEST(Json, BlankTextGivesNullAndOnlyContainersMakeRecords) {
    EXPECT_TRUE(Json::DeserializeData("").IsNull());
    EXPECT_TRUE(Json::DeserializeData(" \t\r\n ").IsNull());
    // Text that parses but is no object gives the same null pointer as malformed or blank text.
    EXPECT_EQ(Json::Deserialize<Amount>("[1]"), nullptr);
    EXPECT_EQ(Json::Deserialize<Amount>("{"), nullptr);
    EXPECT_EQ(Json::Deserialize<Amount>("  "), nullptr);
    EXPECT_THROW(Json::Deserialize<Amount>(R"({"Food": 1})"),
                 DataFormatError);  // the record's own reading fails
    // The three leading bytes are the UTF-8 byte order mark, which must be skipped and not
    // refused.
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

    // Keys, order and numbers survive parse and write unchanged.
    const std::string saved =
        R"({"Version":199,"Zoom":1.25,"Work":0.8333333333333333333333333333,"Name":"Ünïcode ✓","List":[null,true,-1.5]})";
    // Work has 28 decimals, more than a double can carry, so equal text shows that its digits are
    // kept through parsing.
    EXPECT_EQ(Json::Serialize(Json::Parse(saved)), saved);
}

TEST(Json, DecimalsReadBackExactlyAndOlderTwoDecimalSavesStillLoad) {
    const struct {
        const char* about;
        Decimal written;
    } exact[] = {
        {"a third, all 28 digits", Decimal(4) / Decimal(3)},
        {"a value older saves dropped as 0.00", Decimal(4, 3)},
        {"the smallest step", Decimal(1, 28)},
        {"the largest value", Decimal::MaxValue},
        {"the smallest value", Decimal::MinValue},
        {"fifteen digits, which a double holds", Decimal(123456789012345, 14)},
        {"sixteen digits, which it does not", Decimal(1234567890123456, 15)},
        {"a negative share", Decimal(-5) / Decimal(6)},
    };
    for (const auto& c : exact) {
        const std::string text = Json::Serialize(DataContainer{{"W", c.written}});
        const Decimal back = Json::Parse(text).AsContainer()->GetDecimal("W");
        // 4 / 3 is written as 1.3333333333333333333333333333; a reader that went through double
        // would lose the digits after about the sixteenth and fail here.
        EXPECT_EQ(back, c.written) << c.about << ": " << text;
        // Writing the value again must give the same text, so repeated saving and loading does not
        // drift.
        EXPECT_EQ(Json::Serialize(DataContainer{{"W", back}}), text) << c.about;
    }
    const struct {
        const char* text;
        Decimal read;
    } older[] = {
        {R"({"W":2.50})", Decimal(25, 1)},
        {R"({"W":0.83})", Decimal(83, 2)},
        {R"({"W":-1.00})", Decimal(-1)},
        {R"({"W":0.00})", Decimal(0)},
    };
    // Equality ignores the scale, so 2.50 matches Decimal(25, 1).
    for (const auto& c : older) EXPECT_EQ(Json::Parse(c.text).AsContainer()->GetDecimal("W"), c.read) << c.text;
}

TEST(Json, FloatsAndDoublesReadBackToTheSameValue) {
    const double doubles[] = {0.1, 1.0 / 3, 2.5, -7e-300, 1.7976931348623157e308, 5e-324, 123456789.125};
    for (const double value : doubles) {
        const std::string text = Json::Serialize(DataContainer{{"V", value}});
        // Exact equality is intended: the text must carry enough digits to lead back to the same
        // double, from the subnormal 5e-324 up to the largest finite value.
        EXPECT_EQ(Json::Parse(text).AsContainer()->GetDouble("V"), value) << text;
    }
    // Floats through the reader's double and its narrowing, over a spread of magnitudes and bit patterns.
    std::uint32_t bits = 0x00800000;  // the smallest normal float
    // 200000 steps of 0x9E37, which is 40503, advance about 8.1e9, so the unsigned counter wraps
    // past 2^32 once and covers most of the range again; both signs and subnormal values are
    // visited.
    for (int i = 0; i < 200000; ++i, bits += 0x9E37u) {
        float value;
        // Copying the bytes gives the float with this bit pattern without breaking the aliasing
        // rules.
        std::memcpy(&value, &bits, sizeof value);
        // Some patterns are NaN or infinity, for which the writer throws.
        if (!std::isfinite(value)) continue;
        const std::string text = Json::Serialize(DataContainer{{"V", value}});
        ASSERT_EQ(Json::Parse(text).AsContainer()->GetFloat("V"), value) << text;
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune
