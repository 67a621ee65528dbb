// What both runs of logwer-score take in before they read a log: the contest's definition, the
// output folder's path and the data files the definition needs.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "checking/system/io_error.h"
#include "score_cli/score_options.h"
#include "scoring/countries/country_table.h"
#include "scoring/countries/known_calls.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/outputs/output_folder.h"

namespace logwer {

// An error of a file, told with the file's path: "contest.toml: File not found".
template <typename TWork>
auto NamingThePath(const std::string& path, TWork work) {
  try {
    return work();
  } catch (const EInOutError& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
}

// The definition --contest names (a path, or a shipped one's name), or the generic one.
TContestDefinition DefinitionOf(const TScoreOptions& options);
// The logs of FOLDER as logwer-check lists them, and the EDI and ADIF logs beside them, in the
// order of their names' bytes: the order a run takes them in, so that what it prints and the
// names of its reports are the same on every system and in every locale.
std::vector<std::string> LogFilesOf(const TScoreOptions& options);
// --out, or FOLDER/_logwer_wyniki.
std::string OutputPathOf(const TScoreOptions& options);
// cty.dat, read only when the definition asks where stations are: for its exchange's choices,
// and for scoring too when scoring.
std::optional<TCountryTable> CountriesFor(const TContestDefinition& definition, bool scoring);
// MASTER.SCP, which tells a rare call from a busted one.
TKnownCalls KnownCalls();

// Puts the outputs in place; says on standard error when the earlier ones could not all be
// removed.
void CommitOutput(TOutputFolder& output, const std::string& outputPath);

}  // namespace logwer
