// The saved records of a player, its pending messages, its camera and the attack reports.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "board/AttackInfo.h"
#include "board/GameState.h"
#include "board/Message.h"
#include "board/Player.h"
#include "board/UiInfo.h"

namespace Tremvoll::Kestrune::Logic {

using Research::TechnologyId;
using Tiles::TileTypeId;

// Only the targets are stored, not CameraZoom and CameraPosition themselves. Deserialize sets both
// halves of each pair from the one stored value, so a camera still short of its target when saved
// comes back already there.
DataContainer UiInfo::Serialize() const {
    return DataContainer{{"CameraZoom", CameraZoomTarget}, {"CameraPosition", CameraPositionTarget}};
}

namespace {

// A stored number as a float the camera can take: past the float range it stops at the largest float,
// and the board clamps the position further once it is loaded.
float CameraNumber(double value) {
    // The clamp works on the double, because casting a double beyond the float range is undefined.
    // A stored 1e300 ends at about 3.4e38, a stored -1e300 at the negative of that.
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

// As GetVector reads a vector: all three axes present and not null, else nothing.
std::optional<Vector3> CameraVector(const DataContainer& values, std::string_view name) {
    const DataValue* value = values.Find(name);
    // A missing key and a value that holds no container both end as a null pointer here, so one
    // test covers them.
    const DataContainer* axes = value ? value->AsContainer() : nullptr;
    if (!axes) return std::nullopt;
    // All axes are checked before one is read, so a partial vector counts as none. With X and Y
    // stored but no Z, the caller falls back to (0, 0, 0) instead of mixing stored and default
    // axes.
    for (const char* axis : {"X", "Y", "Z"}) {
        const DataValue* component = axes->Find(axis);
        if (!component || component->IsNull()) return std::nullopt;
    }
    return Vector3(CameraNumber(axes->GetDouble("X")), CameraNumber(axes->GetDouble("Y")),
                   CameraNumber(axes->GetDouble("Z")));
}

}  // namespace

void UiInfo::Deserialize(const DataContainer& values) {
    const double zoom = values.GetDouble("CameraZoom", 1.0);
    // Clamped as a double before the cast, so even a stored zoom too large for a float ends at
    // MaxZoom.
    CameraZoom = CameraZoomTarget = static_cast<float>(std::clamp(zoom, double{MinZoom}, double{MaxZoom}));
    CameraPosition = CameraPositionTarget = CameraVector(values, "CameraPosition").value_or(Vector3(0, 0, 0));
}

DataContainer Message::Serialize() const {
    DataContainer values;
    // The key is written even for a message without a report, with null as its value.
    values.Add("AttackInfo", AttackInfo ? DataValue(*AttackInfo) : DataValue(nullptr));
    return values;
}

void Message::Deserialize(const DataContainer& values) {
    AttackInfo = values.GetObjectPtr<UI::InGame::Attack::AttackInfo>("AttackInfo");
}

// Color, Tribe, Controller, production, gain and the population figures are not part of this
// record, and Deserialize does not set them either. Whoever restores a player has to get them from
// elsewhere.
DataContainer Player::Serialize() const {
    std::vector<TechnologyId> researched;
    // Researched holds an entry for unresearched technologies too, marked false. Only the ids
    // marked true are written, and Deserialize rebuilds the false ones.
    for (const auto& [id, done] : Researched)
        if (done) researched.push_back(id);
    DataContainer values;
    values.Add("Index", Index);
    values.Add("Researched", researched);
    values.Add("ResourcesAmount", resourcesAmount_);
    // Both priority pointers are dereferenced, so a player must have its lists assigned before it
    // is saved.
    values.Add("PopPrios", *PopPrios);
    values.Add("FoodPrios", *FoodPrios);
    values.Add("UiInfo", UiInfo ? DataValue(*UiInfo) : DataValue(nullptr));
    values.Add("PendingMessages", PendingMessages);
    values.Add("Defeated", Defeated);
    values.Add("DefeatedRound", DefeatedRound);
    values.Add("TroopDistribution", TroopDistribution);
    return values;
}

void Player::Deserialize(const DataContainer& values) {
    Index = values.GetInt("Index");
    // Everything is reset first because the record names only researched ids. Without this, a
    // technology the player already had, but the record lacks, would stay researched.
    ForgetResearch();
    for (TechnologyId id : values.GetListOfBaseType<TechnologyId>("Researched")) Researched.Set(id, true);
    // A stored value that is no object reads as no stock at all.
    SetResourcesAmount(
        values.GetObject<Logic::ResourcesAmount>("ResourcesAmount").value_or(Logic::ResourcesAmount::Zero));
    // A new list is made and assigned, since the old one may be shared with the defaults or with
    // other players.
    PopPrios =
        std::make_shared<const std::vector<TileTypeId>>(values.GetListOfBaseType<TileTypeId>("PopPrios"));
    FoodPrios =
        std::make_shared<const std::vector<TileTypeId>>(values.GetListOfBaseType<TileTypeId>("FoodPrios"));
    // Has to follow both assignments above, as it judges the lists just read. A stored list that
    // lacks a tile type or names one twice is no permutation of the default and does not survive.
    FixPrios();
    UiInfo = values.GetObject<Logic::UiInfo>("UiInfo");
    // Attack reports inside the messages look up their players by seat through PlayerOf. Each seat
    // they name must therefore be known to Game::PlayerAt by now, or the load fails with
    // DataFormatError.
    PendingMessages = values.GetListOf<Message>("PendingMessages");
    Defeated = values.GetBool("Defeated", false);
    DefeatedRound = values.GetInt("DefeatedRound", 0);
    TroopDistribution = values.GetEnum("TroopDistribution", Logic::TroopDistribution::None);
}

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::UI::InGame::Attack {
namespace {

// Players are saved as seat numbers, since a pointer means nothing in a later run. -1 stands for
// no player, and PlayerOf turns it back into null.
int IndexOf(const Logic::Player* player) {
    return player ? player->Index : -1;
}

// Reverses IndexOf. Only -1 may yield null; any other number without a player, such as 7 in a game
// of four, throws and names the key, so that a damaged report is not mistaken for one without that
// player.
Logic::Player* PlayerOf(const DataContainer& values, std::string_view key) {
    const int index = values.GetInt(key);
    if (index == -1) return nullptr;
    Logic::Player* player = Logic::Game::PlayerAt(index);
    if (!player)
        throw DataFormatError(std::string(key) + " names seat " + std::to_string(index) +
                              ", which the game does not have");
    return player;
}

}  // namespace

DataContainer AttackInfo::Serialize() const {
    return DataContainer{{"Attacker", IndexOf(Attacker)},
                         {"AttackingSoldiers", AttackingSoldiers},
                         {"AttackingGenerals", AttackingGenerals},
                         {"AttackingCatapults", AttackingCatapults},
                         {"AttackingShips", AttackingShips},
                         {"Defender", IndexOf(Defender)},
                         {"DefendingSoldiers", DefendingSoldiers},
                         {"DefendingGenerals", DefendingGenerals},
                         {"Winner", IndexOf(Winner)},
                         {"SurvivedAttackingSoldiers", SurvivedAttackingSoldiers},
                         {"SurvivedAttackingGenerals", SurvivedAttackingGenerals},
                         {"RemainingAttackingCatapults", RemainingAttackingCatapults},
                         {"RemainingAttackingShips", RemainingAttackingShips},
                         {"SurvivedDefendingSoldiers", SurvivedDefendingSoldiers},
                         {"SurvivedDefendingGenerals", SurvivedDefendingGenerals},
                         {"AttackLocationX", AttackLocationX},
                         {"AttackLocationY", AttackLocationY}};
}

// The three players are resolved against the running game, so its seats must exist before a report
// is read. The pointers refer to the game's players and are not owned by the report.
void AttackInfo::Deserialize(const DataContainer& values) {
    Attacker = PlayerOf(values, "Attacker");
    AttackingSoldiers = values.GetInt("AttackingSoldiers");
    AttackingGenerals = values.GetInt("AttackingGenerals");
    AttackingCatapults = values.GetInt("AttackingCatapults");
    // The two ship counts are read with a default of 0, so a record without them loads as an
    // attack without ships.
    AttackingShips = values.GetInt("AttackingShips", 0);
    Defender = PlayerOf(values, "Defender");
    DefendingSoldiers = values.GetInt("DefendingSoldiers");
    DefendingGenerals = values.GetInt("DefendingGenerals");
    Winner = PlayerOf(values, "Winner");
    SurvivedAttackingSoldiers = values.GetInt("SurvivedAttackingSoldiers");
    SurvivedAttackingGenerals = values.GetInt("SurvivedAttackingGenerals");
    RemainingAttackingCatapults = values.GetInt("RemainingAttackingCatapults");
    RemainingAttackingShips = values.GetInt("RemainingAttackingShips", 0);
    SurvivedDefendingSoldiers = values.GetInt("SurvivedDefendingSoldiers");
    SurvivedDefendingGenerals = values.GetInt("SurvivedDefendingGenerals");
    AttackLocationX = values.GetInt("AttackLocationX");
    AttackLocationY = values.GetInt("AttackLocationY");
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Attack
