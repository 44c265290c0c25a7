// The view half of the grid controller: one scene object per tile from its type's model (or the undiscovered
// one), its flag, coast pieces and border pieces, one road object per grid edge, the selected tile with its
// marker, the guide's highlights and the effects played on tiles. The rules reach it through the grid
// controller's hooks; the queries of the selected tile go through it too.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/GridController.h"
#include "board/GridControllerQueries.h"
#include "board/GridCornerDirection.h"
#include "board/TileInfo.h"
#include "core/Event.h"
#include "engine/SceneObject.h"
#include "screens/mapview/ModelLibrary.h"
#include "screens/mapview/SceneViewObject.h"

namespace Tremvoll::Kestrune::MapView {

class RoadView;
class TileView;

class MapView final : public Logic::GridControllerHooks, public Logic::GridControllerQueries {
  public:
    // Hangs the board's objects under gridObject, which stands at the world's origin unturned and unscaled.
    MapView(Engine::SceneObject& gridObject, const ModelLibrary& models, Logic::GridController& controller);
    ~MapView() override;
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    // The rules' hooks.
    void InitRoads() override;
    void UpdateTile(Logic::TileInfo& tile, bool withAnim) override;
    void UpdateCoasts() override;
    void PlaceBorderTiles() override;
    void RemoveInfo(Logic::TileInfo& tile) override;
    void SetStoneRoad(Logic::TileInfo& tile, bool stone) override;
    void SetRoad(Logic::MapEdge& edge, bool visible, bool stone, bool boat) override;
    void RemoveTile(Logic::TileInfo& tile) override;
    void TileTypeChanged(Logic::TileInfo& tile, const Logic::TileTypeChangedEventArgs& args) override;
    void VisibilityChanged(Logic::TileInfo& tile, const Logic::PlayerEventArgs& args) override;

    // Builds every tile, road, coast and border of the controller's present board.
    void ShowBoard();

    void UpdateFlag(Logic::TileInfo& tile);
    void UpdateCoast(Logic::TileInfo& tile);
    void BuildCoast(Logic::TileInfo& tile);
    // Whether the land tile neighbor's decoration belongs to the water tile: its first water neighbour in the
    // order South, SouthEast, SouthWest, NorthEast, NorthWest, North is tile. A missing neighbour is passed.
    static bool IsFirstBestForExtra(const Logic::TileInfo& tile, const Logic::TileInfo& neighbor);
    void BuildBorder(Logic::TileInfo& tile, float x, float y, int angle, Engine::SceneObject& borderRoot,
                     const Logic::MapCorner& corner, Logic::Grid::GridCornerDirection direction);
    // The owners of the tile's corners beside the given one; none where the corner or tile is missing.
    static Logic::Player* GetLeftCornerOwner(const Logic::MapCorner& corner, Logic::Grid::GridCornerDirection direction);
    static Logic::Player* GetRightCornerOwner(const Logic::MapCorner& corner, Logic::Grid::GridCornerDirection direction);
    static BorderShape ShapeOf(const Logic::Player* owner, const Logic::Player* left, const Logic::Player* right);
    static int BorderAngle(Logic::Grid::GridCornerDirection direction);

    // Selects the tile of the given tile object, or deselects with none or the selected tile's object.
    void ChangeActiveTile(Engine::SceneObject* tileObject, bool isUserAction);
    Logic::TileInfo* ActiveTile() const override { return activeTile_; }
    Event<Logic::GridController&> ActiveTileChanged;
    // Asked before a person's selection changes; false refuses it. The guide sets it; none allows all.
    std::function<bool(Logic::TileInfo*)> TileSelectGuard;

    // The guide's marks on tiles; none clears them.
    void HighlightTiles(const std::vector<Logic::TileInfo*>* tiles);
    // An effect template made on the tile, under its object.
    Engine::SceneObject* PlayAt(const Logic::TileInfo& tile, const Engine::SceneObject& effect);
    // Moves the camera to the display player's first territory source, at once.
    void MoveCamera();

    Engine::SceneObject* ObjectOf(const Logic::TileInfo& tile) const;
    Engine::SceneObject* RoadObjectOf(const Logic::MapEdge& edge) const;
    Engine::SceneObject& GridObject() const { return grid_; }
    const ModelLibrary& Models() const { return models_; }
    // The tile whose hexagon holds the scene point (its x and z), or none off the board.
    Logic::TileInfo* TileAt(const glm::vec3& scenePoint) const;
    glm::vec3 ScenePosition(const Logic::TileInfo& tile) const;
    std::size_t TileObjectCount() const { return tiles_.size(); }
    // Multiplies the ground of every land tile (the biome's look).
    void SetGroundTint(const glm::vec4& tint);

  private:
    struct TileEntry {
        Engine::Handle<Engine::SceneObject> Object;
        std::unique_ptr<SceneViewObject> View;
    };
    const Engine::SceneObject* TemplateFor(const Logic::TileInfo& tile) const;
    void Tint(Engine::SceneObject& tileObject, const Logic::Player* owner) const;
    void TintGround(const Logic::TileInfo& tile);
    glm::vec4 GroundTint{1.0f};

    Engine::SceneObject& grid_;
    const ModelLibrary& models_;
    Logic::GridController& controller_;
    std::unordered_map<const Logic::TileInfo*, TileEntry> tiles_;
    struct RoadEntry {
        Engine::Handle<Engine::SceneObject> Object;
        bool Visible = false, Stone = false, Boat = false;
    };
    // Shows what the rules set on the edge where the viewer knows one of its tiles.
    void ShowRoad(const Logic::MapEdge& edge, RoadEntry& road) const;
    std::unordered_map<const Logic::MapEdge*, RoadEntry> roads_;
    Logic::TileInfo* activeTile_ = nullptr;
    Engine::Handle<Engine::SceneObject> selection_;
};

}  // namespace Tremvoll::Kestrune::MapView
