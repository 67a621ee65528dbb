// The threads that read a folder's logs ahead of the one taken next, and the log read again on
// the calling thread when they ran out of descriptors.
#include "scoring/logs/log_folder_read.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "checking/system/file_path.h"
#include "checking/system/free_descriptors.h"
#include "checking/system/ordered_work_queue.h"
#include "checking/system/processor_count.h"
#include "scoring/logs/whole_log_reader.h"

namespace logwer {

namespace {

constexpr unsigned kMaxThreads = 8;
// How far the threads may read ahead of the log taken next.
constexpr std::size_t kReadAhead = 16;

// The Windows code of "Too many open files", as EInOutError carries it on every system.
constexpr int kTooManyOpenFiles = 4;

struct TReadOutcome {
  TParsedLog Log;
  std::exception_ptr Error;
  bool ReadAgain = false;  // the log is the calling thread's to read
};

TParsedLog ReadNamed(TWholeLogReader& reader, const std::string& folder, const std::string& name) {
  try {
    return reader.Read(folder, name);
  } catch (const EInOutError& error) {
    throw ELogReadError(JoinPath(folder, name), error);
  }
}

}  // namespace

unsigned LogReadingThreads() {
  // Each thread holds a file open at a time; the calling thread keeps room for its own, the
  // report it writes and the output folder's.
  constexpr unsigned kKeptFree = 4;
  const unsigned descriptors = FreeDescriptors();
  const unsigned byDescriptors = descriptors > kKeptFree ? descriptors - kKeptFree : 1;
  return std::clamp(std::min(UsableProcessorCount(), byDescriptors), 1u, kMaxThreads);
}

void ReadLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                   const TContestDefinition& definition, TNameTable& names,
                   const TCountryTable* countries, unsigned threadCount,
                   const std::function<void(TParsedLog&& log)>& take) {
  // A single thread is left out: the calling thread reads as fast alone.
  const std::size_t threads =
      threadCount <= 1 ? 0 : std::min<std::size_t>(threadCount, fileNames.size());
  TOrderedWorkQueue<TReadOutcome> queue(fileNames.size(), kReadAhead,
                                        TOrderedWorkQueue<TReadOutcome>::TStart::kHeld);
  TWholeLogReader ownReader(definition, names, countries);
  // Made on this thread, so that a failure to make one is raised here.
  std::vector<std::unique_ptr<TWholeLogReader>> readers;
  for (std::size_t t = 0; t < threads; ++t) {
    readers.push_back(std::make_unique<TWholeLogReader>(definition, names, countries));
  }
  std::vector<std::thread> workers;
  // However the reading ends, the workers are stopped and joined before this returns.
  struct TJoin {
    TOrderedWorkQueue<TReadOutcome>& Queue;
    std::vector<std::thread>& Workers;
    ~TJoin() {
      Queue.Stop();
      for (std::thread& worker : Workers) {
        worker.join();
      }
    }
  } join{queue, workers};
  for (std::size_t t = 0; t < threads; ++t) {
    queue.Join();
    try {
      workers.emplace_back([&, reader = readers[t].get()] {
        while (const std::optional<std::size_t> item = queue.Claim()) {
          TReadOutcome outcome;
          try {
            outcome.Log = ReadNamed(*reader, folder, fileNames[*item]);
          } catch (const ELogReadError& error) {
            // Too few descriptors for all the threads: this log is read again on the calling
            // thread, and this thread leaves the work to the others.
            outcome.ReadAgain = error.ErrorCode() == kTooManyOpenFiles;
            outcome.Error = std::current_exception();
          } catch (...) {
            outcome.Error = std::current_exception();
          }
          const bool readAgain = outcome.ReadAgain;
          const bool failed = outcome.Error != nullptr && !readAgain;
          queue.Complete(*item, std::move(outcome));
          if (failed) {
            queue.Stop();  // the run ends at this log
          }
          if (readAgain) {
            break;
          }
        }
        queue.Leave();
      });
    } catch (const std::system_error&) {
      queue.Leave();  // a thread the system will not start: the others, or this one, read
      break;
    }
  }
  // A log this thread reads itself; should the workers still hold every descriptor it could
  // have, they are stopped and the rest is read here alone.
  bool alone = false;
  auto readHere = [&](std::size_t i) {
    try {
      return ReadNamed(ownReader, folder, fileNames[i]);
    } catch (const ELogReadError& error) {
      if (alone || error.ErrorCode() != kTooManyOpenFiles) {
        throw;
      }
    }
    queue.Stop();
    for (std::thread& worker : workers) {
      worker.join();
    }
    workers.clear();
    alone = true;
    return ReadNamed(ownReader, folder, fileNames[i]);
  };
  queue.Open();
  for (std::size_t i = 0; i < fileNames.size(); ++i) {
    std::optional<TReadOutcome> outcome = queue.Take();
    if (!outcome || outcome->ReadAgain) {
      take(readHere(i));
      continue;
    }
    if (outcome->Error) {
      std::rethrow_exception(outcome->Error);
    }
    take(std::move(outcome->Log));
  }
}

}  // namespace logwer
