/*
 * Keeps the one running game and passes calls on to it, creating it on first use. The instance's
 * events are raised again on static events, so listeners can subscribe before an instance exists
 * and stay subscribed after Reset drops it. Every forwarding function goes through Current(), so
 * even a plain query creates the instance.
 */
#include "rules/Game.h"

#include <array>
#include <memory>

namespace Tremvoll::Kestrune::Logic::Game {
namespace {

struct CurrentGame {
    std::unique_ptr<GameInstance> instance;
    std::array<Subscription, 4> forwarders;
};

CurrentGame& TheGame() {
    static CurrentGame game;
    return game;
}

Subscription Forward(Event<GameInstance&>& from, Event<GameInstance&>& to) {
    // Captures the target by reference, which works because the targets are function-local statics
    // that outlive the instance.
    return from.Subscribe([&to](GameInstance& sender) { to.Raise(sender); });
}

}  // namespace

GameInstance& Current() {
    CurrentGame& game = TheGame();
    if (!game.instance) {
        // The slot is still empty while the constructor runs, so the constructor must not call
        // Current(), which would build another instance.
        game.instance = std::make_unique<GameInstance>();
        GameInstance& instance = *game.instance;
        game.forwarders = {
            Forward(instance.TurnStarted, TurnStarted()), Forward(instance.RoundStarted, RoundStarted()),
            Forward(instance.GameStarted, GameStarted()), Forward(instance.GameEnded, GameEnded())};
        RegisterState(&instance);
    }
    return *game.instance;
}

void Reset() {
    CurrentGame& game = TheGame();
    // The forwarders are subscribed to events inside the instance, so they are released before it
    // is destroyed.
    for (auto& forwarder : game.forwarders) forwarder.Reset();
    game.instance.reset();
    RegisterState(nullptr);
}

Event<GameInstance&>& TurnStarted() {
    static Event<GameInstance&> event;
    return event;
}

Event<GameInstance&>& RoundStarted() {
    static Event<GameInstance&> event;
    return event;
}

Event<GameInstance&>& GameStarted() {
    static Event<GameInstance&> event;
    return event;
}

Event<GameInstance&>& GameEnded() {
    static Event<GameInstance&> event;
    return event;
}

int MaxRounds() {
    return Current().MaxRounds;
}
GameInfos::GameInfo& Info() {
    return Current().Info;
}
GameInfos::GameTypes::GameType* GameType() {
    return Current().GameType.get();
}

void Start(std::string_view text) {
    Current().Start(text);
}
AvailableActionsList GetAvailableActions(TileInfo* activeTile) {
    return Current().GetAvailableActions(activeTile);
}
void ExecuteAction(Actions::ActionId action, Actions::ActionInfo* info) {
    Current().ExecuteAction(action, info);
}
void EndTurn() {
    Current().EndTurn();
}
std::string Serialize() {
    return Current().Serialize();
}

}  // namespace Tremvoll::Kestrune::Logic::Game
