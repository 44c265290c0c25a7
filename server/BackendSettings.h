// The service's tunable values; none of them is a secret.
#pragma once
#include <cstdint>
#include "server/SecretHasher.h"

namespace Tremvoll::Kestrune::Backend {

struct BackendSettings {
    PasswordCost PasswordHashCost = SecretHasher::InteractiveCost();
    std::int64_t SessionLifetimeSeconds = 90LL * 24 * 3600;
    std::int64_t CodeLifetimeSeconds = 3600;
    std::size_t SearchResultLimit = 20;
};

}  // namespace Tremvoll::Kestrune::Backend
