/*
 * Builds the board's templates in code, as scene objects under one inactive root: tiles, roads,
 * borders, flags, markers and effects. A table pairs names and ground types with functions that
 * draw a model through a kit of small parts. The constructor walks the table, runs those functions
 * and hangs the meshes as named children beside grounds, coasts, road pads and highlight planes
 * that are built once and shared. Lookups then hand out the finished objects, or null. Build
 * doubles a mesh's size, so positions set on objects have to be multiplied by ModelScale
 * separately.
 */
#include "screens/mapview/ModelLibrary.h"

#include <cmath>
#include <functional>

#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "screens/effects/Bouncer3d.h"
#include "screens/effects/EffectLifetime.h"
#include "screens/mapview/HighlightPlaneView.h"
#include "screens/mapview/MeshBuilder.h"
#include "screens/mapview/RoadView.h"
#include "screens/mapview/SceneAxes.h"
#include "screens/mapview/TileView.h"
#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::MapView {
namespace {

using Engine::MeshRenderer;
using Engine::SceneObject;
using glm::vec3;
using glm::vec4;

// The palette: warm, slightly saturated, so that the sun and the biome's light do the rest.
constexpr vec4 Grass{0.45f, 0.70f, 0.28f, 1}, GrassDark{0.33f, 0.56f, 0.22f, 1}, Earth{0.50f, 0.37f, 0.24f, 1};
constexpr vec4 ForestFloor{0.30f, 0.52f, 0.21f, 1}, Leaves{0.13f, 0.42f, 0.18f, 1}, LeavesLight{0.22f, 0.55f, 0.20f, 1};
constexpr vec4 Trunk{0.42f, 0.27f, 0.14f, 1}, Rock{0.50f, 0.45f, 0.40f, 1}, RockDark{0.38f, 0.35f, 0.32f, 1};
constexpr vec4 Snow{0.96f, 0.97f, 1.0f, 1}, Water{0.17f, 0.47f, 0.78f, 1}, WaterSide{0.10f, 0.30f, 0.55f, 1};
constexpr vec4 Sand{0.88f, 0.80f, 0.55f, 1}, Wall{0.95f, 0.90f, 0.80f, 1}, RoofRed{0.74f, 0.24f, 0.16f, 1};
constexpr vec4 RoofBrown{0.50f, 0.31f, 0.18f, 1}, RoofSlate{0.32f, 0.36f, 0.44f, 1}, Wood{0.60f, 0.41f, 0.22f, 1};
constexpr vec4 WoodDark{0.38f, 0.25f, 0.13f, 1}, Stone{0.70f, 0.69f, 0.66f, 1}, StoneDark{0.50f, 0.49f, 0.47f, 1};
constexpr vec4 Gold{1.0f, 0.80f, 0.12f, 1}, Wheat{0.93f, 0.78f, 0.30f, 1}, WheatGreen{0.62f, 0.70f, 0.26f, 1};
constexpr vec4 Canvas{0.93f, 0.88f, 0.74f, 1}, Dark{0.10f, 0.09f, 0.09f, 1}, Cloud{0.90f, 0.92f, 0.96f, 1};
constexpr vec4 Fog{0.42f, 0.47f, 0.52f, 1}, FogSide{0.30f, 0.33f, 0.38f, 1}, Glow{0.78f, 0.45f, 1.0f, 1};
constexpr vec4 White{1, 1, 1, 1}, Path{0.64f, 0.50f, 0.33f, 1}, Cobble{0.74f, 0.73f, 0.70f, 1};

// Lower end of a tile's body in model units. The ground prisms reach from here up to their top
// face and are open below.
constexpr float Bottom = -0.35f;
constexpr float Inset = 0.985f;  // a hair of gap between tiles draws their outline

// Every face of the models is flat, so the light is worked out per vertex.
std::shared_ptr<Engine::Material> VertexLit() {
    // Returns a new material on each call, so a caller can still change its own before sharing it.
    auto m = std::make_shared<Engine::Material>();
    m->SetKeyword("VERTEXLIGHT", true);
    return m;
}

struct Look {
    // Has to be declared before Ground, which copies this pointer: members are initialised in the
    // order of their declaration.
    std::shared_ptr<const Engine::Material> Lit = VertexLit();
    std::shared_ptr<const Engine::Material> Ground = Lit;
    // Needs a material of its own: switching the light off on the shared one would take it from
    // the models as well.
    std::shared_ptr<const Engine::Material> Flat = [] {
        auto m = VertexLit();
        m->Lit = false;
        return m;
    }();
};

// height is the level of the top face, not the thickness of the body: the prism starts at Bottom
// and is height - Bottom tall, so its top lands exactly on height. Tiles of different heights
// therefore end at the same depth.
std::shared_ptr<Engine::Mesh> Ground(const vec4& top, const vec4& side, float height) {
    MeshBuilder b;
    b.Prism({0, Bottom, 0}, TileRadius * Inset, height - Bottom, 6, top, side);
    return b.Build();
}

// Adds a named child and, if there is something to draw, a renderer. With a null or empty mesh the
// child is still created, just without a renderer. The reference returned lets the caller hide,
// move or extend the part at once.
SceneObject& Part(SceneObject& parent, const char* name, std::shared_ptr<Engine::Mesh> mesh,
                  const std::shared_ptr<const Engine::Material>& material) {
    SceneObject& o = parent.AddChild(name);
    if (mesh && !mesh->Indices.empty()) o.AddComponent<MeshRenderer>(std::move(mesh), material);
    return o;
}

// Small helpers over one builder: a building's parts.
struct Kit {
    // Borrowed, so a kit must not outlive the builder it draws into.
    MeshBuilder& b;
    // The helpers below stand on this level and take just x and z from the position given to them.
    // A model that wants them higher or lower has to change y, as at.y has no effect. Direct calls
    // on b know nothing of this level and pass their own height.
    float y;  // ground level

