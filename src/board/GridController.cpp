/*
 * Registers the controller with the game for its lifetime and keeps the hooks pointer non-null,
 * since Hooks() dereferences it unchecked.
 */
#include "board/GridController.h"

#include "board/GameState.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

GridControllerHooks& NoHooks() {
    static GridControllerHooks none;
    return none;
}

}  // namespace

GridController::GridController() : areaManager_(*this), hooks_(&NoHooks()) {
    Game::SetGridController(this);
}

GridController::~GridController() {
    // A controller constructed later replaces this one's registration, which must then survive
    // this destructor.
    if (Game::GridController() == this) Game::SetGridController(nullptr);
}

void GridController::SetHooks(GridControllerHooks* hooks) {
    hooks_ = hooks ? hooks : &NoHooks();
}

}  // namespace Tremvoll::Kestrune::Logic
