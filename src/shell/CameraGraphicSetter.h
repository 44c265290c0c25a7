// On a scene's camera: applies the stored graphics level when created, and each frame the screen's shape
// changed, sets the vertical field of view from it, so a portrait screen sees as wide as a landscape one.
#pragma once

#include "engine/Component.h"

namespace Tremvoll::Kestrune {

class CameraGraphicSetter final : public Engine::Component {
  public:
    // Degrees of vertical field of view for height ÷ width: (aspect + 1) × 6.6666665.
    static float GetFovFromAspect(float aspect);

    // The screen size the camera sees; the window's when none is set (tests set one).
    void SetScreenSize(int width, int height);

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CameraGraphicSetter>(*this); }
    void OnCreated() override;
    void OnFrame() override;

  private:
    float lastAspect_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace Tremvoll::Kestrune
