#include <signal.h>

#include <cerrno>
#include <system_error>

#include "cli/broken_pipe.h"

namespace logwer {

void IgnoreBrokenPipes() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  if (sigemptyset(&action.sa_mask) != 0 || sigaction(SIGPIPE, &action, nullptr) != 0) {
    throw std::system_error(errno, std::generic_category(), "SIGPIPE");
  }
}

}  // namespace logwer
