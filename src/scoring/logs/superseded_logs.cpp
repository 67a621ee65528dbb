// The latest log of each station found, and the station's earlier logs marked as replaced by it.
#include "scoring/logs/superseded_logs.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace logwer {

namespace {

// What a later log replaces: the station's log, or its log of one band where it sends one file a
// band, as an EDI log is (its PBand read as CATEGORY-BAND).
std::pair<TNameId, std::string> ReplacedKey(const TParsedLog& log) {
  const THeaderTag* band = log.Tag("PBAND") != nullptr ? log.Tag("CATEGORY-BAND") : nullptr;
  return {log.CallId, band != nullptr ? band->Value : std::string()};
}

}  // namespace

void MarkSupersededLogs(std::vector<TParsedLog>& logs) {
  const auto later = [&](std::uint32_t a, std::uint32_t b) {
    return std::tie(logs[a].ModifiedTime, logs[a].FileName) >
           std::tie(logs[b].ModifiedTime, logs[b].FileName);
  };
  std::map<std::pair<TNameId, std::string>, std::uint32_t> latest;
  for (std::uint32_t log = 0; log < logs.size(); ++log) {
    if (logs[log].Rejection != TRejection::kNone || logs[log].CallId == kNoName) {
      continue;
    }
    const auto [at, first] = latest.try_emplace(ReplacedKey(logs[log]), log);
    if (!first && later(log, at->second)) {
      at->second = log;
    }
  }
  for (std::uint32_t log = 0; log < logs.size(); ++log) {
    if (logs[log].Rejection != TRejection::kNone || logs[log].CallId == kNoName) {
      continue;
    }
    const std::uint32_t kept = latest.at(ReplacedKey(logs[log]));
    logs[log].SupersededBy = kept == log ? TParsedLog::kNotSuperseded : kept;
  }
}

}  // namespace logwer
