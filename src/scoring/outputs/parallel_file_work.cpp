// The items that found no descriptor left, done again after the threads.
#include "scoring/outputs/parallel_file_work.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "checking/system/io_error.h"
#include "checking/system/parallel_for.h"
#include "scoring/logs/log_folder_read.h"

namespace logwer {

namespace {

// The Windows code of "Too many open files", as EInOutError carries it on every system.
constexpr int kTooManyOpenFiles = 4;

}  // namespace

void ParallelFileWork(std::size_t count, unsigned workers,
                      const std::function<void(unsigned worker, std::size_t item)>& work) {
  std::mutex againMutex;
  std::vector<std::size_t> again;
  auto later = [&](std::size_t item) {
    const std::lock_guard lock(againMutex);
    again.push_back(item);
  };
  ParallelFor(count, workers, [&](unsigned worker, std::size_t item) {
    try {
      work(worker, item);
    } catch (const EInOutError& error) {
      if (error.ErrorCode() != kTooManyOpenFiles) {
        throw;
      }
      later(item);
    } catch (const ELogReadError& error) {
      if (error.ErrorCode() != kTooManyOpenFiles) {
        throw;
      }
      later(item);
    }
  });
  std::sort(again.begin(), again.end());
  for (const std::size_t item : again) {
    work(0, item);
  }
}

}  // namespace logwer
