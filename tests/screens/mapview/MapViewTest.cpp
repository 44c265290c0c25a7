/*
 * Draws small boards from text pictures and checks the scene objects that the map view builds for
 * them: borders, coasts, flags, roads, highlights, effects and picking. A test changes the rules'
 * tiles, corners or edges, tells the view through the matching call, and then reads the children
 * of the tile's object. Time comes from a manual clock, so tweens and effects advance only when a
 * test steps the world. The audio service, the display player and the effect manager's view are
 * shared beyond a single object, so they are set up before use, and the audio service and the
 * effect view are detached again.
 */
#include "screens/mapview/MapView.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "board/BoardFixture.h"
#include "board/TileTypeProvider.h"
#include "core/services/AudioManager.h"
#include "engine/Clock.h"
#include "engine/World.h"
#include "screens/effects/EffectLifetime.h"
#include "screens/BoardHooks.h"
#include "screens/effects/EffectManager.h"
#include "screens/mapview/HighlightPlaneView.h"
#include "screens/mapview/SceneAxes.h"
#include "screens/mapview/TileView.h"
#include "shell/AudioPlayer.h"

namespace Tremvoll::Kestrune::MapView {
namespace {

using Logic::HighlightType;
using Logic::TileInfo;
using Logic::Grid::GridCornerDirection;
using Logic::Grid::GridEdgeDirection;
using Logic::Tiles::TileTypeId;
using Logic::Tiles::TileTypeProvider;

struct CountingAudio final : Audio::AudioService {
    int Played = 0;
    // Adds one only for the tile selection sound, so any other effect leaves the count as it is.
    void PlayEffect(Audio::AudioId id) override { Played += id == Audio::AudioId::SelectTile; }
};

class MapViewTest : public Testing::BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Audio::AudioManager::Install(&audio);
    }
    // The view works on the base fixture's controller, so it goes first. The audio service is a
    // member of this fixture and must be uninstalled before it dies.
    void TearDown() override {
        view_.reset();
        Audio::AudioManager::Install(nullptr);
        BoardFixture::TearDown();
    }

    // The board of the picture, seen by seat 0, which has discovered every tile unless told otherwise.
    MapView& Show(std::string_view picture, bool discovered = true) {
        // Seats come before the picture, whose digits name them. The display player and the
        // visibility are set before the view exists, so ShowBoard builds the tiles in their final
        // state and no reveal takes place. The returned reference ends with the next Show or with
        // TearDown.
        Seats(2);
        Board(picture);
        Logic::Game::SetDisplayPlayer(&Seat(0));
        if (discovered)
            for (TileInfo* tile : Controller().Grid()->Tiles()) tile->SetVisibility(&Seat(0));
        view_ = std::make_unique<MapView>(grid, models, Controller());
        view_->ShowBoard();
        return *view_;
    }
    const Engine::SceneObject* Shown(TileInfo& tile) { return view_->ObjectOf(tile); }
    static const Logic::Tiles::TileType* Type(TileTypeId id) { return &TileTypeProvider::Get(id); }
    // The clock moves before each step, so a step sees its own time already passed. Frames(1, 0.0)
    // runs one step in which no time passes.
    void Frames(int n, double seconds) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(seconds);
            world.Step();
        }
    }
    // A missing object counts as inactive, and so does one whose parent is switched off.
    static bool Active(const Engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    // Looks at direct children only and tells effects from the tile's other parts by their
    // lifetime component, not by name.
    std::vector<std::string> Effects(const Engine::SceneObject& tile) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < tile.ChildCount(); ++i)
            if (tile.Child(i).GetComponent<Effects::EffectLifetime>()) names.push_back(tile.Child(i).Name());
        return names;
    }

    CountingAudio audio;
    // The order of these members matters: the world takes the clock, the models and the grid need
    // the world, and the view uses both. Destruction runs the other way round.
    Engine::ManualClock clock;
    Engine::World world{clock};
    ModelLibrary models{world};
    Engine::SceneObject& grid = world.CreateObject("Grid");
    std::unique_ptr<MapView> view_;
};

