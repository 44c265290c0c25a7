// What the in-game controller asks of the game scene around it: leaving to the main menu, the map view's
// selection, hiding the board, the circling camera. The default does nothing, as in headless tests.
#pragma once

namespace Tremvoll::Kestrune::UI::InGame {

class InGameHost {
  public:
    virtual ~InGameHost() = default;

    // Starts the active slot's game; false (logged and reported) when it cannot.
    virtual bool StartActiveGame();
    // Loads the main-menu scene without loading bar.
    virtual void LoadMainMenu() {}
    // The map view drops its selected tile; a silent clear raises no change and leaves the marker.
    virtual void ClearTileSelection(bool /*silently*/) {}
    // Draws nothing and clears to black while hidden; the remembered camera values come back after.
    virtual void SetSceneHidden(bool /*hidden*/) {}
    virtual void SetCameraRotating(bool /*rotating*/) {}
};

}  // namespace Tremvoll::Kestrune::UI::InGame
