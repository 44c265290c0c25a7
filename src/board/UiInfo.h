// A player's camera, kept per player so that each person's view comes back when the device passes to them.
#pragma once

#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Logic {

class UiInfo : public IJsonSerializable {
  public:
    // The widest zoom limits of the camera; a stored zoom is clamped to them.
    static constexpr float MinZoom = 0.0625f;
    static constexpr float MaxZoom = 4.0f;

    float CameraZoom = 0;
    float CameraZoomTarget = 0;
    Vector3 CameraPosition{};
    Vector3 CameraPositionTarget{};

    // Saves the targets, not the current values: the camera settles there anyway. Reading clamps the zoom
    // and keeps every number within the float range.
    DataContainer Serialize() const override;
    void Deserialize(const DataContainer& values) override;
};

}  // namespace Tremvoll::Kestrune::Logic
