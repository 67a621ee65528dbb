// The estimate of each log's clock offset from the differences of the contacts it shares.
#include "scoring/crosscheck/clock_offsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace logwer {
namespace {

// One contact two stations both logged: how many minutes Station's time of it lies after Other's.
struct TClockEvidence {
  std::uint32_t Station = 0;
  std::uint32_t Other = 0;
  std::int32_t Difference = 0;
};

// The offsets of stations whose contacts are the evidence, each given once from either side.
std::vector<std::int32_t> Offsets(std::size_t stations, const std::vector<TClockEvidence>& evidence,
                                  unsigned threads) {
  std::vector<std::size_t> most(stations, 0);
  for (const TClockEvidence& one : evidence) {
    ++most[one.Station];
    ++most[one.Other];
  }
  return EstimateClockOffsets(
      most,
      [&](unsigned, std::size_t station, TClockDifferenceList& found) {
        for (const TClockEvidence& one : evidence) {
          if (one.Station == station) {
            found.Add(one.Difference, one.Other);
          } else if (one.Other == station) {
            found.Add(-one.Difference, one.Station);
          }
        }
      },
      5, threads);
}

// A contest of stations whose clocks are off by the given minutes, each pair sharing a few
// contacts; one difference in four is a minute off, as logs cut or round their times.
std::vector<TClockEvidence> Contest(const std::vector<int>& clocks, int contactsEach,
                                    unsigned seed) {
  std::mt19937 random(seed);
  std::vector<TClockEvidence> evidence;
  for (std::uint32_t a = 0; a < clocks.size(); ++a) {
    for (std::uint32_t b = a + 1; b < clocks.size(); ++b) {
      for (int c = 0; c < contactsEach; ++c) {
        const int jitter = random() % 4 != 0 ? 0 : random() % 2 == 0 ? 1 : -1;
        const int difference = clocks[a] - clocks[b] + jitter;
        evidence.push_back({a, b, difference});
      }
    }
  }
  return evidence;
}

struct TClockCase {
  const char* Name;
  std::vector<int> Clocks;
  int ContactsEach;
  std::vector<int> Found;
};

TEST(ClockOffsetsTest, FindsTheClocksOffBeyondTheToleranceAndNoOthers) {
  const TClockCase cases[] = {
      {"OneAhead", {10, 0, 0, 0, 0, 0}, 1, {10, 0, 0, 0, 0, 0}},
      {"AheadAndBehind", {10, 0, 0, -14, 0, 0, 0, 0}, 3, {10, 0, 0, -14, 0, 0, 0, 0}},
      {"WithinTheToleranceStays", {4, -3, 0, 0, 0, 0}, 2, {0, 0, 0, 0, 0, 0}},
      {"AnHourOff", {60, 0, 0, 0, 0, 0}, 1, {60, 0, 0, 0, 0, 0}},
      // Four contacts are too few to take an offset from.
      {"TooFewContacts", {10, 0, 0, 0, 0}, 1, {0, 0, 0, 0, 0}},
      // Two logs that only each other show cannot tell whose clock it was.
      {"TwoLogsAlone", {10, 0}, 6, {0, 0}},
  };
  for (const TClockCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TClockEvidence> evidence = Contest(c.Clocks, c.ContactsEach, 1);
    EXPECT_EQ(Offsets(c.Clocks.size(), evidence, 2), c.Found);
  }
}

// Differences that agree on nothing give no offset, however many.
TEST(ClockOffsetsTest, TakesNoOffsetFromDifferencesThatDoNotAgree) {
  std::vector<TClockEvidence> evidence;
  for (int i = 0; i < 20; ++i) {
    evidence.push_back({0, 1, 10 + 7 * i});
  }
  EXPECT_EQ(Offsets(2, evidence, 1), (std::vector<int>{0, 0}));
}

TEST(ClockOffsetsTest, DependsOnTheEvidenceAloneNeverOnItsOrderSideOrThreads) {
  const std::vector<int> clocks = {10, 0, -12, 0, 0, 0, 2, 0, 0, 8, 0, 0};
  const std::vector<TClockEvidence> evidence = Contest(clocks, 2, 3);
  std::vector<TClockEvidence> shuffled = evidence;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(4));
  // Each contact seen from the other side instead.
  for (std::size_t i = 0; i < shuffled.size(); i += 2) {
    std::swap(shuffled[i].Station, shuffled[i].Other);
    shuffled[i].Difference = -shuffled[i].Difference;
  }
  const std::vector<int> found = Offsets(clocks.size(), evidence, 1);
  EXPECT_EQ(found, (std::vector<int>{10, 0, -12, 0, 0, 0, 0, 0, 0, 8, 0, 0}));
  EXPECT_EQ(Offsets(clocks.size(), shuffled, 4), found);
}

}  // namespace
}  // namespace logwer
