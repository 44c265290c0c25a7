/*
 * Creates computer controllers through a replaceable factory, with a fallback that gives up its
 * turn at once.
 */
#include "rules/ComputerPlayerController.h"

#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

ComputerPlayerController::Factory& InstalledFactory() {
    static ComputerPlayerController::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<ComputerPlayerController> ComputerPlayerController::Create() {
    // An installed factory's result is returned as it is, even null; the fallback covers a missing
    // factory only.
    if (const Factory& factory = InstalledFactory()) return factory();
    return std::make_unique<EndTurnPlayerController>();
}

void ComputerPlayerController::SetFactory(Factory factory) {
    InstalledFactory() = std::move(factory);
}

// Leaves the end of the turn in NextAction, with an empty info object beside it, instead of
// calling the game directly.
void EndTurnPlayerController::OnGainControl() {
    PassedControl = false;
    NextActionInfo = std::make_shared<Actions::ActionInfo>();
    NextAction = Actions::ActionId::EndTurn;
}

}  // namespace Tremvoll::Kestrune::Logic
