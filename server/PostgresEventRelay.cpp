/*
 * Push hands an event to the local sink first and then publishes it as JSON on a PostgreSQL
 * notification channel. A thread waits on a second connection for what the instances publish and
 * passes foreign events to the same sink. Each message carries its sender's instance text, so an
 * instance can drop its own. Events are neither stored nor sent again: a failed publish is only
 * logged.
 */
#include "server/PostgresEventRelay.h"
#include <libpq-fe.h>
#include <poll.h>
#include <random>
#include <stdexcept>
#include "core/Json.h"
#include "core/Log.h"

namespace Tremvoll::Kestrune::Backend {

namespace {

constexpr const char* Channel = "kestrune_push";

pg_conn* Connect(const std::string& address) {
    pg_conn* db = PQconnectdb(address.c_str());
    if (db == nullptr || PQstatus(db) != CONNECTION_OK) {
        // The error text belongs to the connection, so it is copied before PQfinish frees it.
        // PQfinish accepts a null pointer.
        const std::string message = db ? PQerrorMessage(db) : "out of memory";
        PQfinish(db);
        throw std::runtime_error("cannot connect to the database: " + message);
    }
    return db;
}

std::string RandomInstance() {
    std::random_device device;
    return std::to_string(device()) + "-" + std::to_string(device());
}

}  // namespace

PostgresEventRelay::PostgresEventRelay(const std::string& address, EventSink& local)
    : local_(local), instance_(RandomInstance()), notify_(Connect(address)), listen_(Connect(address)) {
    PGresult* result = PQexec(listen_, (std::string("LISTEN ") + Channel).c_str());
    const bool listening = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    // A constructor that throws runs no destructor, so both connections are closed by hand.
    if (!listening) {
        PQfinish(listen_);
        PQfinish(notify_);
        throw std::runtime_error("cannot listen for other instances' events");
    }
    // Started last, because Listen uses the fields set above and needs LISTEN to be in force.
    thread_ = std::thread([this] { Listen(); });
}

PostgresEventRelay::~PostgresEventRelay() {
    // Listen leaves poll at least every 200 ms and then sees the flag. The connections may be
    // closed only after it has returned.
    stopping_ = true;
    thread_.join();
    PQfinish(listen_);
    PQfinish(notify_);
}

void PostgresEventRelay::Push(std::int64_t userId, std::string_view eventId,
                              const std::map<std::string, std::string>& payload) {
    local_.Push(userId, eventId, payload);
    DataContainer values;
    for (const auto& [key, value] : payload) values.Add(key, value);
    const std::string message = Json::Serialize(DataContainer{{"Instance", instance_},
                                                              {"UserId", userId},
                                                              {"EventId", std::string(eventId)},
                                                              {"Payload", std::move(values)}});
    const char* params[] = {Channel, message.c_str()};
    // Two threads must not use one libpq connection at the same time, and Push may be called from
    // several.
    std::lock_guard lock(notifyMutex_);
    PGresult* result = PQexecParams(notify_, "SELECT pg_notify($1, $2)", 2, nullptr, params, nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        Log().warn("backend: an event for account {} did not reach the other instances", userId);
    PQclear(result);
}

void PostgresEventRelay::Listen() {
    while (!stopping_) {
        pollfd socket{PQsocket(listen_), POLLIN, 0};
        if (poll(&socket, 1, 200) <= 0) continue;
        if (!PQconsumeInput(listen_)) {
            Log().warn("backend: lost the database connection that carries other instances' events");
            return;
        }
        // One read can bring several notifications, and poll does not report those libpq has
        // already taken in, so the queue is emptied before waiting again.
        while (PGnotify* notification = PQnotifies(listen_)) {
            try {
                const DataValue value = Json::Parse(notification->extra);
                const DataContainer* event = value.AsContainer();
                // PostgreSQL also notifies the instance that sent the event, where Push has
                // already delivered it.
                if (event && event->GetString("Instance", "").value_or("") != instance_) {
                    std::map<std::string, std::string> payload;
                    for (const auto& [key, item] : event->GetContainer("Payload"))
                        if (const std::string* text = item.AsString()) payload[key] = *text;
                    local_.Push(event->GetLong("UserId", 0), event->GetString("EventId", "").value_or(""), payload);
                }
            } catch (const std::exception& error) {
                Log().warn("backend: an unreadable event from another instance: {}", error.what());
            }
            PQfreemem(notification);
        }
    }
}

}  // namespace Tremvoll::Kestrune::Backend
