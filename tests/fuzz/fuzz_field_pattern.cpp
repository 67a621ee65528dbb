// Any bytes as a pattern (up to the first line end) and a value (the rest): the pattern compiles
// or is refused with EPatternError, and its matchers agree with one another on the value.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "scoring/definition/field_pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  const std::string_view text = input.substr(0, end);
  const std::string_view value = end == std::string_view::npos ? "" : input.substr(end + 1);
  try {
    const logwer::TFieldPattern pattern(text);
    std::vector<std::size_t> prefixes;
    pattern.MatchingPrefixes(value, prefixes);
    // The longest prefix that matches is the whole value exactly when the value matches.
    const bool whole = !prefixes.empty() && prefixes.front() == value.size();
    if (whole != pattern.Matches(value)) {
      __builtin_trap();
    }
    // Where a match begins that runs to the end, backwards, against each start forwards.
    if (value.size() <= 64) {
      std::vector<std::uint8_t> ends(value.size() + 1, 0);
      ends[value.size()] = 1;
      std::vector<std::uint8_t> starts(value.size() + 1, 0);
      pattern.MarkMatchStarts(value, ends, starts);
      for (std::size_t o = 0; o < value.size(); ++o) {
        if ((starts[o] != 0) != pattern.Matches(value.substr(o))) {
          __builtin_trap();
        }
      }
    }
  } catch (const logwer::EPatternError&) {
  }
  return 0;
}
