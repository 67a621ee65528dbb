// The record rules (band, date, time, reports, groups) and the checker that judges a contact
// record by them, stopping at the first rule it breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "checking/rules/check_criteria.h"
#include "checking/rules/plain_record_fields.h"

namespace logwer {

// A failed record carries the message of the first rule it breaks (one of messages::k...).
using TRecordFailure = std::optional<std::string_view>;

// Judges contact record lines against the enabled rules of one set of criteria, field by field in
// the record's order, stopping at the first rule that fails. A run builds one checker and uses it
// for every record, so what depends only on the criteria (the expected date text) is worked out
// once. The criteria must outlive the checker.
class TRecordChecker {
 public:
  explicit TRecordChecker(const TCheckCriteria& criteria);
  // line is a contact record (IsQsoRecord holds for it). layouts keeps the places of the fields
  // in the layouts of the records met before, one for each thread: the records of a log mostly
  // share a few, and a record laid out as one before is not taken apart again.
  TRecordFailure Check(std::string_view line, TPlainRecordPlaces& layouts) const;
  // The same for a record met alone.
  TRecordFailure Check(std::string_view line) const;

 private:
  const TCheckCriteria& criteria_;
  std::string expectedDate_;
};

// Judges one contact record line: the same as a checker built for these criteria.
TRecordFailure CheckQsoLine(const TCheckCriteria& criteria, std::string_view line);

// The single rules, each over the text of its field.
bool PassesBandRule(const TBandSet& bands, std::string_view frequency);
// The date field a record must hold for this contest date, such as 2009-01-04.
std::string ExpectedDateText(const TDate& contestDate);
bool PassesTimeRule(std::string_view startTime, std::string_view endTime, std::string_view time);
bool PassesReportRule(std::string_view report);
bool PassesGroupRule(TGroupKind kind, std::string_view group);

}  // namespace logwer
