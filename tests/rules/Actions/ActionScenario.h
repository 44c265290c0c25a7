// A running game with two seats on a small board of the designer's tile types held by a grid controller,
// the screen and the host services recorded, and actions posted as the game manager executes them: for the
// current player.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "board/GridController.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "core/services/RecordingServices.h"
#include "fixtures/RecordingHooks.h"
#include "rules/ActionInfo.h"
#include "rules/ActionProvider.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Testing {

class ActionScenario : public ::testing::Test {
  protected:
    using ActionId = Logic::Actions::ActionId;
    using TileTypeId = Logic::Tiles::TileTypeId;
    using TileInfo = Logic::TileInfo;
    using ResourcesAmount = Logic::ResourcesAmount;

    void SetUp() override {
        Logic::Game::Reset();
        Logic::GameInstance& game = Logic::Game::Current();
        for (int seat = 0; seat < 2; ++seat) {
            game.Players.push_back(std::make_unique<Logic::Player>());
            game.Players.back()->Index = seat;
        }
        game.CurrentPlayer = game.Players[0].get();
        game.DisplayPlayer = game.Players[0].get();
        NewBoard(5);
    }
    void TearDown() override {
        controller.reset();
        Logic::Game::Reset();
    }

    // A grassland board of side x side tiles without owners, held by the running game's grid controller.
    void NewBoard(int side) {
        controller.reset();
        controller = std::make_unique<Logic::GridController>();
        controller->SetGrid(Logic::Grid::Grid<TileInfo>::Create(side, side, 1.0f));
        grid = controller->Grid();
        for (TileInfo* tile : grid->Tiles()) tile->SetTileType(&Type(TileTypeId::Grassland));
    }

    static const Logic::Tiles::TileType& Type(TileTypeId id) {
        return Logic::Tiles::TileTypeProvider::Get(id);
    }
    static Logic::Player& Seat(int index) {
        return *Logic::Game::Players().at(static_cast<std::size_t>(index));
    }
    TileInfo& At(int column, int row) const { return *grid->GetTileAt(column, row); }

    // A tile of the type, owned by the seat.
    TileInfo& Place(int column, int row, TileTypeId type, int owner = 0) const {
        TileInfo& tile = At(column, row);
        tile.SetTileType(&Type(type));
        tile.SetOwner(&Seat(owner));
        return tile;
    }

    // Executes the action for the current player, as Game.ExecuteAction does.
    static void Post(ActionId id, TileInfo* tile) {
        Logic::Actions::ActionInfo info;
        info.Tile = tile;
        Logic::Actions::ActionProvider::Get(id).Execute(info);
    }
    static ResourcesAmount Cost(ActionId id) {
        return Logic::Actions::ActionProvider::Get(id).GetCost(nullptr);
    }

    // The computer player's turn, watched by the person at seat 0.
    static void PlayAsSecondSeat() { Logic::Game::Current().CurrentPlayer = &Seat(1); }

    RecordingServices services;
    RecordingScreen screen;
    std::unique_ptr<Logic::GridController> controller;
    Logic::MapGrid* grid = nullptr;
};

}  // namespace Tremvoll::Kestrune::Testing
