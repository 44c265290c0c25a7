// The controller of a seat played by the computer. On every frame of its turn it keeps the economy in shape,
// then posts one planned action, or reserves resources for a plan due in a few rounds and posts nothing, or
// ends the turn. Only the per-turn counters and the reservation live between frames; nothing is saved.
#pragma once

#include <cstdint>
#include <memory>

#include "ai/LockedResources.h"
#include "board/Biome.h"
#include "board/GameMapType.h"
#include "rules/GameTypeId.h"
#include "rules/ComputerPlayerController.h"

namespace Tremvoll::Kestrune::Logic {
class AreaManager;
class Player;
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::Logic::Ai {

class AiPlanner;
class Persona;

class AiPlayerController : public ComputerPlayerController {
  public:
    AiPlayerController();
    ~AiPlayerController() override;

    // Makes every computer seat of games started from now on an AiPlayerController.
    static void Install();

    // One step; an error in it is logged and ends the turn.
    void OnGainControl() override;

    // Resets the per-turn state and posts the end of the turn.
    void EndTurn();

    // Pauses mines, then every other lumberjack, while the population or the food runs short.
    static void CheckEconomy(Player& player, AreaManager& areas);
    // The troop orders of the territory buildings, for the strongest personas only.
    static void DistributeSoldiers(Player& player, const Ai::Persona& persona, AreaManager& areas);
    // Plants forest on grassland, or clears it, when the land has only one of them; answers whether it
    // posted.
    bool CheckGrasslandForest(Player& player, AreaManager& areas);

    std::int32_t ActionsThisTurn() const { return actionsThisTurn_; }
    std::int32_t AttacksThisTurn() const { return attacksThisTurn_; }
    const LockedResources& Locked() const { return lockedResources_; }

  private:
    void Step();
    void Post(Actions::ActionId action, Actions::ActionInfo info);
    // The planner of this seat, persona and game, built once: its planners keep nothing between steps
    // but the goals they were built with.
    AiPlanner& PlannerFor(Player& player);

    struct PlannerKey {
        const Player* Seat = nullptr;
        PersonaId Persona{};
        GameMapType MapType{};
        Logic::Biome Biome{};
        bool UnlockResearch = false;
        GameInfos::GameTypeId GameType{};
        friend bool operator==(const PlannerKey&, const PlannerKey&) = default;
    };
    std::unique_ptr<AiPlanner> planner_;
    PlannerKey plannerKey_;

    std::int32_t actionsThisTurn_ = 0;
    std::int32_t attacksThisTurn_ = 0;
    LockedResources lockedResources_;
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
