/*
 * Serves the backend's routes over HTTP. Run accepts sockets, and each admitted one gets a
 * Connection that goes round a fixed cycle: read the header, look up the session, read the body,
 * handle the request, write the answer. A request is judged from its header as far as possible, so
 * a refused one never has its body parsed. Socket work stays on the connection's strand, while
 * service calls go to a worker pool whose results are posted back to that strand. Bind must
 * succeed before Run, which blocks until Stop.
 */
#include "server/HttpFrontend.h"
// Boost 1.74 uses std::exchange without including its header.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <array>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include "core/Json.h"
#include "core/Log.h"
#include "online/BackendExceptionReason.h"
#include "online/BackendProtocol.h"
#include "online/BackendRoute.h"
#include "server/BackendError.h"
#include "server/BackendService.h"

namespace Tremvoll::Kestrune::Backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
namespace Protocol = Online::BackendProtocol;
namespace Reason = Online::BackendExceptionReason;
namespace Routes = Online::BackendRoutes;

namespace {

// Built as `{status, body}` it keeps the connection open, so a refusal sent before the body was
// read has to clear KeepOpen itself.
struct Reply {
    int Status = 200;
    std::string Body;
    // False when the request's body was left unread: the connection cannot carry another request.
    bool KeepOpen = true;
};

Reply Answer(int status, const DataContainer& body) {
    return {status, Json::Serialize(body)};
}

Reply ErrorReply(const BackendError& error) {
    return Answer(error.Status(), DataContainer{{std::string(Protocol::ErrorCodeKey), error.Code()},
                                                {std::string(Protocol::MessageKey), std::string(error.what())}});
}

// A missing header, another scheme or a bare prefix all give an empty token, which later counts as
// no token at all rather than as a bad one.
std::string BearerToken(std::string_view header) {
    if (header.rfind(Protocol::BearerPrefix, 0) != 0) return {};
    return std::string(header.substr(Protocol::BearerPrefix.size()));
}

// What a request asks for, known from its request line alone.
enum class TargetKind { Unknown, Guest, Logout, Info, Call };

// Route is set only when Kind is Call, so check the kind before following the pointer.
struct Target {
    TargetKind Kind = TargetKind::Unknown;
    const Online::BackendRoute* Route = nullptr;
};

// One to 64 ASCII letters; anything else is turned away before the route lookup.
bool IsRouteName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// Method and path must both match, so a known path with the wrong method is Unknown, just like a
// path that does not exist. Call routes are matched by prefix, and the rest of the path must name
// a route.
Target Classify(http::verb method, std::string_view path) {
    using Kind = TargetKind;
    if (method == http::verb::post && path == Protocol::GuestPath) return {Kind::Guest};
    if (method == http::verb::post && path == Protocol::LogoutPath) return {Kind::Logout};
    if (method == http::verb::get && path == Protocol::InfoPath) return {Kind::Info};
    if (method == http::verb::post && path.rfind(Protocol::CallPath, 0) == 0) {
        const std::string_view name = path.substr(Protocol::CallPath.size());
        if (!IsRouteName(name)) return {};
        const Online::BackendRoute* route = Routes::Find(name);
        return route ? Target{Kind::Call, route} : Target{};
    }
    return {};
}

// A JSON string escapes the quotes and backslashes of the saved game it carries.
constexpr std::size_t Escaped(std::size_t bytes) {
    // Allows growth by half plus 16 KiB for the surrounding JSON: 1000 bytes give 1000 + 500 +
    // 16384 = 17884.
    return bytes + bytes / 2 + 16 * 1024;
}

// Runs a handler and turns every failure into an answer: a refusal with its code, anything else as
// "UNSPECIFIED" without inner details.
template <class Work>
Reply Guarded(std::string_view path, Work&& work) {
    try {
        return work();
    } catch (const BackendError& error) {
        return ErrorReply(error);
    } catch (const DataFormatError&) {
        return ErrorReply(BackendError(Reason::Unspecified, 400, "malformed request"));
    } catch (const std::exception& error) {
        // The inner message goes to the log only; the caller reads "internal error".
        Log().error("backend: {} failed: {}", path, error.what());
        return ErrorReply(BackendError(Reason::Unspecified, 500, "internal error"));
    }
}

}  // namespace

