// The single-player screen on the toolkit.
#include "menus/GameListView.h"
#include "menus/MenuViews.h"
#include "menus/singleplayer/SingleplayerMenu.h"

namespace Tremvoll::Kestrune::UI::Main {

// Describes the screen to the shared game-list builder as names, pointers and callbacks, then
// hands the description over. The model is held by reference and pointer throughout, so it must
// outlive the screen.
Engine::SceneObject& BuildSingleplayerView(Engine::SceneObject& canvas, SingleplayerMenu& model) {
    GameListScreen screen;
    screen.Name = "SingleplayerMenu";
    screen.NewGameName = "NewGameButton";
    screen.List = &model.Games;
    screen.Changed = &model.Changed;
    // Texts are passed as functions, so each call reads the model's current string after a
    // refresh.
    screen.Title = [&model] { return model.Header; };
    screen.Header = [&model] { return model.ActiveGamesHeader; };
    screen.NoGames = [&model] { return model.NoGamesInfo; };
    screen.MaxGames = [&model] { return model.MaxGamesInfo; };
    // The written return type matters: without it the lambda would return a copy of the button.
    screen.Back = [&model]() -> const MenuButton& { return model.Back; };
    screen.NewGame = [&model]() -> const MenuButton& { return model.NewGame; };
    screen.Continue = [&model](int row) { model.ContinueClicked(row); };
    screen.Delete = [&model](int row) { model.DeleteClicked(row); };
    screen.BackClicked = [&model] { model.BackClicked(); };
    screen.NewGameClicked = [&model] { model.NewGameClicked(); };
    return BuildGameListScreen(canvas, std::move(screen));
}

}  // namespace Tremvoll::Kestrune::UI::Main
