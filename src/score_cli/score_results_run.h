// logwer-score's full run: the results of a folder and their summary.
#pragma once

#include "score_cli/score_options.h"

namespace logwer {

// The results of the folder: every log read, cross-checked against the others and scored, and
// the outputs written into the output folder (whole or not at all), then a one-line summary.
// Returns 0; raises what ends a run, as RunCheckOnly does.
int RunResults(const TScoreOptions& options);

}  // namespace logwer
