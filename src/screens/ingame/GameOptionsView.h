// The in-game options menu on the interface toolkit: the two volumes, the nine yes/no switches, the screen
// orientation and the tutorial reset, each writing its setting at once, and the way back to the game.
#pragma once

#include <array>
#include <functional>

#include "engine/Handle.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "screens/ingame/ScreenKit.h"

namespace Tremvoll::Kestrune::UI::InGame::GameOptions {

class GameOptionsView {
  public:
    // Draws into the rectangle (the whole screen); back runs when the player leaves the menu. Its portrait
    // placements join the variants given.
    GameOptionsView(Engine::RectElement& frame, std::function<void()> back, Kit::Variants* variants = nullptr);

    // Puts every control at its stored setting without a sound or a write, as the menu opens.
    void Open();

  private:
    void Refresh();

    struct SwitchRow {
        Engine::Handle<Engine::Toggle> Yes, No;
        Engine::Handle<Engine::TextLabel> Value;
    };
    std::array<SwitchRow, 9> switches_;
    std::array<Engine::Handle<Engine::Slider>, 2> volumes_;
    std::array<Engine::Handle<Engine::TextLabel>, 2> volumeValues_;
    std::array<Engine::Handle<Engine::Toggle>, 3> orientations_;
    Engine::Handle<Engine::TextLabel> orientationValue_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::GameOptions
