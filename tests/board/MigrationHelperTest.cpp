/*
 * Checks the step that lifts a stored game of version 1 to version 2, in which counts of soldiers,
 * generals and ships on a tile become lists of units. The tests parse a game from a file or a
 * literal, migrate it in place and look at the tiles or compare the whole record. They cover the
 * normal conversion, games that need nothing but a new version number, newer games that must stay
 * untouched, and broken ones that must fail.
 */
#include "board/MigrationHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/CatalogueFixture.h"
#include "board/Unit.h"
#include "board/UnitList.h"
#include "core/Json.h"
#include "fixtures/Reparse.h"

namespace Tremvoll::Kestrune::Data {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Testing::ParseObject;

// A file that cannot be opened gives an empty string here and no error of its own.
std::string StoredText(const std::string& file) {
    std::ifstream in(std::string(KESTRUNE_FIXTURES_DIR) + "/conditions/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<UnitTypeId> TypesOf(const Logic::UnitList& list) {
    std::vector<UnitTypeId> types;
    for (const auto& unit : list) types.push_back(unit->Type->Id);
    return types;
}

// Expects a list entry that is itself a record, since the pointer is dereferenced unchecked. An
// index past the end throws.
const DataContainer& TileAt(const DataContainer& game, std::size_t i) {
    return *game.GetContainer("GridInfo").GetList("Tiles").at(i).AsContainer();
}

class MigrationHelperTest : public CatalogueFixture {};

TEST_F(MigrationHelperTest, StoredVersion1GameBecomesUnitListsGeneralsFirst) {
    DataContainer game = ParseObject(StoredText("Version1Game.json"));
    MigrationHelper::EnsureCurrentVersion(game);

    ASSERT_NE(game.Find("Version"), nullptr);
    EXPECT_NE(game.Find("Version")->AsInteger(), nullptr);  // the parsed form, as GetInt reads it
    EXPECT_EQ(game.GetInt("Version"), 2);

    const DataContainer& hq = TileAt(game, 0);
    EXPECT_FALSE(hq.Contains("Soldiers") || hq.Contains("Generals") || hq.Contains("Ships"));
    EXPECT_FALSE(hq.Contains("NavalUnits"));
    // The tile reader's getters accept the lists as they stand.
    const auto land = hq.GetListOf<Logic::Unit, Logic::UnitList>("LandUnits");
    // One general and three soldiers. The general has to come first in the merged list.
    EXPECT_EQ(TypesOf(land), (std::vector<UnitTypeId>{UnitTypeId::General, UnitTypeId::Soldier,
                                                      UnitTypeId::Soldier, UnitTypeId::Soldier}));
    EXPECT_EQ(hq.GetInt("TileType"), 370);  // the rest of the record stays

    const DataContainer& port = TileAt(game, 1);
    EXPECT_FALSE(port.Contains("LandUnits"));
    EXPECT_EQ(TypesOf(port.GetListOf<Logic::Unit, Logic::UnitList>("NavalUnits")),
              (std::vector<UnitTypeId>{UnitTypeId::Warship, UnitTypeId::Warship}));

    for (std::size_t i : {2u, 3u}) {  // no counts, and counts of zero: neither list
        EXPECT_FALSE(TileAt(game, i).Contains("LandUnits")) << i;
        EXPECT_FALSE(TileAt(game, i).Contains("NavalUnits")) << i;
        EXPECT_FALSE(TileAt(game, i).Contains("Soldiers")) << i;
    }
    // Parsing the game again must give an equal record, so the migration has to write the same
    // kinds of values that the parser produces.
    EXPECT_EQ(game, Testing::Reparse(game));  // nothing of the in-memory kinds is left
}

TEST_F(MigrationHelperTest, GamesWithoutTilesOnlyGetTheirVersion) {
    // A missing version counts as version 1. In the fourth text Tiles is a record and not a list,
    // so the count inside it is left alone.
    const char* texts[] = {
        R"({"CurrentRound":3})",         R"({"GridInfo":5})",
        R"({"GridInfo":{"Columns":2}})", R"({"GridInfo":{"Tiles":{"Soldiers":3}}})",
        R"({"GridInfo":{"Tiles":[]}})",  R"({"Version":1,"GridInfo":{"Tiles":[]}})",
    };
    for (const char* text : texts) {
        DataContainer game = ParseObject(text);
        DataContainer expected = game;
        // A 64-bit integer, so that the expected value has the same kind as the one the migration
        // stores.
        expected.Set("Version", std::int64_t{2});
        MigrationHelper::EnsureCurrentVersion(game);
        EXPECT_EQ(game, expected) << text;
    }
}

TEST_F(MigrationHelperTest, CurrentAndNewerGamesAreLeftAsTheyAre) {
    // Both games still carry a soldier count, which shows that the version decides about the
    // conversion and not the keys found on a tile.
    for (const char* text : {R"({"Version":2,"GridInfo":{"Tiles":[{"Soldiers":3}]}})",
                             R"({"Version":3,"GridInfo":{"Tiles":[{"Soldiers":3}]}})"}) {
        DataContainer game = ParseObject(text);
        const DataContainer before = game;
        MigrationHelper::EnsureCurrentVersion(game);
        EXPECT_EQ(game, before) << text;
    }
}

TEST_F(MigrationHelperTest, BrokenVersion1GamesFailTheLoad) {
    struct Case {
        const char* about;
        const char* text;
    };
    // Apart from the last two, the cases carry no version and are therefore treated as version 1.
    // The count beyond 32 bits is 4294967296 + 2, which would pass as 2 ships if it were cut down
    // to 32 bits.
    const Case cases[] = {
        {"a tile that is no record", R"({"GridInfo":{"Tiles":[{"Soldiers":1},7]}})"},
        {"a land list already there", R"({"GridInfo":{"Tiles":[{"Soldiers":1,"LandUnits":[]}]}})"},
        {"a naval list already there", R"({"GridInfo":{"Tiles":[{"Ships":1,"NavalUnits":[]}]}})"},
        {"a count of the wrong kind", R"({"GridInfo":{"Tiles":[{"Soldiers":"3"}]}})"},
        {"billions of soldiers", R"({"GridInfo":{"Tiles":[{"Soldiers":2147483647}]}})"},
        {"more generals than any tile holds", R"({"GridInfo":{"Tiles":[{"Generals":1000}]}})"},
        {"a count beyond 32 bits", R"({"GridInfo":{"Tiles":[{"Ships":4294967298}]}})"},
        {"a version below 1", R"({"Version":0})"},
        {"a version that is no number", R"({"Version":"1"})"},
    };
    for (const auto& c : cases) {
        DataContainer game = ParseObject(c.text);
        EXPECT_THROW(MigrationHelper::EnsureCurrentVersion(game), DataFormatError) << c.about;
    }
}

TEST_F(MigrationHelperTest, ListsTheStepWouldNotAddMayStay) {
    // Counts of zero add nothing, so a list that is there already does not clash.
    DataContainer game = ParseObject(R"({"GridInfo":{"Tiles":[{"Soldiers":0,"Ships":2,"LandUnits":[]}]}})");
    MigrationHelper::EnsureCurrentVersion(game);
    EXPECT_TRUE(TileAt(game, 0).GetList("LandUnits").empty());
    EXPECT_EQ(TileAt(game, 0).GetList("NavalUnits").size(), 2u);
}

TEST_F(MigrationHelperTest, TheLargestMigratedCountStillLoads) {
    // The negative count is ignored and not subtracted: 999 soldiers and -2 generals give 999
    // units. A count of 1000 is refused in the test of broken games.
    DataContainer game = ParseObject(R"({"GridInfo":{"Tiles":[{"Soldiers":999,"Generals":-2}]}})");
    MigrationHelper::EnsureCurrentVersion(game);
    EXPECT_EQ(TileAt(game, 0).GetList("LandUnits").size(), 999u);  // a negative count makes no units
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Data
