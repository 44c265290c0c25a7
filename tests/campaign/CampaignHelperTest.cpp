/*
 * Checks the course of the campaign: finding a chapter, starting its prepared game, unlocking the
 * next one and ending after the epilogue. The fixture writes a tiny text for each chapter into a
 * temporary resources folder, so the text found in the campaign slot tells which chapter was
 * started. Settings live in memory and the screen only records calls, so starting a chapter loads
 * no real game. The last two tests do start a game, to follow seat names and story events into it.
 * CampaignHelper keeps chapters between calls and is therefore reset around each test.
 */
#include "campaign/CampaignHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/GridController.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "campaign/CampaignScreen.h"
#include "campaign/MemorySettings.h"
#include "campaign/StoryEventCheck.h"
#include "core/DataFormatError.h"
#include "core/services/ResourcesFolder.h"
#include "core/services/StringProvider.h"
#include "rules/GameFlowFixture.h"

namespace Tremvoll::Kestrune::Logic::Campaign {
namespace {

namespace fs = std::filesystem;
using GameInfos::GameTypes::CampaignGameType;
using S = UI::Strings::StringId;
using I = UI::Icons::IconId;

// ChapterText(4) gives {"Chapter":4}, just enough to tell the prepared games apart.
std::string ChapterText(int chapter) {
    return R"({"Chapter":)" + std::to_string(chapter) + "}";
}

// The designer data's folder with prepared games of its own, each text naming its chapter.
class CampaignHelperTest : public Testing::GameFlowTest {
  protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // Must be read before SetPath below redirects the resources folder.
        const fs::path real = ResourcesFolder::Path();
        // The test's name in the path keeps tests that run at the same time in separate processes
        // out of each other's folder.
        folder_ = fs::temp_directory_path() /
                  ("kestrune-campaign-" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "CampaignData");
        // The other resource folders are linked rather than copied. CampaignData is left out
        // because Write would otherwise overwrite the designer's files through the link. The
        // targets are made absolute, since a relative one would be resolved from the temporary
        // folder.
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.is_directory() && entry.path().filename() != "CampaignData")
                fs::create_directory_symlink(fs::absolute(entry.path()), folder_ / entry.path().filename());
        for (int chapter = 1; chapter <= CampaignHelper::MaxChapter; ++chapter) Write(chapter);
        Write(CampaignHelper::Epilogue);
        ResourcesFolder::SetPath(folder_);
        // Comes after SetPath, so a chapter kept from another folder is not handed out here.
        CampaignHelper::Reset();
    }
    // Undoes the set-up before the base class tears down: the static hooks are cleared and the
    // resource path is restored before its folder goes.
    void TearDown() override {
        CampaignGameType::SetEventCheck(nullptr);
        CampaignGameType::SetActivation(nullptr);
        CampaignHelper::Reset();
        ResourcesFolder::ResetPath();
        // Removes the links themselves and does not follow them, so the designer's folders stay
        // whole.
        fs::remove_all(folder_);
        GameFlowTest::TearDown();
    }

    fs::path ChapterFile(int chapter) const {
        return folder_ / "CampaignData" /
               (chapter == CampaignHelper::Epilogue ? "Rome.json"
                                                    : "Chapter" + std::to_string(chapter) + ".json");
    }
    // The temporary stream closes at the end of the statement, so the file is complete when this
    // returns. An existing file is overwritten.
    void Write(int chapter) { std::ofstream(ChapterFile(chapter)) << ChapterText(chapter); }

    // Gives an empty text for a missing slot but also creates the entry, so a test for absence has
    // to use contains instead.
    std::string Slot() { return settings.Values[CampaignHelper::CampaignSlot]; }

    Testing::MemorySettings settings;
    // Constructed with the fixture, before SetUp runs, so the hooks are in place for every step of
    // a test.
    Testing::CampaignScreen screen;

  private:
    fs::path folder_;
};

TEST_F(CampaignHelperTest, ChaptersAreOneToEightAndTheEpilogueMadeOnce) {
    for (int number : {0, 9, 99, -1}) EXPECT_EQ(CampaignHelper::GetChapter(number), nullptr) << number;
    for (int number : {1, 5, 8, 100}) {
        const Chapters::Chapter* chapter = CampaignHelper::GetChapter(number);
        ASSERT_NE(chapter, nullptr) << number;
        EXPECT_EQ(chapter->Game, ChapterText(number));
        // The same address on the second request shows that the chapter was kept and not built
        // again.
        EXPECT_EQ(CampaignHelper::GetChapter(number), chapter);
    }
    EXPECT_TRUE(CampaignHelper::GetChapterEvents(0).empty());
    EXPECT_TRUE(CampaignHelper::GetChapterEvents(42).empty());
}

