#include "checking/log_folder_check.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <thread>
#include <utility>

#include "checking/byte_text.h"
#include "checking/file_path.h"
#include "checking/log_file_open.h"
#include "checking/log_line_reader.h"
#include "checking/ordered_work_queue.h"
#include "checking/processor_count.h"
#include "checking/qso_fields.h"
#include "checking/raw_file.h"
#include "checking/record_rules.h"
#include "checking/report_file_create.h"
#include "checking/report_writer.h"

namespace logwer {

namespace {

// However large the machine, a run takes no more of it than this; each thread holds a reader's
// buffer.
constexpr unsigned kMaxThreads = 8;
// How far the threads may read ahead of the log whose finding is written next: enough to keep
// them all busy past a long log, few enough that the findings held in memory stay few.
constexpr std::size_t kReadAhead = 32;

// An entry is a log when its name, lower-cased, holds ".cbr" or ".log" anywhere.
bool IsLogEntry(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    c = AsciiLower(c);
  }
  return lower.find(".cbr") != std::string::npos || lower.find(".log") != std::string::npos;
}

// What reading one log came to: its first bad record, if it has one, and the error that ended
// the reading, if one did. A log may have both (its finding, then a failed close), in that order.
struct TLogOutcome {
  TRecordFailure failure;  // one of the rules' constant messages, which outlive every log
  std::string line;
  std::exception_ptr error;
};

// One run over a folder: the report, the logs of the list, and how each log's outcome reaches the
// report and the owner. The outcomes are committed on the calling thread in list order, whichever
// thread read the log, so the report and the progress calls never depend on the thread count.
class TFolderRun {
 public:
  // Creates the report before anything else, so that a folder without room for it opens no log.
  TFolderRun(const std::string& folder, const std::vector<std::string>& fileNames,
             const TCheckCriteria& criteria, TRunProgress& progress)
      : folder_(folder),
        fileNames_(fileNames),
        checker_(criteria),
        progress_(progress),
        report_(CreateReportFile(JoinPath(folder, kReportFileName))) {
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
      if (IsLogEntry(fileNames[i])) {
        logs_.push_back(i);
      }
    }
  }

  std::size_t LogCount() const { return logs_.size(); }

  // Reads every log on the calling thread, one after another.
  void CheckInTurn() {
    TLogLineReader reader;
    for (const std::size_t index : logs_) {
      progress_.Position(index);
      Commit(index, CheckLog(index, reader));
    }
  }

  // Reads the logs on threadCount threads while the calling thread commits their outcomes.
  void CheckOnThreads(std::size_t threadCount);

  void Finish() { report_.Close(); }

 private:
  // Reads the log up to its first bad record. Touches nothing shared but what is const, so it may
  // run on any thread; whatever fails is kept in the outcome for the calling thread to raise.
  TLogOutcome CheckLog(std::size_t index, TLogLineReader& reader) const noexcept {
    TLogOutcome outcome;
    try {
      TRawFile log = OpenLogForReading(JoinPath(folder_, fileNames_[index]));
      reader.Start(log);
      // A line is read before the end is tested, so even an empty log yields one (empty) line.
      do {
        const std::string_view line = reader.ReadLine();
        if (!IsQsoRecord(line)) {
          continue;
        }
        if (const TRecordFailure failure = checker_.Check(line)) {
          outcome.line = line;  // first, so that a failure never stands without its line
          outcome.failure = failure;
          break;
        }
      } while (!reader.AtEnd());
      log.Close();
    } catch (...) {
      outcome.error = std::current_exception();
    }
    return outcome;
  }

  // Writes the log's finding and tells the owner, then raises the error that ended the log.
  void Commit(std::size_t index, const TLogOutcome& outcome) {
    if (outcome.failure) {
      report_.WriteLine(*outcome.failure);
      report_.WriteLine(outcome.line);
      report_.WriteLine("");
      progress_.Found(index, *outcome.failure, outcome.line);
    }
    if (outcome.error) {
      std::rethrow_exception(outcome.error);
    }
  }

  const std::string& folder_;
  const std::vector<std::string>& fileNames_;
  const TRecordChecker checker_;  // shared by the workers: it only reads the criteria
  TRunProgress& progress_;
  TReportWriter report_;
  std::vector<std::size_t> logs_;  // the list indexes of the entries that are logs
};

using TLogQueue = TOrderedWorkQueue<TLogOutcome>;

// The threads that read the logs of a run. However the run ends, they are stopped and joined
// before it leaves, so no thread outlives the run or is left waiting.
class TLogThreads {
 public:
  explicit TLogThreads(TLogQueue& queue) : queue_(queue) {}
  TLogThreads(const TLogThreads&) = delete;
  TLogThreads& operator=(const TLogThreads&) = delete;
  ~TLogThreads() {
    queue_.Stop();
    for (std::thread& thread : threads_) {
      thread.join();
    }
  }

  // A thread the system will not start raises std::system_error; those already started stay.
  template <typename TWork>
  void Start(TWork work) {
    threads_.emplace_back(std::move(work));
  }

 private:
  TLogQueue& queue_;
  std::vector<std::thread> threads_;
};

void TFolderRun::CheckOnThreads(std::size_t threadCount) {
  TLogQueue queue(logs_.size(), kReadAhead);
  // Made here, so that a failure to get their buffers is raised on this thread.
  std::vector<TLogLineReader> readers(threadCount);
  TLogThreads threads(queue);
  for (TLogLineReader& reader : readers) {
    threads.Start([this, &queue, &reader] {
      while (const std::optional<std::size_t> item = queue.Claim()) {
        TLogOutcome outcome = CheckLog(logs_[*item], reader);
        const bool failed = outcome.error != nullptr;
        queue.Complete(*item, std::move(outcome));
        if (failed) {
          queue.Stop();  // the run ends at this log: the logs after it are never needed
        }
      }
    });
  }
  for (const std::size_t index : logs_) {
    progress_.Position(index);
    Commit(index, queue.Take());
  }
}

}  // namespace

void CheckLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                    const TCheckCriteria& criteria, TRunProgress& progress) {
  CheckLogFolder(folder, fileNames, criteria, progress,
                 std::clamp(UsableProcessorCount(), 1u, kMaxThreads));
}

void CheckLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                    const TCheckCriteria& criteria, TRunProgress& progress, unsigned threadCount) {
  TFolderRun run(folder, fileNames, criteria, progress);
  // More threads than logs would have nothing to read.
  const std::size_t threads = std::min<std::size_t>(threadCount, run.LogCount());
  if (threads <= 1) {
    run.CheckInTurn();
  } else {
    run.CheckOnThreads(threads);
  }
  run.Finish();
}

}  // namespace logwer
