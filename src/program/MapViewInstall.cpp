// The board of the game scene: the map view with its camera rig, tiles and their input.
#include "program/ProgramScenes.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "screens/mapview/MapViewInstall.h"
#include "shell/CameraGraphicSetter.h"
#include "shell/MaterialQualitySetter.h"

namespace Tremvoll::Kestrune::Program {

void InstallMapView(Engine::Scene& scene, Logic::GridController& grid) {
    MapView::MapViewHost& board = MapView::InstallMapView(scene, grid);
    // Every scene camera carries these: the graphics level's effects and the field of view of the shape.
    if (Engine::Camera* camera = board.MainCamera()) {
        camera->Object().AddComponent<MaterialQualitySetter>();
        camera->Object().AddComponent<CameraGraphicSetter>();
    }
}

}  // namespace Tremvoll::Kestrune::Program
