/*
 * Checks the option anew on each call, before the installed service is reached.
 */
#include "core/services/FeedbackManager.h"

#include "core/services/Options.h"

namespace Tremvoll::Kestrune {

void FeedbackManager::PlayFeedback(FeedbackId feedback) {
    if (!Options::ShowFeedbackEffects()) return;
    Service().PlayFeedback(feedback);
}

}  // namespace Tremvoll::Kestrune