TEST_F(MapViewTest, BorderShapesFollowTheOwnersOfTheNeighbouringCornersWithTheNamingCrossed) {
    // The owners are compared by address, so empty players are enough. A corner without an owner
    // counts the same as one of another player. The crossing: a match on the right argument alone
    // gives the Left piece, and a match on the left alone gives Right.
    Logic::Player c, other;
    struct Case {
        const Logic::Player* left;
        const Logic::Player* right;
        BorderShape shape;
    } cases[] = {{&c, &c, BorderShape::Middle},
                 {nullptr, &c, BorderShape::Left},
                 {&c, &other, BorderShape::Right},
                 {&other, nullptr, BorderShape::Single}};
    for (const Case& k : cases) EXPECT_EQ(MapView::ShapeOf(&c, k.left, k.right), k.shape);

    // The angles go clockwise from east in steps of 60 degrees, so north-east, the last before
    // east again, is 300.
    const std::pair<GridCornerDirection, int> angles[] = {
        {GridCornerDirection::NorthWest, 240}, {GridCornerDirection::NorthEast, 300}, {GridCornerDirection::East, 0},
        {GridCornerDirection::SouthEast, 60},  {GridCornerDirection::SouthWest, 120}, {GridCornerDirection::West, 180}};
    for (auto [direction, angle] : angles) EXPECT_EQ(MapView::BorderAngle(direction), angle);
}

