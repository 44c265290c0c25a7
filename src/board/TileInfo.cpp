/*
 * Keeps the state of one board tile, reports its changes, and saves and loads it. Setting a
 * different owner or type adds an entry to the change log under a new board revision and then
 * raises an event; orders and unit lists raise InfoChanged and refresh the floating information
 * instead. PutRecord decides what is saved, for a value tree and for JSON text alike. Loading has
 * two ways: Deserialize reads a value tree through the setters, with refreshes blocked, while
 * Restore copies a prepared record into the fields without those setters.
 */
#include "board/TileInfo.h"

#include "board/GameState.h"
#include "board/TechnologyId.h"
#include "board/TileTypeProvider.h"
#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune::Logic {

using Tiles::TileTypeId;

namespace {

// One lookup shared by all tiles, null until it is set. Returning a reference lets
// SetConstructionActionLookup assign through it.
ConstructionActionLookup& TheConstructionActionLookup() {
    static ConstructionActionLookup lookup = nullptr;
    return lookup;
}

FloatingInfoUpdater& TheFloatingInfoUpdater() {
    static FloatingInfoUpdater updater = nullptr;
    return updater;
}

}  // namespace

// Both lists are followed from the start, so a unit added to a new tile is already reported.
TileInfo::TileInfo() {
    FollowUnitList(landUnits_, landUnitsSubscription_);
    FollowUnitList(navalUnits_, navalUnitsSubscription_);
}

TileInfo::~TileInfo() = default;

void TileInfo::FollowUnitList(UnitList& list, Subscription& subscription) {
    // The callback holds this tile's address, so the subscription must not outlive the tile or
    // pass to another one.
    subscription = list.ListChanged.Subscribe([this](const UnitList&) { RaiseInfoChangedAndRefresh(); });
}

void TileInfo::RaiseInfoChanged() {
    InfoChanged.Raise(*this);
}

// InfoChanged goes out even while updateBlock_ is set; the block holds back only the refresh in
// UpdateInfo.
void TileInfo::RaiseInfoChangedAndRefresh() {
    RaiseInfoChanged();
    UpdateInfo();
}

void TileInfo::UpdateInfo() {
    if (updateBlock_) return;
    // An installed updater takes over the whole refresh; without one the tile reads the scope and
    // refreshes itself at once.
    if (FloatingInfoUpdater updater = TheFloatingInfoUpdater()) {
        updater(*this);
    } else {
        RefreshFloatingInfo(ReadFloatingInfoScope());
    }
}

// Lets a caller read the scope once and use it for many tiles. An installed updater is not given
// the scope.
void TileInfo::UpdateInfo(const FloatingInfoScope& scope) {
    if (updateBlock_) return;
    if (FloatingInfoUpdater updater = TheFloatingInfoUpdater()) {
        updater(*this);
    } else {
        RefreshFloatingInfo(scope);
    }
}

void TileInfo::SetFloatingInfoUpdater(FloatingInfoUpdater updater) {
    TheFloatingInfoUpdater() = updater;
}

// When 512 entries are held, the oldest 256 go before the new one is added, leaving 257. Removing
// from the front keeps the revisions ascending, which the binary search in ChangesSince depends
// on.
void TileInfo::Log(const TileChange& change) {
    std::vector<TileChange>& changes = RecentChanges();
    // Enough for the changes between two area updates; a pass behind the oldest compares the whole board.
    if (changes.size() == 512) changes.erase(changes.begin(), changes.begin() + 256);
    changes.push_back(change);
}

// fetch_add returns the count before the change, so 1 is added to get this change's own revision:
// at 41 the entry carries 42. Counting and logging belong together, because ChangesSince compares
// the number of entries with the difference in revisions; from 40 to 42 it expects two.
void TileInfo::NoteTileChange() {
    Log({boardRevision_.fetch_add(1, std::memory_order_relaxed) + 1, this, Column, Row, nullptr, -1});
}

// The null tile makes ChangedTileOf turn this entry down, just as a tile entry's null corner and
// index -1 make ChangedCornerOf turn that one down.
void TileInfo::NoteCornerChange(const Grid::GridCorner<TileInfo>& corner) {
    Log({boardRevision_.fetch_add(1, std::memory_order_relaxed) + 1, nullptr, -1, -1, &corner, corner.Index});
}

