/*
 * Talks to the service over HTTP for calls and over a WebSocket for pushed events, both on one io
 * thread that the client owns. Requests are handed to that thread, wait in a queue and go out one
 * at a time over a kept connection; their outcomes go back to the main thread through the post
 * function. After a successful Initialize the push channel is opened, and reopened with growing
 * pauses whenever it breaks. Token and user id are shared between the threads under a mutex.
 */
#include "online/NetworkBackendClient.h"
// Boost 1.74 uses std::exchange without including its header.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include "core/Json.h"
#include "online/BackendProtocol.h"

namespace Tremvoll::Kestrune::Online {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
namespace Protocol = BackendProtocol;

namespace {

// Limits the connecting of both the HTTP connection and the WebSocket.
constexpr auto ConnectTime = std::chrono::seconds(10);
// One deadline for sending a request and reading its whole answer together, not for each of the
// two.
constexpr auto CallTime = std::chrono::seconds(60);
// Upper bound of the doubling pause between attempts to open the push channel.
constexpr int LongestPushRetrySeconds = 30;

struct Reply {
    // 0: no answer came (the error says why).
    int Status = 0;
    // The raw text of the answer, for success and error statuses alike; it stays empty when Status
    // is 0.
    std::string Body;
    std::string Error;
};

// Text that is not JSON, or JSON that is no object, gives an empty container. Callers then find
// their keys missing and take the same path as for an incomplete answer.
DataContainer ParseObject(const std::string& text) {
    try {
        const DataValue value = Json::Parse(text);
        if (const DataContainer* values = value.AsContainer()) return *values;
    } catch (const std::exception&) {
    }
    return {};
}

}  // namespace

// Shared, because actions waiting on the main thread may outlive the client and still need the
// alive flag. Those actions hold it strongly. Handlers of the io thread hold it weakly or as a
// plain pointer: they are stored inside this object, and a strong reference there would keep it
// alive forever.
struct NetworkBackendClient::Impl {
    struct Request {
        http::verb Verb = http::verb::post;
        std::string Path;
        std::string Body;
        // Runs on the io thread, once the request has left the queue.
        std::function<void(Reply)> Done;
    };

    Impl(std::string host, int port, std::string token, MainThreadPost post)
        : host_(std::move(host)), port_(port), token_(std::move(token)), post_(std::move(post)) {}

    // Declared first: destroyed last, after every socket on it.
    asio::io_context io_;
    // Keeps run() from returning while there is nothing to do; without it the io thread could end
    // before the first call.
    asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
    std::thread thread_;
    const std::string host_;
    const int port_;
    // Guards the token and the user id below, which the io thread writes when a guest is made and
    // other threads read.
    mutable std::mutex mutex_;
    std::string token_;
    std::optional<std::int64_t> userId_;
    MainThreadPost post_;
    std::atomic<bool> alive_{true};
    // Main thread only.
    PushHandler pushHandler_;
    std::function<void(bool)> connectivityHandler_;

    // The io thread's own.
    tcp::resolver resolver_{io_};
    beast::tcp_stream http_{io_};
    bool connected_ = false;
    // An answer has already come over the present connection, so a failure now may just mean that
    // the service closed it while idle.
    bool reused_ = false;
    // The request at the front has had its second attempt; Next() clears this for each new
    // request.
    bool retried_ = false;
    bool busy_ = false;
    // The front is the request under way and stays here until Finish(), so that a retry can send
    // it again.
    std::deque<Request> queue_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    // A parser reads a single message, so Send() makes a new one for each attempt.
    std::optional<http::response_parser<http::string_body>> response_;

    // Made anew for each attempt to connect, since a WebSocket stream that broke is not opened
    // again.
    std::optional<websocket::stream<beast::tcp_stream>> ws_;
    beast::flat_buffer wsBuffer_;
    // A member because the asynchronous write only refers to the text, which has to live until the
    // write is done.
    std::string signIn_;
    asio::steady_timer retry_{io_};
    int backoffSeconds_ = 1;
    // The state last told to the main thread, so that just changes are reported.
    bool pushUp_ = false;

    std::string Token() const {
        std::lock_guard lock(mutex_);
        return token_;
    }

