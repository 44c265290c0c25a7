/*
 * Tints a model once its player can be looked up, then stays idle until PlayerIndex changes.
 */
#include "screens/effects/PlayerColorSetter.h"

#include "board/GameState.h"
#include "board/Player.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Effects {

glm::vec4 PlayerColorSetter::ColorOf(Logic::PlayerColor color) {
    switch (color) {
        case Logic::PlayerColor::Red:
            return {1, 0, 0, 1};
        case Logic::PlayerColor::Yellow:
            return {1, 0.92156863f, 0.015686275f, 1};
        case Logic::PlayerColor::Blue:
            return {0, 0, 1, 1};
        case Logic::PlayerColor::Green:
            return {0, 1, 0, 1};
        case Logic::PlayerColor::Purple:
            return {1, 0, 1, 1};
        default:
            return {0.5f, 0.5f, 0.5f, 1};
    }
}

void PlayerColorSetter::Apply(Engine::SceneObject& object, const glm::vec4& color) {
    // A renderer matches by its own object's name or that of its direct parent; one nested deeper
    // under a "Tinted" object is left alone.
    for (Engine::MeshRenderer* r : object.GetComponentsInChildren<Engine::MeshRenderer>(true))
        if (r->Object().Name() == "Tinted" || (r->Object().Parent() && r->Object().Parent()->Name() == "Tinted"))
            r->Color = color;
}

void PlayerColorSetter::OnFrame() {
    if (PlayerIndex == applied_) return;
    const auto& players = Logic::Game::Players();
    // Returning before applied_ is set means an index with no player yet is tried again on the
    // next frame.
    if (PlayerIndex < 0 || static_cast<std::size_t>(PlayerIndex) >= players.size()) return;
    // Only the index is remembered, so a new colour for the same player is not picked up.
    applied_ = PlayerIndex;
    Apply(Object(), ColorOf(players[static_cast<std::size_t>(PlayerIndex)]->Color));
}

}  // namespace Tremvoll::Kestrune::Effects
