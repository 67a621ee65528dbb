// The definition, the logs and the data files of a run, each refused with a message that says how
// to mend it.
#include "scoring/run/contest_inputs.h"

#include <algorithm>

#include "checking/system/log_listing.h"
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
    throw EPathError(path, error);
  }
}

}  // namespace

TContestDefinition LoadContestDefinition(const std::optional<std::string>& contest) {
  if (!contest) {
    return ParseContestDefinition(GenericContestText(), kGenericContestName);
  }
  const std::string path = NamingThePath(
      *contest, [&] { return FindContestDefinition(*contest, ShippedContestsFolder()); });
  return NamingThePath(path, [&] { return ReadContestDefinition(path); });
}

std::vector<std::string> LogFilesOf(const std::string& folder) {
  std::vector<std::string> names =
      NamingThePath(folder, [&] { return ListContestLogFiles(folder); });
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<TCountryTable> CountriesFor(const TContestDefinition& definition, bool scoring) {
  if (!definition.ReadingNeedsPlaces() && !(scoring && TScoringRules::NeedPlaces(definition))) {
    return std::nullopt;
  }
  return ReadDataFile(DefaultCountryFilePath(), [&](const std::string& path) {
    return TCountryTable::FromFile(path, definition.Countries);
  });
}

TKnownCalls KnownCalls() {
  return ReadDataFile(DefaultKnownCallsPath(),
                      [](const std::string& path) { return TKnownCalls::FromFile(path); });
}

std::optional<std::string> CommitOutputFolder(TOutputFolder& output,
                                              const std::string& outputPath) {
  return NamingThePath(outputPath, [&] { return output.Commit(); });
}

}  // namespace logwer
