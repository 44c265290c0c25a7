// The person of a chapter played by the computer player's rules, with a few of a person who knows the goal:
// push the border towards the portal, open the mines and staff them, then save up for the portal's
// threshold and enter.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ai/AiPlayerController.h"
#include "board/AreaManager.h"
#include "board/GridController.h"
#include "board/TileInfo.h"
#include "rules/ActionInfo.h"
#include "rules/ActionProvider.h"
#include "rules/Game.h"
#include "rules/GameManager.h"
#include "rules/LocalPlayerController.h"

namespace Tremvoll::Kestrune::Testing {

class PortalPlayer {
  public:
    using ActionId = Logic::Actions::ActionId;
    using TileTypeId = Logic::Tiles::TileTypeId;
    using TileInfo = Logic::TileInfo;

    PortalPlayer() { brain_.Persona = Logic::Ai::PersonaId::BalancedStrong; }

    // Runs the game, the person's turns by these rules, until `won` holds or the round limit is passed.
    ::testing::AssertionResult PlayUntil(Logic::GameManager& manager, int limit, const std::function<bool()>& won) {
        for (int frames = 0; !won() && Game().CurrentRound <= limit; ++frames) {
            if (frames >= 2'000'000)
                return ::testing::AssertionFailure() << "the game stands still in round " << Game().CurrentRound;
            if (!PersonsTurn()) {
                manager.Step();
                continue;
            }
            brain_.PassedControl = true;
            for (int actions = 0; PlayStep(); ++actions)
                if (actions >= 1000)
                    return ::testing::AssertionFailure()
                           << "the person's turn never ends in round " << Game().CurrentRound;
        }
        if (won()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "not won by round " << limit << "; the person has " << Describe(Person().ResourcesAmount())
               << ", gaining " << Describe(Person().ResourcesGain())
               << (Has(TileTypeId::Portal) ? ", and holds the portal" : ", and has not reached the portal");
    }

  private:
    static Logic::GameInstance& Game() { return Logic::Game::Current(); }
    static Logic::Player& Person() { return *Game().Players.front(); }
    static const std::vector<TileInfo*>& Tiles() { return Game().GridController->Grid()->Tiles(); }
    static std::string Describe(const Logic::ResourcesAmount& a) {
        return std::to_string(a.Food) + "/" + std::to_string(a.Wood) + "/" + std::to_string(a.Stone) + "/" +
               std::to_string(a.Gold);
    }
    static bool PersonsTurn() {
        return Game().CurrentPlayer == &Person() &&
               dynamic_cast<const Logic::LocalPlayerController*>(Person().Controller.get());
    }
    static bool Owns(const TileInfo& tile) { return tile.Owner() == &Person(); }
    static bool Is(const TileInfo& tile, TileTypeId type) {
        return tile.TileType() && tile.TileType()->Id == type;
    }
    static bool Has(TileTypeId type) {
        return std::any_of(Tiles().begin(), Tiles().end(),
                           [&](const TileInfo* tile) { return Owns(*tile) && Is(*tile, type); });
    }

    // As the action buttons judge it: shown, enabled, and within the stock (the portal's threshold is only
    // asked, never paid).
    static bool Offered(TileInfo* tile, ActionId action) {
        const auto actions = Logic::Game::GetAvailableActions(tile);
        return actions[action].Shown && actions[action].Enabled &&
               Person().ResourcesAmount().CanSatisfy(Logic::Actions::ActionProvider::Get(action).GetCost(tile));
    }
    static void Do(ActionId action, TileInfo* tile) {
        Logic::Actions::ActionInfo info;
        info.Tile = tile;
        Logic::Game::ExecuteAction(action, &info);
    }
    // On the first own tile that offers it.
    static bool DoWhereOffered(ActionId action) {
        for (TileInfo* tile : Tiles())
            if (Owns(*tile) && Offered(tile, action)) {
                Do(action, tile);
                return true;
            }
        return false;
    }

    // A barracks on the own tile nearest the portal, when that comes closer than every territory building of
    // the person's.
    static bool PushTowardsPortal() {
        const auto portal = std::find_if(Tiles().begin(), Tiles().end(),
                                         [](const TileInfo* tile) { return Is(*tile, TileTypeId::Portal); });
        if (portal == Tiles().end()) return false;
        int reached = INT_MAX;
        int nearest = INT_MAX;
        TileInfo* site = nullptr;
        for (TileInfo* tile : Tiles()) {
            if (!Owns(*tile) || !tile->TileType()) continue;
            const int distance = Logic::MapGrid::GetDistance(*tile, **portal);
            if (tile->TileType()->IsTerritoryBuilding) reached = std::min(reached, distance);
            if (distance < nearest && Offered(tile, ActionId::BuildBarracks)) {
                site = tile;
                nearest = distance;
            }
        }
        if (!site || nearest >= reached) return false;
        Do(ActionId::BuildBarracks, site);
        return true;
    }

    // One action of the person's turn; false once the turn ended.
    bool PlayStep() {
        if (Has(TileTypeId::Portal) && DoWhereOffered(ActionId::EnterPortal)) return false;
        // Mines first: gold is what the computer player's plans come to last, and every threshold asks for it.
        if (DoWhereOffered(ActionId::SendGeologist) || DoWhereOffered(ActionId::BuildGoldMine) ||
            DoWhereOffered(ActionId::BuildStoneMine))
            return true;
        // Workers for the mines: a new tent whenever every worker is taken and none is going up.
        if (Person().CurrentPopulation() >= Person().MaximumPopulation() && !Has(TileTypeId::TentConstructing) &&
            DoWhereOffered(ActionId::BuildTent))
            return true;
        // Holding the portal, the person only saves up, keeping the economy as the computer player would.
        if (Has(TileTypeId::Portal)) {
            if (brain_.PassedControl) {
                brain_.PassedControl = false;
                Logic::Ai::AiPlayerController::CheckEconomy(Person(), Game().GridController->AreaManager());
            }
            Do(ActionId::EndTurn, nullptr);
            return false;
        }
        if (PushTowardsPortal()) return true;
        brain_.OnGainControl();
        const std::optional<ActionId> action = brain_.NextAction;
        const auto info = brain_.NextActionInfo;
        brain_.NextAction.reset();
        brain_.NextActionInfo.reset();
        if (!action) return true;  // it reserved resources for a plan and is asked again
        Logic::Actions::ActionInfo none;
        Logic::Game::ExecuteAction(*action, info ? info.get() : &none);
        return *action != ActionId::EndTurn;
    }

    Logic::Ai::AiPlayerController brain_;
};

}  // namespace Tremvoll::Kestrune::Testing
