/*
 * A small demo that shows a field of hexagonal tiles and lets the user pick them with the mouse.
 * RegisterDemoScenes ties it together: the entry scene opens the loading scene, whose bar loads
 * the field in the background and lets it open once the load is complete. The load steps fill a
 * shared FieldData with colours and heights, and BuildField later turns that into objects, so the
 * steps have to run before the build. TilePicker then handles clicks and the escape key in the
 * finished field.
 */
#include "engine/demo/EngineDemo.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/DirectionalLight.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/MeshRenderer.h"
#include "engine/OverlayRect.h"
#include "engine/OverlayText.h"
#include "engine/PostProcessing.h"

namespace Tremvoll::Kestrune::Demo {

using namespace Engine;

namespace {

constexpr float TileRadius = 1.0f;
constexpr float TileHeight = 0.3f;
constexpr int LoadSteps = 10;
const glm::vec4 SelectedColor{1.0f, 0.95f, 0.3f, 1.0f};

// The scene to go to once the loading scene has it loaded.
struct Loader {
    int Target = static_cast<int>(DemoScene::Field);
};

// Opening a scene from this hook is fine because the world only notes the number and swaps at the
// next Step.
class EntryPoint final : public Component {
  protected:
    void OnCreated() override { OwnerWorld().OpenScene(static_cast<int>(DemoScene::Loading)); }
};

class LoadingBar final : public Component {
  public:
    LoadingBar(std::shared_ptr<Loader> loader, OverlayRect& fill, float fullWidth)
        : loader_(std::move(loader)), fill_(HandleOf(fill)), fullWidth_(fullWidth) {}

  protected:
    void OnCreated() override { StartRoutine(Load()); }

