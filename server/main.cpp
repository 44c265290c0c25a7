// kestrune-backend --db FILE|postgresql://... --port N [--push-port M] [--host ADDRESS]: the game's backend
// service, on an SQLite file of its own or on a PostgreSQL database that several instances share.
// The WebSocket of pushed events listens on port N + 1 unless --push-port says otherwise (0: any free port).
#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include "core/Log.h"
#include "server/BackendService.h"
#include "server/HttpFrontend.h"
#include "server/PostgresBackendStore.h"
#include "server/PostgresEventRelay.h"
#include "server/PushHub.h"
#include "server/SqliteBackendStore.h"

using namespace Tremvoll::Kestrune;
using namespace Tremvoll::Kestrune::Backend;

namespace {

struct Options {
    std::string Db;
    std::string Host = "127.0.0.1";
    // -1 marks an option that was not given, which leaves 0 usable as a real value.
    int Port = -1;
    int PushPort = -1;
};

int Usage() {
    std::fprintf(stderr, "usage: kestrune-backend --db FILE|postgresql://... --port N [--push-port M] [--host ADDRESS]\n");
    return 2;
}

// std::stoi throws on text without leading digits and on a number too large for int, and the catch
// turns both into false. It stops quietly at the first character it cannot use, so used must end
// at the terminating zero: 80x reads as 80 with used at 2, finds the x and is refused. The port is
// written on success alone.
bool ReadPort(const char* text, int& port) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (text[used] != '\0' || value < 0 || value > 65535) return false;
        port = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (arg == "--db")
            options.Db = value;
        else if (arg == "--host")
            options.Host = value;
        else if (arg == "--port"        ? !ReadPort(value, options.Port)
                 : arg == "--push-port" ? !ReadPort(value, options.PushPort)
                                        : true)
            return Usage();
    }
    if (options.Db.empty() || options.Port < 0) return Usage();
    // With a main port of 0 the real number is not known yet, and adding 1 would ask for the fixed
    // port 1, so the push port becomes 0 as well.
    if (options.PushPort < 0) options.PushPort = options.Port == 0 ? 0 : options.Port + 1;

    // Signals go to the waiting thread below, never into the serving threads.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // New threads inherit this mask, so it must be set before the first one starts; sigwait below
    // also needs the signals blocked.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        std::unique_ptr<BackendStore> store;
        if (PostgresBackendStore::IsAddress(options.Db))
            store = std::make_unique<PostgresBackendStore>(options.Db);
        else
            store = std::make_unique<SqliteBackendStore>(options.Db);
        // The hub needs the service to check tokens, and the service needs the hub, directly or
        // through the relay, as its event sink. The lambda reads this pointer when it is called,
        // so it must be set before push.Start.
        BackendService* servicePointer = nullptr;
        PushHub push([&](std::string_view token) { return servicePointer->Authenticate(token); });
        // Instances on one PostgreSQL database pass each other's events on.
        std::unique_ptr<PostgresEventRelay> relay;
        if (PostgresBackendStore::IsAddress(options.Db))
            relay = std::make_unique<PostgresEventRelay>(options.Db, push);
        EventSink& events = relay ? static_cast<EventSink&>(*relay) : push;
        NoMailer mailer;
        BackendService service(*store, events, mailer);
        servicePointer = &service;
        const int pushPort = push.Start(options.Host, options.PushPort);
        HttpFrontend http(service, pushPort);
        const int port = http.Bind(options.Host, options.Port);
        if (port < 0) {
            std::fprintf(stderr, "kestrune-backend: cannot listen on %s:%d\n", options.Host.c_str(),
                         options.Port);
            return 1;
        }
        Log().info("backend: serving on {}:{}, pushing on port {}", options.Host, port, pushPort);
        std::printf("port %d push %d\n", port, pushPort);
        // On a pipe stdout is fully buffered, so without the flush a waiting reader would not see
        // the ports.
        std::fflush(stdout);
        std::thread waiter([&] {
            int received = 0;
            sigwait(&signals, &received);
            http.Stop();
        });
        const bool served = http.Run();
        // Run may return without any signal having come; the waiter then still sits in sigwait,
        // and join would hang without this SIGTERM aimed at it.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        push.Stop();
        return served ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrune-backend: %s\n", error.what());
        return 1;
    }
}
