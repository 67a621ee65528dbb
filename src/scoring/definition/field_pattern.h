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

// The pattern an exchange field's value must match, written as a small regular expression and
// matched against the whole value, letters in either case:
//   A 5 /     the character itself          .        any character
//   [A-Z0-9]  one of a set (ranges allowed)  [^0-9]   any character but those
//   \d        a digit                        \. \[    a special character taken as itself
//   (ab|cd)   grouping and alternatives      x? x* x+ x{3} x{1,4} x{2,}  repeats
// It is compiled once into a deterministic automaton, so a value is matched in one pass over its
// bytes whatever the pattern: no pattern an organiser writes can make a run slow. Patterns are
// ASCII; a pattern too large to compile (a repeat count above kMaxRepeat, more than kMaxStates
// states) is refused.
class TFieldPattern {
 public:
  static constexpr int kMaxRepeat = 64;
  static constexpr std::size_t kMaxStates = 4096;

  // Raises EPatternError.
  explicit TFieldPattern(std::string_view text);

  const std::string& Text() const { return text_; }
  bool Matches(std::string_view value) const;
  // The lengths of the prefixes of value that match, longest first (a field glued to the next in
  // the log, like the 599 of 599001, is found among them).
  void MatchingPrefixes(std::string_view value, std::vector<std::size_t>& lengths) const;
  bool MatchesEmpty() const { return accepting_[kStart] != 0; }

  // True when every value the pattern matches is made of decimal digits alone.
  bool DigitsOnly() const { return digitsOnly_; }

 private:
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
};

}  // namespace logwer
