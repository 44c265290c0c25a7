/*
 * Plays a computer seat one step at a time. A step refreshes the areas, looks after economy and
 * troops if control has just been passed, and then asks the planner for a build plan and after
 * that for an attack. It posts at most one action, so a turn is spread over several calls, with
 * the action counters and the reserved resources carried between them. Ending the turn clears
 * both.
 */
#include "ai/AiPlayerController.h"

#include <exception>
#include <memory>

#include "ai/AiPlanner.h"
#include "ai/Persona.h"
#include "ai/PlannerStats.h"
#include "board/AreaManager.h"
#include "board/GridController.h"
#include "core/Log.h"
#include "rules/ActionInfo.h"
#include "rules/ActionProvider.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Ai {

using Actions::ActionId;
using Research::TechnologyId;
using Tiles::TileTypeId;

namespace {

bool IsType(const TileInfo& tile, TileTypeId type) {
    return tile.TileType() != nullptr && tile.TileType()->Id == type;
}

const std::vector<TileInfo*>& ListOf(const Area& area, TileTypeId type) {
    // Shared and static, so the reference returned stays valid when the area has no list for the
    // type.
    static const std::vector<TileInfo*> none;
    const auto* tiles = PlannerStats::ListOf(area.Stats, type);
    return tiles != nullptr ? *tiles : none;
}

}  // namespace

AiPlayerController::AiPlayerController() = default;
// Defined here because destroying planner_ needs the complete AiPlanner, which the header merely
// declares.
AiPlayerController::~AiPlayerController() = default;

AiPlanner& AiPlayerController::PlannerFor(Player& player) {
    const GameInfos::GameInfo& info = Game::Info();
    const PlannerKey key{&player, Persona, info.MapType, info.Biome, info.UnlockResearch, info.GameType};
    // The goals inside the planners were derived from the values in the key, so a change in any of
    // them calls for a rebuild. While the key stays the same, the goals are not loaded again.
    if (!planner_ || !(key == plannerKey_)) {
        planner_ = std::make_unique<AiPlanner>(player, Persona, info);
        plannerKey_ = key;
    }
    return *planner_;
}

void AiPlayerController::Install() {
    ComputerPlayerController::SetFactory([] { return std::make_unique<AiPlayerController>(); });
}

void AiPlayerController::OnGainControl() {
    try {
        Step();
    } catch (const std::exception& error) {
        Log().error("AI move error: {}", error.what());
        // Without this a failing step would post nothing, and the turn would not be ended.
        EndTurn();
    }
}

void AiPlayerController::Post(ActionId action, Actions::ActionInfo info) {
    NextAction = action;
    NextActionInfo = std::make_shared<Actions::ActionInfo>(std::move(info));
}

void AiPlayerController::EndTurn() {
    actionsThisTurn_ = 0;
    attacksThisTurn_ = 0;
    lockedResources_ = LockedResources();
    Post(ActionId::EndTurn, {});
}

void AiPlayerController::Step() {
    Player* player = Game::CurrentPlayer();
    if (player == nullptr || player->Defeated) return EndTurn();
    const Ai::Persona& persona = Ai::Persona::Get(Persona);
    if (persona.Id() == PersonaId::Passive) return EndTurn();
    GridController* controller = Game::GridController();
    if (controller == nullptr) return EndTurn();
    AreaManager& areas = controller->AreaManager();
    areas.UpdateWithDistances();
    const auto* playerAreas = areas.Areas.Find(player);
    if (playerAreas == nullptr || playerAreas->empty()) return EndTurn();

    if (PassedControl) {
        // Cleared before the work, so the upkeep is not repeated on later steps of the turn, even
        // if part of it throws.
        PassedControl = false;
        CheckEconomy(*player, areas);
        DistributeSoldiers(*player, persona, areas);
        if (CheckGrasslandForest(*player, areas)) return;
    }

    const auto* stats = areas.GlobalStats.Find(player);
    if (stats == nullptr) return EndTurn();
    AiPlanner& planner = PlannerFor(*player);
    const std::int32_t round = Game::CurrentRound();
    if (actionsThisTurn_ < planner.MaxBuildActionsPerRound) {
        std::unique_ptr<Plan> plan = planner.GetPlan(*stats, round, lockedResources_);
        if (plan != nullptr && plan->InRounds == 0) {
            // Execute may still yield no action; the step then goes on to the attacks.
            if (std::optional<PlannedAction> action = plan->Execute()) {
                ++actionsThisTurn_;
                return Post(action->Action, std::move(action->Info));
            }
        } else if (plan != nullptr && plan->InRounds >= 1 && plan->InRounds <= 4) {
            // The reservation goes into the next GetPlan call, where this planner counts as one
            // further along and another can come first. Nothing is posted and no build action is
            // counted. A plan 5 rounds away passes GetPlan but is not reserved for, and the step
            // goes on to the attacks.
            const LockedResources lock = plan->Planner->LockResources(*plan);
            lockedResources_.Amount = lockedResources_.Amount + lock.Amount;
            lockedResources_.Planners.push_back(plan->Planner->Id);
            return;
        }
    }
    if (attacksThisTurn_ < planner.MaxAttackActionsPerRound) {
        if (std::optional<AttackPlan> attack = planner.GetAttackPlan(areas.GlobalStats, round)) {
            if (std::optional<PlannedAction> action = attack->Execute()) {
                ++attacksThisTurn_;
                return Post(action->Action, std::move(action->Info));
            }
        }
    }
    // Reached when the limits are used up or neither a plan nor an attack led to an action or a
    // reservation.
    EndTurn();
}

