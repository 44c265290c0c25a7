/*
 * Keeps the scene in step with the board: each updated tile has one instantiated model and each
 * edge one road object, refreshed when the grid controller calls the hooks. UpdateTile is the
 * centre of it: it picks a template, swaps the object when that template is not the one shown,
 * carries the attached pieces over and then refreshes tint, flag, border and roads. ObjectOf finds
 * a tile's object only after UpdateTile has made it, so flags, coasts and borders have to come
 * later. What the display player may see is asked at most of these steps, so a change of
 * visibility needs a new update.
 */
#include "screens/mapview/MapView.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "board/AreaManager.h"
#include "board/GameState.h"
#include "board/GridEdgeDirection.h"
#include "board/InfoManager.h"
#include "board/TileControl.h"
#include "core/Log.h"
#include "core/ids/AudioId.h"
#include "core/services/AudioManager.h"
#include "engine/MeshRenderer.h"
#include "screens/effects/EffectId.h"
#include "screens/effects/PlayerColorSetter.h"
#include "screens/mapview/RoadView.h"
#include "screens/mapview/SceneAxes.h"
#include "screens/mapview/TileView.h"
#include "shell/PlayerInput.h"

namespace Tremvoll::Kestrune::MapView {

using Engine::SceneObject;
using Logic::MapCorner;
using Logic::Player;
using Logic::TileInfo;
using Logic::Grid::GridCornerDirection;
using Logic::Grid::GridEdgeDirection;

namespace {

constexpr float WaterBorderDrop = 0.15f;

// Gives back the named child with nothing under it, so callers can rebuild their pieces without
// doubling them.
SceneObject& EmptyChild(SceneObject& parent, const char* name) {
    SceneObject& child = parent.FindOrAddChild(name);
    child.DestroyChildren();
    return child;
}

}  // namespace

MapView::MapView(SceneObject& gridObject, const ModelLibrary& models, Logic::GridController& controller)
    : grid_(gridObject), models_(models), controller_(controller) {
    // The controller and the query registry both point at this view from here on, so the
    // destructor has to undo both.
    controller_.SetHooks(this);
    Logic::GridControllerQueries::Install(this);
}

// Unregisters only what still points here, so a view installed later keeps its place. The tiles
// must still be alive, because their links into this view's entries are cleared before the entries
// go.
MapView::~MapView() {
    if (&Logic::GridControllerQueries::Current() == this) Logic::GridControllerQueries::Install(nullptr);
    if (&controller_.Hooks() == this) controller_.SetHooks(nullptr);
    for (auto& [tile, entry] : tiles_) {
        // The map is keyed by const pointers for the sake of lookups, but UpdateTile fills it from
        // non-const tiles, so the cast gives back what was passed in.
        TileInfo& t = const_cast<TileInfo&>(*tile);
        t.TileControl = nullptr;
        t.SetSceneObject(nullptr);
        t.ShownModel = nullptr;
    }
}

// Roads come first because InitRoads refills roads_, and UpdateTile looks there for the roads
// along each tile. Borders hang under the tile objects, so they follow the tile loop.
void MapView::ShowBoard() {
    Logic::MapGrid* grid = controller_.Grid();
    if (!grid) return;
    InitRoads();
    for (TileInfo* tile : grid->Tiles()) UpdateTile(*tile, false);
    UpdateCoasts();
    PlaceBorderTiles();
    controller_.UpdatePaths();
}

glm::vec3 MapView::ScenePosition(const TileInfo& tile) const {
    return grid_.WorldPosition() + ToScene(tile.Position);
}

SceneObject* MapView::ObjectOf(const TileInfo& tile) const {
    auto it = tiles_.find(&tile);
    return it == tiles_.end() ? nullptr : it->second.Object.Get();
}

SceneObject* MapView::RoadObjectOf(const Logic::MapEdge& edge) const {
    auto it = roads_.find(&edge);
    return it == roads_.end() ? nullptr : it->second.Object.Get();
}

// Never returns null: an undiscovered tile, a tile without a type and a type without a model all
// get the undiscovered model. UpdateTile relies on this, as it dereferences the result and
// compares its address with ShownModel.
const SceneObject* MapView::TemplateFor(const TileInfo& tile) const {
    if (!tile.IsVisibleTo(Logic::Game::DisplayPlayer()) || !tile.TileType()) return &models_.Undiscovered();
    const SceneObject* model = models_.Find(tile.TileType()->Model);
    if (!model) {
        Log().error("No model \"{}\" for a tile", tile.TileType()->Model);
        return &models_.Undiscovered();
    }
    return model;
}

// The object is replaced only when the template changes; other calls just refresh tint, flag,
// border visibility and roads. On a tile's first call the map lookup makes an empty entry, so old
// is null and nothing is carried over.
void MapView::UpdateTile(TileInfo& tile, bool /*withAnim*/) {
    const SceneObject* model = TemplateFor(tile);
    TileEntry& entry = tiles_[&tile];
    SceneObject* old = entry.Object.Get();
    if (!old || tile.ShownModel != model) {
        // Has to be read before ShownModel is overwritten below; it decides whether the clouds
        // play.
        const bool wasUndiscovered = old && tile.ShownModel == &models_.Undiscovered();
        SceneObject& made = SceneObject::Instantiate(*model, &grid_, ScenePosition(tile), glm::quat(1, 0, 0, 0));
        made.SetName("Tile " + std::to_string(tile.Column) + "," + std::to_string(tile.Row));
        TileView* view = made.GetComponent<TileView>();
        // The stone road and headquarters flags live in the old object's control, so they are read
        // here and handed to the new control before the tile's pointer moves on.
        const Logic::TileControl* before = tile.TileControl;
        const bool stone = before && before->StoneRoad();
        const bool upgraded = before && before->UpgradedHeadquarter();
        if (view) {
            view->Bind();
            view->Control.GridManager = &controller_;
            view->Control.Tile = &tile;
            view->Control.SetStoneRoad(stone);
            view->Control.SetUpgradedHeadquarter(upgraded);
        }
        // The entry changes before the coast, clouds and flag are handled, because those steps
        // find the object through ObjectOf and must get the new one.
        entry.Object = made.GetHandle();
        entry.View = std::make_unique<SceneViewObject>(made);
        tile.TileControl = view ? &view->Control : nullptr;
        // The tile keeps a plain pointer to the view object that the entry owns. Refilling the
        // entry freed the former one, so the tile must be pointed at the new one too.
        tile.SetSceneObject(entry.View.get());
        tile.ShownModel = model;
        // The pieces leave the old object before it is destroyed. The coast root must move before
        // UpdateCoast runs, so that BuildCoast finds and refills it instead of adding a second
        // one.
        if (old) {
            if (SceneObject* border = old->FindChild("border")) border->SetParent(&made, true);
            if (SceneObject* coast = old->FindChild("coast")) coast->SetParent(&made, true);
        }
        UpdateCoast(tile);
        if (old)
            if (SceneObject* flag = old->FindChild("flag")) flag->SetParent(&made, true);
        if (wasUndiscovered)
            if (const SceneObject* clouds = models_.Effect(static_cast<int>(Effects::EffectId::DisappearingClouds)))
                PlayAt(tile, *clouds);
        if (old) {
            // The marker hangs under the grid and not under the tile, so it outlives the swap and
            // only has to be placed again.
            if (activeTile_ == &tile && selection_.Get()) selection_.Get()->SetWorldPosition(made.WorldPosition());
            old->Destroy();
        }
    }
    TintGround(tile);
    UpdateFlag(tile);
    // Border pieces of land the viewer has not discovered would give it away.
    if (SceneObject* object = ObjectOf(tile))
        if (SceneObject* border = object->FindChild("border")) border->SetActive(tile.IsVisibleTo(Logic::Game::DisplayPlayer()));
    // Discovering this tile can reveal the roads along it, so they are shown again from their
    // stored state. An edge slot may be empty, and an edge has no entry until InitRoads has run.
    for (const Logic::MapEdge* edge : tile.Edges())
        if (edge)
            if (auto road = roads_.find(edge); road != roads_.end()) ShowRoad(*edge, road->second);
}

// Leaves a model alone that has no Base child with a mesh renderer.
void MapView::TintGround(const TileInfo& tile) {
    SceneObject* object = ObjectOf(tile);
    SceneObject* base = object ? object->FindChild("Base") : nullptr;
    auto* ground = base ? base->GetComponent<Engine::MeshRenderer>() : nullptr;
    if (!ground) return;
    // The biome shows on its land; water and the undiscovered clouds keep their own colours.
    const bool land = tile.ShownModel != &models_.Undiscovered() && tile.TileType() && !tile.TileType()->IsWater;
    ground->Color = land ? GroundTint : glm::vec4(1.0f);
}

// The tint is stored as well as applied, so a tile object made later gets it when UpdateTile calls
// TintGround.
void MapView::SetGroundTint(const glm::vec4& tint) {
    GroundTint = tint;
    for (const auto& [tile, entry] : tiles_) TintGround(*tile);
}

// Without an owner the tile takes a fixed pale grey. UpdateFlag also passes none for an
// undiscovered tile, so the colour does not tell whose land it is.
void MapView::Tint(SceneObject& tileObject, const Player* owner) const {
    const glm::vec4 color = owner ? Effects::PlayerColorSetter::ColorOf(owner->Color) : glm::vec4(0.75f, 0.72f, 0.66f, 1);
    Effects::PlayerColorSetter::Apply(tileObject, color);
}

// The flag root is emptied before the checks that follow, so a tile that lost its owner also loses
// its flag.
void MapView::UpdateFlag(TileInfo& tile) {
    SceneObject* object = ObjectOf(tile);
    if (!object) return;
    SceneObject& flagRoot = EmptyChild(*object, "flag");
    const Player* owner = tile.Owner();
    Tint(*object, tile.IsVisibleTo(Logic::Game::DisplayPlayer()) ? owner : nullptr);
    if (!tile.TileType() || tile.TileType()->RoadType == Logic::Grid::GridCornerState::Empty || !owner) return;
    // An undiscovered tile keeps its owner to itself.
    if (!tile.IsVisibleTo(Logic::Game::DisplayPlayer())) return;
    const SceneObject* flag = models_.Flag(owner->Color);
    const MapCorner* corner = tile.GetCorner(GridCornerDirection::SouthWest);
    if (!flag || !corner) return;
    SceneObject& made = SceneObject::Instantiate(*flag, &flagRoot);
    made.SetLocalRotation(Yaw(30.0f));
    // The object's world position already contains the grid's, so the grid cancels out and the
    // corner's offset from the tile remains: a corner at scene x 9 and a tile at scene x 10 give
    // -1 wherever the grid stands.
    made.SetLocalPosition(ToScene(corner->Position) + grid_.WorldPosition() - object->WorldPosition());
}

// The angle grows by 60 degrees per corner, clockwise on the compass from East at 0, so West,
// three steps on, gets 180. The last return serves only values outside the enumeration.
int MapView::BorderAngle(GridCornerDirection direction) {
    switch (direction) {
        case GridCornerDirection::NorthWest:
            return 240;
        case GridCornerDirection::NorthEast:
            return 300;
        case GridCornerDirection::East:
            return 0;
        case GridCornerDirection::SouthEast:
            return 60;
        case GridCornerDirection::SouthWest:
            return 120;
        case GridCornerDirection::West:
            return 180;
    }
    return 0;
}

// Each tile's border is rebuilt from empty, so calls can be repeated, and a tile that is no longer
// contested loses its pieces here.
void MapView::PlaceBorderTiles() {
    Logic::MapGrid* grid = controller_.Grid();
    if (!grid) return;
    for (int column = 0; column < grid->Columns(); ++column)
        for (int row = 0; row < grid->Rows(); ++row) {
            TileInfo* tile = grid->GetTileAt(column, row);
            SceneObject* object = tile ? ObjectOf(*tile) : nullptr;
            if (!object) continue;
            SceneObject& root = EmptyChild(*object, "border");
            // Visibility is set on the root and not on the pieces, which lets UpdateTile reveal a
            // border later without building it again.
            root.SetActive(tile->IsVisibleTo(Logic::Game::DisplayPlayer()));
            if (!tile->IsContested) continue;
            for (int d = 0; d < 6; ++d) {
                const auto direction = static_cast<GridCornerDirection>(d);
                const MapCorner* corner = tile->GetCorner(direction);
                if (!corner) continue;
                // The board's z is passed as y, because BuildBorder uses that argument as the
                // scene height.
                BuildBorder(*tile, tile->Position.x, tile->Position.z, BorderAngle(direction), root, *corner, direction);
            }
        }
}

namespace {

// A corner that lies in direction d from its tile has that tile in direction d + 3, half way
// round: 1 gives 4, and 5 gives 8 % 6 = 2.
const TileInfo* OppositeTile(const MapCorner& corner, GridCornerDirection direction) {
    const auto towards = static_cast<GridCornerDirection>((static_cast<int>(direction) + 3) % 6);
    return corner.ConnectedTiles().Get(towards);
}

// The remainder brings the callers' sums back into 0 to 5.
Player* CornerOwner(const TileInfo* tile, int direction) {
    if (!tile) return nullptr;
    const MapCorner* corner = tile->GetCorner(static_cast<GridCornerDirection>(direction % 6));
    return corner ? corner->Owner : nullptr;
}

}  // namespace

// One step up in the direction numbers: for corner 5 the sum 6 wraps to 0.
Player* MapView::GetLeftCornerOwner(const MapCorner& corner, GridCornerDirection direction) {
    return CornerOwner(OppositeTile(corner, direction), static_cast<int>(direction) + 1);
}

// Adding 5 is one step back without a negative remainder: corner 0 gives 5, and corner 3 gives 8 %
// 6 = 2.
Player* MapView::GetRightCornerOwner(const MapCorner& corner, GridCornerDirection direction) {
    return CornerOwner(OppositeTile(corner, direction), static_cast<int>(direction) + 5);
}

// A neighbouring corner with the same owner joins on to the piece. Joined on the right only, the
// piece is the left end of a run, hence Left, and the other way round for Right. The owner must
// not be null, or unowned neighbours would count as joined; BuildBorder returns before that.
BorderShape MapView::ShapeOf(const Player* owner, const Player* left, const Player* right) {
    const bool l = owner == left, r = owner == right;
    if (l && r) return BorderShape::Middle;
    if (r) return BorderShape::Left;
    if (l) return BorderShape::Right;
    return BorderShape::Single;
}

void MapView::BuildBorder(TileInfo& tile, float x, float y, int angle, SceneObject& borderRoot,
                          const MapCorner& corner, GridCornerDirection direction) {
    const Player* owner = corner.Owner;
    if (!owner) return;
    const BorderShape shape = ShapeOf(owner, GetLeftCornerOwner(corner, direction), GetRightCornerOwner(corner, direction));
    const SceneObject* piece = models_.Border(owner->Color, shape);
    SceneObject* object = ObjectOf(tile);
    if (!piece || !object) return;
    const bool water = tile.TileType() && tile.TileType()->IsWater;
    // Here x and y count from the grid, while the depth comes from the tile's object. A height of
    // 0.2 stays 0.2 on land and becomes 0.05 on water.
    const glm::vec3 at(grid_.WorldPosition().x + x, grid_.WorldPosition().y + (water ? y - WaterBorderDrop : y),
                       object->WorldPosition().z);
    SceneObject& made = SceneObject::Instantiate(*piece, &grid_, at, Yaw(static_cast<float>(angle)));
    made.SetParent(&borderRoot, true);
}

void MapView::UpdateCoasts() {
    Logic::MapGrid* grid = controller_.Grid();
    if (!grid) return;
    for (TileInfo* tile : grid->Tiles()) UpdateCoast(*tile);
}

// Coast pieces belong to the water tile and not to the land beside it, so a land tile is left as
// it is.
void MapView::UpdateCoast(TileInfo& tile) {
    if (!tile.TileType() || !tile.TileType()->IsWater || !tile.IsVisibleTo(Logic::Game::DisplayPlayer())) return;
    BuildCoast(tile);
}

void MapView::BuildCoast(TileInfo& tile) {
    SceneObject* object = ObjectOf(tile);
    if (!object) return;
    SceneObject* root = object->FindChild("coast");
    if (root) {
        root->DestroyChildren();
    } else {
        root = &object->AddChild("coast");
    }
    for (int d = 0; d < 6; ++d) {
        const TileInfo* n = tile.GetNeighbor(static_cast<GridEdgeDirection>(d));
        // SetCoast numbers the sides from 1. All six are set, false included, so a side whose land
        // has gone is switched off again.
        if (tile.TileControl) tile.TileControl->SetCoast(d + 1, n && n->TileType() && !n->TileType()->IsWater);
        // One land tile can touch several water tiles; the last test leaves its decoration to a
        // single one of them.
        if (!n || !n->TileType() || n->TileType()->Extra.empty() || !IsFirstBestForExtra(tile, *n)) continue;
        // A decoration is shown only once its land tile is known to the viewer.
        if (!n->IsVisibleTo(Logic::Game::DisplayPlayer())) continue;
        const SceneObject* extra = models_.Find(n->TileType()->Extra);
        if (!extra) continue;
        // Each direction step turns the decoration by 60 degrees, so d = 4 stands at 240.
        SceneObject::Instantiate(*extra, root, root->WorldPosition(), Yaw(60.0f * static_cast<float>(d)));
    }
}

// Take land with water to the SouthEast and the North. Asked for the SouthEast tile, the loop
// passes South and returns true at the match; asked for the North tile, it meets the SouthEast
// water first and returns false. A neighbour without a type is passed like land.
bool MapView::IsFirstBestForExtra(const TileInfo& tile, const TileInfo& neighbor) {
    constexpr GridEdgeDirection order[] = {GridEdgeDirection::South,     GridEdgeDirection::SouthEast,
                                           GridEdgeDirection::SouthWest, GridEdgeDirection::NorthEast,
                                           GridEdgeDirection::NorthWest, GridEdgeDirection::North};
    for (GridEdgeDirection d : order) {
        const TileInfo* n = neighbor.GetNeighbor(d);
        if (!n) continue;
        if (n == &tile) return true;
        if (n->TileType() && n->TileType()->IsWater) return false;
    }
    return false;
}

// Drops the earlier road state as well as the objects: new entries start with Visible false, so a
// road shows only after the rules call SetRoad again.
void MapView::InitRoads() {
    SceneObject& root = EmptyChild(grid_, "roads");
    roads_.clear();
    Logic::MapGrid* grid = controller_.Grid();
    if (!grid) return;
    for (Logic::MapEdge* edge : grid->Edges()) {
        const MapCorner* w = edge->WestCorner();
        const MapCorner* e = edge->EastCorner();
        glm::quat turn(1, 0, 0, 0);
        if (w && e) {
            const glm::vec3 forward = ToScene(w->Position - e->Position);
            const glm::vec3 flat(forward.x, 0.0f, forward.z);
            // The height is left out so that the road lies level. Corners at the same spot have no
            // direction to normalize, so such a road stays unturned.
            if (glm::length(flat) > 0) turn = glm::quatLookAt(glm::normalize(flat), glm::vec3(0, 1, 0));
        }
        SceneObject& road = SceneObject::Instantiate(models_.RoadTemplate(), &root,
                                                     grid_.WorldPosition() + ToScene(edge->Position), turn);
        if (RoadView* view = road.GetComponent<RoadView>()) view->Bind();
        roads_[edge].Object = road.GetHandle();
    }
}

// The rules' wish is stored even while the road must stay hidden, so UpdateTile can show it on
// discovery without another call.
void MapView::SetRoad(Logic::MapEdge& edge, bool visible, bool stone, bool boat) {
    auto it = roads_.find(&edge);
    if (it == roads_.end()) return;
    it->second.Visible = visible;
    it->second.Stone = stone;
    it->second.Boat = boat;
    ShowRoad(edge, it->second);
}

void MapView::ShowRoad(const Logic::MapEdge& edge, RoadEntry& road) const {
    SceneObject* object = road.Object.Get();
    RoadView* view = object ? object->GetComponent<RoadView>() : nullptr;
    if (!view) return;
    // Roads through land the viewer has not discovered would give it away.
    const Logic::Player* display = Logic::Game::DisplayPlayer();
    const bool known = (edge.NorthTile() && edge.NorthTile()->IsVisibleTo(display)) ||
                       (edge.SouthTile() && edge.SouthTile()->IsVisibleTo(display));
    view->Road.Set(road.Visible && known, road.Stone, road.Boat);
}

void MapView::SetStoneRoad(TileInfo& tile, bool stone) {
    tile.SetStoneRoad(stone);
}

void MapView::RemoveInfo(TileInfo& tile) {
    if (tile.Info) UI::InGame::InfoManager::Current().RemoveInfo(*tile.Info);
}

// The selection is dropped with false, so the guard cannot refuse and leave activeTile_ on a
// removed tile. The erase comes last because it ends the iterator.
void MapView::RemoveTile(TileInfo& tile) {
    auto it = tiles_.find(&tile);
    if (it == tiles_.end()) return;
    if (SceneObject* object = it->second.Object.Get()) object->Destroy();
    if (activeTile_ == &tile) ChangeActiveTile(nullptr, false);
    tile.TileControl = nullptr;
    tile.SetSceneObject(nullptr);
    tile.ShownModel = nullptr;
    tiles_.erase(it);
}

void MapView::TileTypeChanged(TileInfo& tile, const Logic::TileTypeChangedEventArgs&) {
    UpdateTile(tile, false);
}

void MapView::VisibilityChanged(TileInfo& tile, const Logic::PlayerEventArgs&) {
    UpdateTile(tile, false);
}

void MapView::ChangeActiveTile(SceneObject* tileObject, bool isUserAction) {
    TileInfo* tile = nullptr;
    if (tileObject)
        if (TileView* view = tileObject->GetComponentInParent<TileView>()) tile = view->Control.Tile;
    // Choosing the selected tile again becomes a deselection, and the guard is then asked about
    // none.
    if (tile == activeTile_) tile = nullptr;
    if (isUserAction && TileSelectGuard && !TileSelectGuard(tile)) return;
    activeTile_ = tile;
    SceneObject* marker = selection_.Get();
    if (tile) {
        SceneObject* object = ObjectOf(*tile);
        // One marker is made at the first selection and then only moved, shown or hidden.
        if (!marker) {
            marker = &SceneObject::Instantiate(models_.SelectionTemplate(), &grid_);
            selection_ = marker->GetHandle();
        }
        if (object) {
            marker->SetWorldPosition(object->WorldPosition());
            marker->SetLocalRotation(object->LocalRotation());
        }
        marker->SetActive(true);
    } else if (marker) {
        marker->SetActive(false);
    }
    Audio::AudioManager::PlayEffect(Audio::AudioId::SelectTile);
    // Deselections get here too, RemoveTile's included. The active tile is already set, so a
    // listener can read it from ActiveTile.
    ActiveTileChanged.Raise(controller_);
}

// The old marks go first, so each call replaces the whole set.
void MapView::HighlightTiles(const std::vector<TileInfo*>* tiles) {
    SceneObject& root = EmptyChild(grid_, "highlight");
    if (!tiles) return;
    for (const TileInfo* tile : *tiles)
        if (tile) SceneObject::Instantiate(models_.HighlightTemplate(), &root, ScenePosition(*tile), glm::quat(1, 0, 0, 0));
}

// The result is never null; on a tile without an object the effect stays under the grid.
SceneObject* MapView::PlayAt(const TileInfo& tile, const SceneObject& effect) {
    SceneObject* object = ObjectOf(tile);
    SceneObject& made = SceneObject::Instantiate(effect, &grid_, ScenePosition(tile), glm::quat(1, 0, 0, 0));
    if (object) made.SetParent(object, true);
    return &made;
}

void MapView::MoveCamera() {
    const Player* display = Logic::Game::DisplayPlayer();
    PlayerInput* input = PlayerInput::Current();
    if (!display || !input) return;
    const auto sources = controller_.AreaManager().GetPlayerSourceBuildings(*display);
    if (sources.empty()) return;
    if (SceneObject* object = ObjectOf(*sources.front())) input->MoveCamera(object, true);
}

// With radius 1, the point x 2, z 1 gives 2 / 1.5 = 1.33, so column 1, and columns 0 to 2 are
// searched. The row is 0.577 - 0.5, rounded to 0, in the even columns and 0.577, rounded to 1, in
// the odd one.
TileInfo* MapView::TileAt(const glm::vec3& scenePoint) const {
    Logic::MapGrid* grid = controller_.Grid();
    if (!grid) return nullptr;
    const glm::vec3 p = scenePoint - grid_.WorldPosition();
    // Columns stand 1.5 radii apart, rows √3 radii; the nearest centre among the neighbouring columns and
    // rows holds the point.
    const float radius = grid->Size();
    const int column = static_cast<int>(std::lround(p.x / (1.5f * radius)));
    TileInfo* best = nullptr;
    float bestDistance = 0.0f;
    for (int c = column - 1; c <= column + 1; ++c) {
        if (c < 0 || c >= grid->Columns()) continue;
        const float offset = (c % 2 == 0) ? 0.5f : 0.0f;  // even columns stand half a row lower
        const int row = static_cast<int>(std::lround(p.z / (1.7320508f * radius) - offset));
        // The row may run to -1 or past the last one; GetTileAt is relied on to answer none there.
        for (int r = row - 1; r <= row + 1; ++r) {
            TileInfo* tile = grid->GetTileAt(c, r);
            if (!tile) continue;
            const glm::vec3 centre = ToScene(tile->Position);
            const float d = glm::dot(glm::vec2(centre.x - p.x, centre.z - p.z), glm::vec2(centre.x - p.x, centre.z - p.z));
            if (!best || d < bestDistance) {
                best = tile;
                bestDistance = d;
            }
        }
    }
    // Distances are compared squared, so radius 2 accepts up to 4. A point farther than that from
    // the nearest centre is off the board.
    return best && bestDistance <= radius * radius ? best : nullptr;
}

}  // namespace Tremvoll::Kestrune::MapView