// A failed load leaves nothing behind: the slot is not written, and once the file is back the same
// request succeeds.
TEST_F(CampaignHelperTest, AMissingPreparedGameFailsAndIsNotKept) {
    fs::remove(ChapterFile(3));
    EXPECT_THROW(CampaignHelper::GetChapter(3), DataFormatError);
    EXPECT_THROW(CampaignHelper::StartChapter(3), DataFormatError);
    EXPECT_FALSE(settings.Values.contains(CampaignHelper::CampaignSlot));
    Write(3);
    ASSERT_NE(CampaignHelper::GetChapter(3), nullptr);
}

TEST_F(CampaignHelperTest, EveryChapterTellsItsStoryInTheDesignersOrder) {
    // Row number - 1 belongs to the chapter. An id may occur several times, as MOUNTAIN_FOUND does
    // in chapter 2, where several events share one story.
    const std::vector<std::vector<std::string>> ids = {
        {"LEAD_IN", "ROUND_THREE", "LARGE_FIELD", "PORTAL_FOUND"},
        {"LEAD_IN", "ENEMY_FOUND", "MOUNTAIN_FOUND", "MOUNTAIN_FOUND", "MOUNTAIN_FOUND", "GOLDMINE_BUILT",
         "ROUND_FIVE", "ROUND_TEN", "PORTAL_FOUND"},
        {"LEAD_IN", "ENEMY_FOUND", "TENT_BUILT", "ROUND_FIVE", "PORTAL_FOUND"},
        {"LEAD_IN", "ENEMY_FOUND", "STRANDED_CREW_FOUND", "ROUND_FIVE", "PORTAL_FOUND"},
        {"LEAD_IN", "STONE_REACHED", "ENEMY_FOUND_1", "ENEMY_FOUND_2", "ROUND_TEN", "PORTAL_FOUND"},
        {"LEAD_IN", "ENEMY_FOUND_1", "ENEMY_FOUND_2", "PLAIN_CONTROLLED", "ENEMY_WATCHTOWER",
         "ENEMY_WATCHTOWER", "PORT_BUILT", "ROUND_TEN", "STOREHOUSE_BUILT", "PORTAL_FOUND"},
        {"LEAD_IN", "ENEMY_FOUND_1", "ENEMY_FOUND_2", "ROUND_TEN", "PORTAL_FOUND"},
        {"LEAD_IN", "ENEMY_FOUND_1", "ENEMY_FOUND_2", "ENEMY_FOUND_3", "ENEMY_DEFEATED", "ENEMY_DEFEATED",
         "ENEMY_DEFEATED", "PORTAL_FOUND"},
    };
    // Names per chapter, the person's own included: chapter 1 has just that one, chapter 8 has it
    // and three more.
    const std::vector<std::size_t> seats = {1, 2, 2, 2, 3, 3, 3, 4};
    for (int number = 1; number <= 8; ++number) {
        const Chapters::Chapter& chapter = *CampaignHelper::GetChapter(number);
        std::vector<std::string> shownIds;
        for (const auto& event : chapter.Events) {
            shownIds.push_back(event->Id);
            // Each text id directly follows its title id in StringId. A string inserted between
            // the two would break this pairing.
            EXPECT_EQ(ToUnderlying(event->Text), ToUnderlying(event->Title) + 1)
                << number << " " << event->Id;
            EXPECT_EQ(event->HeaderImage, event->Id == "LEAD_IN") << number << " " << event->Id;
        }
        EXPECT_EQ(shownIds, ids[number - 1]) << number;
        EXPECT_EQ(chapter.Events.front()->Image, CampaignHelper::GetChapterImage(number));
        ASSERT_TRUE(chapter.PlayerNames.has_value());
        EXPECT_EQ(chapter.PlayerNames->size(), seats[number - 1]);
        EXPECT_EQ(chapter.PlayerNames->front(), S::CampaignPlayerName);
    }
    const Chapters::Chapter& epilogue = *CampaignHelper::GetChapter(100);
    EXPECT_FALSE(epilogue.PlayerNames.has_value());
    ASSERT_EQ(epilogue.Events.size(), 1u);
    const auto* end = dynamic_cast<const Events::ChapterEndEvent*>(epilogue.Events.front().get());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->X, 12);
    EXPECT_EQ(end->Y, 15);
    // The closing event has no title of its own and keeps the default id.
    EXPECT_EQ(end->Title, S{});
}