TEST_F(MapViewTest, AContestedTileGetsOnePiecePerOwnedCornerInItsOwnersColourTurnedToThatCorner) {
    Show(R"(
        G0 G0 G. G.
        G0 H0 G1 G.
        G0 G0 G. G.
    )");
    Seat(1).Color = Logic::PlayerColor::Orange;
    // Wipes the ownership that the picture brought, so that only the three corners set below can
    // produce pieces. A corner slot may be null.
    for (TileInfo* tile : Controller().Grid()->Tiles()) {
        tile->IsContested = false;
        for (const auto* corner : tile->Corners())
            if (corner) const_cast<Logic::MapCorner*>(corner)->Owner = nullptr;
    }
    TileInfo& tile = At(2, 1);
    tile.IsContested = true;
    auto corner = [&](GridCornerDirection d) { return tile.GetCorner(d); };
    corner(GridCornerDirection::East)->Owner = &Seat(1);
    corner(GridCornerDirection::SouthEast)->Owner = &Seat(1);
    corner(GridCornerDirection::NorthWest)->Owner = &Seat(0);
    view_->PlaceBorderTiles();

    const Engine::SceneObject* border = Shown(tile)->FindChild("border");
    ASSERT_NE(border, nullptr);
    ASSERT_EQ(border->ChildCount(), 3u);
    // East: its clockwise neighbour (south-east) is the same owner's, the other not: the Right piece.
    std::vector<std::string> names;
    // The pieces follow the order of the corners, not the order in which the owners were set:
    // north-west, east, south-east. North-west has no neighbour of its own owner and is Single.
    // South-east matches only east, its counterclockwise neighbour, and is Left. An orange
    // player's pieces carry Brown in their names.
    for (std::size_t i = 0; i < 3; ++i) names.push_back(border->Child(i).Name());
    EXPECT_EQ(names, (std::vector<std::string>{"BorderRedSingle", "BorderBrownRight", "BorderBrownLeft"}));
    const glm::quat east = border->Child(1).WorldRotation(), southEast = border->Child(2).WorldRotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    // Squaring accepts both.
    EXPECT_NEAR(glm::dot(east, Yaw(0)) * glm::dot(east, Yaw(0)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(southEast, Yaw(60)) * glm::dot(southEast, Yaw(60)), 1.0f, 1e-4f);
    EXPECT_NEAR(border->Child(1).WorldPosition().x, tile.Position.x, 1e-5f);
    EXPECT_NEAR(border->Child(1).WorldPosition().z, Shown(tile)->WorldPosition().z, 1e-5f);

    // Tiles that are not contested lose their pieces on the next placement.
    tile.IsContested = false;
    view_->PlaceBorderTiles();
    // The pieces are counted only after a step, which gives their removal a frame to take effect.
    world.Step();
    EXPECT_EQ(Shown(tile)->FindChild("border")->ChildCount(), 0u);
}

TEST_F(MapViewTest, AWaterTileShowsTheCoastTowardEachLandNeighbourInEdgeOrder) {
    Show(R"(
        W. W. W.
        W. W. W.
        W. W. W.
    )");
    // The middle of a 3 by 3 board has a neighbour in all six directions, which the loop relies
    // on.
    TileInfo& water = At(1, 1);
    for (int d = 0; d < 6; ++d) {
        TileInfo* land = water.GetNeighbor(static_cast<GridEdgeDirection>(d));
        ASSERT_NE(land, nullptr);
        land->SetTileType(Type(TileTypeId::Grassland));
        // Changing the neighbour's type is followed by an explicit coast update of the water tile.
        // Direction 2, for example, must then show Coast3 and none of the other five pieces.
        view_->UpdateCoast(water);
        for (int piece = 1; piece <= 6; ++piece)
            EXPECT_EQ(Active(Shown(water)->FindChild("Coast" + std::to_string(piece))), piece == d + 1)
                << "land to direction " << d << ", piece " << piece;
        // Back to water, so that the next direction again has exactly one land neighbour.
        land->SetTileType(Type(TileTypeId::Water));
    }
}

TEST_F(MapViewTest, ALandTilesDecorationBelongsToItsFirstWaterNeighbourFromTheSouth) {
    Show(R"(
        G. G. G.
        G. G. G.
        G. G. G.
    )");
    TileInfo& land = At(1, 1);
    // The order of preference: south before north, and on each side the eastern diagonal before
    // the western.
    const GridEdgeDirection order[] = {GridEdgeDirection::South,     GridEdgeDirection::SouthEast,
                                       GridEdgeDirection::SouthWest, GridEdgeDirection::NorthEast,
                                       GridEdgeDirection::NorthWest, GridEdgeDirection::North};
    // With water on the directions from `first` on, only the water tile at `first` places the decoration.
    for (int first = 0; first < 6; ++first) {
        // Every pass sets all six neighbours anew, so nothing remains from the pass before. With
        // first = 2, south and south-east are grassland, the other four are water, and only
        // south-west may answer true.
        for (int i = 0; i < 6; ++i)
            land.GetNeighbor(order[i])->SetTileType(Type(i >= first ? TileTypeId::Water : TileTypeId::Grassland));
        for (int i = first; i < 6; ++i)
            EXPECT_EQ(MapView::IsFirstBestForExtra(*land.GetNeighbor(order[i]), land), i == first)
                << "first water at " << first << ", asking " << i;
    }
}

TEST_F(MapViewTest, RevealingATileReplacesItsObjectWithCloudsAndKeepsItsBorderCoastAndFlag) {
    Show(R"(
        W. G. G.
        W. H0 G.
        W. G. G.
    )",
         false);
    TileInfo& hq = At(1, 1);
    // An undiscovered tile shows the common placeholder whatever its type, here even a
    // headquarters.
    EXPECT_EQ(hq.ShownModel, &models.Undiscovered());
    EXPECT_TRUE(Effects(*Shown(hq)).empty()) << "a first build plays no clouds";

    Engine::SceneObject* undiscovered = view_->ObjectOf(hq);
    // Marker children stand in for real border and coast pieces. Finding one of each under the new
    // object shows that they were carried over, since nothing here places such pieces again.
    undiscovered->FindOrAddChild("border").AddChild("piece");
    undiscovered->FindOrAddChild("coast").AddChild("piece");
    hq.SetVisibility(&Seat(0));
    view_->VisibilityChanged(hq, {&Seat(0)});  // as the grid controller's handler does
    const Engine::SceneObject* revealed = Shown(hq);
    ASSERT_NE(revealed, undiscovered);
    EXPECT_EQ(hq.ShownModel, models.Find("Headquarters"));
    EXPECT_EQ(Effects(*revealed), std::vector<std::string>{"Effect100"});
    EXPECT_EQ(revealed->FindChild("border")->ChildCount(), 1u);
    EXPECT_EQ(revealed->FindChild("coast")->ChildCount(), 1u);
    ASSERT_NE(revealed->FindChild("flag"), nullptr);
    EXPECT_EQ(revealed->FindChild("flag")->ChildCount(), 1u) << "the owner's flag";
    // The old object is only marked at this point and still exists, which is why it can be asked.
    EXPECT_TRUE(undiscovered->IsMarkedForDestruction());

    // A visible tile changing its type is rebuilt without clouds.
    TileInfo& field = At(2, 1);
    field.SetVisibility(&Seat(0));
    view_->VisibilityChanged(field, {&Seat(0)});
    // Lets the replaced objects go before the next one is remembered, so the comparison below
    // concerns the type change alone.
    world.Step();
    const Engine::SceneObject* before = Shown(field);
    field.SetTileType(Type(TileTypeId::Forest));
    view_->TileTypeChanged(field, {});
    // A new address shows that the object was rebuilt, not altered in place.
    EXPECT_NE(Shown(field), before);
    EXPECT_TRUE(Effects(*Shown(field)).empty());
}

