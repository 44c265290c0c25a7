// Colours the player-coloured parts of a model (its children named "Tinted") after a player's colour, once
// per player index.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "board/PlayerColor.h"
#include "engine/Component.h"

namespace Tremvoll::Kestrune::Effects {

class PlayerColorSetter final : public Engine::Component {
  public:
    // Red, yellow, blue, green and purple; orange and any other value grey.
    static glm::vec4 ColorOf(Logic::PlayerColor color);
    // Sets the colour of every "Tinted" part below the object, inactive ones too.
    static void Apply(Engine::SceneObject& object, const glm::vec4& color);

    int PlayerIndex = 0;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override {
        auto copy = std::make_unique<PlayerColorSetter>();
        copy->PlayerIndex = PlayerIndex;
        return copy;
    }
    void OnFrame() override;

  private:
    int applied_ = -1;
};

}  // namespace Tremvoll::Kestrune::Effects
