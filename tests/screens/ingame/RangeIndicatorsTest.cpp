/*
 * Checks which tiles RangeIndicators::For highlights for a selected tile, on the grid of a started
 * game with a local and a computer player. The result is a list parallel to the grid's tiles, so
 * each highlight is matched to its tile by index. One test compares the whole list with the
 * building's own defence and reach lists, the other covers the cases where nothing may show.
 */
#include "screens/ingame/RangeIndicators.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/GridController.h"
#include "board/Player.h"
#include "board/TileInfo.h"
#include "board/TileType.h"
#include "rules/GameFlowFixture.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

using Logic::HighlightType;
using Logic::TileInfo;

class RangeIndicatorsTest : public Testing::GameFlowTest {
  protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Start({PlayerType::Local, PlayerType::Ai});
    }
    static const std::vector<TileInfo*>& Tiles() { return Logic::Game::GridController()->Grid()->Tiles(); }
    // Returns the first tile of this owner whose type has military capacity, or null if there is
    // none, so callers assert before using it. The type is tested first because a tile may have
    // none.
    static TileInfo* Headquarters(const Logic::Player* owner) {
        for (TileInfo* tile : Tiles())
            if (tile->Owner() == owner && tile->TileType() && tile->TileType()->MilitaryCapacity > 0) return tile;
        return nullptr;
    }
    static int Count(const std::vector<HighlightType>& highlights, HighlightType type) {
        return static_cast<int>(std::count(highlights.begin(), highlights.end(), type));
    }
};

TEST_F(RangeIndicatorsTest, AMilitaryBuildingShowsWhatItDefendsAndReaches) {
    Logic::Player* me = Game().Players[0].get();
    TileInfo* own = Headquarters(me);
    ASSERT_NE(own, nullptr);
    const auto highlights = RangeIndicators::For(own, me, true, Tiles());
    // Guards the loop below, which reads highlights with the tile index.
    ASSERT_EQ(highlights.size(), Tiles().size());
    for (std::size_t i = 0; i < Tiles().size(); ++i) {
        const TileInfo* tile = Tiles()[i];
        // The selected tile counts as defended even if its own list leaves it out. Defended is
        // tested before reached, so a tile in both lists is expected to be Safe, not Normal.
        const bool defended = tile == own || std::count(own->TilesDefendedFromHere.begin(),
                                                        own->TilesDefendedFromHere.end(), tile);
        const bool reached = std::count(own->TilesInReachFromHere.begin(), own->TilesInReachFromHere.end(), tile);
        const HighlightType expected =
            defended ? HighlightType::Safe : reached ? HighlightType::Normal : HighlightType::None;
        EXPECT_EQ(highlights[i], expected) << tile->Column << "," << tile->Row;
    }
    EXPECT_GE(Count(highlights, HighlightType::Safe), 1);
}

TEST_F(RangeIndicatorsTest, NothingShowsWithoutTheRightToSeeIt) {
    Logic::Player* me = Game().Players[0].get();
    Logic::Player* other = Game().Players[1].get();
    TileInfo* own = Headquarters(me);
    TileInfo* theirs = Headquarters(other);
    // A null own would also turn the second case into a repeat of the first, with no selection.
    ASSERT_TRUE(own && theirs);
    theirs->SetVisibility(me);
    struct Case {
        const char* about;
        const TileInfo* selected;
        bool showAttackInfo;
    };
    for (const Case c : {Case{"no selection", nullptr, true}, Case{"attack information off", own, false},
                         Case{"another's tile without espionage", theirs, true}}) {
        const auto highlights = RangeIndicators::For(c.selected, me, c.showAttackInfo, Tiles());
        EXPECT_EQ(Count(highlights, HighlightType::None), static_cast<int>(Tiles().size())) << c.about;
    }
    // Only the research changes between the empty result above and this one, so it alone must
    // unlock the other player's ranges.
    me->Research(Logic::Research::TechnologyId::Espionage, true);
    EXPECT_GE(Count(RangeIndicators::For(theirs, me, true, Tiles()), HighlightType::Safe), 1);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame
