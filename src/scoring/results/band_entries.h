// Which logs make one entry of the results: a station's EDI logs of several bands, one file a
// band, are one entry where the contest does not rank each band apart.
#pragma once

#include <cstddef>
#include <vector>

#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"

namespace logwer {

// For each log, the log that stands for its entry: the first by file name of a station's EDI logs
// of different bands, when the definition's results are not divided by CATEGORY-BAND; every other
// log stands for itself. Two logs of one station and band are two logs of that band (a log sent
// again), never one entry.
std::vector<std::size_t> BandEntryLeads(const TContestDefinition& definition,
                                        const std::vector<TParsedLog>& logs);

}  // namespace logwer
