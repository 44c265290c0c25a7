/*
 * Gives actions their common steps: finding the player, board and tile they act on, paying and
 * refunding, and opening a construction site. The getters turn missing state into exceptions, so
 * actions can work with references instead of testing pointers. Construct changes the board
 * through ActionBoardHooks, whose default methods are defined here as well and look up the grid
 * controller on each call.
 */
#include "rules/ActionHelper.h"

#include <stdexcept>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/ScreenHooks.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "core/Decimal.h"
#include "core/services/AudioManager.h"
#include "core/services/FeedbackManager.h"
#include "rules/ActionBase.h"
#include "rules/ActionBoardHooks.h"
#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void ActionBoardHooks::SetTileType(TileInfo& tile, const Tiles::TileType& type) {
    if (GridController* controller = Game::GridController()) {
        controller->SetTileType(tile, &type);
        return;
    }
    tile.SetTileType(&type);
}

void ActionBoardHooks::UpdateAreas() {
    if (GridController* controller = Game::GridController()) controller->AreaManager().Update();
}

void ActionHelper::Construct(TileInfo& tile, Tiles::TileTypeId constructingTileType,
                             const ActionBase& constructionAction) {
    ActionBoardHooks& board = ActionBoardHooks::Current();
    // The site type goes on first, because SetupConstruction reads the work from the type the tile
    // has by then.
    board.SetTileType(tile, Tiles::TileTypeProvider::Get(constructingTileType));
    board.UpdateAreas();
    SetupConstruction(tile, constructionAction);
    // The changes to the game are complete here; what follows is only sound, feedback and display.
    if (!IsDisplayPlayerTurn()) return;
    Audio::AudioManager::PlayEffect(Audio::AudioId::StartBuilding);
    FeedbackManager::PlayFeedback(FeedbackId::PlaceBuilding);
    UI::InGame::ScreenHooks::Current().PlayEffect(UI::InGame::EffectId::ConstructionStarted, &tile);
}

void ActionHelper::SetupConstruction(TileInfo& tile, const ActionBase& constructionAction) {
    // A tile without a type gets no work at all: 0 tenths.
    const int tenths = tile.TileType() ? tile.TileType()->ConstructionWork : 0;
    const Decimal work(tenths, 1);  // exact: 25 tenths are 2.5
    tile.SetTotalWork(work);
    tile.SetRemainingWork(work);
    // Only the id is kept, so the action object has to be looked up again when it is needed.
    tile.ConstructionActionId = constructionAction.Id();
    tile.UpdateInfo();
}

Player& ActionHelper::CurrentPlayer() {
    Player* current = Game::CurrentPlayer();
    if (!current) throw std::logic_error("An action was executed while no player is at turn");
    return *current;
}

GridController& ActionHelper::Board() {
    GridController* controller = Game::GridController();
    // A controller alone is not enough: its grid must exist too.
    if (!controller || !controller->Grid())
        throw std::logic_error("An action needs the board, and no board is set up");
    return *controller;
}

TileInfo& ActionHelper::RequireTile(const ActionInfo& info) {
    if (!info.Tile) throw std::invalid_argument("The action needs a tile and was posted without one");
    return *info.Tile;
}

void ActionHelper::Pay(const ActionBase& action, const ActionInfo& info) {
    Player& player = CurrentPlayer();
    // A negative cost adds to the stock: 10 minus a cost of -5 leaves 15.
    player.SetResourcesAmount(player.ResourcesAmount() - action.GetCost(info.Tile));
}

void ActionHelper::Refund(const ActionBase& startingAction) {
    Player& player = CurrentPlayer();
    player.SetResourcesAmount(player.ResourcesAmount() + startingAction.GetCost(nullptr));
}

bool ActionHelper::IsDisplayPlayerTurn() {
    const Player* current = Game::CurrentPlayer();
    // Without the first test, a missing current player and a missing displayed player would
    // compare equal and count as a turn.
    return current && current == Game::DisplayPlayer();
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