  private:
    // Drives the load from start to finish. Each frame it shows the progress the world reached in
    // the frame before.
    Routine Load() {
        // A routine starts running inside StartRoutine, here within OnCreated. The wait moves the
        // load out of that hook and into a later frame's routine pass.
        co_await NextFrame();
        auto load = OwnerWorld().LoadSceneInBackground(loader_->Target);
        // Held back so that the bar can reach its full width before the scene is replaced.
        load->SetAllowSceneActivation(false);
        while (!load->IsDone()) {
            // Progress stays at or below HeldProgress until activation, so the division stretches
            // it to 0 to 1. After 3 of 10 steps this gives 0.3, or 240 of the bar's 800 units. The
            // clamp covers the 1.0 set on activation.
            const float shown = std::clamp(load->Progress() / SceneLoadOperation::HeldProgress, 0.0f, 1.0f);
            if (OverlayRect* fill = fill_.Get()) fill->Size.x = fullWidth_ * shown;
            if (load->Progress() == SceneLoadOperation::HeldProgress) load->SetAllowSceneActivation(true);
            co_await NextFrame();
        }
    }
    std::shared_ptr<Loader> loader_;
    Handle<OverlayRect> fill_;
    float fullWidth_;
};

// What the background load prepares for the field: tile colours and heights.
struct FieldData {
    DemoOptions Options;
    std::vector<glm::vec4> Colors;
    std::vector<float> Heights;
};

// The colour depends on the position alone, so a tile looks the same on every load. Unsigned
// arithmetic lets the products wrap without harm. Column 1, row 0 gives 73856093, shifted 9232011,
// remainder 1: the second colour.
glm::vec4 TerrainColor(int column, int row) {
    static const glm::vec4 terrain[] = {
        {0.36f, 0.62f, 0.30f, 1}, {0.22f, 0.45f, 0.22f, 1}, {0.80f, 0.74f, 0.48f, 1},
        {0.55f, 0.55f, 0.56f, 1}, {0.20f, 0.42f, 0.75f, 1},
    };
    const unsigned hash = static_cast<unsigned>(column) * 73856093u ^ static_cast<unsigned>(row) * 19349663u;
    return terrain[(hash >> 3) % 5];
}

// Fills rows from firstRow up to but not including lastRow; both arrays must already hold Columns
// times Rows entries. Heights are 1.0, 1.25, 1.5 or 1.75: column 2, row 1 gives 17 % 4 = 1, so
// 1.25.
void PrepareRows(FieldData& data, int firstRow, int lastRow) {
    const int columns = data.Options.Columns;
    for (int row = firstRow; row < lastRow; ++row)
        for (int column = 0; column < columns; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * columns + column;
            data.Colors[i] = TerrainColor(column, row);
            data.Heights[i] = 1.0f + static_cast<float>((column * 7 + row * 3) % 4) * 0.25f;
        }
}

void BuildField(Scene& scene, const FieldData& data) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    const DemoOptions& o = data.Options;
    const glm::vec3 centre = (TileCentre(0, 0) + TileCentre(o.Columns - 1, o.Rows - 1)) * 0.5f;
    const float extent = static_cast<float>(std::max(o.Columns, o.Rows));
    // The distance grows with the longer side so that larger fields stay in view. For 40 by 30
    // tiles the eye is 52 above the centre and 48 along +z, looking at a point 8 along +z.
    const glm::vec3 eye = centre + glm::vec3(0.0f, extent * 1.3f, extent * 1.2f);
    cameraObject.SetLocalPosition(eye);
    const glm::vec3 target = centre + glm::vec3(0.0f, 0.0f, extent * 0.2f);
    cameraObject.SetLocalRotation(glm::quatLookAt(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.FieldOfView = 45.0f;
    camera.BackgroundColor = {0.08f, 0.10f, 0.16f, 1};
    cameraObject.AddComponent<PostProcessing>().Vignette.Intensity = 0.35f;

    SceneObject& sun = scene.CreateObject("Sunlight");
    sun.SetLocalRotation(glm::quatLookAt(glm::normalize(glm::vec3(-0.4f, -1.0f, -0.3f)), glm::vec3(0, 1, 0)));
    sun.AddComponent<DirectionalLight>().Intensity = 0.8f;
    scene.OwnerWorld().Rendering().AmbientColor = {0.45f, 0.45f, 0.5f};

    // Slightly smaller than the tile spacing, which leaves a thin gap between neighbours. All
    // tiles share this mesh and material; the colour is given to each renderer.
    auto mesh = Mesh::HexPrism(TileRadius * 0.96f, TileHeight);
    auto material = std::make_shared<Material>();
    SceneObject& field = scene.CreateObject("Field");
    for (int row = 0; row < o.Rows; ++row)
        for (int column = 0; column < o.Columns; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * o.Columns + column;
            // TilePicker looks up a tile by this "column,row" name and logs it for each pick.
            SceneObject& tile = field.AddChild(std::to_string(column) + "," + std::to_string(row));
            tile.SetLocalPosition(TileCentre(column, row));
            tile.SetLocalScale({1.0f, data.Heights[i], 1.0f});
            tile.AddComponent<MeshRenderer>(mesh, material, data.Colors[i]);
            // A square box stands in for the hexagon, which measures 2.0 across its corners and
            // about 1.73 across its flat sides. Its centre is raised by half its height so that it
            // starts at the tile's base.
            tile.AddComponent<BoxCollider>(glm::vec3(TileRadius * 1.7f, TileHeight, TileRadius * 1.7f),
                                           glm::vec3(0, TileHeight * 0.5f, 0), TilesLayer);
        }

    SceneObject& ui = scene.CreateObject("UI");
    ui.AddComponent<OverlayRect>(glm::vec2(16, 16), glm::vec2(560, 96), glm::vec4(0, 0, 0, 0.55f));
    ui.AddComponent<OverlayText>("Kestrune host layer: " + std::to_string(o.Columns * o.Rows) + " tiles",
                                 glm::vec2(32, 24), 28, glm::vec4(1), 1);
    ui.AddComponent<OverlayText>("六边形地图 · 你好，世界", glm::vec2(32, 64), 28,
                                 glm::vec4(1, 0.9f, 0.6f, 1), 1);
    scene.CreateObject("Picker").AddComponent<TilePicker>();
}

}  // namespace

// Columns lie 1.5 radii apart and rows the square root of 3 radii, with odd columns shifted by
// half a row so that the hexagons interlock. Column 1, row 0 lies at x 1.5, z 0.866.
glm::vec3 TileCentre(int column, int row) {
    const float x = static_cast<float>(column) * TileRadius * 1.5f;
    const float z = (static_cast<float>(row) + (column % 2 ? 0.5f : 0.0f)) * TileRadius * 1.7320508f;
    return {x, 0.0f, z};
}

// Tells a driving script where a known tile is on screen.
void TilePicker::OnStarted() {
    Camera* camera = Camera::Main(OwnerWorld());
    const SceneObject* tile = OwnerWorld().FindObject("25,25");
    if (!camera || !tile) return;
    // The tile's scale stretches its height: tile 25,25 has scale 1.5, so its top is 0.45 above
    // its position.
    const glm::vec3 top = tile->WorldPosition() + glm::vec3(0, TileHeight * tile->LocalScale().y, 0);
    const glm::vec3 at = camera->WorldToScreenPoint(top);
    Log().info("Field ready: tile 25,25 at {},{}", static_cast<int>(at.x), static_cast<int>(at.y));
}

void TilePicker::OnFrame() {
    Input* input = OwnerWorld().Service<Input>();
    Camera* camera = Camera::Main(OwnerWorld());
    if (!input || !camera) return;
    if (input->GetKeyUp(SDLK_ESCAPE))
        if (Host* host = OwnerWorld().Service<Host>()) host->RequestQuit();
    if (!input->GetMouseButtonDown(MouseButton::Left)) return;
    const Ray ray = camera->ScreenPointToRay(input->MousePosition());
    const auto hit = Raycast(OwnerWorld(), ray, 1000.0f, BoxCollider::LayerBit(TilesLayer));
    // The old tile gets its colour back before the new one's is read. Otherwise a second click on
    // the same tile would save the highlight as its own colour.
    if (SceneObject* previous = Selected.Get())
        if (auto* renderer = previous->GetComponent<MeshRenderer>()) renderer->Color = selectedColor_;
    Selected.Reset();
    // Counts clicks that hit nothing as well.
    ++Picks;
    if (!hit) {
        Log().info("Picked nothing");
        return;
    }
    SceneObject& tile = hit->Collider->Object();
    Log().info("Picked tile {}", tile.Name());
    Selected = tile.GetHandle();
    if (auto* renderer = tile.GetComponent<MeshRenderer>()) {
        selectedColor_ = renderer->Color;
        renderer->Color = SelectedColor;
    }
}

void RegisterDemoScenes(World& world, const DemoOptions& options) {
    auto loader = std::make_shared<Loader>();
    world.RegisterScene(
        static_cast<int>(DemoScene::Entry),
        {"Entry", [](Scene& scene) { scene.CreateObject("Entry").AddComponent<EntryPoint>(); }, {}});
    world.RegisterScene(
        static_cast<int>(DemoScene::Loading),
        {"Loading",
         [loader](Scene& scene) {
             SceneObject& bar = scene.CreateObject("Bar");
             const glm::vec2 at(240, 340), size(800, 24);
             bar.AddComponent<OverlayRect>(at, size, glm::vec4(0.2f, 0.2f, 0.25f, 1));
             auto& fill =
                 bar.AddComponent<OverlayRect>(at, glm::vec2(0, size.y), glm::vec4(0.3f, 0.7f, 1.0f, 1), 1);
             bar.AddComponent<OverlayText>("Loading", glm::vec2(240, 300), 24, glm::vec4(1), 1);
             bar.AddComponent<LoadingBar>(loader, fill, size.x);
         },
         {}});
    world.RegisterScene(static_cast<int>(DemoScene::Menu), {"Menu", {}, {}});
    // Shared by the load steps and the build function, and kept alive by the registered scene that
    // captures it.
    auto data = std::make_shared<FieldData>();
    world.RegisterScene(
        static_cast<int>(DemoScene::Field),
        {"Field", [data](Scene& scene) { BuildField(scene, *data); },
         [data, options] {
             // Runs when the list of steps is requested, so both arrays have their full size
             // before the first step writes to them.
             data->Options = options;
             const std::size_t count = static_cast<std::size_t>(options.Columns) * options.Rows;
             data->Colors.assign(count, glm::vec4(1));
             data->Heights.assign(count, 1.0f);
             std::vector<LoadStep> steps;
             for (int step = 0; step < LoadSteps; ++step)
                 steps.push_back([data, step] {
                     const int rows = data->Options.Rows;
                     // Each step ends where the next begins, so no row is missed or done twice.
                     // With 25 rows the first steps cover 0 to 2 and 2 to 5, ends excluded; with
                     // fewer than ten rows some steps have nothing to do.
                     PrepareRows(*data, rows * step / LoadSteps, rows * (step + 1) / LoadSteps);
                 });
             return steps;
         }});
}

}  // namespace Tremvoll::Kestrune::Demo
