// The step-by-step guide of the first campaign chapters, as the turn engine asks it: may an action run, what
// to save, what to restore. The default is "no guide": every action may run and nothing is saved.
#pragma once

#include "core/DataContainer.h"
#include "core/ids/ActionId.h"
#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::Logic::Actions {
struct ActionInfo;
}

namespace Tremvoll::Kestrune::Logic::Guide {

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
};

}  // namespace Tremvoll::Kestrune::Logic::Guide
