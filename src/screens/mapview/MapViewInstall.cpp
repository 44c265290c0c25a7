/*
 * Sets up the scene around the board view and ties it to the player's input. InstallMapView
 * creates the camera rig, the light, the info overlay and the board object with its MapViewHost.
 * The host builds the model library and the MapView, and hands PlayerInput callbacks that turn
 * screen points and grid coordinates into tile objects. Each frame it checks whether the grid or
 * the displayed player has changed, and if so applies the biome, the camera bounds and that
 * player's saved camera. The callbacks hold plain pointers into the host, so they are taken back
 * when it is destroyed.
 */
#include "screens/mapview/MapViewInstall.h"

#include <glm/gtc/quaternion.hpp>

#include "board/GameState.h"
#include "rules/Game.h"
#include "board/Player.h"
#include "engine/Camera.h"
#include "engine/DirectionalLight.h"
#include "engine/MeshRenderer.h"
#include "engine/PostProcessing.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "screens/biome/BiomeLook.h"
#include "screens/effects/EffectManager.h"
#include "screens/floatinginfo/InfoOverlay.h"
#include "screens/mapview/SceneAxes.h"
#include "shell/CameraRotator.h"

namespace Tremvoll::Kestrune::MapView {

using Engine::SceneObject;
namespace {

// Mirrors the camera into the displayed player's view state, which is saved with the game.
class DisplayPlayerView final : public CameraViewState {
  public:
    // Looked up anew on each call, so the setters follow a change of the displayed player. A
    // player without a view state gets an empty one here, and with no player the setters do
    // nothing.
    static Logic::UiInfo* Info() {
        Logic::Player* player = Logic::Game::DisplayPlayer();
        if (!player) return nullptr;
        if (!player->UiInfo) player->UiInfo = Logic::UiInfo{};
        return &*player->UiInfo;
    }
    void SetCameraZoom(float zoom) override {
        if (auto* info = Info()) info->CameraZoom = zoom;
    }
    void SetCameraZoomTarget(float zoom) override {
        if (auto* info = Info()) info->CameraZoomTarget = zoom;
    }
    void SetCameraPosition(const glm::vec3& position) override {
        if (auto* info = Info()) info->CameraPosition = position;
    }
    void SetCameraPositionTarget(const glm::vec3& position) override {
        if (auto* info = Info()) info->CameraPositionTarget = position;
    }
};

}  // namespace

MapViewHost::MapViewHost(Logic::GridController& controller) : controller_(controller) {}

MapViewHost::~MapViewHost() = default;

void MapViewHost::OnCreated() {
    // The library comes before the view, which keeps a reference to it; OnDestroyed releases them
    // the other way round.
    models_ = std::make_unique<ModelLibrary>(OwnerWorld(), &Object());
    SceneObject& grid = Object().FindOrAddChild("Grid");
    view_ = std::make_unique<MapView>(grid, *models_, controller_);
    viewState_ = std::make_unique<DisplayPlayerView>();
    Effects::EffectManager::Attach(view_.get());
    if (PlayerInput* input = Input()) {
        input->ViewState = viewState_.get();
        MapView* view = view_.get();
        // Passing true marks this as a person's choice, so TileSelectGuard can refuse it.
        input->ChangeActiveTile = [view](SceneObject* tile) { view->ChangeActiveTile(tile, true); };
        input->TileObjectAt = [this, view](int column, int row) -> SceneObject* {
            Logic::MapGrid* grid = controller_.Grid();
            Logic::TileInfo* tile = grid ? grid->GetTileAt(column, row) : nullptr;
            return tile ? view->ObjectOf(*tile) : nullptr;
        };
        input->PickTile = [this, view](glm::vec2 point) -> SceneObject* {
            Engine::Camera* camera = MainCamera();
            if (!camera) return nullptr;
            // The ray against the tiles' top surface, then the hexagon that holds the point.
            const Engine::Ray ray = camera->ScreenPointToRay(point);
            // A ray almost level with the ground would divide by nearly zero below.
            if (std::abs(ray.Direction.y) < 1e-6f) return nullptr;
            // Steps along the ray to the land's height: from 30 above it with a direction y of
            // -0.5, t is -30 / -0.5 = 60. A negative t means the plane lies behind the ray's
            // origin.
            const float t = (SceneLandTop - ray.Origin.y) / ray.Direction.y;
            if (t < 0 || t > 1000.0f) return nullptr;
            Logic::TileInfo* tile = view->TileAt(ray.Origin + ray.Direction * t);
            return tile ? view->ObjectOf(*tile) : nullptr;
        };
    }
}

void MapViewHost::OnFrame() {
    // The pointers serve only as identities to compare and are never dereferenced, so an old one
    // may safely outlive its object.
    const void* grid = controller_.Grid();
    const void* player = Logic::Game::DisplayPlayer();
    if (!grid || (grid == shownGrid_ && player == shownPlayer_)) return;
    shownGrid_ = grid;
    shownPlayer_ = player;
    // Also runs when only the displayed player changes, which brings back that player's own
    // camera.
    SetupForGame(Logic::Game::Current().Info.Biome);
}

// The input's links are cut before the view goes, because the callbacks captured its plain
// pointer.
void MapViewHost::OnDestroyed() {
    if (PlayerInput* input = Input()) {
        input->ViewState = nullptr;
        input->PickTile = nullptr;
        input->ChangeActiveTile = nullptr;
        input->TileObjectAt = nullptr;
    }
    Effects::EffectManager::Attach(nullptr);
    view_.reset();
    models_.reset();
}

PlayerInput* MapViewHost::Input() const {
    return PlayerInput::Current();
}

Engine::Camera* MapViewHost::MainCamera() const {
    PlayerInput* input = Input();
    // Without an input the world's main camera stands in.
    return input ? input->MainCamera() : Engine::Camera::Main(OwnerWorld());
}

void MapViewHost::SetupForGame(Logic::Biome biome) {
    BiomeLook::Apply(OwnerWorld(), biome);
    // The biome's look and tint come before the early return, so they apply even without an input
    // or tiles.
    view_->SetGroundTint(BiomeLook::For(biome).GroundTint);
    PlayerInput* input = Input();
    Logic::MapGrid* grid = controller_.Grid();
    if (!input || !grid || grid->Tiles().empty()) return;
    const Logic::TileInfo* first = grid->GetTileAt(0, 0);
    const Logic::TileInfo* last = grid->GetTileAt(grid->Columns() - 1, grid->Rows() - 1);
    // The first and last tiles are opposite corners of the grid, which makes them the limits for
    // the camera.
    if (first && last) input->SetBounds(ToSavedView(ToScene(first->Position)), ToSavedView(ToScene(last->Position)));
    if (const Logic::Player* display = Logic::Game::DisplayPlayer(); display && display->UiInfo) {
        // A copy, because the input's ViewState writes to this same UiInfo and could change it
        // while the setters below run.
        const Logic::UiInfo view = *display->UiInfo;
        input->SetCameraZoomTarget(view.CameraZoomTarget);
        // The current values are set from the saved targets too, so a camera saved in mid-move
        // starts at its destination.
        input->SetCameraZoom(view.CameraZoomTarget);
        input->SetCameraPositionTarget(view.CameraPositionTarget);
        input->SetCameraPosition(view.CameraPositionTarget);
    }
}

// The controller is kept by reference and must outlive the host. The rig with its PlayerInput is
// made before the board, whose host looks for that input in OnCreated.
MapViewHost& InstallMapView(Engine::Scene& scene, Logic::GridController& controller) {
    SceneObject& rig = scene.CreateObject("CameraRig");
    SceneObject& cameraObject = rig.AddChild("Main Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    // The game's camera: a narrow field that widens with the screen's aspect.
    camera.FieldOfView = (16.0f / 9.0f + 1.0f) * 6.6666665f;
    camera.NearClip = 1.0f;
    camera.BackgroundColor = {0.07f, 0.16f, 0.30f, 1};
    cameraObject.AddComponent<Engine::PostProcessing>();
    cameraObject.AddComponent<CameraRotator>();
    rig.AddComponent<PlayerInput>();

    SceneObject& sun = scene.CreateObject("Sunlight");
    // quatLookAt needs a unit direction, and this vector is about 1.23 long, hence the normalize.
    sun.SetLocalRotation(glm::quatLookAt(glm::normalize(glm::vec3(-0.45f, -1.0f, -0.55f)), glm::vec3(0, 1, 0)));
    sun.AddComponent<Engine::DirectionalLight>();

    scene.CreateObject("Floating Info").AddComponent<UI::InGame::Infos::InfoOverlay>();

    SceneObject& board = scene.CreateObject("Board");
    return board.AddComponent<MapViewHost>(controller);
}

}  // namespace Tremvoll::Kestrune::MapView
