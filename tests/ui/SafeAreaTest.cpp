/*
 * Tests how the usable part of the screen is found and applied: corner radii are turned into
 * insets, the insets shrink the safe area, and the scalers set anchors from the result. The pure
 * calculations are called directly with numbers. The scalers themselves run in a small world whose
 * screen comes from a static source under the fixture's control, and they react to a change of
 * screen when the world steps.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectElement.h"
#include "ui/safearea/CanvasSafeAreaScaler.h"
#include "ui/safearea/RoundedCornersHelperAndroid.h"
#include "ui/safearea/Scalers.h"

namespace Tremvoll::Kestrune::UI {
namespace {

using PlatformSpecific::Android::RoundedCornersHelperAndroid;
using PlatformSpecific::Android::RoundedCornersInfo;

TEST(RoundedCorners, OffAndroidAndBelowApiLevel31TheCornersAreUnknown) {
    const auto desktop = RoundedCornersHelperAndroid::ForPlatform("Linux", false, -1);
    EXPECT_FALSE(desktop.IsAvailable);
    EXPECT_EQ(desktop.UnavailableReason, "platform not android (Linux)");
    EXPECT_EQ(RoundedCornersHelperAndroid::ForPlatform("Android", true, 30).UnavailableReason,
              "api level below 31 (30)");
    // This asks the platform the test really runs on, so the expected reason holds on Linux.
    EXPECT_EQ(RoundedCornersHelperAndroid::GetRoundedCornersInfo().UnavailableReason,
              "platform not android (Linux)");

    // Radii of zero are known values: the info is available and merely says that nothing is round.
    const auto square = RoundedCornersHelperAndroid::FromRadii(0, 0, 0, 0);
    EXPECT_TRUE(square.IsAvailable);
    EXPECT_FALSE(square.HasRoundedCorners);
    const auto round = RoundedCornersHelperAndroid::FromRadii(100, 90, 80, 70);  // tl, tr, br, bl
    EXPECT_TRUE(round.HasRoundedCorners);
    // Each side takes the larger radius of its two corners: left is the larger of 100 and 70,
    // right of 90 and 80, top of 100 and 90, bottom of 80 and 70.
    EXPECT_EQ((std::array{round.LeftRadius, round.RightRadius, round.TopRadius, round.BottomRadius}),
              (std::array{100, 90, 100, 80}));
}

TEST(CanvasSafeAreaScaler, TheCornersPullTheSafeAreaInAlongTheLongSideOnly) {
    RoundedCornersInfo corners;
    corners.IsAvailable = corners.HasRoundedCorners = true;
    corners.LeftRadius = corners.RightRadius = 100;
    corners.TopRadius = 100;
    corners.BottomRadius = 80;
    struct Case {
        glm::vec2 Screen;
        glm::vec4 SafeArea;
        glm::vec4 Fitted;
    };
    // Rectangles are x, y, width, height, with y from the bottom. The factor 0.3 turns the radii
    // 100 and 80 into insets of 30 and 24. An inset is measured from the screen edge and not added
    // to the notch, so in the second case 90 already exceeds 30 on the left, while the right edge
    // moves from 2400 to 2370. In the third, 40 and 2360 already lie within 30 and 2370.
    const Case cases[] = {
        // Portrait, the whole height: from y = 24 up to H - 30.
        {{1080, 2400}, {0, 0, 1080, 2400}, {0, 24, 1080, 2400 - 30 - 24}},
        // Landscape with a notch on the left: x0 stays 90, x1 becomes W - 30.
        {{2400, 1080}, {90, 0, 2310, 1080}, {90, 0, 2400 - 30 - 90, 1080}},
        // Landscape inside the corners already: unchanged.
        {{2400, 1080}, {40, 0, 2320, 1080}, {40, 0, 2320, 1080}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CanvasSafeAreaScaler::FitToCorners(test.SafeArea, corners, test.Screen, 0.3f), test.Fitted)
            << test.Screen.x;
    // A default info has no known corners, so the safe area passes through as it is.
    RoundedCornersInfo unknown;
    EXPECT_EQ(CanvasSafeAreaScaler::FitToCorners({0, 0, 800, 600}, unknown, {800, 600}, 0.3f),
              glm::vec4(0, 0, 800, 600));
}

// Puts made-up screen facts behind the scalers and counts the change events. The tests alter
// screen_ and step the world to let the scalers notice.
class SafeAreaWorld : public ::testing::Test {
  protected:
    SafeAreaWorld() {
        // The remembered screen is static; one left by an earlier test would look like a change in
        // the first step.
        CanvasSafeAreaScaler::ResetScreenMemory();
        CanvasSafeAreaScaler::SetScreenSource([this] { return screen_; });
        CanvasSafeAreaScaler::SetCornersSource([] { return RoundedCornersInfo{}; });
        subscription_ = CanvasSafeAreaScaler::OnResolutionOrOrientationChanged().Subscribe([this] { ++changes_; });
    }
    ~SafeAreaWorld() override {
        // The sources outlive the fixture and this one holds its address, so they are cleared
        // before the members go.
        CanvasSafeAreaScaler::SetScreenSource(nullptr);
        CanvasSafeAreaScaler::SetCornersSource(nullptr);
    }
    // Returns the inner rectangle, whose anchors the scaler sets, and not the canvas root. The
    // child is added before the scaler, so it is there for the scaler to find.
    Engine::RectElement& AddCanvas(const std::string& name) {
        Engine::SceneObject& root = world_.CreateObject(name);
        root.AddComponent<Engine::Canvas>().SetScreenSize(screen_.Resolution);
        root.AddComponent<Engine::RectElement>();
        Engine::RectElement& safe = root.AddChild("SafeArea").AddComponent<Engine::RectElement>();
        root.AddComponent<CanvasSafeAreaScaler>();
        return safe;
    }
    void Resize(glm::vec2 size, glm::vec4 safe) {
        screen_.Resolution = size;
        screen_.SafeArea = safe;
        for (auto* scaler : CanvasSafeAreaScaler::Helpers())
            scaler->Object().GetComponent<Engine::Canvas>()->SetScreenSize(size);
        Engine::Canvas::ForceUpdateCanvases(world_);
    }

    Engine::ManualClock clock_;
    Engine::World world_{clock_};
    ScreenFacts screen_{{800, 600}, {0, 0, 800, 600}, ScreenOrientation::Landscape, false};
    int changes_ = 0;
    // Declared last and so destroyed first, while the counter its callback writes to still exists.
    Subscription subscription_;
};

TEST_F(SafeAreaWorld, OnlyASafeAreaChangeRefitsEveryScalerAndAResizeRaisesTheEvent) {
    screen_.SafeArea = {80, 0, 720, 600};
    Engine::RectElement& first = AddCanvas("First");
    Engine::RectElement& second = AddCanvas("Second");
    world_.Step();
    Engine::Canvas::ForceUpdateCanvases(world_);
    ASSERT_EQ(CanvasSafeAreaScaler::Helpers().size(), 2u);
    // The safe area starts at 80 of 800.
    EXPECT_FLOAT_EQ(first.AnchorMin.x, 0.1f);
    EXPECT_FLOAT_EQ(second.AnchorMin.x, 0.1f);
    EXPECT_EQ(changes_, 0);

    // A new resolution with the same safe area: the event, no refit.
    Resize({1000, 600}, {80, 0, 720, 600});
    world_.Step();
    EXPECT_EQ(changes_, 1);
    // A refit would have given 80 / 1000 = 0.08, so the old 0.1 shows that none took place.
    EXPECT_FLOAT_EQ(first.AnchorMin.x, 0.1f);

    // A new safe area refits both, in list order.
    Resize({1000, 600}, {0, 0, 1000, 600});
    world_.Step();
    EXPECT_FLOAT_EQ(first.AnchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(second.AnchorMax.x, 1.0f);
    // The resolution was 1000 by 600 before as well, so the event is not raised again.
    EXPECT_EQ(changes_, 1);

    // The parent of the inner rectangle is the canvas root, which carries the scaler; the step
    // then takes it off the list.
    first.Object().Parent()->Destroy();
    world_.Step();
    EXPECT_EQ(CanvasSafeAreaScaler::Helpers().size(), 1u);
}

TEST(Scalers, BackgroundsCoverAndContentTakesTheRoomLeft) {
    using Assets::Scripts::UI::BackgroundScaler;
    // A picture of ratio 2 is wider than the 16:9 area, so the height of 900 stays and the width
    // grows to 900 * 2 = 1800. In the line below, ratio 1 in a 9:16 area gives 1600 by 1600.
    EXPECT_EQ(BackgroundScaler::CoverSize({1600, 900}, 2.0f, 16.0f / 9.0f), glm::vec2(1800, 900));
    EXPECT_EQ(BackgroundScaler::CoverSize({900, 1600}, 1.0f, 9.0f / 16.0f), glm::vec2(1600, 1600));
    // Little content: as high as it needs; more than the room: the room.
    EXPECT_EQ(ContentScaler::ContentHeight(1000, 200, 300, 40), 340.0f);
    EXPECT_EQ(ContentScaler::ContentHeight(1000, 200, 2000, 40), 780.0f);
    // The 200 already exceed the 100 there are, and the height stops at 0 instead of going
    // negative.
    EXPECT_EQ(ContentScaler::ContentHeight(100, 200, 300, 40), 0.0f);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI
