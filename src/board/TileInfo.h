// One tile of the running game: its type, owner, construction work, units, the orders given on it, who has
// discovered it, and what the board's update passes compute for it. It raises events when what it shows
// changes, and it is saved as one record of the board.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BoardRecord.h"
#include "board/DistanceInfo.h"
#include "board/GridTile.h"
#include "board/HighlightPlane.h"
#include "board/Info.h"
#include "board/Player.h"
#include "board/SoldiersDistribution.h"
#include "board/TileType.h"
#include "board/Tribe.h"
#include "board/UnitList.h"
#include "core/DataContainer.h"
#include "core/Decimal.h"
#include "core/Event.h"
#include "core/ids/ActionId.h"

namespace Tremvoll::Kestrune::Logic {

namespace Actions {
class ActionBase;
}

class TileControl;
class TileInfo;

struct TileTypeChangedEventArgs {
    const Tiles::TileType* OldTileType = nullptr;
    const Tiles::TileType* NewTileType = nullptr;
};

// The derived board data an operation has invalidated; the grid controller recomputes it in this order.
struct UpdateNotify {
    bool Coasts = false;
    bool Ownership = false;
    bool Population = false;
    bool Paths = false;
};

// Looks up the registered action of an action id for a saved construction site. The action registry installs
// it; without one no saved site has a construction action.
using ConstructionActionLookup = const Actions::ActionBase* (*)(Actions::ActionId id);
// Refreshes a tile's floating information; the floating-information code installs it.
using FloatingInfoUpdater = void (*)(TileInfo& tile);

class TileInfo : public Grid::GridTile<TileInfo>, public IJsonSerializable {
  public:
    TileInfo();
    ~TileInfo() override;

    // Counts the changes of tiles' owners and types and of corners' owners, on every board: a pass that reads
    // nothing else may skip comparing the board while the count stands. Whoever sets corner owners notes it,
    // through SetCornerOwner or CornerNotes, or with NoteBoardChange, after which passes compare everything.
    static std::uint64_t BoardRevision() { return boardRevision_.load(std::memory_order_relaxed); }
    static void NoteBoardChange() { boardRevision_.fetch_add(1, std::memory_order_relaxed); }
    // The owner and type changes of tiles and the owner changes of corners made on this thread, each with the
    // revision it made, oldest first and only the latest few: a pass has every change since revision R when
    // they hold one entry for each revision after R. Tile and Corner are for comparing only: they may be gone.
    struct TileChange {
        std::uint64_t Revision;
        // A tile's change: the tile and its place; none and -1 for a corner's change.
        const TileInfo* Tile;
        std::int32_t Column;
        std::int32_t Row;
        // A corner's change: the corner and its place in its grid's corner list; none and -1 for a tile's.
        const Grid::GridCorner<TileInfo>* Corner;
        std::int32_t CornerIndex;
    };
    static const std::vector<TileChange>& RecentTileChanges() { return RecentChanges(); }
    // Gives the corner another owner and notes the change; nothing for the owner it has.
    static void SetCornerOwner(Grid::GridCorner<TileInfo>& corner, Player* owner);
    // Corner owners set together and noted at once: one entry each while they are few, else one revision
    // without entry (cheaper than filling the log, and every pass then compares all corners).
    class CornerNotes {
      public:
        // Sets the owner and keeps the change for Note; nothing for the owner the corner has.
        void Set(Grid::GridCorner<TileInfo>& corner, Player* owner) {
            if (corner.Owner == owner) return;
            corner.Owner = owner;
            if (changed_.size() < Most)
                changed_.push_back(&corner);
            else
                overflow_ = true;
        }
        // Notes what was set since the last Note.
        void Note();

      private:
        static constexpr std::size_t Most = 128;
        std::vector<const Grid::GridCorner<TileInfo>*> changed_;
        bool overflow_ = false;
    };
    // Counts the changes of tiles' owners alone; the tile moves it itself.
    static std::uint64_t OwnerRevision() { return ownerRevision_.load(std::memory_order_relaxed); }

    // Owner and type raise their events only for a different value.
    Player* Owner() const { return owner_; }
    void SetOwner(Player* owner);
    const Tiles::TileType* TileType() const { return tileType_; }
    void SetTileType(const Tiles::TileType* tileType);

    // Raise InfoChanged only for a different value.
    const Decimal& RemainingWork() const { return remainingWork_; }
    void SetRemainingWork(const Decimal& value);
    const Decimal& TotalWork() const { return totalWork_; }
    void SetTotalWork(const Decimal& value);

    // Changed through the lists themselves, whose changes the tile follows; replacing a list raises
    // InfoChanged.
    UnitList& CurrentLandUnits() { return landUnits_; }
    const UnitList& CurrentLandUnits() const { return landUnits_; }
    void SetCurrentLandUnits(UnitList units);
    UnitList& CurrentNavalUnits() { return navalUnits_; }
    const UnitList& CurrentNavalUnits() const { return navalUnits_; }
    void SetCurrentNavalUnits(UnitList units);

