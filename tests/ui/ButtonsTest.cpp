/*
 * Drives the button controls through a simulated world: pointer presses, fixed frame times and
 * direct setters go in, and listener counts, played sounds, label texts and colours are read back.
 * Most interaction tests build a button with shared counters, lay it out and then press at its
 * centre. A test sound service records what is played in order. Long presses depend on the frame
 * time added up while the pointer is down, so the number of frames decides the outcome.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/services/AudioManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "ui/UiColors.h"
#include "ui/controls/ButtonLongPress.h"
#include "ui/controls/buttons/Badge.h"
#include "ui/controls/buttons/Bouncer.h"
#include "ui/controls/buttons/ResourceActionButton.h"
#include "ui/controls/buttons/ResourceAmountDisplay.h"
#include "ui/controls/buttons/TextButton.h"
#include "ui/look/UiLook.h"
#include "ui/UiWorld.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {
namespace {

using Audio::AudioId;
using Engine::RectElement;
using Logic::ResourcesAmount;
using Testing::UiWorld;

// The effects played, in order.
struct HeardSounds final : Audio::AudioService {
    std::vector<AudioId> played;
    // Installs itself globally and takes itself out again on destruction, so a later test cannot
    // reach a dead recorder.
    HeardSounds() { Audio::AudioManager::Install(this); }
    ~HeardSounds() override { Audio::AudioManager::Install(nullptr); }
    void PlayEffect(AudioId id) override { played.push_back(id); }
};

struct Counts {
    int presses = 0, longPresses = 0;
};

// The two sounds differ so that the recorded list shows which event played. The listeners refer to
// the caller's counters, which must stay alive while input is simulated. The forced layout gives
// the button its final rectangle before a test asks for its centre.
TextButton& Button(UiWorld& ui, Counts& counts) {
    TextButton& button = Look::AddTextButton(ui.root, "Attack");
    button.PressSound = AudioId::MenuButtonClick;
    button.LongPressSound = AudioId::MenuActionClick;
    button.Press.AddListener([&] { ++counts.presses; });
    button.LongPress.AddListener([&] { ++counts.longPresses; });
    Engine::Canvas::ForceUpdateCanvases(ui.world);
    return button;
}

// The threshold is one second and has to be exceeded: 4 frames of 0.25 s make exactly 1.0 and fire
// nothing, 5 make 1.25 and fire. Holding for 12 frames still fires once. A long press does not
// swallow the click, so lifting over the button counts as a press as well.
TEST(UiButton, ALongPressFiresOnceOnTheFirstFrameAfterTheThresholdAndTheClickStillFollows) {
    struct Case {
        int heldFrames;  // of 0.25 s each
        bool releasedOver;
        int longPresses, presses;
        const char* about;
    };
    const Case cases[] = {
        {4, true, 0, 1, "held exactly one second: no long press"},
        {5, true, 1, 1, "the first frame after the second fires it, the lift still clicks"},
        {12, true, 1, 1, "holding on fires nothing more"},
        {3, false, 0, 0, "sliding off before the threshold fires neither"},
    };
    for (const auto& c : cases) {
        UiWorld ui;
        Counts counts;
        HeardSounds sounds;
        TextButton& button = Button(ui, counts);
        const glm::vec2 at = ui.Centre(*button.Object().GetComponent<RectElement>());
        ui.Pointer().Press(0, at);
        ui.Frames(c.heldFrames, 0.25);
        // The point (1, 1) lies off the button, so lifting there ends the hold without a click.
        ui.Pointer().Release(0, c.releasedOver ? at : glm::vec2(1, 1));
        ui.Frame(0.25);
        EXPECT_EQ(counts.longPresses, c.longPresses) << c.about;
        EXPECT_EQ(counts.presses, c.presses) << c.about;
        // Expected sounds are built in the order of events, long press before click. The 5-frame
        // case gives MenuActionClick and then MenuButtonClick; the 3-frame case gives an empty
        // list.
        std::vector<AudioId> expected(c.longPresses, AudioId::MenuActionClick);
        expected.insert(expected.end(), c.presses, AudioId::MenuButtonClick);
        EXPECT_EQ(sounds.played, expected) << c.about;
    }
}

// Press is separate from the toolkit button's OnClick. Being non-interactable silences the toolkit
// click and hides the border and underlay, but Press still fires, so listeners that must not act
// on a disabled button have to check for that themselves.
TEST(UiButton, PressesEvenWhenNotInteractableWhileTheToolkitButtonDoesNotClick) {
    UiWorld ui;
    Counts counts;
    TextButton& button = Button(ui, counts);
    int toolkitClicks = 0;
    button.ButtonComponent()->OnClick.AddListener([&] { ++toolkitClicks; });
    button.SetIsInteractable(false);
    ui.Tap(*button.Object().GetComponent<RectElement>());
    EXPECT_EQ(counts.presses, 1);
    EXPECT_EQ(toolkitClicks, 0);
    EXPECT_FALSE(button.BorderElement->Object().ActiveSelf());
    EXPECT_FALSE(button.UnderlayElement->Object().ActiveSelf());
}

// SetIsInteractable leaves the label colour alone; the alpha of 0.33 is applied when the text is
// next set. Code that disables a button without changing its text therefore sees the label at full
// strength.
TEST(UiButton, ANonInteractableLabelDimsOnlyAtItsNextTextChange) {
    UiWorld ui;
    Counts counts;
    TextButton& button = Button(ui, counts);
    button.SetIsInteractable(false);
    EXPECT_FLOAT_EQ(button.TextElement->Color.a, 1.0f);  // the look of the scene stands
    button.SetText("Retreat");
    EXPECT_FLOAT_EQ(button.TextElement->Color.a, 0.33f);
    EXPECT_EQ(button.TextElement->Text(), "Retreat");
}

// The cut counts characters, so three Chinese characters survive whole although they take nine
// bytes. A new button's badge text is "!", and "12345" is shown as "123".
TEST(Badge, ShowsTheFirstThreeCharacters) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"abcd", "abc"}, {"ab", "ab"}, {"", ""}, {"!", "!"},
        {"第一二三", "第一二"},  // characters, not bytes
    };
    for (const auto& c : cases) EXPECT_EQ(Badge::Shown(c.text), c.shown) << c.text;
    UiWorld ui;
    Counts counts;
    TextButton& button = Button(ui, counts);
    EXPECT_EQ(button.BadgeText(), "!");
    button.SetBadgeText("12345");
    button.SetShowBadge(true);
    EXPECT_TRUE(button.BadgeElement->Object().ActiveSelf());
    EXPECT_EQ(button.BadgeElement->TextElement->Text(), "123");
}

// Each amount is judged on its own against the stock. With cost 5, 5, 5, 0 and stock 10, 3, 5, 0,
// wood lacks 2 and gets the warning colour, stone is exactly covered and stays normal, and gold is
// hidden because its cost is zero. The panel itself is hidden when all four costs are zero.
TEST(ResourceActionButton, ShowsEachNonZeroCostColouredAgainstTheStock) {
    struct Case {
        ResourcesAmount cost, stock;
        // food, wood, stone, gold: the shown text, empty for hidden, and the colour
        std::vector<std::pair<std::string, Color>> shown;
        bool panelShown;
        const char* about;
    };
    const Color normal = UiColors::NormalColor, warn = UiColors::WarningColor, gain = UiColors::PositiveColor;
    const Case cases[] = {
        {{5, 5, 5, 0}, {10, 3, 5, 0}, {{"5", normal}, {"5", warn}, {"5", normal}, {"", normal}}, true,
         "wood short, stone exactly enough, gold hidden"},
        {{0, -4, 0, 0}, {0, 0, 0, 0}, {{"", normal}, {"+4", gain}, {"", normal}, {"", normal}}, true,
         "a negative cost is a gain, never insufficient"},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {{"", normal}, {"", normal}, {"", normal}, {"", normal}}, false,
         "no cost hides the amounts"},
    };
    for (const auto& c : cases) {
        UiWorld ui;
        ResourceActionButton& button = Look::AddResourceActionButton(ui.root);
        button.SetAvailable(c.stock);
        button.SetCost(c.cost);
        EXPECT_EQ(button.ResourceAmountsPanel->ActiveSelf(), c.panelShown) << c.about;
        ASSERT_EQ(button.ResourceAmountDisplays.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            ResourceAmountDisplay& display = *button.ResourceAmountDisplays[i];
            const auto& [text, color] = c.shown[i];
            EXPECT_EQ(display.Object().ActiveSelf(), !text.empty()) << c.about << " #" << i;
            // A hidden amount has no text or colour worth checking, since its label may hold
            // anything.
            if (text.empty()) continue;
            EXPECT_EQ(display.TextElement->Text(), text) << c.about;
            EXPECT_EQ(display.TextElement->Color, ToVec4(color)) << c.about;
        }
    }
}

// Text written straight to the label serves as a marker, because a repaint would overwrite it. It
// survives setting an equal cost and an equal stock, then disappears once the action really
// changes.
TEST(ResourceActionButton, AnEqualCostOrStockDoesNotRepaint) {
    UiWorld ui;
    ResourceActionButton& button = Look::AddResourceActionButton(ui.root);
    button.SetCost({1, 2, 3, 4});
    button.TextElement->SetText("painted by hand");
    button.SetCost({1, 2, 3, 4});
    button.SetAvailable(button.Available());
    EXPECT_EQ(button.TextElement->Text(), "painted by hand");
    button.SetAction(InGame::Actions::BuildActionDisplayType::Upgrade);
    EXPECT_NE(button.TextElement->Text(), "painted by hand");
}

// Numbers beyond either end of the verbs, here 6 and -1, give an empty string, so a bad value
// yields a blank label.
TEST(ActionDisplayHelper, GivesTheVerbTextAndNothingForAValueOutsideTheVerbs) {
    using InGame::Actions::ActionDisplayHelper;
    using InGame::Actions::BuildActionDisplayType;
    EXPECT_EQ(ActionDisplayHelper::GetBuildActionDisplayString(static_cast<BuildActionDisplayType>(6)), "");
    EXPECT_EQ(ActionDisplayHelper::GetBuildActionDisplayString(static_cast<BuildActionDisplayType>(-1)), "");
    EXPECT_NE(ActionDisplayHelper::GetBuildActionDisplayString(BuildActionDisplayType::PromoteRepeatedly), "");
}

// The standalone component follows the same rule as the text button: 4 frames of 0.25 s only reach
// the one-second threshold, 5 pass it and 9 do not fire again.
TEST(ButtonLongPress, FiresAfterTheThresholdOnceAndNotWhenLiftedBefore) {
    for (const auto& [frames, expected] : std::vector<std::pair<int, int>>{{4, 0}, {5, 1}, {9, 1}}) {
        UiWorld ui;
        RectElement& rect = Look::AddRect(ui.root, "Tab", {100, 40});
        Look::AddImage(rect, nullptr, {1, 1, 1, 1});
        auto& longPress = rect.Object().AddComponent<ButtonLongPress>();
        int fired = 0;
        longPress.onLongPress.AddListener([&] { ++fired; });
        Engine::Canvas::ForceUpdateCanvases(ui.world);
        ui.Pointer().Press(0, ui.Centre(rect));
        ui.Frames(frames, 0.25);
        ui.Pointer().Release(0, ui.Centre(rect));
        // Another full second after the lift shows that releasing stops the timer; a timer left
        // running would make the 4-frame case fire here.
        ui.Frames(4, 0.25);
        EXPECT_EQ(fired, expected) << frames;
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons

namespace Tremvoll::Kestrune::UI::Controls::Buttons {
namespace {

// Instantiating must redirect the element pointers to the copy's own children. If they still
// pointed into the template, setting the copy's text would rename the original and disabling the
// copy would disable the template.
TEST(UiButton, ACopyOfATemplatePaintsAndPressesItsOwnElements) {
    UiWorld ui;
    Engine::SceneObject& holder = ui.root.AddChild("Templates");
    // The template sits under an inactive holder, while its copy is placed under the root, where
    // the tap can reach it.
    holder.SetActive(false);
    TextButton& original = Look::AddTextButton(holder, "Row");
    Engine::SceneObject& copyObject = Engine::SceneObject::Instantiate(original.Object(), &ui.root);
    auto* copy = copyObject.GetComponent<TextButton>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->TextElement->Object().IsDescendantOf(copyObject));
    EXPECT_TRUE(copy->BadgeElement->Object().IsDescendantOf(copyObject));
    copy->SetText("Copy");
    EXPECT_EQ(original.TextElement->Text(), "Row");
    int presses = 0;
    copy->Press.AddListener([&] { ++presses; });
    ui.Tap(*copyObject.GetComponent<RectElement>());
    EXPECT_EQ(presses, 1);
    copy->SetIsInteractable(false);
    EXPECT_FALSE(copy->ButtonComponent()->Interactable());
    EXPECT_TRUE(original.ButtonComponent()->Interactable());
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons


namespace Tremvoll::Kestrune::UI::Controls::Buttons {
namespace {

TEST(Bouncer, BobsBetweenItsEndsWithoutEndAfterStoppingTheObjectsOtherTweens) {
    UiWorld ui;
    Engine::SceneObject& mark = ui.root.AddChild("Mark");
    // The object stays inactive while the component is added, so the bouncing starts with the
    // activation below, after the other tween is already running.
    mark.SetActive(false);
    auto& tweens = Engine::Tweens::Of(ui.world);
    // The id is kept because asking whether the object is tweening would later be true for the
    // bounce as well.
    const int other = tweens.Scale(mark, glm::vec3(2), 5).Id();
    mark.AddComponent<Bouncer>();
    mark.SetActive(true);
    EXPECT_FALSE(tweens.IsRunning(other));
    // Both start values lie outside the bounce range of -5 to 0, so an object that never moves
    // cannot pass as one that reached both ends.
    float lowest = 1, highest = -10;
    for (int i = 0; i < 40; ++i) {
        ui.Frame(0.05);
        lowest = std::min(lowest, mark.LocalPosition().x);
        highest = std::max(highest, mark.LocalPosition().x);
    }
    // The lower end gets a wide tolerance since positions are sampled every 0.05 s and may step
    // past the turning point.
    EXPECT_NEAR(lowest, -5, 0.5);
    EXPECT_NEAR(highest, 0, 0.01);
    EXPECT_TRUE(tweens.IsTweening(mark));  // two seconds on, still bobbing
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons

namespace Tremvoll::Kestrune::UI::Controls::Buttons {
namespace {

// The preferred width is 120 unless growth is allowed and the label needs more. Together the two
// width checks pin the other cases to exactly 120, and the height stays 40 throughout.
TEST(TextButton, GrowsWiderThanItsLayoutWidthOnlyForALongLabelWhenAllowed) {
    struct Case {
        std::string text;
        bool allowGrow;
        bool wider;
    };
    const Case cases[] = {
        {"OK", true, false},
        {"Continue the campaign with the next chapter", true, true},
        {"Continue the campaign with the next chapter", false, false},
    };
    for (const auto& c : cases) {
        UiWorld ui;
        TextButton& button = Look::AddTextButton(ui.root, c.text);
        button.AllowWidthGrow = c.allowGrow;
        EXPECT_EQ(button.PreferredWidth() > 120.0f, c.wider) << c.text;
        EXPECT_GE(button.PreferredWidth(), 120.0f);
        EXPECT_FLOAT_EQ(button.PreferredHeight(), 40.0f);
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
