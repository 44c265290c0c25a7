/*
 * Checks the sound files on disk against the ids and recipes that refer to them. File names are
 * derived from the id's name or from a recipe's clip, and IsOgg then looks at the start and the
 * size of the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ids/AudioId.h"
#include "ui/sounds/SoundScapes.h"

namespace Tremvoll::Kestrune::UI::Sounds {
namespace {

// An Ogg file begins with its capture pattern.
bool IsOgg(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // The stream is tested first: if the file is missing or shorter than four bytes the read
    // fails, and file_size, which throws for a missing file, is not reached.
    return in && std::string(magic, 4) == "OggS" && std::filesystem::file_size(file) > 200;
}

const std::filesystem::path Assets = KESTRUNE_ASSETS_DIR;

TEST(SoundAssets, EverySoundIdHasItsClipAndNoMusicAndNoneHaveNone) {
    for (const auto& [id, name] : EnumTable<Audio::AudioId>::Members) {
        const auto file = Assets / "Sounds" / (std::string(name) + ".ogg");
        // These two ids stand for silence, so here a file that does exist is the error.
        if (id == Audio::AudioId::None || id == Audio::AudioId::NoMusic) {
            EXPECT_FALSE(std::filesystem::exists(file)) << name << " must stay silent";
            continue;
        }
        EXPECT_TRUE(IsOgg(file)) << file << " is missing or no Ogg file: scripts/make-sounds writes it";
    }
}

TEST(SoundAssets, EveryClipOfTheThreeScapesExists) {
    ASSERT_EQ(SoundScapes::Recipes().size(), 3u);
    for (const ScapeRecipe& recipe : SoundScapes::Recipes()) {
        EXPECT_TRUE(IsOgg(Assets / SoundScapes::ClipPath(recipe.Bed))) << recipe.Bed;
        ASSERT_FALSE(recipe.Calls.empty());
        for (const auto& clip : recipe.Calls) EXPECT_TRUE(IsOgg(Assets / SoundScapes::ClipPath(clip))) << clip;
        // The delays must span a real range; equal values fail too.
        EXPECT_LT(recipe.MinDelay, recipe.MaxDelay);
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Sounds
