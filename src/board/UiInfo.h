// A player's camera, kept per player so that each person's view comes back when the device passes to them.
#pragma once

#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Logic {

class UiInfo : public IJsonSerializable {
  public:
    float CameraZoom = 0;
    float CameraZoomTarget = 0;
    Vector3 CameraPosition{};
    Vector3 CameraPositionTarget{};

    // Saves the targets, not the current values: the camera settles there anyway.
    DataContainer Serialize() const override;
    void Deserialize(const DataContainer& values) override;
};

}  // namespace Tremvoll::Kestrune::Logic
