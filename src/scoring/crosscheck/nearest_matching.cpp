// The nearest-first matching of two lists of times on their neighbours in the merged order.
#include "scoring/crosscheck/nearest_matching.h"

#include <algorithm>
#include <functional>

namespace logwer {

namespace {

std::uint32_t Apart(std::uint32_t a, std::uint32_t b) {
  return a > b ? a - b : b - a;
}

}  // namespace

std::uint32_t TNearestMatching::Find(std::uint32_t node) {
  while (group_[node] != node) {
    group_[node] = group_[group_[node]];
    node = group_[node];
  }
  return node;
}

void TNearestMatching::Join(std::uint32_t a, std::uint32_t b) {
  a = Find(a);
  b = Find(b);
  if (a == b) {
    return;
  }
  if (groupSize_[a] < groupSize_[b]) {
    std::swap(a, b);
  }
  group_[b] = a;
  groupSize_[a] += groupSize_[b];
}

void TNearestMatching::Match(std::span<const std::uint32_t> ours,
                             std::span<const std::uint32_t> theirs, std::uint32_t tolerance) {
  ours_ = ours;
  theirs_ = theirs;
  tolerance_ = tolerance;
  const std::size_t n = ours.size();
  const std::size_t nodes = n + theirs.size();
  low_.assign(nodes, 0);
  high_.assign(nodes, 0);
  degree_.assign(nodes, 0);
  partner_.assign(nodes, kNone);
  group_.resize(nodes);
  groupSize_.assign(nodes, 1);
  for (std::uint32_t node = 0; node < nodes; ++node) {
    group_[node] = node;
  }
  lonelyCandidate_.assign(nodes, false);

  // Each contact's candidates, a stretch of the other list, found with two pointers; the
  // stretches of one side move on as its times do.
  auto stretches = [&](std::span<const std::uint32_t> mine, std::span<const std::uint32_t> other,
                       std::size_t first) {
    std::size_t low = 0;
    std::size_t high = 0;
    for (std::size_t i = 0; i < mine.size(); ++i) {
      const std::uint32_t from = mine[i] > tolerance ? mine[i] - tolerance : 0;
      while (low < other.size() && other[low] < from) {
        ++low;
      }
      high = std::max(high, low);
      while (high < other.size() && other[high] <= mine[i] + tolerance) {
        ++high;
      }
      low_[first + i] = static_cast<std::uint32_t>(low);
      high_[first + i] = static_cast<std::uint32_t>(high);
      degree_[first + i] = static_cast<std::uint32_t>(high - low);
    }
  };
  stretches(ours, theirs, 0);
  stretches(theirs, ours, n);

  // The groups: a contact joins the first of its stretch, and the neighbours within a stretch
  // join each other; each pair of neighbours once, as the stretches only move on.
  std::size_t joinedTo = 0;  // theirs[j] and theirs[j + 1] are joined for every j below this
  for (std::size_t i = 0; i < n; ++i) {
    if (degree_[i] == 0) {
      continue;
    }
    Join(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(n + low_[i]));
    for (std::size_t j = std::max<std::size_t>(joinedTo, low_[i]); j + 1 < high_[i]; ++j) {
      Join(static_cast<std::uint32_t>(n + j), static_cast<std::uint32_t>(n + j + 1));
    }
    joinedTo = std::max<std::size_t>(joinedTo, high_[i] == 0 ? 0 : high_[i] - 1);
  }
  // A contact whose one candidate is this one.
  for (std::size_t node = 0; node < nodes; ++node) {
    if (degree_[node] == 1) {
      lonelyCandidate_[node < n ? n + low_[node] : low_[node]] = true;
    }
  }

  // The merged order of time; of the same minute, the k-th of ours beside the k-th of theirs.
  merged_.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  bool lastOurs = false;
  while (i < n || j < theirs.size()) {
    bool takeOurs = j == theirs.size() || (i < n && ours[i] < theirs[j]);
    if (i < n && j < theirs.size() && ours[i] == theirs[j]) {
      const bool sameMinute = !merged_.empty() && [&] {
        const std::uint32_t last = merged_.back();
        return (last < n ? ours[last] : theirs[last - n]) == ours[i];
      }();
      takeOurs = !(sameMinute && lastOurs);
    }
    merged_.push_back(takeOurs ? static_cast<std::uint32_t>(i++)
                               : static_cast<std::uint32_t>(n + j++));
    lastOurs = takeOurs;
  }
  const auto timeAt = [&](std::uint32_t position) {
    const std::uint32_t node = merged_[position];
    return node < n ? ours[node] : theirs[node - n];
  };
  const auto opposite = [&](std::uint32_t a, std::uint32_t b) {
    return (merged_[a] < n) != (merged_[b] < n);
  };
  previous_.resize(nodes);
  next_.resize(nodes);
  heap_.clear();
  for (std::uint32_t p = 0; p < nodes; ++p) {
    previous_[p] = p == 0 ? kNone : p - 1;
    next_[p] = p + 1 == nodes ? kNone : p + 1;
    if (p + 1 < nodes && opposite(p, p + 1) && Apart(timeAt(p), timeAt(p + 1)) <= tolerance) {
      heap_.push_back({Apart(timeAt(p), timeAt(p + 1)), p, p + 1});
    }
  }
  std::make_heap(heap_.begin(), heap_.end(), std::greater<>());
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
    const TPair pair = heap_.back();
    heap_.pop_back();
    const std::uint32_t a = merged_[pair.Left];
    const std::uint32_t b = merged_[pair.Right];
    if (partner_[a] != kNone || partner_[b] != kNone) {
      continue;  // one of them was taken since
    }
    const std::uint32_t our = a < n ? a : b;
    const std::uint32_t their = a < n ? b : a;
    partner_[our] = their - static_cast<std::uint32_t>(n);
    partner_[their] = our;
    // The two leave the order; their neighbours meet.
    const std::uint32_t before = previous_[pair.Left];
    const std::uint32_t after = next_[pair.Right];
    if (before != kNone) {
      next_[before] = after;
    }
    if (after != kNone) {
      previous_[after] = before;
    }
    if (before != kNone && after != kNone && opposite(before, after) &&
        Apart(timeAt(before), timeAt(after)) <= tolerance) {
      heap_.push_back({Apart(timeAt(before), timeAt(after)), before, after});
      std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
    }
  }
}

