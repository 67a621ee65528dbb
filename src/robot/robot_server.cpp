// The server put together: limits, security headers, the answers to what the library refuses and
// to connections beyond the limit, the routes.
#include "robot/robot_server.h"

#include <charconv>

#include "robot/admin_routes.h"
#include "robot/public_routes.h"

namespace logwer {

namespace {

using THandled = httplib::Server::HandlerResponse;

// Pages of the robot's own: no script, style from itself, no frames, no referrer to other sites.
httplib::Headers SecurityHeaders() {
  return {
      {"Content-Security-Policy",
       "default-src 'none'; style-src 'self'; form-action 'self'; frame-ancestors 'none'; "
       "base-uri 'none'"},
      {"X-Content-Type-Options", "nosniff"},
      {"X-Frame-Options", "DENY"},
      {"Referrer-Policy", "no-referrer"},
  };
}

// The answer to a request the library refused, or a connection beyond the limit.
void AnswerRefused(TRobotWeb& web, const httplib::Request& request, httplib::Response& response,
                   const TServerLimits& limits) {
  const TConnectionState* connection = CurrentConnection();
  if (connection != nullptr && connection->TimedOut) {
    response.set_header("Connection", "close");
    SendRefusal(web, request, response, TRefusedRequest::kTooSlow,
                std::to_string(limits.RequestTime.count()));
    return;
  }
  if (connection != nullptr && connection->TooLarge) {
    response.status = 413;
  }
  switch (response.status) {
    case 413:
      SendRefusal(web, request, response, TRefusedRequest::kTooLarge,
                  std::to_string(web.Robot.MaxLogSize()));
      break;
    case 404:
      SendRefusal(web, request, response, TRefusedRequest::kNotFound);
      break;
    default: {
      const int status = response.status;
      SendRefusal(web, request, response, TRefusedRequest::kBadRequest);
      response.status = status;
    }
  }
}

}  // namespace

std::unique_ptr<TLimitedServer> MakeRobotServer(TRobotWeb& web, const TServerLimits& limits,
                                                std::size_t maxRequestBytes) {
  auto server = std::make_unique<TLimitedServer>(limits);
  server->set_payload_max_length(maxRequestBytes);
  server->set_default_headers(SecurityHeaders());
  server->set_pre_routing_handler(
      [&web](const httplib::Request& request, httplib::Response& response) {
        const TConnectionState* connection = CurrentConnection();
        if (connection != nullptr && connection->OverLimit) {
          response.set_header("Retry-After", "5");
          SendRefusal(web, request, response, TRefusedRequest::kBusy);
          return THandled::Handled;
        }
        return THandled::Unhandled;
      });
  // A body too large is refused before a byte of it is sent, when the client asks first.
  server->set_expect_100_continue_handler([maxRequestBytes](const httplib::Request& request,
                                                            httplib::Response& response) {
    const std::string length = request.get_header_value("Content-Length");
    std::size_t bytes = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bytes);
    const bool tooLarge = error == std::errc::result_out_of_range ||
                          (error == std::errc() && bytes > maxRequestBytes);
    // The library answers with the response's status, whatever the handler returns.
    response.status = tooLarge ? 413 : 100;
    return response.status;
  });
  server->set_error_handler(httplib::Server::HandlerWithResponse(
      [&web, limits](const httplib::Request& request, httplib::Response& response) {
        // The robot's own refusals carry their page already.
        if (!response.body.empty()) {
          return THandled::Unhandled;
        }
        AnswerRefused(web, request, response, limits);
        return THandled::Handled;
      }));
  server->set_exception_handler([&web](const httplib::Request& request, httplib::Response& response,
                                       std::exception_ptr error) {
    std::string message = "unknown error";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& caught) {
      message = caught.what();
    } catch (...) {
    }
    TellEvent(ClientAddress(web, request) + " " + request.method + " " + request.path +
              " failed: " + message);
    SendRefusal(web, request, response, TRefusedRequest::kServerError, message);
  });
  AddPublicRoutes(*server, web);
  AddAdminRoutes(*server, web);
  return server;
}

}  // namespace logwer
