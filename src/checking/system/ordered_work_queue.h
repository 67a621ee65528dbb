// Work handed to threads and results taken back in order, with only a window of results held:
// how the runs read many logs at once and still report them in list order.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace logwer {

// Hands the items 0 .. count-1 out to worker threads in order and gives their results back to one
// owner in the same order, however the workers finish. Workers run at most `window` items ahead
// of the next result the owner takes, so only that many results are ever held at once. An item no
// worker will take any more (the queue was stopped, or every worker has left) is the owner's own.
template <typename TResult>
class TOrderedWorkQueue {
 public:
  enum class TStart { kOpen, kHeld };

  // A window of 0 is taken as 1. A held queue hands out nothing before Open().
  TOrderedWorkQueue(std::size_t count, std::size_t window, TStart start = TStart::kOpen)
      : count_(count),
        slots_(std::max<std::size_t>(1, std::min(count, window))),
        open_(start == TStart::kOpen) {}

  // Owner side: lets the workers begin.
  void Open() {
    {
      const std::lock_guard lock(mutex_);
      open_ = true;
    }
    room_.notify_all();
  }

  // A worker joins before it first claims (its thread is then started) and leaves once it claims
  // no more, having completed every item it claimed. Until the first joins, and once the last has
  // left, Take hands the owner every item not claimed.
  void Join() {
    const std::lock_guard lock(mutex_);
    ++workers_;
  }
  void Leave() {
    {
      const std::lock_guard lock(mutex_);
      --workers_;
    }
    done_.notify_one();
  }

  // Worker side: the next item to work on, waiting while the queue is held or the window full;
  // nothing once every item is handed out or the queue is stopped.
  std::optional<std::size_t> Claim() {
    std::unique_lock lock(mutex_);
    ++waitingWorkers_;
    room_.wait(lock, [this] {
      return stopped_ || next_ == count_ || (open_ && next_ - taken_ < slots_.size());
    });
    --waitingWorkers_;
    if (stopped_ || next_ == count_) {
      return std::nullopt;
    }
    return next_++;
  }

  // Worker side: the result of an item this worker claimed.
  void Complete(std::size_t item, TResult result) {
    bool ownerWaitsForIt = false;
    {
      const std::lock_guard lock(mutex_);
      slots_[item % slots_.size()] = std::move(result);
      ownerWaitsForIt = ownerWaiting_ && item == taken_;
    }
    if (ownerWaitsForIt) {
      done_.notify_one();
    }
  }

  // Owner side: the result of the next item in order, waiting until it is complete; nothing when
  // no worker claimed it and none will, so that it is the owner's to do. Called at most count
  // times.
  std::optional<TResult> Take() {
    std::unique_lock lock(mutex_);
    std::optional<TResult>& slot = slots_[taken_ % slots_.size()];
    ownerWaiting_ = true;
    done_.wait(lock, [this, &slot] {
      return slot.has_value() || (taken_ >= next_ && (stopped_ || workers_ == 0));
    });
    ownerWaiting_ = false;
    std::optional<TResult> result = std::move(slot);
    slot.reset();
    ++taken_;
    next_ = std::max(next_, taken_);  // an item the owner does itself is never handed out
    const bool workerWaitsForRoom = waitingWorkers_ != 0;
    lock.unlock();
    if (workerWaitsForRoom) {
      room_.notify_one();  // one slot came free, so one more item may be claimed
    }
    return result;
  }

  // No item is handed out any more; workers waiting for room return with nothing. Items already
  // claimed may still be completed and taken.
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    room_.notify_all();
    done_.notify_one();
  }

 private:
  const std::size_t count_;
  std::mutex mutex_;
  std::condition_variable room_;               // workers wait here for the window to move on
  std::condition_variable done_;               // the owner waits here for the next result in order
  std::vector<std::optional<TResult>> slots_;  // the result of item i lies in slot i % size
  std::size_t next_ = 0;                       // the next item to hand out
  std::size_t taken_ = 0;                      // the next item whose result the owner takes
  std::size_t waitingWorkers_ = 0;
  std::size_t workers_ = 0;
  bool ownerWaiting_ = false;
  bool open_;
  bool stopped_ = false;
};

}  // namespace logwer