    // Hands an action to the main thread; it does not run once the client is gone.
    void ToMain(const std::shared_ptr<Impl>& self, std::function<void()> action) {
        // The flag is read when the action runs, not when it is posted: the client may be
        // destroyed while the action waits.
        post_([self, action = std::move(action)] {
            if (self->alive_) action();
        });
    }

    // May be called from any thread; the queue itself is touched on the io thread, so it needs no
    // lock. A busy connection picks the request up from Finish().
    void Enqueue(Request request) {
        asio::post(io_, [this, request = std::move(request)]() mutable {
            queue_.push_back(std::move(request));
            if (!busy_) Next();
        });
    }

    void Next() {
        if (queue_.empty()) {
            busy_ = false;
            return;
        }
        busy_ = true;
        retried_ = false;
        if (connected_)
            Send();
        else
            Connect();
    }

    void Connect() {
        resolver_.async_resolve(host_, std::to_string(port_),
                                [this](beast::error_code error, tcp::resolver::results_type results) {
                                    if (error) return Finish({0, {}, error.message()});
                                    http_.expires_after(ConnectTime);
                                    http_.async_connect(results, [this](beast::error_code error,
                                                                        const tcp::endpoint&) {
                                        if (error) return Finish({0, {}, error.message()});
                                        // Without it every call on the kept connection waits for the
                                        // peer's delayed acknowledgement.
                                        http_.socket().set_option(tcp::no_delay(true));
                                        // The connection is new: a failure before its first answer
                                        // is final and not taken for a stale connection.
                                        connected_ = true;
                                        reused_ = false;
                                        Send();
                                    });
                                });
    }

    void Send() {
        const Request& current = queue_.front();
        request_ = {};
        request_.method(current.Verb);
        request_.target(current.Path);
        request_.version(11);
        request_.set(http::field::host, host_);
        request_.set(http::field::content_type, "application/json");
        // The token is read on sending, not on queuing, so a call queued behind a guest sign-up
        // already carries the new token. The sign-up itself has none and goes out without the
        // header.
        if (const std::string token = Token(); !token.empty())
            request_.set(http::field::authorization, std::string(Protocol::BearerPrefix) + token);
        request_.keep_alive(true);
        request_.body() = current.Body;
        // Sets the length header from the body, so it has to come after the body is assigned.
        request_.prepare_payload();
        response_.emplace();
        // A longer answer ends the read with an error instead of filling memory; the limit is 32
        // MB.
        response_->body_limit(Protocol::MaxRequestBytes);
        http_.expires_after(CallTime);
        http::async_write(http_, request_, [this](beast::error_code error, std::size_t) {
            if (error) return Broken(error);
            http::async_read(http_, buffer_, *response_, [this](beast::error_code error, std::size_t) {
                if (error) return Broken(error);
                auto& response = response_->get();
                Reply reply{static_cast<int>(response.result_int()), std::move(response.body()), {}};
                const bool keep = response.keep_alive();
                reused_ = true;
                // Closed before Finish(), which starts the next request at once and would
                // otherwise send it on a connection the service is giving up.
                if (!keep) Close();
                Finish(std::move(reply));
            });
        });
    }

    // A kept connection the service closed while idle fails the next call at once: try that call once
    // more on a new connection.
    void Broken(beast::error_code error) {
        // For example, the second call on a kept connection fails: reused_ is true and retried_
        // false, so it connects again. If that attempt fails too, retried_ is true and the caller
        // gets the error.
        const bool stale = reused_ && !retried_;
        Close();
        if (stale) {
            retried_ = true;
            return Connect();
        }
        Finish({0, {}, error.message()});
    }

    void Close() {
        beast::error_code ignored;
        http_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        http_.close();
        // Bytes left from the old connection would otherwise be read as the start of the next
        // answer.
        buffer_.clear();
        connected_ = false;
    }

    // Needs a request at the front. Its Done runs before the next request is sent, which is how a
    // guest's token is in place for the calls queued behind the sign-up.
    void Finish(Reply reply) {
        Request done = std::move(queue_.front());
        queue_.pop_front();
        done.Done(std::move(reply));
        Next();
    }

