/*
 * Runs Resources against real files: each test starts from a tree that SetUp writes afresh and
 * TearDown deletes. The tests list folders, read text, JSON and images, and try paths that lead
 * outside the root. Absent or refused files come back as an empty result, while files that exist
 * but cannot be parsed throw ResourceError.
 */
#include "engine/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/TestFolder.h"

#include <fstream>

namespace Tremvoll::Kestrune::Engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

struct ResourcesTest : ::testing::Test {
    // Must stay declared before resources, which is built from this path; members are initialised
    // in declaration order.
    fs::path root = Testing::TestFolder("kestrune-resources");
    Resources resources{root};

    void SetUp() override {
        // Clears what a run that ended before TearDown may have left, since extra files would
        // change the listings.
        fs::remove_all(root);
        fs::create_directories(root / "Topics" / "nested");
        // Each file holds its own name, so a read proves which file was opened.
        for (const char* name :
             {"b.json", "B.json", "a.json", "a10.json", "a2.json", "_x.txt", "nested/deep.json"})
            std::ofstream(root / "Topics" / name) << "{\"name\":\"" << name << "\"}";
        std::ofstream(root / "broken.json") << "{";
        std::ofstream(root / "picture.png") << "not a picture";
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(ResourcesTest, AFolderListsItsFilesInOrdinalOrder) {
    // Ordinal order compares character codes: 'B' is 66, '_' is 95 and 'a' is 97, and "a10"
    // precedes "a2" because '1' sorts before '2'. The file under nested is absent because List
    // does not descend.
    EXPECT_THAT(resources.List("Topics"), ElementsAre("Topics/B.json", "Topics/_x.txt", "Topics/a.json",
                                                      "Topics/a10.json", "Topics/a2.json", "Topics/b.json"));
    EXPECT_THAT(resources.List("Topics/", ".txt"), ElementsAre("Topics/_x.txt"));
    EXPECT_TRUE(resources.List("Missing").empty());
}

TEST_F(ResourcesTest, ReadsTextAndJsonByPath) {
    EXPECT_EQ(resources.ReadText("Topics/a.json"), "{\"name\":\"a.json\"}");
    auto json = resources.ReadJson("Topics/nested/deep.json");
    ASSERT_TRUE(json);
    ASSERT_TRUE(json->AsContainer());
    EXPECT_EQ(json->AsContainer()->GetString("name"), "nested/deep.json");
    EXPECT_EQ(resources.ReadText("Topics/none.json"), std::nullopt);
}

TEST_F(ResourcesTest, BrokenAssetsAreTypedErrors) {
    EXPECT_THROW(resources.ReadJson("broken.json"), ResourceError);
    EXPECT_THROW(resources.ReadImage("picture.png"), ResourceError);
}

TEST_F(ResourcesTest, PathsCannotLeaveTheFolder) {
    const std::string outside = root.filename().string() + "-outside.txt";
    // The file really exists, so an empty result means the path was refused, not that nothing was
    // there.
    std::ofstream(root.parent_path() / outside) << "secret";
    const std::string paths[] = {"../" + outside, "Topics/../../" + outside, "/etc/hostname", ""};
    for (const std::string& path : paths) {
        EXPECT_FALSE(resources.Exists(path)) << path;
        EXPECT_EQ(resources.ReadText(path), std::nullopt) << path;
    }
    fs::remove(root.parent_path() / outside);
}

TEST_F(ResourcesTest, ImagesDecodeToRgba) {
    Image image;
    image.Width = 2;
    image.Height = 1;
    // The second pixel is half transparent, so a reader that dropped or premultiplied alpha would
    // fail the comparison.
    image.Pixels = {255, 0, 0, 255, 0, 0, 255, 128};
    ASSERT_TRUE(image.WritePng(root / "two.png"));
    auto read = resources.ReadImage("two.png");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width, 2);
    EXPECT_EQ(read->Pixels, image.Pixels);
    EXPECT_EQ(CountDifferentPixels(image, *read, 0), 0u);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
