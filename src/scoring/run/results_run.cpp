// The results run's stages in turn, with crosscheck.json made on the threads a part ahead of the
// part written.
#include "scoring/run/results_run.h"

#include <algorithm>
#include <memory>

#include "checking/system/parallel_for.h"
#include "scoring/crosscheck/cross_check.h"
#include "scoring/crosscheck/zone_check.h"
#include "scoring/logs/log_folder_read.h"
#include "scoring/logs/superseded_logs.h"
#include "scoring/outputs/crosscheck_json.h"
#include "scoring/outputs/parallel_file_work.h"
#include "scoring/outputs/quoted_lines.h"
#include "scoring/outputs/report_names.h"
#include "scoring/outputs/results.h"
#include "scoring/outputs/results_report.h"
#include "scoring/outputs/results_table_text.h"
#include "scoring/results/band_entries.h"
#include "scoring/results/log_score.h"

namespace logwer {

namespace {

// How far the threads may make crosscheck.json ahead of the part written: enough for every
// thread to have work, few enough that little of it is held.
constexpr std::size_t kJsonLogsAhead = 64;

void ShrinkToFit(TContactList& list) {
  list.Contacts.shrink_to_fit();
  list.Keys.shrink_to_fit();
  list.Choices.shrink_to_fit();
}

std::vector<TLogScore> ScoreLogs(const std::vector<TParsedLog>& logs, const TCrossCheck& check,
                                 const TContestDefinition& definition, TNameTable& names,
                                 const TCountryTable* countries, unsigned threads) {
  const TScoringRules rules(definition, names, countries);
  std::vector<std::unique_ptr<TLogScorer>> scorers;
  for (unsigned t = 0; t < threads; ++t) {
    scorers.push_back(std::make_unique<TLogScorer>(rules));
  }
  std::vector<TLogScore> scores(logs.size());
  ParallelFor(logs.size(), threads, [&](unsigned worker, std::size_t log) {
    scores[log] = scorers[worker]->Score(logs, check, log);
  });
  return scores;
}

// A station's logs of several bands that make one entry (band_entries.h), and each entry's score
// at its lead; both empty when every log is an entry of its own.
std::pair<std::vector<std::size_t>, std::vector<TLogScore>> ScoreBandEntries(
    const std::vector<TParsedLog>& logs, const TCrossCheck& check,
    const TContestDefinition& definition, TNameTable& names, const TCountryTable* countries,
    const std::vector<TLogScore>& scores) {
  std::vector<std::size_t> leads = BandEntryLeads(definition, logs);
  std::vector<std::vector<std::size_t>> entries(logs.size());
  bool any = false;
  for (std::size_t log = 0; log < logs.size(); ++log) {
    entries[leads[log]].push_back(log);
    any = any || leads[log] != log;
  }
  if (!any) {
    return {};
  }
  const TScoringRules rules(definition, names, countries);
  TLogScorer scorer(rules);
  std::vector<TLogScore> entryScores = scores;
  for (std::size_t lead = 0; lead < logs.size(); ++lead) {
    if (entries[lead].size() > 1) {
      entryScores[lead] = scorer.ScoreEntry(logs, check, entries[lead]);
    }
  }
  return {std::move(leads), std::move(entryScores)};
}

// The logs in the order of their file names: what a run writes in that order is the same however
// the folder lists them, on any system and in any locale.
std::vector<std::size_t> ByFileName(const std::vector<TParsedLog>& logs) {
  std::vector<std::size_t> order(logs.size());
  for (std::size_t log = 0; log < order.size(); ++log) {
    order[log] = log;
  }
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return logs[a].FileName < logs[b].FileName; });
  return order;
}

void WriteCrossCheckJson(const TResults& results, unsigned threads, TOutputFolder& output) {
  const TCrossCheckJson json(results.Definition, results.Logs, results.FileNames, results.Check);
  const std::vector<std::size_t> order = ByFileName(results.Logs);
  TRawFile file = output.Create(kCrossCheckJsonName);
  file.Write(json.Start());
  // The logs' parts are made on the threads while this one writes those before them.
  ParallelInOrder<std::string>(
      order.size(), threads, kJsonLogsAhead,
      [&](std::size_t item) {
        std::string part;
        json.AppendLog(part, order[item], item == 0);
        return part;
      },
      [&](std::size_t, const std::string& part) { file.Write(part); });
  file.Write(TCrossCheckJson::End());
  file.Close();
}

}  // namespace

TResultsSummary WriteContestResults(const std::string& folder,
                                    const std::vector<std::string>& fileNames,
                                    const std::vector<std::string>& utf8FileNames,
                                    const TContestDefinition& definition,
                                    const TCountryTable* countries, const TKnownCalls* known,
                                    TLanguage language, unsigned threads, TOutputFolder& output) {
  threads = std::max(1u, threads);
  TNameTable names;
  std::vector<TParsedLog> logs;
  logs.reserve(fileNames.size());
  ReadLogFolder(folder, fileNames, definition, names, countries, threads, [&](TParsedLog&& log) {
    ShrinkToFit(log.Contacts);
    ShrinkToFit(log.XContacts);
    logs.push_back(std::move(log));
  });

  MarkSupersededLogs(logs);
  TCrossCheck check = CrossCheckLogs(logs, definition, names, known, threads);
  TZoneMismatches zones;
  if (countries != nullptr) {
    zones = CheckReceivedZones(logs, definition, names, *countries, check);
  }
  std::vector<TLogScore> scores = ScoreLogs(logs, check, definition, names, countries, threads);
  auto [entryLeads, entryScores] =
      ScoreBandEntries(logs, check, definition, names, countries, scores);
  TResults results(definition, logs, utf8FileNames, names, check, std::move(scores), language,
                   std::move(entryLeads), std::move(entryScores));
  results.ZoneMismatches = std::move(zones);

  TQuotedLines lines(logs.size());
  WantQuotedLines(results, lines);
  lines.Read(folder, logs, threads);

  // Two logs of one call are named in the order of their file names, as the cross-check ranks
  // them; the log that counts first, the logs it replaced after it.
  TReportNames reportNames;
  std::vector<std::string> reports(logs.size());
  for (const bool superseded : {false, true}) {
    for (const std::size_t log : ByFileName(logs)) {
      if ((logs[log].SupersededBy != TParsedLog::kNotSuperseded) == superseded) {
        reports[log] = reportNames.Next(logs[log]);
      }
    }
  }
  ParallelFileWork(logs.size(), threads, [&](unsigned, std::size_t log) {
    output.Write(reports[log],
                 ResultsReportText(results, lines, log, language, results.ShownFileName(log)));
  });
  output.Write(kResultsCsvName, ResultsCsv(results, language));
  output.Write(kResultsHtmlName, ResultsHtml(results, language));
  WriteCrossCheckJson(results, threads, output);

  TResultsSummary summary;
  for (const std::size_t log : ByFileName(logs)) {
    if (const std::uint32_t by = logs[log].SupersededBy; by != TParsedLog::kNotSuperseded) {
      summary.Replaced.push_back({fileNames[log], fileNames[by], logs[log].Call});
    }
  }
  for (std::size_t log = 0; log < logs.size(); ++log) {
    if (logs[log].Rejection != TRejection::kNone) {
      ++summary.Rejected;
      continue;
    }
    if (logs[log].SupersededBy != TParsedLog::kNotSuperseded) {
      continue;
    }
    ++summary.Logs;
    summary.Contacts += results.Scores[log].QsoLines;
    summary.Counted += results.Scores[log].Counted;
  }
  return summary;
}

}  // namespace logwer
