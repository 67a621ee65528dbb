// The whole run of logwer-score's results: a folder read, cross-checked, scored and written out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scoring/countries/country_table.h"
#include "scoring/countries/known_calls.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/outputs/finding_text.h"
#include "scoring/outputs/output_folder.h"

namespace logwer {

// The names of the outputs beside the reports.
inline constexpr const char* kResultsCsvName = "results.csv";
inline constexpr const char* kResultsHtmlName = "results.html";
inline constexpr const char* kCrossCheckJsonName = "crosscheck.json";

// A log a later log of its station replaced: both files' names as the list gave them, and the
// station's call.
struct TReplacedLog {
  std::string File;
  std::string By;
  std::string Call;
};

// What a run of the results counted, for its summary line.
struct TResultsSummary {
  std::size_t Logs = 0;  // the files read as logs and cross-checked
  std::size_t Rejected = 0;
  std::uint64_t Contacts = 0;  // their QSO lines
  std::uint64_t Counted = 0;
  std::vector<TReplacedLog> Replaced;  // in the order of their file names
};

// The whole run over a folder of logs: reads every log (fileNames, in the folder check's order;
// utf8FileNames the same names in UTF-8), cross-checks them, scores them, ranks them, and writes
// into output a report for each log (<CALL>.txt), results.csv, results.html and crosscheck.json.
// countries may be null when the definition asks nothing about where stations are, known when
// no unique is to be held against MASTER.SCP. Work goes to up to threads threads; the bytes
// written are the same for any number. Raises ELogReadError for a log that cannot be read and
// EInOutError for an output that cannot be written; the output folder is the caller's to commit.
TResultsSummary WriteContestResults(const std::string& folder,
                                    const std::vector<std::string>& fileNames,
                                    const std::vector<std::string>& utf8FileNames,
                                    const TContestDefinition& definition,
                                    const TCountryTable* countries, const TKnownCalls* known,
                                    TLanguage language, unsigned threads, TOutputFolder& output);

}  // namespace logwer