// The epilogue is a valid chapter for GetChapter, yet it has neither title nor illustration and is
// answered like an unknown number.
TEST_F(CampaignHelperTest, TitlesAndIllustrationsOnlyForTheStoryChapters) {
    EXPECT_EQ(CampaignHelper::GetChapterTitle(2), UI::Strings::StringProvider::Get(S::CampaignChapter2Title));
    EXPECT_EQ(CampaignHelper::GetChapterTitle(8), UI::Strings::StringProvider::Get(S::CampaignChapter8Title));
    for (int number : {0, 9, 100}) {
        EXPECT_EQ(CampaignHelper::GetChapterTitle(number), "") << number;
        EXPECT_EQ(CampaignHelper::GetChapterImage(number), I::None) << number;
    }
    EXPECT_EQ(CampaignHelper::GetChapterImage(1), I::CampaignChapter1Illustration);
    EXPECT_EQ(CampaignHelper::GetChapterImage(8), I::CampaignChapter8Illustration);
}

TEST_F(CampaignHelperTest, TheUnlockedChapterStartsAtOneAndOnlyRises) {
    EXPECT_EQ(CampaignHelper::GetCurrentUnlockedChapter(), 1);
    // Reading the progress for the first time also stores the starting value; without that, this
    // lookup would give 0.
    EXPECT_EQ(settings.Ints["MaxChapterUnlocked"], 1);
    settings.SetString("MaxChapterUnlocked", "5");  // as an earlier build stored it
    // 3 lies below the stored 5, so nothing is written and the old text form remains.
    CampaignHelper::SetCurrentUnlockedChapter(3);
    EXPECT_EQ(settings.Values["MaxChapterUnlocked"], "5");
    CampaignHelper::SetCurrentUnlockedChapter(5);
    EXPECT_EQ(CampaignHelper::GetCurrentUnlockedChapter(), 5);
    CampaignHelper::SetCurrentUnlockedChapter(6);
    EXPECT_EQ(CampaignHelper::GetCurrentUnlockedChapter(), 6);

    // Replaying an earlier chapter replaces the campaign game and leaves the progress.
    CampaignHelper::StartChapter(2);
    EXPECT_EQ(Slot(), ChapterText(2));
    EXPECT_EQ(CampaignHelper::GetCurrentUnlockedChapter(), 6);
}

TEST_F(CampaignHelperTest, StartingPutsThePreparedGameIntoTheCampaignSlot) {
    settings.Values[CampaignHelper::CampaignSlot] = "an older campaign game";
    CampaignHelper::StartChapter(4);
    EXPECT_EQ(Slot(), ChapterText(4));
    EXPECT_EQ(screen.Calls, (std::vector<std::string>{"LoadGame ActiveGameCampaign"}));

    // An unknown chapter is refused before the slot or the screen is touched, so the running
    // campaign survives the mistake.
    EXPECT_THROW(CampaignHelper::StartChapter(9), std::invalid_argument);
    EXPECT_EQ(Slot(), ChapterText(4));
    EXPECT_EQ(screen.Calls.size(), 1u);
}

TEST_F(CampaignHelperTest, FinishingLeadsToTheNextChapterThenTheEpilogueThenNothing) {
    struct Case {
        int Finished;
        int UnlockedBefore;
        int UnlockedAfter;
        std::vector<std::string> Calls;
        std::string SlotAfter;
    };
    // Finishing 3 with 6 unlocked starts 4 and keeps 6. Finishing 8 starts the epilogue, but the
    // progress stays at 8 because 100 does not count as an unlocked chapter. After the epilogue
    // there is no next game, so the slot keeps its text and FinishGame is called.
    const Case cases[] = {
        {1, 1, 2, {"RemoveBackups ActiveGameCampaign", "LoadGame ActiveGameCampaign"}, ChapterText(2)},
        {7, 7, 8, {"RemoveBackups ActiveGameCampaign", "LoadGame ActiveGameCampaign"}, ChapterText(8)},
        // A replayed early chapter leads on without lowering the progress.
        {3, 6, 6, {"RemoveBackups ActiveGameCampaign", "LoadGame ActiveGameCampaign"}, ChapterText(4)},
        {8, 8, 8, {"RemoveBackups ActiveGameCampaign", "LoadGame ActiveGameCampaign"}, ChapterText(100)},
        {100, 8, 8, {"RemoveBackups ActiveGameCampaign", "FinishGame"}, "running"},
    };
    for (const Case& test : cases) {
        // Both maps are replaced whole, so no case inherits the progress or slot of the one
        // before.
        settings.Values = {{"ActiveGameCampaign", "running"}};
        settings.Ints = {{"MaxChapterUnlocked", test.UnlockedBefore}};
        screen.Calls.clear();
        CampaignHelper::FinishChapter(test.Finished);
        EXPECT_EQ(settings.Ints["MaxChapterUnlocked"], test.UnlockedAfter) << test.Finished;
        // The order matters as well: the backups go before the next game is loaded.
        EXPECT_EQ(screen.Calls, test.Calls) << test.Finished;
        EXPECT_EQ(Slot(), test.SlotAfter) << test.Finished;
    }
}

