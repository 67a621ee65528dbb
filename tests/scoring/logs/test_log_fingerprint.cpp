#include "scoring/logs/log_fingerprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace logwer {
namespace {

// Hands out its bytes a few at a time, as a pipe or a slow disk might.
class TPieces final : public TByteSource {
 public:
  TPieces(std::string bytes, std::size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min({size, piece_, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, count);
    at_ += count;
    return count;
  }
  void Seek(std::uint64_t offset) override { at_ = static_cast<std::size_t>(offset); }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

TLogFingerprint FingerprintOf(const std::string& bytes, std::size_t piece = 1 << 20) {
  TPieces source(bytes, piece);
  TFingerprintedSource fingerprinted(source);
  fingerprinted.ReadToEnd();
  return fingerprinted.Fingerprint();
}

TEST(LogFingerprintTest, IsTheSameForTheSameBytesHoweverTheyAreRead) {
  std::string log;
  for (int i = 0; i < 200; ++i) {
    log += "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 " + std::to_string(i) + " SP2BBB 599 4\r\n";
  }
  const TLogFingerprint whole = FingerprintOf(log);
  EXPECT_EQ(whole.Size, log.size());
  for (const std::size_t piece : {1, 3, 31, 32, 33, 4096}) {
    EXPECT_EQ(FingerprintOf(log, piece), whole) << piece;
  }
  // Going back to the start starts again.
  TPieces source(log, 7);
  TFingerprintedSource fingerprinted(source);
  char buffer[100];
  fingerprinted.Read(buffer, sizeof buffer);
  fingerprinted.Seek(0);
  fingerprinted.ReadToEnd();
  EXPECT_EQ(fingerprinted.Fingerprint(), whole);
}

TEST(LogFingerprintTest, TellsAnyChangeOfTheBytes) {
  const std::string log(100, 'x');
  std::vector<TLogFingerprint> seen = {FingerprintOf(log), FingerprintOf("")};
  for (const std::string& changed :
       {log.substr(0, 99) + "y", "y" + log.substr(1), log + std::string(1, '\0'), log.substr(1),
        log.substr(0, 64) + std::string(36, '\0'), std::string(1, '\0'), std::string(32, '\0')}) {
    const TLogFingerprint fingerprint = FingerprintOf(changed);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), fingerprint), 0) << changed.size();
    seen.push_back(fingerprint);
  }
}

}  // namespace
}  // namespace logwer
