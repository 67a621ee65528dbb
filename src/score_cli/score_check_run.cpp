// The check-only run: the logs read, their reports written, and its summary and exit status.
#include "score_cli/score_check_run.h"

#include <optional>
#include <string>
#include <vector>

#include "checking/system/file_path.h"
#include "cli/console_output.h"
#include "cli/terminal_text.h"
#include "score_cli/score_errors.h"
#include "score_cli/score_output.h"
#include "scoring/countries/country_table.h"
#include "scoring/logs/log_folder_read.h"
#include "scoring/outputs/finding_text.h"
#include "scoring/outputs/log_report.h"
#include "scoring/outputs/output_folder.h"
#include "scoring/outputs/report_names.h"
#include "scoring/run/contest_inputs.h"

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
  const TContestDefinition definition = LoadContestDefinition(options.Contest);
  const std::vector<std::string> fileNames = LogFilesOf(options.Folder);
  const std::string outputPath = OutputPathOf(options);
  TOutputFolder output =
      NamingThePath(outputPath, [&] { return TOutputFolder(outputPath, options.Language); });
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
          TRawFile report = output.Create(reportName);
          WriteLogReport(log, definition, options.Language, TerminalFileName(log.FileName),
                         [&](std::string_view piece) { report.Write(piece); });
          report.Close();
        });
      });
  // All is told before the outputs take their place: a run that cannot say so (standard output
  // full, or closed) fails with the earlier outputs as they were.
  console.Write(
      Summary(options.Language, logs, withFindings, rejected, TerminalFileName(outputPath)));
  FinishConsole(console);
  TellLeftOver(CommitOutputFolder(output, outputPath));
  return withFindings + rejected > 0 ? kScoreExitFindings : kScoreExitClean;
}

}  // namespace logwer
