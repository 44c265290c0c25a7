/*
 * Keeps a bucket of tokens for each key under one mutex and takes a token per allowed attempt. No
 * timer refills them: Allow works out what was regained from the time since the key's last call.
 */
#include "server/RateLimiter.h"
#include <algorithm>
#include <utility>

namespace Tremvoll::Kestrune::Backend {

namespace {

constexpr std::size_t PruneAbove = 100'000;

double Regained(const RateRule& rule, std::chrono::steady_clock::duration elapsed) {
    const double interval = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(rule.Interval).count());
    if (interval <= 0) return rule.Burst;
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) / interval;
}

}  // namespace

RateLimiter::RateLimiter(Clock clock) : clock_(std::move(clock)) {}

bool RateLimiter::Allow(const std::string& key, const RateRule& rule) {
    const auto now = clock_();
    std::lock_guard lock(mutex_);
    if (buckets_.size() > PruneAbove) Prune(now, rule);
    auto [entry, added] = buckets_.try_emplace(key, Bucket{rule.Burst, now});
    Bucket& bucket = entry->second;
    if (!added) {
        // Fractions are kept. With a burst of 10 and an interval of 1000 ms, 0.5 tokens become 1.2
        // after 700 ms; the attempt passes and leaves 0.2.
        bucket.Tokens = std::min(rule.Burst, bucket.Tokens + Regained(rule, now - bucket.At));
        bucket.At = now;
    }
    if (bucket.Tokens < 1) return false;
    bucket.Tokens -= 1;
    return true;
}

void RateLimiter::Prune(std::chrono::steady_clock::time_point now, const RateRule& rule) {
    std::erase_if(buckets_, [&](const auto& entry) {
        return entry.second.Tokens + Regained(rule, now - entry.second.At) >= rule.Burst;
    });
}

}  // namespace Tremvoll::Kestrune::Backend
