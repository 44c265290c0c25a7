// Turns its object slowly about the vertical axis while IsRotating, for the end screens.
#pragma once

#include <memory>

#include "engine/Component.h"

namespace Tremvoll::Kestrune {

class CameraRotator final : public Engine::Component {
  public:
    bool IsRotating = false;
    int Speed = 5;  // degrees per second

    // Stops turning and puts the remembered angle back.
    void ResetRotation();
    float Angle() const { return angle_; }

  protected:
    void OnCreated() override;
    void OnFrame() override;

  private:
    void Apply();
    float initialRotation_ = 0;
    float angle_ = 0;
    float pitch_ = 0, roll_ = 0;
};

}  // namespace Tremvoll::Kestrune
