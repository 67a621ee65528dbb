// Each log's clock offset, estimated from the contacts it shares with the other logs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace logwer {

// The most a clock is looked for off, in minutes: a log kept in local time by mistake is off by
// hours, and one a day off lies outside the contest anyway.
inline constexpr std::int32_t kFarthestClockOffset = 12 * 60;
// The fewest contacts that must agree on an offset before it is taken.
inline constexpr std::size_t kLeastClockEvidence = 5;
// How far a contact's difference may lie from the offset and still agree with it: logs write
// whole minutes, cut or rounded as each logger does.
inline constexpr std::int32_t kClockAgreement = 2;

// Where one station's differences are written: how many minutes its time of each contact that
// another log holds lies after the other log's (within kFarthestClockOffset), and that log's
// station, side by side in room made for the most the station can give.
class TClockDifferenceList {
 public:
  TClockDifferenceList(std::int16_t* minutes, std::uint32_t* others, std::size_t room)
      : minutes_(minutes), others_(others), room_(room) {}

  // Raises std::length_error beyond the room the station was given.
  void Add(std::int32_t minutes, std::uint32_t other) {
    if (size_ == room_) {
      throw std::length_error("more clock differences than a station was given room for");
    }
    minutes_[size_] = static_cast<std::int16_t>(minutes);
    others_[size_] = other;
    ++size_;
  }
  std::size_t Size() const { return size_; }

 private:
  std::int16_t* minutes_;
  std::uint32_t* others_;
  std::size_t room_;
  std::size_t size_ = 0;
};

// Adds to found the differences of the station's contacts, at most most[station] of them.
// worker is the thread's number, below the threads, for the state a thread keeps of its own;
// each thread is asked about stations in ascending order, each station once.
using TClockDifferences =
    std::function<void(unsigned worker, std::size_t station, TClockDifferenceList& found)>;

// The minutes each station's clock is ahead of the others' (negative: behind), 0 where no offset
// beyond the tolerance is found. A station's offset is the median of its differences, taken only
// when at least kLeastClockEvidence of them, and more than half, lie within kClockAgreement of it
// and it exceeds the tolerance; so a station whose clock was right stays at 0 as long as most of
// its partners' clocks were right too. It is found twice: first with every other clock taken as
// right, then with each difference corrected by the other station's first offset. Every station's
// comes from the same round's inputs, so the outcome depends on the differences alone, never on
// their order or on the threads (up to threads of them). The differences are asked for once and
// kept for both rounds, since finding them again would cost more than all the rest: six bytes for
// each of the most every station may give, in one block freed on return.
std::vector<std::int32_t> EstimateClockOffsets(const std::vector<std::size_t>& most,
                                               const TClockDifferences& differences,
                                               std::uint32_t tolerance, unsigned threads);

}  // namespace logwer
