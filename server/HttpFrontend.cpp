#include "server/HttpFrontend.h"
#include <httplib.h>
#include "core/Json.h"
#include "core/Log.h"
#include "online/BackendExceptionReason.h"
#include "online/BackendProtocol.h"
#include "server/BackendError.h"
#include "server/BackendService.h"

namespace Tremvoll::Kestrune::Backend {

namespace Protocol = Online::BackendProtocol;
namespace Reason = Online::BackendExceptionReason;

namespace {

constexpr const char* JsonType = "application/json";

void Answer(httplib::Response& response, int status, const DataContainer& body) {
    response.status = status;
    response.set_content(Json::Serialize(body), JsonType);
}

void AnswerError(httplib::Response& response, const BackendError& error) {
    Answer(response, error.Status(),
           DataContainer{{std::string(Protocol::ErrorCodeKey), error.Code()},
                         {std::string(Protocol::MessageKey), std::string(error.what())}});
}

std::string BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value(std::string(Protocol::AuthorizationHeader));
    if (header.rfind(Protocol::BearerPrefix, 0) != 0) return {};
    return header.substr(Protocol::BearerPrefix.size());
}

// Runs a handler and turns every failure into an answer: a refusal with its code, anything else as
// "UNSPECIFIED" without inner details.
template <class Work>
void Guarded(const httplib::Request& request, httplib::Response& response, Work&& work) {
    try {
        work();
    } catch (const BackendError& error) {
        AnswerError(response, error);
    } catch (const DataFormatError&) {
        AnswerError(response, BackendError(Reason::Unspecified, 400, "malformed request"));
    } catch (const std::exception& error) {
        Log().error("backend: {} failed: {}", request.path, error.what());
        AnswerError(response, BackendError(Reason::Unspecified, 500, "internal error"));
    }
}

}  // namespace

HttpFrontend::HttpFrontend(BackendService& service, int pushPort)
    : service_(service), pushPort_(pushPort), server_(std::make_unique<httplib::Server>()) {
    server_->set_payload_max_length(Protocol::MaxRequestBytes);
    server_->set_read_timeout(30, 0);
    server_->set_write_timeout(30, 0);
    server_->set_keep_alive_max_count(100);
    // An idle connection holds one of the serving threads.
    server_->set_keep_alive_timeout(5);
    AddRoutes();
}

HttpFrontend::~HttpFrontend() = default;

void HttpFrontend::AddRoutes() {
    server_->Post(std::string(Protocol::GuestPath),
                  [this](const httplib::Request& request, httplib::Response& response) {
                      Guarded(request, response, [&] {
                          const SessionInfo session = service_.CreateGuest();
                          Answer(response, 200,
                                 DataContainer{{std::string(Protocol::TokenKey), session.Token},
                                               {std::string(Protocol::UserIdKey), session.UserId}});
                      });
                  });
    server_->Post(std::string(Protocol::LogoutPath),
                  [this](const httplib::Request& request, httplib::Response& response) {
                      Guarded(request, response, [&] {
                          const std::string token = BearerToken(request);
                          if (!service_.Authenticate(token))
                              throw BackendError(Reason::BuiltInAccountCredentialsInvalid, 401);
                          service_.Logout(token);
                          Answer(response, 200, DataContainer{{std::string(Protocol::ResultKey), nullptr}});
                      });
                  });
    server_->Get(std::string(Protocol::InfoPath),
                 [this](const httplib::Request&, httplib::Response& response) {
                     Answer(response, 200, DataContainer{{std::string(Protocol::PushPortKey), pushPort_}});
                 });
    const std::string callPattern = std::string(Protocol::CallPath) + "([A-Za-z]{1,64})";
    server_->Post(callPattern, [this](const httplib::Request& request, httplib::Response& response) {
        Guarded(request, response, [&] {
            const std::string route = request.matches[1];
            const DataValue body = Json::Parse(request.body);
            const DataContainer* values = body.AsContainer();
            const DataValue* args = values ? values->Find(Protocol::ArgsKey) : nullptr;
            if (args == nullptr || args->AsList() == nullptr)
                throw BackendError(Reason::Unspecified, 400, "malformed request");
            const std::string token = BearerToken(request);
            const auto caller = token.empty() ? std::nullopt : service_.Authenticate(token);
            if (!token.empty() && !caller) throw BackendError(Reason::BuiltInAccountCredentialsInvalid, 401);
            std::string issued;
            DataValue result = service_.Call(caller, route, *args->AsList(), &issued);
            DataContainer answer{{std::string(Protocol::ResultKey), std::move(result)}};
            if (!issued.empty()) answer.Add(std::string(Protocol::TokenKey), issued);
            Answer(response, 200, answer);
        });
    });
    server_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        // Paths and statuses only: bodies hold passwords, codes and tokens.
        Log().info("backend: {} {} -> {}", request.method, request.path, response.status);
    });
}

int HttpFrontend::Bind(const std::string& host, int port) {
    if (port == 0) return server_->bind_to_any_port(host);
    return server_->bind_to_port(host, port) ? port : -1;
}

bool HttpFrontend::Run() {
    return server_->listen_after_bind();
}

void HttpFrontend::Stop() {
    server_->stop();
}

}  // namespace Tremvoll::Kestrune::Backend
