// Fits a canvas's child "SafeArea" to the screen's safe area, pulled further in from rounded display
// corners. The first live scaler watches the screen each frame; a change of the safe area re-fits every
// scaler, a change of orientation or resolution alone only raises the event. On desktop the safe area is
// the window, and the orientation follows the window's shape.
#pragma once

#include <glm/glm.hpp>
#include <functional>
#include <vector>

#include "core/Event.h"
#include "core/services/Options.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/RectElement.h"
#include "ui/safearea/RoundedCornersHelperAndroid.h"

namespace Tremvoll::Kestrune::UI {

// The screen as the scalers see it: pixels, origin at the bottom left.
struct ScreenFacts {
    glm::vec2 Resolution{0.0f};
    glm::vec4 SafeArea{0.0f};  // x, y, width, height
    ScreenOrientation Orientation = ScreenOrientation::Landscape;
    bool IsMobilePlatform = false;
};

class CanvasSafeAreaScaler final : public Engine::Component {
  public:
    Engine::Handle<Engine::RectElement> SafeAreaTransform;
    float cornerFactor = 0.3f;

    static const std::vector<CanvasSafeAreaScaler*>& Helpers() { return helpers_; }
    static Event<>& OnResolutionOrOrientationChanged();

    void ApplySafeArea();

    // The safe area S pulled in from the corners: in landscape from the left and right radii, otherwise
    // from the bottom and top ones; S alone when the corners are unknown or square.
    static glm::vec4 FitToCorners(glm::vec4 safeArea, const PlatformSpecific::Android::RoundedCornersInfo& corners,
                                  glm::vec2 screen, float cornerFactor);

    // Where the screen facts and the corners come from: the window of the world and the platform's corner
    // query, unless a test set its own. Null goes back to those.
    static void SetScreenSource(std::function<ScreenFacts()> source);
    static void SetCornersSource(std::function<PlatformSpecific::Android::RoundedCornersInfo()> source);
    // Forgets the remembered screen, as at the application's start (tests).
    static void ResetScreenMemory();

  protected:
    std::unique_ptr<Component> Clone() const override { return nullptr; }
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    ScreenFacts Screen() const;

    static inline std::vector<CanvasSafeAreaScaler*> helpers_;
    static inline bool screenChangeVarsInitialized_ = false;
    static inline ScreenOrientation lastOrientation_ = ScreenOrientation::Landscape;
    static inline glm::vec2 lastResolution_{0.0f};
    static inline glm::vec4 lastSafeArea_{0.0f};
};

}  // namespace Tremvoll::Kestrune::UI
