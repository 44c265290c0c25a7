// Every chapter after the guided ones can be won within its round limit by a computer-driven person.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ai/AiPlayerController.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "campaign/CampaignHelper.h"
#include "campaign/CampaignScreen.h"
#include "campaign/MemorySettings.h"
#include "campaign/PortalPlayer.h"
#include "campaign/StoryEventCheck.h"
#include "rules/CampaignGameType.h"
#include "rules/GameFlowFixture.h"

namespace Tremvoll::Kestrune::Logic::Campaign {
namespace {

using GameInfos::GameTypes::CampaignGameType;

// Each listed chapter is played from its start with a PortalPlayer in the person's seat, and the
// test passes when the campaign screen records a chapter end before the round limit is exceeded.
// The fixture loads the tile and unit types and installs the computer controller and the story
// events before the chapter starts. The game, the manager and the recording screen are then shared
// by the play loop and by the checks on the outcome.
struct ChapterCase {
    int Chapter;
    int RoundLimit;
};

class ChapterWinTest : public Testing::GameFlowTest, public ::testing::WithParamInterface<ChapterCase> {
  protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Tiles::TileTypeProvider::Load();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
        Ai::AiPlayerController::Install();
        CampaignHelper::Reset();
        StoryEventCheck::Install();
    }
    // The event check and the activation are static hooks on the game type, so they would outlive
    // this test if they were not cleared here.
    void TearDown() override {
        CampaignGameType::SetEventCheck(nullptr);
        CampaignGameType::SetActivation(nullptr);
        CampaignHelper::Reset();
        GameFlowTest::TearDown();
    }

    bool Won() const {
        // A prefix match, so the end is recognised whatever coordinates follow the name, as in
        // "ShowChapterEnd 12,15".
        return std::any_of(screen_.Calls.begin(), screen_.Calls.end(),
                           [](const std::string& call) { return call.rfind("ShowChapterEnd", 0) == 0; });
    }

    Testing::MemorySettings settings_;
    Testing::CampaignScreen screen_;
    GameManager manager_;
    Testing::PortalPlayer person_;
};

TEST_P(ChapterWinTest, IsWonWithinItsRoundLimit) {
    const auto [chapter, limit] = GetParam();
    Game::Start(CampaignHelper::GetChapter(chapter)->Game);
    manager_.Start();
    const auto* type = dynamic_cast<const CampaignGameType*>(Game().GameType.get());
    ASSERT_NE(type, nullptr);

    ASSERT_TRUE(person_.PlayUntil(manager_, limit, [this] { return Won(); }));
    EXPECT_FALSE(Game().Players.front()->Defeated);
    // The epilogue returns before the checks on the game type, and looks at the first recorded
    // call only, so later calls are tolerated.
    if (chapter == CampaignHelper::Epilogue) {
        // Its last event ends the campaign at once.
        EXPECT_EQ(screen_.Calls.front(), "ShowChapterEnd 12,15");
        return;
    }
    EXPECT_TRUE(type->IsWon);
    EXPECT_TRUE(Game().IsFinished);
    // Any second recorded call, even another chapter end, fails here.
    EXPECT_EQ(screen_.Calls.size(), 1u);
}

// Each limit leaves the player some ten to fifteen rounds to spare.
INSTANTIATE_TEST_SUITE_P(EveryLaterChapter, ChapterWinTest,
                         ::testing::Values(ChapterCase{3, 60}, ChapterCase{4, 60}, ChapterCase{5, 70},
                                           ChapterCase{6, 60}, ChapterCase{7, 75}, ChapterCase{8, 110},
                                           ChapterCase{CampaignHelper::Epilogue, 1}),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param.Chapter); });

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Campaign
