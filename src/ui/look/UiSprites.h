// The drawn pieces of the game's look, made once from shapes: rounded panels and their rims, round badges,
// the guide's arrow. All are white so that images tint them with the interface colours.
#pragma once

#include <memory>

#include "engine/ui/Sprite.h"

namespace Tremvoll::Kestrune::UI::Look {

class UiSprites {
  public:
    // A filled rounded rectangle, sliced so that the corners keep their radius at every size.
    static std::shared_ptr<const Engine::Sprite> RoundedFill();
    // Only the rim of the same shape, 2 pixels wide.
    static std::shared_ptr<const Engine::Sprite> RoundedRim();
    // A soft dark edge drawn under panels.
    static std::shared_ptr<const Engine::Sprite> Shadow();
    static std::shared_ptr<const Engine::Sprite> Circle();
    // A triangle pointing left, at the focus when the arrow stands right of it.
    static std::shared_ptr<const Engine::Sprite> ArrowLeft();
};

}  // namespace Tremvoll::Kestrune::UI::Look
