/*
 * Checks that the icon lookups give real and distinct pictures: for the ids of the IconId table,
 * for player colours, for an unknown id and for the sprite names used inside texts. A picture
 * counts as present when enough of its pixels have a fourth channel above zero, which Inked
 * measures. The lookups are static and go through whichever provider is current, and one test puts
 * its own provider in front for a while.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/ids/IconIdFormulas.h"
#include "ui/icons/IconAtlas.h"
#include "ui/icons/IconSprites.h"

namespace Tremvoll::Kestrune::UI::Icons {
namespace {

// The share of a sprite's pixels that are drawn at all.
float Inked(const Engine::Sprite& sprite) {
    int inked = 0;
    // Rect is x, y, width and height in texture pixels. Of a 10 by 10 rectangle with 4 drawn
    // pixels the share is 0.04, which the strict comparisons below still reject.
    const int w = static_cast<int>(sprite.Rect.z), h = static_cast<int>(sprite.Rect.w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (sprite.Texture->At(static_cast<int>(sprite.Rect.x) + x, static_cast<int>(sprite.Rect.y) + y)[3] > 0)
                ++inked;
    return static_cast<float>(inked) / static_cast<float>(w * h);
}

TEST(IconAtlas, EveryIconIdHasAPictureOfItsOwnAndNoneFallsBackToTheDefault) {
    ASSERT_TRUE(IconAtlas::Get().HasFont()) << IconAtlas::FontFile << " is missing: scripts/setup installs it";
    const auto fallback = IconSprites::Named("Default");
    ASSERT_TRUE(fallback);
    // Compares sprites by address, so two ids that were given the same sprite object collide at
    // the insert.
    std::set<const Engine::Sprite*> seen;
    for (const auto& [id, name] : EnumTable<IconId>::Members) {
        const auto sprite = IconSprites::For(id);
        if (id == IconId::None) {
            EXPECT_FALSE(sprite);
            continue;
        }
        ASSERT_TRUE(sprite) << name;
        EXPECT_NE(sprite, fallback) << name << " shows the default picture";
        EXPECT_TRUE(seen.insert(sprite.get()).second) << name << " shares a picture";
        // The empty banner part is meant to draw nothing; every other picture is drawn.
        if (id == IconId::BannerPartNone)
            EXPECT_EQ(Inked(*sprite), 0.0f);
        else
            EXPECT_GT(Inked(*sprite), 0.04f) << name << " is (nearly) empty";
    }
}

TEST(IconAtlas, TheProviderFindsThePicturesOfTheRenamedFieldsAndThePlayerColours) {
    EXPECT_EQ(IconSprites::For(IconId::TileGuardtower), IconSprites::Named("TileGuardtower"));
    EXPECT_EQ(IconSprites::For(IconId::TileFortress), IconSprites::Named("TileFortress"));
    // Index 5 still has a colour and 6 gives nothing, whereas an unknown icon id gives the default
    // picture.
    EXPECT_EQ(IconSprites::ForPlayerColor(5), IconSprites::For(IconId::PlayerColorBrown));
    EXPECT_FALSE(IconSprites::ForPlayerColor(6));
    EXPECT_EQ(IconSprites::For(static_cast<IconId>(12345)), IconSprites::Named("Default"));
}

TEST(IconAtlas, TheAtlasProviderComesBackAfterAScenesOwnProviderWentAway) {
    {
        // The block ends this provider's life before the last lookup, which must then reach the
        // atlas again.
        IconProvider own;
        own.Default = "Default";
        EXPECT_EQ(IconSprites::For(IconId::TileFarm), IconSprites::Named("Default"));  // its field is empty
    }
    EXPECT_EQ(IconSprites::For(IconId::TileFarm), IconSprites::Named("TileFarm"));
}

TEST(IconAtlas, EverySpriteNameOfTheTextsIsOnTheInlineSheet) {
    const auto sheet = IconSprites::InlineSprites();
    for (const char* name : {"food", "wood", "stone", "gold", "round", "population", "troops"}) {
        ASSERT_TRUE(sheet->contains(name)) << name;
        EXPECT_GT(Inked(*sheet->at(name)), 0.04f) << name;
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Icons
