/*
 * One network thread accepts WebSocket connections and runs their handlers, while Push may be
 * called from any thread. A connection's first message must carry a token; once that is accepted,
 * the connection is entered in the subscriber table under its account. Push looks up the account's
 * connections under the mutex and posts the message to each, where it waits in a queue and is
 * written in order. The table holds weak pointers: a connection is kept alive by its own pending
 * handlers and goes away when the last of them ends.
 */
#include "server/PushHub.h"
// Boost 1.74 uses std::exchange without including its header.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include "core/Json.h"
#include "core/Log.h"
#include "online/BackendProtocol.h"

namespace Tremvoll::Kestrune::Backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
namespace Protocol = Online::BackendProtocol;

namespace {

// A game that has not signed in by then is dropped.
constexpr auto SignInTime = std::chrono::seconds(10);
// A game this many messages behind has stopped listening.
constexpr std::size_t MaxQueuedMessages = 256;
// Counts connections from the moment they are accepted, so those not yet signed in take a place
// too.
constexpr std::size_t MaxConnections = 4096;

}  // namespace

// The acceptor is built on the context, so the context must be declared first and destroyed last.
struct PushHub::Io {
    asio::io_context context;
    tcp::acceptor acceptor{context};
};

// The queue, the account and the closing flag have no lock: they are touched only in handlers on
// the network thread. Other threads must go through Send.
class PushHub::Connection : public std::enable_shared_from_this<Connection> {
  public:
    Connection(PushHub& hub, tcp::socket socket)
        : hub_(hub), ws_(std::move(socket)), signInTimer_(ws_.get_executor()) {}

    ~Connection() { --hub_.open_; }

    // Cannot be part of the constructor, since shared_from_this needs an owning shared_ptr. The
    // timer starts before the handshake, so its time covers handshake and sign-in together.
    void Start() {
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.read_message_max(Protocol::MaxPushMessageBytes);
        signInTimer_.expires_after(SignInTime);
        signInTimer_.async_wait([self = shared_from_this()](beast::error_code error) {
            // Cancelling the timer brings an error here. The account is checked as well, because a
            // timer that ran out just before sign-in can no longer be cancelled.
            if (!error && !self->userId_) self->Close();
        });
        ws_.async_accept([self = shared_from_this()](beast::error_code error) {
            if (error) return;
            self->Read();
        });
    }

    // Called from any thread.
    void Send(std::string message) {
        asio::post(ws_.get_executor(), [self = shared_from_this(), message = std::move(message)]() mutable {
            if (self->closing_) return;
            if (self->queue_.size() >= MaxQueuedMessages) {
                self->Close();
                return;
            }
            self->queue_.push_back(std::move(message));
            // Beast allows one write at a time. A size of 1 means none is under way; with messages
            // 2 and 3 arriving during the write of 1, they only queue, and the handler in Write
            // sends them in turn.
            if (self->queue_.size() == 1) self->Write();
        });
    }

    // Runs once, as a stream must not be closed twice. It does not unsubscribe: the pending read
    // fails when the stream closes, and its handler calls Ended.
    void Close() {
        if (closing_) return;
        closing_ = true;
        signInTimer_.cancel();
        ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {});
    }

  private:
    void Read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) {
                self->Ended();
                return;
            }
            const std::string text = beast::buffers_to_string(self->buffer_.data());
            // async_read appends to the buffer, so a message left in it would run into the next
            // one.
            self->buffer_.consume(self->buffer_.size());
            // Messages after sign-in are ignored, but reading goes on, because that is how a
            // disconnect is noticed and how Beast handles ping and close frames.
            if (!self->userId_) self->SignIn(text);
            if (!self->closing_) self->Read();
        });
    }

    void SignIn(const std::string& text) {
        const DataValue message = Json::DeserializeData(text);
        const DataContainer* values = message.AsContainer();
        const DataValue* token = values ? values->Find(Protocol::TokenKey) : nullptr;
        const std::string* tokenText = token ? token->AsString() : nullptr;
        // A message without a text token never reaches the authenticator and is refused like an
        // unknown token. The call runs on the network thread, so the other connections wait for
        // it.
        const auto userId = tokenText ? hub_.authenticate_(*tokenText) : std::nullopt;
        if (!userId) {
            closing_ = true;
            signInTimer_.cancel();
            ws_.async_close(websocket::close_code::policy_error,
                            [self = shared_from_this()](beast::error_code) {});
            return;
        }
        userId_ = userId;
        signInTimer_.cancel();
        // An event pushed from another thread right after this is posted to the network thread,
        // which is still busy here, so it queues behind the ready message.
        hub_.Subscribe(*userId, shared_from_this());
        queue_.push_back(Json::Serialize(DataContainer{{std::string(Protocol::ReadyKey), true}}));
        if (queue_.size() == 1) Write();
    }

    void Write() {
        ws_.text(true);
        // The write uses the string in place. It stays at the front until the handler pops it, and
        // push_back on a deque does not move existing elements.
        ws_.async_write(asio::buffer(queue_.front()),
                        [self = shared_from_this()](beast::error_code error, std::size_t) {
                            if (error) {
                                self->Ended();
                                return;
                            }
                            self->queue_.pop_front();
                            if (!self->queue_.empty()) self->Write();
                        });
    }

    // A failed read and a failed write may both lead here; resetting the account makes the second
    // call harmless.
    void Ended() {
        closing_ = true;
        signInTimer_.cancel();
        if (userId_) hub_.Unsubscribe(*userId_, this);
        userId_.reset();
    }

    PushHub& hub_;
    websocket::stream<beast::tcp_stream> ws_;
    asio::steady_timer signInTimer_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    std::optional<std::int64_t> userId_;
    bool closing_ = false;
};

