// A log open for reading, read only as far as the size it had when it was opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "checking/system/byte_source.h"
#include "checking/system/raw_file.h"

namespace logwer {

// A log open for reading, read as it stood when it was opened: its text ends at the size it had
// then. So a log that grows while it is read, or a kernel file that says it is empty and yields
// bytes without end (/proc/self/pagemap behind a link), is read no further, and no log costs a
// run more time than its size. The first read is made whatever the size, so that a file that
// cannot be read still says so.
class TLogFile final : public TByteSource {
 public:
  // modifiedTime: when the file was last written, in nanoseconds since 1970.
  TLogFile(TRawFile file, std::uint64_t size, std::int64_t modifiedTime = 0)
      : file_(std::move(file)), size_(size), modifiedTime_(modifiedTime) {}

  std::size_t Read(char* buffer, std::size_t size) override;
  void Seek(std::uint64_t offset) override;
  // Closes the file; raises when that fails.
  void Close() { file_.Close(); }
  std::int64_t ModifiedTime() const { return modifiedTime_; }

 private:
  TRawFile file_;
  std::uint64_t size_;
  std::int64_t modifiedTime_;
  std::uint64_t position_ = 0;
  bool readOnce_ = false;
};

}  // namespace logwer
