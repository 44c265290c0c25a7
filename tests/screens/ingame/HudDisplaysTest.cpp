/*
 * Checks how the in-game bar turns numbers into text and colour for resources, population and
 * rounds. Every display is a plain object: an Update method takes the numbers, and the tests read
 * the public text, colour and visibility fields afterwards. ResourcePanel passes one set of
 * amounts on to several ResourceDisplays.
 */
#include "screens/ingame/HudDisplays.h"

#include <gtest/gtest.h>

#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

using Resources::ResourceDisplay;

TEST(ResourceDisplay, AmountsShortenToThousandsAndStopAt99k) {
    struct Case {
        int amount;
        const char* shown;
    };
    // From 1000 to 9999 one decimal is kept and the rest is cut: 1999 is 1.9k, not 2.0k. From
    // 10000 the decimal goes, and beyond the limit the text stays at 99k.
    const Case cases[] = {
        {999, "999"},      {1000, "1.0k"},   {1050, "1.0k"},  // truncated, never rounded up
        {1999, "1.9k"},    {9999, "9.9k"},   {10000, "10k"},  {99999, "99k"},
        {100000, "99k"},   // clamped to the display limit
        {-1500, "-1500"},  // debts are written whole
        {0, "0"},
    };
    for (const Case& c : cases) {
        ResourceDisplay display;
        display.UpdateResource(c.amount, 0);
        EXPECT_EQ(display.AmountText, c.shown) << c.amount;
    }
    EXPECT_EQ(ResourceDisplay::FormatResourceString(250000), "99k");
}

TEST(ResourceDisplay, GainsCarryTheirSignAndColour) {
    struct Case {
        int gain;
        const char* shown;
        Color color;
    };
    // No change is written with a plus-minus sign in the normal colour, so even a zero gain has a
    // text.
    const Case cases[] = {
        {0, "\u00b10", UiColors::NormalColor},
        {-4, "-4", UiColors::WarningColor},
        {12, "+12", UiColors::PositiveColor},
    };
    for (const Case& c : cases) {
        ResourceDisplay display;
        display.UpdateResource(5, c.gain);
        EXPECT_EQ(display.GainText, c.shown) << c.gain;
        EXPECT_EQ(display.GainColor, c.color) << c.gain;
    }
}

TEST(ResourcePanel, APanelWithoutADisplaySkipsThatResource) {
    Resources::ResourcePanel panel;
    // The stone amount of 3 is still passed in, but its display must keep its empty text, and the
    // resources around it must be filled as usual.
    panel.HasStone = false;
    panel.UpdateResources({.Food = 1, .Wood = 2, .Stone = 3, .Gold = 4}, {});
    EXPECT_EQ(panel.Food.AmountText, "1");
    EXPECT_EQ(panel.Wood.AmountText, "2");
    EXPECT_EQ(panel.Gold.AmountText, "4");
    EXPECT_EQ(panel.Stone.AmountText, "");
}

TEST(PopulationDisplay, ColourComparesWithTheLimitAndANegativeLimitIsUnbounded) {
    struct Case {
        int population, max;
        Color color;
        const char* maxText;
    };
    // Above the limit warns, below it is positive, and exactly at it is normal. In the last row -1
    // is written as infinity, while the colour still compares the raw numbers: 3 is greater than
    // -1, hence the warning colour.
    const Case cases[] = {
        {12, 10, UiColors::WarningColor, "/ 10"},
        {8, 10, UiColors::PositiveColor, "/ 10"},
        {10, 10, UiColors::NormalColor, "/ 10"},
        {3, -1, UiColors::WarningColor, "/ \u221e"},
    };
    for (const Case& c : cases) {
        PopulationDisplay display;
        display.UpdatePopulation(c.population, c.max);
        EXPECT_EQ(display.PopulationText, std::to_string(c.population));
        EXPECT_EQ(display.PopulationColor, c.color) << c.population << "/" << c.max;
        EXPECT_EQ(display.MaxPopulationText, c.maxText);
    }
}

TEST(RoundsDisplay, TheLimitShowsOnlyWhenThereIsOne) {
    // One display is updated twice, which shows that the limit also appears after having been
    // hidden.
    RoundsDisplay display;
    display.UpdateRounds(7, -1);
    EXPECT_EQ(display.RoundText, "7");
    EXPECT_FALSE(display.MaxRoundsShown);
    EXPECT_EQ(display.MaxRoundsText, "");
    display.UpdateRounds(7, 100);
    EXPECT_TRUE(display.MaxRoundsShown);
    EXPECT_EQ(display.MaxRoundsText, "/ 100");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame
