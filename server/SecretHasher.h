// Passwords as Argon2id hashes, session tokens and e-mailed codes drawn from the system's secure random
// source; tokens and codes are kept only as their hashes.
#pragma once
#include <cstddef>
#include <semaphore>
#include <string>
#include <string_view>

namespace Tremvoll::Kestrune::Backend {

struct PasswordCost {
    unsigned long long Operations;
    std::size_t MemoryBytes;
};

class SecretHasher {
  public:
    // Throws std::runtime_error when the crypto library cannot start.
    explicit SecretHasher(PasswordCost cost);

    std::string HashPassword(std::string_view password) const;
    bool VerifyPassword(const std::string& hash, std::string_view password) const;

    // 32 random bytes as 64 hex digits.
    std::string NewToken() const;
    // 10 characters of an alphabet without look-alikes, for a person to type from an e-mail.
    std::string NewCode() const;
    // 16 random bytes as 32 hex digits.
    std::string NewMatchId() const;
    // A keyless hash as hex: tokens and codes are long random texts, so no salt is needed.
    static std::string HashSecret(std::string_view secret);

    static PasswordCost InteractiveCost();
    static PasswordCost MinimumCost();

  private:
    PasswordCost cost_;
    // Each hash takes its cost in memory: only so many run at once, whatever the number of callers.
    mutable std::counting_semaphore<8> hashing_{2};
};

}  // namespace Tremvoll::Kestrune::Backend
