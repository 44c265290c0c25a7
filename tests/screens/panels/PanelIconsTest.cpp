#include "screens/PanelIcons.h"

#include <gtest/gtest.h>

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

// A glyph name the icon font lacks would be drawn as its letters: every name the panels use must be a glyph.
TEST(PanelIcons, TheControlsGlyphsAreGlyphsOfTheIconFont) {
    for (const char* glyph : {"info", "tune", "construction", "shield", "gps_fixed", "sailing", "code", "edit",
                              "first_page", "remove", "add", "last_page", "north", "east", "south", "west",
                              "lightbulb", "swap_horiz", "arrow_forward", "science", "touch_app", "close", "lock",
                              "account_balance", "arrow_upward", "arrow_downward"})
        EXPECT_NE(GlyphSprite(glyph), nullptr) << glyph;
    EXPECT_EQ(GlyphSprite("no_such_glyph"), nullptr);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame
