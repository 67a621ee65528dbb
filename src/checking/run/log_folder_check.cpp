// The folder run: threads read the logs ahead, and the calling thread commits each log's outcome
// in list order, so that the report and the errors never depend on the threads.
#include "checking/run/log_folder_check.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "checking/reading/log_line_reader.h"
#include "checking/rules/qso_fields.h"
#include "checking/rules/record_condenser.h"
#include "checking/rules/record_rules.h"
#include "checking/run/report_writer.h"
#include "checking/system/file_path.h"
#include "checking/system/io_error.h"
#include "checking/system/log_file_open.h"
#include "checking/system/ordered_work_queue.h"
#include "checking/system/processor_count.h"
#include "checking/system/report_file_create.h"
#include "checking/text/byte_text.h"

namespace logwer {

namespace {

// However large the machine, a run takes no more of it than this; each thread holds a reader's
// buffer.
constexpr unsigned kMaxThreads = 8;
// How far the threads may read ahead of the log whose finding is written next: enough to keep
// them all busy past a long log, few enough that the findings held in memory stay few.
constexpr std::size_t kReadAhead = 32;
// The code of EInOutError for EMFILE and ENFILE (ERROR_TOO_MANY_OPEN_FILES on Windows).
constexpr int kTooManyOpenFiles = 4;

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
  std::string line;  // the bad record, or its first bytes when it is longer than a line may be
  // Open still for a bad record too long to hold: the record is read from it again into the report.
  std::unique_ptr<TLogFile> openLog;
  std::exception_ptr error;
  // The log is to be read again on the calling thread: a thread could not hand over its bad
  // record, too long to hold, or could not open it while the threads held their descriptors.
  bool readAgain = false;
};

// One run over a folder: the report, the logs of the list, the threads that read them and how each
// log's outcome reaches the report and the owner. The outcomes are committed on the calling thread
// in list order, whichever thread read the log, so the report and the progress calls never depend
// on the threads.
class TFolderRun {
 public:
  // The threads are started, and their buffers taken, before the report is created: whatever
  // fails there leaves the old report as it was. The report is created before a log is opened, so
  // that a folder without room for it opens none.
  TFolderRun(const std::string& folder, const std::vector<std::string>& fileNames,
             const TCheckCriteria& criteria, TRunProgress& progress, unsigned threadCount,
             const TThreadStarter& startThread)
      : folder_(folder),
        fileNames_(fileNames),
        criteria_(criteria),
        checker_(criteria),
        progress_(progress),
        logs_(LogsOf(fileNames)),
        queue_(logs_.size(), kReadAhead, TLogQueue::TStart::kHeld),
        threads_(*this, ThreadsFor(threadCount, logs_.size()), startThread),
        report_(CreateReportFile(JoinPath(folder, kReportFileName))) {
    queue_.Open();
  }

  // Commits the outcome of every log in list order, each read by a thread or on this one.
  void CheckAll() {
    for (const std::size_t index : logs_) {
      progress_.Position(index);
      std::optional<TLogOutcome> outcome = queue_.Take();
      if (!outcome || outcome->readAgain) {
        outcome = CheckInTurn(index);
      }
      Commit(index, *outcome);
    }
  }

  void Finish() { report_.Close(); }

 private:
  using TLogQueue = TOrderedWorkQueue<TLogOutcome>;

  // The threads that read the logs of a run. However the run ends, they are stopped and joined
  // before it leaves, so no thread outlives the run or is left waiting.
  class TThreads {
   public:
    // Starts up to count threads; those the system will not start are left out.
    TThreads(TFolderRun& run, std::size_t count, const TThreadStarter& startThread)
        : run_(run), readers_(count) {
      threads_.reserve(count);
      try {
        for (TLogLineReader& reader : readers_) {
          run.queue_.Join();
          try {
            threads_.push_back(startThread([this, &reader] { Work(reader); }));
          } catch (const std::system_error&) {
            run.queue_.Leave();
            break;
          }
        }
      } catch (...) {
        StopAll();  // no thread may outlive a run that never began
        throw;
      }
    }
    TThreads(const TThreads&) = delete;
    TThreads& operator=(const TThreads&) = delete;
    ~TThreads() { StopAll(); }

    bool Running() const { return !threads_.empty(); }
    void StopAll() {
      run_.queue_.Stop();
      for (std::thread& thread : threads_) {
        thread.join();
      }
      threads_.clear();
    }

   private:
    void Work(TLogLineReader& reader) {
      TLogQueue& queue = run_.queue_;
      while (const std::optional<std::size_t> item = queue.Claim()) {
        TLogOutcome outcome = run_.CheckLog(run_.logs_[*item], reader, false);
        const bool outOfDescriptors = OutOfDescriptors(outcome);
        const bool failed = outcome.error != nullptr && !outOfDescriptors;
        outcome.readAgain = outcome.readAgain || outOfDescriptors;
        queue.Complete(*item, std::move(outcome));
        if (failed) {
          queue.Stop();  // the run ends at this log: the logs after it are never needed
        }
        if (outOfDescriptors) {
          break;  // too few descriptors for all the threads: this one leaves the work to the rest
        }
      }
      queue.Leave();
    }

    TFolderRun& run_;
    std::vector<TLogLineReader> readers_;
    std::vector<std::thread> threads_;
  };

  static std::vector<std::size_t> LogsOf(const std::vector<std::string>& fileNames) {
    std::vector<std::size_t> logs;
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
      if (IsLogEntry(fileNames[i])) {
        logs.push_back(i);
      }
    }
    return logs;
  }

  // More threads than logs would have nothing to read; a single one is left out, as the calling
  // thread reads as fast alone.
  static std::size_t ThreadsFor(unsigned threadCount, std::size_t logCount) {
    const std::size_t threads = std::min<std::size_t>(threadCount, logCount);
    return threads > 1 ? threads : 0;
  }

  static bool OutOfDescriptors(const TLogOutcome& outcome) {
    if (!outcome.error) {
      return false;
    }
    try {
      std::rethrow_exception(outcome.error);
    } catch (const EInOutError& error) {
      return error.ErrorCode() == kTooManyOpenFiles;
    } catch (...) {
      return false;
    }
  }

  // Reads the log on the calling thread. When the threads held the descriptors it needed, it is
  // read again once they are stopped; the rest of the run is then this thread's alone.
  TLogOutcome CheckInTurn(std::size_t index) {
    TLogOutcome outcome = CheckLog(index, reader_, true);
    if (OutOfDescriptors(outcome) && threads_.Running()) {
      threads_.StopAll();
      outcome = CheckLog(index, reader_, true);
    }
    return outcome;
  }

  // Reads the log up to its first bad record. Touches nothing shared but what is const, so it may
  // run on any thread; whatever fails is kept in the outcome for the calling thread to raise. A
  // bad record too long to hold is left open to be read again (onCallingThread), or the log is
  // marked to be read again on the calling thread.
  TLogOutcome CheckLog(std::size_t index, TLogLineReader& reader,
                       bool onCallingThread) const noexcept {
    TLogOutcome outcome;
    try {
      auto log =
          std::make_unique<TLogFile>(OpenLogForReading(JoinPath(folder_, fileNames_[index])));
      reader.Start(*log);
      TPlainRecordPlaces layouts;
      // A line is read before the end is tested, so even an empty log yields one (empty) line.
      do {
        const std::string_view line = reader.ReadLine();
        if (!IsQsoRecord(line)) {
          continue;
        }
        if (!reader.LineCut()) {
          if (const TRecordFailure failure = checker_.Check(line, layouts)) {
            outcome.line = line;  // first, so that a failure never stands without its line
            outcome.failure = failure;
            break;
          }
          continue;
        }
        std::string head(line);
        if (const TRecordFailure failure = CheckCutRecord(line, reader, layouts)) {
          if (!onCallingThread) {
            outcome.readAgain = true;
            break;
          }
          outcome.line = std::move(head);
          outcome.failure = failure;
          outcome.openLog = std::move(log);
          return outcome;
        }
      } while (!reader.AtEnd());
      log->Close();
    } catch (...) {
      outcome.error = std::current_exception();
    }
    return outcome;
  }

  // Judges a record longer than a line may be, which the reader handed out cut, by what the
  // condenser keeps of it, reading it on as far as that may change.
  TRecordFailure CheckCutRecord(std::string_view head, TLogLineReader& reader,
                                TPlainRecordPlaces& layouts) const {
    TRecordCondenser condenser(criteria_);
    condenser.Add(head);
    while (!condenser.Complete()) {
      const std::string_view piece = reader.ReadMore();
      if (piece.empty()) {
        break;
      }
      condenser.Add(piece);
    }
    return checker_.Check(condenser.Line(), layouts);
  }

  // Writes the log's finding and tells the owner, then raises the error that ended the log.
  void Commit(std::size_t index, TLogOutcome& outcome) {
    if (outcome.failure) {
      report_.WriteLine(*outcome.failure);
      if (outcome.openLog) {
        CopyRecordAgain();
      } else {
        report_.WriteLine(outcome.line);
      }
      report_.WriteLine("");
      progress_.Found(index, *outcome.failure, outcome.line, outcome.openLog != nullptr);
    }
    if (outcome.openLog) {
      outcome.openLog->Close();
    }
    if (outcome.error) {
      std::rethrow_exception(outcome.error);
    }
  }

  // The bad record the calling thread's reader has just read, too long to hold, read again into
  // the report piece by piece.
  void CopyRecordAgain() {
    reader_.ReturnToLine();
    for (std::string_view piece = reader_.ReadLine(); !piece.empty(); piece = reader_.ReadMore()) {
      report_.Write(piece);
    }
    report_.WriteLine("");
  }

  const std::string& folder_;
  const std::vector<std::string>& fileNames_;
  const TCheckCriteria& criteria_;
  const TRecordChecker checker_;  // shared by the threads: it only reads the criteria
  TRunProgress& progress_;
  const std::vector<std::size_t> logs_;  // the list indexes of the entries that are logs
  TLogQueue queue_;
  TLogLineReader reader_;  // the calling thread's
  TThreads threads_;
  TReportWriter report_;
};

}  // namespace

std::thread StartThread(std::function<void()> work) {
  return std::thread(std::move(work));
}

void CheckLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                    const TCheckCriteria& criteria, TRunProgress& progress) {
  CheckLogFolder(folder, fileNames, criteria, progress,
                 std::clamp(UsableProcessorCount(), 1u, kMaxThreads));
}

void CheckLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                    const TCheckCriteria& criteria, TRunProgress& progress, unsigned threadCount,
                    const TThreadStarter& startThread) {
  TFolderRun run(folder, fileNames, criteria, progress, threadCount, startThread);
  run.CheckAll();
  run.Finish();
}

}  // namespace logwer
