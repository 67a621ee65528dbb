// The ranking: logs in their categories, best first, ties sharing a place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/results/log_score.h"

namespace logwer {

// A log's line in the results: its place in its category, or none for a check log.
struct TRankedLog {
  std::size_t Log = 0;
  std::optional<std::uint32_t> Place;
};

// The logs of one category, best first.
struct TResultsCategory {
  std::vector<std::string> Values;  // the log's value of each results-by tag, "" when it has none
  std::vector<TRankedLog> Logs;
  bool Unclassified = false;  // the logs that none of the contest's own categories takes
};

// The category's name as the results show it: its values, "-" for a tag the logs lack (and for
// the logs that none of the contest's own categories takes).
std::string CategoryName(const TResultsCategory& category);

// The results by the contest's own categories ([[category]]: each log in the first that takes it,
// in the order of the definition, the logs that none takes after them), or else by the
// definition's results-by tags (one category of every log without them). The
// categories come in the order of their values in the definition's permitted lists, tag by tag,
// values not permitted after those, in their alphabetical order, and missing values last. Within
// a category the logs are ranked by score, highest first; logs of the same score share a place
// (1, 2, 2, 4) and stand in the order of their calls, then of their file names. A check log
// (CATEGORY-OPERATOR: CHECKLOG, or Cabrillo 2's CATEGORY: CHECKLOG) is listed after the ranked
// ones, without a place.
// Rejected files and logs a later log of their station replaced are in no category. With
// entryLeads (band_entries.h), a log whose entry another log stands for is in none either: that
// log's row and score are the entry's.
std::vector<TResultsCategory> RankResults(const TContestDefinition& definition,
                                          const std::vector<TParsedLog>& logs,
                                          const std::vector<TLogScore>& scores,
                                          const std::vector<std::size_t>* entryLeads = nullptr);

// A check log: CATEGORY-OPERATOR: CHECKLOG, or Cabrillo 2's CATEGORY: CHECKLOG.
bool IsCheckLog(const TParsedLog& log);

// Ranks logs as a category's: by score, highest first, ties sharing a place (1, 2, 2, 4) in the
// order of their calls and file names, check logs last without a place.
void RankLogs(std::vector<TRankedLog>& ranked, const std::vector<TParsedLog>& logs,
              const std::vector<TLogScore>& scores);

}  // namespace logwer
