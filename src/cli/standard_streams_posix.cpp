// SIGPIPE ignored on Linux, so that a write to a closed pipe fails and the run goes on.
#include <signal.h>

#include <cerrno>
#include <system_error>

#include "cli/standard_streams.h"

namespace logwer {

void PrepareStandardStreams() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  if (sigemptyset(&action.sa_mask) != 0 || sigaction(SIGPIPE, &action, nullptr) != 0) {
    throw std::system_error(errno, std::generic_category(), "SIGPIPE");
  }
}

}  // namespace logwer
