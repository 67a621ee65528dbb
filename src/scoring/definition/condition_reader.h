// The conditions of a definition: on the station that sends a value (a field's choices), on a
// contact (the points table, the multipliers, the bonuses), on a whole log (the categories and
// the rankings) and on its header tags alone.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "scoring/definition/contest_definition.h"
#include "scoring/definition/definition_keys.h"

namespace logwer::definition_keys {

// CATEGORY, or CATEGORY-... (upper-case).
bool IsCategoryTag(std::string_view tag);

// { country = [...], continent = [...] }, the condition of a choice on its sender.
TSenderCondition SenderCondition(const TDefinitionSource& source, const toml::node& node,
                                 std::string_view key);

// A condition on a contact. The fields it names are resolved in definition, whose fields and
// layout are read.
TContactCondition ContactCondition(const TDefinitionSource& source, const toml::node& node,
                                   std::string_view key, const TContestDefinition& definition);
// The condition under key in keys' table, if it has one.
std::optional<TContactCondition> OptionalContactCondition(const TDefinitionSource& source,
                                                          TKeys& keys, std::string_view key,
                                                          const TContestDefinition& definition);

// A condition on a whole log; "in-category" (the names of definition's [[category]] entries)
// only where categories is true. A key CATEGORY is Cabrillo 2's tag, as CATEGORY-POWER is
// Cabrillo 3's.
TLogCondition LogCondition(const TDefinitionSource& source, const toml::node& node,
                           std::string_view key, const TContestDefinition& definition,
                           bool categories);

// { CATEGORY-... = value or [values], ... }: a condition on header tags alone.
std::vector<TTagCondition> TagConditions(const TDefinitionSource& source, const toml::node& node,
                                         std::string_view key,
                                         const TContestDefinition& definition);

}  // namespace logwer::definition_keys
