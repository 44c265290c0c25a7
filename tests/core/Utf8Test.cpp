#include "core/Utf8.h"

#include <gtest/gtest.h>

#include "core/Json.h"

namespace Tremvoll::Kestrune {
namespace {

TEST(Utf8, InvalidSequencesAreFoundAndEachBadByteBecomesAReplacement) {
    const struct {
        const char* about;
        std::string text;
        bool valid;
        std::string repaired;
    } cases[] = {
        {"plain text", "Seat 1", true, "Seat 1"},
        {"two, three and four bytes", "Ün中\xF0\x9F\x8E\xB2", true, "Ün中\xF0\x9F\x8E\xB2"},
        {"a lone continuation byte", "a\x80z", false, "a\xEF\xBF\xBDz"},
        {"a sequence cut at the end", "a\xE4\xB8", false, "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an overlong form", "\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a byte no UTF-8 has", "\xFF", false, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.about;
        EXPECT_EQ(Utf8::Repaired(c.text), c.repaired) << c.about;
        EXPECT_TRUE(Utf8::IsValid(Utf8::Repaired(c.text))) << c.about;
    }
}

// A name typed on a device that stored raw bytes must not make the save unreadable, nor be written back.
TEST(Utf8, SavedTextIsRepairedWhereTheCallerAsksAndKeptOtherwise) {
    const std::string text = "{\"Name\":\"Gr\xFC\xDF\",\"K\xE9y\":1}";
    const DataValue repaired = Json::Parse(text, Json::InvalidText::Repair);
    EXPECT_EQ(repaired.AsContainer()->GetString("Name"), "Gr\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(repaired.AsContainer()->Contains("K\xEF\xBF\xBDy"));
    EXPECT_TRUE(Utf8::IsValid(Json::Serialize(repaired)));
    // The backend refuses such text route by route, so by default the bytes reach it as they came.
    EXPECT_EQ(Json::Parse(text).AsContainer()->GetString("Name"), "Gr\xFC\xDF");
}

}  // namespace
}  // namespace Tremvoll::Kestrune
