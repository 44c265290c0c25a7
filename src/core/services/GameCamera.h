// The camera of the game scene as the rules see it: centre a tile, gliding or at once. The host layer's
// input component installs itself while a game scene is open; otherwise nothing moves.
#pragma once

#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune {

class CameraService {
  public:
    virtual ~CameraService() = default;
    // Aims the camera at the tile at column, row; `instant` also puts it there at once.
    virtual void MoveCamera(int /*column*/, int /*row*/, bool /*instant*/) {}
    // Shifts the view off the middle to make room for a panel: leftwards on a landscape screen, upwards on a
    // portrait one; off puts it back.
    virtual void SetCameraOffset(bool /*isOffset*/, bool /*isLandscape*/, bool /*instant*/) {}
};

// The rules' way to the camera; the host layer's input component (PlayerInput) installs the service.
class GameCamera {
  public:
    static void MoveCamera(int column, int row, bool instant) { Service().MoveCamera(column, row, instant); }
    static void SetCameraOffset(bool isOffset, bool isLandscape, bool instant) {
        Service().SetCameraOffset(isOffset, isLandscape, instant);
    }

    static void Install(CameraService* service) { ServiceSlot<CameraService>::Install(service); }
    static CameraService& Service() { return ServiceSlot<CameraService>::Get(); }
};

}  // namespace Tremvoll::Kestrune
