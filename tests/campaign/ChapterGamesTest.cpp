// The prepared chapter games as the game loads them: each fits its chapter's story events and starts with
// its lead-in, and nothing that belongs later in the chapter is due at once.
#include <gtest/gtest.h>

#include <string>

#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "campaign/CampaignHelper.h"
#include "campaign/CampaignScreen.h"
#include "campaign/StoryEventCheck.h"
#include "core/Json.h"
#include "core/services/StringProvider.h"
#include "rules/CampaignGameType.h"
#include "rules/GameFlowFixture.h"

namespace Tremvoll::Kestrune::Logic::Campaign {
namespace {

using GameInfos::GameTypes::CampaignGameType;

class ChapterGamesTest : public Testing::GameFlowTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Tiles::TileTypeProvider::Load();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
        CampaignHelper::Reset();
        StoryEventCheck::Install();
    }
    void TearDown() override {
        CampaignGameType::SetEventCheck(nullptr);
        CampaignGameType::SetActivation(nullptr);
        CampaignHelper::Reset();
        GameFlowTest::TearDown();
    }

    // The id of the event whose dialog has the title; empty when no event of the chapter has it.
    static std::string IdOf(int chapter, UI::Strings::StringId title) {
        for (const auto& event : CampaignHelper::GetChapterEvents(chapter))
            if (event->Title == title) return event->Id;
        return {};
    }

    Testing::CampaignScreen screen;
};

TEST_P(ChapterGamesTest, LoadsAtRoundOneAndShowsItsLeadInFirst) {
    const int chapter = GetParam();
    const Chapters::Chapter* prepared = CampaignHelper::GetChapter(chapter);
    ASSERT_NE(prepared, nullptr);
    const DataValue saved = Json::DeserializeData(prepared->Game);
    ASSERT_TRUE(saved.AsContainer());
    EXPECT_FALSE(saved.AsContainer()->Contains("Guide"));
    EXPECT_TRUE(saved.AsContainer()->Contains("LastChange"));

    Game::Start(prepared->Game);
    GameInstance& game = Game();
    EXPECT_EQ(game.CurrentRound, 1);
    EXPECT_FALSE(game.IsFinished);
    const auto* type = dynamic_cast<const CampaignGameType*>(game.GameType.get());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Chapter, chapter);
    if (prepared->PlayerNames) {
        ASSERT_GE(game.Players.size(), prepared->PlayerNames->size());
        // The seats bear the chapter's names, in the description and on the controllers alike.
        for (std::size_t seat = 0; seat < prepared->PlayerNames->size(); ++seat) {
            const std::string name = UI::Strings::StringProvider::Get((*prepared->PlayerNames)[seat]);
            EXPECT_EQ(game.Info.Players[seat].Name, name) << seat;
            EXPECT_EQ(game.Players[seat]->Controller->Name, name) << seat;
        }
    }

    const MapGrid& grid = *game.GridController->Grid();
    for (const auto& event : prepared->Events) {
        if (const auto* at = dynamic_cast<const Events::LocationEvent*>(event.get())) {
            EXPECT_NE(grid.GetTileAt(at->X, at->Y), nullptr) << event->Id << " lies off the map";
        }
        if (const auto* seat = dynamic_cast<const Events::PlayerEvent*>(event.get())) {
            EXPECT_LT(seat->PlayerIndex, static_cast<int>(game.Players.size())) << event->Id;
        }
    }

    if (chapter == CampaignHelper::Epilogue) {
        // The epilogue has no lead-in: standing on its last tile ends the campaign at once.
        ASSERT_FALSE(screen.Calls.empty());
        EXPECT_EQ(screen.Calls.front(), "ShowChapterEnd 12,15");
        return;
    }
    ASSERT_EQ(screen.Stories.size(), 1u);
    EXPECT_EQ(IdOf(chapter, screen.Stories.front().Title), "LEAD_IN");
    EXPECT_TRUE(screen.Stories.front().HeaderImage);
    ASSERT_EQ(type->EventsShown.size(), 1u);
    EXPECT_EQ(type->EventsShown.front(), "LEAD_IN");

    // Neither the portal nor an enemy is in sight before the person has done anything.
    StoryEventCheck::CheckEvents(*dynamic_cast<CampaignGameType*>(game.GameType.get()));
    for (const auto& shown : screen.Stories) {
        const std::string id = IdOf(chapter, shown.Title);
        EXPECT_NE(id, "PORTAL_FOUND");
        EXPECT_NE(id.rfind("ENEMY_FOUND", 0), 0u) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryChapter, ChapterGamesTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 100),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param); });

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Campaign
