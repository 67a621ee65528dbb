#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "checking/check_criteria.h"

namespace logwer {

// What a run tells its owner while it goes.
class TRunProgress {
 public:
  virtual ~TRunProgress() = default;
  // Called once for each log, in list order, before its finding is written; index counts every
  // entry of the list, logs or not.
  virtual void Position(std::size_t index) = 0;
  // Called after a log's first bad record has been written to the report.
  virtual void Found(std::size_t /*index*/, std::string_view /*message*/,
                     std::string_view /*line*/) {}
};

inline constexpr const char* kReportFileName = "_logwer.txt";

// Checks every log of fileNames (bare names inside folder, in list order) and writes the first bad
// record of each, under its message, into folder/_logwer.txt, created anew. Raises EInOutError on
// any file failure; what was written to the report before it stays there. The logs are read on as
// many threads as the machine runs at once, at most 8.
void CheckLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                    const TCheckCriteria& criteria, TRunProgress& progress);

// The same run with the logs read on threadCount threads (0 and 1: on the calling thread alone).
// The report, the progress calls (all on the calling thread) and the error raised are exactly
// those of the one-thread run; a log after the one that fails may have been opened and read.
void CheckLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                    const TCheckCriteria& criteria, TRunProgress& progress, unsigned threadCount);

}  // namespace logwer