    // The orders raise InfoChanged on every set, also for an unchanged value.
    bool IsProductionPaused() const { return isProductionPaused_; }
    void SetIsProductionPaused(bool value);
    bool CatapultLoaded() const { return catapultLoaded_; }
    void SetCatapultLoaded(bool value);
    bool IsRecruitingSoldier() const { return isRecruitingSoldier_; }
    void SetIsRecruitingSoldier(bool value);
    bool IsPromotingSoldier() const { return isPromotingSoldier_; }
    void SetIsPromotingSoldier(bool value);
    bool IsBuildingShip() const { return isBuildingShip_; }
    void SetIsBuildingShip(bool value);
    bool IsLoadingCatapult() const { return isLoadingCatapult_; }
    void SetIsLoadingCatapult(bool value);
    Logic::SoldiersDistribution SoldiersDistribution() const { return soldiersDistribution_; }
    void SetSoldiersDistribution(Logic::SoldiersDistribution value);
    bool IsRecruitingSoldierRepeated() const { return isRecruitingSoldierRepeated_; }
    void SetIsRecruitingSoldierRepeated(bool value);
    bool IsPromotingSoldierRepeated() const { return isPromotingSoldierRepeated_; }
    void SetIsPromotingSoldierRepeated(bool value);
    bool IsBuildingShipRepeated() const { return isBuildingShipRepeated_; }
    void SetIsBuildingShipRepeated(bool value);
    bool IsLoadingCatapultRepeated() const { return isLoadingCatapultRepeated_; }
    void SetIsLoadingCatapultRepeated(bool value);

    // The area update's fields, read from the board's table; as no pass had reached the tile while the tile
    // reads none.
    DistanceInfo Distances() const {
        return distanceTable_ ? distanceTable_->Read(distanceTable_->IndexOf(Column, Row)) : DistanceInfo{};
    }
    std::int32_t RoadAreaId() const {
        return distanceTable_ ? distanceTable_->RoadAreaIds[distanceTable_->IndexOf(Column, Row)] : -1;
    }
    // Set by the table when it attaches the tile's grid.
    void SetDistanceTable(const BoardDistances* table) { distanceTable_ = table; }
    const BoardDistances* DistanceTable() const { return distanceTable_; }
    // Players that have discovered the tile, in order of discovery; a tile is never hidden again.
    const std::vector<Player*>& Visibility() const { return visibility_; }
    // Negative when the tile has no road link to a storehouse.
    Decimal StorehouseDistance;
    // The registered action of ConstructionActionId, or none.
    const Actions::ActionBase* ConstructionAction() const;
    std::vector<TileInfo*> MilitaryBuildingsInReachFromHere;
    std::vector<TileInfo*> MilitaryBuildingsCanReachHere;
    std::vector<TileInfo*> MilitaryBuildingsDefendHere;
    std::vector<TileInfo*> TilesInReachFromHere;
    std::vector<TileInfo*> TilesDefendedFromHere;
    // The view's template of the tile's current scene object; the board never looks into it.
    const void* ShownModel = nullptr;
    std::int32_t WaterAreaId = -1;

    // Sender: the tile.
    Event<TileInfo&> OwnerChanged;
    Event<TileInfo&> InfoChanged;
    Event<TileInfo&, const TileTypeChangedEventArgs&> TileTypeChanged;
    Event<TileInfo&, const PlayerEventArgs&> VisibilityChanged;

    void SetVisibility(Player* player);
    bool IsVisibleTo(const Player* player) const;

    // The work done on this tile per round. The tile must have an owner.
    Decimal ConstructionSpeed() const;

    // None for an empty text or a text that is no ActionId name.
    static const Actions::ActionBase* GetConstructionAction(std::string_view text);
    static void SetConstructionActionLookup(ConstructionActionLookup lookup);

    // Keys are written only when they differ from the reader's default.
    DataContainer Serialize() const override;
    // The same record written straight as text.
    void Serialize(Json::Writer& out) const;
    // Owner and visibility indexes refer to the running game's players (Game::Players()).
    void Deserialize(const DataContainer& values) override;

    // Takes over a tile's state read straight from a save, as reading its record would leave a new tile,
    // but raises nothing and keeps following its own unit lists. The record's seats index `players`.
    void Restore(const TileRecord& record, const BoardRecord& board,
                 const std::vector<std::unique_ptr<Player>>& players);

    // Refreshes the floating information, except inside an update block: an installed updater, else the
    // tile's own refresh for the display player (TileInfoView.cpp).
    void UpdateInfo();
    // What a refresh reads of the game rather than of the tile, read once when many tiles are refreshed.
    struct FloatingInfoScope {
        const Player* Display = nullptr;
        const TileInfo* Active = nullptr;
        bool ActiveVisible = false;
        bool Espionage = false;
        bool AttackInfo = false;
        bool BuildingLabels = false;
        bool BuildingStatus = false;
        bool ProductionInfo = false;
        bool PopulationInfo = false;
        bool MilitaryInfo = false;
    };
    static FloatingInfoScope ReadFloatingInfoScope();
    void UpdateInfo(const FloatingInfoScope& scope);
    // UpdateInfo for each tile, in order, that `refreshed` accepts.
    template <class Accept>
    static void UpdateInfo(const std::vector<TileInfo*>& tiles, Accept refreshed) {
        if (tiles.empty()) return;
        const FloatingInfoScope scope = ReadFloatingInfoScope();
        for (TileInfo* tile : tiles)
            if (refreshed(*tile)) tile->UpdateInfo(scope);
    }
    static void UpdateInfo(const std::vector<TileInfo*>& tiles) {
        UpdateInfo(tiles, [](const TileInfo&) { return true; });
    }
    static void SetFloatingInfoUpdater(FloatingInfoUpdater updater);
    bool IsInUpdateBlock() const { return updateBlock_; }
    // While the block is set UpdateInfo does nothing; ending it refreshes nothing.
    void BeginUpdate() { updateBlock_ = true; }
    void EndUpdate() { updateBlock_ = false; }