// Open connections per address; shared with the connections, which may end after the frontend stopped.
struct ConnectionGate {
    // Guards both counters: connections enter from the accept handler and leave from whichever
    // thread drops the last reference.
    std::mutex Mutex;
    std::map<std::string, std::size_t> PerAddress;
    std::size_t Total = 0;

    // Counts the connection only if both limits have room. Every true must be matched by one Leave
    // for the same address.
    bool Enter(const std::string& address, const FrontendLimits& limits) {
        std::lock_guard lock(Mutex);
        std::size_t& count = PerAddress[address];
        if (Total >= limits.MaxConnections || count >= limits.MaxConnectionsPerAddress) {
            // The lookup above has already inserted a zero entry for a new address; without this,
            // refused addresses would pile up in the map.
            if (count == 0) PerAddress.erase(address);
            return false;
        }
        ++count;
        ++Total;
        return true;
    }

    // An address with two connections goes from 2 to 1 and keeps its entry; the next Leave erases
    // it. An unknown address changes nothing, so Total stays the sum of the entries.
    void Leave(const std::string& address) {
        std::lock_guard lock(Mutex);
        const auto entry = PerAddress.find(address);
        if (entry == PerAddress.end()) return;
        if (--entry->second == 0) PerAddress.erase(entry);
        --Total;
    }
};

// The order of the members matters. They are destroyed from the last to the first, so the workers
// and the acceptor go before the context they use.
struct HttpFrontend::Io {
    std::shared_ptr<ConnectionGate> Gate = std::make_shared<ConnectionGate>();
    asio::io_context Context;
    tcp::acceptor Acceptor{Context};
    asio::thread_pool Workers;

    explicit Io(unsigned workers) : Workers(workers) {}
};

// One client socket and its requests, one after another. Each pending handler or worker job holds
// a shared pointer to the connection, which therefore lives exactly as long as something is under
// way. Only one step is pending at a time, so the fields need no lock although workers read them
// too.
class HttpFrontend::Connection : public std::enable_shared_from_this<Connection> {
  public:
    Connection(HttpFrontend& front, tcp::socket socket, std::string address)
        : front_(front), gate_(front.io_->Gate), stream_(std::move(socket)), address_(std::move(address)) {}

    // Gives back the place that Run took with Enter; construct a connection only after Enter
    // returned true for the same address.
    ~Connection() { gate_->Leave(address_); }

    void Start() { ReadHeader(); }

  private:
    const FrontendLimits& Limits() const { return front_.limits_; }

    void ReadHeader() {
        // A parser reads a single message, so each request needs a new one. The buffer is not
        // cleared, because it may already hold the start of the next request.
        header_.emplace();
        header_->header_limit(static_cast<std::uint32_t>(Limits().HeaderBytes));
        // The body's size is judged once the route is known.
        header_->body_limit(std::numeric_limits<std::uint64_t>::max());
        body_.reset();
        buffer_.max_size(Limits().HeaderBytes + Escaped(Protocol::MaxStatsBytes));
        // The first request must arrive within the header deadline; later ones may use the idle
        // deadline, which also covers the pause between requests.
        stream_.expires_after(served_ == 0 ? Limits().HeaderDeadline : Limits().IdleDeadline);
        http::async_read_header(stream_, buffer_, *header_,
                                [self = shared_from_this()](beast::error_code error, std::size_t) {
                                    if (error) return self->Close();
                                    self->OnHeader();
                                });
    }

