// results.csv and results.html: the results table for programs and for people.
#pragma once

#include <string>

#include "scoring/outputs/finding_text.h"
#include "scoring/outputs/results.h"

// The results table for people and programs: results.csv and results.html. Both list every log
// of every category, ranked, with its claimed and final score and its errors; the page adds a
// chart of the share of contacts each log had taken out, by class. The page needs no server and
// no script (plain HTML, its style and the charts inline), and is UTF-8. Neither holds a time or
// a path, so a run over the same logs writes the same bytes.
namespace logwer {

// Comma-separated, one header line and a line per log (RFC 4180: fields quoted where they need
// it, CR LF line ends), UTF-8. The error rate is written with a decimal point in either language.
std::string ResultsCsv(const TResults& results, TLanguage language);

std::string ResultsHtml(const TResults& results, TLanguage language);

}  // namespace logwer
