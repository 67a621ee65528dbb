// Two lists of times matched one to one, the nearest first, in time that grows as n log n.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace logwer {

// The contacts two logs hold of one pair of stations on one band (and mode), as their minutes:
// which lie within the tolerance of each other (the candidates), and which are taken together,
// the nearest in time first, each at most once. Where two pairs are as near, the one earlier in
// time is taken first, and of contacts of the same minute the k-th of one log goes with the k-th
// of the other. Two candidates or more anywhere in a group of contacts that candidates join make
// every contact of the group contested: the logs allow other readings of it.
//
// Everything is found without going through every pair of candidates, so that two logs of
// thousands of contacts with one another within a tolerance of a day take no longer than their
// sorting: the greedy matching runs on the neighbours in the merged order of time (the nearest
// pair left is always two neighbours), the candidates of a contact are a stretch of the other list,
// and the groups come from joining neighbouring stretches.
class TNearestMatching {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  // ours and theirs in ascending order.
  void Match(std::span<const std::uint32_t> ours, std::span<const std::uint32_t> theirs,
             std::uint32_t tolerance);

  // Of a contact of one side (0 ours, 1 theirs), after Match:
  std::uint32_t Partner(int side, std::size_t i) const { return partner_[Node(side, i)]; }
  std::uint32_t Candidates(int side, std::size_t i) const { return degree_[Node(side, i)]; }
  bool Contested(int side, std::size_t i) const;
  // Contested, and every candidate has another: the contact may be left without any.
  bool MayLoseAll(int side, std::size_t i) const;
  // Up to most of its candidates but its partner, the nearest first (of two as near, the earlier),
  // as indexes into the other side, into found.
  void Nearest(int side, std::size_t i, std::size_t most, std::vector<std::uint32_t>& found) const;

 private:
  std::size_t Node(int side, std::size_t i) const { return side == 0 ? i : ours_.size() + i; }
  std::uint32_t Find(std::uint32_t node);
  void Join(std::uint32_t a, std::uint32_t b);

  std::span<const std::uint32_t> ours_;
  std::span<const std::uint32_t> theirs_;
  std::uint32_t tolerance_ = 0;
  // By node: ours first, then theirs.
  std::vector<std::uint32_t> low_;   // the first candidate in the other list
  std::vector<std::uint32_t> high_;  // one after the last
  std::vector<std::uint32_t> degree_;
  std::vector<std::uint32_t> partner_;
  std::vector<std::uint32_t> group_;  // union-find parent
  std::vector<std::uint32_t> groupSize_;
  std::vector<bool> lonelyCandidate_;  // a candidate of it has no other candidate
  // The merged order of time.
  std::vector<std::uint32_t> merged_;
  std::vector<std::uint32_t> previous_;
  std::vector<std::uint32_t> next_;
  struct TPair {
    std::uint32_t Apart;
    std::uint32_t Left;  // positions in the merged order
    std::uint32_t Right;
    bool operator>(const TPair& other) const {
      return Apart != other.Apart ? Apart > other.Apart : Left > other.Left;
    }
  };
  std::vector<TPair> heap_;
};

}  // namespace logwer