    // The roof starts at the wall's top, overhangs the walls and is 0.8 of their height. The
    // farm's house of 0.2 x 0.12 x 0.14 gets a roof 0.23 by 0.175 and 0.096 high, so its ridge is
    // 0.216 above the ground.
    void House(vec3 at, vec3 size, vec4 wall, vec4 roof, float yaw = 0) const {
        b.Box({at.x, y, at.z}, size, wall, yaw);
        b.Gable({at.x, y + size.y, at.z}, {size.x * 1.15f, size.y * 0.8f, size.z * 1.25f}, roof, yaw);
        // a door on the south side
        const glm::quat t = Yaw(yaw);
        // The extra 0.002 puts the door just in front of the wall; lying in the same plane, the
        // two faces would flicker through each other.
        const vec3 door = vec3(at.x, y, at.z) + t * vec3(0, 0, size.z * 0.5f + 0.002f);
        // Half the door's width and its full height: a wall 0.2 wide and 0.12 high gets a door
        // 0.044 wide and 0.066 high. Half is turned with the house, up stays vertical.
        const vec3 half = t * vec3(size.x * 0.11f, 0, 0), up(0, size.y * 0.55f, 0);
        b.Face({door - half, door + half, door + half + up, door - half + up}, t * vec3(0, 0, 1), WoodDark);
    }
    // Three cones pushed into each other so that no gap shows. At scale 1 the trunk reaches from 0
    // to 0.09, the lower leaves from 0.05 to 0.21 and the upper ones from 0.13 to 0.26.
    void Tree(vec3 at, float scale, vec4 leaves = Leaves) const {
        b.Cone({at.x, y, at.z}, 0.03f * scale, 0.09f * scale, 3, Trunk);
        b.Cone({at.x, y + 0.05f * scale, at.z}, 0.09f * scale, 0.16f * scale, 6, leaves);
        b.Cone({at.x, y + 0.13f * scale, at.z}, 0.065f * scale, 0.13f * scale, 6, LeavesLight);
    }
    void Peak(vec3 at, float radius, float height, bool snow) const {
        // The turn depends on x, so that peaks standing side by side show different facets: x =
        // 0.2 gives 19.4 degrees.
        b.Cone({at.x, y, at.z}, radius, height, 5, Rock, at.x * 97.0f);
        // The cap is a slightly larger copy of the rock's tip and needs the same turn for their
        // facets to line up. At 0.62 of the height the rock still has 0.38 of its radius and the
        // cap has 0.40. For radius 0.3 and height 0.5 that is 0.114 against 0.12, with the cap's
        // tip 0.004 above the rock's.
        if (snow) b.Cone({at.x, y + height * 0.62f, at.z}, radius * 0.40f, height * 0.38f + 0.004f, 5, Snow, at.x * 97.0f);
    }
    // Wall, a slab 0.03 thick and a pointed roof, stacked. Slab and roof grow with the radius, so
    // the height passed is the wall's alone: an estate tower of radius 0.06 and height 0.24 ends
    // at 0.24 + 0.03 + 0.132 = 0.402.
    void Tower(vec3 at, float radius, float height, vec4 wall, vec4 roof, int sides = 6) const {
        b.Prism({at.x, y, at.z}, radius, height, sides, wall, wall);
        b.Prism({at.x, y + height, at.z}, radius * 1.2f, 0.03f, sides, StoneDark, StoneDark);
        b.Cone({at.x, y + height + 0.03f, at.z}, radius * 1.25f, radius * 2.2f, sides, roof);
    }
    // size.y is the height of the crop, measured from the top of an earth slab that is 0.012 thick
    // whatever the size.
    void Field(vec3 at, vec3 size, vec4 crop, float yaw = 0) const {
        b.Box({at.x, y, at.z}, {size.x, 0.012f, size.z}, Earth, yaw);
        const glm::quat t = Yaw(yaw);
        const int rows = 4;
        for (int r = 0; r < rows; ++r) {
            // Centres of four equal strips: for a depth of 0.24 they are -0.09, -0.03, 0.03 and
            // 0.09. A crop row fills 0.6 of its strip, here 0.036, so earth shows between the
            // rows.
            const float z = -size.z * 0.5f + size.z * (static_cast<float>(r) + 0.5f) / rows;
            b.Box(vec3(at.x, y + 0.012f, at.z) + t * vec3(0, 0, z), {size.x * 0.92f, size.y, size.z / rows * 0.6f}, crop, yaw);
        }
    }
    // Stacks logs in two rows, three below and the rest above. Five make a full pile, three a
    // single layer; from the sixth on, a log in the upper row would have nothing beneath it.
    void Logs(vec3 at, int count, float yaw = 0) const {
        const glm::quat t = Yaw(yaw);
        for (int i = 0; i < count; ++i) {
            const float row = i < 3 ? 0 : 1;
            // The lower logs sit at -0.05, 0 and 0.05, the upper two at -0.025 and 0.025, over the
            // gaps. Despite its name, x is applied along the pile's own z axis, across the logs.
            const float x = (i < 3 ? static_cast<float>(i) - 1.0f : static_cast<float>(i - 3) - 0.5f) * 0.05f;
            b.Log(vec3(at.x, y + 0.025f + row * 0.045f, at.z) + t * vec3(0, 0, x), 0.024f, 0.18f, Wood, yaw);
        }
    }
    // Two blocks side by side and a third on top at 0.05, the height of the first. The differing
    // turns are fixed and make the pile look thrown together.
    void Blocks(vec3 at, vec4 color) const {
        b.Box({at.x, y, at.z}, {0.07f, 0.05f, 0.07f}, color, 10);
        b.Box({at.x + 0.075f, y, at.z + 0.01f}, {0.06f, 0.045f, 0.06f}, color, -15);
        b.Box({at.x + 0.035f, y + 0.05f, at.z}, {0.06f, 0.045f, 0.06f}, color, 30);
    }
    void Ship(vec3 at, float scale, vec4 sail, float yaw = 0) const {
        const glm::quat t = Yaw(yaw);
        // Scales and turns an offset around the ship's position. Box turns a part about its own
        // centre alone, so both the offset here and the yaw passed to Box are needed to keep the
        // ship in one piece.
        auto p = [&](vec3 v) { return vec3(at.x, y, at.z) + t * (v * scale); };
        b.Box(p({0, 0, 0}), vec3(0.34f, 0.06f, 0.11f) * scale, WoodDark, yaw);
        b.Box(p({0, 0.06f, 0}), vec3(0.38f, 0.03f, 0.13f) * scale, Wood, yaw);
        b.Box(p({0.0f, 0.09f, 0}), vec3(0.018f, 0.34f, 0.018f) * scale, WoodDark, yaw);
        b.Box(p({0.02f, 0.14f, 0}), vec3(0.015f, 0.2f, 0.2f) * scale, sail, yaw);
    }
};

using ModelFn = std::function<void(Kit&)>;

// One tile model: the ground, the model's own parts, the player-coloured parts, the highlight planes, and
// what the rules switch.
struct TileTemplate {
    // Picks the ground mesh. Water also lowers the highlight planes to the water's level and adds
    // the coasts. Within this struct the name Water means this value; outside it means the colour.
    enum Terrain { Land, Forest, Mountain, Water };
    // The defaults keep the table short: a row that ends after its model gets no player-coloured
    // part and no road pad.
    TileTemplate(const char* name, Terrain ground, ModelFn model, ModelFn tinted = {}, bool roadPad = false,
                 bool headquarters = false)
        : Name(name), Ground(ground), Model(std::move(model)), Tinted(std::move(tinted)), RoadPad(roadPad),
          Headquarters(headquarters) {}
    // Points at a string literal and doubles as the lookup key. It must be unique, since a second
    // row of the same name would replace the first one in models_.
    const char* Name;
    Terrain Ground;
    // May be empty, as for the headquarters, whose two forms are built by functions of their own.
    // The tile then has a "Model" child with nothing to draw.
    ModelFn Model;
    // Drawn into a mesh apart from Model, so that it can be coloured by itself. Without a function
    // the tile has no "Tinted" child.
    ModelFn Tinted;
    bool RoadPad;
    bool Headquarters;
};

}  // namespace

// Meshes and materials that several templates share, made once per library. The renderers receive
// shared pointers, so this object is needed just while the constructor runs.
struct ModelLibraryBuild {
    Look look;
    std::shared_ptr<Engine::Mesh> land = Ground(Grass, Earth, LandTop);
    std::shared_ptr<Engine::Mesh> forest = Ground(ForestFloor, Earth, LandTop);
    std::shared_ptr<Engine::Mesh> mountain = Ground(RockDark, RockDark, LandTop);
    std::shared_ptr<Engine::Mesh> water = Ground(Water, WaterSide, WaterTop);
    // Stands 0.05 higher than land; the undiscovered template starts its clouds at the same
    // height, so the two have to change together.
    std::shared_ptr<Engine::Mesh> fog = Ground(Fog, FogSide, LandTop + 0.05f);
    // In the order normal, safe, danger, which the colours below and the plane names in the
    // library's constructor both follow.
    std::array<std::shared_ptr<Engine::Mesh>, 3> planes;
    std::array<std::shared_ptr<Engine::Mesh>, 6> coasts;
    std::shared_ptr<Engine::Mesh> padEarth, padStone;

    ModelLibraryBuild() {
        const vec4 planeColors[] = {{0.85f, 0.92f, 1.0f, 1}, {0.25f, 0.90f, 0.35f, 1}, {1.0f, 0.22f, 0.15f, 1}};
        for (std::size_t i = 0; i < planes.size(); ++i) {
            MeshBuilder b;
            // Drawn at height 0, because one mesh serves land and water tiles; the constructor
            // lifts the object to the tile's own top.
            b.HexRing(0.0f, TileRadius * 0.80f, TileRadius * 0.97f, 0.02f, planeColors[i]);
            planes[i] = b.Build();
        }
        // Coast i + 1 lines the edge toward direction i (north first, clockwise).
        for (std::size_t i = 0; i < coasts.size(); ++i) {
            MeshBuilder b;
            // For i = 0 the edge runs from 240 to 300 degrees, with its middle at 270, which is -z
            // or north. For i = 1 the middle is at 330, north-east, and so on clockwise.
            const float a0 = 240.0f + 60.0f * static_cast<float>(i), a1 = a0 + 60.0f;
            const float r0 = TileRadius * 0.78f, r1 = TileRadius * Inset;
            // The sand rises from 0.01 above the water at its inner side to 0.03 at the tile's
            // edge, yet is shaded as if level because its normal points straight up.
            b.Face({HexCorner(r0, a0, WaterTop + 0.01f), HexCorner(r1, a0, WaterTop + 0.03f),
                    HexCorner(r1, a1, WaterTop + 0.03f), HexCorner(r0, a1, WaterTop + 0.01f)},
                   {0, 1, 0}, Sand);
            // A pale strip along the sand's inner side. It meets the sand at the same radius and
            // height, so no gap opens between them, and sinks to 0.005 above the water.
            b.Face({HexCorner(r0 * 0.93f, a0, WaterTop + 0.005f), HexCorner(r0, a0, WaterTop + 0.01f),
                    HexCorner(r0, a1, WaterTop + 0.01f), HexCorner(r0 * 0.93f, a1, WaterTop + 0.005f)},
                   {0, 1, 0}, vec4(0.85f, 0.93f, 0.98f, 1));
            coasts[i] = b.Build();
        }
        MeshBuilder e, s;
        // The pads lie on the ground around the tile's centre. Their tops are 0.006 and 0.008
        // above it, so the stone pad would cover the earth one if both were shown.
        e.Prism({0, LandTop, 0}, 0.3f, 0.006f, 6, Path, Path);
        s.Prism({0, LandTop, 0}, 0.3f, 0.008f, 6, Cobble, StoneDark);
        padEarth = e.Build();
        padStone = s.Build();
    }
};

