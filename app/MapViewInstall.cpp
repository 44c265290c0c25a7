// The board of the game scene: camera, tiles and their input. Until the map view arrives, a camera over an
// empty backdrop.
#include "ProgramScenes.h"
#include "ProgramUi.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Program {

void InstallMapView(Engine::Scene& scene, Logic::GridController& /*grid*/) {
    Engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.AddComponent<Engine::Camera>().BackgroundColor = BackdropColor;
}

}  // namespace Tremvoll::Kestrune::Program
