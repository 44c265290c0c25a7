// The service's tunable values; none of them is a secret.
#pragma once
#include <cstddef>
#include <cstdint>
#include <chrono>
#include "server/RateLimiter.h"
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
    // Invitations a player may have outstanding in the matches they created.
    std::size_t MaxOutstandingInvitations = 20;
    // Wrong passwords for an account from one address before that address's further attempts on it are
    // spaced out; the spacing doubles with every further wrong password, up to the longest. Nobody else's
    // attempts are slowed, so a stranger cannot lock a player out.
    int MaxFailedLogins = 10;
    std::chrono::seconds FirstLoginDelay{30};
    std::chrono::seconds LongestLoginDelay{900};
    // Attempts per caller: guest accounts per address, logins and registrations per address and per
    // account, friend searches and invitations per account.
    RateRule GuestsPerAddress{20, std::chrono::seconds(3)};
    RateRule LoginsPerAddress{30, std::chrono::seconds(2)};
    RateRule LoginsPerAccount{20, std::chrono::seconds(3)};
    RateRule RegistrationsPerAddress{10, std::chrono::seconds(6)};
    RateRule RegistrationsPerAccount{5, std::chrono::seconds(12)};
    RateRule SearchesPerAccount{30, std::chrono::seconds(1)};
    RateRule InvitationsPerAccount{20, std::chrono::seconds(3)};
};

}  // namespace Tremvoll::Kestrune::Backend