bool TNearestMatching::Contested(int side, std::size_t i) const {
  const std::size_t node = Node(side, i);
  std::uint32_t root = static_cast<std::uint32_t>(node);
  while (group_[root] != root) {
    root = group_[root];
  }
  return groupSize_[root] >= 3;
}

bool TNearestMatching::MayLoseAll(int side, std::size_t i) const {
  const std::size_t node = Node(side, i);
  return degree_[node] != 0 && !lonelyCandidate_[node] && Contested(side, i);
}

void TNearestMatching::Nearest(int side, std::size_t i, std::size_t most,
                               std::vector<std::uint32_t>& found) const {
  found.clear();
  const std::size_t node = Node(side, i);
  const std::span<const std::uint32_t> mine = side == 0 ? ours_ : theirs_;
  const std::span<const std::uint32_t> other = side == 0 ? theirs_ : ours_;
  const std::uint32_t time = mine[i];
  const std::uint32_t partner = partner_[node];
  // From where the contact's time stands in its stretch, outwards.
  std::size_t right = static_cast<std::size_t>(
      std::lower_bound(other.begin() + low_[node], other.begin() + high_[node], time) -
      other.begin());
  std::size_t left = right;  // the next to the left is left - 1
  while (found.size() < most && (left > low_[node] || right < high_[node])) {
    const bool takeLeft =
        left > low_[node] &&
        (right == high_[node] || Apart(other[left - 1], time) <= Apart(other[right], time));
    const std::size_t candidate = takeLeft ? --left : right++;
    if (candidate != partner) {
      found.push_back(static_cast<std::uint32_t>(candidate));
    }
  }
}

}  // namespace logwer
