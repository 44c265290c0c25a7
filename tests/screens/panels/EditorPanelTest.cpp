/*
 * Checks the map editor, both as a tab of the context panel and through its own controls. UpdateUi
 * hands the editor a tile: with a brush chosen it paints that tile, and later slider and owner
 * changes apply to it. The last test copies the edited map as text and starts a new game from it
 * to see that the edits survive.
 */
#include "screens/mapeditor/EditorPanel.h"

#include "core/services/ReleaseManager.h"
#include "rules/Game.h"
#include "screens/contexttabs/ContextTabs.h"
#include "screens/panels/PanelsFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using UI::InGame::EditorPanel;

class EditorPanelTest : public PanelsTest {
  protected:
    void TearDown() override {
        // The first test changes the global developer flag, which must not reach other tests.
        ReleaseManager::Reset();
        PanelsTest::TearDown();
    }
    EditorPanel editor;
};

TEST_F(EditorPanelTest, TheEditorTabNeedsTheDeveloperFlagWhateverThePanelSays) {
    UI::InGame::Actions::AttackSelection selection;
    UI::InGame::ContextPanel panel(selection, &editor);
    Logic::TileInfo& tile = Select(OwnedTile(0));
    // Runs all four combinations; the tab may be offered only when both the flag and the editor's
    // own switch are on.
    for (bool flag : {false, true})
        for (bool show : {false, true}) {
            ReleaseManager::SetEnableDeveloperActions(flag);
            editor.ShowEditor = show;
            panel.Show(&tile);
            EXPECT_EQ(panel.Editor->Offered, flag && show) << flag << show;
        }
}

TEST_F(EditorPanelTest, AWaterBrushPaintsEverySelectedTile) {
    // As the checks below show, brush 4 paints water and brush 0 grassland. The brush stays chosen
    // from tile to tile, so one toggle serves all five.
    editor.BrushToggled(4, true);
    editor.BrushToggled(1, false);  // turning a toggle off keeps the brush
    int painted = 0;
    for (Logic::TileInfo* tile : Game().GridController->Grid()->Tiles()) {
        if (painted == 5) break;
        editor.UpdateUi(tile);
        EXPECT_EQ(tile->TileType()->Id, TileTypeId::Water);
        ++painted;
    }
    editor.BrushToggled(0, true);
    Logic::TileInfo& tile = OwnedTile(0);
    editor.UpdateUi(&tile);
    EXPECT_EQ(tile.TileType()->Id, TileTypeId::Grassland);
}

TEST_F(EditorPanelTest, OwnerTroopsAndTheCopiedGameFollowTheEdits) {
    Logic::TileInfo& tile = OwnedTile(0);
    SetType(tile, TileTypeId::Barracks);
    // Names the tile for the edits that follow, as the slider and the owner choice take no tile
    // themselves. No brush was chosen here, so the barracks stay.
    editor.UpdateUi(&tile);
    const int capacity = tile.TileType()->MilitaryCapacity;
    // The slider gives a fraction, and 2.7 must count as 2 generals, not 3. Those two take their
    // places from the capacity, which lowers the most soldiers allowed by 2.
    editor.GeneralSliderMoved(2.7f);
    editor.UpdateUi(&tile);
    EXPECT_EQ(editor.Current().Soldiers.Max, float(capacity - 2));
    EXPECT_EQ(editor.Current().Generals.Label, "2");
    EXPECT_EQ(editor.Current().StatusText,
              "X: " + std::to_string(tile.Column) + "   Y: " + std::to_string(tile.Row));

    // The choice arrives as text: a seat's index, or "None" to leave the tile without an owner.
    editor.PlayerChosen("1");
    EXPECT_EQ(tile.Owner(), &Seat(1));
    editor.PlayerChosen("None");
    EXPECT_EQ(tile.Owner(), nullptr);

    std::string copied;
    editor.SetClipboardText = [&](const std::string& text) { copied = text; };
    editor.CopyData();
    // Kept as plain numbers, since starting the copied game replaces the grid. The tile is then
    // looked up anew in the new grid.
    const int column = tile.Column, row = tile.Row;
    Logic::Game::Start(copied);
    const Logic::TileInfo& loaded = *Game().GridController->Grid()->GetTileAt(column, row);
    EXPECT_EQ(loaded.TileType()->Id, TileTypeId::Barracks);
    EXPECT_EQ(loaded.Owner(), nullptr);
    EXPECT_EQ(loaded.CurrentLandUnits().CountOf(Logic::UnitList::UnitTypeId::General), 2);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
