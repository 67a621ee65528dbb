// Each log's clock offset, estimated from the contacts it shares with the other logs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Appends to values the differences of the station's contacts that another log holds (how many
// minutes its time of each lies after the other log's), each plus the other station's offset in
// offsets. worker is the thread's number, below the threads, for the state a thread keeps of its
// own; each thread is asked about stations in ascending order, round after round.
using TClockDifferences = std::function<void(unsigned worker, std::size_t station,
                                             const std::vector<std::int32_t>& offsets,
                                             std::vector<std::int32_t>& values)>;

// The minutes each station's clock is ahead of the others' (negative: behind), 0 where no offset
// beyond the tolerance is found. A station's offset is the median of its differences, taken only
// when at least kLeastClockEvidence of them, and more than half, lie within kClockAgreement of it
// and it exceeds the tolerance; so a station whose clock was right stays at 0 as long as most of
// its partners' clocks were right too. It is found twice: first with every other clock taken as
// right, then with each difference corrected by the other station's first offset. Every station's
// comes from the same round's inputs, so the outcome depends on the differences alone, never on
// their order or on the threads (up to threads of them). Nothing is kept but each station's
// differences while its own offset is found.
std::vector<std::int32_t> EstimateClockOffsets(std::size_t stations,
                                               const TClockDifferences& differences,
                                               std::uint32_t tolerance, unsigned threads);

}  // namespace logwer