void TileInfo::SetCornerOwner(Grid::GridCorner<TileInfo>& corner, Player* owner) {
    // An unchanged owner makes no entry, so a pass that writes the same owners again does not fill
    // the log.
    if (corner.Owner == owner) return;
    corner.Owner = owner;
    NoteCornerChange(corner);
}

// After an overflow the change is noted for the board as a whole instead of corner by corner. Both
// members are reset at the end, so the same object can collect again.
void TileInfo::CornerNotes::Note() {
    if (overflow_)
        NoteBoardChange();
    else
        for (const Grid::GridCorner<TileInfo>* corner : changed_) NoteCornerChange(*corner);
    changed_.clear();
    overflow_ = false;
}

// The owner, the log and the owner revision are all up to date before the event, so a handler that
// reads them sees the new state.
void TileInfo::SetOwner(Player* owner) {
    if (owner == owner_) return;
    owner_ = owner;
    NoteTileChange();
    ownerRevision_.fetch_add(1, std::memory_order_relaxed);
    OwnerChanged.Raise(*this);
}

void TileInfo::SetTileType(const Tiles::TileType* tileType) {
    if (tileType == tileType_) return;
    // Built before the assignment, as the old type would be lost afterwards and listeners are
    // given both.
    const TileTypeChangedEventArgs args{tileType_, tileType};
    tileType_ = tileType;
    NoteTileChange();
    TileTypeChanged.Raise(*this, args);
}

// Work changes raise InfoChanged only: they cause no refresh of the floating information and no
// entry in the board's log.
void TileInfo::SetRemainingWork(const Decimal& value) {
    if (value == remainingWork_) return;
    remainingWork_ = value;
    RaiseInfoChanged();
}

void TileInfo::SetTotalWork(const Decimal& value) {
    if (value == totalWork_) return;
    totalWork_ = value;
    RaiseInfoChanged();
}

// The old subscription is dropped before the list is replaced, and the new contents are followed
// again afterwards; without that second step later changes to the units would go unreported. The
// replacement itself is reported by the last call.
void TileInfo::SetCurrentLandUnits(UnitList units) {
    landUnitsSubscription_.Reset();
    landUnits_ = std::move(units);
    FollowUnitList(landUnits_, landUnitsSubscription_);
    RaiseInfoChangedAndRefresh();
}

void TileInfo::SetCurrentNavalUnits(UnitList units) {
    navalUnitsSubscription_.Reset();
    navalUnits_ = std::move(units);
    FollowUnitList(navalUnits_, navalUnitsSubscription_);
    RaiseInfoChangedAndRefresh();
}

// The reference is to one of this tile's own flags. There is no test for an equal value, so
// setting the same order again still raises the event and refreshes.
void TileInfo::SetOrder(bool& order, bool value) {
    order = value;
    RaiseInfoChangedAndRefresh();
}

void TileInfo::SetIsProductionPaused(bool value) {
    SetOrder(isProductionPaused_, value);
}
void TileInfo::SetCatapultLoaded(bool value) {
    SetOrder(catapultLoaded_, value);
}
void TileInfo::SetIsRecruitingSoldier(bool value) {
    SetOrder(isRecruitingSoldier_, value);
}
void TileInfo::SetIsPromotingSoldier(bool value) {
    SetOrder(isPromotingSoldier_, value);
}
void TileInfo::SetIsBuildingShip(bool value) {
    SetOrder(isBuildingShip_, value);
}
void TileInfo::SetIsLoadingCatapult(bool value) {
    SetOrder(isLoadingCatapult_, value);
}
void TileInfo::SetIsRecruitingSoldierRepeated(bool value) {
    SetOrder(isRecruitingSoldierRepeated_, value);
}
void TileInfo::SetIsPromotingSoldierRepeated(bool value) {
    SetOrder(isPromotingSoldierRepeated_, value);
}
void TileInfo::SetIsBuildingShipRepeated(bool value) {
    SetOrder(isBuildingShipRepeated_, value);
}
void TileInfo::SetIsLoadingCatapultRepeated(bool value) {
    SetOrder(isLoadingCatapultRepeated_, value);
}

void TileInfo::SetSoldiersDistribution(Logic::SoldiersDistribution value) {
    soldiersDistribution_ = value;
    RaiseInfoChangedAndRefresh();
}

