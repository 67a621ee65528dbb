// The threads of ParallelFor: items handed out one by one, and the lowest failed item's error
// raised, so that a failure reads the same on any number of threads.
#include "checking/system/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace logwer {

void ParallelFor(std::size_t count, unsigned workers,
                 const std::function<void(unsigned worker, std::size_t item)>& work) {
  const unsigned threads = static_cast<unsigned>(std::clamp<std::size_t>(count, 1, workers));
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::atomic<std::size_t> next{0};
  // The lowest item that failed: the items above it are left undone, those below it all done, so
  // that the error raised is the same whichever thread met which item first.
  std::atomic<std::size_t> firstFailed{kNone};
  std::mutex errorMutex;
  std::exception_ptr error;
  auto run = [&](unsigned worker) {
    for (;;) {
      const std::size_t item = next.fetch_add(1);
      if (item >= count || item > firstFailed.load()) {
        return;
      }
      try {
        work(worker, item);
      } catch (...) {
        const std::lock_guard lock(errorMutex);
        if (item < firstFailed.load()) {
          error = std::current_exception();
          firstFailed.store(item);
        }
        return;
      }
    }
  };
  std::vector<std::thread> started;
  for (unsigned worker = 1; worker < threads; ++worker) {
    try {
      started.emplace_back(run, worker);
    } catch (const std::system_error&) {
      break;  // the threads there are do the rest
    }
  }
  run(0);
  for (std::thread& thread : started) {
    thread.join();
  }
  if (error) {
    std::rethrow_exception(error);
  }
}

}  // namespace logwer
