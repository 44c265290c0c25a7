/*
 * Checks how a label measures text, breaks it into lines and splits rich text into pieces.
 * Expected widths are measured with the same font set that the label uses, so the tests do not
 * depend on which fonts a machine has. Lines flattens a layout into strings for comparison, and
 * the last test lets a layout group set the label's width.
 */
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include "engine/FontSet.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiFixture.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

using Testing::UiFixture;

struct TextLabelTest : ::testing::Test {
    UiFixture ui;
    RectElement& rect = ui.Add(ui.root, "Text", {0, 0}, {1000, 100});
    TextLabel& label = rect.Object().AddComponent<TextLabel>();
    FontSet& fonts = TextLabel::Fonts(ui.world);

    void SetUp() override {
        // Without a font there are no widths to compare, so the test is skipped instead of
        // failing. A skip in SetUp also keeps the test body from running.
        if (!fonts.Usable()) GTEST_SKIP() << "no fonts installed";
        label.FontSize = 20;
    }
    float Width(const std::string& text, bool bold = false, int size = 20) {
        return static_cast<float>(fonts.Measure(text, size, bold).x);
    }
    // Joins the pieces of each line, with a mark in place of a picture. A width of 0 sets no
    // limit, so lines then end only at line breaks in the text.
    std::vector<std::string> Lines(float width) {
        std::vector<std::string> out;
        for (const auto& line : label.Layout(width)) {
            std::string s;
            for (const auto& p : line.Pieces) s += p.Picture ? "[pic]" : p.Text;
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(TextLabelTest, MeasuresWithoutAGpuAndWrapsWordsAtTheWidth) {
    label.SetText("alpha beta gamma");
    EXPECT_NEAR(label.PreferredWidth(),
                Width("alpha") + Width(" ") + Width("beta") + Width(" ") + Width("gamma"), 1.0f);
    // The 2 extra pixels absorb rounding between measuring the text whole and in pieces, and are
    // too few for another word.
    const float two = Width("alpha beta") + 2;
    EXPECT_EQ(Lines(two), (std::vector<std::string>{"alpha beta", "gamma"}));
    EXPECT_EQ(Lines(1), (std::vector<std::string>{"alpha", "beta", "gamma"}))
        << "a word wider than the line stays whole";
    label.SetText("one\ntwo");
    EXPECT_EQ(Lines(0), (std::vector<std::string>{"one", "two"}));
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 2 * label.LineHeight());
    label.WordWrap = false;
    label.SetText("alpha beta gamma");
    // Far narrower than the text, so a height of one line shows that wrapping is really off.
    rect.SizeDelta.x = 10;
    EXPECT_FLOAT_EQ(label.PreferredHeight(), label.LineHeight());
}

TEST_F(TextLabelTest, BoldSmallCapsAndInlineSpritesFromTheRichTextSubset) {
    auto sheet = std::make_shared<SpriteSheet>();
    auto food = std::make_shared<Sprite>();
    // Twice as wide as high, which is where the factor 2 in the expected picture width comes from.
    food->Rect = {0, 0, 32, 16};
    (*sheet)["food"] = food;
    label.InlineSprites = sheet;
    label.SetText("<b>Bold</b> <smallcaps>Turn</smallcaps> <sprite name=food> <sprite name=unknown><i>");
    const auto lines = label.Layout(0);
    ASSERT_EQ(lines.size(), 1u);
    const auto& p = lines[0].Pieces;
    // Stops the test here if pieces are missing, because the reads below index into the vector.
    ASSERT_GE(p.size(), 7u);
    EXPECT_EQ(p[0].Text, "Bold");
    EXPECT_TRUE(p[0].Bold);
    EXPECT_NEAR(p[0].Width, Width("Bold", true), 0.01f);
    EXPECT_FALSE(p[1].Bold);
    EXPECT_EQ(p[2].Text, "T");
    EXPECT_EQ(p[2].Size, 20);
    EXPECT_EQ(p[3].Text, "URN") << "lower case as smaller capitals";
    // Small capitals are set at 0.8 of the label's size: 20 becomes 16.
    EXPECT_EQ(p[3].Size, 16);
    EXPECT_EQ(p[5].Picture, food);
    EXPECT_FLOAT_EQ(p[5].Width, 2 * label.LineHeight()) << "as high as a line, in the sprite's aspect";
    EXPECT_EQ(p.back().Text, "<i>") << "unknown tags stay as text, unknown sprites vanish";
    // With rich text off, the tags are ordinary characters and show up in the line.
    label.RichText = false;
    EXPECT_EQ(Lines(0)[0].substr(0, 8), "<b>Bold<");
}

TEST_F(TextLabelTest, ChineseBreaksBetweenAnyTwoCharactersAndUsesTheSecondFont) {
    label.SetText("你好世界");
    const float one = Width("你");
    EXPECT_GT(one, 0);
    // There are no spaces to break at. Room for two characters and one pixel more splits the four
    // evenly, as the characters share one width.
    EXPECT_EQ(Lines(one * 2 + 1), (std::vector<std::string>{"你好", "世界"}));
    label.SetText("• ± ∞");
    EXPECT_EQ(Lines(0).size(), 1u);
}

TEST_F(TextLabelTest, AColumnMeasuresWrappedTextAtItsFinalWidth) {
    RectElement& column = ui.Add(ui.root, "Column", {0, 0}, {0, 0});
    VerticalLayoutGroup& group = column.Object().AddComponent<VerticalLayoutGroup>();
    group.ChildForceExpandHeight = false;
    rect.Object().SetParent(&column.Object(), false);
    label.SetText("alpha beta gamma");
    // Fits the first two words but not the third, so the label needs two lines. Its height depends
    // on its width, so the width has to be settled first.
    column.SizeDelta = {Width("alpha beta") + 2, 500};
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(rect.Size().x, column.Size().x);
    EXPECT_FLOAT_EQ(rect.Size().y, 2 * label.LineHeight());
    // Axis 1 is the height. The column has no padding and one child, so it asks for exactly the
    // label's two lines.
    EXPECT_FLOAT_EQ(LayoutUtility::PreferredSize(column.Object(), 1), 2 * label.LineHeight());
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