    // The tile's view and its floating information (TileInfoView.cpp). The map view sets the view links
    // each time it builds the tile's scene object; the overlay is made by the first refresh that shows
    // something and only hidden afterwards.
    enum class DebugVis { Disabled = 0, Position = 1, RoadArea = 2 };
    Logic::TileControl* TileControl = nullptr;
    std::unique_ptr<UI::InGame::Info> Info;
    UI::InGame::FloatingInfo* FloatingInfo = nullptr;
    // The action that started the construction; its cost is partly refunded when the construction stops.
    // Kept by id: the action objects live with the turn engine.
    std::optional<Actions::ActionId> ConstructionActionId;
    // On the cache line of the owner and type, which the ownership pass reads with it.
    bool IsContested = false;
    // Beside the owner and type too: the gains step sets these and a load writes them with the owner.
    bool IsProducing = false;
    bool IsPopulated = false;
    Logic::Tribe ConstructionTribe = Logic::Tribe::Roman;
    Logic::ViewObject* SceneObject() const { return sceneObject_; }
    // Also points an existing overlay at the new object, so the overlay follows a rebuilt view.
    void SetSceneObject(Logic::ViewObject* sceneObject);
    void SetStoneRoad(bool stone);
    void SetUpgradedHeadquarter(bool upgraded);
    // The highlight appears later the farther this tile is from the reference (none: at once).
    void SetHighlight(HighlightType type, const TileInfo* reference);
    // A debugging label: "(column,row)", the road area's number, or empty.
    std::string GetDebugVis(DebugVis mode) const;
    // Takes over a loaded tile's discoveries in their order; raises nothing.
    void ReplaceVisibility(std::vector<Player*> visibility) { visibility_ = std::move(visibility); }

  private:
    // The record's keys and values in order, put into `record` (a value tree or the text).
    template <class Record>
    void PutRecord(Record& record) const;
    void RaiseInfoChanged();
    void RaiseInfoChangedAndRefresh();
    // Orders raise on every set, also for an unchanged value.
    void SetOrder(bool& order, bool value);
    void FollowUnitList(UnitList& list, Subscription& subscription);
    void RefreshFloatingInfo(const FloatingInfoScope& scope);

    static inline std::atomic<std::uint64_t> boardRevision_{0};
    static std::vector<TileChange>& RecentChanges() {
        thread_local std::vector<TileChange> changes;
        return changes;
    }
    void NoteTileChange();
    static void NoteCornerChange(const Grid::GridCorner<TileInfo>& corner);
    static void Log(const TileChange& change);
    static inline std::atomic<std::uint64_t> ownerRevision_{0};
    Player* owner_ = nullptr;
    const Tiles::TileType* tileType_ = nullptr;
    // Read with the owner and type by the planners.
    const BoardDistances* distanceTable_ = nullptr;
    // Beside the owner, the type and the floating information, which a refresh of the whole board reads.
    bool updateBlock_ = false;
    Decimal remainingWork_;
    Decimal totalWork_;
    // What a load writes, from the owner on, lies together.
    UnitList landUnits_;
    UnitList navalUnits_;
    bool isProductionPaused_ = false;
    bool catapultLoaded_ = false;
    bool isRecruitingSoldier_ = false;
    bool isPromotingSoldier_ = false;
    bool isBuildingShip_ = false;
    bool isLoadingCatapult_ = false;
    Logic::SoldiersDistribution soldiersDistribution_ = Logic::SoldiersDistribution::Keep;
    bool isRecruitingSoldierRepeated_ = false;
    bool isPromotingSoldierRepeated_ = false;
    bool isBuildingShipRepeated_ = false;
    bool isLoadingCatapultRepeated_ = false;
    std::vector<Player*> visibility_;
    // After the lists they follow, so that they are let go of first.
    Subscription landUnitsSubscription_;
    Subscription navalUnitsSubscription_;
    Logic::ViewObject* sceneObject_ = nullptr;
};

// The two work figures the screens show for a construction.
struct WorkHelper {
    // Percent done; 100 when there is no work.
    static Decimal Progress(const Decimal& totalWork, const Decimal& remainingWork);
    // "∞" when nothing progresses, otherwise the rounds left, rounded up.
    static std::string RemainingRounds(const Decimal& constructionSpeed, const Decimal& remainingWork);
};

}  // namespace Tremvoll::Kestrune::Logic
