#include "checking/record_rules.h"

#include <string>

#include "checking/byte_text.h"
#include "checking/integer_conversion.h"
#include "checking/qso_fields.h"
#include "checking/rule_messages.h"

namespace logwer {

bool PassesBandRule(const TBandSet& bands, std::string_view f) {
  auto allowed = [&bands](TBand band) { return bands.Contains(band); };
  // Only the length and the first one or two bytes decide; 1ZZZ counts as 160M.
  switch (f.size()) {
    case 3:
      return (f[0] == '1' && allowed(TBand::bd2M)) || (f[0] == '4' && allowed(TBand::bd70CM));
    case 4:
      return (f[0] == '1' && allowed(TBand::bd160M)) || (f[0] == '3' && allowed(TBand::bd80M)) ||
             (f[0] == '7' && allowed(TBand::bd40M));
    case 5:
      return (f[0] == '1' && allowed(TBand::bd20M)) ||
             (f.substr(0, 2) == "21" && allowed(TBand::bd15M)) ||
             (f.substr(0, 2) == "28" && allowed(TBand::bd10M));
    default:
      return false;
  }
}

std::string ExpectedDateText(const TDate& contestDate) {
  // The program's historic quirk stays: a year below 100 is put after "20".
  std::string expected;
  if (contestDate.Year < 100) {
    expected.append("20");
  }
  expected.append(std::to_string(contestDate.Year)).append("-");
  if (contestDate.Month <= 9) {
    expected.append("0");
  }
  expected.append(std::to_string(contestDate.Month)).append("-");
  if (contestDate.Day < 10) {
    expected.append("0");
  }
  expected.append(std::to_string(contestDate.Day));
  return expected;
}

bool PassesTimeRule(std::string_view startTime, std::string_view endTime, std::string_view time) {
  // Plain byte order on purpose: hours are compared as texts, never as numbers.
  return !(time < startTime) && !(time > endTime);
}

bool PassesReportRule(std::string_view report) {
  return report.size() <= 3 && ConvertsToInteger(report);
}

bool PassesGroupRule(TGroupKind kind, std::string_view group) {
  switch (kind) {
    case TGroupKind::gkNone:
      return true;
    case TGroupKind::gkDigits:
      return ConvertsToInteger(group);
    case TGroupKind::gkLetters:
      for (char c : group) {
        if (!IsAsciiUpperLetter(AsciiUpper(c))) {
          return false;
        }
      }
      return true;
    case TGroupKind::gkDigitsLetters: {
      bool letter = false;
      bool digit = false;
      for (char c : group) {
        letter = letter || IsAsciiUpperLetter(AsciiUpper(c));
        digit = digit || IsDecimalDigit(c);
      }
      return letter && digit;
    }
  }
  return false;
}

TRecordChecker::TRecordChecker(const TCheckCriteria& criteria)
    : criteria_(criteria), expectedDate_(ExpectedDateText(criteria.ContestDate)) {}

TRecordFailure TRecordChecker::Check(std::string_view line) const {
  const TCheckCriteria& criteria = criteria_;
  TQsoFields fields(line);
  if (criteria.CheckBand && !PassesBandRule(criteria.Bands, fields.PeekField())) {
    return messages::kBadBand;
  }
  fields.SkipField();  // frequency
  fields.SkipField();  // mode
  if (criteria.CheckDate && fields.PeekField() != expectedDate_) {
    return messages::kBadDate;
  }
  fields.SkipField();  // date
  if (criteria.CheckTime &&
      !PassesTimeRule(criteria.StartTime, criteria.EndTime, fields.PeekField())) {
    return messages::kBadTime;
  }
  fields.SkipField();  // time
  fields.SkipField();  // own call sign
  if (criteria.CheckReports && !PassesReportRule(fields.PeekField())) {
    return messages::kBadSentReport;
  }
  fields.SkipField();  // sent report
  if (criteria.CheckSentGroup && !PassesGroupRule(criteria.SentGroupKind, fields.PeekField())) {
    return messages::kBadSentGroup;
  }
  fields.SkipField();  // sent group
  fields.SkipField();  // other station's call sign
  if (criteria.CheckReports && !PassesReportRule(fields.PeekField())) {
    return messages::kBadReceivedReport;
  }
  fields.SkipField();  // received report
  if (criteria.CheckReceivedGroup) {
    const std::string_view group = fields.PeekLastField();
    if (group.empty() || !PassesGroupRule(criteria.ReceivedGroupKind, group)) {
      return messages::kBadReceivedGroup;
    }
  }
  return std::nullopt;
}

TRecordFailure CheckQsoLine(const TCheckCriteria& criteria, std::string_view line) {
  return TRecordChecker(criteria).Check(line);
}

}  // namespace logwer
