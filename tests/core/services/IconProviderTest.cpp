/*
 * Checks the lookup from icon ids to pictures through static functions that answer from the
 * provider alive at the time. Constructing an IconProvider installs it and leaving its scope takes
 * it away again, so the scopes in the tests decide what a lookup sees. SetField fills a field by
 * name, but lookups read a table that shows the change only after BuildTable.
 */
#include "core/services/IconProvider.h"

#include <gtest/gtest.h>

namespace Tremvoll::Kestrune::UI::Icons {
namespace {

TEST(IconProvider, WithoutAProviderEveryLookupGivesNone) {
    EXPECT_EQ(IconProvider::Current(), nullptr);
    EXPECT_EQ(IconProvider::Get(IconId::Unknown), std::nullopt);
    EXPECT_EQ(IconProvider::GetPlayerColorIcon(0), std::nullopt);
}

TEST(IconProvider, GivesTheFieldsPictureElseTheDefault) {
    {
        IconProvider icons;
        icons.Default = "default";
        EXPECT_TRUE(icons.SetField("ActionBuildFarm", "farm"));
        EXPECT_TRUE(icons.SetField("PlayerColorBrown", "brown"));
        EXPECT_FALSE(icons.SetField("NoSuchIcon", "x"));
        EXPECT_FALSE(icons.SetField("None", "x"));
        // The table was built when the provider was created, from the fields as they were then.
        EXPECT_EQ(IconProvider::Get(IconId::ActionBuildFarm), "default");
        icons.BuildTable();
        EXPECT_EQ(IconProvider::Get(IconId::ActionBuildFarm), "farm");
        EXPECT_EQ(IconProvider::Get(IconId::None), std::nullopt);         // even with a default
        EXPECT_EQ(IconProvider::Get(IconId::ActionEndTurn), "default");   // field left empty
        EXPECT_EQ(IconProvider::Get(static_cast<IconId>(7)), "default");  // no member
        EXPECT_EQ(IconProvider::GetPlayerColorIcon(5), "brown");          // Orange
        // Colour 0 has an empty field and takes the default, whereas 6 and -1 lie outside the
        // colours 0 to 5 and give nothing, default or not.
        EXPECT_EQ(IconProvider::GetPlayerColorIcon(0), "default");
        EXPECT_EQ(IconProvider::GetPlayerColorIcon(6), std::nullopt);
        EXPECT_EQ(IconProvider::GetPlayerColorIcon(-1), std::nullopt);
    }
    // With the provider out of scope not even the default answers.
    EXPECT_EQ(IconProvider::Get(IconId::ActionBuildFarm), std::nullopt);
}

TEST(IconProvider, TheGuardTowerAndTheFortressHaveFieldsOfTheirOwnNames) {
    EXPECT_EQ(IconProvider::FieldName(IconId::TileGuardtower), "TileWatchtower");
    EXPECT_EQ(IconProvider::FieldName(IconId::TileFortress), "TileCastle");
    EXPECT_EQ(IconProvider::FieldName(IconId::TileFarm), "TileFarm");
    EXPECT_EQ(IconProvider::FieldName(IconId::None), std::nullopt);
    IconProvider icons;
    // SetField goes by the field's name and not the id's: TileGuardtower is refused, while
    // TileWatchtower fills the picture that the id TileGuardtower shows.
    EXPECT_FALSE(icons.SetField("TileGuardtower", "tower"));
    EXPECT_TRUE(icons.SetField("TileWatchtower", "tower"));
    EXPECT_TRUE(icons.SetField("TileCastle", "castle"));
    icons.BuildTable();
    EXPECT_EQ(IconProvider::Get(IconId::TileGuardtower), "tower");
    EXPECT_EQ(IconProvider::Get(IconId::TileFortress), "castle");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Icons