    // Pushed events: ask where the WebSocket listens, sign in on it, read until it breaks, then again.
    void StartPush(const std::shared_ptr<Impl>& self) {
        std::weak_ptr<Impl> weak = self;
        // The question for the port takes its turn in the same queue as the calls.
        Enqueue({http::verb::get, std::string(Protocol::InfoPath), {}, [this, weak](Reply reply) {
                     const auto self = weak.lock();
                     if (!self) return;
                     const DataContainer body = ParseObject(reply.Body);
                     const DataValue* port = body.Find(Protocol::PushPortKey);
                     // An error status, no answer and an answer without a whole number as port are
                     // treated alike: wait and ask again.
                     if (reply.Status != 200 || port == nullptr || port->AsInteger() == nullptr)
                         return RetryPush(self);
                     ConnectPush(self, static_cast<int>(*port->AsInteger()));
                 }});
    }

    void ConnectPush(const std::shared_ptr<Impl>& self, int port) {
        std::weak_ptr<Impl> weak = self;
        // Replaces the stream of the previous attempt and drops its connection.
        ws_.emplace(io_);
        resolver_.async_resolve(host_, std::to_string(port), [this, weak, port](beast::error_code error,
                                                                               tcp::resolver::results_type
                                                                                   results) {
            const auto self = weak.lock();
            if (!self) return;
            if (error) return PushBroken(self);
            beast::get_lowest_layer(*ws_).expires_after(ConnectTime);
            beast::get_lowest_layer(*ws_).async_connect(results, [this, weak, port](beast::error_code error,
                                                                                    const tcp::endpoint&) {
                const auto self = weak.lock();
                if (!self) return;
                if (error) return PushBroken(self);
                beast::get_lowest_layer(*ws_).socket().set_option(tcp::no_delay(true));
                // Ends the connect limit on the TCP layer; from here on the WebSocket stream keeps
                // its own time limits, and the two must not run together.
                beast::get_lowest_layer(*ws_).expires_never();
                ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
                // A message above 4096 bytes fails the read, which counts as a broken channel.
                ws_->read_message_max(Protocol::MaxPushMessageBytes);
                ws_->async_handshake(host_ + ":" + std::to_string(port), "/", [this, weak](beast::error_code error) {
                    const auto self = weak.lock();
                    if (!self) return;
                    if (error) return PushBroken(self);
                    signIn_ = Json::Serialize(DataContainer{{std::string(Protocol::TokenKey), Token()}});
                    ws_->text(true);
                    ws_->async_write(asio::buffer(signIn_), [this, weak](beast::error_code error, std::size_t) {
                        const auto self = weak.lock();
                        if (!self) return;
                        if (error) return PushBroken(self);
                        // The channel is not reported as up yet; that waits for the service's
                        // Ready message.
                        ReadPush(self);
                    });
                });
            });
        });
    }

    // Reads one message and then calls itself from the handler, so there is never more than one
    // read pending on the stream.
    void ReadPush(const std::shared_ptr<Impl>& self) {
        std::weak_ptr<Impl> weak = self;
        ws_->async_read(wsBuffer_, [this, weak](beast::error_code error, std::size_t) {
            const auto self = weak.lock();
            if (!self) return;
            if (error) return PushBroken(self);
            const DataContainer message = ParseObject(beast::buffers_to_string(wsBuffer_.data()));
            // Reading appends to the buffer, so without this the next message would be joined to
            // this one and no longer parse.
            wsBuffer_.consume(wsBuffer_.size());
            if (message.Find(Protocol::ReadyKey) != nullptr) {
                // The pause is reset here and not on connecting, so a service that accepts
                // connections but never confirms the sign-in is still asked at growing intervals.
                backoffSeconds_ = 1;
                SetPushUp(self, true);
            }
            const DataValue* id = message.Find(Protocol::EventIdKey);
            const DataValue* payload = message.Find(Protocol::PayloadKey);
            // A message without a text id or an object as payload is passed over, and reading goes
            // on.
            if (id && id->AsString() && payload && payload->AsContainer()) {
                EventArgDictionary args;
                // Payload values that are not text are left out of the event.
                for (const auto& [key, value] : *payload->AsContainer())
                    if (const std::string* text = value.AsString()) args.Add(key, *text);
                ToMain(self, [self, eventId = *id->AsString(), args = std::move(args)] {
                    // The handler is looked up on the main thread when the event is delivered, so
                    // a handler replaced in the meantime gets it.
                    if (self->pushHandler_) self->pushHandler_(eventId, args);
                });
            }
            ReadPush(self);
        });
    }

