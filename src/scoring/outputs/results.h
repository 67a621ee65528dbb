// Everything a run found, gathered for the writers of its outputs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/crosscheck/cross_check.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/outputs/quoted_lines.h"
#include "scoring/results/log_score.h"
#include "scoring/results/results_table.h"
#include "scoring/tables/name_table.h"

namespace logwer {

// Everything a run has found, as the writers of its outputs read it: the logs, the cross-check,
// each log's score and its place in the results.
struct TResults {
  static constexpr std::size_t kNoCategory = static_cast<std::size_t>(-1);

  // fileNames: the logs' file names in UTF-8, as the system's encoding reads them.
  TResults(const TContestDefinition& definition, const std::vector<TParsedLog>& logs,
           std::vector<std::string> fileNames, const TNameTable& names, const TCrossCheck& check,
           std::vector<TLogScore> scores);

  const TContestDefinition& Definition;
  const std::vector<TParsedLog>& Logs;
  const std::vector<std::string> FileNames;  // by log, in UTF-8
  const TCrossCheck& Check;
  const std::vector<TLogScore> Scores;  // by log
  const std::vector<TResultsCategory> Categories;
  const std::vector<std::string_view> Texts;          // of the run's calls, by name id
  std::vector<std::size_t> CategoryOf;                // by log; kNoCategory for a rejected file
  std::vector<std::optional<std::uint32_t>> PlaceOf;  // by log

  const TContact& ContactAt(TContactIndex contact) const {
    const std::size_t log = Check.LogOf(contact);
    return Logs[log].Contacts.Contacts[contact - Check.LogStart[log]];
  }
  std::string_view Text(TNameId id) const { return Texts[id]; }
  // A log's file name to be shown: bytes that are no UTF-8 and control characters as U+FFFD.
  std::string ShownFileName(std::size_t log) const;
};

// Whether a log's report lists the contact: every one taken out, and the ones that count with a
// remark (the other station busted this one's call, the logs allow other readings).
bool ListedInReport(const TCrossCheck& check, TContactIndex contact);

// Asks for every line the reports quote: each contact listed, and the one it matched.
void WantQuotedLines(const std::vector<TParsedLog>& logs, const TCrossCheck& check,
                     TQuotedLines& lines);

}  // namespace logwer
