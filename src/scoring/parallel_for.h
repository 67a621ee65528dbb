#pragma once

#include <cstddef>
#include <functional>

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

}  // namespace logwer
