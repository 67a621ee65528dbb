// What a run over a contest's logs takes in before it reads one: the contest's definition, the
// logs of a folder, and the data files the definition needs. logwer-score and logwer-robot load
// them alike.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "checking/system/io_error.h"
#include "scoring/countries/country_table.h"
#include "scoring/countries/known_calls.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/outputs/output_folder.h"

namespace logwer {

// An error of a file with the file's path, for the message that says what happened to it.
class EPathError : public std::runtime_error {
 public:
  EPathError(const std::string& path, const EInOutError& error)
      : std::runtime_error(path + ": " + error.what()), path_(path), error_(error) {}
  const std::string& Path() const noexcept { return path_; }
  const EInOutError& Error() const noexcept { return error_; }

 private:
  std::string path_;
  EInOutError error_;
};

// Raises an error of a file in work as EPathError with the file's path.
template <typename TWork>
auto NamingThePath(const std::string& path, TWork work) {
  try {
    return work();
  } catch (const EInOutError& error) {
    throw EPathError(path, error);
  }
}

// The definition contest names (a path, or a shipped one's name), or the generic one without it.
TContestDefinition LoadContestDefinition(const std::optional<std::string>& contest);
// The logs of folder as logwer-check lists them, and the EDI and ADIF logs beside them, in the
// order of their names' bytes: the order a run takes them in, so that what it prints and the
// names of its reports are the same on every system and in every locale.
std::vector<std::string> LogFilesOf(const std::string& folder);
// cty.dat, read only when the definition asks where stations are: for its exchange's choices,
// and for scoring too when scoring.
std::optional<TCountryTable> CountriesFor(const TContestDefinition& definition, bool scoring);
// MASTER.SCP, which tells a rare call from a busted one.
TKnownCalls KnownCalls();

// Puts the outputs in place at outputPath. Returns the path of the earlier outputs when they could
// not all be removed after they were replaced, for the caller to tell.
std::optional<std::string> CommitOutputFolder(TOutputFolder& output, const std::string& outputPath);

}  // namespace logwer
