#include "score_cli/score_check_run.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "checking/file_path.h"
#include "checking/io_error.h"
#include "checking/log_listing.h"
#include "cli/console_output.h"
#include "cli/terminal_text.h"
#include "scoring/contest_definition_reader.h"
#include "scoring/country_table.h"
#include "scoring/data_file_paths.h"
#include "scoring/finding_text.h"
#include "scoring/generic_contest.h"
#include "scoring/log_folder_read.h"
#include "scoring/log_report.h"
#include "scoring/output_folder.h"
#include "scoring/report_names.h"

namespace logwer {

namespace {

// An error of a file, told with the file's path: "contest.toml: File not found".
template <typename TWork>
auto NamingThePath(const std::string& path, TWork work) {
  try {
    return work();
  } catch (const EInOutError& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
}

TContestDefinition DefinitionOf(const TScoreOptions& options) {
  if (!options.ContestPath) {
    return ParseContestDefinition(GenericContestText(), kGenericContestName);
  }
  return NamingThePath(*options.ContestPath,
                       [&] { return ReadContestDefinition(*options.ContestPath); });
}

// cty.dat, read only when the definition asks where stations are.
std::optional<TCountryTable> CountriesFor(const TContestDefinition& definition) {
  if (!definition.ChoicesDependOnPlace()) {
    return std::nullopt;
  }
  const std::string path = DefaultCountryFilePath();
  try {
    return TCountryTable::FromFile(path);
  } catch (const EInOutError& error) {
    if (error.ErrorCode() == 2 || error.ErrorCode() == 3) {
      throw std::runtime_error(MissingDataFileHint(path));
    }
    throw std::runtime_error(path + ": " + error.what());
  }
}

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
  const std::vector<std::string> fileNames =
      NamingThePath(options.Folder, [&] { return ListLogFiles(options.Folder); });
  const std::string outputPath =
      options.OutputFolder ? *options.OutputFolder : JoinPath(options.Folder, kDefaultOutputName);
  TOutputFolder output = NamingThePath(outputPath, [&] { return TOutputFolder(outputPath); });
  const std::optional<TCountryTable> countries = CountriesFor(definition);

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
  const std::optional<std::string> leftOver =
      NamingThePath(outputPath, [&] { return output.Commit(); });
  if (leftOver) {
    const std::string warning = "logwer-score: the earlier reports, moved to " +
                                TerminalFileName(*leftOver) + ", could not all be removed\n";
    static_cast<void>(std::fwrite(warning.data(), 1, warning.size(), stderr));
  }
  console.Write(
      Summary(options.Language, logs, withFindings, rejected, TerminalFileName(outputPath)));
  console.Finish();
  return withFindings + rejected > 0 ? kScoreExitFindings : kScoreExitClean;
}

}  // namespace logwer
