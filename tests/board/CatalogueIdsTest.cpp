/*
 * Pins the numbers, names and member counts of the catalogue's enums, and how flag sets are
 * combined and tested. Nothing here reads a catalogue file, so plain gtest cases without a fixture
 * are enough. The values are written as literals, so a renumbered or renamed member fails here.
 */
#include <gtest/gtest.h>

#include "board/ConditionType.h"
#include "board/ConstructionCompletionActions.h"
#include "board/TechnologyId.h"
#include "board/TileTypeFlags.h"
#include "board/TileTypeId.h"
#include "board/UnitTypeId.h"

namespace Tremvoll::Kestrune {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Logic::Research::TechnologyId;
using Logic::Tiles::ConditionType;
using Logic::Tiles::ConstructionCompletionActions;
using Logic::Tiles::TileTypeFlags;
using Logic::Tiles::TileTypeId;

// Adding or removing a member moves its enum's count, so the number here has to change with the
// enum.
TEST(CatalogueIds, CountsAndSampleMembersMatchTheTables) {
    EXPECT_EQ(EnumMemberCount<TileTypeId>(), 63u);
    EXPECT_EQ(EnumMemberCount<TechnologyId>(), 43u);
    EXPECT_EQ(EnumMemberCount<UnitTypeId>(), 5u);
    EXPECT_EQ(EnumMemberCount<TileTypeFlags>(), 16u);
    EXPECT_EQ(EnumMemberCount<ConstructionCompletionActions>(), 5u);
    EXPECT_EQ(EnumMemberCount<ConditionType>(), 23u);

    EXPECT_EQ(ToUnderlying(TileTypeId::WoodcutterConstructing),
              301);  // the lumberjack's site keeps its old name
    EXPECT_EQ(EnumFromName<TileTypeId>("ExpeditionPortConstructing"), TileTypeId::ExpeditionPortConstructing);
    EXPECT_EQ(ToUnderlying(TileTypeId::StrandedCrew), 505);
    EXPECT_EQ(EnumName(TileTypeId::None), "None");
    EXPECT_EQ(ToUnderlying(TechnologyId::Domestication), 680);
    EXPECT_EQ(EnumName(static_cast<TechnologyId>(690)), "Woodworking");
    EXPECT_EQ(ToUnderlying(UnitTypeId::Warship), 1000);
    // Bit 17 in an enum of 16 members: the bits leave gaps, so a flag's value can't be worked out
    // from its position.
    EXPECT_EQ(ToUnderlying(TileTypeFlags::Mountain), 1 << 17);
    EXPECT_EQ(ToUnderlying(ConditionType::IsLoadingCatapultRepeated), 610);
}

TEST(CatalogueIds, FlagSetsCombineAndTest) {
    const auto flags = TileTypeFlags::Building | TileTypeFlags::Constructing;
    EXPECT_TRUE(HasFlag(flags, TileTypeFlags::Constructing));
    EXPECT_FALSE(HasFlag(flags, TileTypeFlags::Water));
    EXPECT_FALSE(HasFlag(flags, TileTypeFlags::Building | TileTypeFlags::Water));  // all bits must be set
    auto actions = ConstructionCompletionActions::UpdateOwnership;
    actions |= ConstructionCompletionActions::DiscoverArea;
    // 17 is 16 + 1: the flag set first must survive the |= that adds the second.
    EXPECT_EQ(ToUnderlying(actions), 17);
}

}  // namespace
}  // namespace Tremvoll::Kestrune
