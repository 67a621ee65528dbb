// The running program's folder on Linux, from /proc/self/exe.
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "checking/system/executable_folder.h"

namespace logwer {

std::string ExecutableFolder() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) {
      throw std::system_error(errno, std::system_category(), "readlink /proc/self/exe");
    }
    // A result that fills the buffer may have been cut: try again with more room.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      const std::string executable(buffer.data(), static_cast<std::size_t>(length));
      return executable.substr(0, executable.rfind('/') + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace logwer
