// Every scene template the map view makes objects from, built in code: a model per tile type's Model and
// Extra name, the undiscovered tile, the road with its earth, stone and boat parts, the selection marker, the
// guide's highlight, 24 border pieces, six flags and the effects. The templates live under one inactive
// object, so they are never drawn themselves.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/PlayerColor.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::MapView {

enum class BorderShape { Single = 0, Left = 1, Right = 2, Middle = 3 };

// Heights of a tile's top surface and its radius as the models are drawn (MeshBuilder scales them for the
// scene), and the land's top in the scene.
inline constexpr float LandTop = 0.2f;
inline constexpr float WaterTop = 0.06f;
inline constexpr float TileRadius = 0.5f;
inline constexpr float SceneLandTop = LandTop * 2.0f;

class ModelLibrary {
  public:
    // Builds the templates as children of an inactive object under parent (a root of the active scene
    // without one).
    explicit ModelLibrary(Engine::World& world, Engine::SceneObject* parent = nullptr);

    // A tile model or decoration by its designer name; none for a name that has no template.
    const Engine::SceneObject* Find(std::string_view name) const;
    // Every tile model and decoration name that has a template.
    static const std::vector<std::string>& ModelNames();

    const Engine::SceneObject& Undiscovered() const { return *undiscovered_; }
    const Engine::SceneObject& RoadTemplate() const { return *road_; }
    const Engine::SceneObject& SelectionTemplate() const { return *selection_; }
    const Engine::SceneObject& HighlightTemplate() const { return *highlight_; }
    // Named by colour: Red, Yellow, Blue, Green, Purple and Brown; Orange takes the brown ones. None for a
    // value outside the six.
    const Engine::SceneObject* Border(Logic::PlayerColor color, BorderShape shape) const;
    const Engine::SceneObject* Flag(Logic::PlayerColor color) const;
    // An effect template by its id (100 clouds, 200, 205, 300, 305, 400, 500); none for another id.
    const Engine::SceneObject* Effect(int id) const;
    const Engine::SceneObject& Root() const { return *root_; }

  private:
    Engine::SceneObject* root_;
    std::map<std::string, Engine::SceneObject*, std::less<>> models_;
    Engine::SceneObject* undiscovered_ = nullptr;
    Engine::SceneObject* road_ = nullptr;
    Engine::SceneObject* selection_ = nullptr;
    Engine::SceneObject* highlight_ = nullptr;
    std::map<std::pair<int, int>, Engine::SceneObject*> borders_;
    std::map<int, Engine::SceneObject*> flags_;
    std::map<int, Engine::SceneObject*> effects_;
};

}  // namespace Tremvoll::Kestrune::MapView