    // The common end of each failed step once the port is known. The loss is reported just when
    // the channel had been up, so repeated failed attempts stay silent.
    void PushBroken(const std::shared_ptr<Impl>& self) {
        SetPushUp(self, false);
        RetryPush(self);
    }

    void RetryPush(const std::shared_ptr<Impl>& self) {
        std::weak_ptr<Impl> weak = self;
        // The present pause is used first and doubled afterwards: 1, 2, 4, 8 and 16 seconds, then
        // 30, since 32 is above the limit.
        retry_.expires_after(std::chrono::seconds(backoffSeconds_));
        backoffSeconds_ = std::min(backoffSeconds_ * 2, LongestPushRetrySeconds);
        retry_.async_wait([this, weak](beast::error_code error) {
            const auto self = weak.lock();
            // A wait that was cancelled arrives with an error and must not start another attempt.
            if (!self || error) return;
            StartPush(self);
        });
    }

    // Moves the start of the push channel to the io thread, which owns its state.
    void StartPushFromMain(const std::shared_ptr<Impl>& self) {
        std::weak_ptr<Impl> weak = self;
        asio::post(io_, [this, weak] {
            if (const auto self = weak.lock()) StartPush(self);
        });
    }

    void SetPushUp(const std::shared_ptr<Impl>& self, bool up) {
        if (pushUp_ == up) return;
        pushUp_ = up;
        ToMain(self, [self, up] {
            if (self->connectivityHandler_) self->connectivityHandler_(up);
        });
    }
};

NetworkBackendClient::NetworkBackendClient(std::string host, int port, std::string token, MainThreadPost post)
    : impl_(std::make_shared<Impl>(std::move(host), port, std::move(token), std::move(post))) {
    // A plain pointer is enough, because the destructor joins the thread before it lets go of the
    // object. The thread starts once the object is complete.
    impl_->thread_ = std::thread([impl = impl_.get()] { impl->io_.run(); });
}

NetworkBackendClient::~NetworkBackendClient() {
    // The order matters: first the flag, so actions already posted to the main thread do nothing;
    // then the stop, so run() returns; then the join, after which the io thread's queue may be
    // touched from here. Requests still queued are dropped without a callback.
    impl_->alive_ = false;
    impl_->io_.stop();
    impl_->thread_.join();
    impl_->queue_.clear();
}

namespace {

// The failure of a call that got an answer with an error status, or none at all.
BackendFailure FailureOf(const Reply& reply) {
    // Without an answer there is no code, so MapException reports the connection's error text.
    if (reply.Status == 0) return {{}, reply.Error};
    const DataContainer body = ParseObject(reply.Body);
    BackendFailure failure;
    if (const DataValue* code = body.Find(Protocol::ErrorCodeKey); code && code->AsString())
        failure.Code = *code->AsString();
    if (const DataValue* message = body.Find(Protocol::MessageKey); message && message->AsString())
        failure.Message = *message->AsString();
    // An answer such as 502 with a body that is no JSON object gives "HTTP 502" and an empty code.
    if (failure.Message.empty()) failure.Message = "HTTP " + std::to_string(reply.Status);
    return failure;
}

}  // namespace

// With a token there is nothing to ask the service, and the success is still posted so that it
// never runs inside this call. Without one a guest account is requested first. Both ways start the
// push channel just before the success is reported.
void NetworkBackendClient::Initialize(std::function<void(const std::string& token)> onSuccess, Failure onFailure) {
    const auto impl = impl_;
    if (!impl->Token().empty()) {
        impl->post_([impl, onSuccess = std::move(onSuccess)] {
            // This action is posted directly and not through ToMain(), so it checks the flag
            // itself.
            if (!impl->alive_) return;
            impl->StartPushFromMain(impl);
            onSuccess(impl->Token());
        });
        return;
    }
    impl->Enqueue({http::verb::post, std::string(Protocol::GuestPath), "{}",
                   [weak = std::weak_ptr<Impl>(impl), onSuccess = std::move(onSuccess),
                    onFailure = std::move(onFailure)](Reply reply) {
                       const auto impl = weak.lock();
                       if (!impl) return;
                       const DataContainer body = ParseObject(reply.Body);
                       const DataValue* token = body.Find(Protocol::TokenKey);
                       const DataValue* user = body.Find(Protocol::UserIdKey);
                       const bool ok = reply.Status == 200 && token && token->AsString() && user &&
                                       user->AsInteger();
                       // Stored on the io thread before the main thread hears of it, so the
                       // success callback already finds the user id. The lock ends with this
                       // block, before anything is posted.
                       if (ok) {
                           std::lock_guard lock(impl->mutex_);
                           impl->token_ = *token->AsString();
                           impl->userId_ = *user->AsInteger();
                       }
                       impl->ToMain(impl, [impl, ok, reply, onSuccess, onFailure] {
                           // Status 200 without a usable token and user id is turned into a reply
                           // of status 0, so that FailureOf gives this message instead of "HTTP
                           // 200".
                           if (!ok) return onFailure(FailureOf(reply.Status == 200 ? Reply{0, {}, "malformed answer"}
                                                                                  : reply));
                           impl->StartPushFromMain(impl);
                           onSuccess(impl->Token());
                       });
                   }});
}

void NetworkBackendClient::Call(std::string_view route, DataList args, Success onSuccess, Failure onFailure) {
    const auto impl = impl_;
    // Serialized on the calling thread, so the io thread receives finished text and shares no
    // values with the caller.
    std::string body = Json::Serialize(DataContainer{{std::string(Protocol::ArgsKey), DataValue(std::move(args))}});
    impl->Enqueue({http::verb::post, std::string(Protocol::CallPath) + std::string(route), std::move(body),
                   [weak = std::weak_ptr<Impl>(impl), onSuccess = std::move(onSuccess),
                    onFailure = std::move(onFailure)](Reply reply) {
                       const auto impl = weak.lock();
                       if (!impl) return;
                       // The answer is parsed on the main thread, so a large one takes its time
                       // there.
                       impl->ToMain(impl, [reply = std::move(reply), onSuccess, onFailure] {
                           if (reply.Status != 200) return onFailure(FailureOf(reply));
                           DataContainer body = ParseObject(reply.Body);
                           const DataValue* result = body.Find(Protocol::ResultKey);
                           // Even a call with nothing to return needs the Result key in its
                           // answer, or it counts as failed.
                           if (result == nullptr) return onFailure({{}, "malformed answer"});
                           BackendAnswer answer{*result, {}};
                           // A token that comes with the answer is just handed to the caller. This
                           // client goes on with its own; the new session gets a client made with
                           // the new token.
                           if (const DataValue* token = body.Find(Protocol::TokenKey); token && token->AsString())
                               answer.IssuedToken = *token->AsString();
                           onSuccess(std::move(answer));
                       });
                   }});
}

// Tells the service and nothing more: the token and the push channel of this client stay until it
// is destroyed.
void NetworkBackendClient::Logout(std::function<void()> onSuccess, Failure onFailure) {
    const auto impl = impl_;
    impl->Enqueue({http::verb::post, std::string(Protocol::LogoutPath), "{}",
                   [weak = std::weak_ptr<Impl>(impl), onSuccess = std::move(onSuccess),
                    onFailure = std::move(onFailure)](Reply reply) {
                       const auto impl = weak.lock();
                       if (!impl) return;
                       impl->ToMain(impl, [reply = std::move(reply), onSuccess, onFailure] {
                           if (reply.Status != 200) return onFailure(FailureOf(reply));
                           onSuccess();
                       });
                   }});
}

// Call this on the main thread: events read the handler there, and no lock protects it.
void NetworkBackendClient::SetPushHandler(PushHandler handler) {
    impl_->pushHandler_ = std::move(handler);
}

// Also for the main thread. The handler hears of later changes; the state at the moment it is set
// is not reported.
void NetworkBackendClient::SetConnectivityHandler(std::function<void(bool connected)> handler) {
    impl_->connectivityHandler_ = std::move(handler);
}

// Empty until a guest was made, and it stays empty for a session opened with an existing token.
std::optional<std::int64_t> NetworkBackendClient::UserId() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->userId_;
}

}  // namespace Tremvoll::Kestrune::Online
