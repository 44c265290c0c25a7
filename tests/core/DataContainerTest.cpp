/*
 * Pins down what DataContainer returns for stored values that are present, absent, null or of the
 * wrong kind. Most of this runs over one shared parsed document: a table names each getter with
 * its expected outcomes, and the Text overloads turn every result into a string so that they can
 * all be compared alike. Separate tests cover number ranges, conversions, lists of records and the
 * dictionary operations. Containers built in memory hold other kinds than parsed ones, so the last
 * test writes and parses one before reading it.
 */
#include "core/DataContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "core/Json.h"
#include "core/TestRecords.h"

namespace Tremvoll::Kestrune {
namespace {

// The values leave a gap at 1 and end at 3, so a stored number such as 7 has no name, which the
// enum getters must handle.
enum class Colour { Red = 0, Blue = 2, Both = 3 };

}  // namespace

// A specialisation cannot be declared inside the nested unnamed namespace, so that namespace is
// closed before this and opened again below.
template <>
struct EnumTable<Colour> {
    [[maybe_unused]] static constexpr std::string_view Name = "Colour";
    static constexpr std::array<std::pair<Colour, std::string_view>, 3> Members{
        {{Colour::Red, "Red"}, {Colour::Blue, "Blue"}, {Colour::Both, "Both"}}};
};

namespace {

using Testing::Amount;

// A state that writes itself as text, like the random generator.
struct Counter {
    int Value = 0;
    std::string Serialize() const { return std::to_string(Value); }
    // Throws an error that is not a DataFormatError on purpose, so that a test can show
    // GetFromText turning a reader's own error into one.
    static Counter Deserialize(std::string_view text) {
        if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
            throw std::invalid_argument("not a counter");
        return Counter{std::stoi(std::string(text))};
    }
};

// Parsed once and kept for the whole run, so the returned reference stays valid. "Big" is 2^32 +
// 102 and the last of "Numbers" is 2^32 + 1, chosen to show what is left when they are read as 32
// bits.
const DataContainer& Parsed() {
    static const DataValue value = Json::Parse(R"({
        "Int": 5, "Big": 4294967398, "Double": 2.5, "String": "text", "Empty": "", "Bool": true, "Null": null,
        "List": [{"Food": 1, "Wood": 2}, {"Food": 3, "Wood": 4}], "Numbers": [1, 2, 4294967297],
        "Object": {"Food": 1, "Wood": 2}, "Vector": {"X": 1.00, "Y": 2.50, "Z": -3.00},
        "NoZ": {"X": 1.00, "Y": 2.00}, "NullZ": {"X": 1.00, "Y": 2.00, "Z": null}, "IntVector": {"X": 1, "Y": 2, "Z": 3},
        "Date": "2024-05-01T12:34:56.1234567", "Named": 2, "Unnamed": 7, "Counter": "42"})");
    return *value.AsContainer();
}

// An absent string gives "null" and an absent vector below gives "nothing", so the table can tell
// an empty result from a failure, which reads "fails".
std::string Text(const std::optional<std::string>& s) {
    return s ? *s : "null";
}
std::string Text(const std::optional<Vector3>& v) {
    if (!v) return "nothing";
    std::ostringstream out;
    out << v->x << ',' << v->y << ',' << v->z;
    return out.str();
}
std::string Text(const Vector3& v) {
    return Text(std::optional<Vector3>(v));
}
// Distinguishes only the minimum from other dates, which is enough to tell a null that became the
// minimum from the given default.
std::string Text(const DateTime& d) {
    return d == DateTime::MinValue ? "min" : "date";
}
std::string Text(const Decimal& d) {
    return d.ToString();
}
// Preferred over the arithmetic template, which also accepts bool but would print 1 or 0.
std::string Text(bool b) {
    return b ? "true" : "false";
}
std::string Text(Colour c) {
    return std::to_string(static_cast<int>(c));
}
template <class T>
requires std::is_arithmetic_v<T> std::string Text(T v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

using Getter = std::function<std::string(const DataContainer&, const char*)>;

// Catches the format error alone. An exception of another type leaves the helper and fails the
// test, so "fails" in the table also fixes the type of the error.
std::string Outcome(const Getter& get, const char* key) {
    try {
        return get(Parsed(), key);
    } catch (const DataFormatError&) {
        return "fails";
    }
}

// A default usually replaces an absent key and a null, but not a value of the wrong kind. The rows
// keep the exceptions: GetString(d) and GetDateTime(d) still turn null into their own empty value,
// GetEnum(Both) fails on null, and GetVector(v) also uses its default for a vector without Z.
TEST(DataContainer, GettersTreatAbsentNullAndWrongKindAsTheFormatSays) {
    const Vector3 v(9, 9, 9);
    const DateTime day(2020, 1, 2);
    struct Row {
        const char* getter;
        Getter get;
        const char* absent;
        const char* null;
        // The unfitting value differs from row to row, because a key that is wrong for one getter
        // can be right for another.
        const char* wrongKindKey;
        const char* wrongKind;
    };
    const Row rows[] = {
        {"Contains", [](auto& c, auto k) { return Text(c.Contains(k)); }, "false", "true", "String", "true"},
        {"GetString", [](auto& c, auto k) { return Text(c.GetString(k)); }, "fails", "null", "Int", "fails"},
        {"GetString(d)", [](auto& c, auto k) { return Text(c.GetString(k, "d")); }, "d", "null", "Int",
         "fails"},
        {"GetInt", [](auto& c, auto k) { return Text(c.GetInt(k)); }, "fails", "fails", "Double", "fails"},
        {"GetInt(7)", [](auto& c, auto k) { return Text(c.GetInt(k, 7)); }, "7", "7", "String", "fails"},
        {"GetLong", [](auto& c, auto k) { return Text(c.GetLong(k)); }, "fails", "fails", "Double", "fails"},
        {"GetLong(7)", [](auto& c, auto k) { return Text(c.GetLong(k, 7)); }, "7", "7", "Double", "fails"},
        {"GetDouble", [](auto& c, auto k) { return Text(c.GetDouble(k)); }, "fails", "fails", "Int", "fails"},
        {"GetBool", [](auto& c, auto k) { return Text(c.GetBool(k)); }, "fails", "fails", "Int", "fails"},
        {"GetBool(true)", [](auto& c, auto k) { return Text(c.GetBool(k, true)); }, "true", "true", "Int",
         "fails"},
        {"GetFloat", [](auto& c, auto k) { return Text(c.GetFloat(k)); }, "fails", "fails", "Int", "fails"},
        {"GetFloat(1.5)", [](auto& c, auto k) { return Text(c.GetFloat(k, 1.5f)); }, "1.5", "1.5", "Int",
         "fails"},
        {"GetDecimal", [](auto& c, auto k) { return Text(c.GetDecimal(k)); }, "fails", "fails", "Int",
         "fails"},
        {"GetDecimal(1.5)", [](auto& c, auto k) { return Text(c.GetDecimal(k, Decimal(15, 1))); }, "1.5",
         "1.5", "Int", "fails"},
        {"GetVector", [](auto& c, auto k) { return Text(c.GetVector(k)); }, "fails", "nothing", "String",
         "nothing"},
        {"GetVector(v)", [&](auto& c, auto k) { return Text(c.GetVector(k, v)); }, "9,9,9", "9,9,9", "NoZ",
         "9,9,9"},
        {"GetDateTime", [](auto& c, auto k) { return Text(c.GetDateTime(k)); }, "fails", "min", "Int",
         "fails"},
        {"GetDateTime(d)", [&](auto& c, auto k) { return Text(c.GetDateTime(k, day)); }, "date", "min", "Int",
         "fails"},
        {"GetFromText", [](auto& c, auto k) { return Text(c.template GetFromText<Counter>(k).Value); },
         "fails", "fails", "Int", "fails"},
        {"GetEnum", [](auto& c, auto k) { return Text(c.template GetEnum<Colour>(k)); }, "fails", "fails",
         "String", "fails"},
        {"GetEnum(Both)", [](auto& c, auto k) { return Text(c.GetEnum(k, Colour::Both)); }, "3", "fails",
         "String", "fails"},
        {"GetObject", [](auto& c, auto k) { return Text(c.template GetObject<Amount>(k).has_value()); },
         "fails", "false", "String", "false"},
        {"FillObject",
         [](auto& c, auto k) {
             // Starts at 8, a value the document does not hold, so "8" in the table means that the
             // record was left untouched.
             Amount a{8, 8};
             c.FillObject(k, a);
             return Text(a.Food);
         },
         "fails", "8", "String", "8"},
        {"GetListOf", [](auto& c, auto k) { return Text(c.template GetListOf<Amount>(k).size()); }, "fails",
         "fails", "Object", "fails"},
        {"GetListOfBaseType",
         [](auto& c, auto k) { return Text(c.template GetListOfBaseType<std::int32_t>(k).size()); }, "fails",
         "fails", "Object", "fails"},
        {"FillListOf",
         [](auto& c, auto k) {
             // Roomy enough that a failure comes from the stored value and not from a list that is
             // too short.
             std::vector<Amount> list(5);
             c.FillListOf(k, list);
             return Text(list[0].Food);
         },
         "fails", "fails", "Int", "fails"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Outcome(row.get, "Absent"), row.absent) << row.getter << " on an absent key";
        EXPECT_EQ(Outcome(row.get, "Null"), row.null) << row.getter << " on null";
        EXPECT_EQ(Outcome(row.get, row.wrongKindKey), row.wrongKind)
            << row.getter << " on " << row.wrongKindKey;
    }
}

// These numbers fit a double, as which they are parsed, but float ends near 3.4028235e38, so 1e308
// and -3.5e38 cannot be converted. A default does not rescue such a value, because the key is
// present.
TEST(DataContainer, AFloatBeyondTheFloatRangeFailsInsteadOfTurningInfinite) {
    const DataValue parsed = Json::Parse(R"({"Huge":1e308,"Low":-3.5e38,"Largest":3.4028234e38,"Tiny":1e-300})");
    const DataContainer& c = *parsed.AsContainer();
    EXPECT_THROW(c.GetFloat("Huge"), DataFormatError);
    EXPECT_THROW(c.GetFloat("Low", 1.0f), DataFormatError);
    EXPECT_EQ(c.GetFloat("Largest"), 3.4028234e38f);
    EXPECT_EQ(c.GetFloat("Tiny"), 0.0f);  // below the float range only loses digits
    // The range check applies to list elements too: 1.5 is fine, but 1e39 fails the whole list.
    const DataValue list = Json::Parse(R"({"L":[1.5,1e39]})");
    EXPECT_THROW(list.AsContainer()->GetListOfBaseType<float>("L"), DataFormatError);
}

TEST(DataContainer, GettersConvertTheParsedKinds) {
    const DataContainer& c = Parsed();
    EXPECT_EQ(c.GetInt("Big"), 102);  // low 32 bits of 2^32 + 102
    EXPECT_EQ(c.GetLong("Big"), 4294967398);
    EXPECT_EQ(c.GetDecimal("Double"), Decimal(25, 1));
    EXPECT_EQ(c.GetFloat("Double"), 2.5f);
    EXPECT_EQ(c.GetString("Empty"), "");
    EXPECT_EQ(c.GetEnum<Colour>("Named"), Colour::Blue);
    EXPECT_EQ(c.GetEnum<Colour>("Unnamed"), static_cast<Colour>(7));  // unnamed values pass without a default
    // With a default, a number without a name is replaced by it, so 7 gives Red, while the named 2
    // still gives Blue.
    EXPECT_EQ(c.GetEnum("Unnamed", Colour::Red), Colour::Red);
    EXPECT_EQ(c.GetEnum("Named", Colour::Red), Colour::Blue);
    EXPECT_EQ(Text(c.GetVector("Vector")), "1,2.5,-3");
    EXPECT_EQ(Text(c.GetVector("NoZ")), "nothing");
    EXPECT_EQ(Text(c.GetVector("NullZ")), "nothing");
    EXPECT_THROW(c.GetVector("IntVector"), DataFormatError);  // components are floats: integers fail
    // An empty text is a present value and reads as the minimum date, so the default is not used.
    EXPECT_EQ(c.GetDateTime("Empty", DateTime(2020, 1, 1)), DateTime::MinValue);
    EXPECT_EQ(c.GetDateTime("Date").Second(), 56);
    EXPECT_EQ(c.GetFromText<Counter>("Counter").Value, 42);
    EXPECT_THROW(c.GetFromText<Counter>("String"), DataFormatError);  // the reader's own error, retyped
    EXPECT_EQ(c.GetObject<Amount>("Object")->Wood, 2);
    EXPECT_EQ(c.GetObjectPtr<Amount>("Object")->Food, 1);
    EXPECT_EQ(c.GetObjectPtr<Amount>("Null"), nullptr);
    // Each element is cut to its low 32 bits as GetInt does, so 4294967297, which is 2^32 + 1,
    // becomes 1. The 64-bit read below keeps it whole.
    EXPECT_EQ(c.GetListOfBaseType<std::int32_t>("Numbers"), (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_EQ(c.GetListOfBaseType<std::int64_t>("Numbers").back(), 4294967297);
    EXPECT_THROW(c.GetListOfBaseType<double>("Numbers"), DataFormatError);
    EXPECT_THROW(c.GetListOfBaseType<std::string>("Numbers"), DataFormatError);
}

TEST(DataContainer, ListsOfRecordsReadEachElement) {
    const DataContainer& c = Parsed();
    const auto amounts = c.GetListOf<Amount>("List");
    ASSERT_EQ(amounts.size(), 2U);
    EXPECT_EQ(amounts[1].Wood, 4);

    const DataValue mixed = Json::Parse(R"({"L": [{"Food": 1, "Wood": 1}, null, 5]})");
    const DataContainer& m = *mixed.AsContainer();
    EXPECT_THROW(m.GetListOf<Amount>("L"), DataFormatError);  // an element that is no record fails the load
    int seen = 0;
    // The factory is called for each element, even the null and the number, and only decides which
    // object to make. It never reads the element, so the Food of 1 checked below was filled in by
    // the container afterwards.
    const auto made = m.GetListOf<Amount>("L", [&](const DataContainer* element) -> std::unique_ptr<Amount> {
        ++seen;
        return element ? std::make_unique<Amount>() : nullptr;  // null results stay as null entries
    });
    EXPECT_EQ(seen, 3);
    ASSERT_EQ(made.size(), 3U);
    EXPECT_EQ(made[0]->Food, 1);
    EXPECT_EQ(made[1], nullptr);

    // One entry for two stored records: filling needs a target at least as long as the stored
    // list.
    std::vector<Amount> shorter(1);
    EXPECT_THROW(c.FillListOf("List", shorter), DataFormatError);  // never writes past the list's end
    std::vector<std::unique_ptr<Amount>> longer;
    for (int i = 0; i < 3; ++i) longer.push_back(std::make_unique<Amount>(Amount{9, 9}));
    c.FillListOf("List", longer);
    EXPECT_EQ(longer[1]->Food, 3);
    EXPECT_EQ(longer[2]->Food, 9);  // entries beyond the stored list stay as they are
}

// The keys go from B, A to B, A, C. Setting A changes its value but not its place, D is added at
// the end, and removing B leaves A, C, D, which is also the order of the written text.
TEST(DataContainer, DictionaryOperationsKeepInsertionOrder) {
    DataContainer c{{"B", 1}, {"A", 2}};
    c.Add("C", 3);
    EXPECT_THROW(c.Add("A", 4), std::invalid_argument);
    c.Set("A", 5);
    c["D"] = "d";
    EXPECT_TRUE(c.Remove("B"));
    EXPECT_EQ(c.Keys(), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(Json::Serialize(c), R"({"A":5,"C":3,"D":"d"})");
    EXPECT_FALSE(c.Contains("a"));  // ordinal, case-sensitive
}

// A float or Decimal put in directly keeps its own kind, while the getters expect the kind that
// parsing yields. Zoom must also be written with a fraction, because GetFloat refuses a number
// parsed as an integer.
TEST(DataContainer, InMemoryKindsAreReadOnlyAfterWritingAndParsing) {
    const DataContainer inMemory{{"Zoom", 1.0f}, {"Work", Decimal(25, 1)}, {"Count", std::uint8_t{3}}};
    EXPECT_THROW(inMemory.GetFloat("Zoom"), DataFormatError);
    EXPECT_THROW(inMemory.GetDecimal("Work"), DataFormatError);
    const DataValue parsed = Json::Parse(Json::Serialize(inMemory));
    const DataContainer& c = *parsed.AsContainer();
    EXPECT_EQ(c.GetFloat("Zoom"), 1.0f);
    EXPECT_EQ(c.GetDecimal("Work"), Decimal(25, 1));
    EXPECT_EQ(c.GetInt("Count"), 3);
}

}  // namespace
}  // namespace Tremvoll::Kestrune
