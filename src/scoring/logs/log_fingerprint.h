// A log's fingerprint: what its bytes were when the run read them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "checking/system/byte_source.h"

namespace logwer {

// What a log's bytes were when the run read them: a hash of them and how many there were. The
// reports quote lines read again after the cross-check; a log whose fingerprint then differs
// was changed in between, and its lines are no longer what was judged.
struct TLogFingerprint {
  std::uint64_t Hash = 0;
  std::uint64_t Size = 0;
  friend bool operator==(const TLogFingerprint&, const TLogFingerprint&) = default;
};

// A source of bytes that hands on what another gives and takes their fingerprint on the way,
// four words at a time.
class TFingerprintedSource final : public TByteSource {
 public:
  explicit TFingerprintedSource(TByteSource& source) : source_(source) {}

  std::size_t Read(char* buffer, std::size_t size) override;
  // Only back to the start, which starts the fingerprint again.
  void Seek(std::uint64_t offset) override;
  // Reads what is left of the source, for a fingerprint of all of it.
  void ReadToEnd();
  TLogFingerprint Fingerprint() const;

 private:
  static constexpr std::size_t kBlock = 32;
  static constexpr std::array<std::uint64_t, 4> kFirstLanes = {1, 2, 3, 4};
  void Take(const char* bytes, std::size_t size);
  static void TakeBlock(std::array<std::uint64_t, 4>& lanes, const char* block);

  TByteSource& source_;
  std::array<std::uint64_t, 4> lanes_ = kFirstLanes;
  std::array<char, kBlock> pending_{};
  std::size_t pendingSize_ = 0;
  std::uint64_t size_ = 0;
};

}  // namespace logwer
