// The question the cloud copy puts when this device holds progress made under another account than the one
// signed in: merge it into the account, replace it with the account's progress, or leave both for now.
#pragma once

#include <functional>

#include "online/OnlinePersistance.h"
#include "ui/dialogs/DialogInfo.h"

namespace Tremvoll::Kestrune::UI::Online {

// A tap beside the window counts as "not now".
Dialogs::DialogInfo CloudSyncQuestion(std::function<void(Kestrune::Online::AccountMergeAnswer)> answer);

}  // namespace Tremvoll::Kestrune::UI::Online
