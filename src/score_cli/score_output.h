// Where logwer-score's outputs go, and what it says when the earlier outputs stay behind.
#pragma once

#include <optional>
#include <string>

#include "score_cli/score_options.h"

namespace logwer {

// --out, or FOLDER/_logwer_wyniki.
std::string OutputPathOf(const TScoreOptions& options);

// Says on standard error that the earlier outputs, moved to leftOver, could not all be removed;
// nothing without leftOver.
void TellLeftOver(const std::optional<std::string>& leftOver);

}  // namespace logwer
