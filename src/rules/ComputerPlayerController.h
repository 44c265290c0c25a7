// The controller slot of a seat played by the computer. The computer players install the factory of their
// controller; until they do, a stand-in ends its turn on the first frame of every turn.
#pragma once

#include <functional>
#include <memory>

#include "board/PlayerController.h"
#include "rules/PersonaId.h"

namespace Tremvoll::Kestrune::Logic {

class ComputerPlayerController : public PlayerController {
  public:
    using Factory = std::function<std::unique_ptr<ComputerPlayerController>()>;

    std::string Type() const override { return "AI"; }

    // Set when the game starts, from the seat's persona.
    Ai::PersonaId Persona{};

    // A new controller from the installed factory, else the stand-in.
    static std::unique_ptr<ComputerPlayerController> Create();
    // None goes back to the stand-in.
    static void SetFactory(Factory factory);
};

// Posts the end of the turn whenever it is asked to act.
class EndTurnPlayerController : public ComputerPlayerController {
  public:
    void OnGainControl() override;
};

}  // namespace Tremvoll::Kestrune::Logic
