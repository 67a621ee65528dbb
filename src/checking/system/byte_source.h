// What the line reader reads from, so that it reads a log and a test's bytes alike.
#pragma once

#include <cstddef>
#include <cstdint>

namespace logwer {

// Where the text reading takes its bytes from: an open log, or anything else that yields bytes.
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // Fills up to size bytes (size > 0) and returns how many; 0 only at the end. Raises EInOutError
  // when the bytes cannot be read.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  // Goes to the byte at offset from the start, where the next Read goes on. Raises EInOutError.
  virtual void Seek(std::uint64_t offset) = 0;
};

}  // namespace logwer
