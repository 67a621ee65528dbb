// The results of a folder of logs from start to end, as logwer-score makes them and the robot's
// results button: the logs listed and read, the outputs written into their folder whole or not at
// all.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "scoring/definition/contest_definition.h"
#include "scoring/outputs/finding_text.h"
#include "scoring/run/results_run.h"

namespace logwer {

struct TFolderResults {
  TResultsSummary Summary;
  // The earlier outputs' path when they could not all be removed after they were replaced.
  std::optional<std::string> LeftOver;
};

// Lists the logs of folder, reads the data files the definition needs, makes the results and puts
// them in place at outputPath. utf8FileName gives a file name as the outputs show it; tell, when
// given, is told the summary once every output is written and before they take their place, so
// that a run that cannot tell it fails with the earlier outputs as they were. Raises what ends a
// run, each error with its file's path: a log or data file that cannot be read, an output that
// cannot be written, an output folder that is not its to replace (EOutputRefused, worded in
// language).
TFolderResults MakeFolderResults(const std::string& folder, const TContestDefinition& definition,
                                 const std::string& outputPath, TLanguage language,
                                 const std::function<std::string(const std::string&)>& utf8FileName,
                                 const std::function<void(const TResultsSummary&)>& tell = nullptr);

}  // namespace logwer
