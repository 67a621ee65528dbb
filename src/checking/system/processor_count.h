// How many threads a run may start: the processors this process is allowed, not the machine's.
#pragma once

namespace logwer {

// How many processors this process may run on: the ones its affinity mask allows, at least 1.
// A run started under taskset or in a container limited to two processors then starts two
// threads, not one per processor of the machine.
unsigned UsableProcessorCount();

}  // namespace logwer
