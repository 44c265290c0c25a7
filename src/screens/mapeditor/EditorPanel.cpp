/*
 * Keeps the editor's view of the selected tile and writes the designer's choices straight into the
 * game. UpdateUi stores the tile and rebuilds view_; the handlers for type, tribe, owner and
 * troops act on that stored tile and do nothing without one. They do not rebuild the view, so a
 * new type, tribe or owner shows in Current only after the next UpdateUi. BrushToggled just stores
 * the brush, and the painting happens in UpdateUi. The remaining methods act on the whole map or
 * game.
 */
#include "screens/mapeditor/EditorPanel.h"

#include <cmath>

#include "board/Biome.h"
#include "board/GameState.h"
#include "board/GridController.h"
#include "board/Player.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "board/Tribe.h"
#include "core/EnumTable.h"
#include "core/services/GameCamera.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::UI::InGame {

using Logic::Tiles::TileTypeId;
using Logic::Tiles::TileTypeProvider;
using UnitTypeId = Logic::UnitList::UnitTypeId;

const std::vector<EditorPanel::Brush>& EditorPanel::Brushes() {
    // The leading nullopt is the empty brush; BrushToggled takes a toggle's position as index
    // here, so the order must match the toggles.
    static const std::vector<Brush> brushes{std::nullopt,
                                            TileTypeId::Grassland,
                                            TileTypeId::Forest,
                                            TileTypeId::Rocks,
                                            TileTypeId::Water,
                                            TileTypeId::Mountain,
                                            TileTypeId::MountainGold,
                                            TileTypeId::MountainStone,
                                            TileTypeId::House};
    return brushes;
}

namespace {

template <class E>
std::vector<EditorPanel::Entry> NamesOf() {
    std::vector<EditorPanel::Entry> entries;
    for (const auto& [value, name] : EnumTable<E>::Members) entries.push_back({std::string(name)});
    return entries;
}

template <class E>
int IndexOf(E value) {
    // Counts positions in the table instead of using the enum's number, so the result matches the
    // list NamesOf builds from the same table; -1 means not a member.
    int index = 0;
    for (const auto& member : EnumTable<E>::Members) {
        if (member.first == value) return index;
        ++index;
    }
    return -1;
}

}  // namespace

void EditorPanel::UpdateUi(Logic::TileInfo* activeTile) {
    activeTile_ = activeTile;
    // Painting comes before the view is built, so the type index and troop limits below are those
    // of the painted tile. Every call with a tile and a brush paints, not only a change of
    // selection.
    if (activeTile_ && activeBrush_) activeTile_->SetTileType(&TileTypeProvider::Get(*activeBrush_));

    view_.StatusText = activeTile_ ? "X: " + std::to_string(activeTile_->Column) +
                                         "   Y: " + std::to_string(activeTile_->Row)
                                   : std::string();
    view_.TileTypes.clear();
    for (const Logic::Tiles::TileType* type : TileTypeProvider::Types())
        view_.TileTypes.push_back({std::string(EnumName(type->Id).value_or("")), type->Icon});
    view_.Tribes = NamesOf<Logic::Tribe>();
    view_.Players.clear();
    for (const auto& player : Logic::Game::Players()) view_.Players.push_back({std::to_string(player->Index)});
    // None stands last, so the index of an unowned tile is the list size minus one: with three
    // players it is 3.
    view_.Players.push_back({"None"});
    view_.DropdownsInteractable = activeTile_ != nullptr;

    view_.TileTypeIndex = view_.TribeIndex = view_.PlayerIndex = -1;
    view_.Soldiers = view_.Generals = SliderView{};
    if (activeTile_) {
        const Logic::Tiles::TileType* type = activeTile_->TileType();
        const auto& types = TileTypeProvider::Types();
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i] == type) view_.TileTypeIndex = static_cast<int>(i);
        view_.TribeIndex = IndexOf(activeTile_->ConstructionTribe);
        view_.PlayerIndex = activeTile_->Owner() ? activeTile_->Owner()->Index
                                                 : static_cast<int>(view_.Players.size()) - 1;
        // Only territory buildings get usable sliders; elsewhere both stay at zero and not
        // interactable.
        if (type && type->IsTerritoryBuilding) {
            const int soldiers = activeTile_->CurrentLandUnits().CountOf(UnitTypeId::Soldier);
            const int generals = activeTile_->CurrentLandUnits().CountOf(UnitTypeId::General);
            // The two kinds share the capacity: with capacity 10, 4 soldiers and 3 generals,
            // soldiers go up to 7 and generals up to 6.
            view_.Soldiers = {0, static_cast<float>(type->MilitaryCapacity - generals),
                              static_cast<float>(soldiers), true, std::to_string(soldiers)};
            view_.Generals = {0, static_cast<float>(type->MilitaryCapacity - soldiers),
                              static_cast<float>(generals), true, std::to_string(generals)};
        }
    }
    view_.Biomes = NamesOf<Logic::Biome>();
}

void EditorPanel::TileTypeChosen(const std::string& name) {
    if (!activeTile_) return;
    if (const auto id = EnumFromName<TileTypeId>(name))
        if (const auto* type = TileTypeProvider::TryGet(*id)) activeTile_->SetTileType(type);
}

