// The definition, the data files and the output folder of a run, each refused with a message that
// says how to mend it.
#include "score_cli/score_inputs.h"

#include <algorithm>
#include <cstdio>

#include "checking/system/file_path.h"
#include "checking/system/log_listing.h"
#include "cli/terminal_text.h"
#include "score_cli/score_check_run.h"
#include "scoring/countries/data_file_paths.h"
#include "scoring/definition/contest_definition_reader.h"
#include "scoring/definition/contest_lookup.h"
#include "scoring/definition/generic_contest.h"
#include "scoring/results/log_score.h"

namespace logwer {

namespace {

// A data file read with a hint of where it comes from when it is missing.
template <typename TRead>
auto ReadDataFile(const std::string& path, TRead read) {
  try {
    return read(path);
  } catch (const EInOutError& error) {
    if (error.ErrorCode() == 2 || error.ErrorCode() == 3) {
      throw std::runtime_error(MissingDataFileHint(path));
    }
    throw std::runtime_error(path + ": " + error.what());
  }
}

}  // namespace

TContestDefinition DefinitionOf(const TScoreOptions& options) {
  if (!options.Contest) {
    return ParseContestDefinition(GenericContestText(), kGenericContestName);
  }
  const std::string path = NamingThePath(*options.Contest, [&] {
    return FindContestDefinition(*options.Contest, ShippedContestsFolder());
  });
  return NamingThePath(path, [&] { return ReadContestDefinition(path); });
}

std::vector<std::string> LogFilesOf(const TScoreOptions& options) {
  std::vector<std::string> names =
      NamingThePath(options.Folder, [&] { return ListContestLogFiles(options.Folder); });
  std::sort(names.begin(), names.end());
  return names;
}

std::string OutputPathOf(const TScoreOptions& options) {
  return options.OutputFolder ? *options.OutputFolder
                              : JoinPath(options.Folder, kDefaultOutputName);
}

std::optional<TCountryTable> CountriesFor(const TContestDefinition& definition, bool scoring) {
  if (!definition.ChoicesDependOnPlace() && !(scoring && TScoringRules::NeedPlaces(definition))) {
    return std::nullopt;
  }
  return ReadDataFile(DefaultCountryFilePath(), [&](const std::string& path) {
    return TCountryTable::FromFile(path, definition.Countries);
  });
}

void CommitOutput(TOutputFolder& output, const std::string& outputPath) {
  const std::optional<std::string> leftOver =
      NamingThePath(outputPath, [&] { return output.Commit(); });
  if (leftOver) {
    const std::string warning = "logwer-score: the earlier outputs, moved to " +
                                TerminalFileName(*leftOver) + ", could not all be removed\n";
    static_cast<void>(std::fwrite(warning.data(), 1, warning.size(), stderr));
  }
}

TKnownCalls KnownCalls() {
  return ReadDataFile(DefaultKnownCallsPath(),
                      [](const std::string& path) { return TKnownCalls::FromFile(path); });
}

}  // namespace logwer
