// The small panels of a selected tile's pages: the header, the construction progress, the owner, the
// production state and the garrison slots.
#pragma once

#include <array>
#include <string>

#include "board/UnitList.h"
#include "core/Decimal.h"
#include "core/ids/IconId.h"
#include "ui/Color.h"
#include "ui/banners/BannerDisplay.h"
#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
class TileInfo;
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::UI::InGame {

struct HeaderPanel {
    std::string HeaderText;
    Icons::IconId HeaderIcon = Icons::IconId::None;

    // Against the current player's view of the tile.
    void UpdateUI(const Logic::TileInfo* activeTile);
};

enum class ConstructionInfoType : std::int32_t { Building = 0, ExpeditionPreparing = 1, Expedition = 2 };

struct ConstructionInfoPanel {
    bool Shown = false;
    std::string ConstructionInfoText;
    double ConstructionProgressSlider = 0.0;  // 0 to 100
    std::string ConstructionProgressText;
    std::string ConstructionRemainingRoundsText;
    Color ConstructionRemainingRoundsColor = UiColors::NormalColor;

    void Set(const Decimal& totalWork, const Decimal& remainingWork, const Decimal& constructionSpeed,
             ConstructionInfoType type);
};

struct ControlledByPanel {
    bool Shown = false;
    std::string ControlledByText;
    std::string ControlledByIcon;  // the player colour's picture
    std::string ControlledByPlayer;
    BannerDisplay ControlledByBanner;

    void Set(const Logic::Player& player);
};

struct ProductionInfoPanel {
    bool Shown = false;
    std::string ProductionInfoText;
    Color ProductionInfoColor = UiColors::NormalColor;

    void Set(bool isProducing);
};

enum class SlotImage { None, Soldier, General, Stone, Ship };

struct MilitarySlot {
    bool Active = false;
    // None: the image object is hidden and has no sprite.
    SlotImage Image = SlotImage::None;
};
using MilitarySlots = std::array<MilitarySlot, 8>;

// The garrison of the Info page: troop slots and, for ports, a row of ship slots.
struct MilitaryInfoPanel {
    bool Shown = false;
    MilitarySlots Slots{};
    bool ShipPanelShown = false;
    MilitarySlots ShipSlots{};

    void Set(int slotCount, const Logic::UnitList& landUnits);
    void Set(int slotCount, int stoneCount);
    void ShowShips(bool show) { ShipPanelShown = show; }
    void SetShips(int slotCount, const Logic::UnitList& navalUnits);
};

enum class DynamicMilitaryInfoType : std::int32_t { Troops = 0, Ships = 1, Stones = 2 };

// The garrison of the Military page, one kind of slot at a time.
struct DynamicMilitaryInfoPanel {
    MilitarySlots Slots{};

    // Troops or Ships; any other kind throws std::logic_error.
    void Set(DynamicMilitaryInfoType type, int slotCount, const Logic::UnitList& units);
    // Stones only; any other kind throws std::logic_error.
    void Set(DynamicMilitaryInfoType type, int slotCount, int stones);
};

}  // namespace Tremvoll::Kestrune::UI::InGame
