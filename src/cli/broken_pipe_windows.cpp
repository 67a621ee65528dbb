#include "cli/broken_pipe.h"

namespace logwer {

// Windows has no SIGPIPE: a write to a pipe whose reader has gone already fails as an error
// (ERROR_NO_DATA, EINVAL to the C library), so there is nothing to change.
void IgnoreBrokenPipes() {}

}  // namespace logwer