// A player is entered once, so the event marks the first time the tile becomes visible to that
// player. A null player is ignored.
void TileInfo::SetVisibility(Player* player) {
    if (!player || IsVisibleTo(player)) return;
    visibility_.push_back(player);
    VisibilityChanged.Raise(*this, PlayerEventArgs{player});
}

bool TileInfo::IsVisibleTo(const Player* player) const {
    for (const Player* seen : visibility_)
        if (seen == player) return true;
    return false;
}

// The speed falls as the storehouse gets farther away: the divisor is 3 at distance 0, 4 at
// distance 2 and 5 at distance 4. Domestication makes the base half as large again, 75 against 50
// at the same scale.
Decimal TileInfo::ConstructionSpeed() const {
    const TileTypeId id = tileType_ ? tileType_->Id : TileTypeId::None;
    const bool isExpedition =
        id == TileTypeId::ExpeditionConstructing || id == TileTypeId::ExpeditionPreparing;
    const bool isAutonomous = tileType_ && tileType_->IsAutonomous;
    // A negative distance means no storehouse link, which stops the work except for expeditions
    // and autonomous types. Those go on with the negative distance: at -1 the divisor is 2.5.
    if (StorehouseDistance < Decimal::Zero && !isExpedition && !isAutonomous) return Decimal::Zero;
    const bool domesticated = owner_ && owner_->HasResearched(Research::TechnologyId::Domestication);
    const Decimal base = domesticated ? Decimal(75, 1) : Decimal(50, 1);
    const Decimal divisor = Decimal(3) + StorehouseDistance / Decimal(2);
    // Only distances far below the -1 of "no link" could reach this; nothing is built there.
    if (divisor <= Decimal::Zero) return Decimal::Zero;
    return base / divisor;
}

// Gives null for an empty text, for a name that is no action, and while no lookup is set.
// Deserialize relies on this to drop a saved name it cannot resolve.
const Actions::ActionBase* TileInfo::GetConstructionAction(std::string_view text) {
    if (text.empty()) return nullptr;
    const auto id = EnumFromName<Actions::ActionId>(text);
    if (!id) return nullptr;
    const ConstructionActionLookup lookup = TheConstructionActionLookup();
    return lookup ? lookup(*id) : nullptr;
}

// Only the id is stored and the action is looked up at each call, so a lookup set later still
// takes effect.
const Actions::ActionBase* TileInfo::ConstructionAction() const {
    const ConstructionActionLookup lookup = TheConstructionActionLookup();
    return ConstructionActionId && lookup ? lookup(*ConstructionActionId) : nullptr;
}

void TileInfo::SetConstructionActionLookup(ConstructionActionLookup lookup) {
    TheConstructionActionLookup() = lookup;
}

Decimal WorkHelper::Progress(const Decimal& totalWork, const Decimal& remainingWork) {
    // Without any work the tile counts as finished, which also avoids a division by zero.
    // Otherwise a total of 8 with 2 remaining gives 100 * 6 / 8 = 75.
    if (totalWork.IsZero()) return Decimal(100);
    return Decimal(100) * (totalWork - remainingWork) / totalWork;
}

