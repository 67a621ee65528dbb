// The organiser's page: every submission with its time, address, size and SHA-256; the logs
// wanted, of stations that three or more logs received show but that sent none; the button that
// makes the results, and the link to them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "robot/page_frame.h"
#include "robot/submission_store.h"

namespace logwer {

struct TAdminView {
  std::vector<TSubmission> Submissions;
  std::vector<TWantedLog> Wanted;
  bool ResultsExist = false;  // results.html is in the results' folder
  // What the results button did, when the page answers it.
  std::optional<std::string> ResultsOutcome;
  bool ResultsFailed = false;
  std::string FormToken;
};

// The least number of received logs that make a station without a log wanted.
inline constexpr int kWantedAfterLogs = 3;

std::string AdminPage(const TPageContext& context, const TAdminView& view);

}  // namespace logwer
