// The results' groups of a definition: the contest's own categories ([[category]], each decided
// by the log's tags, where its station is or what it sends) and the rankings beside them
// ([[ranking]]: by continent, country, zone, a tag or a field sent).
#pragma once

#include "scoring/definition/contest_definition.h"
#include "scoring/definition/definition_keys.h"

namespace logwer::definition_keys {

// definition's fields, layout and [categories] are read.
void ReadNamedCategories(const TDefinitionSource& source, const toml::node& node,
                         TContestDefinition& definition);

// The categories are read.
void ReadRankings(const TDefinitionSource& source, const toml::node& node,
                  TContestDefinition& definition);

}  // namespace logwer::definition_keys