namespace {

// The table of tile models. The functions in it don't run here but when Built calls them, so
// asking for the list builds no mesh. Coordinates are model units around the tile's centre, with x
// to the east and z to the south.
std::vector<TileTemplate> TileTemplates() {
    const float y = LandTop;
    (void)y;
    return {
        {"Grassland", TileTemplate::Land,
         [](Kit& k) {
             // A top of 0.5 to 0.6 of the radius turns these flat prisms into sloping mounds.
             k.b.Prism({0.18f, k.y, 0.1f}, 0.08f, 0.025f, 6, GrassDark, GrassDark, 10, 0.6f);
             k.b.Prism({-0.15f, k.y, -0.12f}, 0.1f, 0.03f, 6, GrassDark, GrassDark, 25, 0.55f);
             k.b.Prism({-0.05f, k.y, 0.2f}, 0.05f, 0.02f, 5, GrassDark, GrassDark, 0, 0.5f);
             k.b.Box({0.05f, k.y, -0.02f}, {0.02f, 0.03f, 0.02f}, vec4(0.95f, 0.85f, 0.3f, 1));
             k.b.Box({-0.2f, k.y, 0.08f}, {0.02f, 0.03f, 0.02f}, vec4(0.95f, 0.45f, 0.55f, 1));
         }},
        {"Forest", TileTemplate::Forest,
         [](Kit& k) {
             const vec3 trees[] = {{0, 0, 0}, {0.2f, 0, -0.12f}, {-0.2f, 0, -0.1f}, {0.12f, 0, 0.2f},
                                   {-0.14f, 0, 0.19f}, {0.02f, 0, -0.26f}, {0.28f, 0, 0.08f}, {-0.3f, 0, 0.04f}};
             float s = 1.25f;
             for (const vec3& t : trees) {
                 k.Tree(t, s);
                 // Makes neighbouring trees differ: the scales run 1.25, 0.95, 1.15, 0.95, 1.15
                 // and so on, with the tallest in the middle of the tile.
                 s = s > 1.0f ? 0.95f : 1.15f;
             }
         }},
        {"Mountain", TileTemplate::Mountain,
         [](Kit& k) {
             k.Peak({0, 0, -0.02f}, 0.3f, 0.5f, true);
             k.Peak({0.2f, 0, 0.14f}, 0.2f, 0.3f, false);
             k.Peak({-0.22f, 0, 0.12f}, 0.18f, 0.26f, false);
         }},
        {"MountainGold", TileTemplate::Mountain,
         [](Kit& k) {
             k.Peak({0, 0, -0.05f}, 0.28f, 0.46f, true);
             k.Peak({-0.22f, 0, 0.12f}, 0.17f, 0.24f, false);
             k.b.Prism({0.18f, k.y, 0.16f}, 0.05f, 0.06f, 5, Gold, Gold, 0, 0.4f);
             k.b.Prism({0.08f, k.y, 0.24f}, 0.04f, 0.05f, 5, Gold, Gold, 30, 0.4f);
             k.b.Prism({0.26f, k.y, 0.04f}, 0.035f, 0.04f, 5, Gold, Gold, 15, 0.4f);
         }},
        {"MountainStone", TileTemplate::Mountain,
         [](Kit& k) {
             k.Peak({0, 0, -0.05f}, 0.28f, 0.46f, true);
             k.Peak({0.22f, 0, 0.1f}, 0.17f, 0.24f, false);
             k.Blocks({-0.2f, 0, 0.16f}, Stone);
         }},
        {"MountainUnexplored", TileTemplate::Mountain,
         [](Kit& k) {
             k.Peak({0, 0, -0.02f}, 0.3f, 0.48f, true);
             k.Peak({0.2f, 0, 0.14f}, 0.2f, 0.28f, false);
             k.Peak({-0.22f, 0, 0.12f}, 0.18f, 0.25f, false);
             // A cloud layer from 0.22 to 0.28. The main peak of 0.48 pierces it, while the side
             // peaks of 0.28 and 0.25 end no higher than its top.
             k.b.Prism({0.0f, k.y + 0.22f, 0.05f}, 0.34f, 0.06f, 8, Cloud, Cloud, 0, 0.8f);
         }},
        {"Rocks", TileTemplate::Land,
         [](Kit& k) {
             k.b.Prism({0.05f, k.y, 0}, 0.14f, 0.12f, 5, Rock, Rock, 12, 0.55f);
             k.b.Prism({-0.17f, k.y, 0.12f}, 0.09f, 0.08f, 5, RockDark, RockDark, 40, 0.5f);
             k.b.Prism({0.2f, k.y, 0.17f}, 0.07f, 0.06f, 5, Rock, Rock, 70, 0.5f);
             k.b.Prism({-0.1f, k.y, -0.2f}, 0.08f, 0.07f, 5, RockDark, RockDark, 5, 0.5f);
         }},
        {"Water", TileTemplate::Water,
         [](Kit& k) {
             // Ripples. They name WaterTop themselves because Built starts a kit at the land's
             // level, on water tiles too.
             k.b.Box({0.12f, WaterTop, 0.05f}, {0.12f, 0.004f, 0.012f}, vec4(0.55f, 0.75f, 0.95f, 1), 10);
             k.b.Box({-0.14f, WaterTop, -0.1f}, {0.09f, 0.004f, 0.012f}, vec4(0.55f, 0.75f, 0.95f, 1), -8);
         }},
        {"Grainfield", TileTemplate::Land,
         [](Kit& k) {
             k.Field({-0.12f, 0, -0.1f}, {0.26f, 0.04f, 0.26f}, Wheat, 0);
             k.Field({0.15f, 0, 0.08f}, {0.24f, 0.04f, 0.24f}, Wheat, 0);
             k.Field({-0.06f, 0, 0.2f}, {0.2f, 0.03f, 0.14f}, WheatGreen, 0);
             k.b.Box({0.17f, k.y, -0.17f}, {0.05f, 0.1f, 0.05f}, Wood);  // a scarecrow post
             k.b.Box({0.17f, k.y + 0.07f, -0.17f}, {0.11f, 0.015f, 0.015f}, Wood);
         }},
        {"Farm", TileTemplate::Land,
         [](Kit& k) {
             k.House({-0.08f, 0, -0.06f}, {0.2f, 0.12f, 0.14f}, Wall, RoofRed);
             k.Field({0.17f, 0, 0.14f}, {0.2f, 0.035f, 0.2f}, Wheat);
             k.Field({-0.14f, 0, 0.2f}, {0.2f, 0.035f, 0.12f}, WheatGreen);
             // The red top of this prism is hidden by the cone on the next line, which is a little
             // wider.
             k.b.Prism({0.16f, k.y, -0.14f}, 0.045f, 0.16f, 8, RoofRed, Wall);  // silo
             k.b.Cone({0.16f, k.y + 0.16f, -0.14f}, 0.05f, 0.05f, 8, RoofSlate);
         },
         {},
         true},
        {"LargeFarm", TileTemplate::Land,
         [](Kit& k) {
             k.House({-0.06f, 0, -0.1f}, {0.28f, 0.15f, 0.17f}, vec4(0.72f, 0.22f, 0.16f, 1), RoofSlate);
             // Turned by 90 degrees, so that its ridge runs north to south, across that of the
             // main barn.
             k.House({0.2f, 0, -0.12f}, {0.12f, 0.1f, 0.1f}, Wall, RoofRed, 90);
             k.Field({-0.16f, 0, 0.17f}, {0.22f, 0.04f, 0.2f}, Wheat);
             k.Field({0.12f, 0, 0.18f}, {0.22f, 0.04f, 0.2f}, Wheat);
         },
         {},
         true},
        {"Estate", TileTemplate::Land,
         [](Kit& k) {
             k.House({0, 0, -0.06f}, {0.32f, 0.18f, 0.18f}, Wall, RoofSlate);
             // The towers stand at the ends of a house that is 0.16 wide to either side, so they
             // cut into its walls. At 0.402 their tips rise above the ridge at 0.324.
             k.Tower({-0.2f, 0, -0.06f}, 0.06f, 0.24f, Wall, RoofSlate, 8);
             k.Tower({0.2f, 0, -0.06f}, 0.06f, 0.24f, Wall, RoofSlate, 8);
             k.b.Box({0, k.y, 0.17f}, {0.26f, 0.01f, 0.12f}, GrassDark);
             k.Tree({-0.22f, 0, 0.2f}, 0.7f);
             k.Tree({0.22f, 0, 0.2f}, 0.7f);
         },
         {},
         true},
        {"House", TileTemplate::Land,
         [](Kit& k) {
             k.House({-0.05f, 0, 0}, {0.2f, 0.14f, 0.15f}, Wall, RoofRed);
             // Starts at the wall's top inside the roof and ends at 0.26, just above the ridge at
             // 0.252; a higher wall or roof needs a taller chimney.
             k.b.Box({0.05f, k.y + 0.14f, -0.03f}, {0.03f, 0.12f, 0.03f}, StoneDark);  // chimney
             k.Tree({0.2f, 0, 0.12f}, 0.75f);
             k.b.Box({-0.05f, k.y, 0.16f}, {0.22f, 0.03f, 0.01f}, Wood);  // fence
         },
         {},
         true},
        {"Tent", TileTemplate::Land,
         [](Kit& k) {
             // Four corners starting at 45 degrees give a square whose sides run along x and z,
             // instead of one standing on its corner.
             k.b.Cone({-0.04f, k.y, 0}, 0.16f, 0.2f, 4, Canvas, 45);
             k.b.Cone({0.17f, k.y, 0.12f}, 0.09f, 0.12f, 4, vec4(0.83f, 0.75f, 0.58f, 1), 20);
             k.b.Prism({0.12f, k.y, -0.14f}, 0.04f, 0.015f, 6, StoneDark, StoneDark);  // fire place
             k.b.Cone({0.12f, k.y + 0.015f, -0.14f}, 0.025f, 0.05f, 4, vec4(1.0f, 0.55f, 0.1f, 1));
         },
         {},
         true},
        {"Lumberjack", TileTemplate::Forest,
         [](Kit& k) {
             k.House({-0.06f, 0, -0.05f}, {0.18f, 0.12f, 0.14f}, Wood, RoofBrown);
             k.Logs({0.16f, 0, 0.12f}, 5, 20);
             k.b.Prism({-0.16f, k.y, 0.17f}, 0.04f, 0.03f, 7, vec4(0.8f, 0.65f, 0.42f, 1), Trunk);  // stump
             k.Tree({0.2f, 0, -0.18f}, 1.0f);
             k.Tree({-0.25f, 0, -0.16f}, 0.9f);
         },
         {},
         true},
        {"Sawmill", TileTemplate::Land,
         [](Kit& k) {
             k.House({-0.04f, 0, -0.05f}, {0.3f, 0.12f, 0.15f}, Wood, RoofBrown);
             // Lies flat, 0.02 above the ground; twelve sides make it look round.
             k.b.Prism({0.13f, k.y + 0.02f, 0.1f}, 0.08f, 0.012f, 12, Stone, StoneDark);  // the saw blade
             k.b.Box({-0.12f, k.y, 0.16f}, {0.2f, 0.025f, 0.08f}, vec4(0.86f, 0.70f, 0.45f, 1));  // planks
             k.b.Box({-0.12f, k.y + 0.025f, 0.16f}, {0.18f, 0.025f, 0.07f}, vec4(0.8f, 0.64f, 0.4f, 1));
         },
         {},
         true},
        {"Hunter", TileTemplate::Forest,
         [](Kit& k) {
             k.House({-0.05f, 0, -0.02f}, {0.16f, 0.11f, 0.13f}, WoodDark, vec4(0.28f, 0.40f, 0.20f, 1));
             k.b.Box({0.16f, k.y, 0.1f}, {0.015f, 0.14f, 0.015f}, Wood);
             k.b.Box({0.16f, k.y + 0.09f, 0.1f}, {0.09f, 0.07f, 0.01f}, vec4(0.65f, 0.45f, 0.3f, 1));  // a hide
             k.Tree({-0.2f, 0, 0.2f}, 0.9f);
             k.Tree({0.2f, 0, -0.16f}, 1.0f);
         },
         {},
         true},
        {"Fisherman", TileTemplate::Land,
         [](Kit& k) {
             k.House({-0.04f, 0, -0.04f}, {0.18f, 0.11f, 0.13f}, vec4(0.5f, 0.66f, 0.78f, 1), RoofBrown);
             k.b.Box({0.15f, k.y, 0.12f}, {0.1f, 0.01f, 0.12f}, vec4(0.35f, 0.3f, 0.25f, 1));  // a net
             k.b.Box({0.15f, k.y + 0.01f, 0.12f}, {0.02f, 0.05f, 0.02f}, Wood);
         },
         {},
         true},
        {"FishTrap", TileTemplate::Land,
         [](Kit& k) {
             k.b.Prism({0.0f, k.y, 0.02f}, 0.2f, 0.006f, 10, vec4(0.3f, 0.55f, 0.8f, 1), Earth);  // a pond
             // Eight stakes, 45 degrees apart, at 0.16 from the middle and so inside the pond of
             // 0.2. The 0.02 added to z follows the pond's own shift.
             for (int i = 0; i < 8; ++i) {
                 const vec3 p = HexCorner(0.16f, 45.0f * static_cast<float>(i), k.y);
                 k.b.Box({p.x, k.y, p.z + 0.02f}, {0.02f, 0.07f, 0.02f}, Wood);
             }
             k.b.Prism({-0.22f, k.y, -0.2f}, 0.05f, 0.08f, 6, Wood, WoodDark);  // a basket
         },
         {},
         true},
        {"Mason", TileTemplate::Land,
         [](Kit& k) {
             k.House({-0.06f, 0, -0.05f}, {0.2f, 0.12f, 0.14f}, Stone, RoofSlate);
             k.Blocks({0.1f, 0, 0.14f}, Stone);
             k.Blocks({-0.2f, 0, 0.18f}, StoneDark);
         },
         {},
         true},
        {"StoneMine", TileTemplate::Mountain,
         [](Kit& k) {
             k.Peak({0.02f, 0, -0.1f}, 0.28f, 0.44f, true);
             k.Peak({0.24f, 0, 0.02f}, 0.14f, 0.2f, false);
             k.b.Box({-0.04f, k.y, 0.12f}, {0.14f, 0.12f, 0.06f}, Wood);   // the entrance's frame
             // The frame's front is at z = 0.15 and this box reaches 0.156, so the mouth stands
             // out a little and is not swallowed by the frame.
             k.b.Box({-0.04f, k.y, 0.151f}, {0.09f, 0.09f, 0.01f}, Dark);  // its dark mouth
             k.Blocks({-0.22f, 0, 0.16f}, Stone);
             k.b.Box({0.13f, k.y, 0.2f}, {0.09f, 0.05f, 0.06f}, StoneDark);  // a cart
         },
         {},
         true},
        {"GoldMine", TileTemplate::Mountain,
         [](Kit& k) {
             k.Peak({0.02f, 0, -0.1f}, 0.28f, 0.44f, true);
             k.Peak({-0.24f, 0, 0.0f}, 0.14f, 0.2f, false);
             k.b.Box({0.02f, k.y, 0.12f}, {0.14f, 0.12f, 0.06f}, Wood);
             k.b.Box({0.02f, k.y, 0.151f}, {0.09f, 0.09f, 0.01f}, Dark);
             k.b.Box({0.2f, k.y, 0.18f}, {0.09f, 0.05f, 0.06f}, WoodDark);  // a cart of gold
             // Starts at 0.05, the height of the cart below it.
             k.b.Prism({0.2f, k.y + 0.05f, 0.18f}, 0.035f, 0.025f, 5, Gold, Gold, 0, 0.5f);
             k.b.Prism({-0.16f, k.y, 0.2f}, 0.04f, 0.04f, 5, Gold, Gold, 20, 0.4f);
         },
         {},
         true},
        {"Storehouse", TileTemplate::Land,
         [](Kit& k) {
             k.House({-0.02f, 0, -0.06f}, {0.32f, 0.15f, 0.2f}, Wood, RoofRed);
             // Crates side by side, turned by 0, 8 and 16 degrees so that the row looks less
             // regular.
             for (int i = 0; i < 3; ++i)
                 k.b.Box({-0.16f + 0.08f * static_cast<float>(i), k.y, 0.17f}, {0.06f, 0.06f, 0.06f}, vec4(0.78f, 0.6f, 0.36f, 1), 8.0f * i);
             k.b.Prism({0.18f, k.y, 0.16f}, 0.035f, 0.07f, 8, WoodDark, Wood);  // a barrel
         },
         {},
         true},
        {"Guardtower", TileTemplate::Land,
         [](Kit& k) {
             k.b.Prism({0, k.y, 0}, 0.09f, 0.4f, 6, Stone, Stone, 0, 0.85f);
             k.b.Prism({0, k.y + 0.4f, 0}, 0.1f, 0.04f, 6, StoneDark, StoneDark);
             k.b.Box({0.12f, k.y, 0.14f}, {0.08f, 0.05f, 0.05f}, Wood);  // supplies
         },
         [](Kit& k) {
             // The roof starts at 0.44, the tower's 0.4 plus the slab's 0.04. Tinted and untinted
             // parts are separate functions, so such heights have to be kept equal by hand.
             k.b.Cone({0, k.y + 0.44f, 0}, 0.12f, 0.16f, 6, White);
         },
         true},
        {"ObservationTower", TileTemplate::Land,
         [](Kit& k) {
             // Legs at 45, 135, 225 and 315 degrees, which is about 0.064 from the middle in x and
             // z, so the decks of 0.15 and 0.2 cover them.
             for (int i = 0; i < 4; ++i) {
                 const vec3 p = HexCorner(0.09f, 45.0f + 90.0f * static_cast<float>(i));
                 k.b.Box({p.x, k.y, p.z}, {0.02f, 0.5f, 0.02f}, Wood);
             }
             k.b.Box({0, k.y + 0.16f, 0}, {0.15f, 0.015f, 0.15f}, WoodDark);
             k.b.Box({0, k.y + 0.5f, 0}, {0.2f, 0.025f, 0.2f}, WoodDark);
             // The roof begins at 0.58, right above the thin panel on the next line, which ends at
             // 0.575.
             k.b.Gable({0, k.y + 0.58f, 0}, {0.2f, 0.08f, 0.2f}, RoofBrown);
             k.b.Box({0, k.y + 0.525f, 0}, {0.2f, 0.05f, 0.004f}, Wood);
         },
         {},
         true},
        {"Barracks", TileTemplate::Land,
         [](Kit& k) {
             k.b.Box({-0.02f, k.y, -0.06f}, {0.34f, 0.13f, 0.16f}, Stone);
             // The door reaches z = 0.027 and the wall's front is at 0.02, so the door shows.
             k.b.Box({-0.02f, k.y, 0.022f}, {0.06f, 0.08f, 0.01f}, WoodDark);
             for (int i = 0; i < 3; ++i) {  // training posts
                 const float x = -0.14f + 0.14f * static_cast<float>(i);
                 k.b.Box({x, k.y, 0.18f}, {0.02f, 0.09f, 0.02f}, Wood);
                 k.b.Box({x, k.y + 0.06f, 0.18f}, {0.07f, 0.015f, 0.015f}, Wood);
             }
         },
         [](Kit& k) {
             // Sits on the wall's top at 0.13 and overhangs it by 0.02 on each side: 0.38 by 0.2
             // over walls of 0.34 by 0.16.
             k.b.Gable({-0.02f, k.y + 0.13f, -0.06f}, {0.38f, 0.1f, 0.2f}, White);
             // The pole is grey but belongs to the tinted mesh, since the flag it carries does.
             k.b.Box({0.16f, k.y + 0.13f, -0.06f}, {0.012f, 0.2f, 0.012f}, vec4(0.5f, 0.5f, 0.5f, 1));
             k.b.Box({0.2f, k.y + 0.28f, -0.06f}, {0.07f, 0.05f, 0.006f}, White);
         },
         true},
        {"Fortress", TileTemplate::Land,
         [](Kit& k) {
             // One corner tower and one wall per turn. The towers stand on the diagonals, about
             // 0.177 from the middle in x and z; the walls lie between them at 0.18.
             for (int i = 0; i < 4; ++i) {
                 const float a = 45.0f + 90.0f * static_cast<float>(i);
                 const vec3 p = HexCorner(0.25f, a);
                 k.b.Prism({p.x, k.y, p.z}, 0.06f, 0.24f, 6, Stone, Stone);
                 const vec3 w = HexCorner(0.18f, a + 45.0f);
                 // Lays the wall across the direction it stands in. At 90 degrees, south, the yaw
                 // is 0 and the wall runs along x; at 180, west, it is -90 and the wall runs along
                 // z.
                 k.b.Box({w.x, k.y, w.z}, {0.25f, 0.14f, 0.04f}, StoneDark, -(a + 45.0f) + 90.0f);
             }
             k.b.Box({0, k.y, 0}, {0.16f, 0.28f, 0.16f}, Stone);
         },
         [](Kit& k) {
             // Repeats the tower positions of the untinted part and starts at their height of
             // 0.24; moving a tower means changing both loops.
             for (int i = 0; i < 4; ++i) {
                 const vec3 p = HexCorner(0.25f, 45.0f + 90.0f * static_cast<float>(i));
                 k.b.Cone({p.x, k.y + 0.24f, p.z}, 0.075f, 0.12f, 6, White);
             }
             // The 45 degrees line the square roof up with the keep, which it overhangs by about
             // 0.012.
             k.b.Cone({0, k.y + 0.28f, 0}, 0.13f, 0.14f, 4, White, 45);
         },
         true},
        {"Catapult", TileTemplate::Land,
         [](Kit& k) {
             k.b.Box({0, k.y + 0.03f, 0}, {0.26f, 0.03f, 0.16f}, Wood);
             // Four wheels: short logs turned by 90 degrees, so that their axles run along z.
             // Centre height and radius are both 0.035, so they touch the ground.
             for (float x : {-0.1f, 0.1f})
                 for (float z : {-0.085f, 0.085f}) k.b.Log({x, k.y + 0.035f, z}, 0.035f, 0.02f, WoodDark, 90);
             k.b.Box({0.03f, k.y + 0.06f, -0.05f}, {0.025f, 0.14f, 0.025f}, WoodDark);
             k.b.Box({0.03f, k.y + 0.06f, 0.05f}, {0.025f, 0.14f, 0.025f}, WoodDark);
             k.b.Box({-0.02f, k.y + 0.17f, 0}, {0.3f, 0.025f, 0.025f}, Wood, -25);  // the arm
             k.b.Prism({-0.15f, k.y + 0.22f, 0}, 0.035f, 0.03f, 6, StoneDark, StoneDark);
             k.b.Prism({0.18f, k.y, 0.16f}, 0.03f, 0.04f, 5, Rock, Rock, 0, 0.6f);
         },
         {},
         true},
        {"Port", TileTemplate::Land,
         [](Kit& k) {
             k.House({-0.05f, 0, -0.08f}, {0.26f, 0.14f, 0.16f}, Wall, RoofSlate);
             k.b.Prism({0.19f, k.y, -0.12f}, 0.05f, 0.22f, 8, Wall, Wall);  // a light tower
             k.b.Cone({0.19f, k.y + 0.22f, -0.12f}, 0.06f, 0.07f, 8, RoofRed);
             k.b.Box({0.0f, k.y, 0.16f}, {0.07f, 0.07f, 0.07f}, vec4(0.78f, 0.6f, 0.36f, 1));
         },
         [](Kit& k) {
             k.b.Box({-0.05f, k.y + 0.26f, -0.08f}, {0.01f, 0.12f, 0.01f}, White);
             k.b.Box({-0.01f, k.y + 0.34f, -0.08f}, {0.07f, 0.04f, 0.005f}, White);
         },
         true},
        {"Expedition", TileTemplate::Land,
         [](Kit& k) {
             k.b.Cone({-0.1f, k.y, -0.04f}, 0.11f, 0.15f, 4, Canvas, 45);
             k.b.Cone({0.1f, k.y, -0.12f}, 0.09f, 0.12f, 4, Canvas, 30);
             k.b.Box({0.12f, k.y, 0.14f}, {0.07f, 0.05f, 0.05f}, vec4(0.78f, 0.6f, 0.36f, 1));
             k.b.Box({-0.05f, k.y, 0.18f}, {0.06f, 0.05f, 0.06f}, vec4(0.7f, 0.55f, 0.3f, 1), 20);
         },
         [](Kit& k) {
             k.b.Box({0.0f, k.y, 0.02f}, {0.012f, 0.26f, 0.012f}, White);
             k.b.Box({0.045f, k.y + 0.22f, 0.02f}, {0.08f, 0.05f, 0.005f}, White);
         },
         true},
        {"ExpeditionShip", TileTemplate::Land,
         [](Kit& k) {
             // a ship on the slipway
             for (int i = 0; i < 4; ++i) k.b.Box({-0.15f + 0.1f * static_cast<float>(i), k.y, 0}, {0.02f, 0.03f, 0.2f}, WoodDark);
             // Lifts the kit by the height of the beams, so that the ship rests on them; a height
             // in the position passed to Ship would be ignored.
             k.y += 0.03f;
             k.Ship({0, 0, 0}, 1.1f, Canvas);
             k.y -= 0.03f;
         },
         {},
         true},
        {"Portal", TileTemplate::Land,
         [](Kit& k) {
             k.b.Prism({0, k.y, 0}, 0.26f, 0.03f, 8, Stone, StoneDark);
             // The pillars' inner faces are at -0.11 and 0.11, just what the glowing sheet of 0.22
             // below fills. They end at 0.35, where the lintel begins.
             k.b.Box({-0.14f, k.y + 0.03f, 0}, {0.06f, 0.32f, 0.07f}, StoneDark);
             k.b.Box({0.14f, k.y + 0.03f, 0}, {0.06f, 0.32f, 0.07f}, StoneDark);
             k.b.Box({0, k.y + 0.35f, 0}, {0.36f, 0.06f, 0.08f}, Stone);
             k.b.Box({0, k.y + 0.03f, 0}, {0.22f, 0.32f, 0.02f}, Glow);
         }},
        {"StrandedCrew", TileTemplate::Land,
         [](Kit& k) {
             k.b.Prism({0, k.y, 0.05f}, 0.28f, 0.008f, 8, Sand, Sand);
             k.b.Box({0.06f, k.y, 0.1f}, {0.26f, 0.05f, 0.1f}, WoodDark, 30);  // a wreck on its side
             k.b.Box({0.04f, k.y + 0.05f, 0.1f}, {0.16f, 0.014f, 0.014f}, Wood, 60);
             k.b.Cone({-0.14f, k.y, -0.12f}, 0.1f, 0.13f, 4, Canvas, 45);
         }},
        {"ConstructionSite", TileTemplate::Land,
         [](Kit& k) {
             k.b.Box({0, k.y, -0.02f}, {0.26f, 0.02f, 0.2f}, vec4(0.7f, 0.6f, 0.45f, 1));  // the foundation
             // Four posts at the corners of the foundation. They are 0.2 high, and the beams at
             // 0.19 run through their tops.
             for (float x : {-0.11f, 0.11f})
                 for (float z : {-0.1f, 0.06f}) k.b.Box({x, k.y, z}, {0.018f, 0.2f, 0.018f}, Wood);
             k.b.Box({0, k.y + 0.19f, -0.1f}, {0.25f, 0.018f, 0.018f}, Wood);
             k.b.Box({0, k.y + 0.19f, 0.06f}, {0.25f, 0.018f, 0.018f}, Wood);
             k.b.Box({0, k.y + 0.1f, -0.1f}, {0.24f, 0.012f, 0.04f}, vec4(0.85f, 0.7f, 0.45f, 1));
             k.Logs({0.16f, 0, 0.17f}, 3, 90);
             k.b.Box({-0.17f, k.y, 0.17f}, {0.07f, 0.04f, 0.07f}, Stone, 15);
         },
         {},
         true},
        {"Headquarters", TileTemplate::Land, {}, {}, true, true},
        // Decorations a land tile sets on its water neighbour, modelled on the water tile reaching north.
        {"PortPier", TileTemplate::Water,
         [](Kit& k) {
             // The deck reaches from z = -0.45 to -0.11, out toward the northern neighbour, on
             // whose side the pier begins.
             k.b.Box({0, WaterTop, -0.28f}, {0.09f, 0.03f, 0.34f}, Wood);
             // Six posts that start 0.03 below the water and end at 0.04, a hair above the deck's
             // surface at 0.03.
             for (float z : {-0.4f, -0.28f, -0.16f})
                 for (float x : {-0.05f, 0.05f}) k.b.Box({x, WaterTop - 0.03f, z}, {0.02f, 0.07f, 0.02f}, WoodDark);
             // Puts the ship on the water instead of at the land's level. It isn't set back, as
             // the kit is made afresh for each model.
             k.y = WaterTop;
             k.Ship({0.14f, 0, -0.22f}, 0.8f, Canvas, 90);
         }},
        {"FishermanJetty", TileTemplate::Water,
         [](Kit& k) {
             k.b.Box({0.05f, WaterTop, -0.32f}, {0.06f, 0.025f, 0.24f}, Wood);
             k.b.Box({0.13f, WaterTop, -0.24f}, {0.12f, 0.03f, 0.05f}, WoodDark, 20);  // a small boat
         }},
    };
}

// Draws both forms of the headquarters. The upgraded one is 1.2 times larger, with four corner
// towers instead of two; the towers' thickness and the door's size don't grow.
void HeadquartersModel(Kit& k, bool upgraded) {
    const float s = upgraded ? 1.2f : 1.0f;
    k.b.Box({0, k.y, -0.02f}, vec3(0.2f, 0.26f, 0.2f) * s, Stone);
    k.b.Box({0, k.y + 0.26f * s, -0.02f}, vec3(0.23f, 0.03f, 0.23f) * s, StoneDark);
    for (int i = 0; i < (upgraded ? 4 : 2); ++i) {
        // The plain form has towers at 45 and 225 degrees, opposite each other; the upgraded one
        // at 45, 135, 225 and 315.
        const float a = upgraded ? 45.0f + 90.0f * i : 45.0f + 180.0f * i;
        const vec3 p = HexCorner(0.2f * s, a);
        k.b.Prism({p.x, k.y, p.z - 0.02f}, 0.055f, 0.3f * s, 6, Stone, Stone);
    }
    // Follows the wall's front, which is at 0.08 in the plain form and 0.10 in the upgraded one;
    // the door reaches 0.085 and 0.101. With a scale above 1.25 it would vanish behind the wall.
    k.b.Box({0, k.y, 0.08f * s}, {0.07f, 0.1f, 0.01f}, WoodDark);
}

void HeadquartersTint(Kit& k, bool upgraded) {
    const float s = upgraded ? 1.2f : 1.0f;
    k.b.Cone({0, k.y + 0.29f * s, -0.02f}, 0.15f * s, 0.16f * s, 4, White, 45);
    for (int i = 0; i < (upgraded ? 4 : 2); ++i) {
        const float a = upgraded ? 45.0f + 90.0f * i : 45.0f + 180.0f * i;
        const vec3 p = HexCorner(0.2f * s, a);
        k.b.Cone({p.x, k.y + 0.3f * s, p.z - 0.02f}, 0.07f, 0.11f, 6, White);
    }
}

// Runs a model function on a new builder and kit, so nothing carries over from one model to the
// next. No function, or one that draws nothing, gives null, which Part turns into a child without
// a renderer.
std::shared_ptr<Engine::Mesh> Built(const ModelFn& fn, float y = LandTop) {
    if (!fn) return nullptr;
    MeshBuilder b;
    Kit k{b, y};
    fn(k);
    // Empty has to be asked first: Build moves the mesh out, and the builder can't be used after
    // that.
    return b.Empty() ? nullptr : b.Build();
}

// Indexed by the number of the player colour. The order must follow the enumeration, because
// Border and Flag look pieces up by the enumeration's value.
constexpr const char* ColorNames[] = {"Red", "Yellow", "Blue", "Green", "Purple", "Brown"};
// The same holds for the border shapes; BorderMesh reads these positions as 0 post alone, 1 left,
// 2 right, 3 both.
constexpr const char* ShapeNames[] = {"Single", "Left", "Right", "Middle"};

vec4 BorderColor(int color) {
    const UI::Color c = UI::UiColors::MapPlayerColor(static_cast<Logic::PlayerColor>(color));
    // Colour 5 gets a fixed brown in place of the map colour; the others keep theirs, made opaque.
    if (color == 5) return {0.55f, 0.33f, 0.15f, 1};  // brown
    return {c.R, c.G, c.B, 1};
}

// A border piece at the east corner of its tile; the map view turns it to the corner it belongs to. Its
// strips follow the tile's outline from the corner toward the north-east corner (left) and the south-east
// corner (right), a little inside the tile.
std::shared_ptr<Engine::Mesh> BorderMesh(int shape, const vec4& color) {
    MeshBuilder b;
    const float y = LandTop + 0.005f, h = 0.035f;
    const float outer = TileRadius * 0.95f, inner = TileRadius * 0.83f;
    // Builds one strip: its top and its outer wall, without an inner wall. It ends half-way along
    // the edge, so that a piece at the next corner can supply the other half.
    auto strip = [&](float towards) {
        // from the corner (angle 0) half-way along the edge to the corner at `towards` degrees
        const vec3 c0 = HexCorner(outer, 0, y + h), c1 = HexCorner(inner, 0, y + h);
        const vec3 e0 = (HexCorner(outer, 0, y + h) + HexCorner(outer, towards, y + h)) * 0.5f;
        const vec3 e1 = (HexCorner(inner, 0, y + h) + HexCorner(inner, towards, y + h)) * 0.5f;
        b.Face({c0, e0, e1, c1}, {0, 1, 0}, color);
        b.Face({vec3(c0.x, y, c0.z), vec3(e0.x, y, e0.z), e0, c0}, (c0 + e0) * 0.5f, color);
    };
    // Shape 0 sets neither flag and leaves just the post; shape 3 sets both.
    const bool left = shape == 1 || shape == 3;
    const bool right = shape == 2 || shape == 3;
    if (left) strip(-60.0f);
    if (right) strip(60.0f);
    // every piece has a post at its corner
    const vec3 post = HexCorner(TileRadius * 0.89f, 0);
    // 0.89 is the middle between the strips' radii of 0.83 and 0.95. The post stands 0.025 higher
    // than the strips and hides the point where they meet.
    b.Prism({post.x, y, post.z}, 0.035f, h + 0.025f, 6, color, color);
    return b.Build();
}

}  // namespace

