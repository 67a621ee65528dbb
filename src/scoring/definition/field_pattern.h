// The patterns an exchange field's value must match, compiled so that no pattern can make a run
// slow.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace logwer {

// A pattern that cannot be compiled: what is wrong, and at which byte of the pattern (from 0).
class EPatternError : public std::runtime_error {
 public:
  EPatternError(std::size_t offset, const std::string& message)
      : std::runtime_error(message), offset_(offset) {}
  std::size_t Offset() const noexcept { return offset_; }

 private:
  std::size_t offset_;
};

// What the patterns of one definition may take together: the tables of their automata, and the
// work of building them. Each pattern alone is bounded (TFieldPattern::kMaxStates), but a
// definition may hold any number of them; without a bound on all, a small file of patterns could
// take seconds and gigabytes to read.
class TPatternBudget {
 public:
  static constexpr std::uint64_t kMaxBytes = 16 * 1024 * 1024;
  // Steps of the construction, each a word of 64 positions handled once.
  static constexpr std::uint64_t kMaxWork = std::uint64_t{1} << 28;

  // Raises EPatternError when the patterns so far and this much more would be too large.
  void Spend(std::uint64_t work, std::uint64_t bytes);

 private:
  std::uint64_t work_ = 0;
  std::uint64_t bytes_ = 0;
};

// The pattern an exchange field's value must match, written as a small regular expression and
// matched against the whole value, letters in either case:
//   A 5 /     the character itself          .        any character
//   [A-Z0-9]  one of a set (ranges allowed)  [^0-9]   any character but those
//   \d        a digit                        \. \[    a special character taken as itself
//   (ab|cd)   grouping and alternatives      x? x* x+ x{3} x{1,4} x{2,}  repeats
// It is compiled once into a deterministic automaton, so a value is matched in one pass over its
// bytes whatever the pattern: no pattern an organiser writes can make a run slow. Patterns are
// ASCII; a pattern too large to compile (a repeat count above kMaxRepeat, parentheses nested
// deeper than kMaxNesting, more than kMaxStates states, more than its definition's budget) is
// refused.
class TFieldPattern {
 public:
  static constexpr int kMaxRepeat = 64;
  static constexpr std::size_t kMaxNesting = 32;
  static constexpr std::size_t kMaxStates = 4096;

  // Raises EPatternError. The first compiles the pattern alone, the second as one of a
  // definition's, within its budget.
  explicit TFieldPattern(std::string_view text);
  TFieldPattern(std::string_view text, TPatternBudget& budget);

  const std::string& Text() const { return text_; }
  bool Matches(std::string_view value) const;
  // The lengths of the prefixes of value that match, longest first (a field glued to the next in
  // the log, like the 599 of 599001, is found among them).
  void MatchingPrefixes(std::string_view value, std::vector<std::size_t>& lengths) const;
  // Marks starts[o] for every o from which a part of text that matches runs to an end p that
  // ends[p] marks: text[o, p) matches, o < p. ends and starts hold text.size() + 1 marks; marks
  // already set stay. One pass over text from its end, whatever the pattern and the ends: how a
  // field glued to the next is found in a field of the log in time linear in its length.
  void MarkMatchStarts(std::string_view text, const std::vector<std::uint8_t>& ends,
                       std::vector<std::uint8_t>& starts) const;
  bool MatchesEmpty() const { return accepting_[kStart] != 0; }

  // True when every value the pattern matches is made of decimal digits alone.
  bool DigitsOnly() const { return digitsOnly_; }

 private:
  TFieldPattern(std::string_view text, TPatternBudget&& alone);

  static constexpr std::uint16_t kDead = 0;
  static constexpr std::uint16_t kStart = 1;

  // States are kept as the start of their row in transitions_, so a step is one addition.
  std::uint32_t Next(std::uint32_t row, char c) const {
    return transitions_[row + byteClass_[static_cast<unsigned char>(c)]];
  }
  bool Accepting(std::uint32_t row) const { return accepting_[row / classCount_] != 0; }

  std::string text_;
  std::array<std::uint8_t, 256> byteClass_{};  // bytes that no position tells apart share a class
  std::size_t classCount_ = 0;
  std::vector<std::uint32_t> transitions_;  // row of a state + class -> row of the next state
  std::vector<std::uint8_t> accepting_;
  bool digitsOnly_ = true;

  // The positions of the pattern (the places where one character is matched), for going through
  // a text backwards: sets of positions, words_ words of 64 bits each.
  std::size_t words_ = 0;
  std::vector<std::uint64_t> firstPositions_;  // where a match may begin
  std::vector<std::uint64_t> lastPositions_;   // where a match may end
  std::vector<std::uint64_t> classPositions_;  // by byte class, the positions that take it
  std::vector<std::uint64_t> before_;          // by position, those it may follow
};

}  // namespace logwer
