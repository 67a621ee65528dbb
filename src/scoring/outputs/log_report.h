// The report of one log's own check, for the station that sent it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/outputs/finding_text.h"

namespace logwer {

// The report of one log for its station, in UTF-8 with CR LF line ends, as a mail program or
// Notepad shows it: the contest, the station and the file, the summary of the log (its QSO lines,
// the claimed score, the duplicates and the contacts taken out by a finding), then every finding
// with its line number and the line as the log holds it. A rejected file's report says why it was
// rejected. shownFileName is the log's name as the reader should see it (in UTF-8). The report
// is handed to write a piece at a time, so that a log of millions of findings is never held as a
// whole report too.
using TTextSink = std::function<void(std::string_view)>;
void WriteLogReport(const TParsedLog& log, const TContestDefinition& definition, TLanguage language,
                    std::string_view shownFileName, const TTextSink& write);

}  // namespace logwer
