/*
 * Checks the line of text that describes a game, which is the chapter's title for a campaign and
 * the ordinary summary when no game type is set, and the lookup of those titles by chapter number.
 */
#include "rules/ExtendedGameInfo.h"

#include <gtest/gtest.h>

#include "core/services/RecordingServices.h"
#include "rules/CampaignGameType.h"
#include "rules/ChapterTitle.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {
namespace {

using UI::Strings::StringId;

TEST(ExtendedGameInfo, ACampaignGameShowsItsChapterTitleAndOthersTheirSummary) {
    RecordingServices services;
    // Only the text for chapter 3 is supplied, so the title can appear only if the id was chosen
    // from Chapter.
    services.Texts[StringId::CampaignChapter3Title] = "The Crossing";
    ExtendedGameInfo info;
    PlayerInfo seat;
    seat.Name = "Ann";
    info.BaseInfo.Players = {seat};
    EXPECT_EQ(info.GetExtendedGameInfoText(), info.BaseInfo.GetGameInfoText());  // no game type read

    auto campaign = std::make_unique<GameTypes::CampaignGameType>();
    campaign->Chapter = 3;
    info.GameType = std::move(campaign);
    EXPECT_EQ(info.GetExtendedGameInfoText(), "The Crossing");
}

TEST(ChapterTitle, OnlyTheEightStoryChaptersHaveTitles) {
    RecordingServices services;
    // A text that was not supplied comes back as its id in brackets, which shows the id that was
    // looked up.
    EXPECT_EQ(Campaign::GetChapterTitle(1), "[CampaignChapter1Title]");
    EXPECT_EQ(Campaign::GetChapterTitle(8), "[CampaignChapter8Title]");
    for (int chapter : {0, 9, 100, -1}) EXPECT_EQ(Campaign::GetChapterTitle(chapter), "") << chapter;
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::GameInfos
