// A running game on a hand-drawn board: the small catalogue with the tile types that board pictures name,
// seats registered as the running game, and a grid controller holding the board of a picture (BoardText).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "board/BoardText.h"
#include "board/CatalogueFixture.h"
#include "board/GameState.h"
#include "board/GridController.h"

namespace Tremvoll::Kestrune::Testing {

class BoardFixture : public CatalogueFixture {
  protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        WriteBoardTypes();
        Logic::Game::RegisterState(&State());
        controller_ = std::make_unique<Logic::GridController>();
    }

    void TearDown() override {
        controller_.reset();
        Logic::Game::RegisterState(nullptr);
        CatalogueFixture::TearDown();
    }

    // Seats 0 to count - 1, replacing the present ones.
    void Seats(int count) {
        State().Players.clear();
        for (int i = 0; i < count; ++i) {
            auto player = std::make_unique<Logic::Player>();
            player->Index = i;
            State().Players.push_back(std::move(player));
        }
    }

    // The board of the picture in the controller, with as many seats as its owner digits need unless seats
    // were given.
    Logic::MapGrid& Board(std::string_view text) {
        if (State().Players.empty()) Seats(SeatsNamedIn(text));
        controller_->SetGrid(BoardText::Parse(text, State().Players));
        return *controller_->Grid();
    }

    Logic::Player& Seat(int index) { return *State().Players.at(static_cast<std::size_t>(index)); }
    Logic::TileInfo& At(int column, int row) { return *controller_->Grid()->GetTileAt(column, row); }
    Logic::GridController& Controller() { return *controller_; }
    Logic::AreaManager& Areas() { return controller_->AreaManager(); }

    void Research(int seat, Logic::Research::TechnologyId id) { Seat(seat).Researched.Set(id, true); }

    std::string Layer(const std::function<std::string(const Logic::TileInfo&)>& field) const {
        return BoardText::Normalize(BoardText::Layer(*controller_->Grid(), field));
    }

  private:
    static int SeatsNamedIn(std::string_view text) {
        int seats = 0;
        for (const auto& row : BoardText::Cells(text))
            for (const std::string& cell : row)
                if (cell.size() == 2 && cell[1] >= '0' && cell[1] <= '9')
                    seats = std::max(seats, cell[1] - '0' + 1);
        return seats;
    }

    // The types of the letters that the small catalogue lacks, with the data's flags, road classes and
    // distances; Grassland without a road class, as in the data.
    void WriteBoardTypes() const {
        const auto type = [this](const std::string& name, const std::string& fields) {
            Write("TileTypes/" + name + ".json",
                  "{\"Id\": \"" + name + "\", \"Model\": \"" + name + "\", " + fields + "}");
        };
        type("Grassland", R"("Icon": "TileGrassland", "Title": "TileTypeField", "Flags": ["Grassland"])");
        type("Mountain", R"("Icon": "TileMountain", "Title": "TileTypeMountain", "Flags": ["Mountain"])");
        type("Rocks", R"("Icon": "TileRocks", "Title": "TileTypeRocks", "Flags": ["Rocks"])");
        type("Guardtower", R"("Icon": "TileGuardtower", "Title": "TileTypeGuardtower",
            "Flags": ["Building", "TerritoryBuilding", "TerritorySource", "Captureable"], "RoadType": "Tertiary",
            "TerritoryDistance": 3, "DefenseDistance": 3, "MilitaryCapacity": 6)");
        type("Fortress", R"("Icon": "TileFortress", "Title": "TileTypeFortress",
            "Flags": ["Building", "TerritoryBuilding", "TerritorySource", "Captureable"], "RoadType": "Tertiary",
            "TerritoryDistance": 5, "DefenseDistance": 4, "MilitaryCapacity": 8)");
        type("Storehouse", R"("Icon": "TileStorehouse", "Title": "TileTypeStorehouse",
            "Flags": ["Building", "StorageBuilding", "StorageSource"], "RoadType": "Secondary")");
        type("StorehouseConstructing", R"("Icon": "TileConstructing", "Title": "TileTypeStorehouse",
            "Flags": ["Building", "Constructing", "Autonomous"], "RoadType": "Secondary")");
        type("Lumberjack", R"("Icon": "TileWoodcutter", "Title": "TileTypeLumberjack",
            "Flags": ["Building", "ProductionBuilding"], "RoadType": "Tertiary", "RequiredPopulation": 1)");
        type("ExpeditionReady", R"("Icon": "TileExpedition", "Title": "TileTypeExpedition",
            "Flags": ["Building", "TerritorySource"], "RoadType": "Tertiary", "TerritoryDistance": 1)");
        const std::string port = R"("Icon": "TilePort", "Title": "TileTypePort",
            "Flags": ["Building", "StorageBuilding", "StorageSource", "TerritoryBuilding", "TerritorySource",
                      "Captureable"],
            "RoadType": "Secondary", "TerritoryDistance": 1, "DefenseDistance": 1, "MilitaryCapacity": 2)";
        type("Port", port);
        type("PortExpeditionReady", port);
    }

    Logic::GameState game_;

  protected:
    // The running game the board sees; a fixture may stand in a game of its own.
    virtual Logic::GameState& State() { return game_; }

  private:
    std::unique_ptr<Logic::GridController> controller_;
};

}  // namespace Tremvoll::Kestrune::Testing
