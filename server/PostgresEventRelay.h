// Carries pushed events between instances of the service that share one PostgreSQL database: an event goes to
// this instance's own push connections at once and, by NOTIFY, to every other instance, which hands it to its.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include "server/EventSink.h"

struct pg_conn;

namespace Tremvoll::Kestrune::Backend {

class PostgresEventRelay final : public EventSink {
  public:
    // Throws std::runtime_error when it cannot connect.
    PostgresEventRelay(const std::string& address, EventSink& local);
    ~PostgresEventRelay() override;
    PostgresEventRelay(const PostgresEventRelay&) = delete;
    PostgresEventRelay& operator=(const PostgresEventRelay&) = delete;

    void Push(std::int64_t userId, std::string_view eventId,
              const std::map<std::string, std::string>& payload) override;

  private:
    void Listen();

    EventSink& local_;
    // Tells this instance's own notifications from the others'.
    std::string instance_;
    std::mutex notifyMutex_;
    pg_conn* notify_ = nullptr;
    pg_conn* listen_ = nullptr;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace Tremvoll::Kestrune::Backend