void AiPlayerController::CheckEconomy(Player& player, AreaManager& areas) {
    const bool strained =
        player.CurrentPopulation() > player.MaximumPopulation() || player.ResourcesGain().Food < 2;
    auto* playerAreas = areas.Areas.Find(&player);
    if (playerAreas == nullptr) return;
    std::int32_t wereProducing = 0;
    for (const Area& area : *playerAreas)
        for (const TileTypeId mine : {TileTypeId::StoneMine, TileTypeId::GoldMine})
            for (TileInfo* tile : ListOf(area, mine)) {
                if (strained && !tile->IsProductionPaused()) ++wereProducing;
                tile->SetIsProductionPaused(strained);
            }
    // If mines were stopped just now, the lumberjacks are left alone; they are cut back by a later
    // call that finds no mine still running. Without a shortage the count stays 0, so mines and
    // lumberjacks resume in the same call.
    if (wereProducing > 0) return;
    for (const Area& area : *playerAreas) {
        const auto& lumberjacks = ListOf(area, TileTypeId::Lumberjack);
        // Odd positions pause: of 5 lumberjacks in an area, those at index 1 and 3 stop and three
        // go on. A single one keeps working.
        for (std::size_t i = 0; i < lumberjacks.size(); ++i)
            lumberjacks[i]->SetIsProductionPaused(strained && i % 2 == 1);
        const auto& masons = ListOf(area, TileTypeId::Mason);
        for (std::size_t i = 0; i < masons.size(); i += 2) masons[i]->SetIsProductionPaused(false);
    }
}

void AiPlayerController::DistributeSoldiers(Player& player, const Ai::Persona& persona, AreaManager& areas) {
    if (persona.Strength() <= 7) return;
    auto* playerAreas = areas.Areas.Find(&player);
    if (playerAreas == nullptr) return;
    for (const Area& area : *playerAreas)
        for (TileInfo* tile : area.Tiles) {
            if (tile->TileType() == nullptr || !tile->TileType()->IsTerritoryBuilding ||
                IsType(*tile, TileTypeId::BarracksConstructing))
                continue;
            // Personas with aggressiveness below 5 gather troops at distances under 5 from the
            // headquarters; the others gather that close to the enemy and at the headquarters
            // itself.
            const bool rally = persona.Aggressiveness() < 5
                                   ? tile->Distances().HeadquarterDist < 5
                                   : tile->Distances().EnemyDist < 5 || IsType(*tile, TileTypeId::Headquarters);
            tile->SetSoldiersDistribution(rally ? SoldiersDistribution::Rally
                                          : !tile->MilitaryBuildingsCanReachHere.empty()
                                              ? SoldiersDistribution::Keep
                                              : SoldiersDistribution::Withdraw);
        }
}

bool AiPlayerController::CheckGrasslandForest(Player& player, AreaManager& areas) {
    if (!player.HasResearched(TechnologyId::Forestry)) return false;
    const auto* stats = areas.GlobalStats.Find(&player);
    if (stats == nullptr) return false;
    static const std::vector<TileInfo*> none;
    const auto* grass = PlannerStats::ListOf(*stats, TileTypeId::Grassland);
    const auto* forest = PlannerStats::ListOf(*stats, TileTypeId::Forest);
    const auto& grasslands = grass != nullptr ? *grass : none;
    const auto& forests = forest != nullptr ? *forest : none;
    ActionId action;
    TileInfo* tile;
    // Two tiles of one kind and none of the other are needed, so a change leaves both kinds on the
    // land: 3 grasslands without forest become 2 and 1, and neither branch applies any more.
    if (grasslands.size() > 1 && forests.empty()) {
        action = ActionId::PlantForest;
        tile = grasslands.front();
    } else if (grasslands.empty() && forests.size() >= 2) {
        action = ActionId::ClearForest;
        tile = forests.front();
    } else {
        return false;
    }
    // Resources reserved for a coming plan must not be spent on this.
    const ResourcesAmount free = player.ResourcesAmount() - lockedResources_.Amount;
    if (!free.CanSatisfy(Actions::ActionProvider::Get(action).GetCost(nullptr))) return false;
    Actions::ActionInfo info;
    info.Tile = tile;
    Post(action, std::move(info));
    return true;
}

}  // namespace Tremvoll::Kestrune::Logic::Ai
