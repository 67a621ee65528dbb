// The results run started from the command line: its inputs, the run, the commit of the outputs
// and the summary line.
#include "score_cli/score_results_run.h"

#include <string>
#include <vector>

#include "cli/console_output.h"
#include "cli/system_text.h"
#include "cli/terminal_text.h"
#include "score_cli/score_inputs.h"
#include "scoring/logs/log_folder_read.h"
#include "scoring/run/results_run.h"

namespace logwer {

namespace {

std::string Summary(TLanguage language, const TResultsSummary& summary, const std::string& output) {
  if (language == TLanguage::kPolish) {
    return "Logi: " + std::to_string(summary.Logs) +
           ", odrzucone: " + std::to_string(summary.Rejected) +
           ", łączności: " + std::to_string(summary.Contacts) +
           ", zaliczone: " + std::to_string(summary.Counted) + ". Wyniki: " + output + "\n";
  }
  return "Logs: " + std::to_string(summary.Logs) +
         ", rejected: " + std::to_string(summary.Rejected) +
         ", contacts: " + std::to_string(summary.Contacts) +
         ", counted: " + std::to_string(summary.Counted) + ". Results: " + output + "\n";
}

}  // namespace

int RunResults(const TScoreOptions& options) {
  const TContestDefinition definition = DefinitionOf(options);
  const std::vector<std::string> fileNames = LogFilesOf(options);
  const std::string outputPath = OutputPathOf(options);
  TOutputFolder output = NamingThePath(outputPath, [&] { return TOutputFolder(outputPath); });
  const std::optional<TCountryTable> countries = CountriesFor(definition, true);
  const TKnownCalls known = KnownCalls();

  std::vector<std::string> utf8FileNames;
  for (const std::string& name : fileNames) {
    utf8FileNames.push_back(FileNameToUtf8(name));
  }
  const TResultsSummary summary = NamingThePath(outputPath, [&] {
    return WriteContestResults(options.Folder, fileNames, utf8FileNames, definition,
                               countries ? &*countries : nullptr, &known, options.Language,
                               LogReadingThreads(), output);
  });
  CommitOutput(output, outputPath);
  TConsoleOutput console(stdout);
  console.Write(Summary(options.Language, summary, TerminalFileName(outputPath)));
  console.Finish();
  return 0;
}

}  // namespace logwer
