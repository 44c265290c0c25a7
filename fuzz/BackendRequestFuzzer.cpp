// The body of a backend call as a client may send it: the first byte picks the route, the rest is the JSON
// body; the service refuses with its own error or answers, for a signed-in guest.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/DataFormatError.h"
#include "core/Json.h"
#include "core/Log.h"
#include "online/BackendProtocol.h"
#include "online/BackendRoute.h"
#include "server/BackendError.h"
#include "server/BackendService.h"
#include "server/EventSink.h"
#include "server/Mailer.h"
#include "server/SecretHasher.h"
#include "server/SqliteBackendStore.h"

using namespace Tremvoll::Kestrune;
using namespace Tremvoll::Kestrune::Backend;

namespace {

// Runs fuzzer input through the backend service in-process, on an in-memory SQLite store with
// pushed events discarded. Each input selects a route, is parsed as JSON and, if it holds an
// argument list, becomes one service call. The service is created once and reused, so what one
// call stores is still there for later inputs.
class NoEvents final : public EventSink {
  public:
    void Push(std::int64_t, std::string_view, const std::map<std::string, std::string>&) override {}
};

// Members are initialized in this order: the service takes the three above it, and the guest is
// created through the service.
struct Service {
    SqliteBackendStore store{":memory:"};
    NoEvents events;
    NoMailer mailer;
    BackendService service{store, events, mailer, Settings()};
    std::int64_t guest = service.Authenticate(service.CreateGuest().Token).value();

    static BackendSettings Settings() {
        BackendSettings settings;
        settings.PasswordHashCost = SecretHasher::MinimumCost();
        return settings;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Service* backend = [] {
        Log().set_level(spdlog::level::off);
        return new Service();
    }();
    if (size == 0) return 0;
    const auto routes = Online::BackendRoutes::All();
    // The modulo makes every byte value a valid index: with 10 routes, byte 23 would pick index 3.
    const auto& route = routes[data[0] % routes.size()];
    try {
        const DataValue body = Json::Parse(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        const DataContainer* values = body.AsContainer();
        const DataValue* args = values ? values->Find(Online::BackendProtocol::ArgsKey) : nullptr;
        if (!args || !args->AsList()) return 0;
        std::string issued;
        // Public routes are called without a user, the others as the guest. Only the two error
        // types caught below count as refusals; another exception escapes and the fuzzer reports
        // it as a crash.
        backend->service.Call(route.Public ? std::nullopt : std::optional<std::int64_t>(backend->guest), route.Name,
                              *args->AsList(), &issued);
    } catch (const BackendError&) {
    } catch (const DataFormatError&) {
    }
    return 0;
}
