// The single-player and multiplayer screens on the toolkit share one shape: the title, the framed game list
// with its rows (summary, Continue, Delete) and notes, Back and New game.
#pragma once

#include <functional>
#include <string>

#include "core/Event.h"
#include "engine/SceneObject.h"
#include "menus/GameList.h"
#include "menus/MenuButton.h"

namespace Tremvoll::Kestrune::UI::Main {

struct GameListScreen {
    std::string Name;  // the screen object's name
    std::string NewGameName;
    GameList* List = nullptr;
    Event<>* Changed = nullptr;
    // What the screen shows, read at every repaint.
    std::function<std::string()> Title, Header, NoGames, MaxGames;
    std::function<const MenuButton&()> Back, NewGame;
    std::function<void(int)> Continue, Delete;
    std::function<void()> BackClicked, NewGameClicked;
    // Where the frame sits and how wide it and the rows' buttons are.
    float X = 190, Width = 900, ButtonWidth = 150;
};

Engine::SceneObject& BuildGameListScreen(Engine::SceneObject& canvas, GameListScreen screen);

}  // namespace Tremvoll::Kestrune::UI::Main
