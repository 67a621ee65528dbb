// The check-only run: the logs read, their reports written, and its summary and exit status.
#include "score_cli/score_check_run.h"

#include <optional>
#include <string>
#include <vector>

#include "checking/system/file_path.h"
#include "cli/console_output.h"
#include "cli/terminal_text.h"
#include "score_cli/score_inputs.h"
#include "scoring/countries/country_table.h"
#include "scoring/logs/log_folder_read.h"
#include "scoring/outputs/finding_text.h"
#include "scoring/outputs/log_report.h"
#include "scoring/outputs/output_folder.h"
#include "scoring/outputs/report_names.h"

namespace logwer {

namespace {

// What the console and the summary say, in the run's language.
std::string Summary(TLanguage language, std::size_t logs, std::size_t withFindings,
                    std::size_t rejected, const std::string& output) {
  if (language == TLanguage::kPolish) {
    return "Sprawdzone logi: " + std::to_string(logs) +
           ", z uwagami: " + std::to_string(withFindings) +
           ", odrzucone: " + std::to_string(rejected) + ". Raporty: " + output + "\n";
  }
  return "Logs checked: " + std::to_string(logs) +
         ", with findings: " + std::to_string(withFindings) +
         ", rejected: " + std::to_string(rejected) + ". Reports: " + output + "\n";
}

}  // namespace

int RunCheckOnly(const TScoreOptions& options) {
  const TContestDefinition definition = DefinitionOf(options);
  const std::vector<std::string> fileNames = LogFilesOf(options);
  const std::string outputPath = OutputPathOf(options);
  TOutputFolder output = NamingThePath(outputPath, [&] { return TOutputFolder(outputPath); });
  const std::optional<TCountryTable> countries = CountriesFor(definition, false);

  TConsoleOutput console(stdout);
  TNameTable names;
  TReportNames reportNames;
  std::size_t logs = 0;
  std::size_t withFindings = 0;
  std::size_t rejected = 0;
  ReadLogFolder(
      options.Folder, fileNames, definition, names, countries ? &*countries : nullptr,
      LogReadingThreads(), [&](TParsedLog&& log) {
        ++logs;
        const std::string shownPath = TerminalFileName(JoinPath(options.Folder, log.FileName));
        if (log.Rejection != TRejection::kNone) {
          ++rejected;
          console.Write(shownPath + ": " + RejectionMessage(log.Rejection, options.Language) +
                        "\n");
        } else if (!log.Findings.empty()) {
          ++withFindings;
          for (const TLogFinding& finding : log.Findings) {
            const std::string place =
                finding.Line == 0 ? shownPath : shownPath + ":" + std::to_string(finding.Line);
            console.Write(place + ": " + FindingMessage(finding, options.Language) + "\n");
          }
        }
        const std::string reportName = reportNames.Next(log);
        NamingThePath(outputPath, [&] {
          output.Write(reportName, LogReportText(log, definition, options.Language,
                                                 TerminalFileName(log.FileName)));
        });
      });
  CommitOutput(output, outputPath);
  console.Write(
      Summary(options.Language, logs, withFindings, rejected, TerminalFileName(outputPath)));
  console.Finish();
  return withFindings + rejected > 0 ? kScoreExitFindings : kScoreExitClean;
}

}  // namespace logwer
