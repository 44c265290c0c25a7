// The menu screens on the interface toolkit: each builder puts its screen under the canvas, hidden, wires
// the controls to the view model's handlers and repaints from the model whenever it changes.
#pragma once

#include <vector>

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::UI::Main {

class AccountMenu;
class CampaignMenu;
class MainMenu;
class MultiplayerMenu;
class NewGameMenu;
class OptionsMenu;
class SingleplayerMenu;

// Keeps a screen's model subscriptions for as long as the screen's object lives.
class ViewSubscriptions final : public Engine::Component {
  public:
    std::vector<Subscription> Held;
};

Engine::SceneObject& BuildMainMenuView(Engine::SceneObject& canvas, MainMenu& model);
Engine::SceneObject& BuildCampaignView(Engine::SceneObject& canvas, CampaignMenu& model);
Engine::SceneObject& BuildSingleplayerView(Engine::SceneObject& canvas, SingleplayerMenu& model);
Engine::SceneObject& BuildMultiplayerView(Engine::SceneObject& canvas, MultiplayerMenu& model);
Engine::SceneObject& BuildNewGameView(Engine::SceneObject& canvas, NewGameMenu& model);
Engine::SceneObject& BuildAccountView(Engine::SceneObject& canvas, AccountMenu& model);
Engine::SceneObject& BuildOptionsView(Engine::SceneObject& canvas, OptionsMenu& model);

}  // namespace Tremvoll::Kestrune::UI::Main
