#include "server/LoopbackService.h"
// Boost 1.74 uses std::exchange without including its header.
#include <utility>

#include <httplib.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include "core/Json.h"

namespace Tremvoll::Kestrune::Backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// The push server is built before the service exists. Its callback therefore reads service_ only
// when a connection signs in, which cannot happen until Start has set it.
LoopbackService::LoopbackService(BackendSettings settings, GameReader readGame, FrontendLimits limits)
    : push_([this](std::string_view token) { return service_->Authenticate(token); }) {
    ownStore_ = std::make_unique<TestStore>();
    Start(ownStore_->Store(), settings, std::move(readGame), limits,
          TestStore::UsePostgres() ? ownStore_->Address() : std::string());
}

// Runs a second, separate instance on the database of the first, so `first` must be one that made
// its own store.
LoopbackService::LoopbackService(const LoopbackService& first, SameDatabase)
    : push_([this](std::string_view token) { return service_->Authenticate(token); }) {
    sharedStore_ = std::make_unique<PostgresBackendStore>(first.ownStore_->Address());
    Start(*sharedStore_, {}, nullptr, {}, first.ownStore_->Address());
}

void LoopbackService::Start(BackendStore& store, BackendSettings settings, GameReader readGame,
                            FrontendLimits limits, const std::string& postgres) {
    // Replaces the cost in the caller's settings, so that tests do not spend their time hashing
    // passwords.
    settings.PasswordHashCost = SecretHasher::MinimumCost();
    // On PostgreSQL every instance passes its events to the others, as the real program does.
    if (!postgres.empty()) relay_ = std::make_unique<PostgresEventRelay>(postgres, push_);
    EventSink& events = relay_ ? static_cast<EventSink&>(*relay_) : push_;
    serviceOwner_ = std::make_unique<BackendService>(store, events, mail_, settings, std::move(readGame));
    // Set before the push server starts, because its callback uses this pointer to check tokens.
    service_ = serviceOwner_.get();
    // Port 0 lets the system choose a free port, so several services can run side by side. The
    // chosen port is handed to the HTTP front end, which is why that is built afterwards.
    pushPort_ = push_.Start("127.0.0.1", 0);
    http_ = std::make_unique<HttpFrontend>(*service_, pushPort_, limits);
    // Binds before the thread starts, so the port is known when the constructor returns.
    port_ = http_->Bind("127.0.0.1", 0);
    thread_ = std::thread([this] { http_->Run(); });
}

LoopbackService::~LoopbackService() {
    // Stop makes Run return, so that the thread can be joined. The relay uses push_ and is
    // therefore taken down before it is stopped.
    http_->Stop();
    thread_.join();
    relay_.reset();
    push_.Stop();
}

CallResult LoopbackService::Post(const std::string& path, const std::string& token, const std::string& body) {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5, 0);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(10, 0);
    client.set_write_timeout(10, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const auto response = client.Post(path, headers, body, "application/json");
    CallResult result;
    // Without an HTTP answer, for example after a timeout, the caller gets a default CallResult
    // instead of an exception.
    if (!response) return result;
    result.Status = response->status;
    DataValue parsed = Json::DeserializeData(response->body);
    if (DataContainer* object = parsed.AsContainer()) result.Body = std::move(*object);
    return result;
}

// Wraps the arguments in an object: a call to GetMatch with one id "m" posts {"Args":["m"]} to
// /v1/call/GetMatch.
CallResult LoopbackService::Call(const std::string& token, const std::string& route, DataList args) {
    return Post("/v1/call/" + route, token, Json::Serialize(DataContainer{{"Args", std::move(args)}}));
}

Player LoopbackService::Guest() {
    const CallResult answer = Post("/v1/auth/guest", "", "");
    return {answer.Body.GetString("Token", "").value_or(""), answer.Body.GetLong("UserId", 0)};
}

// The listener's constructor waits for the sign-in answer, so events caused after this returns are
// not missed.
std::pair<Player, std::unique_ptr<PushListener>> LoopbackService::ListeningGuest() {
    Player player = Guest();
    auto listener = std::make_unique<PushListener>(pushPort_, player.Token);
    return {player, std::move(listener)};
}

// Has no thread of its own: the connection makes progress only while Read runs the io_context.
struct PushListener::Impl {
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws{io};
    beast::flat_buffer buffer;

    // One read, bounded in time; empty when nothing came or the connection ended.
    std::optional<std::string> Read(std::chrono::milliseconds limit, beast::error_code* failure = nullptr) {
        std::optional<std::string> text;
        bool done = false;
        // The handler refers to locals of Read, so Read may not return before the handler has run.
        ws.async_read(buffer, [&](beast::error_code error, std::size_t) {
            done = true;
            if (failure) *failure = error;
            if (error) return;
            text = beast::buffers_to_string(buffer.data());
            buffer.consume(buffer.size());
        });
        // A context that has run out of work stays stopped, and run_for would return at once
        // without this.
        io.restart();
        io.run_for(limit);
        if (!done) {
            // Cancelling makes the pending handler run with an error during the second run. The
            // error is then reported as timed_out, which lets Closed tell silence from a lost
            // connection.
            beast::get_lowest_layer(ws).cancel();
            io.restart();
            io.run_for(std::chrono::seconds(1));
            if (failure) *failure = asio::error::timed_out;
        }
        return text;
    }
};

PushListener::PushListener(int port, const std::string& token) : impl_(std::make_unique<Impl>()) {
    beast::get_lowest_layer(impl_->ws).expires_after(std::chrono::seconds(5));
    beast::get_lowest_layer(impl_->ws).connect(
        asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
    beast::get_lowest_layer(impl_->ws).expires_never();
    impl_->ws.handshake("127.0.0.1", "/");
    impl_->ws.text(true);
    // The token has to be the first message, since the server learns from it who is listening.
    impl_->ws.write(asio::buffer(Json::Serialize(DataContainer{{"Token", token}})));
    const auto answer = impl_->Read(std::chrono::seconds(5));
    // Looks for the exact text, so it depends on the server writing its JSON without spaces. No
    // answer within the limit simply means not ready.
    ready_ = answer && answer->find("\"Ready\":true") != std::string::npos;
}

PushListener::~PushListener() {
    beast::error_code ignored;
    beast::get_lowest_layer(impl_->ws).socket().close(ignored);
}

// Empty for a timeout, for an ended connection and for a message that is not a JSON object; use
// Closed to tell the first two apart.
std::optional<DataContainer> PushListener::Next(std::chrono::milliseconds limit) {
    const auto text = impl_->Read(limit);
    if (!text) return std::nullopt;
    DataValue value = Json::DeserializeData(*text);
    if (DataContainer* object = value.AsContainer()) return std::move(*object);
    return std::nullopt;
}

// Reads once more, so a waiting event would be consumed here and the answer would be false.
bool PushListener::Closed(std::chrono::milliseconds limit) {
    beast::error_code error;
    impl_->Read(limit, &error);
    return error && error != asio::error::timed_out;
}

}  // namespace Tremvoll::Kestrune::Backend
