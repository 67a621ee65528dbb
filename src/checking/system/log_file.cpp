// Reading a log up to its size at opening, whatever the file does meanwhile.
#include "checking/system/log_file.h"

namespace logwer {

std::size_t TLogFile::Read(char* buffer, std::size_t size) {
  const std::uint64_t left = position_ < size_ ? size_ - position_ : 0;
  if (left == 0 && readOnce_) {
    return 0;
  }
  const std::size_t got = file_.Read(buffer, size);
  readOnce_ = true;
  // What lies beyond the size is dropped, with everything after it.
  const std::size_t kept = got < left ? got : static_cast<std::size_t>(left);
  position_ += kept;
  return kept;
}

void TLogFile::Seek(std::uint64_t offset) {
  file_.Seek(offset);
  position_ = offset;
}

}  // namespace logwer
