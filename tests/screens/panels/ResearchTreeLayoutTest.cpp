/*
 * Checks the tree layout against the real technology catalogue. One test holds the placement
 * rules: unique cells, rows within their column, and prerequisites further left. The other
 * measures how well rows are ordered inside the columns. Both pass the list from Catalogue to
 * LayOutTree and look up each result by technology id.
 */
#include "screens/research/ResearchTreeLayout.h"

#include <gtest/gtest.h>

#include <set>

#include "board/ResearchProvider.h"
#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::UI::InGame::Research {
namespace {

using Logic::Research::ResearchProvider;
using Logic::Research::TechnologyId;

std::vector<const Technology*> Catalogue() {
    std::vector<const Technology*> all;
    for (const auto& [id, name] : EnumTable<TechnologyId>::Members)
        if (const Technology* technology = ResearchProvider::Get(id)) all.push_back(technology);
    return all;
}

TEST(ResearchTreeLayout, EveryTechnologyHasItsOwnPlaceRightOfWhatItNeeds) {
    const auto all = Catalogue();
    // Stops an empty or partial catalogue from passing, since the loop below would then have
    // little or nothing to check.
    ASSERT_EQ(all.size(), 42u);
    const auto places = LayOutTree(all);
    std::set<std::pair<int, int>> taken;
    for (const Technology* technology : all) {
        const TreePlace& place = places.at(technology->Id);
        EXPECT_TRUE(taken.insert({place.Column, place.Row}).second) << *EnumName(technology->Id);
        EXPECT_LT(place.Row, place.RowsInColumn);
        for (const Technology* prerequisite : technology->DependendOn)
            EXPECT_LT(places.at(prerequisite->Id).Column, place.Column) << *EnumName(technology->Id);
    }
}

TEST(ResearchTreeLayout, OrderingTheColumnsCrossesFewerLinesThanTheCatalogueOrder) {
    const auto all = Catalogue();
    const auto places = LayOutTree(all);
    // The same columns in catalogue order.
    std::map<TechnologyId, TreePlace> plain = places;
    // Next free row per column, starting at 0. Columns stay as laid out, so any difference in
    // crossings comes from the row order.
    std::map<int, int> rows;
    for (const Technology* technology : all) {
        TreePlace& place = plain.at(technology->Id);
        place.Row = rows[place.Column]++;
    }
    // The halving is integer division: with 9 plain crossings the limit is 4, so the layout may
    // have at most 3.
    EXPECT_LT(CountCrossings(all, places), CountCrossings(all, plain) / 2);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame::Research
