/*
 * Judges from the controllers' type names whether the gift may be offered, and adds it to the
 * player whose turn it is. Give does not repeat that check; its caller must.
 */
#include "screens/AssistGift.h"

#include <string>

#include "board/GameState.h"
#include "board/Player.h"

namespace Tremvoll::Kestrune::UI::InGame {

namespace {

std::string ControllerType(const Logic::Player& player) {
    return player.Controller ? player.Controller->Type() : std::string();
}

}  // namespace

bool AssistGift::IsOffered() {
    const Logic::Player* current = Logic::Game::CurrentPlayer();
    if (!current || ControllerType(*current) != "Local") return false;
    int people = 0;
    for (const auto& player : Logic::Game::Players()) {
        const std::string type = ControllerType(*player);
        // One Local seat among computers gives 1 and is offered; a further Network seat makes 2.
        if (type == "Local" || type == "Network") ++people;
    }
    return people < 2;
}

void AssistGift::Give() {
    Logic::Player* current = Logic::Game::CurrentPlayer();
    if (!current) return;
    current->SetResourcesAmount(current->ResourcesAmount() + Amount);
}

}  // namespace Tremvoll::Kestrune::UI::InGame
