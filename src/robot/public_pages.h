// The pages every station sees: the upload form, the receipt of a log taken, the answer to one
// refused, the logs received (as a page, and as JSON for programs). None shows an e-mail address.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "robot/page_frame.h"
#include "robot/submission_store.h"
#include "robot/utc_time.h"
#include "scoring/logs/parsed_log.h"

namespace logwer {

// The form, with the token of the browser's cookie; when closed, the deadline passed instead.
std::string FormPage(const TPageContext& context, const std::optional<TUtcSeconds>& deadline,
                     bool open, const std::string& formToken);
// The receipt: its number, the log's figures and every finding of its check, as "line N: message"
// with the line.
std::string ReceiptPage(const TPageContext& context, const TSubmission& submission,
                        const TParsedLog& log);
// A request refused, with why.
std::string RefusalPage(const TPageContext& context, const std::string& title,
                        const std::string& reason);
std::string LogsPage(const TPageContext& context, const std::vector<TReceivedLog>& logs);
// [{"call":"SP1AAA","category":"SINGLE-OP ALL CW LOW","qsoLines":123,
//   "received":"2024-04-07T12:00:00Z","times":2}, ...]
std::string LogsJson(const std::vector<TReceivedLog>& logs);

}  // namespace logwer