PushHub::PushHub(Authenticator authenticate)
    : authenticate_(std::move(authenticate)), io_(std::make_unique<Io>()) {}

PushHub::~PushHub() {
    Stop();
}

int PushHub::Start(const std::string& host, int port) {
    const tcp::endpoint endpoint(asio::ip::make_address(host), static_cast<unsigned short>(port));
    io_->acceptor.open(endpoint.protocol());
    io_->acceptor.set_option(asio::socket_base::reuse_address(true));
    io_->acceptor.bind(endpoint);
    io_->acceptor.listen();
    const int bound = io_->acceptor.local_endpoint().port();
    // The first accept must be pending before the thread starts, because run returns at once when
    // there is no work.
    Accept();
    thread_ = std::thread([this] { io_->context.run(); });
    return bound;
}

void PushHub::Stop() {
    // A second call finds no thread to join and does nothing, so the destructor may follow an
    // explicit Stop.
    if (!thread_.joinable()) return;
    io_->context.stop();
    thread_.join();
}

void PushHub::Accept() {
    io_->acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error) {
            // One failed accept must not end the listening; only an aborted one stops the chain.
            if (error != asio::error::operation_aborted) Accept();
            return;
        }
        if (open_ >= MaxConnections) {
            socket.close();
            Accept();
            return;
        }
        ++open_;
        std::make_shared<Connection>(*this, std::move(socket))->Start();
        Accept();
    });
}

void PushHub::Subscribe(std::int64_t userId, const std::shared_ptr<Connection>& connection) {
    std::lock_guard lock(mutex_);
    // An account may have several games connected, each with an entry of its own.
    subscribers_.emplace(userId, connection);
}

void PushHub::Unsubscribe(std::int64_t userId, const Connection* connection) {
    std::lock_guard lock(mutex_);
    auto [first, last] = subscribers_.equal_range(userId);
    for (auto it = first; it != last;) {
        const auto held = it->second.lock();
        if (!held || held.get() == connection)
            it = subscribers_.erase(it);
        else
            ++it;
    }
}

std::size_t PushHub::ConnectionsOf(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    auto [first, last] = subscribers_.equal_range(userId);
    for (auto it = first; it != last; ++it)
        if (!it->second.expired()) ++count;
    return count;
}

void PushHub::Push(std::int64_t userId, std::string_view eventId,
                   const std::map<std::string, std::string>& payload) {
    DataContainer values;
    for (const auto& [key, value] : payload) values.Add(key, value);
    const std::string message =
        Json::Serialize(DataContainer{{std::string(Protocol::EventIdKey), eventId},
                                      {std::string(Protocol::PayloadKey), std::move(values)}});
    // Sending happens after the lock is released, and the shared pointers keep the connections
    // alive until then. An account without connections simply gets nothing.
    std::vector<std::shared_ptr<Connection>> targets;
    {
        std::lock_guard lock(mutex_);
        auto [first, last] = subscribers_.equal_range(userId);
        for (auto it = first; it != last; ++it)
            if (auto connection = it->second.lock()) targets.push_back(std::move(connection));
    }
    for (const auto& connection : targets) connection->Send(message);
}

}  // namespace Tremvoll::Kestrune::Backend
