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
  // Called once before each log is opened; index counts every entry of the list, logs or not.
  virtual void Position(std::size_t index) = 0;
  // Called after a log's first bad record has been written to the report.
  virtual void Found(std::size_t /*index*/, std::string_view /*message*/,
                     std::string_view /*line*/) {}
};

inline constexpr const char* kReportFileName = "_logwer.txt";

// Checks every log of fileNames (bare names inside folder, in list order) and writes the first bad
// record of each, under its message, into folder/_logwer.txt, created anew. Raises EInOutError on
// any file failure; what was written to the report before it stays there.
void CheckLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                    const TCheckCriteria& criteria, TRunProgress& progress);

}  // namespace logwer
