// The rules, bands, date, hours and group classes the command line sets over the settings file.
#pragma once

#include <optional>
#include <string>

#include "checking/rules/calendar_date.h"
#include "checking/rules/check_criteria.h"

namespace logwer {

// The seven rule switches, as one command-line list sets them all at once.
struct TRuleSwitches {
  bool Date = false;
  bool Time = false;
  bool Band = false;
  bool Reports = false;
  bool SentGroup = false;
  bool ReceivedGroup = false;
  bool Category = false;

  friend bool operator==(const TRuleSwitches&, const TRuleSwitches&) = default;
};

// The criteria the command line sets; a field left empty keeps what the settings file gave.
struct TCriteriaOverrides {
  std::optional<TRuleSwitches> Rules;
  std::optional<TDate> ContestDate;
  std::optional<std::string> StartTime;  // Windows-1250 bytes, as the criteria hold them
  std::optional<std::string> EndTime;
  std::optional<TBandSet> Bands;
  std::optional<TGroupKind> SentGroupKind;
  std::optional<TGroupKind> ReceivedGroupKind;

  friend bool operator==(const TCriteriaOverrides&, const TCriteriaOverrides&) = default;
};

void ApplyOverrides(const TCriteriaOverrides& overrides, TCheckCriteria& criteria);

}  // namespace logwer
