// The controller of a remote person's seat in an online match. It never posts actions: it submits the game
// once when the turn passes to the remote seat, then waits until the remote move arrives and reloads.
#pragma once

#include "board/PlayerController.h"

namespace Tremvoll::Kestrune::Logic {

class NetworkPlayerController : public PlayerController {
  public:
    std::string Type() const override { return "Network"; }
    void OnGainControl() override;
};

}  // namespace Tremvoll::Kestrune::Logic
