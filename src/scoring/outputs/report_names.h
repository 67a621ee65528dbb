// The names of the per-log reports, made safe from the calls the logs give.
#pragma once

#include <map>
#include <set>
#include <string>

#include "scoring/logs/parsed_log.h"

namespace logwer {

// The names of the per-log reports of a run: <CALL>.txt, from the log's station call. The call
// comes from outside, so only its letters and digits are kept as they are (any other character
// becomes '-': SP9XYZ/P gives SP9XYZ-P.txt), and no name can lead out of the output folder or
// name a device of Windows (CON, NUL, COM1, ...). A log without a call is named after its file.
// Two logs of one call (letter case aside) get -2, -3, ... in the order they come; each name is
// found in time that does not grow with the logs of its call.
class TReportNames {
 public:
  std::string Next(const TParsedLog& log);

 private:
  std::set<std::string> taken_;            // upper-cased
  std::map<std::string, int> nextNumber_;  // by upper-cased stem, the number to try next
};

}  // namespace logwer
