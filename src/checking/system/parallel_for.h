// Work over many items on a few threads, with an outcome that never depends on which thread took
// which item.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "checking/system/ordered_work_queue.h"

namespace logwer {

// Runs work(worker, item) for every item from 0 to count - 1 on up to `workers` threads, the
// calling one among them, and returns when all are done; worker is the thread's number, below
// workers, for the state a thread keeps of its own. Items are handed out one by one as threads
// come free, so which thread does an item is left to chance: work must write only what belongs
// to its item, and then the outcome is the same for any number of threads. A thread the system
// will not start leaves its share to the others. When items raise, the exception of the lowest
// of them is raised here once every thread has stopped, the items below it all done and those
// after it left undone or not, so that the error told does not depend on the threads either.
void ParallelFor(std::size_t count, unsigned workers,
                 const std::function<void(unsigned worker, std::size_t item)>& work);

// Makes the result of every item from 0 to count - 1 with make(item) on up to workers - 1 threads
// and hands them to take(item, result) on the calling thread, in order, as they come: take may
// write while the threads make what follows, at most window items ahead of it. An item no thread
// will make (there are none, or the system would not start them) the calling thread makes itself.
// An exception of make is raised here when its item's turn comes, one of take at once; either
// way the threads are stopped and joined first.
template <typename TResult, typename TMake, typename TTake>
void ParallelInOrder(std::size_t count, unsigned workers, std::size_t window, TMake make,
                     TTake take) {
  struct TOutcome {
    std::optional<TResult> Result;
    std::exception_ptr Error;
  };
  TOrderedWorkQueue<TOutcome> queue(count, window, TOrderedWorkQueue<TOutcome>::TStart::kHeld);
  std::vector<std::thread> threads;
  struct TJoin {
    TOrderedWorkQueue<TOutcome>& Queue;
    std::vector<std::thread>& Threads;
    ~TJoin() {
      Queue.Stop();
      for (std::thread& thread : Threads) {
        thread.join();
      }
    }
  } join{queue, threads};
  for (unsigned t = 1; t < workers && t < count; ++t) {
    queue.Join();
    try {
      threads.emplace_back([&] {
        while (const std::optional<std::size_t> item = queue.Claim()) {
          TOutcome outcome;
          try {
            outcome.Result.emplace(make(*item));
          } catch (...) {
            outcome.Error = std::current_exception();
          }
          queue.Complete(*item, std::move(outcome));
        }
        queue.Leave();
      });
    } catch (const std::system_error&) {
      queue.Leave();
      break;
    }
  }
  queue.Open();
  for (std::size_t item = 0; item < count; ++item) {
    std::optional<TOutcome> outcome = queue.Take();
    if (!outcome) {
      take(item, make(item));
      continue;
    }
    if (outcome->Error) {
      std::rethrow_exception(outcome->Error);
    }
    take(item, std::move(*outcome->Result));
  }
}

}  // namespace logwer
