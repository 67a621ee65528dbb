// The [[bonus]] entries of a definition: points added to the score for each distinct bonus
// station worked, or for each distinct value of a multiplier.
#pragma once

#include "scoring/definition/contest_definition.h"
#include "scoring/definition/definition_keys.h"

namespace logwer::definition_keys {

// definition's fields, layout and multipliers are read.
void ReadBonuses(const TDefinitionSource& source, const toml::node& node,
                 TContestDefinition& definition);

}  // namespace logwer::definition_keys
