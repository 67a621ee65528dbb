// Robust medians of the differences between logs' times, a station at a time, in two rounds.
#include "scoring/crosscheck/clock_offsets.h"

#include <algorithm>

#include "checking/system/parallel_for.h"

namespace logwer {

namespace {

// The first round takes every other clock as right; the second corrects each difference by the
// other station's offset of the first. More rounds would let two logs that only each other show
// trade their offsets back and forth.
constexpr int kRounds = 2;

// The offset one station's differences say, or 0; reorders them.
std::int32_t OffsetOf(std::vector<std::int32_t>& values, std::uint32_t tolerance) {
  if (values.size() < kLeastClockEvidence) {
    return 0;
  }
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
  std::nth_element(values.begin(), middle, values.end());
  const std::int32_t median = *middle;
  const auto agreeing = static_cast<std::size_t>(
      std::count_if(values.begin(), values.end(), [median](std::int32_t value) {
        return value >= median - kClockAgreement && value <= median + kClockAgreement;
      }));
  const std::int64_t beyond = median < 0 ? -std::int64_t{median} : median;
  return agreeing >= kLeastClockEvidence && agreeing * 2 > values.size() && beyond > tolerance
             ? median
             : 0;
}

}  // namespace

std::vector<std::int32_t> EstimateClockOffsets(const std::vector<std::size_t>& most,
                                               const TClockDifferences& differences,
                                               std::uint32_t tolerance, unsigned threads) {
  threads = std::max(1u, threads);
  const std::size_t stations = most.size();
  std::vector<std::size_t> start(stations + 1, 0);
  for (std::size_t s = 0; s < stations; ++s) {
    start[s + 1] = start[s] + most[s];
  }
  std::vector<std::int16_t> minutes(start.back());
  std::vector<std::uint32_t> others(start.back());
  std::vector<std::size_t> found(stations, 0);
  ParallelFor(stations, threads, [&](unsigned worker, std::size_t s) {
    TClockDifferenceList list(minutes.data() + start[s], others.data() + start[s], most[s]);
    differences(worker, s, list);
    found[s] = list.Size();
  });
  std::vector<std::int32_t> offsets(stations, 0);
  std::vector<std::vector<std::int32_t>> values(threads);
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::int32_t> next(stations, 0);
    ParallelFor(stations, threads, [&](unsigned worker, std::size_t s) {
      std::vector<std::int32_t>& mine = values[worker];
      mine.clear();
      for (std::size_t i = start[s]; i < start[s] + found[s]; ++i) {
        mine.push_back(std::int32_t{minutes[i]} + offsets[others[i]]);
      }
      next[s] = OffsetOf(mine, tolerance);
    });
    offsets = std::move(next);
  }
  return offsets;
}

}  // namespace logwer
