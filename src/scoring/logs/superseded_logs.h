// Which logs of a run a later log of the same station replaces.
#pragma once

#include <vector>

#include "scoring/logs/parsed_log.h"

namespace logwer {

// Contest rules count the latest log a station sent. Of the logs of one call, the one whose file
// was modified last counts (of two modified at the same time, the one whose file name comes
// later); each of the others gets its SupersededBy set to it. A station's EDI logs, one file a
// band, replace only its logs of the same band. Rejected files and logs without a call are left
// as they are. The outcome depends on the files' names and times alone, never on
// the order of the list.
void MarkSupersededLogs(std::vector<TParsedLog>& logs);

}  // namespace logwer
