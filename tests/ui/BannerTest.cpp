/*
 * Tests how banners get their looks, from the part values to the colours and pictures on display.
 * A provider turns each part value into a shared item of a particular kind, and three such items
 * form a BannerInfo. BannerDisplay combines that with a player colour into sprites and tints, or
 * refuses it when a part is missing. The palette tests pin the colours that the display tests then
 * refer to by name.
 */
#include <gtest/gtest.h>

#include <set>

#include "ui/UiColors.h"
#include "ui/banners/BannerDisplay.h"
#include "ui/banners/BannerItemProvider.h"

namespace Tremvoll::Kestrune {
namespace {

using UI::BannerDisplay;
using UI::UiColors;
using UI::Icons::IconId;

// The colour is picked by the numeric value, and anything outside 0 to 5 gives opaque black
// instead of reading past the palette. That is why 6 and -1 are cast in deliberately.
TEST(UiColors, PlayerColoursInSeatOrderAndBlackOutsideThem) {
    struct Case {
        int value;
        UI::Color color;
    };
    const Case cases[] = {
        {0, {0.93f, 0.11f, 0.14f, 1}},
        {1, {1, 0.95f, 0, 1}},
        {2, {0.06f, 0.32f, 0.99f, 1}},
        {3, {0.05f, 0.93f, 0, 1}},
        {4, {0.7f, 0, 0.93f, 1}},
        {5, {1, 0.47f, 0, 1}},
        {6, {0, 0, 0, 1}},  // a colour from a damaged save
        {-1, {0, 0, 0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UiColors::MapPlayerColor(static_cast<Logic::PlayerColor>(c.value)), c.color) << c.value;
}

// Channels are floats, so they are compared as bytes. Adding 0.5 before the cast rounds to
// nearest: 0.752 * 255 is 191.76, which a bare cast would cut to 191 but which becomes 192 here.
TEST(UiColors, TextColoursMatchTheirByteValues) {
    const auto bytes = [](const UI::Color& c) {
        return std::array{static_cast<int>(c.R * 255 + 0.5f), static_cast<int>(c.G * 255 + 0.5f),
                          static_cast<int>(c.B * 255 + 0.5f)};
    };
    EXPECT_EQ(bytes(UiColors::WarningColor), (std::array{192, 57, 43}));
    EXPECT_EQ(bytes(UiColors::PositiveColor), (std::array{39, 174, 96}));
    EXPECT_EQ(bytes(UiColors::InactiveColor), (std::array{128, 128, 128}));
}

// Equal size and no repeated part together show that no enumeration member lacks an item. The
// table then samples parts of all three kinds; the None part of each kind has rank 0 and shares
// one picture.
TEST(BannerItemProvider, HoldsEveryPartOfTheEnumerationWithItsKindRankAndPicture) {
    const auto& all = BannerItemProvider::All();
    ASSERT_EQ(all.size(), EnumMemberCount<BannerPart>());
    std::set<BannerPart> parts;
    for (const auto& item : all) {
        // The second value of insert is false when the part is already in the set, which exposes
        // two items with the same part.
        EXPECT_TRUE(parts.insert(item->Part).second) << EnumName(item->Part).value_or("?");
        // Compares addresses, so a lookup must hand out the stored item itself and not an equal
        // one. Callers can keep such pointers without owning them.
        EXPECT_EQ(BannerItemProvider::Get(item->Part), item.get());
        EXPECT_TRUE(IsNamedMember(item->Icon())) << EnumName(item->Part).value_or("?");
    }

    struct Case {
        BannerPart part;
        IconId icon;
        int rank;
    };
    const Case cases[] = {
        {BannerPart::TopNone, IconId::BannerPartNone, 0},
        {BannerPart::TopFlatSilver, IconId::BannerTopFlat, 1},
        {BannerPart::TopTopFlagPointedGold, IconId::BannerTopTopFlagPointed, 8},
        {BannerPart::EmblemNone, IconId::BannerPartNone, 0},
        {BannerPart::EmblemChevronUpDark, IconId::BannerEmblemChevronUp, 5},
        {BannerPart::EmblemStarGold, IconId::BannerEmblemStar, 8},
        {BannerPart::BottomNone, IconId::BannerPartNone, 0},
        {BannerPart::BottomRoundedUp, IconId::BannerBottomRoundedUp, 10},
    };
    for (const auto& c : cases) {
        const BannerItem* item = BannerItemProvider::Get(c.part);
        // Stops the test on a missing item, because the next lines dereference it.
        ASSERT_NE(item, nullptr) << static_cast<int>(c.part);
        EXPECT_EQ(item->Icon(), c.icon) << static_cast<int>(c.part);
        EXPECT_EQ(item->Rank, c.rank) << static_cast<int>(c.part);
    }
}

TEST(BannerItemProvider, TopsAndEmblemsCarryTheMetalOfTheirValue) {
    using P = BannerPart;
    // Metal names the colour, not the picture, so parts that differ only in metal are told apart
    // by this field. A part without a metal carries None.
    const std::pair<P, BannerTopColor> tops[] = {{P::TopPointedWood, BannerTopColor::Wood},
                                                 {P::TopPointedSilver, BannerTopColor::Silver},
                                                 {P::TopTopFlagGold, BannerTopColor::Gold},
                                                 {P::TopNone, BannerTopColor::None}};
    for (const auto& [part, color] : tops) {
        const auto* top = BannerItemProvider::GetAs<BannerTopItem>(part);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->Color, color) << static_cast<int>(part);
    }
    // A flag belongs to the shape: both flag tops have it whatever their metal, the fork top has
    // none.
    EXPECT_TRUE(BannerItemProvider::GetAs<BannerTopItem>(P::TopTopFlagWood)->HasFlag);
    EXPECT_TRUE(BannerItemProvider::GetAs<BannerTopItem>(P::TopTopFlagPointedSilver)->HasFlag);
    EXPECT_FALSE(BannerItemProvider::GetAs<BannerTopItem>(P::TopTopForkGold)->HasFlag);

    const std::pair<P, BannerEmblemColor> emblems[] = {{P::EmblemHeartLight, BannerEmblemColor::Light},
                                                       {P::EmblemHeartDark, BannerEmblemColor::Dark},
                                                       {P::EmblemHeartSilver, BannerEmblemColor::Silver},
                                                       {P::EmblemHeartGold, BannerEmblemColor::Gold}};
    for (const auto& [part, color] : emblems)
        EXPECT_EQ(BannerItemProvider::GetAs<BannerEmblemItem>(part)->Color, color) << static_cast<int>(part);
}

// Part values have gaps, so a number inside the range, such as 115, can still be no part and gives
// null. GetAs also gives null when the part exists but is of another kind, for example a bottom
// asked for as a top.
TEST(BannerItemProvider, UnknownValuesAndWrongKindsGiveNone) {
    EXPECT_EQ(BannerItemProvider::Get(static_cast<BannerPart>(1)), nullptr);
    EXPECT_EQ(BannerItemProvider::Get(static_cast<BannerPart>(115)), nullptr);  // between metals
    EXPECT_EQ(BannerItemProvider::GetAs<BannerTopItem>(BannerPart::BottomFlat), nullptr);
    EXPECT_EQ(BannerItemProvider::GetAs<BannerBottomItem>(BannerPart::EmblemNone), nullptr);
}

// Builds a banner from part values. A value passed in the wrong position turns into a null part,
// which makes the banner incomplete.
BannerInfo Banner(BannerPart top, BannerPart emblem, BannerPart bottom) {
    return {BannerItemProvider::GetAs<BannerTopItem>(top),
            BannerItemProvider::GetAs<BannerEmblemItem>(emblem),
            BannerItemProvider::GetAs<BannerBottomItem>(bottom)};
}

// The player's colour goes to the pennant, the centre and the bottom, while the top and the emblem
// keep their own metal or shade. The same display is set twice, so the second half also shows that
// state from the first banner is replaced.
TEST(BannerDisplay, ThePennantCentreAndBottomTakeThePlayersColour) {
    BannerDisplay display;
    ASSERT_TRUE(
        display.Set(Banner(BannerPart::TopTopFlagGold, BannerPart::EmblemCrownDark, BannerPart::BottomSlant),
                    Logic::PlayerColor::Blue));
    EXPECT_EQ(display.BannerTop.Sprite, IconId::BannerTopTopFlag);
    EXPECT_EQ(display.BannerTop.Tint, UiColors::BannerGold);
    EXPECT_TRUE(display.BannerTopFlag.Shown);
    EXPECT_EQ(display.BannerTopFlag.Sprite, IconId::BannerFlagTop);
    EXPECT_EQ(display.BannerTopFlag.Tint, UiColors::PlayerBlue);
    EXPECT_EQ(display.BannerCenter.Sprite, IconId::BannerFlagCenter);
    EXPECT_EQ(display.BannerCenter.Tint, UiColors::PlayerBlue);
    EXPECT_EQ(display.BannerCenterEmblem.Sprite, IconId::BannerEmblemCrown);
    EXPECT_EQ(display.BannerCenterEmblem.Tint, UiColors::BannerDark);
    EXPECT_EQ(display.BannerBottom.Sprite, IconId::BannerBottomSlant);
    EXPECT_EQ(display.BannerBottom.Tint, UiColors::PlayerBlue);

    ASSERT_TRUE(
        display.Set(Banner(BannerPart::TopFlatWood, BannerPart::EmblemNone, BannerPart::BottomPointedDown),
                    Logic::PlayerColor::Red));
    // The first banner had shown the pennant, so this fails if Set merely shows it and never hides
    // it again.
    EXPECT_FALSE(display.BannerTopFlag.Shown) << "a top without a flag hides the pennant";
    EXPECT_EQ(display.BannerTop.Tint, UiColors::BannerWood);
    // An emblem of None still gets a tint, the black that stands for no colour.
    EXPECT_EQ(display.BannerCenterEmblem.Tint, UiColors::Black);
}

// One null part is enough for Set to return false, and on a display that has drawn nothing yet the
// centre stays hidden.
TEST(BannerDisplay, ABannerWithAMissingPartIsNotDrawn) {
    BannerDisplay display;
    const BannerInfo incomplete{BannerItemProvider::GetAs<BannerTopItem>(BannerPart::TopNone), nullptr,
                                BannerItemProvider::GetAs<BannerBottomItem>(BannerPart::BottomFlat)};
    EXPECT_FALSE(display.Set(incomplete, Logic::PlayerColor::Green));
    EXPECT_FALSE(display.BannerCenter.Shown);
}

// The None values map to black, so a part without a metal or shade has a defined tint.
TEST(BannerDisplay, MetalsAndEmblemColours) {
    EXPECT_EQ(BannerDisplay::MapTopColor(BannerTopColor::Silver), UiColors::BannerSilver);
    EXPECT_EQ(BannerDisplay::MapTopColor(BannerTopColor::None), UiColors::Black);
    EXPECT_EQ(BannerDisplay::MapEmblemColor(BannerEmblemColor::Light), UiColors::BannerLight);
    EXPECT_EQ(BannerDisplay::MapEmblemColor(BannerEmblemColor::Gold), UiColors::BannerGold);
    EXPECT_EQ(BannerDisplay::MapEmblemColor(BannerEmblemColor::None), UiColors::Black);
}

}  // namespace
}  // namespace Tremvoll::Kestrune
