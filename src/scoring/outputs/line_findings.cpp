// The look-up of a line's findings among a log's.
#include "scoring/outputs/line_findings.h"

#include <algorithm>

namespace logwer {

std::span<const TLogFinding> FindingsOfLine(const std::vector<TLogFinding>& findings,
                                            std::uint32_t line) {
  const auto first =
      std::partition_point(findings.begin(), findings.end(),
                           [line](const TLogFinding& finding) { return finding.Line < line; });
  const auto last = std::partition_point(
      first, findings.end(), [line](const TLogFinding& finding) { return finding.Line == line; });
  return {first, last};
}

}  // namespace logwer