// Builds all templates up front, under parent if there is one and otherwise as a new object of the
// world. The lookup tables hold plain pointers into this tree, so they are good just as long as
// the tree is.
ModelLibrary::ModelLibrary(Engine::World& world, SceneObject* parent) {
    root_ = parent ? &parent->AddChild("Templates") : &world.CreateObject("Templates");
    // Switched off before the first child is added, so the templates hang under an inactive object
    // from the start.
    root_->SetActive(false);
    ModelLibraryBuild g;
    const auto& lit = g.look.Lit;
    const auto& flat = g.look.Flat;

    for (const TileTemplate& t : TileTemplates()) {
        SceneObject& o = root_->AddChild(t.Name);
        models_[t.Name] = &o;
        // The two decorations are set on a water tile that is already there. They get no ground,
        // tile view, planes or coasts, which would otherwise lie a second time in the same place.
        const bool decoration = std::string_view(t.Name) == "PortPier" || std::string_view(t.Name) == "FishermanJetty";
        if (!decoration) {
            o.AddComponent<TileView>();
            o.AddComponent<HighlightPlaneView>();
            std::shared_ptr<Engine::Mesh> ground = t.Ground == TileTemplate::Water      ? g.water
                                                   : t.Ground == TileTemplate::Forest   ? g.forest
                                                   : t.Ground == TileTemplate::Mountain ? g.mountain
                                                                                        : g.land;
            Part(o, "Base", ground, g.look.Ground);
        }
        if (t.RoadPad) {
            Part(o, "RoadEarth", g.padEarth, lit);
            // Hidden at first, so a new tile shows the earth pad.
            Part(o, "RoadStone", g.padStone, lit).SetActive(false);
        }
        Part(o, "Model", Built(t.Model), lit);
        if (t.Tinted) Part(o, "Tinted", Built(t.Tinted), lit);
        if (t.Headquarters) {
            // Both forms are built into the one template under roots of their own, and the plain
            // one starts visible. Changing the form thus means switching two roots, with no new
            // mesh.
            for (bool upgraded : {false, true}) {
                SceneObject& root = o.AddChild(upgraded ? "HeadquartersUpgradeRoot" : "HeadquartersBaseRoot");
                Part(root, "Model", Built([upgraded](Kit& k) { HeadquartersModel(k, upgraded); }), lit);
                Part(root, "Tinted", Built([upgraded](Kit& k) { HeadquartersTint(k, upgraded); }), lit);
                root.SetActive(!upgraded);
            }
        }
        if (t.Ground == TileTemplate::Water && !decoration)
            for (std::size_t i = 0; i < g.coasts.size(); ++i)
                Part(o, ("Coast" + std::to_string(i + 1)).c_str(), g.coasts[i], lit).SetActive(false);
        if (!decoration) {
            // The planes lie 0.004 above the tile's own surface, which for water isn't LandTop.
            const float top = t.Ground == TileTemplate::Water ? WaterTop : LandTop;
            const char* planeNames[] = {"Normal", "Safe", "Danger"};
            for (std::size_t i = 0; i < g.planes.size(); ++i) {
                SceneObject& plane = Part(o, planeNames[i], g.planes[i], flat);
                // Build has doubled the mesh but not this position, so the factor is applied here;
                // without it the plane would hang at half its height.
                plane.SetLocalPosition({0, (top + 0.004f) * ModelScale, 0});
                plane.SetActive(false);
            }
        }
    }

    // Kept in a member of its own and not in models_, so Find doesn't return it and ModelNames
    // doesn't list it.
    undiscovered_ = &root_->AddChild("UndiscoveredTemplate");
    undiscovered_->AddComponent<TileView>();
    Part(*undiscovered_, "Base", g.fog, g.look.Ground);
    Part(*undiscovered_, "Model", Built([](Kit& k) {
             // Raises the kit to the top of the fog tile. The third puff starts 0.05 above that,
             // inside the first two, which are 0.07 and 0.06 high, so the pile looks joined.
             k.y = LandTop + 0.05f;
             k.b.Prism({-0.1f, k.y, -0.05f}, 0.18f, 0.07f, 7, Cloud, Cloud, 0, 0.7f);
             k.b.Prism({0.14f, k.y, 0.1f}, 0.14f, 0.06f, 7, Cloud, Cloud, 20, 0.7f);
             k.b.Prism({0.02f, k.y + 0.05f, 0.0f}, 0.12f, 0.06f, 7, White, White, 40, 0.6f);
         }),
         lit);

    road_ = &root_->AddChild("RoadTemplate");
    road_->AddComponent<RoadView>();
    {
        // In a regular hexagon an edge is as long as the corner radius, so the length follows from
        // TileRadius.
        const float length = TileRadius;  // a road runs along one edge, corner to corner
        MeshBuilder e, s, boat;
        // The road runs along z and is 0.02 too long at either end, so that roads meeting at a
        // corner overlap and leave no notch.
        e.Box({0, LandTop, 0}, {0.075f, 0.012f, length + 0.04f}, Path);
        s.Box({0, LandTop, 0}, {0.09f, 0.016f, length + 0.04f}, Cobble);
        // Thin cross strips on top of the stone road, a touch wider than it so that they also show
        // at its sides.
        for (float z : {-0.15f, 0.0f, 0.15f}) s.Box({0, LandTop + 0.016f, z}, {0.092f, 0.004f, 0.012f}, StoneDark);
        // Two light streaks on the water, before and behind the boat.
        for (float z : {-0.17f, 0.17f}) boat.Box({0, WaterTop, z}, {0.02f, 0.006f, 0.07f}, vec4(0.85f, 0.93f, 1, 1));
        boat.Box({0, WaterTop, 0}, {0.05f, 0.025f, 0.1f}, Wood);
        boat.Box({0, WaterTop + 0.025f, 0}, {0.008f, 0.06f, 0.05f}, Canvas);
        // The three looks start hidden, so the template shows no road until one of them is
        // switched on.
        Part(*road_, "Earth", e.Build(), lit).SetActive(false);
        Part(*road_, "Stone", s.Build(), lit).SetActive(false);
        Part(*road_, "Boat", boat.Build(), lit).SetActive(false);
    }

    selection_ = &root_->AddChild("SelectionTemplate");
    {
        MeshBuilder ring, arrow;
        ring.HexRing(LandTop + 0.01f, TileRadius * 0.86f, TileRadius * 1.04f, 0.03f, vec4(1.0f, 0.93f, 0.45f, 1));
        // Drawn at an eighth of its size, so that the bouncer's one unit of travel is an eighth of a model unit.
        arrow.Cone({0, 0.0f, 0}, 0.6f, -1.1f, 4, vec4(1.0f, 0.88f, 0.3f, 1), 45);
        // Closes the open top of the upside-down cone; same radius, sides and turn, so the edges
        // meet.
        arrow.Prism({0, 0.0f, 0}, 0.6f, 0.2f, 4, vec4(1.0f, 0.95f, 0.6f, 1), vec4(1, 0.9f, 0.4f, 1), 45);
        Part(*selection_, "Ring", ring.Build(), flat);
        SceneObject& pointer = selection_->AddChild("Pointer");
        pointer.SetLocalPosition({0, 0.95f * ModelScale, 0});
        // The scale comes to 0.25. Together with the doubling in Build, the cone's length of 1.1
        // becomes 2.2 and then 0.55 in the scene.
        pointer.SetLocalScale(glm::vec3(0.125f * ModelScale));
        SceneObject& bouncing = Part(pointer, "Arrow", arrow.Build(), lit);
        // Sits on the child and not on the pointer, so that its travel is measured in the
        // pointer's scaled space and the pointer keeps its position.
        bouncing.AddComponent<Effects::Bouncer3d>();
    }

    highlight_ = &root_->AddChild("HighlightTemplate");
    {
        MeshBuilder ring;
        // Ends 0.062 above the land, higher than the selection ring at 0.04. The two overlap
        // between 0.86 and 0.95 of the radius, so at equal heights they would flicker when shown
        // together.
        ring.HexRing(LandTop + 0.012f, TileRadius * 0.7f, TileRadius * 0.95f, 0.05f, vec4(0.3f, 0.95f, 1.0f, 1));
        Part(*highlight_, "Ring", ring.Build(), flat);
    }

    // Makes 24 border pieces and 6 flags, each with its colour built into the mesh. The bounds
    // must match the two name lists above.
    for (int color = 0; color < 6; ++color) {
        for (int shape = 0; shape < 4; ++shape) {
            SceneObject& piece = root_->AddChild(std::string("Border") + ColorNames[color] + ShapeNames[shape]);
            Part(piece, "Strip", BorderMesh(shape, BorderColor(color)), lit);
            borders_[{color, shape}] = &piece;
        }
        SceneObject& flag = root_->AddChild(std::string("Flag") + ColorNames[color]);
        MeshBuilder pole, cloth;
        pole.Prism({0, LandTop, 0}, 0.014f, 0.37f, 3, Gold, WoodDark);
        // The cloth reaches from x = 0.01, at the pole, to 0.17, and from 0.24 to 0.34 above the
        // land, below the pole's top at 0.37.
        cloth.Box({0.09f, LandTop + 0.24f, 0}, {0.16f, 0.1f, 0.012f}, BorderColor(color));
        Part(flag, "Pole", pole.Build(), lit);
        Part(flag, "Cloth", cloth.Build(), lit);
        flags_[color] = &flag;
    }

    // The effects: pieces that swell, rise and fade away.
    struct EffectLook {
        // The number Effect is asked for, also used in the object's name; it must be unique in the
        // table.
        int Id;
        vec4 Color;
        // Has to be at least 2, because the ring's angles are divided by Pieces - 1.
        int Pieces;
        float Size;
    };
    const EffectLook effects[] = {{100, Cloud, 7, 0.16f},
                                  {200, vec4(0.62f, 0.5f, 0.3f, 1), 6, 0.08f},
                                  {205, LeavesLight, 6, 0.08f},
                                  {300, Gold, 8, 0.05f},
                                  {305, Gold, 8, 0.06f},
                                  {400, vec4(0.45f, 0.42f, 0.4f, 1), 8, 0.1f},
                                  {500, vec4(0.8f, 0.7f, 0.5f, 1), 6, 0.07f}};
    for (const EffectLook& e : effects) {
        SceneObject& effect = root_->AddChild("Effect" + std::to_string(e.Id));
        // Effect 100 passes 1.4 and 0.5, the rest 1.0 and 0.3.
        effect.AddComponent<Effects::EffectLifetime>(e.Id == 100 ? 1.4f : 1.0f, e.Id == 100 ? 0.5f : 0.3f);
        MeshBuilder puff;
        // Starts half its size below zero, so that the puff is centred on its origin and grows
        // evenly up and down when scaled.
        puff.Prism({0, -e.Size * 0.5f, 0}, e.Size, e.Size, 7, e.Color, e.Color, 0, 0.7f);
        // One mesh serves the pieces of an effect; they differ in position alone.
        auto mesh = puff.Build();
        for (int i = 0; i < e.Pieces; ++i) {
            SceneObject& p = Part(effect, "Puff", mesh, lit);
            // The first piece sits in the middle, the others on a ring of 0.22 around it. With 7
            // pieces they are 60 degrees apart, the last at 360. Their heights repeat 0.12, 0.17
            // and 0.22, so the cloud isn't flat.
            const vec3 at = HexCorner(i == 0 ? 0.0f : 0.22f, 360.0f * static_cast<float>(i) / static_cast<float>(e.Pieces - 1),
                                      LandTop + 0.12f + 0.05f * static_cast<float>(i % 3));
            p.SetLocalPosition(at * ModelScale);
        }
        effects_[e.Id] = &effect;
    }
}