    void OnHeader() {
        const auto& request = header_->get();
        version_ = request.version();
        keepAlive_ = request.keep_alive();
        const std::string_view path(request.target().data(), request.target().size());
        // The query is cut off: "/a?b=1" becomes "/a", and a path without '?' stays whole.
        path_ = std::string(path.substr(0, path.find('?')));
        target_ = Classify(request.method(), path_);
        // The request's body is still unread here, so the connection is given up after the 404.
        if (target_.Kind == TargetKind::Unknown)
            return Refuse({404, {}, false});
        const auto authorization = request[http::field::authorization];
        // Set anew for each request, so a token never carries over from an earlier request on the
        // same connection.
        token_ = BearerToken(std::string_view(authorization.data(), authorization.size()));
        // Deadlines cover socket work only; waiting for a worker is not counted.
        stream_.expires_never();
        if (token_.empty()) return OnAuthenticated(std::nullopt);
        // The session lookup reads the store: off the connection's thread.
        asio::post(front_.io_->Workers, [self = shared_from_this()] {
            auto caller = self->front_.service_.Authenticate(self->token_);
            asio::post(self->stream_.get_executor(), [self, caller] { self->OnAuthenticated(caller); });
        });
    }

    // Back on the strand, decides whether the body is worth reading. A token that was sent but
    // does not hold is refused even on a public route. Without a token, guest creation, the info
    // path and public calls go on, while logout and other calls get 401.
    void OnAuthenticated(std::optional<std::int64_t> caller) {
        caller_ = caller;
        const bool refused =
            (!token_.empty() && !caller) ||
            (target_.Kind == TargetKind::Logout && !caller) ||
            (target_.Kind == TargetKind::Call && !caller && !target_.Route->Public);
        if (refused)
            return Refuse(ErrorReplyClosing(BackendError(Reason::BuiltInAccountCredentialsInvalid, 401)));
        // A declared length is judged before any of the body is read. A chunked body declares none
        // and is held to the limit set on the parser below.
        const auto length = header_->content_length();
        if (length && *length > front_.BodyLimit(path_))
            return Refuse(ErrorReplyClosing(BackendError(Reason::Unspecified, 413, "request too large")));
        // The new parser takes over the header already read and continues with the body. Its limit
        // must be set here because ReadHeader lifted it.
        body_.emplace(std::move(*header_));
        header_.reset();
        body_->body_limit(front_.BodyLimit(path_));
        stream_.expires_after(Limits().BodyDeadline);
        http::async_read(stream_, buffer_, *body_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error == http::error::body_limit)
                return self->Refuse(
                    ErrorReplyClosing(BackendError(Reason::Unspecified, 413, "request too large")));
            if (error) return self->Close();
            self->OnBody();
        });
    }

    // The worker may use the body by reference: `self` keeps the connection alive, and body_ is
    // not reset before the next ReadHeader. The answer is posted back because the stream may be
    // used only on its strand.
    void OnBody() {
        stream_.expires_never();
        asio::post(front_.io_->Workers, [self = shared_from_this()] {
            Reply reply = self->Handle(self->body_->get().body());
            asio::post(self->stream_.get_executor(),
                       [self, reply = std::move(reply)]() mutable { self->Write(std::move(reply)); });
        });
    }

    // Runs on a worker thread. Everything happens inside Guarded, so a refusal thrown by the
    // service becomes an ordinary reply and the connection can go on.
    Reply Handle(const std::string& body) {
        BackendService& service = front_.service_;
        return Guarded(path_, [&]() -> Reply {
            switch (target_.Kind) {
                case TargetKind::Guest: {
                    const SessionInfo session = service.CreateGuest(address_);
                    return Answer(200, DataContainer{{std::string(Protocol::TokenKey), session.Token},
                                                     {std::string(Protocol::UserIdKey), session.UserId}});
                }
                case TargetKind::Logout:
                    service.Logout(token_);
                    return Answer(200, DataContainer{{std::string(Protocol::ResultKey), nullptr}});
                case TargetKind::Info:
                    return Answer(200, DataContainer{{std::string(Protocol::PushPortKey), front_.pushPort_}});
                case TargetKind::Call:
                    return Call(body);
                // OnHeader has already answered unknown targets; this case only completes the
                // switch.
                case TargetKind::Unknown:
                    break;
            }
            return {404, {}};
        });
    }

    // The body must be a JSON object whose arguments entry is a list; otherwise the answer is 400
    // and the service is not called. The route is never null here, since Classify gives Call only
    // together with a route.
    Reply Call(const std::string& body) {
        const DataValue parsed = Json::Parse(body);
        const DataContainer* values = parsed.AsContainer();
        const DataValue* args = values ? values->Find(Protocol::ArgsKey) : nullptr;
        if (args == nullptr || args->AsList() == nullptr)
            throw BackendError(Reason::Unspecified, 400, "malformed request");
        std::string issued;
        DataValue result =
            front_.service_.Call(caller_, target_.Route->Name, *args->AsList(), &issued, address_);
        DataContainer answer{{std::string(Protocol::ResultKey), std::move(result)}};
        // Present only when the call issued a new session, so other answers carry the result
        // alone.
        if (!issued.empty()) answer.Add(std::string(Protocol::TokenKey), issued);
        return Answer(200, answer);
    }

    // For refusals made before the body was read to its end: what is left of it would otherwise be
    // taken for the next request.
    static Reply ErrorReplyClosing(const BackendError& error) {
        Reply reply = ErrorReply(error);
        reply.KeepOpen = false;
        return reply;
    }

    void Refuse(Reply reply) { Write(std::move(reply)); }

    void Write(Reply reply) {
        // Paths and statuses only: bodies hold passwords, codes and tokens.
        Log().info("backend: {} -> {}", path_, reply.Status);
        // Counted before the check, so this answer is included: with a limit of 100, the 99th
        // answer keeps the connection and the 100th closes it.
        ++served_;
        const bool keep = reply.KeepOpen && keepAlive_ && served_ < Limits().MaxRequestsPerConnection;
        // Shared with the completion handler, because the response must outlive the asynchronous
        // write.
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(reply.Status), version_);
        response->set(http::field::content_type, "application/json");
        response->keep_alive(keep);
        response->body() = std::move(reply.Body);
        // Sets the length header from the body, so it has to follow the body's assignment.
        response->prepare_payload();
        stream_.expires_after(Limits().WriteDeadline);
        http::async_write(stream_, *response, [self = shared_from_this(), response, keep,
                                               unread = !reply.KeepOpen](beast::error_code error, std::size_t) {
            if (error) return self->Close();
            // Tested before `keep`, which is false as well when the body was left unread; the
            // other order would skip the drain.
            if (unread) return self->Drain();
            if (!keep) return self->Close();
            self->ReadHeader();
        });
    }

    // Closing with a body still arriving would reset the connection before the caller reads the refusal:
    // stop sending, then read and drop what still comes for a short while.
    void Drain() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        // Set once for the whole drain and not renewed for each read, so a caller who keeps
        // sending cannot hold the connection open.
        stream_.expires_after(Limits().IdleDeadline);
        DrainSome();
    }

    // Reads over the same small array again and again until the peer finishes, the deadline passes
    // or the socket fails; each of these arrives as an error and closes the connection.
    void DrainSome() {
        stream_.async_read_some(asio::buffer(drain_), [self = shared_from_this()](beast::error_code error,
                                                                                  std::size_t) {
            if (error) return self->Close();
            self->DrainSome();
        });
    }

    // Errors are ignored because the peer may already be gone. No new operation starts afterwards,
    // so the last handler's reference ends and the destructor frees the place in the gate.
    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    HttpFrontend& front_;
    // An own share, so that the destructor can still call Leave while the frontend's Io is being
    // destroyed.
    std::shared_ptr<ConnectionGate> gate_;
    beast::tcp_stream stream_;
    std::string address_;
    beast::flat_buffer buffer_;
    std::array<char, 4096> drain_{};
    // A request moves from this parser to body_ once it may send its body; ReadHeader starts over
    // here.
    std::optional<http::request_parser<http::empty_body>> header_;
    std::optional<http::request_parser<http::string_body>> body_;
    std::string path_;
    Target target_;
    std::string token_;
    std::optional<std::int64_t> caller_;
    // Beast writes HTTP/1.1 as 11.
    unsigned version_ = 11;
    bool keepAlive_ = false;
    unsigned served_ = 0;
};