TEST_F(MapViewTest, TheFlagStandsAtTheSouthWestCornerTurnedThirtyDegreesOnlyOnOwnedRoadTiles) {
    Show(R"(
        G0 G0 G.
        G0 H0 G.
        G0 G0 G.
    )");
    TileInfo& hq = At(1, 1);
    const Engine::SceneObject* flags = Shown(hq)->FindChild("flag");
    ASSERT_EQ(flags->ChildCount(), 1u);
    const Engine::SceneObject& flag = flags->Child(0);
    EXPECT_EQ(flag.Name(), "FlagRed");
    // The corner's position is in board coordinates and has to pass through ToScene before it can
    // be compared with a world position.
    const glm::vec3 corner = ToScene(hq.GetCorner(GridCornerDirection::SouthWest)->Position);
    EXPECT_NEAR(glm::distance(flag.WorldPosition(), corner), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(flag.WorldRotation(), Yaw(30))), 1.0f, 1e-5f);
    // Grassland has no road class: no flag, owned or not.
    EXPECT_EQ(Shown(At(0, 1))->FindChild("flag")->ChildCount(), 0u);
}

TEST_F(MapViewTest, ASecondTapDeselectsWithTheSoundAndARefusingGuideChangesNothing) {
    Show(R"(
        G0 G0
        G0 H0
    )");
    int raised = 0;
    Subscription changed = view_->ActiveTileChanged.Subscribe([&](Logic::GridController&) { ++raised; });
    Engine::SceneObject* hq = view_->ObjectOf(At(1, 1));
    // True marks a tap by the player, which goes through the guard. Selecting and deselecting each
    // play the sound once and raise the event once, hence two of both after two taps.
    view_->ChangeActiveTile(hq, true);
    EXPECT_EQ(view_->ActiveTile(), &At(1, 1));
    // Selecting also leaves the view as the object that answers the rules' grid queries.
    EXPECT_EQ(&Logic::GridControllerQueries::Current(), view_.get());
    view_->ChangeActiveTile(hq, true);
    EXPECT_EQ(view_->ActiveTile(), nullptr);
    EXPECT_EQ(audio.Played, 2);
    EXPECT_EQ(raised, 2);

    std::vector<TileInfo*> asked;
    // The guard is asked before anything changes: its refusal leaves the selection, the sound
    // count and the event count alone, though it has seen the tile.
    view_->TileSelectGuard = [&](TileInfo* tile) {
        asked.push_back(tile);
        return false;
    };
    view_->ChangeActiveTile(hq, true);
    EXPECT_EQ(view_->ActiveTile(), nullptr);
    EXPECT_EQ(audio.Played, 2);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(asked, std::vector<TileInfo*>{&At(1, 1)});
    view_->ChangeActiveTile(hq, false);  // the screen's own calls pass the guide by
    EXPECT_EQ(view_->ActiveTile(), &At(1, 1));
}

TEST_F(MapViewTest, RoadsStandOnEveryEdgeAndShowWhatTheRulesSetWhereTheViewerKnowsATile) {
    Show(R"(
        G. G.
        G. G.
    )",
         false);
    const auto& edges = Controller().Grid()->Edges();
    // Road objects exist for all edges from the start, even on an undiscovered board. Only their
    // parts are switched on and off.
    EXPECT_EQ(grid.FindChild("roads")->ChildCount(), edges.size());
    Logic::MapEdge& edge = *edges.front();
    const Engine::SceneObject* road = view_->RoadObjectOf(edge);
    // Spells the active parts as letters, so one comparison also catches a part that should be
    // hidden.
    auto parts = [&] {
        return std::string(Active(road->FindChild("Earth")) ? "E" : "") + (Active(road->FindChild("Stone")) ? "S" : "") +
               (Active(road->FindChild("Boat")) ? "B" : "");
    };
    // The state is kept although nothing shows yet: after the reveal below the stone part appears
    // without a second SetRoad. Stone replaces earth, and so does the boat further down.
    view_->SetRoad(edge, true, true, false);
    EXPECT_EQ(parts(), "") << "no tile of the edge is known";
    // An edge on the rim of the board has a tile on one side only, so either side will do. One
    // known tile is enough to show the road.
    TileInfo* side = edge.NorthTile() ? edge.NorthTile() : edge.SouthTile();
    side->SetVisibility(&Seat(0));
    view_->VisibilityChanged(*side, {&Seat(0)});
    EXPECT_EQ(parts(), "S");
    view_->SetRoad(edge, true, false, true);
    EXPECT_EQ(parts(), "B");
    view_->SetRoad(edge, false, false, false);
    EXPECT_EQ(parts(), "");
}

