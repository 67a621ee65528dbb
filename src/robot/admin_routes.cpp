// The organiser's routes: the login checked and limited, the admin page, the results button, the
// results' files.
#include "robot/admin_routes.h"

#include <chrono>

#include "checking/system/file_path.h"
#include "robot/admin_page.h"
#include "robot/results_files.h"
#include "robot/robot_texts.h"

namespace logwer {

namespace {

using TSteady = std::chrono::steady_clock;

// Whether the request may see the admin pages; when not, the answer is made.
bool Admitted(TRobotWeb& web, const httplib::Request& request, httplib::Response& response) {
  if (!web.Login.Enabled()) {
    SendRefusal(web, request, response, TRefusedRequest::kAdminOff);
    return false;
  }
  const std::string address = ClientAddress(web, request);
  const TSteady::time_point now = TSteady::now();
  if (web.FailedLogins.Exhausted(address, now)) {
    response.set_header("Retry-After", "60");
    SendRefusal(web, request, response, TRefusedRequest::kTooManyLogins);
    return false;
  }
  const std::string authorization = request.get_header_value("Authorization");
  if (web.Login.Admits(authorization, now)) {
    return true;
  }
  if (!authorization.empty()) {
    web.FailedLogins.Allow(address, now);
    TellEvent(address + " admin login refused");
  }
  response.set_header("WWW-Authenticate", "Basic realm=\"Logwer\", charset=\"UTF-8\"");
  SendRefusal(web, request, response, TRefusedRequest::kNeedPassword);
  return false;
}

void ShowAdmin(TRobotWeb& web, const httplib::Request& request, httplib::Response& response,
               std::optional<std::string> outcome, bool failed) {
  TAdminView view;
  view.Submissions = web.Robot.Store().Submissions();
  view.Wanted = web.Robot.Store().WantedLogs(kWantedAfterLogs);
  view.ResultsExist = ReadResultsFile(web.Robot.ResultsPath(), "results.html").has_value();
  view.ResultsOutcome = std::move(outcome);
  view.ResultsFailed = failed;
  view.FormToken = FormTokenFor(web, request, response);
  TPageContext context = PageContextOf(web, request);
  context.Path = "/admin";
  SendPage(response, 200, AdminPage(context, view), true);
}

void MakeResults(TRobotWeb& web, const httplib::Request& request, httplib::Response& response) {
  if (!FormTokenHolds(web, request, request.get_param_value(TFormTokens::kFieldName))) {
    SendRefusal(web, request, response, TRefusedRequest::kForm);
    return;
  }
  const TLanguage language = RequestLanguage(request);
  try {
    const TFolderResults results = web.Robot.MakeResults(language);
    const TResultsSummary& summary = results.Summary;
    std::string outcome = ResultsSummaryText(summary.Logs, summary.Rejected, summary.Contacts,
                                             summary.Counted, language);
    if (results.LeftOver) {
      outcome += " (" + *results.LeftOver + ")";
    }
    TellEvent(ClientAddress(web, request) + " results made: " +
              ResultsSummaryText(summary.Logs, summary.Rejected, summary.Contacts, summary.Counted,
                                 TLanguage::kEnglish));
    ShowAdmin(web, request, response, outcome, false);
  } catch (const std::exception& error) {
    TellEvent(ClientAddress(web, request) + " results failed: " + error.what());
    ShowAdmin(web, request, response, std::string(error.what()), true);
  }
}

void ServeResultsFile(TRobotWeb& web, const httplib::Request& request,
                      httplib::Response& response) {
  const std::optional<TResultsFile> file =
      ReadResultsFile(web.Robot.ResultsPath(), request.matches[1].str());
  if (!file) {
    SendRefusal(web, request, response, TRefusedRequest::kNotFound);
    return;
  }
  // The results page holds its style in itself, and no script.
  response.headers.erase("Content-Security-Policy");
  response.set_header("Content-Security-Policy",
                      "default-src 'none'; style-src 'unsafe-inline'; img-src data:; "
                      "frame-ancestors 'none'");
  response.set_header("Cache-Control", "no-store");
  response.set_content(file->Bytes, file->ContentType);
}

}  // namespace

void AddAdminRoutes(TLimitedServer& server, TRobotWeb& web) {
  server.Get("/admin", [&web](const httplib::Request& request, httplib::Response& response) {
    if (Admitted(web, request, response)) {
      ShowAdmin(web, request, response, std::nullopt, false);
    }
  });
  server.Post("/admin/results",
              [&web](const httplib::Request& request, httplib::Response& response) {
                if (Admitted(web, request, response)) {
                  MakeResults(web, request, response);
                }
              });
  server.Get("/admin/results/([^/]+)",
             [&web](const httplib::Request& request, httplib::Response& response) {
               if (Admitted(web, request, response)) {
                 ServeResultsFile(web, request, response);
               }
             });
}

}  // namespace logwer
