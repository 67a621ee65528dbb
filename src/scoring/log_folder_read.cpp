#include "scoring/log_folder_read.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include "checking/file_path.h"
#include "checking/ordered_work_queue.h"
#include "checking/processor_count.h"
#include "scoring/whole_log_reader.h"

namespace logwer {

namespace {

constexpr unsigned kMaxThreads = 8;
// How far the threads may read ahead of the log taken next.
constexpr std::size_t kReadAhead = 16;

struct TReadOutcome {
  TParsedLog Log;
  std::exception_ptr Error;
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
  return std::clamp(UsableProcessorCount(), 1u, kMaxThreads);
}

void ReadLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                   const TContestDefinition& definition, TNameTable& names,
                   const TCountryTable* countries, unsigned threadCount,
                   const std::function<void(TParsedLog&& log)>& take) {
  const std::size_t threads = std::min<std::size_t>(threadCount, fileNames.size());
  if (threads <= 1) {
    TWholeLogReader reader(definition, names, countries);
    for (const std::string& name : fileNames) {
      take(ReadNamed(reader, folder, name));
    }
    return;
  }
  TOrderedWorkQueue<TReadOutcome> queue(fileNames.size(), kReadAhead);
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
    workers.emplace_back([&, reader = readers[t].get()] {
      while (const std::optional<std::size_t> item = queue.Claim()) {
        TReadOutcome outcome;
        try {
          outcome.Log = ReadNamed(*reader, folder, fileNames[*item]);
        } catch (...) {
          outcome.Error = std::current_exception();
        }
        const bool failed = outcome.Error != nullptr;
        queue.Complete(*item, std::move(outcome));
        if (failed) {
          queue.Stop();  // the run ends at this log
        }
      }
    });
  }
  for (std::size_t i = 0; i < fileNames.size(); ++i) {
    TReadOutcome outcome = queue.Take();
    if (outcome.Error) {
      std::rethrow_exception(outcome.Error);
    }
    take(std::move(outcome.Log));
  }
}

}  // namespace logwer
