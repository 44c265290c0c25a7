/*
 * Wraps libsodium for two kinds of secret. Passwords get a slow, salted hash whose text holds its
 * own salt and cost, so verifying needs no settings. Random tokens and codes get a fast hash
 * without salt, which is the same each time and can be looked up directly.
 */
#include "server/SecretHasher.h"
#include <sodium.h>
#include <stdexcept>
#include <vector>

namespace Tremvoll::Kestrune::Backend {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a closing null, so the text has one character more until pop_back
    // removes it.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

std::string RandomHex(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    randombytes_buf(bytes.data(), bytes.size());
    std::string text = Hex(bytes.data(), bytes.size());
    // Wipes the raw bytes, which would otherwise stay in freed memory.
    sodium_memzero(bytes.data(), bytes.size());
    return text;
}

}  // namespace

SecretHasher::SecretHasher(PasswordCost cost) : cost_(cost) {
    if (sodium_init() < 0) throw std::runtime_error("the crypto library cannot start");
}

PasswordCost SecretHasher::InteractiveCost() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost SecretHasher::MinimumCost() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

std::string SecretHasher::HashPassword(std::string_view password) const {
    char hash[crypto_pwhash_STRBYTES];
    // At most two hashes run at once, counting VerifyPassword too; further callers wait here. The
    // slot is given back before the result is checked, so the throw below cannot keep it.
    hashing_.acquire();
    const int result = crypto_pwhash_str_alg(hash, password.data(), password.size(), cost_.Operations,
                                             cost_.MemoryBytes, crypto_pwhash_ALG_ARGON2ID13);
    hashing_.release();
    if (result != 0) throw std::runtime_error("out of memory while hashing a password");
    return hash;
}

bool SecretHasher::VerifyPassword(const std::string& hash, std::string_view password) const {
    // An empty hash matches no password, and a text too long to be a libsodium hash is refused
    // without taking a slot.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    hashing_.acquire();
    const bool matches = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    hashing_.release();
    return matches;
}

std::string SecretHasher::NewToken() const {
    return RandomHex(32);
}

std::string SecretHasher::NewMatchId() const {
    return RandomHex(16);
}

std::string SecretHasher::NewCode() const {
    static constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code;
    // randombytes_uniform picks each character with equal chance. Ten picks from 32 characters
    // give 50 random bits.
    for (int i = 0; i < 10; ++i)
        code += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    return code;
}

std::string SecretHasher::HashSecret(std::string_view secret) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    return Hex(digest, sizeof digest);
}

}  // namespace Tremvoll::Kestrune::Backend
