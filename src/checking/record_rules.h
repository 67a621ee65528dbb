#pragma once

#include <optional>
#include <string_view>

#include "checking/check_criteria.h"

namespace logwer {

// A failed record carries the message of the first rule it breaks (one of messages::k...).
using TRecordFailure = std::optional<std::string_view>;

// Judges one contact record line (IsQsoRecord holds for it) against the enabled rules, field by
// field in the record's order, and stops at the first rule that fails.
TRecordFailure CheckQsoLine(const TCheckCriteria& criteria, std::string_view line);

// The single rules, each over the text of its field.
bool PassesBandRule(const TBandSet& bands, std::string_view frequency);
bool PassesDateRule(const TDate& contestDate, std::string_view date);
bool PassesTimeRule(std::string_view startTime, std::string_view endTime, std::string_view time);
bool PassesReportRule(std::string_view report);
bool PassesGroupRule(TGroupKind kind, std::string_view group);

}  // namespace logwer
