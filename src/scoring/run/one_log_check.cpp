// One log held in memory, read by the whole-log reader as a file would be.
#include "scoring/run/one_log_check.h"

#include <algorithm>
#include <cstring>

#include "checking/system/byte_source.h"
#include "scoring/logs/whole_log_reader.h"

namespace logwer {

namespace {

// Bytes held in memory as the reader takes a file's.
class TMemoryBytes final : public TByteSource {
 public:
  explicit TMemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }
  void Seek(std::uint64_t offset) override {
    at_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes_.size()));
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

TParsedLog TOneLogCheck::Check(std::string_view bytes, const std::string& fileName) {
  TWholeLogReader reader(definition_, names_, countries_);
  TMemoryBytes source(bytes);
  return reader.Read(source, fileName);
}

}  // namespace logwer
