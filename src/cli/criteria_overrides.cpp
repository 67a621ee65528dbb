// The command line's settings laid over the criteria read from the settings file.
#include "cli/criteria_overrides.h"

namespace logwer {

void ApplyOverrides(const TCriteriaOverrides& overrides, TCheckCriteria& criteria) {
  if (overrides.Rules) {
    const TRuleSwitches& rules = *overrides.Rules;
    criteria.CheckDate = rules.Date;
    criteria.CheckTime = rules.Time;
    criteria.CheckBand = rules.Band;
    criteria.CheckReports = rules.Reports;
    criteria.CheckSentGroup = rules.SentGroup;
    criteria.CheckReceivedGroup = rules.ReceivedGroup;
    criteria.CheckCategory = rules.Category;
  }
  if (overrides.ContestDate) {
    criteria.ContestDate = *overrides.ContestDate;
  }
  if (overrides.StartTime) {
    criteria.StartTime = *overrides.StartTime;
  }
  if (overrides.EndTime) {
    criteria.EndTime = *overrides.EndTime;
  }
  if (overrides.Bands) {
    criteria.Bands = *overrides.Bands;
  }
  if (overrides.SentGroupKind) {
    criteria.SentGroupKind = *overrides.SentGroupKind;
  }
  if (overrides.ReceivedGroupKind) {
    criteria.ReceivedGroupKind = *overrides.ReceivedGroupKind;
  }
}

}  // namespace logwer
