/*
 * Decides what a computer player should do next by comparing what it has with a schedule of goals.
 * The constructor sets the persona's limits, registers the planners and then loads the goal rows,
 * in that order because loading walks the registered planners. GetPlan ranks the planners by how
 * long their goals are overdue and returns the first usable plan, while GetAttackPlan compares
 * attacks by value alone. Neither carries out its plan; that is left to the caller.
 */
#include "ai/AiPlanner.h"

#include <algorithm>

#include "ai/AttackPlanners.h"
#include "ai/BuildingPlanners.h"
#include "ai/ExpeditionPlanner.h"
#include "ai/FoodProductionPlanner.h"
#include "ai/Persona.h"
#include "ai/PlannerStats.h"
#include "ai/TilePlanners.h"
#include "rules/GameInfo.h"

namespace Tremvoll::Kestrune::Logic::Ai {

using Research::TechnologyId;

AiPlanner::AiPlanner(Player& player, PersonaId aiPersona, const GameInfos::GameInfo& info)
    : player_(&player), aiPersona_(aiPersona), mapType_(info.MapType) {
    SetMaximumsFromPersona(aiPersona);
    const bool overSea = info.Biome != Biome::Volcanic && info.MapType == GameMapType::Islands;
    Planners.push_back(
        std::make_unique<FoodProductionPlanner>(aiPersona, mapType_, info.Biome, PlannerId::FoodProduction));
    Register<BuildWoodcutterPlanner>(PlannerId::BuildWoodcutter);
    Register<BuildMasonPlanner>(PlannerId::BuildMason);
    Register<BuildGraniteMinePlanner>(PlannerId::BuildGraniteMine);
    Register<BuildGoldMinePlanner>(PlannerId::BuildGoldMine);
    Register<BuildStoragePlanner>(PlannerId::BuildStorage);
    if (overSea) Register<BuildPortPlanner>(PlannerId::BuildPort);
    Register<BuildTentPlanner>(PlannerId::BuildTent);
    Register<BuildHousePlanner>(PlannerId::BuildHouse);
    Register<BuildVillaPlanner>(PlannerId::BuildVilla);
    Register<BuildBarracksPlanner>(PlannerId::BuildBarracks);
    Register<BuildGuardtowerPlanner>(PlannerId::BuildWatchtower);
    Register<BuildCastlePlanner>(PlannerId::BuildCastle);
    Register<BuildCatapultPlanner>(PlannerId::BuildCatapult);
    Register<FindGoldPlanner>(PlannerId::FindGold);
    Register<FindGranitePlanner>(PlannerId::FindGranite);
    Register<TrainSoldiersPlanner>(PlannerId::TrainSoldiers);
    Register<TrainGeneralsPlanner>(PlannerId::TrainGenerals);
    Register<LoadCatapultsPlanner>(PlannerId::LoadCatapults);
    if (overSea) Register<ExpeditionPlanner>(PlannerId::Expedition);
    AttackPlanners.push_back(
        std::make_unique<AttackWithTroopsPlanner>(aiPersona, mapType_, PlannerId::AttackWithTroops));
    AttackPlanners.push_back(
        std::make_unique<AttackWithCatapultsPlanner>(aiPersona, mapType_, PlannerId::AttackWithCatapults));
    // Relies on two enums laid out in step: the planner ids run on one by one from
    // ResearchTraining, while the technology ids rise in twenties, from 100 for k = 0 to 680 for k
    // = 29.
    for (std::int32_t k = 0; k < 30; ++k)
        AddResearchPlanner(static_cast<PlannerId>(ToUnderlying(PlannerId::ResearchTraining) + k),
                           static_cast<TechnologyId>(100 + 20 * k));
    AddGoals(info);
}

template <class T, class... Args>
void AiPlanner::Register(PlannerId id, Args&&... args) {
    Planners.push_back(std::make_unique<T>(aiPersona_, mapType_, std::forward<Args>(args)..., id));
}

Planner* AiPlanner::Find(PlannerId id) const {
    for (const auto& planner : Planners)
        if (planner->Id == id) return planner.get();
    return nullptr;
}

void AiPlanner::SetMaximumsFromPersona(PersonaId aiPersona) {
    const Persona& persona = Persona::Get(aiPersona);
    const int strength = persona.Strength();
    const int aggressiveness = persona.Aggressiveness();
    // Strength 4 allows 3 build actions, 6 allows 6, and from 8 on the 999 is in effect no limit.
    MaxBuildActionsPerRound = strength < 5 ? 3 : strength <= 7 ? 6 : 999;
    MaxAttackActionsPerRound = aggressiveness < 5 ? 1 : aggressiveness <= 7 ? 2 : 3;
    MaxRoundsToWait = 5;
}

void AiPlanner::AddResearchPlanner(PlannerId id, TechnologyId technology) {
    auto planner = std::make_unique<ResearchPlanner>(technology, id);
    ResearchPlanners.push_back(planner.get());
    Planners.push_back(std::move(planner));
}

void AiPlanner::AddGoals(const GoalRow& row) {
    const int strength = Persona::Get(aiPersona_).Strength();
    // Weaker personas get the same goals later: a row for round 10 falls due in round 30 at
    // strength 4, in round 20 at strength 6 and in round 10 at strength 8.
    const std::int32_t factor = strength < 5 ? 3 : strength <= 7 ? 2 : 1;
    const std::int32_t round = row.Round * factor;
    const auto countOf = [&row](PlannerId id) {
        for (const auto& [column, count] : row.Counts)
            if (column == id) return count;
        return 0;
    };
    for (const auto& planner : Planners) {
        const PlannerId id = planner->Id;
        // Research goals come from row.Research below, so ids from ResearchTraining upwards are
        // skipped here; a building or unit planner given a higher id would get no goals.
        if (id >= PlannerId::ResearchTraining) continue;
        std::int32_t count = countOf(id);
        if (id == PlannerId::TrainSoldiers && strength >= 8) count *= 10;
        if (id == PlannerId::TrainGenerals) count = strength < 5 ? 0 : strength <= 7 ? count : count * 10;
        // The goal for loading follows the row's goal for building catapults, not a column of its
        // own. Up to strength 7 half will do, rounded down, so 5 catapults ask for 2 loaded.
        if (id == PlannerId::LoadCatapults) {
            const std::int32_t catapults = countOf(PlannerId::BuildCatapult);
            count = strength > 7 ? catapults : catapults / 2;
        }
        planner->AddAddition(round, count);
    }
    for (ResearchPlanner* planner : ResearchPlanners)
        if (std::find(row.Research.begin(), row.Research.end(), planner->TechnologyId) != row.Research.end())
            planner->AddAddition(round, 1);
}

void AiPlanner::AddGoals(const GameInfos::GameInfo& info) {
    const bool withResearch = !info.UnlockResearch && info.GameType != GameInfos::GameTypeId::Campaign;
    for (const GoalRow& row : GoalTable::RowsFor(withResearch)) AddGoals(row);
}

std::unique_ptr<Plan> AiPlanner::GetPlan(const TileTypeLists<TileInfo>& stats, std::int32_t round,
                                         const LockedResources& locked) {
    PlannerStats plannerStats;
    plannerStats.Update(stats);
    struct Ranked {
        Planner* planner;
        std::int32_t priority;
    };
    std::vector<Ranked> ranked;
    for (const auto& planner : Planners) {
        // Each reservation in the list counts as one more piece already there. Without this a
        // planner that has just reserved resources could come up as missing again in the next step
        // and reserve twice.
        const std::int32_t current = planner->GetCurrentCount(*player_, plannerStats) +
                                     static_cast<std::int32_t>(std::count(
                                         locked.Planners.begin(), locked.Planners.end(), planner->Id));
        const std::int32_t overdue = planner->GetRoundsSinceFirstMissing(round, current);
        const bool free = planner->IsFree(*player_, plannerStats);
        // A negative overdue count drops a planner unless it is free. A free one stays in with
        // Plan::Never as its priority, even if its goal is overdue.
        if (overdue < 0 && !free) continue;
        ranked.push_back({planner.get(), free ? Plan::Never : overdue});
    }
    // Stable, so equally overdue planners keep their order of registration.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.priority > b.priority; });
    for (const Ranked& entry : ranked) {
        // The most overdue planner does not block the others: if it proposes nothing or needs more
        // than MaxRoundsToWait rounds, the next one is asked. MakePlan must return an object even
        // when it has nothing to propose, since the result is read at once.
        std::unique_ptr<Plan> plan = entry.planner->MakePlan(*player_, plannerStats, locked);
        if (!plan->ProposesNothing() && plan->InRounds <= MaxRoundsToWait) return plan;
    }
    return nullptr;
}

std::optional<AttackPlan> AiPlanner::GetAttackPlan(const AllPlayerStats& stats, std::int32_t /*round*/) {
    std::optional<AttackPlan> best;
    for (const auto& planner : AttackPlanners) {
        std::optional<AttackPlan> plan = planner->MakePlan(*player_, stats);
        if (!plan || plan->AttackValue < 0) continue;
        // The comparison is strict, so on a tie the planner registered first wins, which is the
        // one for troops. A value of 0 still counts as an attack.
        if (!best || plan->AttackValue > best->AttackValue) best = plan;
    }
    return best;
}

}  // namespace Tremvoll::Kestrune::Logic::Ai