// Knows the names in the tile table, decorations included; an unknown name gives null, so callers
// have to check. Roads, borders, flags and effects aren't found here.
const SceneObject* ModelLibrary::Find(std::string_view name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : it->second;
}

// The names in the table's order, without needing a library or a world. The list is made on the
// first call and kept, so the reference stays good for later ones.
const std::vector<std::string>& ModelLibrary::ModelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const TileTemplate& t : TileTemplates()) all.emplace_back(t.Name);
        return all;
    }();
    return names;
}

// The key is the pair of numbers the constructor stored, colour first. A colour or shape outside
// the six by four gives null.
const SceneObject* ModelLibrary::Border(Logic::PlayerColor color, BorderShape shape) const {
    auto it = borders_.find({static_cast<int>(color), static_cast<int>(shape)});
    return it == borders_.end() ? nullptr : it->second;
}

// Null for a colour without a flag, such as a value beyond the six built.
const SceneObject* ModelLibrary::Flag(Logic::PlayerColor color) const {
    auto it = flags_.find(static_cast<int>(color));
    return it == flags_.end() ? nullptr : it->second;
}

// Null for a number that isn't in the effect table; nothing is shown in its place.
const SceneObject* ModelLibrary::Effect(int id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? nullptr : it->second;
}

}  // namespace Tremvoll::Kestrune::MapView
