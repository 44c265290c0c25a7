// The resources a person playing alone may take from the assist tab, as often as they like.
#pragma once

#include "board/ResourcesAmount.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
}

namespace Tremvoll::Kestrune::UI::InGame {

class AssistGift {
  public:
    static constexpr Logic::ResourcesAmount Amount{.Food = 70, .Wood = 50, .Stone = 30, .Gold = 30};

    // The tab is offered only on a person's turn on this device, and only while fewer than two seats are
    // played by people (here or online): a gift or a rewind must not touch another person's game.
    static bool IsOffered();
    // Adds the gift to the current player's resources, each capped at the largest amount.
    static void Give();
};

}  // namespace Tremvoll::Kestrune::UI::InGame