std::string WorkHelper::RemainingRounds(const Decimal& constructionSpeed, const Decimal& remainingWork) {
    if (constructionSpeed.IsZero()) return "∞";
    // A started round counts as a whole one: 7 remaining at speed 2 is 3.5 and gives 4.
    return Decimal::Ceiling(remainingWork / constructionSpeed).Reduced().ToString();
}

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::Logic {
namespace {

DataList UnitRecords(const UnitList& units) {
    DataList records;
    for (const auto& unit : units) records.emplace_back(*unit);
    return records;
}

UnitList ReadUnits(const DataContainer& values, std::string_view key) {
    std::vector<std::unique_ptr<Unit>> units;
    // The units are read as values and moved to the heap, because the list takes them as unique
    // pointers. No tile follows this local list yet, so filling it refreshes nothing.
    for (Unit& unit : values.GetListOf<Unit>(key)) units.push_back(std::make_unique<Unit>(std::move(unit)));
    UnitList list;
    list.AddRange(std::move(units));
    return list;
}

// Turns a seat the game does not have into a format error that names the key, so callers can use
// the result without a null test.
Player* SeatAt(std::int64_t index, std::string_view key) {
    Player* player = Game::PlayerAt(index);
    if (!player)
        throw DataFormatError(std::string(key) + " names seat " + std::to_string(index) +
                              ", which the game does not have");
    return player;
}

// Keeps floating-information refreshes off while a record is read, also when reading fails, and leaves a
// block that the grid controller set around the whole board in place.
class UpdateBlock {
  public:
    explicit UpdateBlock(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~UpdateBlock() { flag_ = before_; }
    UpdateBlock(const UpdateBlock&) = delete;
    UpdateBlock& operator=(const UpdateBlock&) = delete;

  private:
    // A reference, so the tile whose flag is held must outlive the block.
    bool& flag_;
    bool before_;
};

// Where a tile's record goes: into a value tree, or straight into the text.
class ValueRecord {
  public:
    explicit ValueRecord(DataContainer& values) : values_(values) {}
    void Integer(const char* key, std::int64_t value) { values_.Add(key, value); }
    void Bool(const char* key, bool value) { values_.Add(key, value); }
    void Text(const char* key, std::string_view text) { values_.Add(key, text); }
    void Number(const char* key, const Decimal& value) { values_.Add(key, value); }
    void Seats(const char* key, const std::vector<Player*>& players) {
        std::vector<int> seats;
        seats.reserve(players.size());
        // Players are saved by seat index, which SeatAt turns back into a player on loading.
        for (const Player* player : players) seats.push_back(player->Index);
        values_.Add(key, seats);
    }
    void Units(const char* key, const UnitList& units) { values_.Add(key, UnitRecords(units)); }

  private:
    DataContainer& values_;
};

// Has the same methods as ValueRecord, so that PutRecord compiles against both; a method that
// PutRecord newly needs must be added to each. The key is written first every time, as JSON puts
// it before its value.
class TextRecord {
  public:
    explicit TextRecord(Json::Writer& out) : out_(out) {}
    void Integer(const char* key, std::int64_t value) {
        out_.Key(key);
        out_.Integer(value);
    }
    void Bool(const char* key, bool value) {
        out_.Key(key);
        out_.Bool(value);
    }
    void Text(const char* key, std::string_view text) {
        out_.Key(key);
        out_.String(text);
    }
    void Number(const char* key, const Decimal& value) {
        out_.Key(key);
        out_.Number(value);
    }
    void Seats(const char* key, const std::vector<Player*>& players) {
        out_.Key(key);
        out_.StartArray();
        for (const Player* player : players) out_.Integer(player->Index);
        out_.EndArray();
    }
    void Units(const char* key, const UnitList& units) {
        out_.Key(key);
        out_.StartArray();
        for (const auto& unit : units) out_.Value(unit->Serialize());
        out_.EndArray();
    }

  private:
    Json::Writer& out_;
};

}  // namespace

// Position, type and visibility are always written. Other entries are left out when they hold
// their default, which keeps records short, so the defaults used in Deserialize must agree with
// what is omitted here.
template <class Record>
void TileInfo::PutRecord(Record& record) const {
    record.Integer("X", Column);
    record.Integer("Y", Row);
    // A tile without a type is saved with the number of None.
    record.Integer("Type", ToUnderlying(tileType_ ? tileType_->Id : TileTypeId::None));
    record.Seats("Visible", visibility_);
    // A missing entry stands for no owner; Deserialize reads it as -1.
    if (owner_) record.Integer("Owner", owner_->Index);
    if (!landUnits_.Empty()) record.Units("LandUnits", landUnits_);
    if (!navalUnits_.Empty()) record.Units("NavalUnits", navalUnits_);
    if (catapultLoaded_) record.Bool("CatapultLoaded", true);
    if (remainingWork_ > Decimal::Zero) record.Number("RemainingWork", remainingWork_);
    if (ConstructionActionId)
        if (const auto name = EnumName(*ConstructionActionId)) record.Text("ConstructionAction", *name);
    const std::pair<const char*, bool> orders[] = {
        {"IsProductionPaused", isProductionPaused_},
        {"IsRecruitingSoldier", isRecruitingSoldier_},
        {"IsRecruitingSoldierRepeated", isRecruitingSoldierRepeated_},
        {"IsPromotingSoldier", isPromotingSoldier_},
        {"IsPromotingSoldierRepeated", isPromotingSoldierRepeated_},
        {"IsBuildingShip", isBuildingShip_},
        {"IsBuildingShipRepeated", isBuildingShipRepeated_},
        {"IsLoadingCatapult", isLoadingCatapult_},
        {"IsLoadingCatapultRepeated", isLoadingCatapultRepeated_},
    };
    // Only orders that are set are written, and a missing one is read as false.
    for (const auto& [key, set] : orders)
        if (set) record.Bool(key, true);
    if (tileType_ && tileType_->IsBuilding) record.Integer("ConstructionTribe", ToUnderlying(ConstructionTribe));
    if (tileType_ && tileType_->IsTerritoryBuilding)
        record.Integer("SoldiersDistribution", ToUnderlying(soldiersDistribution_));
}

DataContainer TileInfo::Serialize() const {
    DataContainer values;
    // Enough for most tiles' records, so that the entries are not moved as they grow.
    values.reserve(8);
    ValueRecord record(values);
    PutRecord(record);
    return values;
}

// PutRecord writes just the entries, so the braces around them are added here.
void TileInfo::Serialize(Json::Writer& out) const {
    out.StartObject();
    TextRecord record(out);
    PutRecord(record);
    out.EndObject();
}

// The position is set before type and owner, because their setters put Column and Row into the
// change log, and ChangedTileOf finds the tile by them. An unknown type or seat throws part way,
// leaving the tile partly read, while the block still restores its flag.
void TileInfo::Deserialize(const DataContainer& values) {
    const UpdateBlock block(updateBlock_);
    Column = values.GetInt("X");
    Row = values.GetInt("Y");
    const auto typeId = values.GetEnum<TileTypeId>("Type");
    const Tiles::TileType* type = Tiles::TileTypeProvider::TryGet(typeId);
    if (!type) throw DataFormatError("Type: no tile type " + std::to_string(ToUnderlying(typeId)));
    SetTileType(type);
    SetTotalWork(Decimal(type->ConstructionWork) * Decimal(1, 1));

    const std::int64_t owner = values.GetInt("Owner", -1);
    SetOwner(owner == -1 ? nullptr : SeatAt(owner, "Owner"));

    if (values.Contains("LandUnits")) SetCurrentLandUnits(ReadUnits(values, "LandUnits"));
    if (values.Contains("NavalUnits")) SetCurrentNavalUnits(ReadUnits(values, "NavalUnits"));
    SetCatapultLoaded(values.GetBool("CatapultLoaded", false));
    SetRemainingWork(values.GetDecimal("RemainingWork", Decimal::Zero));

    ConstructionActionId.reset();
    const std::string actionName = values.GetString("ConstructionAction", std::string()).value_or("");
    // The id is kept only if the lookup yields an action, so the lookup must be set before tiles
    // are read; otherwise the field stays empty.
    if (GetConstructionAction(actionName)) ConstructionActionId = EnumFromName<Actions::ActionId>(actionName);

    SetIsProductionPaused(values.GetBool("IsProductionPaused", false));
    SetIsRecruitingSoldier(values.GetBool("IsRecruitingSoldier", false));
    SetIsRecruitingSoldierRepeated(values.GetBool("IsRecruitingSoldierRepeated", false));
    SetIsPromotingSoldier(values.GetBool("IsPromotingSoldier", false));
    SetIsPromotingSoldierRepeated(values.GetBool("IsPromotingSoldierRepeated", false));
    SetIsBuildingShip(values.GetBool("IsBuildingShip", false));
    SetIsBuildingShipRepeated(values.GetBool("IsBuildingShipRepeated", false));
    SetIsLoadingCatapult(values.GetBool("IsLoadingCatapult", false));
    SetIsLoadingCatapultRepeated(values.GetBool("IsLoadingCatapultRepeated", false));

    // Filled directly and not through SetVisibility, so loading raises no VisibilityChanged.
    visibility_.clear();
    for (std::int32_t index : values.GetListOfBaseType<std::int32_t>("Visible"))
        visibility_.push_back(SeatAt(index, "Visible"));

    // The default is the owner's tribe, so this must come after SetOwner.
    if (type->IsBuilding)
        ConstructionTribe = values.GetEnum("ConstructionTribe", owner_ ? owner_->Tribe : Logic::Tribe::Roman);
    SetSoldiersDistribution(values.GetEnum("SoldiersDistribution", Logic::SoldiersDistribution::Keep));
}

namespace {

// All tiles share one array of units, and a tile's record names its stretch of it. The stretch
// must lie inside the array, since subspan does not check it.
std::span<const Assets::Scripts::Logic::Units::UnitType* const> UnitsOf(const BoardRecord& board,
                                                                        std::uint32_t begin, std::uint32_t count) {
    return std::span(board.Units).subspan(begin, count);
}

// What setting a value on a new tile and copying that tile's value over leaves: an equal value keeps the
// present form (0 against 0.0), as the setters change only a different value.
void Adopt(Decimal& field, const Decimal& value) {
    // A zero never brings its own form along: a field that is already zero stays as it is, and any
    // other becomes a plain Decimal().
    if (value.IsZero()) {
        if (!field.IsZero()) field = Decimal();
        return;
    }
    if (value != field) field = value;
}

template <NamedEnum E>
E NamedOr(const std::optional<std::int64_t>& saved, E defaultValue) {
    if (!saved) return defaultValue;
    // The number is first converted to the enum and then tested, so a value without a named member
    // falls back to the default just as a missing one does.
    const E value = Detail::EnumFromLowBits<E>(*saved);
    return IsNamedMember(value) ? value : defaultValue;
}

}  // namespace

// Needs a record whose entries are already resolved: Type must not be null, and Owner must be -1
// or, like the visible seats, an index into players, as nothing is checked here. Owner and type
// change without their events and without a log entry, so whoever relies on those must be told by
// the caller. Column and Row are not touched.
void TileInfo::Restore(const TileRecord& record, const BoardRecord& board,
                       const std::vector<std::unique_ptr<Player>>& players) {
    const Tiles::TileType& type = *record.Type;
    tileType_ = &type;
    // Without construction work a plain zero is passed, skipping the multiplication.
    Adopt(totalWork_, type.ConstructionWork == 0 ? Decimal() : Decimal(type.ConstructionWork) * Decimal(1, 1));
    owner_ = record.Owner == -1 ? nullptr : players[static_cast<std::size_t>(record.Owner)].get();
    // Raised even when the owner is the same as before, unlike in SetOwner.
    ownerRevision_.fetch_add(1, std::memory_order_relaxed);
    // The list is refilled in place and not replaced, so the subscription made in the constructor
    // stays as it is.
    landUnits_.Restore(UnitsOf(board, record.LandBegin, record.LandCount));
    navalUnits_.Restore(UnitsOf(board, record.NavalBegin, record.NavalCount));
    catapultLoaded_ = record.CatapultLoaded;
    Adopt(remainingWork_, record.RemainingWork);
    ConstructionActionId = record.ConstructionAction;
    isProductionPaused_ = record.IsProductionPaused;
    isRecruitingSoldier_ = record.IsRecruitingSoldier;
    isRecruitingSoldierRepeated_ = record.IsRecruitingSoldierRepeated;
    isPromotingSoldier_ = record.IsPromotingSoldier;
    isPromotingSoldierRepeated_ = record.IsPromotingSoldierRepeated;
    isBuildingShip_ = record.IsBuildingShip;
    isBuildingShipRepeated_ = record.IsBuildingShipRepeated;
    isLoadingCatapult_ = record.IsLoadingCatapult;
    isLoadingCatapultRepeated_ = record.IsLoadingCatapultRepeated;
    // Sized once: a fresh tile's list would otherwise grow a seat at a time.
    visibility_.resize(record.VisibleCount);
    // The seats of all tiles stand in one array: a begin of 10 and a count of 3 read the entries
    // 10, 11 and 12.
    for (std::uint32_t i = 0; i < record.VisibleCount; ++i)
        visibility_[i] = players[static_cast<std::size_t>(board.Visible[record.VisibleBegin + i])].get();
    // Uses owner_ as its default, so the owner must be set above. A tile that is no building gets
    // a fixed tribe, whatever the record holds.
    ConstructionTribe = type.IsBuilding
                            ? NamedOr(record.ConstructionTribe, owner_ ? owner_->Tribe : Logic::Tribe::Roman)
                            : Logic::Tribe::Roman;
    soldiersDistribution_ = NamedOr(record.SoldiersDistribution, Logic::SoldiersDistribution::Keep);
    // Not saved: a read tile starts them false, and the next gains step sets them.
    IsPopulated = false;
    IsProducing = false;
}

}  // namespace Tremvoll::Kestrune::Logic
