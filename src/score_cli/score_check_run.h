// logwer-score --check-only: every log checked by the contest's rules, without the cross-check.
#pragma once

#include "score_cli/score_options.h"

namespace logwer {

// The exit statuses of logwer-score.
inline constexpr int kScoreExitClean = 0;
inline constexpr int kScoreExitFindings = 1;  // a finding in a log, or a file that is no log
// A usage error, a bad definition or an error of the environment gives kExitProgramFailure
// (cli/program_frame.h).

// The default output folder's name inside the folder of logs.
inline constexpr const char* kDefaultOutputName = "_logwer_wyniki";

// Checks every log of the folder one by one by the contest's definition: prints each finding on
// standard output as FILE:LINE: message, writes the per-log reports into the output folder
// (whole or not at all), then a one-line summary. Returns kScoreExitClean or kScoreExitFindings;
// raises what ends a run: a bad definition (ESourceError), a file that cannot be read or written
// (its path in the message), an output folder that is not its to replace (EOutputRefused).
int RunCheckOnly(const TScoreOptions& options);

}  // namespace logwer
