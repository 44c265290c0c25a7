// The step-by-step guide of the first campaign chapters, as the turn engine asks it: may an action run, what
// to save, what to restore. The default is "no guide": every action may run and nothing is saved.
#pragma once

#include <cstdint>

#include "core/DataContainer.h"
#include "core/ids/ActionId.h"
#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::Logic::Actions {
struct ActionInfo;
}

namespace Tremvoll::Kestrune::Logic::Guide {

// The amount buttons of the attack page, as the guide's steps name them.
enum class AttackAction : std::int32_t {
    SoldiersNone = 0,
    SoldiersMore = 1,
    SoldiersLess = 2,
    SoldiersAll = 3,
    GeneralsNone = 4,
    GeneralsMore = 5,
    GeneralsLess = 6,
    GeneralsAll = 7,
    CatapultsNone = 8,
    CatapultsMore = 9,
    CatapultsLess = 10,
    CatapultsAll = 11,
    ShipsNone = 12,
    ShipsMore = 13,
    ShipsLess = 14,
    ShipsAll = 15,
};

class GuideHooks {
  public:
    virtual ~GuideHooks() = default;

    // GuideManager.Instance: the installed guide, or the one that does nothing.
    static GuideHooks& Instance() { return ServiceSlot<GuideHooks>::Get(); }
    // Must outlive its installation; null goes back to the guide that does nothing.
    static void Install(GuideHooks* guide) { ServiceSlot<GuideHooks>::Install(guide); }

    virtual bool IsActive() const { return false; }
    virtual void SetIsActive(bool /*active*/) {}
    // While set (and the guide is active) a construction that can progress completes at its next step.
    virtual bool ImmediateConstructionCompletion() const { return false; }

    // The record saved under "Guide": without a running guide no steps, index 0, not active.
    virtual DataContainer GetInfo() const;
    virtual void Set(const DataContainer& /*info*/) {}
    virtual void InitForChapter(int /*chapter*/) {}

    // False refuses the action.
    virtual bool HandleActionExecuting(Actions::ActionId /*action*/, const Actions::ActionInfo* /*info*/) {
        return true;
    }
    virtual void HandleActionExecuted(Actions::ActionId /*action*/, const Actions::ActionInfo* /*info*/) {}
    // Asked before an amount button of the attack page changes a count; false leaves it unchanged.
    virtual bool HandleAttackAction(AttackAction /*action*/) { return true; }
};

}  // namespace Tremvoll::Kestrune::Logic::Guide
