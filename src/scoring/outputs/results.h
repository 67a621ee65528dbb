// Everything a run found, gathered for the writers of its outputs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/crosscheck/cross_check.h"
#include "scoring/crosscheck/zone_check.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/outputs/finding_text.h"
#include "scoring/outputs/quoted_lines.h"
#include "scoring/results/log_score.h"
#include "scoring/results/rankings.h"
#include "scoring/results/results_table.h"
#include "scoring/tables/name_table.h"

namespace logwer {

// Everything a run has found, as the writers of its outputs read it: the logs, the cross-check,
// each log's score and its place in the results.
struct TResults {
  static constexpr std::size_t kNoCategory = static_cast<std::size_t>(-1);

  // fileNames: the logs' file names in UTF-8, as the system's encoding reads them; language: the
  // one the rankings name continents in. entryLeads: for each log the log its entry's row stands
  // under (band_entries.h), and entryScores the entries' scores at their leads; both empty when
  // every log is an entry of its own.
  TResults(const TContestDefinition& definition, const std::vector<TParsedLog>& logs,
           std::vector<std::string> fileNames, const TNameTable& names, const TCrossCheck& check,
           std::vector<TLogScore> scores, TLanguage language = TLanguage::kPolish,
           std::vector<std::size_t> entryLeads = {}, std::vector<TLogScore> entryScores = {});

  const TContestDefinition& Definition;
  const std::vector<TParsedLog>& Logs;
  const std::vector<std::string> FileNames;  // by log, in UTF-8
  const TCrossCheck& Check;
  const std::vector<TLogScore> Scores;        // by log, of its own file
  const std::vector<std::size_t> EntryLeads;  // by log; empty: every log an entry of its own
  const std::vector<TLogScore> EntryScores;   // by lead, the whole entry's
  const std::vector<TResultsCategory> Categories;
  const std::vector<std::string_view> Texts;          // of the run's calls, by name id
  std::vector<std::size_t> CategoryOf;                // by log; kNoCategory for a rejected file
  std::vector<std::optional<std::uint32_t>> PlaceOf;  // by log
  const std::vector<TRankingTable> Rankings;          // by ranking of the definition
  // By log, for each ranking: the group it stands in (kNoCategory for none) and its place there.
  std::vector<std::vector<std::pair<std::size_t, std::optional<std::uint32_t>>>> RankingPlaceOf;
  // The received zones cty.dat does not give the station that sent no log (zone_check.h).
  TZoneMismatches ZoneMismatches;

  // A QSO or X-QSO line of the run.
  const TContact& ContactAt(TContactIndex contact) const { return Check.ContactOf(Logs, contact); }
  std::string_view Text(TNameId id) const { return Texts[id]; }
  // A log's file name to be shown: bytes that are no UTF-8 and control characters as U+FFFD.
  std::string ShownFileName(std::size_t log) const;
  // The score a log is ranked by: its entry's.
  const TLogScore& RankedScore(std::size_t log) const {
    return EntryLeads.empty() ? Scores[log] : EntryScores[EntryLeads[log]];
  }
  // The logs of the entry a log belongs to, the lead first, then in the order of their names;
  // the log alone when it is an entry of its own.
  std::vector<std::size_t> EntryOf(std::size_t log) const;
  // The shown names of the files of a log's entry, joined by " + ".
  std::string EntryFileNames(std::size_t log) const;
  // Whether a contact of a log stands outside its entry (see TLogScore::OutsideEntry).
  bool OutsideEntry(std::size_t log, std::size_t contact) const;
};

// Whether a log's report lists the contact: every one taken out, and the ones that count with a
// remark (the other station busted this one's call, the logs allow other readings, the line that
// confirms it does not count in its own log) or that the other side's miscopy took out.
bool ListedInReport(const TCrossCheck& check, TContactIndex contact);
// The same, and every contact outside the log's entry (contact: its index among the log's).
bool ListedInReport(const TResults& results, std::size_t log, std::size_t contact);

// Asks for every line the reports quote: each contact listed, and the one it matched.
void WantQuotedLines(const TResults& results, TQuotedLines& lines);

}  // namespace logwer
