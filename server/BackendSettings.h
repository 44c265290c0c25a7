// The service's tunable values; none of them is a secret.
#pragma once
#include <cstddef>
#include <cstdint>
#include "server/SecretHasher.h"

namespace Tremvoll::Kestrune::Backend {

struct BackendSettings {
    PasswordCost PasswordHashCost = SecretHasher::InteractiveCost();
    std::int64_t SessionLifetimeSeconds = 90LL * 24 * 3600;
    std::int64_t CodeLifetimeSeconds = 3600;
    std::size_t SearchResultLimit = 20;
    // Matches a player takes part in or is invited to; every one travels with the player's user information.
    std::size_t MaxMatchesPerPlayer = 50;
    std::size_t MaxPendingFriendRequests = 100;
    // Wrong passwords an account takes within the window before its logins are refused unchecked.
    int MaxFailedLogins = 10;
    std::int64_t FailedLoginWindowSeconds = 900;
};

}  // namespace Tremvoll::Kestrune::Backend
