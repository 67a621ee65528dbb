// The results run started from the command line: its inputs, the run, the commit of the outputs
// and the summary line.
#include "score_cli/score_results_run.h"

#include <string>
#include <vector>

#include "checking/system/file_path.h"
#include "checking/text/shown_text.h"
#include "cli/console_output.h"
#include "cli/system_text.h"
#include "cli/terminal_text.h"
#include "score_cli/score_errors.h"
#include "score_cli/score_output.h"
#include "scoring/run/contest_inputs.h"
#include "scoring/run/folder_results.h"

namespace logwer {

namespace {

std::string Summary(TLanguage language, const TResultsSummary& summary, const std::string& output) {
  const std::string replaced = summary.Replaced.empty() ? ""
                               : language == TLanguage::kPolish
                                   ? ", zastąpione: " + std::to_string(summary.Replaced.size())
                                   : ", replaced: " + std::to_string(summary.Replaced.size());
  if (language == TLanguage::kPolish) {
    return "Logi: " + std::to_string(summary.Logs) + replaced +
           ", odrzucone: " + std::to_string(summary.Rejected) +
           ", łączności: " + std::to_string(summary.Contacts) +
           ", zaliczone: " + std::to_string(summary.Counted) + ". Wyniki: " + output + "\n";
  }
  return "Logs: " + std::to_string(summary.Logs) + replaced +
         ", rejected: " + std::to_string(summary.Rejected) +
         ", contacts: " + std::to_string(summary.Contacts) +
         ", counted: " + std::to_string(summary.Counted) + ". Results: " + output + "\n";
}

// A log that a later log of its station replaced, a line of its own.
std::string ReplacedLine(TLanguage language, const TReplacedLog& replaced,
                         const std::string& folder) {
  const std::string file = TerminalFileName(JoinPath(folder, replaced.File));
  const std::string by = TerminalFileName(JoinPath(folder, replaced.By));
  const std::string call = ShownUtf8FromCp1250(replaced.Call);
  if (language == TLanguage::kPolish) {
    return file + ": zastąpiony przez " + by + ", późniejszy log stacji " + call + "\n";
  }
  return file + ": replaced by " + by + ", a later log of " + call + "\n";
}

}  // namespace

int RunResults(const TScoreOptions& options) {
  const TContestDefinition definition = LoadContestDefinition(options.Contest);
  const std::string outputPath = OutputPathOf(options);
  TConsoleOutput console(stdout);
  const TFolderResults results = MakeFolderResults(
      options.Folder, definition, outputPath, options.Language, FileNameToUtf8,
      [&](const TResultsSummary& summary) {
        // Told before the outputs take their place: a run that cannot say so (standard output
        // full, or closed) fails with the earlier outputs as they were.
        for (const TReplacedLog& replaced : summary.Replaced) {
          console.Write(ReplacedLine(options.Language, replaced, options.Folder));
        }
        console.Write(Summary(options.Language, summary, TerminalFileName(outputPath)));
        FinishConsole(console);
      });
  TellLeftOver(results.LeftOver);
  return 0;
}

}  // namespace logwer
