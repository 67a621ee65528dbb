// Standard output written with every call checked, so that a failed write is reported, never lost.
#pragma once

#include <cstdio>
#include <string_view>

namespace logwer {

// Standard output, written with every call checked. A failed write (a full disk, a closed pipe)
// does not stop the caller: the report of a run is worth finishing even when nobody reads the
// screen. Later writes are dropped and Finish() raises the first failure.
class TConsoleOutput {
 public:
  explicit TConsoleOutput(std::FILE* stream) : stream_(stream) {}

  void Write(std::string_view text);
  // Flushes; raises std::system_error with the errno of the first failed write.
  void Finish();

 private:
  std::FILE* stream_;
  int firstError_ = 0;
};

}  // namespace logwer
