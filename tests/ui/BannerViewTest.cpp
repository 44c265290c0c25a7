/*
 * Checks that the banner view carries parts and player colour over to real scene elements. One
 * accepted banner fixes the pictures, tints and pennant, then an incomplete one is refused and
 * must leave the earlier look in place.
 */
#include <gtest/gtest.h>

#include "ui/ColorReference.h"
#include "ui/UiColors.h"
#include "ui/UiWorld.h"
#include "ui/banners/BannerItemProvider.h"
#include "ui/banners/BannerView.h"
#include "ui/icons/IconSprites.h"

namespace Tremvoll::Kestrune::UI {
namespace {

TEST(BannerView, ShowsThePartsPicturesInTheirColoursAndLeavesAnIncompleteBannerAlone) {
    Testing::UiWorld ui;
    BannerView& view = BannerView::Build(ui.root);
    const BannerInfo banner{BannerItemProvider::GetAs<BannerTopItem>(BannerPart::TopTopFlagGold),
                            BannerItemProvider::GetAs<BannerEmblemItem>(BannerPart::EmblemStarDark),
                            BannerItemProvider::GetAs<BannerBottomItem>(BannerPart::BottomSlant)};
    ASSERT_TRUE(view.Set(banner, Logic::PlayerColor::Green));
    EXPECT_EQ(view.BannerTop->Picture, Icons::IconSprites::For(Icons::IconId::BannerTopTopFlag));
    // Elements hold their colours as vectors, so palette colours are converted before they are
    // compared.
    EXPECT_EQ(view.BannerTop->Color, ToVec4(UiColors::BannerGold));
    EXPECT_TRUE(view.BannerTopFlag->Object().ActiveSelf());
    EXPECT_EQ(view.BannerTopFlag->Color, ToVec4(UiColors::PlayerGreen));
    EXPECT_EQ(view.BannerCenterEmblem->Color, ToVec4(UiColors::BannerDark));
    EXPECT_EQ(view.BannerBottom->Picture, Icons::IconSprites::For(Icons::IconId::BannerBottomSlant));
    // The copy differs by its null emblem alone, so that must be the reason for the refusal.
    BannerInfo incomplete = banner;
    incomplete.Emblem = nullptr;
    EXPECT_FALSE(view.Set(incomplete, Logic::PlayerColor::Red));
    // Red was asked for with the refused banner. Still finding green shows that nothing was
    // painted before the parts were checked.
    EXPECT_EQ(view.BannerBottom->Color, ToVec4(UiColors::PlayerGreen));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI
