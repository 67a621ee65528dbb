// The nearest-first matching of two lists of times held against the same found by looking at
// every pair.
#include "scoring/crosscheck/nearest_matching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace logwer {
namespace {

std::uint32_t Apart(std::uint32_t a, std::uint32_t b) {
  return a > b ? a - b : b - a;
}

// What looking at every pair finds: each contact's candidates, and whether its group of
// contacts joined by candidates holds three or more.
struct TEveryPair {
  std::vector<std::vector<std::uint32_t>> Candidates[2];
  std::vector<bool> Contested[2];

  TEveryPair(const std::vector<std::uint32_t>& ours, const std::vector<std::uint32_t>& theirs,
             std::uint32_t tolerance) {
    const std::vector<std::uint32_t>* sides[2] = {&ours, &theirs};
    for (int side = 0; side < 2; ++side) {
      Candidates[side].resize(sides[side]->size());
      for (std::size_t i = 0; i < sides[side]->size(); ++i) {
        for (std::uint32_t j = 0; j < sides[1 - side]->size(); ++j) {
          if (Apart((*sides[side])[i], (*sides[1 - side])[j]) <= tolerance) {
            Candidates[side][i].push_back(j);
          }
        }
      }
    }
    for (int side = 0; side < 2; ++side) {
      Contested[side].resize(sides[side]->size());
      for (std::size_t i = 0; i < sides[side]->size(); ++i) {
        std::set<std::pair<int, std::uint32_t>> seen = {{side, static_cast<std::uint32_t>(i)}};
        std::vector<std::pair<int, std::uint32_t>> queue(seen.begin(), seen.end());
        while (!queue.empty()) {
          const auto [s, at] = queue.back();
          queue.pop_back();
          for (const std::uint32_t next : Candidates[s][at]) {
            if (seen.emplace(1 - s, next).second) {
              queue.emplace_back(1 - s, next);
            }
          }
        }
        Contested[side][i] = seen.size() >= 3;
      }
    }
  }
};

// Random lists with many ties in time, and a tolerance that makes groups of every size.
TEST(NearestMatchingTest, FindsWhatLookingAtEveryPairFinds) {
  std::mt19937 random(7);
  TNearestMatching matching;
  for (int round = 0; round < 400; ++round) {
    const std::uint32_t tolerance = random() % 6;
    std::vector<std::uint32_t> sides[2];
    for (auto& side : sides) {
      side.resize(random() % 9);
      for (std::uint32_t& time : side) {
        time = 100 + random() % 25;
      }
      std::sort(side.begin(), side.end());
    }
    SCOPED_TRACE(::testing::Message() << "round " << round);
    matching.Match(sides[0], sides[1], tolerance);
    const TEveryPair every(sides[0], sides[1], tolerance);
    std::size_t matched = 0;
    for (int side = 0; side < 2; ++side) {
      for (std::size_t i = 0; i < sides[side].size(); ++i) {
        const auto& candidates = every.Candidates[side][i];
        EXPECT_EQ(matching.Candidates(side, i), candidates.size());
        EXPECT_EQ(matching.Contested(side, i), every.Contested[side][i]);
        const std::uint32_t partner = matching.Partner(side, i);
        if (partner != TNearestMatching::kNone) {
          // One to one, within the tolerance.
          EXPECT_EQ(matching.Partner(1 - side, partner), i);
          EXPECT_LE(Apart(sides[side][i], sides[1 - side][partner]), tolerance);
          matched += side == 0 ? 1 : 0;
        } else {
          // Nothing is left that could have been taken together.
          for (const std::uint32_t j : candidates) {
            EXPECT_NE(matching.Partner(1 - side, j), TNearestMatching::kNone);
          }
        }
        // Every candidate has another: the contact may be left with none.
        const bool everyHasAnother =
            !candidates.empty() &&
            std::all_of(candidates.begin(), candidates.end(),
                        [&](std::uint32_t j) { return every.Candidates[1 - side][j].size() > 1; });
        EXPECT_EQ(matching.MayLoseAll(side, i), every.Contested[side][i] && everyHasAnother);
        // The nearest candidates but the partner, the earlier of two as near first.
        std::vector<std::tuple<std::uint32_t, std::uint32_t>> nearest;
        for (const std::uint32_t j : candidates) {
          if (j != partner) {
            nearest.emplace_back(Apart(sides[side][i], sides[1 - side][j]), j);
          }
        }
        std::sort(nearest.begin(), nearest.end());
        std::vector<std::uint32_t> expected;
        for (std::size_t k = 0; k < nearest.size() && k < 3; ++k) {
          expected.push_back(std::get<1>(nearest[k]));
        }
        std::vector<std::uint32_t> found;
        matching.Nearest(side, i, 3, found);
        std::vector<std::uint32_t> expectedDistances;
        std::vector<std::uint32_t> foundDistances;
        for (const std::uint32_t j : expected) {
          expectedDistances.push_back(Apart(sides[side][i], sides[1 - side][j]));
        }
        for (const std::uint32_t j : found) {
          foundDistances.push_back(Apart(sides[side][i], sides[1 - side][j]));
        }
        EXPECT_EQ(foundDistances, expectedDistances);
      }
    }
    // Nearest first: no pair left unmatched is nearer than a pair taken whose either side it
    // would have freed; as a whole, taking pairs by distance never leaves a nearer pair behind.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < sides[0].size(); ++i) {
      if (const std::uint32_t j = matching.Partner(0, i); j != TNearestMatching::kNone) {
        sum += Apart(sides[0][i], sides[1][j]);
      }
    }
    // The greedy over every pair, by distance and then by the earlier time, takes as many pairs
    // and as near in all.
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> pairs;
    for (std::uint32_t i = 0; i < sides[0].size(); ++i) {
      for (const std::uint32_t j : every.Candidates[0][i]) {
        pairs.emplace_back(Apart(sides[0][i], sides[1][j]), i, j);
      }
    }
    std::sort(pairs.begin(), pairs.end());
    std::vector<bool> taken[2] = {std::vector<bool>(sides[0].size()),
                                  std::vector<bool>(sides[1].size())};
    std::size_t greedyMatched = 0;
    std::uint32_t greedySum = 0;
    for (const auto& [distance, i, j] : pairs) {
      if (!taken[0][i] && !taken[1][j]) {
        taken[0][i] = taken[1][j] = true;
        ++greedyMatched;
        greedySum += distance;
      }
    }
    EXPECT_EQ(matched, greedyMatched);
    EXPECT_EQ(sum, greedySum);
  }
}

// Of contacts of the same minute, the k-th of one log goes with the k-th of the other, and of two
// pairs as near the earlier is taken.
TEST(NearestMatchingTest, BreaksTiesByTimeAndOrder) {
  TNearestMatching matching;
  const std::vector<std::uint32_t> same = {10, 10, 10};
  matching.Match(same, same, 5);
  for (std::size_t i = 0; i < same.size(); ++i) {
    EXPECT_EQ(matching.Partner(0, i), i);
  }
  const std::vector<std::uint32_t> ours = {10, 20};
  const std::vector<std::uint32_t> theirs = {15};
  matching.Match(ours, theirs, 5);
  EXPECT_EQ(matching.Partner(0, 0), 0U);
  EXPECT_EQ(matching.Partner(0, 1), TNearestMatching::kNone);
}

}  // namespace
}  // namespace logwer