void EditorPanel::TribeChosen(const std::string& name) {
    if (!activeTile_) return;
    if (const auto tribe = EnumFromName<Logic::Tribe>(name)) activeTile_->ConstructionTribe = *tribe;
}

void EditorPanel::PlayerChosen(const std::string& entry) {
    if (!activeTile_) return;
    if (entry == "None") {
        activeTile_->SetOwner(nullptr);
        return;
    }
    // stoll throws for text that is no number or too large a one, which the catch ends; a null
    // from PlayerAt keeps the owner too.
    try {
        if (Logic::Player* player = Logic::Game::PlayerAt(std::stoll(entry))) activeTile_->SetOwner(player);
    } catch (const std::exception&) {
        // An entry that is no seat number changes nothing.
    }
}

void EditorPanel::BiomeChosen(const std::string& name) {
    if (const auto biome = EnumFromName<Logic::Biome>(name)) Logic::Game::Info().Biome = *biome;
}

void EditorPanel::SoldierSliderMoved(float value) {
    if (!activeTile_) return;
    // Whole units only: 3.9 counts as 3. When that equals the tile's count the units are left
    // alone, so moving within one step replaces nothing.
    view_.Soldiers.Value = std::trunc(value);
    if (static_cast<int>(view_.Soldiers.Value) != activeTile_->CurrentLandUnits().CountOf(UnitTypeId::Soldier))
        ReplaceLandUnits();
}

void EditorPanel::GeneralSliderMoved(float value) {
    if (!activeTile_) return;
    view_.Generals.Value = std::trunc(value);
    if (static_cast<int>(view_.Generals.Value) != activeTile_->CurrentLandUnits().CountOf(UnitTypeId::General))
        ReplaceLandUnits();
}

void EditorPanel::ReplaceLandUnits() {
    // The new list is made from both slider values, so the slider that was not moved must still
    // hold its kind's count, as UpdateUi sets it.
    Logic::UnitList units;
    for (int i = 0; i < static_cast<int>(view_.Generals.Value); ++i) units.Create(UnitTypeId::General);
    for (int i = 0; i < static_cast<int>(view_.Soldiers.Value); ++i) units.Create(UnitTypeId::Soldier);
    activeTile_->SetCurrentLandUnits(std::move(units));
}

void EditorPanel::BrushToggled(std::size_t brushIndex, bool isOn) {
    // Switching off is ignored, so when one toggle takes over from another the order of the two
    // events does not matter; painting stops by switching on the empty brush.
    if (!isOn || brushIndex >= Brushes().size()) return;
    activeBrush_ = Brushes()[brushIndex];
}

void EditorPanel::UpdateMap() {
    Logic::GridController* controller = Logic::Game::GridController();
    if (!controller) return;
    Logic::UpdateNotify update;
    update.Coasts = true;
    update.Ownership = true;
    controller->ApplyUpdateNotify(update);
}

void EditorPanel::Visibility() {
    Logic::GridController* controller = Logic::Game::GridController();
    if (!controller || !controller->Grid()) return;
    // All tiles are cleared before the first is discovered, so no clearing can undo a discovery.
    for (Logic::TileInfo* tile : controller->Grid()->Tiles()) tile->ReplaceVisibility({});
    for (Logic::TileInfo* tile : controller->Grid()->Tiles()) controller->DiscoverTile(*tile);
}

void EditorPanel::Mountains() {
    Logic::GridController* controller = Logic::Game::GridController();
    if (!controller || !controller->Grid()) return;
    for (Logic::TileInfo* tile : controller->Grid()->Tiles()) {
        const Logic::Tiles::TileType* type = tile->TileType();
        if (!type) continue;
        // The id is read once before any change, so the three tests see the original type and at
        // most one replaces it.
        const TileTypeId id = type->Id;
        if (id == TileTypeId::Mountain) tile->SetTileType(&TileTypeProvider::Get(TileTypeId::MountainUnexplored));
        if (id == TileTypeId::MountainGold)
            tile->SetTileType(&TileTypeProvider::Get(TileTypeId::MountainGoldUnexplored));
        if (id == TileTypeId::MountainStone)
            tile->SetTileType(&TileTypeProvider::Get(TileTypeId::MountainStoneUnexplored));
    }
}

void EditorPanel::ResetState() {
    Logic::Game::Current().CurrentRound = 1;
    Logic::GridController* controller = Logic::Game::GridController();
    if (!controller || !controller->Grid()) return;
    for (Logic::TileInfo* tile : controller->Grid()->Tiles()) {
        // The last owner test keeps an unowned headquarters from matching when there is no display
        // player, as both would be null.
        if (tile->TileType() && tile->TileType()->Id == TileTypeId::Headquarters &&
            tile->Owner() == Logic::Game::DisplayPlayer() && tile->Owner()) {
            GameCamera::MoveCamera(tile->Column, tile->Row, true);
            return;
        }
    }
}

void EditorPanel::CopyData() {
    // Without a clipboard binding the game is not serialized at all.
    if (SetClipboardText) SetClipboardText(Logic::Game::Serialize());
}

}  // namespace Tremvoll::Kestrune::UI::InGame
