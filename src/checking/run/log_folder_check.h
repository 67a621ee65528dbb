// The folder run of "Start" and logwer-check: every log of a folder judged and its first bad
// record written into _logwer.txt, the same on one thread or many.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "checking/rules/check_criteria.h"

namespace logwer {

// What a run tells its owner while it goes.
class TRunProgress {
 public:
  virtual ~TRunProgress() = default;
  // Called once for each log, in list order, before its finding is written; index counts every
  // entry of the list, logs or not.
  virtual void Position(std::size_t index) = 0;
  // Called after a log's first bad record has been written to the report. A record longer than
  // TLogLineReader::kDefaultLineBound comes cut to its first bytes, and lineCut says so; the report
  // holds it whole.
  virtual void Found(std::size_t /*index*/, std::string_view /*message*/, std::string_view /*line*/,
                     bool /*lineCut*/) {}
};

inline constexpr const char* kReportFileName = "_logwer.txt";

// Starts a thread that runs work, as std::thread does; raises std::system_error when the system
// will not start one.
using TThreadStarter = std::function<std::thread(std::function<void()>)>;
// std::thread's own start.
std::thread StartThread(std::function<void()> work);

// Checks every log of fileNames (bare names inside folder, in list order) and writes the first bad
// record of each, under its message, into folder/_logwer.txt, created anew. Raises EInOutError on
// any file failure; what was written to the report before it stays there. The logs are read on as
// many threads as the machine runs at once, at most 8.
void CheckLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                    const TCheckCriteria& criteria, TRunProgress& progress);

// The same run with the logs read on up to threadCount threads (0 and 1: on the calling thread
// alone), started by startThread. The report, the progress calls (all on the calling thread) and
// the error raised are exactly those of the one-thread run, whatever the threads meet: a thread
// the system will not start leaves the work to the others or to the calling thread, and a log the
// threads could not open for want of descriptors is read again on the calling thread. A log after
// the one that fails may have been opened and read. Memory stays within a bound that no line and no
// number of logs moves.
void CheckLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                    const TCheckCriteria& criteria, TRunProgress& progress, unsigned threadCount,
                    const TThreadStarter& startThread = StartThread);

}  // namespace logwer