TEST_F(MapViewTest, HighlightPlanesGrowAfterTheirDelayIgnoreTheSameTypeAndShrinkAway) {
    Show(R"(
        G0 H0
    )");
    HighlightPlaneView* plane = view_->ObjectOf(At(1, 0))->GetComponent<HighlightPlaneView>();
    ASSERT_NE(plane, nullptr);
    Engine::SceneObject* safe = plane->PlaneOf(HighlightType::Safe);
    Engine::SceneObject* danger = plane->PlaneOf(HighlightType::Danger);
    // Goes the way the rules go, through the tile's control, which passes the type and the
    // distance on to the plane. A distance of 3 gives a delay of 3 * 0.04 = 0.12 s.
    At(1, 0).TileControl->SetHighlight(HighlightType::Safe, 3);
    EXPECT_TRUE(Active(safe));
    Frames(1, 0.0);  // tweens move from the frame after their start
    // Eleven frames make 0.11 s, just short of the delay; three more make 0.14 s and growth has
    // begun.
    Frames(11, 0.01);
    EXPECT_FLOAT_EQ(safe->LocalScale().x, 0.0f) << "still waiting 0.04 s per step of distance";
    Frames(3, 0.01);
    EXPECT_GT(safe->LocalScale().x, 0.0f);
    // Had this call restarted the tween, its delay of 5 * 0.04 = 0.2 s would use up all twenty
    // frames and the scale could not be 1 below.
    plane->Show(HighlightType::Safe, 5);
    Frames(20, 0.01);
    EXPECT_FLOAT_EQ(safe->LocalScale().x, 1.0f) << "the same type again changes nothing";

    plane->Show(HighlightType::Danger, 0);
    EXPECT_FALSE(Active(safe)) << "another type hides the old plane at once";
    EXPECT_TRUE(Active(danger));
    Frames(25, 0.01);
    plane->Show(HighlightType::None, 0);
    EXPECT_TRUE(Active(danger));
    Frames(10, 0.01);
    EXPECT_TRUE(Active(danger)) << "shrinking over 0.2 s";
    EXPECT_LT(danger->LocalScale().x, 1.0f);
    // With the ten frames before, this makes 0.22 s, enough for the 0.2 s of shrinking even if the
    // first frame only starts the tween. The plane is switched off only at the end.
    Frames(12, 0.01);
    EXPECT_FALSE(Active(danger));
    EXPECT_EQ(plane->Current(), HighlightType::None);
}

TEST_F(MapViewTest, AnEffectPlaysOnItsTileAndRemovesItselfWhenDone) {
    Show(R"(
        G0 H0
    )");
    Effects::EffectManager::Attach(view_.get());
    Effects::EffectManager::PlayEffect(Effects::EffectId::BuildingDestroyed, &At(1, 0));
    // Neither a missing tile nor, further down, a missing view may play anything or fail, so
    // exactly one of the three calls leaves an effect.
    Effects::EffectManager::PlayEffect(Effects::EffectId::BuildingDestroyed, nullptr);
    Effects::EffectManager::Attach(nullptr);
    Effects::EffectManager::PlayEffect(Effects::EffectId::BuildingDestroyed, &At(1, 0));
    EXPECT_EQ(Effects(*Shown(At(1, 0))), std::vector<std::string>{"Effect400"});
    Frames(1, 0.0);
    // These 1.2 s outlast the effect, which takes its own object off the tile.
    Frames(12, 0.1);
    EXPECT_TRUE(Effects(*Shown(At(1, 0))).empty());
}

