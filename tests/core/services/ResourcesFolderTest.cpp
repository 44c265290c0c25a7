/*
 * Tests listing and reading files below ResourcesFolder, whose path is one setting for the whole
 * process. The fixture builds a small folder tree on disk, points the setting at it, and undoes
 * both after each test.
 */
#include "core/services/ResourcesFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune {
namespace {

class ResourcesFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ctest runs each case as its own process, side by side: one folder per case.
        root_ = std::filesystem::path(::testing::TempDir()) /
                (std::string("resources-folder-") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An interrupted run may have left its folder behind. Removing one that does not exist is
        // no error.
        std::filesystem::remove_all(root_);
        // The folders have to exist before the files are written, because std::ofstream creates
        // none.
        std::filesystem::create_directories(root_ / "Kind" / "Nested");
        for (const char* name : {"b.json", "a.json", "c.txt", "Nested/d.json"})
            std::ofstream(root_ / "Kind" / name) << "{}";
        ResourcesFolder::SetPath(root_);
    }
    void TearDown() override {
        ResourcesFolder::ResetPath();
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
};

TEST_F(ResourcesFolderTest, ListsTheFilesOfOneFolderByName) {
    // b.json is written before a.json, so the order expected here is not that of creation. The
    // paths are relative to the resources folder, the form ReadText takes.
    const std::vector<std::filesystem::path> expected{"Kind/a.json", "Kind/b.json"};
    EXPECT_EQ(ResourcesFolder::List("Kind", ".json"), expected);  // neither other kinds nor subfolders
    EXPECT_TRUE(ResourcesFolder::List("Missing", ".json").empty());
}

TEST_F(ResourcesFolderTest, ReadsTextAndNamesAFileItCannotRead) {
    EXPECT_EQ(ResourcesFolder::ReadText("Kind/a.json"), "{}");
    try {
        ResourcesFolder::ReadText("Kind/none.json");
        FAIL() << "no error";
    } catch (const DataFormatError& error) {
        EXPECT_NE(std::string(error.what()).find("Kind/none.json"), std::string::npos) << error.what();
    }
}

TEST_F(ResourcesFolderTest, ResetGoesBackToTheDefaultFolder) {
    ResourcesFolder::ResetPath();
    // Compares only with the test's own folder, so the test does not depend on where the default
    // lies.
    EXPECT_NE(ResourcesFolder::Path(), root_);
}

}  // namespace
}  // namespace Tremvoll::Kestrune
