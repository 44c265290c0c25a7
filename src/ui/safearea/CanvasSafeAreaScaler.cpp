/*
 * Keeps the anchors of a canvas's safe area child in step with the screen. Every live scaler
 * registers in a shared list, and the one at its front compares the screen with remembered values
 * each frame. Those values are static, so they outlast any single scaler and the watch can pass to
 * the next in the list. Fitting takes the safe area, pulls it in from the corners and turns it
 * into fractions of the canvas.
 */
#include "ui/safearea/CanvasSafeAreaScaler.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Tremvoll::Kestrune::UI {

namespace {

// A function-local static exists from its first use, so a source can be set before any scaler is
// created. An empty function means the default is used.
std::function<ScreenFacts()>& ScreenSource() {
    static std::function<ScreenFacts()> source;
    return source;
}

std::function<PlatformSpecific::Android::RoundedCornersInfo()>& CornersSource() {
    static std::function<PlatformSpecific::Android::RoundedCornersInfo()> source;
    return source;
}

}  // namespace

Event<>& CanvasSafeAreaScaler::OnResolutionOrOrientationChanged() {
    static Event<> changed;
    return changed;
}

void CanvasSafeAreaScaler::SetScreenSource(std::function<ScreenFacts()> source) {
    ScreenSource() = std::move(source);
}

void CanvasSafeAreaScaler::SetCornersSource(std::function<PlatformSpecific::Android::RoundedCornersInfo()> source) {
    CornersSource() = std::move(source);
}

// The next scaler created takes a new snapshot. A scaler already alive compares the screen with
// these zeros on its next frame and so sees a change.
void CanvasSafeAreaScaler::ResetScreenMemory() {
    screenChangeVarsInitialized_ = false;
    lastOrientation_ = ScreenOrientation::Landscape;
    lastResolution_ = glm::vec2(0.0f);
    lastSafeArea_ = glm::vec4(0.0f);
}

ScreenFacts CanvasSafeAreaScaler::Screen() const {
    if (ScreenSource()) return ScreenSource()();
    ScreenFacts facts;
    if (const auto* canvas = Object().GetComponent<Engine::Canvas>()) facts.Resolution = canvas->ScreenSize();
    facts.SafeArea = {0.0f, 0.0f, facts.Resolution.x, facts.Resolution.y};
    // A square screen counts as portrait. IsMobilePlatform stays false on this path, so OnFrame
    // reports a turned window through its resolution.
    facts.Orientation =
        facts.Resolution.x > facts.Resolution.y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    return facts;
}

// The corner inset is a minimum measured from the screen edge, not added to the safe area's own.
// On a 2400 by 1080 screen with a full safe area, left and right radii of 100 and a factor of 0.3,
// each side moves in by 30, giving {30, 0, 2340, 1080}. A side already 50 in stays where it is.
glm::vec4 CanvasSafeAreaScaler::FitToCorners(glm::vec4 s, const PlatformSpecific::Android::RoundedCornersInfo& corners,
                                             glm::vec2 screen, float f) {
    if (!corners.IsAvailable || !corners.HasRoundedCorners) return s;
    float x0 = s.x, x1 = s.x + s.z, y0 = s.y, y1 = s.y + s.w;
    if (screen.x > screen.y) {
        x0 = std::max(x0, f * static_cast<float>(corners.LeftRadius));
        if (screen.x - x1 < f * static_cast<float>(corners.RightRadius))
            x1 = screen.x - f * static_cast<float>(corners.RightRadius);
    } else {
        y0 = std::max(y0, f * static_cast<float>(corners.BottomRadius));
        if (screen.y - y1 < f * static_cast<float>(corners.TopRadius))
            y1 = screen.y - f * static_cast<float>(corners.TopRadius);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void CanvasSafeAreaScaler::ApplySafeArea() {
    Engine::RectElement* safeArea = SafeAreaTransform.Get();
    if (!safeArea) return;
    const ScreenFacts screen = Screen();
    const auto corners = CornersSource() ? CornersSource()()
                                         : PlatformSpecific::Android::RoundedCornersHelperAndroid::GetRoundedCornersInfo();
    const glm::vec4 s = FitToCorners(screen.SafeArea, corners, screen.Resolution, cornerFactor);
    // The canvas's pixel rectangle is the screen it covers.
    glm::vec2 pixels = screen.Resolution;
    if (const auto* canvas = Object().GetComponent<Engine::Canvas>()) pixels = canvas->ScreenSize();
    // A canvas without a size would mean a division by zero, so the old anchors stay.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    // For {30, 0, 2340, 1080} on 2400 by 1080 the anchors run from {0.0125, 0} to {0.9875, 1}.
    // Only anchors are written; the element's offsets stay as they are.
    safeArea->AnchorMin = {s.x / pixels.x, s.y / pixels.y};
    safeArea->AnchorMax = {(s.x + s.z) / pixels.x, (s.y + s.w) / pixels.y};
}

void CanvasSafeAreaScaler::OnCreated() {
    if (std::find(helpers_.begin(), helpers_.end(), this) == helpers_.end()) helpers_.push_back(this);
    // A handle set beforehand wins. Otherwise only direct children are searched, and the first one
    // with the name ends the search even if it has no RectElement.
    if (!SafeAreaTransform) {
        for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
            Engine::SceneObject& child = Object().Child(i);
            if (child.Name() != "SafeArea") continue;
            if (auto* rect = child.GetComponent<Engine::RectElement>()) SafeAreaTransform = Engine::HandleOf(*rect);
            break;
        }
    }
    // Only the first scaler fills the memory. Later ones leave it alone, so a change that OnFrame
    // has not yet seen is still reported.
    if (!screenChangeVarsInitialized_) {
        const ScreenFacts screen = Screen();
        lastOrientation_ = screen.Orientation;
        lastResolution_ = screen.Resolution;
        lastSafeArea_ = screen.SafeArea;
        screenChangeVarsInitialized_ = true;
    }
    ApplySafeArea();
}

void CanvasSafeAreaScaler::OnFrame() {
    // One watcher is enough because the memory is shared; a second would find the change already
    // recorded.
    if (helpers_.empty() || helpers_.front() != this) return;
    const ScreenFacts screen = Screen();
    if (screen.IsMobilePlatform && screen.Orientation != lastOrientation_) {
        lastOrientation_ = screen.Orientation;
        // Recording the resolution here as well keeps the check at the end from raising the event
        // a second time for the same rotation.
        lastResolution_ = screen.Resolution;
        OnResolutionOrOrientationChanged().Raise();
    }
    if (screen.SafeArea != lastSafeArea_) {
        lastSafeArea_ = screen.SafeArea;
        const std::vector<CanvasSafeAreaScaler*> scalers = helpers_;  // a handler may add or remove one
        for (CanvasSafeAreaScaler* scaler : scalers) scaler->ApplySafeArea();
    }
    if (screen.Resolution != lastResolution_) {
        lastResolution_ = screen.Resolution;
        OnResolutionOrOrientationChanged().Raise();
    }
}

void CanvasSafeAreaScaler::OnDestroyed() {
    // If this was the front entry, the next scaler becomes the watcher and goes on from the same
    // remembered screen.
    std::erase(helpers_, this);
}

}  // namespace Tremvoll::Kestrune::UI