// What the rules raise through the screen hooks reaches the board: the tile effects and the biome's scape.
TEST_F(MapViewTest, TheScreenHooksPlayTheRulesEffectsAndStartTheBiomesScape) {
    Show(R"(
        G0 H0
    )");
    Effects::EffectManager::Attach(view_.get());
    UI::InGame::BoardHooks hooks;
    hooks.PlayEffect(UI::InGame::EffectId::ForestClearing, &At(0, 0));
    // Detached before the audio part, so the manager holds no view when the test ends.
    Effects::EffectManager::Attach(nullptr);
    EXPECT_EQ(Effects(*Shown(At(0, 0))), std::vector<std::string>{"Effect200"});

    struct Silent final : Audio::AudioSource {
        float Volume() const override { return 1; }
        void SetVolume(float) override {}
        void PlayOnce(const Engine::Sound&, float) override {}
        void Play(const Engine::Sound&, bool) override {}
        void Stop() override {}
        bool IsPlaying() const override { return false; }
        const Engine::Sound* Clip() const override { return nullptr; }
        void ClearClip() override {}
    } effects, scape, music;
    auto& object = world.CreateObject("Audio");
    // The object stays inactive while the player is added and given its sources, so that
    // activation finds all three in place.
    object.SetActive(false);
    auto& player = object.AddComponent<Audio::AudioPlayer>();
    player.SetSources(&effects, &scape, &music);
    object.SetActive(true);
    Audio::AudioScape ice;
    ice.Tracks.push_back({Assets::Scripts::Audio::AudioScapeTrackType::Single, 100, {}, nullptr, 1000, 2000});
    // The player gets the address of a local scape, so the scape has to outlive the player's use
    // of it.
    player.SetAudioScape(Audio::AudioScapeId::BiomeIce, &ice);
    hooks.SetupSoundScape(Logic::Biome::Lush);  // a scape the player has not: silence
    EXPECT_EQ(player.ScheduledTrackCount(), 0u);
    hooks.SetupSoundScape(Logic::Biome::Ice);
    EXPECT_EQ(player.ScheduledTrackCount(), 1u);
    // The world outlives this function, but the sources and the scape do not. Destroying the
    // object and stepping once removes the player while they still exist.
    object.Destroy();
    world.Step();
}

TEST(AnimationSynchronizerTest, TheClipsPhaseRepeatsWithItsPeriodAtItsSpeed) {
    // The second argument of Decimal counts the decimals: 2.5 s into a clip of 2 s gives 0.5. At
    // time 7 the phase is 1 at normal speed and 0 at double speed. A stopped clip, speed 0, has
    // phase 0 and must not lead to a division by zero.
    struct Case {
        Decimal time, length, speed, phase;
    } cases[] = {{Decimal(7), Decimal(2), Decimal(1), Decimal(1)},
                 {Decimal(7), Decimal(2), Decimal(2), Decimal(0)},
                 {Decimal(25, 1), Decimal(2), Decimal(1), Decimal(5, 1)},
                 {Decimal(7), Decimal(2), Decimal(0), Decimal(0)}};
    for (const Case& c : cases) EXPECT_EQ(Effects::AnimationSynchronizer::Phase(c.time, c.length, c.speed), c.phase);
}

TEST_F(MapViewTest, PickingFindsTheHexagonThatHoldsAPointAndNothingOffTheBoard) {
    Show(R"(
        G. G. G.
        G. G. G.
    )");
    for (TileInfo* tile : Controller().Grid()->Tiles()) {
        const glm::vec3 centre = ToScene(tile->Position);
        // Hexagons have corners to the east and west and edges to the north and south, so one
        // probe runs toward a corner and the other toward an edge, both still inside the tile.
        EXPECT_EQ(view_->TileAt(centre + glm::vec3(0.8f, 0, 0)), tile);
        EXPECT_EQ(view_->TileAt(centre + glm::vec3(0, 0, -0.8f)), tile);
    }
    EXPECT_EQ(view_->TileAt(glm::vec3(-5, 0, -5)), nullptr);
}

TEST_F(MapViewTest, EveryModelAndDecorationOfTheTileTypesHasATemplate) {
    // The path is reset before the types are loaded again, so that they come from the default
    // resources folder.
    ResourcesFolder::ResetPath();
    TileTypeProvider::Reset();
    TileTypeProvider::Load();
    for (const Logic::Tiles::TileType* type : TileTypeProvider::Types()) {
        EXPECT_NE(models.Find(type->Model), nullptr) << type->Model;
        // An empty name means that the type has no decoration, so there is nothing to look up.
        if (!type->Extra.empty()) {
            EXPECT_NE(models.Find(type->Extra), nullptr) << type->Extra;
        }
    }
    for (int id : {100, 200, 205, 300, 305, 400, 500}) EXPECT_NE(models.Effect(id), nullptr) << id;
    // The bounds are written out: six colours with a flag each, and four border shapes per colour.
    // A new colour or shape is checked only when its bound is raised.
    for (int color = 0; color < 6; ++color) {
        EXPECT_NE(models.Flag(static_cast<Logic::PlayerColor>(color)), nullptr);
        for (int shape = 0; shape < 4; ++shape)
            EXPECT_NE(models.Border(static_cast<Logic::PlayerColor>(color), static_cast<BorderShape>(shape)), nullptr);
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::MapView
