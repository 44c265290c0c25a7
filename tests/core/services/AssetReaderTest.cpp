/*
 * Tests how AssetReader turns JSON text into typed fields and how it reports faults. A reader is
 * parsed from text under a file name, fields are asked for by name, and Done at the end refuses a
 * field that nobody asked for. Faults arrive as CatalogueError, whose file and field path the
 * tests inspect through ErrorOf.
 */
#include "core/services/AssetReader.h"

#include <gtest/gtest.h>

#include "core/ids/AudioId.h"

namespace Tremvoll::Kestrune {
namespace {

template <class Read>
CatalogueError ErrorOf(Read read) {
    try {
        read();
    } catch (const CatalogueError& error) {
        return error;
    }
    // Reached only when read threw nothing. The failure is recorded without leaving the function,
    // so a blank error is still needed as the return value.
    ADD_FAILURE() << "no error";
    return CatalogueError("", "", "");
}

TEST(AssetReader, NullReadsAsLeftOutAndLeftOutTakesTheDefault) {
    AssetReader reader = AssetReader::Parse(R"({"Work": null, "Sound": null})", "a.json");
    EXPECT_EQ(reader.Int("Work", -1), -1);
    EXPECT_EQ(reader.Enum("Sound", Audio::AudioId::None), Audio::AudioId::None);
    EXPECT_EQ(reader.Int("Absent", 7), 7);
    EXPECT_FALSE(reader.Has("Work"));
    EXPECT_TRUE(reader.Records("Absent").empty());
    reader.Done();  // null fields count as known once asked
}

TEST(AssetReader, NamesTheFieldPathOfNestedFaults) {
    struct Case {
        const char* text;
        const char* field;
        const char* problem;
    };
    // Positions count from 0, so the 3 after one good record is Items[1]. The last number is one
    // below the smallest 32-bit integer, -2147483648.
    const Case cases[] = {
        {R"({"Items": [{"Name": "a"}, 3]})", "Items[1]", "should be a record"},
        {R"({"Items": [{"Name": 5}]})", "Items[0].Name", "should be text"},
        {R"({"Tags": ["a", false]})", "Tags[1]", "should be text"},
        {R"({"Inner": {"Deep": {"Value": 1.5}}})", "Inner.Deep.Value", "should be an integer"},
        {R"({"Inner": {"Deep": {"Value": -2147483649}}})", "Inner.Deep.Value", "32-bit"},
    };
    for (const auto& c : cases) {
        // One routine reads all the cases, so absent Items, Tags or Inner must pass quietly for
        // the run to reach the field at fault.
        const CatalogueError error = ErrorOf([&] {
            AssetReader reader = AssetReader::Parse(c.text, "nested.json");
            for (AssetReader& item : reader.Records("Items")) item.String("Name");
            reader.StringList("Tags");
            if (auto inner = reader.Record("Inner"))
                if (auto deep = inner->Record("Deep")) deep->Int("Value", 0);
        });
        EXPECT_EQ(error.File(), "nested.json") << c.text;
        EXPECT_EQ(error.Field(), c.field) << c.text;
        EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
    }
}

TEST(AssetReader, RefusesTextThatHoldsNoObject) {
    // Blank text, a top level that is no object and an object cut short all fail before a field is
    // reached, hence the empty field path.
    for (const char* text : {"", "   ", "[]", "42", "{\"a\":"}) {
        const CatalogueError error = ErrorOf([&] { AssetReader::Parse(text, "top.json"); });
        EXPECT_EQ(error.File(), "top.json") << text;
        EXPECT_EQ(error.Field(), "") << text;
    }
}

TEST(AssetReader, DoneNamesTheFirstFieldNobodyAskedFor) {
    AssetReader reader = AssetReader::Parse(R"({"Known": 1, "Typo": 2})", "done.json");
    // Asking for Known is what marks it as known, which leaves Typo for Done to name.
    reader.Int("Known", 0);
    const CatalogueError error = ErrorOf([&] { reader.Done(); });
    EXPECT_EQ(error.Field(), "Typo");
}

}  // namespace
}  // namespace Tremvoll::Kestrune
