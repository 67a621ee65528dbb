// The stations' routes: the form with its token, the upload from its checks to its receipt, the
// logs received, the stylesheet.
#include "robot/public_routes.h"

#include <chrono>

#include "checking/text/shown_text.h"
#include "robot/public_pages.h"
#include "robot/utc_time.h"

namespace logwer {

namespace {

std::string FormField(const httplib::Request& request, const char* name) {
  return request.has_file(name) ? request.get_file_value(name).content : std::string();
}

void Upload(TRobotWeb& web, const httplib::Request& request, httplib::Response& response) {
  const std::string address = ClientAddress(web, request);
  const TPageContext context = PageContextOf(web, request);
  if (!web.Uploads.Allow(address, std::chrono::steady_clock::now())) {
    response.set_header("Retry-After", "60");
    SendRefusal(web, request, response, TRefusedRequest::kTooManyUploads,
                std::to_string(web.Uploads.PerMinute()));
    return;
  }
  const TUtcSeconds now = UtcNow();
  if (!web.Robot.Open(now)) {
    SendRefusal(web, request, response, TRefusedRequest::kClosed,
                ShownUtcMinute(*web.Robot.Deadline()));
    return;
  }
  if (!FormTokenHolds(web, request, FormField(request, TFormTokens::kFieldName))) {
    SendRefusal(web, request, response, TRefusedRequest::kForm);
    return;
  }
  const TUploadResult result =
      web.Robot.Upload(FormField(request, "call"), FormField(request, "email"),
                       FormField(request, "log"), address, now);
  const TUploadJudgement& judgement = result.Judgement;
  const std::string shownCall = ShownUtf8FromCp1250(judgement.Call);
  if (result.Closed) {
    SendRefusal(web, request, response, TRefusedRequest::kClosed,
                ShownUtcMinute(*web.Robot.Deadline()));
  } else if (judgement.Refusal != TRefusal::kNone) {
    const std::string reason = RefusalText(judgement, web.Robot.MaxLogSize(), context.Language);
    TellEvent(address + " upload " + shownCall +
              " refused: " + RefusalText(judgement, web.Robot.MaxLogSize(), TLanguage::kEnglish));
    SendPage(response, judgement.Refusal == TRefusal::kTooLarge ? 413 : 422,
             RefusalPage(context, WordsOf(context.Language).LogRefused, reason), true);
  } else {
    TellEvent(address + " upload " + shownCall + " taken: receipt " +
              std::to_string(result.Submission.Receipt) + ", " +
              std::to_string(result.Submission.QsoLines) + " QSO lines, " +
              std::to_string(result.Submission.Findings) + " findings");
    SendPage(response, 200, ReceiptPage(context, result.Submission, judgement.Log), true);
  }
}

}  // namespace

void AddPublicRoutes(TLimitedServer& server, TRobotWeb& web) {
  server.Get("/", [&web](const httplib::Request& request, httplib::Response& response) {
    const TUtcSeconds now = UtcNow();
    const std::string token = FormTokenFor(web, request, response);
    SendPage(
        response, 200,
        FormPage(PageContextOf(web, request), web.Robot.Deadline(), web.Robot.Open(now), token),
        true);
  });
  server.Post("/upload", [&web](const httplib::Request& request, httplib::Response& response) {
    Upload(web, request, response);
  });
  server.Get("/logs", [&web](const httplib::Request& request, httplib::Response& response) {
    SendPage(response, 200,
             LogsPage(PageContextOf(web, request), web.Robot.Store().ReceivedLogs()));
  });
  server.Get("/api/logs", [&web](const httplib::Request&, httplib::Response& response) {
    response.set_content(LogsJson(web.Robot.Store().ReceivedLogs()),
                         "application/json; charset=utf-8");
  });
  server.Get("/style.css", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("Cache-Control", "max-age=3600");
    response.set_content(std::string(PageStyle()), "text/css; charset=utf-8");
  });
}

}  // namespace logwer