// Zero workers selects twice the hardware threads, but at least four: 8 threads give 16 workers,
// and 1, or an unknown count reported as 0, gives 4.
HttpFrontend::HttpFrontend(BackendService& service, int pushPort, FrontendLimits limits)
    : service_(service),
      pushPort_(pushPort),
      limits_(limits),
      io_(std::make_unique<Io>(limits.Workers ? limits.Workers
                                              : std::max(4u, 2 * std::thread::hardware_concurrency()))) {}

// Joining waits for jobs that still use this object and the service. Run must have returned
// before, as it works on io_ too.
HttpFrontend::~HttpFrontend() {
    Stop();
    io_->Workers.join();
}

// Only the routes that carry game states, metadata or statistics get more than the small limit.
// Raising one of those protocol sizes raises its limit here as well.
std::size_t HttpFrontend::BodyLimit(std::string_view target) const {
    const std::string_view path = target.substr(0, target.find('?'));
    if (path.rfind(Protocol::CallPath, 0) == 0) {
        const std::string_view route = path.substr(Protocol::CallPath.size());
        if (route == Routes::SubmitTurn) return Escaped(Protocol::MaxGameStateBytes);
        if (route == Routes::CreateMatch) return Escaped(Protocol::MaxGameStateBytes + Protocol::MaxMetadataBytes);
        if (route == Routes::WriteUserStats) return Escaped(Protocol::MaxStatsBytes);
    }
    return limits_.SmallBodyBytes;
}

