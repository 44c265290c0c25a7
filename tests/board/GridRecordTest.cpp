/*
 * Saves a board to JSON text and reads it back, then feeds the reader malformed records. Load is
 * the common path: it parses the text, hands the root container to a default-constructed grid and
 * lets any exception through, so the same helper serves the accepting and the refusing tests.
 * TilesText supplies tile lists of a chosen length.
 */
#include <gtest/gtest.h>

#include <string>

#include "GridTestTile.h"
#include "core/DataFormatError.h"
#include "core/Json.h"

namespace Tremvoll::Kestrune::Logic::Grid {
namespace {

using RecordGrid = Grid<RecordTile>;

// The comma goes before each element but the first, so 2 gives [{"Marker":0},{"Marker":1}] and 0
// gives [].
std::string TilesText(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::string(R"({"Marker":)") + std::to_string(i) + "}";
    return "[" + text + "]";
}

std::unique_ptr<RecordGrid> Load(const std::string& text) {
    // Kept in a named variable so that the container outlives Deserialize. The result of
    // AsContainer is dereferenced unchecked, so the root of the text must be a container.
    const DataValue parsed = Json::Parse(text);
    auto grid = std::make_unique<RecordGrid>();
    grid->Deserialize(*parsed.AsContainer());
    return grid;
}

TEST(GridRecord, RoundTripRebuildsTheSameBoard) {
    const auto saved = RecordGrid::Create(30, 30, 2.5f);
    // Multiples of 7 differ from the tile index everywhere but at tile 0, so a marker shows which
    // saved tile it came from.
    for (std::size_t i = 0; i < saved->Tiles().size(); ++i)
        saved->Tiles()[i]->Marker = static_cast<int>(i * 7);
    const std::string text = Json::Serialize(saved->Serialize());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; it also fixes the order of the keys.
    EXPECT_EQ(text.rfind(R"({"Columns":30,"Rows":30,"Tiles":[{"Marker":0},{"Marker":7},)", 0), 0u);

    const auto loaded = Load(text);
    EXPECT_EQ(loaded->Tiles().size(), 900u);
    EXPECT_EQ(loaded->Corners().size(), 1920u);
    EXPECT_EQ(loaded->Edges().size(), 2819u);
    EXPECT_EQ(loaded->Size(), 1.0f);  // whatever was saved
    for (std::size_t i = 0; i < loaded->Tiles().size(); ++i)
        ASSERT_EQ(loaded->Tiles()[i]->Marker, static_cast<int>(i * 7));
    // ASSERT stops at the first difference instead of reporting up to 2819 of them.
    for (std::size_t i = 0; i < loaded->Edges().size(); ++i)
        ASSERT_EQ(loaded->Edges()[i]->RoadGenCostVariation, saved->Edges()[i]->RoadGenCostVariation);
    EXPECT_EQ(Json::Serialize(loaded->Serialize()), text);
}

TEST(GridRecord, SidesFromOneToSixtyFourAreRead) {
    EXPECT_EQ(Load(R"({"Columns":1,"Rows":1,"Tiles":)" + TilesText(1) + "}")->Tiles().size(), 1u);
    // Both limits are inclusive; two rows keep the list at 128 tiles while the columns reach 64.
    EXPECT_EQ(Load(R"({"Columns":64,"Rows":2,"Tiles":)" + TilesText(128) + "}")->Tiles().size(), 128u);
}

TEST(GridRecord, RecordsThatWouldBreakTheBoardAreRefused) {
    // Where the sides are at fault the tile count mostly fits them, so a count check alone would
    // not catch the record: -2 times -2 is 4, and four tiles are given. 4294967298 is 2^32 + 2,
    // which narrowing to 32 bits before the range check would turn into 2.
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {R"({"Columns":0,"Rows":3,"Tiles":[]})", "no columns"},
        {R"({"Columns":65,"Rows":1,"Tiles":)" + TilesText(65) + "}", "more than 64 columns"},
        {R"({"Columns":2,"Rows":100000,"Tiles":[]})", "a size that would exhaust memory"},
        {R"({"Columns":-2,"Rows":-2,"Tiles":)" + TilesText(4) + "}", "negative sides"},
        {R"({"Columns":4294967298,"Rows":2,"Tiles":)" + TilesText(4) + "}",
         "a side whose low 32 bits read as 2"},
        {R"({"Columns":2.0,"Rows":2,"Tiles":)" + TilesText(4) + "}", "a side that is no integer"},
        {R"({"Rows":2,"Tiles":)" + TilesText(4) + "}", "no Columns"},
        {R"({"Columns":2,"Rows":2,"Tiles":)" + TilesText(3) + "}", "a tile short"},
        {R"({"Columns":2,"Rows":2,"Tiles":)" + TilesText(5) + "}", "a tile too many"},
        {R"({"Columns":2,"Rows":2})", "no Tiles"},
        {R"({"Columns":2,"Rows":2,"Tiles":null})", "null Tiles"},
        {R"({"Columns":1,"Rows":2,"Tiles":[{"Marker":1},7]})", "an element that is no record"},
        {R"({"Columns":1,"Rows":2,"Tiles":[{"Marker":1},null]})", "a null element"},
        {R"({"Columns":1,"Rows":2,"Tiles":[{"Marker":1},{}]})", "a tile record that is itself unreadable"},
    };
    for (const auto& c : cases) EXPECT_THROW(Load(c.text), DataFormatError) << c.why;
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Grid
