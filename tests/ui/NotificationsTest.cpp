/*
 * Drives the queue of notifications, the panel that shows them, the feedback effects and the
 * self-deleting animation objects through simulated frames. A notification goes from the manager's
 * queue to the display, which has its text looked up by id and formatted and then puts it on the
 * panel for a limited time. The text service, the feedback service and the option for effects are
 * global state, so the tests install or change them and set them back afterwards.
 */
#include <gtest/gtest.h>

#include "core/services/FeedbackManager.h"
#include "engine/Camera.h"
#include "core/services/Options.h"
#include "core/services/StringProvider.h"
#include "engine/ui/TextLabel.h"
#include "ui/UiWorld.h"
#include "ui/notifications/Feedback.h"
#include "ui/notifications/Notifications.h"

namespace Tremvoll::Kestrune {
namespace {

using UI::Strings::StringId;
using UI::Testing::UiWorld;

// Texts by id for the test, so that a broken translation can be fed in.
struct Texts final : UI::Strings::TextService {
    std::map<StringId, std::string> texts;
    // The provider keeps a pointer to this object, so the destructor has to take it out again
    // before the object is gone.
    Texts() { UI::Strings::StringProvider::Install(this); }
    ~Texts() override { UI::Strings::StringProvider::Install(nullptr); }
    std::optional<std::string> Find(StringId id) const override {
        const auto found = texts.find(id);
        // An unknown id is reported as no text, which differs from an id whose text is empty.
        if (found == texts.end()) return std::nullopt;
        return found->second;
    }
};

// Wires up the pieces by hand: manager, panel and display are created in member order inside the
// world declared first, and the constructor then gives the display its panel.
struct Toasts {
    UiWorld ui;
    Texts texts;
    NotificationManager& manager = ui.world.CreateObject("Managers").AddComponent<NotificationManager>();
    NotificationPanel& panel = NotificationPanel::Build(ui.root);
    NotificationDisplay& display = ui.root.AddComponent<NotificationDisplay>();
    Toasts() { display.Panel = Engine::HandleOf(panel); }
    // The label may still hold the last text while the panel is hidden, so an inactive panel
    // counts as showing nothing.
    std::string Shown() const { return panel.Object().ActiveSelf() ? panel.Text->Text() : ""; }
};

TEST(NotificationDisplay, ShowsQueuedToastsOneAfterAnotherEachForAboutTwoSecondsAndAThird) {
    Toasts t;
    t.texts.texts[StringId(30000)] = "{0} asks to be your friend";
    for (const char* name : {"Ada", "Bo", "Cy"}) t.manager.AddNotification({StringId(30000), {name}});
    std::vector<std::string> seen;
    // 80 frames of 0.1 s make 8 s. Three toasts of about 2.33 s need 7 s, which leaves time for
    // the queue to empty and the last one to go.
    for (int frame = 0; frame < 80; ++frame) {
        t.ui.Frame(0.1);
        const std::string shown = t.Shown();
        // Notes a text only when it differs from the one noted last, so a toast that stays up for
        // many frames appears once and the gaps between toasts are skipped.
        if (!shown.empty() && (seen.empty() || seen.back() != shown)) seen.push_back(shown);
        // Frames count from 0, so 21 of them have run by now.
        if (frame == 20) {
            EXPECT_EQ(t.Shown(), "Ada asks to be your friend");  // 2.1 s: still the first
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Ada asks to be your friend", "Bo asks to be your friend",
                                              "Cy asks to be your friend"}));
    EXPECT_FALSE(t.manager.HasNotification());
    EXPECT_FALSE(t.display.IsDisplayingNotification());
}

TEST(NotificationDisplay, ATextThatDoesNotFormatShowsAsItStandsAndTheQueueGoesOn) {
    Toasts t;
    t.texts.texts[StringId(32000)] = "{0} moved in {1}";  // one argument too many
    t.texts.texts[StringId(32005)] = "Your turn against {0}";
    t.manager.AddNotification({StringId(32000), {"Ada"}});
    t.manager.AddNotification({StringId(32005), {"Bo"}});
    t.ui.Frame();
    EXPECT_EQ(t.Shown(), "{0} moved in {1}");
    // Long enough for the first toast to end and short enough for the second to be still up.
    t.ui.Frames(30);
    EXPECT_EQ(t.Shown(), "Your turn against Bo");
}

TEST(NotificationDisplay, CreatedWithItsQueueShowsWhatIsAdded) {
    Engine::ManualClock clock;
    Engine::World world{clock};
    Texts texts;
    texts.texts[StringId(30005)] = "{0} accepted";
    // Here Create has to supply both the panel and the queue; the bare world contains neither.
    NotificationDisplay& display = NotificationDisplay::Create(world);
    ASSERT_TRUE(NotificationManager::Instance());
    NotificationManager::Instance()->AddNotification({UI::Icons::IconId::NotificationOnline, StringId(30005), {"Bo"}});
    // The clock moves first, so that the step sees 0.1 s gone by.
    clock.Advance(0.1);
    world.Step();
    EXPECT_TRUE(display.IsDisplayingNotification());
    EXPECT_EQ(display.Panel->Text->Text(), "Bo accepted");
}

TEST(NotificationPanel, FormatsNumberedArgumentsWithTheNamesMarkupNeutralised) {
    struct Case {
        std::string text;
        std::vector<std::string> parameters;
        std::string shown;
    };
    // In a parameter, an invisible word joiner goes in behind each "<", so the tag is no longer
    // read as markup but looks the same to the player. A line break becomes a space, and a text
    // with a stray brace comes back unchanged.
    const Case cases[] = {
        {"{1} and {0}", {"a", "b"}, "b and a"},
        {"{0} wins", {"<b>Eve</b>"}, "<\u2060b>Eve<\u2060/b> wins"},
        {"{0}", {"two\nlines"}, "two lines"},
        {"unbalanced {", {}, "unbalanced {"},
    };
    for (const auto& c : cases) EXPECT_EQ(NotificationPanel::Format(c.text, c.parameters), c.shown) << c.text;
}

TEST(FeedbackPlayers, PlayTheEffectOfAnIdOnlyWhileFeedbackEffectsAreOn) {
    UiWorld ui;
    Engine::SceneObject& o = ui.world.CreateObject("Feedback");
    // The object sleeps until its player is assigned, so the component is complete when activation
    // reaches it.
    o.SetActive(false);
    auto& effect = o.AddComponent<FeedbackEffect>();
    auto& players = o.AddComponent<FeedbackPlayers>();
    players.PlaceBuildingFeedback = Engine::HandleOf(effect);
    o.SetActive(true);
    // The option is shared by the whole process, so its value is kept and put back at the end. The
    // checks in between are EXPECT, which carry on after a failure and so do not skip that.
    const bool before = Options::ShowFeedbackEffects();
    Options::SetShowFeedbackEffects(false);
    FeedbackManager::PlayFeedback(FeedbackId::PlaceBuilding);
    EXPECT_EQ(effect.PlayCount(), 0);
    Options::SetShowFeedbackEffects(true);
    FeedbackManager::PlayFeedback(FeedbackId::PlaceBuilding);
    EXPECT_EQ(effect.PlayCount(), 1);
    FeedbackManager::PlayFeedback(static_cast<FeedbackId>(7));  // no player: nothing
    EXPECT_EQ(effect.PlayCount(), 1);
    Options::SetShowFeedbackEffects(before);
    o.Destroy();
    // Destruction is carried out by the frame, and only then can the service have left its slot.
    ui.Frame();
    EXPECT_FALSE(ServiceSlot<FeedbackService>::IsInstalled());
}

TEST(FeedbackEffect, ShakesTheMainCameraForItsDurationAndPutsItBack) {
    UiWorld ui;
    Engine::SceneObject& cameraObject = ui.world.CreateObject("Camera");
    cameraObject.SetLocalPosition({3, 10, -4});
    cameraObject.AddComponent<Engine::Camera>().IsMain = true;
    auto& effect = ui.world.CreateObject("Feedback").AddComponent<FeedbackEffect>();
    effect.Play();
    ui.Frame(0.05);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_NE(cameraObject.LocalPosition(), glm::vec3(3, 10, -4));
    // Six more frames bring the total to 0.35 s, by which time the shake must be over.
    ui.Frames(6, 0.05);
    EXPECT_FALSE(effect.IsPlaying());
    // An exact comparison: the camera must get its stored position back, as undoing offsets one by
    // one could leave rounding errors.
    EXPECT_EQ(cameraObject.LocalPosition(), glm::vec3(3, 10, -4));
}

TEST(DeleteOnAnimComplete, GoesOnceEveryListedAnimationCompletedOnce) {
    struct Case {
        std::vector<int> completions;  // indexes of the animations that complete, in order
        int animations;
        bool destroyed;
    };
    const Case cases[] = {
        {{0, 0}, 2, false},  // one animation twice is not both
        {{0, 1}, 2, true},
        {{}, 0, false},  // an empty list never completes
    };
    for (const auto& c : cases) {
        UiWorld ui;
        Engine::SceneObject& effect = ui.root.AddChild("Effect");
        // The list of animations is filled while the object is inactive, so that activation finds
        // all of them.
        effect.SetActive(false);
        std::vector<AnimComplete*> animations;
        for (int i = 0; i < c.animations; ++i)
            animations.push_back(&effect.AddChild("Clip").AddComponent<AnimComplete>());
        auto& deleter = effect.AddComponent<DeleteOnAnimComplete>();
        for (auto* a : animations) deleter.Animations.push_back(Engine::HandleOf(*a));
        effect.SetActive(true);
        for (int i : c.completions) animations[static_cast<std::size_t>(i)]->Complete();
        // Destroying only marks the object here. No frame runs after it, so the reference can
        // still be read.
        EXPECT_EQ(effect.IsMarkedForDestruction(), c.destroyed);
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune
