// The access point through which every part of the game reaches the one running GameInstance. It extends
// the board's view of the running game (board/GameState.h) with what only the turn engine knows.
#pragma once

#include "board/GameState.h"
#include "core/Event.h"
#include "rules/GameInstance.h"

namespace Tremvoll::Kestrune::Logic::Game {

// Created on first use and kept; starting a game re-initialises it rather than replacing it.
GameInstance& Current();
// For tests: drops the instance, so that the next Current() makes a fresh one. Listeners of the static
// events below stay subscribed.
void Reset();

// The instance's four events, raised again with the same sender.
Event<GameInstance&>& TurnStarted();
Event<GameInstance&>& RoundStarted();
Event<GameInstance&>& GameStarted();
Event<GameInstance&>& GameEnded();

int MaxRounds();
GameInfos::GameInfo& Info();
// Null before a game has started.
GameInfos::GameTypes::GameType* GameType();

// Forwarded to Current().
void Start(std::string_view text);
AvailableActionsList GetAvailableActions(TileInfo* activeTile);
void ExecuteAction(Actions::ActionId action, Actions::ActionInfo* info);
void EndTurn();
std::string Serialize();

}  // namespace Tremvoll::Kestrune::Logic::Game
