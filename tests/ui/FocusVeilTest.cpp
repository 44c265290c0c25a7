/*
 * Tests the veil that darkens and blocks the screen around a focused element, and that places an
 * arrow and a hint beside it. Veiled builds a screen with one target, hands it to the veil and
 * runs a frame; the tests then compare the resulting rectangles in pixels from the lower left.
 * Veil pieces leave a padded hole around the focus, blocker pieces an exact one. Further tests
 * cover when a new layout is due, which labels show, and where touches and button clicks end up.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "ui/UiWorld.h"
#include "ui/controls/buttons/FocusVeil.h"
#include "ui/controls/buttons/RectChangeNotify.h"
#include "ui/look/UiLook.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {
namespace {

using Engine::RectElement;

// A screen with one element to focus, given in pixels from the lower left, and the veil over it.
struct Veiled {
    Engine::ManualClock clock;
    Engine::World world{clock};
    glm::vec2 screen;
    Engine::SceneObject& screenRoot = world.CreateObject("Screen");
    FocusVeil& veil = FocusVeil::Build(world);
    RectElement* target = nullptr;

    explicit Veiled(glm::vec2 size, ScreenRect focus) : screen(size) {
        screenRoot.AddComponent<RectElement>();
        screenRoot.AddComponent<Engine::Canvas>().SetScreenSize(size);
        // The veil has a canvas of its own. Both get the same size, so that a pixel on one is the
        // same pixel on the other.
        veil.Object().Root().GetComponent<Engine::Canvas>()->SetScreenSize(size);
        veil.Object().Root().SetActive(true);
        RectElement& r = Look::AddRect(screenRoot, "Focus", {focus.Width, focus.Height});
        // With anchors and pivot at zero, the anchored position is the lower left corner in
        // pixels, which is how the cases state the focus.
        r.AnchorMin = r.AnchorMax = r.Pivot = glm::vec2(0);
        r.AnchoredPosition = {focus.X, focus.Y};
        target = &r;
        auto& notify = r.Object().AddComponent<RectChangeNotify>();
        // The veil is given the notifier of the element, and through it learns of a later move or
        // resize.
        veil.SetFocusedElements(std::make_shared<std::vector<Engine::Handle<RectChangeNotify>>>(
            std::vector{Engine::HandleOf(notify)}));
        veil.SetDarken(true);
        veil.SetBlock(true);
        veil.SetShowHint(true);
        veil.SetHint("Build a farm here");
        Frame();
    }
    void Frame() {
        clock.Advance(0.05);
        world.Step();
        // The canvases are updated after the step, so that the corners read by a test belong to
        // the layout just made.
        Engine::Canvas::ForceUpdateCanvases(world);
    }
    // A piece's rectangle in screen pixels from the lower left.
    static ScreenRect Of(const RectElement& piece) {
        const auto c = piece.WorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

TEST(FocusVeil, DarkensAndBlocksAroundThePaddedFocus) {
    Veiled v({1280, 720}, {100, 200, 50, 40});
    const auto p = v.veil.Padding;  // 12 all round
    // The pieces reach 200 pixels beyond each screen edge. The left one runs from -200 to 88, the
    // focus edge at 100 less the padding of 12, and is 40 + 24 = 64 high.
    EXPECT_EQ(Veiled::Of(*v.veil.LeftVeil), (ScreenRect{-200, 200.0f - p.bottom, 300.0f - p.left, 40.0f + 24}));
    EXPECT_EQ(Veiled::Of(*v.veil.Center), (ScreenRect{88, 188, 74, 64}));
    const ScreenRect right = Veiled::Of(*v.veil.RightVeil);
    EXPECT_FLOAT_EQ(right.X, 162);
    EXPECT_FLOAT_EQ(right.Right(), 1480);
    // The top piece starts at the padded upper edge, 200 + 40 + 12 = 252, and ends at 720 + 200 =
    // 920. Its width is 1280 plus 200 on either side.
    EXPECT_EQ(Veiled::Of(*v.veil.TopVeil), (ScreenRect{-200, 252, 1680, 720 + 200 - 252.0f}));
    EXPECT_EQ(Veiled::Of(*v.veil.BottomVeil), (ScreenRect{-200, -200, 1680, 388}));
    // Blockers never use the padding.
    EXPECT_EQ(Veiled::Of(*v.veil.LeftBlocker), (ScreenRect{-200, 200, 300, 40}));
    EXPECT_EQ(Veiled::Of(*v.veil.BottomBlocker), (ScreenRect{-200, -200, 1680, 400}));
}

TEST(FocusVeil, AnEmptyFocusDarkensAndBlocksTheWholeScreenWithoutArrow) {
    Veiled v({1280, 720}, {0, 0, 0, 0});
    EXPECT_EQ(Veiled::Of(*v.veil.TopVeil), (ScreenRect{-200, 0, 1680, 920}));
    // The height is zero and not 24, so an empty focus gets no padding. The top piece, starting at
    // 0, covers the whole screen by itself.
    EXPECT_FLOAT_EQ(Veiled::Of(*v.veil.LeftVeil).Height, 0);
    EXPECT_FLOAT_EQ(Veiled::Of(*v.veil.BottomVeil).Height, 200);  // below the screen only
    EXPECT_EQ(Veiled::Of(*v.veil.TopBlocker), (ScreenRect{-200, 0, 1680, 920}));
    EXPECT_FALSE(v.veil.ArrowPanel->Object().ActiveSelf());
}

TEST(FocusVeil, TheArrowStandsBesideTheFocusTowardsTheMiddleOfTheScreen) {
    struct Case {
        glm::vec2 screen;
        ScreenRect focus;
        float x, y, degrees;
        const char* about;
    };
    // The arrow box is 56 pixels wide and stands 20 away from the padded focus. In the first case
    // the focus ends at 200, the padding at 212 and the box starts at 232; its y is the focus
    // middle at 320 less half a box, 28.
    const Case cases[] = {
        {{1280, 720}, {100, 300, 100, 40}, 212 + 20, 320 - 28, 0, "left half: right of it"},
        {{1280, 720}, {900, 300, 100, 40}, 888 - 20 - 56, 320 - 28, 180, "right half: left of it"},
        {{1280, 720}, {590, 300, 100, 40}, 578 - 76, 320 - 28, 180, "centre on the middle counts as right"},
        {{720, 1280}, {300, 100, 100, 40}, 350 - 28, 152 + 20, 90, "portrait, lower half: above it"},
        {{720, 1280}, {300, 900, 100, 40}, 350 - 28, 888 - 76, 270, "portrait, upper half: below it"},
    };
    for (const auto& c : cases) {
        Veiled v(c.screen, c.focus);
        ASSERT_TRUE(v.veil.ArrowPanel->Object().ActiveSelf()) << c.about;
        const ScreenRect box = Veiled::Of(*v.veil.ArrowPanel);
        EXPECT_FLOAT_EQ(box.X, c.x) << c.about;
        EXPECT_FLOAT_EQ(box.Y, c.y) << c.about;
        EXPECT_FLOAT_EQ(box.Width, 56) << c.about;
        // glm::angle gives the size of the turn without its axis, so the cases tell left from
        // right and up from down by 0, 90, 180 and 270. The tolerance absorbs the rounding in the
        // conversion.
        const float angle = glm::degrees(glm::angle(v.veil.ArrowTransform->Object().LocalRotation()));
        EXPECT_NEAR(angle, c.degrees, 0.01) << c.about;
    }
}

TEST(FocusVeil, TheHintKeepsOutOfTheWayOfTheFocus) {
    struct Case {
        glm::vec2 screen;
        ScreenRect focus;
        glm::vec2 hintCentre;  // of the 520 x 200 panel, in screen pixels
        const char* about;
    };
    // The panel is 200 high, so a centre at y 140 leaves 40 pixels below it. In the last case the
    // focus spans 900 to 950, above 66 % of 1280, about 845; a hint at the top centre would span
    // 940 to 1140 and overlap it, so it moves to the middle.
    const Case cases[] = {
        {{1280, 720}, {100, 500, 50, 50}, {640, 140}, "landscape, clear of the bottom band: bottom centre"},
        {{1280, 720}, {0, 0, 0, 0}, {640, 140}, "landscape, no focus: bottom centre"},
        {{1280, 720}, {400, 300, 100, 50}, {1280 - 40 - 260, 140}, "touching the band, left of the middle"},
        {{1280, 720}, {600, 100, 200, 50}, {40 + 260, 140}, "straddling the middle: bottom left"},
        {{720, 1280}, {100, 1150, 100, 50}, {360, 1280 - 140 - 100}, "portrait, top eighth: top centre"},
        {{720, 1280}, {100, 200, 100, 50}, {360, 1140 - 100}, "portrait, wholly below 66 %"},
        {{720, 1280}, {100, 900, 100, 50}, {360, 640}, "portrait, into the band: the middle"},
    };
    for (const auto& c : cases) {
        Veiled v(c.screen, c.focus);
        const ScreenRect hint = Veiled::Of(*v.veil.HintTransform);
        EXPECT_FLOAT_EQ(hint.X + hint.Width / 2, c.hintCentre.x) << c.about;
        EXPECT_FLOAT_EQ(hint.Y + hint.Height / 2, c.hintCentre.y) << c.about;
    }
}

TEST(FocusVeil, LaysOutAgainOnlyWhenSomethingChanged) {
    Veiled v({1280, 720}, {100, 200, 50, 40});
    EXPECT_FALSE(v.veil.IsDirty());
    // Passing the same list, flag and hint again must not ask for a new layout, which keeps
    // repeated calls cheap.
    auto same = v.veil.FocusedElements();
    v.veil.SetFocusedElements(same);
    v.veil.SetDarken(true);
    v.veil.SetHint("Build a farm here");
    EXPECT_FALSE(v.veil.IsDirty());
    // This list has equal content but is a new object. That is enough to mark the veil dirty, so
    // lists are told apart by identity, not by their elements.
    v.veil.SetFocusedElements(std::make_shared<std::vector<Engine::Handle<RectChangeNotify>>>(*same));
    EXPECT_TRUE(v.veil.IsDirty());
    v.Frame();
    EXPECT_FALSE(v.veil.IsDirty());
    // The focused element moving or resizing lays the veil out again.
    v.target->SizeDelta = {80, 40};
    // Two frames are allowed for the new size to reach the veil and be laid out. The centre is
    // then 80 wide plus 12 of padding on each side.
    v.Frame();
    v.Frame();
    EXPECT_FLOAT_EQ(Veiled::Of(*v.veil.Center).Width, 80 + 24);
}

TEST(FocusVeil, ABlankHintOrInstructionHidesItsLabel) {
    Veiled v({1280, 720}, {100, 200, 50, 40});
    // Spaces alone count as blank, so the label is hidden even though the fixture has switched the
    // hint on.
    v.veil.SetHint("   ");
    v.veil.SetInstruction("Tap the field");
    v.Frame();
    EXPECT_FALSE(v.veil.HintText->Object().ActiveSelf());
    EXPECT_TRUE(v.veil.InstructionText->Object().ActiveSelf());
    EXPECT_EQ(v.veil.InstructionText->Text(), "Tap the field");
}

TEST(FocusVeil, OnlyTheFocusTakesTouchesWhileBlocking) {
    Veiled v({1280, 720}, {100, 200, 50, 40});
    // The focus centre is 100 + 25 = 125 across and 200 + 20 = 220 up. A null result there shows
    // that the blockers leave the hole open.
    auto& router = Engine::PointerRouter::Of(v.world);
    // Pixels from the top left: the focus centre, and a point beside it.
    EXPECT_EQ(router.Raycast({125, 720 - 220}), nullptr);  // the focus has no picture of its own here
    EXPECT_NE(router.Raycast({400, 720 - 220}), nullptr);  // swallowed by a blocker
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons

namespace Tremvoll::Kestrune::UI::Controls::Buttons {
namespace {

// Takes the place of the guide and notes the order of the clicks. It uninstalls itself on
// destruction, so a later test does not reach it.
struct GuideSpy final : GuideHintListener {
    std::vector<std::string> calls;
    GuideSpy() { GuideHintListener::Install(this); }
    ~GuideSpy() override { GuideHintListener::Install(nullptr); }
    void HandleGuideHintContinueButtonClick() override { calls.push_back("continue"); }
    void HandleGuideHintSkipButtonClick() override { calls.push_back("skip"); }
};

TEST(GuideHint, TheVeilsHintButtonsReachTheGuide) {
    GuideSpy guide;
    // With the focus up at y 500, the hint and its buttons stay at the bottom centre, clear of it.
    Veiled v({1280, 720}, {100, 500, 50, 40});
    v.veil.SetShowHintButton(true);
    v.veil.SetHintButtonLabel("Continue");
    v.veil.SetShowSkipButton(true);
    v.veil.SetSkipButtonLabel("Skip");
    v.Frame();
    auto& router = Engine::PointerRouter::Of(v.world);
    for (auto* button : {v.veil.HintButton.Get(), v.veil.SkipButton.Get()}) {
        const auto c = button->GetComponent<RectElement>()->WorldCorners();
        // The corners count y upwards and the pointer counts it from the top, hence the
        // subtraction from 720.
        const glm::vec2 at{(c[0].x + c[2].x) / 2, 720 - (c[0].y + c[2].y) / 2};
        router.Press(0, at);
        router.Release(0, at);
    }
    // The calls follow the order of the loop, so this also shows that each button reaches its own
    // handler and is clicked once.
    EXPECT_EQ(guide.calls, (std::vector<std::string>{"continue", "skip"}));
    EXPECT_EQ(v.veil.HintButtonText->Text(), "Continue");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
