// The longest contact of a log (its ODX) as the reports and the results show it: the worked call,
// its locator and the km between the two locators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "scoring/outputs/finding_text.h"
#include "scoring/outputs/results.h"

namespace logwer {

struct TOdxText {
  std::string Call;      // UTF-8
  std::string Locator;   // as the log holds it, upper-cased
  std::uint64_t Km = 0;  // whole km, truncated
  std::uint32_t Line = 0;
  std::size_t Log = 0;  // the log that holds it
};

// The ODX of a score, in a contest scored by distance; nothing when no contact of it counts.
std::optional<TOdxText> OdxOf(const TResults& results, const TLogScore& score);

// "DL1ABC JO62QM, 412 km", the ODX in a line of text.
std::string OdxLine(const TOdxText& odx);

}  // namespace logwer
