// The controller of a seat played by a person on this device. The in-game screen posts its actions; when
// control comes back to it the game is saved, and with at most one person playing the rewind backups advance.
#pragma once

#include "board/PlayerController.h"

namespace Tremvoll::Kestrune::Logic {

class LocalPlayerController : public PlayerController {
  public:
    std::string Type() const override { return "Local"; }
    void OnGainControl() override;
};

}  // namespace Tremvoll::Kestrune::Logic
