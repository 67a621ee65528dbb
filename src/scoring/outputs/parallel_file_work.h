// Work on threads that opens a file an item, falling back when descriptors run out.
#pragma once

#include <cstddef>
#include <functional>

namespace logwer {

// Runs work(worker, item) for every item as ParallelFor does (checking/system/parallel_for.h),
// for work that opens a file for each item: reading a log again, writing a report. An item that
// finds no descriptor left (too many open files: every thread holds some, and the process may
// open few) is not an error of its file; it is done again once the threads are done, one after
// another on the calling thread, as the first reading of the logs falls back to fewer threads.
// Raises what ParallelFor raises, and what an item done again raises itself.
void ParallelFileWork(std::size_t count, unsigned workers,
                      const std::function<void(unsigned worker, std::size_t item)>& work);

}  // namespace logwer
