// The host layer's demonstration: entry scene, loading scene with its progress bar, and a hex field of
// instanced tiles with a line of Latin and a line of Chinese text; a click picks a tile.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Demo {

enum class DemoScene { Entry = 0, Loading = 1, Menu = 2, Field = 3 };

struct DemoOptions {
    int Columns = 50;
    int Rows = 50;
};

// The layer tiles' colliders are on.
constexpr int TilesLayer = 8;

void RegisterDemoScenes(Engine::World& world, const DemoOptions& options);

// The field's centre of the tile in column, row (flat-topped hexes, odd columns shifted south).
glm::vec3 TileCentre(int column, int row);

// Turns a left click into the picked tile: the hit collider's object is the tile.
class TilePicker final : public Engine::Component {
  public:
    Engine::Handle<Engine::SceneObject> Selected;
    int Picks = 0;

  protected:
    void OnStarted() override;
    void OnFrame() override;

  private:
    glm::vec4 selectedColor_{1.0f};
};

}  // namespace Tremvoll::Kestrune::Demo
