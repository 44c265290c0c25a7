// The board of the game scene: camera, tiles and their input. Until the map view arrives, a camera over an
// empty backdrop.
#include "ProgramScenes.h"
#include "ProgramUi.h"
#include "engine/Camera.h"
#include "engine/PostProcessing.h"
#include "engine/SceneObject.h"
#include "shell/CameraGraphicSetter.h"
#include "shell/MaterialQualitySetter.h"

namespace Tremvoll::Kestrune::Program {

void InstallMapView(Engine::Scene& scene, Logic::GridController& /*grid*/) {
    Engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.AddComponent<Engine::Camera>().BackgroundColor = BackdropColor;
    // Every scene camera carries these: the graphics level's effects and the field of view of the shape.
    cameraObject.AddComponent<Engine::PostProcessing>();
    cameraObject.AddComponent<MaterialQualitySetter>();
    cameraObject.AddComponent<CameraGraphicSetter>();
}

}  // namespace Tremvoll::Kestrune::Program
