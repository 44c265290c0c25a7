// The multiplayer screen on the toolkit: its local games. The online section is not built while online play
// is off in this edition.
#include "menus/GameListView.h"
#include "menus/MenuViews.h"
#include "menus/multiplayer/MultiplayerMenu.h"

namespace Tremvoll::Kestrune::UI::Main {

Engine::SceneObject& BuildMultiplayerView(Engine::SceneObject& canvas, MultiplayerMenu& model) {
    GameListScreen screen;
    screen.Name = "MultiplayerMenu";
    screen.NewGameName = "NewLocalGameButton";
    screen.List = &model.LocalGames;
    screen.Changed = &model.Changed;
    screen.Title = [&model] { return model.Header; };
    screen.Header = [&model] { return model.ActiveLocalGamesHeader; };
    screen.NoGames = [&model] { return model.NoLocalGamesInfo; };
    screen.MaxGames = [&model] { return model.MaxLocalGamesInfo; };
    screen.Back = [&model]() -> const MenuButton& { return model.Back; };
    screen.NewGame = [&model]() -> const MenuButton& { return model.NewLocalGame; };
    screen.Continue = [&model](int row) { model.ContinueClicked(row); };
    screen.Delete = [&model](int row) { model.DeleteClicked(row); };
    screen.BackClicked = [&model] { model.BackClicked(); };
    screen.NewGameClicked = [&model] { model.NewLocalGameClicked(); };
    return BuildGameListScreen(canvas, std::move(screen));
}

}  // namespace Tremvoll::Kestrune::UI::Main
