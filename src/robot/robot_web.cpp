// What the routes share: a request's language, client, cookie and token; a page or a refusal as
// the answer; a line of the organiser's log.
#include "robot/robot_web.h"

#include <arpa/inet.h>

#include <cstdio>

#include "robot/page_language.h"
#include "robot/public_pages.h"
#include "robot/utc_time.h"

namespace logwer {

namespace {

bool IsIpAddress(const std::string& text) {
  unsigned char address[16];
  return ::inet_pton(AF_INET, text.c_str(), address) == 1 ||
         ::inet_pton(AF_INET6, text.c_str(), address) == 1;
}

bool ThroughTrustedProxy(const TRobotWeb& web, const httplib::Request& request) {
  return web.TrustedProxy && request.remote_addr == *web.TrustedProxy;
}

// The value of the cookie name of a Cookie header ("a=1; logwer_form=...").
std::string CookieValue(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    const std::size_t semicolon = header.find(';');
    std::string_view pair = header.substr(0, semicolon);
    header =
        semicolon == std::string_view::npos ? std::string_view() : header.substr(semicolon + 1);
    while (!pair.empty() && pair.front() == ' ') {
      pair.remove_prefix(1);
    }
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
      return std::string(pair.substr(equals + 1));
    }
  }
  return {};
}

std::string TitleOf(TRefusedRequest refused, TLanguage language) {
  const TRobotWords& words = WordsOf(language);
  switch (refused) {
    case TRefusedRequest::kClosed:
    case TRefusedRequest::kForm:
    case TRefusedRequest::kTooManyUploads:
    case TRefusedRequest::kTooLarge:
    case TRefusedRequest::kTooSlow:
    case TRefusedRequest::kBusy:
      return words.LogRefused;
    default:
      return words.Error;
  }
}

}  // namespace

TLanguage RequestLanguage(const httplib::Request& request) {
  return PageLanguage(request.get_param_value("lang"), request.get_header_value("Accept-Language"));
}

TPageContext PageContextOf(const TRobotWeb& web, const httplib::Request& request) {
  TPageContext context;
  context.Language = RequestLanguage(request);
  context.ContestName = web.Robot.Definition().Name;
  // The page's own address, for the link to it in the other language; a path the robot does not
  // serve gets the form's.
  context.Path = request.path == "/logs" || request.path == "/admin" ? request.path : "/";
  return context;
}

std::string ClientAddress(const TRobotWeb& web, const httplib::Request& request) {
  if (ThroughTrustedProxy(web, request)) {
    const std::string forwarded = request.get_header_value("X-Real-IP");
    if (IsIpAddress(forwarded)) {
      return forwarded;
    }
  }
  return request.remote_addr;
}

std::string FormTokenFor(const TRobotWeb& web, const httplib::Request& request,
                         httplib::Response& response) {
  std::string cookie = CookieValue(request.get_header_value("Cookie"), TFormTokens::kCookieName);
  if (!TFormTokens::IsCookie(cookie)) {
    cookie = TFormTokens::NewCookie();
    const bool https = ThroughTrustedProxy(web, request) &&
                       request.get_header_value("X-Forwarded-Proto") == "https";
    response.set_header("Set-Cookie", std::string(TFormTokens::kCookieName) + "=" + cookie +
                                          "; Path=/; HttpOnly; SameSite=Lax" +
                                          (https ? "; Secure" : ""));
  }
  return web.Tokens.TokenFor(cookie);
}

bool FormTokenHolds(const TRobotWeb& web, const httplib::Request& request,
                    const std::string& token) {
  return web.Tokens.Accepts(
      CookieValue(request.get_header_value("Cookie"), TFormTokens::kCookieName), token);
}

void SendPage(httplib::Response& response, int status, const std::string& html, bool privatePage) {
  response.status = status;
  if (privatePage) {
    response.set_header("Cache-Control", "no-store");
  }
  response.set_content(html, "text/html; charset=utf-8");
}

void SendRefusal(const TRobotWeb& web, const httplib::Request& request, httplib::Response& response,
                 TRefusedRequest refused, const std::string& detail) {
  const TPageContext context = PageContextOf(web, request);
  SendPage(response, StatusOf(refused),
           RefusalPage(context, TitleOf(refused, context.Language),
                       RefusedRequestText(refused, detail, context.Language)),
           true);
}

void TellEvent(const std::string& line) {
  const std::string text = UtcStamp(UtcNow()) + " " + line + "\n";
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  static_cast<void>(std::fwrite(text.data(), 1, text.size(), stdout));
  static_cast<void>(std::fflush(stdout));
}

}  // namespace logwer
