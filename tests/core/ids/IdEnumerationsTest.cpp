/*
 * Pins the id enumerations to their name tables: member counts, uniqueness, and conversion between
 * names and values in both directions. Two templates do the work for an enumeration that has an
 * EnumTable: one walks the whole table, the other checks hand-picked rows. The tests instantiate
 * them per id type, and the last test covers the misses, where both lookups give nullopt.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/ids/ActionId.h"
#include "core/ids/AudioId.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"
#include "core/ids/StringIdNames.h"
#include "core/ids/TopicId.h"

namespace Tremvoll::Kestrune {
namespace {

using Audio::AudioId;
using Logic::Actions::ActionId;
using Logic::Tutorial::TopicId;
using UI::Icons::IconId;
using UI::Strings::StringId;

// Saves and language assets address members by value, the text fallback by name: both must be unique.
template <NamedEnum E>
void ExpectUniqueNamesAndValues() {
    // insert reports false in second when the element is there already, so a repeat fails at the
    // later member that carries it. The expectations do not stop the loop, and one run lists all
    // the repeats.
    std::set<int> values;
    std::set<std::string_view> names;
    for (const auto& [member, name] : EnumTable<E>::Members) {
        EXPECT_TRUE(values.insert(ToUnderlying(member)).second) << EnumTable<E>::Name << " repeats " << name;
        EXPECT_TRUE(names.insert(name).second) << EnumTable<E>::Name << " repeats the name " << name;
    }
}

TEST(IdEnumerations, HoldEveryMemberOnceByNameAndValue) {
    // Adding or removing a member changes its table's count, so the number here has to move with
    // it.
    EXPECT_EQ(EnumMemberCount<ActionId>(), 68u);
    EXPECT_EQ(EnumMemberCount<StringId>(), 952u);
    EXPECT_EQ(EnumMemberCount<IconId>(), 208u);
    EXPECT_EQ(EnumMemberCount<AudioId>(), 50u);
    EXPECT_EQ(EnumMemberCount<TopicId>(), 44u);
    ExpectUniqueNamesAndValues<ActionId>();
    ExpectUniqueNamesAndValues<StringId>();
    ExpectUniqueNamesAndValues<IconId>();
    ExpectUniqueNamesAndValues<AudioId>();
    ExpectUniqueNamesAndValues<TopicId>();
}

// The value is a plain number and not an enumerator, because an enumerator would follow a
// renumbering silently and the row would still match.
struct Row {
    std::string_view name;
    int value;
};

template <NamedEnum E>
void ExpectBothWays(std::initializer_list<Row> rows) {
    for (const auto& row : rows) {
        // A renumbered member fails both lines: its name gives another value, and the old value no
        // longer gives its name.
        EXPECT_EQ(EnumFromName<E>(row.name), static_cast<E>(row.value)) << row.name;
        EXPECT_EQ(EnumName(static_cast<E>(row.value)), row.name) << row.value;
    }
}

TEST(IdEnumerations, NamesAndValuesMatchTheTablesBothWays) {
    ExpectBothWays<ActionId>({
        {"BuildLumberjack", 100},
        {"StartExpeditionDirect", 512},
        {"TrainArcherRepeated", 667},  // has no action object, yet saves may name it
        {"EndTurn", 1000},
        {"DeveloperAddTroops", 9025},
    });
    ExpectBothWays<StringId>({
        {"Empty", 0},
        {"EmptyFormat", 5},
        {"ActionTrainArcher", 1371},  // declared before ActionLoadCatapult 1358: order and value differ
        {"ResearchPerkBuilding", 4900},
        {"TileTypeEstateDescription", 5390},
        {"GudieHintChapter1ExpandNorth", 38050},  // spelled as the language assets know it
        {"CampaignChapter4PortalFoundTitleTitle", 19420},
        {"GuideHintChapter2WaitTrainingFinish", 38405},
    });
    ExpectBothWays<IconId>({
        {"None", 0},
        {"Unknown", 100},
        {"ResearchDomestication", 1680},
        {"ActionBuildGraniteMine", 3115},
        {"ActionDeveloper", 3999},
        {"PlayerColorBrown", 8025},
        {"CampaignChapter8Illustration", 13040},
    });
    ExpectBothWays<AudioId>({
        {"None", 0},
        {"GameMusic", 1005},
        {"NoMusic", 1995},
        {"AttackLoose", 2315},
        {"Cheat", 3000},
    });
    ExpectBothWays<TopicId>({
        {"None", 0},
        {"ActionBuildGraniteMine", 2135},
        {"GuideChapter2", 3005},
    });
}

TEST(IdEnumerations, UnknownValuesAndNamesFindNothing) {
    // 1 lies between Empty 0 and EmptyFormat 5, and 101 directly after BuildLumberjack 100: a
    // number between members must not give a neighbour's name.
    EXPECT_EQ(EnumName(static_cast<StringId>(1)), std::nullopt);
    EXPECT_EQ(EnumName(static_cast<ActionId>(101)), std::nullopt);
    // Differs from BuildLumberjack in the first letter alone, so names match case-sensitively.
    EXPECT_EQ(EnumFromName<ActionId>("buildLumberjack"), std::nullopt);
    EXPECT_EQ(EnumFromName<IconId>("TileWatchtower"), std::nullopt);  // a picture field's name, not an id
}

}  // namespace
}  // namespace Tremvoll::Kestrune
