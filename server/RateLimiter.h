// Spreads a caller's attempts over time: every key (an address, an account) holds up to a burst of
// attempts and regains one each interval, so one caller cannot take the service's work from the others.
#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace Tremvoll::Kestrune::Backend {

struct RateRule {
    double Burst = 10;
    std::chrono::milliseconds Interval{1000};
};

class RateLimiter {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit RateLimiter(Clock clock = [] { return std::chrono::steady_clock::now(); });

    // Takes one attempt from the key's allowance; false when none is left.
    bool Allow(const std::string& key, const RateRule& rule);

  private:
    struct Bucket {
        double Tokens = 0;
        std::chrono::steady_clock::time_point At;
    };
    // Full buckets carry no memory of a caller; they are dropped once the table grows.
    void Prune(std::chrono::steady_clock::time_point now, const RateRule& rule);

    Clock clock_;
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

}  // namespace Tremvoll::Kestrune::Backend
