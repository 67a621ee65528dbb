// What the robot's routes share: the robot, the login, the form tokens, the limits per address,
// and the helpers every route uses to read a request (its language, its client, its cookie) and
// to answer it (a page with the robot's headers, a refusal in words).
#pragma once

#include <httplib.h>

#include <cstddef>
#include <optional>
#include <string>

#include "robot/admin_login.h"
#include "robot/form_token.h"
#include "robot/log_robot.h"
#include "robot/page_frame.h"
#include "robot/rate_limit.h"
#include "robot/robot_texts.h"

namespace logwer {

struct TRobotWeb {
  TRobotWeb(TLogRobot& robot, TAdminLogin& login, std::size_t uploadsPerMinute,
            std::optional<std::string> trustedProxy)
      : Robot(robot),
        Login(login),
        Tokens(robot.Store().Secret("form-tokens", 32)),
        Uploads(uploadsPerMinute),
        FailedLogins(kFailedLoginsPerMinute),
        TrustedProxy(std::move(trustedProxy)) {}

  static constexpr std::size_t kFailedLoginsPerMinute = 10;

  TLogRobot& Robot;
  TAdminLogin& Login;
  TFormTokens Tokens;
  TRateLimit Uploads;
  TRateLimit FailedLogins;
  std::optional<std::string> TrustedProxy;  // whose X-Real-IP names the client
};

// The page's language of a request: ?lang=, or its Accept-Language.
TLanguage RequestLanguage(const httplib::Request& request);
TPageContext PageContextOf(const TRobotWeb& web, const httplib::Request& request);
// The client's address: the peer's, or the X-Real-IP the trusted proxy gives.
std::string ClientAddress(const TRobotWeb& web, const httplib::Request& request);

// The browser's form cookie, or a new one set on the response; the token of its forms.
std::string FormTokenFor(const TRobotWeb& web, const httplib::Request& request,
                         httplib::Response& response);
// Whether a posted form carries the token of the browser's cookie.
bool FormTokenHolds(const TRobotWeb& web, const httplib::Request& request,
                    const std::string& token);

// Answers with a page of the robot: UTF-8 HTML, never cached when private.
void SendPage(httplib::Response& response, int status, const std::string& html,
              bool privatePage = false);
// Answers a refused request with its status and its words on a page.
void SendRefusal(const TRobotWeb& web, const httplib::Request& request, httplib::Response& response,
                 TRefusedRequest refused, const std::string& detail = "");

// One line on standard output of what happened, for the organiser's log (journald under systemd).
void TellEvent(const std::string& line);

}  // namespace logwer
