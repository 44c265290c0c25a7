/*
 * Checks the show, hide, fade and highlight tweens against a fake clock stepped in small frames. A
 * case starts a tween, runs a number of frames, and compares scale, opacity or callbacks just
 * before and just after the expected end. The frame counts stay clear of the exact end time where
 * they can, so rounding in the summed steps does not decide the result. Cases with a missing
 * object run no frames, so their callbacks must come at once or not at all.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/OpacityGroup.h"
#include "ui/UiWorld.h"
#include "ui/dialogs/TweenHelper.h"

namespace Tremvoll::Kestrune::UI::Dialogs {
namespace {

using Testing::UiWorld;

TEST(TweenHelper, AMissingObjectNeverStallsAClosingButNeverFakesAnOpening) {
    int calls = 0;
    TweenHelper::Appear(nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TweenHelper::Appear3d(nullptr, 0, [&] { ++calls; }), -1);
    EXPECT_EQ(calls, 0);
    // The half-second delay is skipped too: no clock exists here, yet the callback has already run
    // at the next line.
    TweenHelper::Disappear(nullptr, 0.5f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TweenHelper::Disappear3d(nullptr, 0, [&] { ++calls; }), -1);
    EXPECT_EQ(calls, 2);

    UiWorld ui;
    Engine::SceneObject& doomed = ui.root.AddChild("Doomed");
    // A destroyed object counts as missing, although the pointer to it is not null.
    doomed.Destroy();
    TweenHelper::Disappear(&doomed, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
}

TEST(TweenHelper, AppearGrowsFromNothingInAFifthOfASecondAndDisappearShrinksAfterItsDelay) {
    UiWorld ui;
    Engine::SceneObject& panel = ui.root.AddChild("Panel");
    panel.SetLocalScale({0.5f, 0.5f, 1});
    bool appeared = false, gone = false;
    TweenHelper::Appear(&panel, [&] { appeared = true; });
    EXPECT_EQ(panel.LocalScale(), glm::vec3(0, 0, 1));
    // Three frames make 0.15 s, short of the 0.2 s growth; two more make 0.25 s and pass its end.
    // The target is full scale, not the 0.5 set before.
    ui.Frames(3, 0.05);
    EXPECT_FALSE(appeared);
    ui.Frames(2, 0.05);
    EXPECT_TRUE(appeared);
    EXPECT_EQ(panel.LocalScale(), glm::vec3(1, 1, 1));
    TweenHelper::Disappear(&panel, 0.3f, [&] { gone = true; });
    ui.Frames(6, 0.05);
    EXPECT_EQ(panel.LocalScale(), glm::vec3(1, 1, 1));  // still in its delay
    // The total is now 0.45 s, which leaves at most 0.15 s for shrinking after the 0.3 s delay.
    ui.Frames(3, 0.05);
    EXPECT_TRUE(gone);
    EXPECT_EQ(panel.LocalScale(), glm::vec3(0, 0, 1));
}

TEST(TweenHelper, FadeInStartsFromTransparentEvenWhenFullyVisible) {
    UiWorld ui;
    Engine::SceneObject& backdrop = ui.root.AddChild("Backdrop");
    auto& group = backdrop.AddComponent<Engine::OpacityGroup>();
    group.Alpha = 1;
    TweenHelper::FadeIn(&backdrop);
    EXPECT_FLOAT_EQ(group.Alpha, 0);
    ui.Frames(5, 0.05);
    EXPECT_FLOAT_EQ(group.Alpha, 1);
    TweenHelper::FadeOut(&backdrop);
    ui.Frames(3, 0.05);
    EXPECT_FLOAT_EQ(group.Alpha, 0);
    Engine::SceneObject& bare = ui.root.AddChild("Bare");
    TweenHelper::FadeIn(&bare);  // no group: nothing to fade
}

TEST(TweenHelper, HighlightsPopUpInWavesByTheStepDelay) {
    UiWorld ui;
    Engine::SceneObject& near = ui.root.AddChild("Near");
    Engine::SceneObject& far = ui.root.AddChild("Far");
    const int nearId = TweenHelper::Appear3d(&near, TweenHelper::StepDelay * 0);
    const int farId = TweenHelper::Appear3d(&far, TweenHelper::StepDelay * 5);
    // A started tween has a positive id, which sets it apart from the -1 given for a missing
    // object.
    EXPECT_GT(nearId, 0);
    EXPECT_NE(nearId, farId);
    ui.Frames(5, 0.04);  // 0.2 s: the near one is done, the far one just starts
    EXPECT_EQ(near.LocalScale(), glm::vec3(1));
    EXPECT_EQ(far.LocalScale(), glm::vec3(0));
    // Eleven frames make 0.44 s, enough for the far one's delay and its growth.
    ui.Frames(6, 0.04);
    EXPECT_EQ(far.LocalScale(), glm::vec3(1));
    EXPECT_FALSE(Engine::Tweens::Of(ui.world).IsRunning(farId));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Dialogs
