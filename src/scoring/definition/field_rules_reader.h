// A plain field's rules beyond what it may hold: which of its values mean the same
// ("equivalent") and what its received values are checked against ("check").
#pragma once

#include "scoring/definition/contest_definition.h"
#include "scoring/definition/definition_keys.h"

namespace logwer::definition_keys {

// equivalent = [["KW", "1000", "1K"], ...]: field's pattern, values and compare rule are read.
void ReadEquivalents(const TDefinitionSource& source, const toml::node& node,
                     TExchangeField& field);

// check = "cq-zone" or "itu-zone": a zone, compared as a number.
void ReadFieldCheck(const TDefinitionSource& source, const toml::node& node, TExchangeField& field);

}  // namespace logwer::definition_keys
