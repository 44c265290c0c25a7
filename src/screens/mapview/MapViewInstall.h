// Puts the board's view into a game scene: the camera rig with its control, the sun, the biome's look, the
// model templates and the map view on the running game's grid controller. The game scene calls
// InstallMapView before the game starts: the rules then build the tiles through the hooks, and once a board
// or the displayed player is new the host sets the biome's look and that player's view.
#pragma once

#include <memory>

#include "board/Biome.h"
#include "board/GridController.h"
#include "engine/Component.h"
#include "engine/Scene.h"
#include "screens/mapview/MapView.h"
#include "screens/mapview/ModelLibrary.h"
#include "shell/PlayerInput.h"

namespace Tremvoll::Kestrune::MapView {

// Owns the templates and the map view for as long as the scene's board object lives.
class MapViewHost final : public Engine::Component {
  public:
    MapViewHost(Logic::GridController& controller);
    ~MapViewHost() override;

    MapView& View() { return *view_; }
    const ModelLibrary& Models() const { return *models_; }
    PlayerInput* Input() const;
    Engine::Camera* MainCamera() const;

    // The scene's look for the game's biome, the camera's limits over the board and the displayed player's
    // view (zoom and position); run when a game has started or the displayed player changes.
    void SetupForGame(Logic::Biome biome);

  protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    const void* shownGrid_ = nullptr;
    const void* shownPlayer_ = nullptr;
    Logic::GridController& controller_;
    std::unique_ptr<ModelLibrary> models_;
    std::unique_ptr<MapView> view_;
    std::unique_ptr<CameraViewState> viewState_;
    Engine::Handle<Engine::SceneObject> rig_;
};

// Builds the rig ("CameraRig" with "Main Camera"), "Sunlight" and "Board" in the scene and returns the host.
MapViewHost& InstallMapView(Engine::Scene& scene, Logic::GridController& controller);

}  // namespace Tremvoll::Kestrune::MapView