TEST_F(CampaignHelperTest, SeatNamesComeFromTheChapter) {
    Start({PlayerType::Local, PlayerType::Ai}, GameTypeId::Campaign);
    CampaignHelper::AssignPlayerNames(2);
    const std::string enemy = UI::Strings::StringProvider::Get(S::CampaignChapter2EnemyName);
    EXPECT_EQ(Logic::Game::Info().Players[1].Name, enemy);
    // The name is held twice, in the game's description and on the controller, and both have to
    // change.
    EXPECT_EQ(Logic::Game::Players()[1]->Controller->Name, enemy);
    EXPECT_EQ(Logic::Game::Info().Players[0].Name, UI::Strings::StringProvider::Get(S::CampaignPlayerName));

    // The epilogue keeps the names of its prepared game; more names than seats touch only the seats there
    // are.
    CampaignHelper::AssignPlayerNames(100);
    // Chapter 8 brings four names to a game with two seats, so the last two must be dropped
    // without growing the list.
    CampaignHelper::AssignPlayerNames(8);
    EXPECT_EQ(Logic::Game::Info().Players.size(), 2u);
}

TEST_F(CampaignHelperTest, ChapterTwosMountainStoryShowsForTheFirstMountainTypeOnly) {
    // Connects the story check to the game type's static hooks; TearDown takes it out again.
    StoryEventCheck::Install();
    Start({PlayerType::Local, PlayerType::Ai}, GameTypeId::Campaign);
    auto& type = dynamic_cast<CampaignGameType&>(*Logic::Game::GameType());
    type.Chapter = 2;
    // Marks the earlier stories as told, so the mountain is the next one to appear.
    type.EventsShown = {"LEAD_IN", "ENEMY_FOUND"};
    Player& person = *Logic::Game::Players()[0];
    Logic::Game::SetDisplayPlayer(&person);

    std::vector<TileInfo*> own;
    // Collects tiles the person owns and sees, leaving out the headquarters so that its type is
    // not overwritten below.
    for (TileInfo* tile : Logic::Game::GridController()->Grid()->Tiles())
        if (tile->Owner() == &person && tile->IsVisibleTo(&person) &&
            tile->TileType()->Id != Tiles::TileTypeId::Headquarters)
            own.push_back(tile);
    ASSERT_GE(own.size(), 2u);
    own[0]->SetTileType(&Tiles::TileTypeProvider::Get(Tiles::TileTypeId::MountainGoldUnexplored));
    // Stories are looked for after an action, so changing the tile alone would show nothing.
    type.OnActionExecuted();
    EXPECT_EQ(type.EventsShown.back(), "MOUNTAIN_FOUND");
    EXPECT_TRUE(person.HasResearched(Research::TechnologyId::Geology));
    EXPECT_TRUE(person.HasResearched(Research::TechnologyId::Extraction));
    ASSERT_FALSE(screen.Stories.empty());
    EXPECT_EQ(screen.Stories.back().Title, S::CampaignChapter2MountainFoundTitle);
    EXPECT_EQ(screen.Stories.back().X, own[0]->Column);

    // The second mountain type has an event with the same id. That id is already among the shown
    // ones, so the count must not grow.
    const std::size_t shown = type.EventsShown.size();
    own[1]->SetTileType(&Tiles::TileTypeProvider::Get(Tiles::TileTypeId::MountainStoneUnexplored));
    type.OnActionExecuted();
    EXPECT_EQ(type.EventsShown.size(), shown);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Campaign
