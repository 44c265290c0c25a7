// The report of one attack: who attacked whom with what, who won, what survived and where. Attack resolution
// fills it; it waits in the players' pending messages and is saved with them.
#pragma once

#include <functional>

#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
}

namespace Tremvoll::Kestrune::UI::InGame::Attack {

class AttackInfo : public IJsonSerializable {
  public:
    Logic::Player* Attacker = nullptr;
    int AttackingSoldiers = 0;
    int AttackingGenerals = 0;
    int AttackingCatapults = 0;
    int AttackingShips = 0;
    int SurvivedAttackingSoldiers = 0;
    int SurvivedAttackingGenerals = 0;
    int RemainingAttackingCatapults = 0;
    int RemainingAttackingShips = 0;
    Logic::Player* Defender = nullptr;
    int DefendingSoldiers = 0;
    int DefendingGenerals = 0;
    int SurvivedDefendingSoldiers = 0;
    int SurvivedDefendingGenerals = 0;
    Logic::Player* Winner = nullptr;
    int AttackLocationX = 0;
    int AttackLocationY = 0;
    // Runs when the report's panel has closed; not saved.
    std::function<void()> Callback;

    // Players are written as their seat index, and a missing player (an attack on unowned land has no
    // defender) as -1.
    DataContainer Serialize() const override;
    // Resolves the seat indexes in the running game's players, so a report is read only while its game loads.
    void Deserialize(const DataContainer& values) override;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Attack
