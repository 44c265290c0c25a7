/*
 * Checks how a tile's view switches its scene objects: road pieces, coasts, headquarters and the
 * highlight plane. Recording doubles are plugged into the pointers of Road and TileControl and
 * remember what they were told. The later tests go through TileInfo, which passes its calls on to
 * the attached view and works out the highlight distance itself. Pieces that a model lacks stay
 * null and must be tolerated throughout.
 */
#include "board/TileControl.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "board/Road.h"
#include "board/TileInfo.h"
#include "fixtures/conditions/SmallBoard.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

// A scene object that remembers whether it is shown; none until it is first set.
class RecordingPiece final : public ViewObject {
  public:
    // Empty means never touched, which is not the same as switched off. Tests use this to tell a
    // piece that was explicitly hidden from one that was left alone.
    std::optional<bool> Active;
    void SetActive(bool active) override { Active = active; }
};

class RecordingPlane final : public HighlightPlane {
  public:
    std::vector<std::pair<HighlightType, int>> Shown;
    void Show(HighlightType type, int distance) override { Shown.emplace_back(type, distance); }
};

TEST(Road, BoatBeatsStoneBeatsEarth) {
    struct Case {
        bool visible, stone, boat;
        bool earth, stonePiece, boatPiece;
    };
    // Columns are the three inputs, then the expected earth, stone and boat pieces. At most one
    // piece is shown, and an invisible road hides all three whatever the other flags say.
    const Case cases[] = {
        {true, false, false, true, false, false},   {true, true, false, false, true, false},
        {true, false, true, false, false, true},    {true, true, true, false, false, true},
        {false, false, false, false, false, false}, {false, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        RecordingPiece earth, stone, boat;
        Road road{&earth, &stone, &boat};
        road.Set(c.visible, c.stone, c.boat);
        const std::string row = std::to_string(c.visible) + std::to_string(c.stone) + std::to_string(c.boat);
        // An untouched piece would not equal false, so Set has to switch the losing pieces off
        // explicitly instead of only switching one on.
        EXPECT_EQ(earth.Active, c.earth) << row;
        EXPECT_EQ(stone.Active, c.stonePiece) << row;
        EXPECT_EQ(boat.Active, c.boatPiece) << row;
    }
}

TEST(TileControl, CoastsOneToSixAndNothingElse) {
    std::array<RecordingPiece, 6> coasts;
    TileControl control;
    // Coast numbers start at 1 and slots at 0: SetCoast(1) reaches slot 0 and SetCoast(6) reaches
    // slot 5.
    for (std::size_t i = 0; i < 6; ++i) control.Coast[i] = &coasts[i];
    control.Coast[3] = nullptr;  // a model without the fourth coast
    control.SetCoast(1, true);
    control.SetCoast(6, false);
    control.SetCoast(4, true);
    for (int outside : {0, 7, -1}) control.SetCoast(outside, true);
    EXPECT_EQ(coasts[0].Active, true);
    EXPECT_EQ(coasts[5].Active, false);
    // This asks whether a value is present, so a piece that had been told false would fail too.
    // Index 3 is among them because its slot was cleared and SetCoast(4) found nothing to switch.
    for (std::size_t untouched : {1u, 2u, 3u, 4u}) EXPECT_FALSE(coasts[untouched].Active) << untouched;
}

TEST(TileControl, RoadAndHeadquartersShowOneOfTheirTwoPieces) {
    RecordingPiece earth, stone, base, upgrade;
    TileControl control;
    control.RoadEarth = &earth;
    control.RoadStone = &stone;
    control.HeadquartersBaseRoot = &base;
    control.HeadquartersUpgradeRoot = &upgrade;

    control.SetStoneRoad(true);
    control.SetUpgradedHeadquarter(true);
    EXPECT_EQ(stone.Active, true);
    EXPECT_EQ(earth.Active, false);
    EXPECT_EQ(upgrade.Active, true);
    EXPECT_EQ(base.Active, false);
    EXPECT_TRUE(control.StoneRoad());
    EXPECT_TRUE(control.UpgradedHeadquarter());

    control.SetStoneRoad(false);
    EXPECT_EQ(stone.Active, false);
    EXPECT_EQ(earth.Active, true);
    EXPECT_FALSE(control.StoneRoad());

    TileControl bare;  // a model with none of the pieces
    bare.SetStoneRoad(true);
    bare.SetUpgradedHeadquarter(true);
    bare.SetHighlight(HighlightType::Danger, 2);
    // The flag is remembered even though there is no piece to show it.
    EXPECT_TRUE(bare.StoneRoad());
}

TEST(TileControl, TileTellsItsViewAndMeasuresTheHighlightDelay) {
    Testing::SmallBoard board(6, 3);
    TileInfo& tile = board.At(0, 1);
    tile.SetStoneRoad(true);  // no view yet: nothing happens
    // Nothing is saved up for later: the plane attached below sees only the two highlights set
    // after it was connected.
    tile.SetHighlight(HighlightType::Safe, &board.At(4, 1));

    RecordingPiece stone, upgrade;
    RecordingPlane plane;
    TileControl control;
    control.RoadStone = &stone;
    control.HeadquartersUpgradeRoot = &upgrade;
    control.HighlightPlane = &plane;
    tile.TileControl = &control;

    tile.SetStoneRoad(true);
    tile.SetUpgradedHeadquarter(true);
    tile.SetHighlight(HighlightType::Safe, &board.At(4, 1));
    tile.SetHighlight(HighlightType::None, nullptr);
    EXPECT_EQ(stone.Active, true);
    EXPECT_EQ(upgrade.Active, true);
    // From column 0 to column 4 in the same row the distance is 4. Without an origin tile the
    // distance is 0.
    EXPECT_EQ(plane.Shown, (std::vector<std::pair<HighlightType, int>>{{HighlightType::Safe, 4},
                                                                       {HighlightType::None, 0}}));
}

TEST(TileControl, DebugLabels) {
    Testing::SmallBoard board;
    TileInfo& tile = board.At(3, 1);
    BoardDistances table;
    table.Attach(*board.Grid, {});
    // The tile is never handed this table, yet its label shows the 12, so Attach has to connect
    // the table to the board's tiles first.
    table.RoadAreaIds[table.IndexOf(tile)] = 12;
    EXPECT_EQ(tile.GetDebugVis(TileInfo::DebugVis::Position), "(3,1)");
    EXPECT_EQ(tile.GetDebugVis(TileInfo::DebugVis::RoadArea), "12");
    EXPECT_EQ(tile.GetDebugVis(TileInfo::DebugVis::Disabled), "");
    // A value outside the enumeration gives an empty label, just like Disabled.
    EXPECT_EQ(tile.GetDebugVis(static_cast<TileInfo::DebugVis>(9)), "");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
