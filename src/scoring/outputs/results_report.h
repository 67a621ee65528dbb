// The report of one log after the cross-check, for the station that sent it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "scoring/crosscheck/contact_class.h"
#include "scoring/outputs/finding_text.h"
#include "scoring/outputs/quoted_lines.h"
#include "scoring/outputs/results.h"

namespace logwer {

// The report of one log for its station after the cross-check, in UTF-8 with CR LF line ends:
// the contest, the station, its file, category and place; the summary (the contacts and score it
// claimed, the contacts counted, each class taken out, points, penalty, multipliers, score); every
// contact taken out or marked, with its class, why, its line and the other station's line; then
// the findings of the log's own check that no contact listed explains. A rejected file's report
// says why it was rejected. shownFileName is the log's name as the reader should see it (UTF-8).
std::string ResultsReportText(const TResults& results, const TQuotedLines& lines, std::size_t log,
                              TLanguage language, std::string_view shownFileName);

// A class's name in words: "not in log", "brak w logu", ...
std::string_view ContactClassWords(TContactClass contactClass, TLanguage language);

}  // namespace logwer
