/*
 * Checks how TopicProvider turns the JSON files of the Topics folder into topics, first with the
 * regular resources and then with small folders written for one test. The path and the loaded
 * topics are static state, so a change of folder takes effect only together with a Reset.
 * Tear-down undoes both before it deletes the temporary folder.
 */
#include "campaign/TopicProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/services/CatalogueError.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::Logic::Tutorial {
namespace {

namespace fs = std::filesystem;

class TopicProviderTest : public testing::Test {
  protected:
    void TearDown() override {
        ResourcesFolder::ResetPath();
        TopicProvider::Reset();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // Names the folder after the running test, so tests do not share files. It is emptied first
    // because one test may call this repeatedly, and files left from the previous case would be
    // read along with the new ones.
    void UseTopics(std::initializer_list<std::pair<const char*, const char*>> files) {
        folder_ =
            fs::temp_directory_path() /
            ("kestrune-topics-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Topics");
        for (const auto& [name, text] : files) std::ofstream(folder_ / "Topics" / name) << text;
        ResourcesFolder::SetPath(folder_);
        TopicProvider::Reset();
    }

  private:
    fs::path folder_;
};

// Walks the enum table, so a topic added to TopicId without an asset fails here. None is left out
// because it has no topic and yields null.
TEST_F(TopicProviderTest, EveryTopicHasAnAssetWithTexts) {
    TopicProvider::Reset();
    for (const auto& [id, name] : EnumTable<TopicId>::Members) {
        if (id == TopicId::None) continue;
        const Topic* topic = TopicProvider::Get(id);
        ASSERT_NE(topic, nullptr) << name;
        EXPECT_EQ(topic->Id, id);
        EXPECT_FALSE(topic->Items.empty()) << name;
        for (const TopicItem& item : topic->Items) EXPECT_NE(ToUnderlying(item.Text), 0) << name;
    }
    EXPECT_EQ(TopicProvider::Get(TopicId::None), nullptr);
    const Topic* farm = TopicProvider::Get(TopicId::ActionBuildGrainfield);
    EXPECT_EQ(farm->Items.front().Graphic, UI::Icons::IconId::TutorialBuildGrainfield);
}

// A picture key missing from an item reads as None, and a topic that no file describes yields null
// instead of an error.
TEST_F(TopicProviderTest, ReadsItemsInOrderWithOptionalPictures) {
    UseTopics({{"Farm.json", R"({"Id": "ActionBuildFarm", "Items": [
                  {"Icon": "ActionBuildFarm", "Text": "TutorialActionBuildFarm"},
                  {"Text": "TutorialEndTurn", "Graphic": "TutorialTerritory"}]})"}});
    const Topic* topic = TopicProvider::Get(TopicId::ActionBuildFarm);
    ASSERT_NE(topic, nullptr);
    ASSERT_EQ(topic->Items.size(), 2u);
    EXPECT_EQ(topic->Items[0].Icon, UI::Icons::IconId::ActionBuildFarm);
    EXPECT_EQ(topic->Items[0].Graphic, UI::Icons::IconId::None);
    EXPECT_EQ(topic->Items[1].Icon, UI::Icons::IconId::None);
    EXPECT_EQ(topic->Items[1].Text, UI::Strings::StringId::TutorialEndTurn);
    EXPECT_EQ(topic->Items[1].Graphic, UI::Icons::IconId::TutorialTerritory);
    EXPECT_EQ(TopicProvider::Get(TopicId::EndTurn), nullptr);
}

// The cases are an id used by two files, the id None, an item without text, an unknown key and an
// unknown topic name. Asking for EndTurn throws even where the faulty file names another topic, so
// one bad file spoils the whole load.
TEST_F(TopicProviderTest, RefusesFaultyTopics) {
    const std::initializer_list<std::pair<const char*, const char*>> cases[] = {
        {{"A.json", R"({"Id": "EndTurn"})"}, {"B.json", R"({"Id": "EndTurn"})"}},
        {{"A.json", R"({"Id": "None"})"}},
        {{"A.json", R"({"Id": "EndTurn", "Items": [{"Icon": "EndTurn"}]})"}},
        {{"A.json", R"({"Id": "EndTurn", "Items": [{"Text": "TutorialEndTurn", "Picture": "EndTurn"}]})"}},
        {{"A.json", R"({"Id": "NoSuchTopic"})"}},
    };
    for (const auto& files : cases) {
        UseTopics(files);
        EXPECT_THROW(TopicProvider::Get(TopicId::EndTurn), CatalogueError) << files.begin()->second;
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Tutorial
