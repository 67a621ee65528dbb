// The robot's own words on its pages, in Polish and in English, all in one place. Texts are UTF-8;
// the values put into them are raw, for the pages to escape.
#pragma once

#include <cstdint>
#include <string>

#include "robot/upload_check.h"
#include "scoring/outputs/finding_text.h"

namespace logwer {

struct TRobotWords {
  const char* Language;   // the page's lang attribute
  const char* LogUpload;  // the form's title
  const char* Call;
  const char* Email;
  const char* LogFile;
  const char* Send;
  const char* HowItWorks;
  const char* AcceptedUntil;  // followed by the deadline
  const char* Closed;         // followed by the deadline
  const char* LogsReceived;
  const char* BackToForm;
  const char* OtherLanguage;  // the name of the other language, for the link to it
  const char* LogAccepted;
  const char* ReceiptNumber;  // followed by the number
  const char* Station;
  const char* Contest;
  const char* Received;
  const char* QsoLines;
  const char* ClaimedScore;
  const char* NoClaimedScore;
  const char* Category;
  const char* NoCategory;
  const char* Size;
  const char* Bytes;
  const char* Findings;
  const char* NoFindings;
  const char* SendAgain;
  const char* Line;  // "line" of "line N: message"
  const char* LogRefused;
  const char* NoLogsYet;
  const char* TimesSent;
  const char* LastReceived;
  const char* Admin;
  const char* Results;
  const char* MakeResults;
  const char* OpenResults;
  const char* NoResultsYet;
  const char* ResultsFailed;
  const char* LogsWanted;
  const char* LogsWantedHow;
  const char* NoLogsWanted;
  const char* LogsShowing;
  const char* Submissions;
  const char* NoSubmissions;
  const char* Number;
  const char* Address;
  const char* Error;
};

const TRobotWords& WordsOf(TLanguage language);

// Why an upload was refused, in a sentence.
std::string RefusalText(const TUploadJudgement& judgement, std::uint64_t maxLogSize,
                        TLanguage language);
// The sentence of the results run's summary.
std::string ResultsSummaryText(std::size_t logs, std::size_t rejected, std::uint64_t contacts,
                               std::uint64_t counted, TLanguage language);

// The answers to requests the robot refuses before or beside an upload, each with its status.
enum class TRefusedRequest {
  kClosed,          // 403: after the deadline; detail: the deadline
  kForm,            // 403: no valid form token
  kTooManyUploads,  // 429: detail: uploads a minute
  kTooManyLogins,   // 429
  kBusy,            // 503: too many connections
  kTooSlow,         // 408: detail: the seconds a request may take
  kTooLarge,        // 413: detail: the largest log in bytes
  kNotFound,        // 404
  kBadRequest,      // 400
  kNeedPassword,    // 401
  kAdminOff,        // 404: no password file was given
  kServerError,     // 500: detail: the error's message
};

int StatusOf(TRefusedRequest refused);
std::string RefusedRequestText(TRefusedRequest refused, const std::string& detail,
                               TLanguage language);

}  // namespace logwer
