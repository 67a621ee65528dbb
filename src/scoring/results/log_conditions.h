// The conditions on a whole log, which decide its category and the rankings it stands in: its
// header tags, where its station is, the values it sends, the category it is in.
#pragma once

#include <string_view>

#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/results/log_score.h"

namespace logwer {

// category: the name of the log's category ([[category]]), for a ranking's "category"; empty
// while the category is being decided.
bool LogConditionHolds(const TLogCondition& condition, const TParsedLog& log,
                       const TLogFacts& facts, std::string_view category);

// When holds and Unless does not.
bool LogConditionsApply(const TLogCondition& when, const std::optional<TLogCondition>& unless,
                        const TParsedLog& log, const TLogFacts& facts, std::string_view category);

}  // namespace logwer
