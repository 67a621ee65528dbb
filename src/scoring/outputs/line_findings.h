// The findings of one line of a log, found by halving.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scoring/logs/log_finding.h"

namespace logwer {

// The findings of one line of a log, found by halving: a log's findings stand in the order of
// their lines (the whole log's, line 0, first), as the whole-log reader leaves them, so a report
// that explains each of a log's contacts by its findings takes time n log n, not n squared.
std::span<const TLogFinding> FindingsOfLine(const std::vector<TLogFinding>& findings,
                                            std::uint32_t line);

}  // namespace logwer