// Returns the port actually bound, which matters for port 0, where the system picks a free one. On
// failure it returns -1 and closes the acceptor, so that Run refuses to start.
int HttpFrontend::Bind(const std::string& host, int port) {
    try {
        const tcp::endpoint endpoint(asio::ip::make_address(host), static_cast<unsigned short>(port));
        tcp::acceptor& acceptor = io_->Acceptor;
        acceptor.open(endpoint.protocol());
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(asio::socket_base::max_listen_connections);
        return acceptor.local_endpoint().port();
    } catch (const std::exception& error) {
        Log().warn("backend: cannot listen on {}:{}: {}", host, port, error.what());
        beast::error_code ignored;
        io_->Acceptor.close(ignored);
        return -1;
    }
}

bool HttpFrontend::Run() {
    if (!io_->Acceptor.is_open()) return false;
    // The lambda calls itself through a reference to this local variable. That holds because Run
    // does not return before every thread has left the context.
    std::function<void()> accept = [this, &accept] {
        // Each socket gets its own strand, so one connection's handlers never overlap even with
        // several I/O threads.
        io_->Acceptor.async_accept(asio::make_strand(io_->Context), [this, &accept](beast::error_code error,
                                                                                   tcp::socket socket) {
            // Returning without calling accept() again ends the loop; after any other error the
            // next accept is still started.
            if (error == asio::error::operation_aborted || !io_->Acceptor.is_open()) return;
            if (!error) {
                beast::error_code ignored;
                socket.set_option(tcp::no_delay(true), ignored);
                const auto remote = socket.remote_endpoint(ignored);
                // If the peer has already gone its address cannot be read, and the connection is
                // counted under the empty address.
                std::string address = ignored ? std::string() : remote.address().to_string();
                if (io_->Gate->Enter(address, limits_))
                    std::make_shared<Connection>(*this, std::move(socket), std::move(address))->Start();
                else
                    socket.close(ignored);
            }
            accept();
        });
    };
    accept();
    std::vector<std::thread> more;
    // Starts at 1 because the calling thread serves too: four I/O threads mean three more.
    for (unsigned i = 1; i < limits_.IoThreads; ++i) more.emplace_back([this] { io_->Context.run(); });
    io_->Context.run();
    for (std::thread& thread : more) thread.join();
    return true;
}

// Does not wait: stopping the context makes the run() calls return, which lets Run finish on its
// own thread. Worker jobs are waited for only in the destructor.
void HttpFrontend::Stop() {
    asio::post(io_->Context, [this] {
        beast::error_code ignored;
        io_->Acceptor.close(ignored);
    });
    io_->Context.stop();
}

}  // namespace Tremvoll::Kestrune::Backend
