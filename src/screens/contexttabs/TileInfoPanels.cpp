/*
 * Turns game state into the texts, colours, icons and slot arrays that the panels hold as plain
 * fields. Nothing is kept between calls except those fields, so a panel shows the values of its
 * last call until the next one. The Shown flags are not touched here, which leaves it to the
 * caller to hide a panel that has no fresh values. Both garrison panels fill their slots through
 * the same two helpers, which rewrite the whole array each time, so nothing from the tile selected
 * before remains.
 */
#include "screens/contexttabs/TileInfoPanels.h"

#include <stdexcept>

#include "board/GameState.h"
#include "board/Player.h"
#include "board/TileInfo.h"
#include "board/TileType.h"
#include "core/services/IconProvider.h"
#include "core/services/StringProvider.h"
#include "screens/ingame/TextFormat.h"
#include "ui/banners/BannerItemProvider.h"

namespace Tremvoll::Kestrune::UI::InGame {

using Logic::Tiles::TileTypeId;
using Strings::StringId;
using Strings::StringProvider;
using UnitTypeId = Logic::UnitList::UnitTypeId;

void HeaderPanel::UpdateUI(const Logic::TileInfo* activeTile) {
    const Logic::Tiles::TileType* type = activeTile ? activeTile->TileType() : nullptr;
    // A null tile gives a null type, so the first test also keeps IsVisibleTo from being called on
    // a null tile. A tile the current player cannot see gets the same header as no tile, which
    // keeps its type hidden.
    if (type == nullptr || !activeTile->IsVisibleTo(Logic::Game::CurrentPlayer())) {
        HeaderText = StringProvider::Get(StringId::UndiscoveredTile);
        HeaderIcon = Icons::IconId::TileUnknown;
        return;
    }
    HeaderIcon = type->Icon;
    const std::string title = StringProvider::Get(type->Title);
    // The two preparing types keep their bare title even when their type is marked as
    // constructing; the remaining constructing types have it wrapped in a format.
    if (type->IsConstructing && type->Id != TileTypeId::PortExpeditionPreparing &&
        type->Id != TileTypeId::ExpeditionPreparing) {
        const StringId format = type->Id == TileTypeId::ExpeditionConstructing
                                    ? StringId::TileTypeConstructingExpeditionFormat
                                    : StringId::TileTypeConstructingFormat;
        HeaderText = FormatText(StringProvider::Get(format), {title});
        return;
    }
    HeaderText = title;
}

void ConstructionInfoPanel::Set(const Decimal& totalWork, const Decimal& remainingWork,
                                const Decimal& constructionSpeed, ConstructionInfoType type) {
    switch (type) {
        case ConstructionInfoType::Building:
            ConstructionInfoText = StringProvider::Get(StringId::ConstructionInfoBuilding);
            break;
        case ConstructionInfoType::Expedition:
            ConstructionInfoText = StringProvider::Get(StringId::ConstructionInfoExpedition);
            break;
        case ConstructionInfoType::ExpeditionPreparing:
            ConstructionInfoText = StringProvider::Get(StringId::ConstructionInfoExpeditionPreparing);
            break;
    }
    ConstructionProgressSlider = Logic::WorkHelper::Progress(totalWork, remainingWork).ToDouble();
    // Exact decimals: 5.5 x 100 must read 550, never 549.
    const auto done = Decimal::Truncate((totalWork - remainingWork) * 100).ToInt64();
    // Both figures count hundredths of work, and further decimals are cut off, not rounded. With
    // totalWork 8 and remainingWork 2.5 the text receives 550 and 800.
    const auto total = Decimal::Truncate(totalWork * 100).ToInt64();
    ConstructionProgressText = FormatText(StringProvider::Get(StringId::ConstructionProgressFormat),
                                          {std::to_string(done), std::to_string(total)});
    const std::string rounds = Logic::WorkHelper::RemainingRounds(constructionSpeed, remainingWork);
    // The endless case is recognised by this exact text, so it must match what RemainingRounds
    // returns. Both branches set the colour, because a reused panel would otherwise keep the
    // warning colour of an earlier tile.
    if (rounds == "∞") {
        ConstructionRemainingRoundsText = StringProvider::Get(StringId::ConstructionNoPath);
        ConstructionRemainingRoundsColor = UiColors::WarningColor;
    } else {
        ConstructionRemainingRoundsText =
            FormatText(StringProvider::Get(StringId::ConstructionRemainingRoundsFormat), {rounds});
        ConstructionRemainingRoundsColor = UiColors::NormalColor;
    }
}

void ControlledByPanel::Set(const Logic::Player& player) {
    ControlledByText = StringProvider::Get(StringId::ControlledBy);
    // A colour without an icon leaves the icon text empty.
    ControlledByIcon = Icons::IconProvider::GetPlayerColorIcon(static_cast<int>(player.Color)).value_or("");
    // A name a person typed: shown as it stands, never read as markup.
    ControlledByPlayer = player.Controller ? player.Controller->Name : std::string();
    // The banner is built from the plain parts, so only the colour differs from one player to
    // another.
    BannerInfo banner;
    banner.Top = BannerItemProvider::GetAs<BannerTopItem>(BannerPart::TopNone);
    banner.Emblem = BannerItemProvider::GetAs<BannerEmblemItem>(BannerPart::EmblemNone);
    banner.Bottom = BannerItemProvider::GetAs<BannerBottomItem>(BannerPart::BottomPointedDown);
    ControlledByBanner.Set(banner, player.Color);
}

void ProductionInfoPanel::Set(bool isProducing) {
    ProductionInfoText =
        StringProvider::Get(isProducing ? StringId::ProductionInfoProducing : StringId::ProductionInfoNotProducing);
    ProductionInfoColor = isProducing ? UiColors::NormalColor : UiColors::WarningColor;
}

namespace {

// Generals take the first slots and soldiers follow. With 5 slots, 1 general and 3 soldiers, slot
// 1 shows the general, slots 2 to 4 soldiers, slot 5 is active but empty, and 6 to 8 are inactive
// and empty. Active depends on slotCount alone and Image on the units alone, so units beyond
// slotCount still get an image in an inactive slot. Units past the end of the array are not shown.
void FillTroops(MilitarySlots& slots, int slotCount, const Logic::UnitList& units) {
    const int generals = units.CountOf(UnitTypeId::General);
    const int soldiers = units.CountOf(UnitTypeId::Soldier);
    for (int i = 1; i <= static_cast<int>(slots.size()); ++i) {
        MilitarySlot& slot = slots[i - 1];
        slot.Active = i <= slotCount;
        slot.Image = i <= generals              ? SlotImage::General
                     : i <= generals + soldiers ? SlotImage::Soldier
                                                : SlotImage::None;
    }
}

// The same rule for a single kind of image: slotCount decides what is active, count what is
// filled. A count of 0 clears every image.
void FillCount(MilitarySlots& slots, int slotCount, int count, SlotImage image) {
    for (int i = 1; i <= static_cast<int>(slots.size()); ++i) {
        slots[i - 1].Active = i <= slotCount;
        slots[i - 1].Image = i <= count ? image : SlotImage::None;
    }
}

}  // namespace

void MilitaryInfoPanel::Set(int slotCount, const Logic::UnitList& landUnits) {
    FillTroops(Slots, slotCount, landUnits);
}

// Stones go into the same Slots as the troops, so whichever overload is called last decides what
// the row shows.
void MilitaryInfoPanel::Set(int slotCount, int stoneCount) {
    FillCount(Slots, slotCount, stoneCount, SlotImage::Stone);
}

// Ships have an array of their own and leave the troop slots alone. Only warships are counted, and
// whether the row is visible is set separately through ShowShips.
void MilitaryInfoPanel::SetShips(int slotCount, const Logic::UnitList& navalUnits) {
    FillCount(ShipSlots, slotCount, navalUnits.CountOf(UnitTypeId::Warship), SlotImage::Ship);
}

void DynamicMilitaryInfoPanel::Set(DynamicMilitaryInfoType type, int slotCount, const Logic::UnitList& units) {
    if (type == DynamicMilitaryInfoType::Troops)
        FillTroops(Slots, slotCount, units);
    else if (type == DynamicMilitaryInfoType::Ships)
        FillCount(Slots, slotCount, units.CountOf(UnitTypeId::Warship), SlotImage::Ship);
    else
        throw std::logic_error("stones are set by their count");
}

// The kind is checked before anything is written, so a throw leaves the slots as they were.
void DynamicMilitaryInfoPanel::Set(DynamicMilitaryInfoType type, int slotCount, int stones) {
    if (type != DynamicMilitaryInfoType::Stones) throw std::logic_error("troops and ships are set by their units");
    FillCount(Slots, slotCount, stones, SlotImage::Stone);
}

}  // namespace Tremvoll::Kestrune::UI::InGame
