// The designers' map editor inside a running game: it changes the selected tile directly (type, owner,
// tribe, troops), paints tile types with a brush, and copies the game as saved text to the clipboard.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/TileTypeId.h"
#include "core/ids/IconId.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::UI::InGame {

class EditorPanel {
  public:
    using Brush = std::optional<Logic::Tiles::TileTypeId>;
    // The nine brush toggles in their order: none, grassland, forest, rocks, water, the three mountains,
    // house.
    static const std::vector<Brush>& Brushes();

    bool ShowEditor = false;

    // The binding puts the text on the system clipboard.
    std::function<void(const std::string&)> SetClipboardText;

    EditorPanel() { UpdateUi(nullptr); }

    // With a brush chosen the tile is painted first.
    void UpdateUi(Logic::TileInfo* activeTile);

    void TileTypeChosen(const std::string& name);
    void TribeChosen(const std::string& name);
    // A seat index in decimal, or "None".
    void PlayerChosen(const std::string& entry);
    void BiomeChosen(const std::string& name);
    void SoldierSliderMoved(float value);
    void GeneralSliderMoved(float value);
    void BrushToggled(std::size_t brushIndex, bool isOn);
    void UpdateMap();
    void Visibility();
    void Mountains();
    void ResetState();
    void CopyData();

    Brush ActiveBrush() const { return activeBrush_; }

    struct Entry {
        std::string Name;
        Icons::IconId Icon = Icons::IconId::None;
    };
    struct SliderView {
        float Min = 0;
        float Max = 0;
        float Value = 0;
        bool Interactable = false;
        std::string Label;
    };
    struct View {
        std::string StatusText;
        std::vector<Entry> TileTypes;
        std::vector<Entry> Tribes;
        std::vector<Entry> Players;
        std::vector<Entry> Biomes;
        bool DropdownsInteractable = false;
        int TileTypeIndex = -1;
        int TribeIndex = -1;
        int PlayerIndex = -1;
        SliderView Soldiers;
        SliderView Generals;
    };
    const View& Current() const { return view_; }

  private:
    void ReplaceLandUnits();

    Logic::TileInfo* activeTile_ = nullptr;
    Brush activeBrush_;
    View view_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame
