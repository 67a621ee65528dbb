// The fingerprint of a log's bytes, taken as they are read.
#include "scoring/logs/log_fingerprint.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace logwer {

namespace {

constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;

std::uint64_t Mixed(std::uint64_t lane, std::uint64_t word) {
  lane = (lane ^ word) * kOdd;
  return lane ^ (lane >> 29);
}

}  // namespace

void TFingerprintedSource::TakeBlock(std::array<std::uint64_t, 4>& lanes, const char* block) {
  for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
    std::uint64_t word = 0;
    std::memcpy(&word, block + 8 * lane, 8);
    lanes[lane] = Mixed(lanes[lane], word);
  }
}

void TFingerprintedSource::Take(const char* bytes, std::size_t size) {
  size_ += size;
  if (pendingSize_ != 0) {
    const std::size_t taken = std::min(size, kBlock - pendingSize_);
    std::memcpy(pending_.data() + pendingSize_, bytes, taken);
    pendingSize_ += taken;
    bytes += taken;
    size -= taken;
    if (pendingSize_ < kBlock) {
      return;
    }
    TakeBlock(lanes_, pending_.data());
    pendingSize_ = 0;
  }
  for (; size >= kBlock; bytes += kBlock, size -= kBlock) {
    TakeBlock(lanes_, bytes);
  }
  std::memcpy(pending_.data(), bytes, size);
  pendingSize_ = size;
}

std::size_t TFingerprintedSource::Read(char* buffer, std::size_t size) {
  const std::size_t got = source_.Read(buffer, size);
  Take(buffer, got);
  return got;
}

void TFingerprintedSource::Seek(std::uint64_t offset) {
  if (offset != 0) {
    throw std::logic_error("a fingerprinted source goes back to its start only");
  }
  source_.Seek(0);
  lanes_ = kFirstLanes;
  pendingSize_ = 0;
  size_ = 0;
}

void TFingerprintedSource::ReadToEnd() {
  char buffer[64 * 1024];
  while (Read(buffer, sizeof buffer) != 0) {
  }
}

TLogFingerprint TFingerprintedSource::Fingerprint() const {
  // The last bytes, made a block with zeros; the size tells them from the zeros.
  std::array<char, kBlock> last{};
  std::memcpy(last.data(), pending_.data(), pendingSize_);
  std::array<std::uint64_t, 4> lanes = lanes_;
  TakeBlock(lanes, last.data());
  std::uint64_t hash = size_;
  for (const std::uint64_t lane : lanes) {
    hash = Mixed(hash, lane);
  }
  return {hash, size_};
}

}  // namespace logwer
