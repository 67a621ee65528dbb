// How many more files the process may open at once.
#pragma once

namespace logwer {

// How many more files this process may open at once: the limit on its descriptors (ulimit -n)
// less those open now, at least 0. A run gives no more threads work that opens files than these
// allow, so that a process allowed few does not spend them all on threads and find none for the
// file it must write. Windows sets no such limit that a run comes near: a large number there.
unsigned FreeDescriptors();

}  // namespace logwer
