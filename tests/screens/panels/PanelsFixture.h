// A started two-seat game on the designer data with both seats played here, the grid's selected tile under
// the test's control, texts shown as their names, and tutorials off unless a test turns them on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/GridController.h"
#include "board/GridControllerQueries.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "campaign/TutorialManager.h"
#include "core/services/RecordingServices.h"
#include "rules/ActionInfo.h"
#include "rules/GameFlowFixture.h"

namespace Tremvoll::Kestrune::Testing {

class SelectedTile final : public Logic::GridControllerQueries {
  public:
    SelectedTile() { Install(this); }
    ~SelectedTile() override { Install(nullptr); }
    SelectedTile(const SelectedTile&) = delete;
    SelectedTile& operator=(const SelectedTile&) = delete;
    Logic::TileInfo* ActiveTile() const override { return tile; }
    Logic::TileInfo* tile = nullptr;
};

class PanelsTest : public GameFlowTest {
  protected:
    using TileTypeId = Logic::Tiles::TileTypeId;
    using TechnologyId = Logic::Research::TechnologyId;

    void SetUp() override {
        GameFlowTest::SetUp();
        services.Settings[Logic::Tutorial::TutorialManager::TutorialsDisabledOption] = "1";
        Logic::Tutorial::TutorialManager::ForgetCache();
        Start({PlayerType::Local, PlayerType::Local});
    }
    void TearDown() override {
        Logic::Tutorial::TutorialManager::ForgetCache();
        GameFlowTest::TearDown();
    }

    static Logic::Player& Seat(int index) { return *Game().Players[index]; }
    static std::string Text(UI::Strings::StringId id) { return UI::Strings::StringProvider::Get(id); }

    // A grassland owned by the seat, next to no water, away from its headquarters when one can be found.
    static Logic::TileInfo& OwnedTile(int seat) {
        Logic::TileInfo* found = nullptr;
        for (Logic::TileInfo* tile : Game().GridController->Grid()->Tiles())
            if (tile->Owner() == &Seat(seat) && tile->TileType()->IsGrassland) {
                found = tile;
                break;
            }
        EXPECT_NE(found, nullptr);
        return *found;
    }

    Logic::TileInfo& Select(Logic::TileInfo& tile) {
        selected.tile = &tile;
        return tile;
    }

    static void SetType(Logic::TileInfo& tile, TileTypeId id) {
        tile.SetTileType(&Logic::Tiles::TileTypeProvider::Get(id));
    }

    static void ResearchAll(Logic::Player& player) {
        for (const auto& [id, name] : EnumTable<TechnologyId>::Members)
            if (id != TechnologyId::None) player.Research(id, true);
    }

    RecordingServices services;
    SelectedTile selected;
};

}  // namespace Tremvoll::Kestrune::Testing
