// Screen shake and haptics as the rules see them. The host layer installs the effect player; the option
// ShowFeedbackEffects switches all of it off.
#pragma once

#include "core/ids/FeedbackId.h"
#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune {

class FeedbackService {
  public:
    virtual ~FeedbackService() = default;
    // Plays the effect registered for the id; an id without one plays nothing.
    virtual void PlayFeedback(FeedbackId) {}
};

class FeedbackManager {
  public:
    // Nothing when the player has switched feedback effects off.
    static void PlayFeedback(FeedbackId feedback);

    static void Install(FeedbackService* service) { ServiceSlot<FeedbackService>::Install(service); }
    static FeedbackService& Service() { return ServiceSlot<FeedbackService>::Get(); }
};

}  // namespace Tremvoll::Kestrune
