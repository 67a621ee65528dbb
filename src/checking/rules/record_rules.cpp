// The rules' bodies and the record check that runs them in the record's order: the one piece of
// the folder check that sees every contact record.
#include "checking/rules/record_rules.h"

#include <charconv>
#include <cstddef>
#include <string>

#include "checking/rules/integer_conversion.h"
#include "checking/rules/qso_fields.h"
#include "checking/rules/rule_messages.h"
#include "checking/text/byte_text.h"

namespace logwer {

namespace {

// The rules' bodies, declared inline so that the record check, which runs them for every record,
// takes them in instead of calling them.

inline bool BandPasses(const TBandSet& bands, std::string_view f) {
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
             (f[0] == '2' && f[1] == '1' && allowed(TBand::bd15M)) ||
             (f[0] == '2' && f[1] == '8' && allowed(TBand::bd10M));
    default:
      return false;
  }
}

inline bool TimePasses(std::string_view startTime, std::string_view endTime,
                       std::string_view time) {
  // Plain byte order on purpose: hours are compared as texts, never as numbers.
  return CompareBytes(time, startTime) >= 0 && CompareBytes(time, endTime) <= 0;
}

inline bool ReportPasses(std::string_view report) {
  return report.size() <= 3 && ConvertsToInteger(report);
}

inline bool GroupPasses(TGroupKind kind, std::string_view group) {
  switch (kind) {
    case TGroupKind::gkNone:
      return true;
    case TGroupKind::gkDigits:
      return ConvertsToInteger(group);
    case TGroupKind::gkLetters:
      for (char c : group) {
        if (ByteKind(c) != kLetterByte) {
          return false;
        }
      }
      return true;
    case TGroupKind::gkDigitsLetters: {
      unsigned seen = 0;
      for (char c : group) {
        seen |= ByteKind(c);
        if (seen == (kDigitByte | kLetterByte)) {
          return true;
        }
      }
      return false;
    }
  }
  return false;
}

// The date field a record must hold for a contest date, such as 2009-01-04, in a buffer of its own.
class TDateText {
 public:
  explicit TDateText(const TDate& contestDate) {
    char* out = text_;
    // The program's historic quirk stays: a year below 100 is put after "20".
    if (contestDate.Year < 100) {
      *out++ = '2';
      *out++ = '0';
    }
    out = AppendDecimal(out, contestDate.Year);
    *out++ = '-';
    if (contestDate.Month <= 9) {
      *out++ = '0';
    }
    out = AppendDecimal(out, contestDate.Month);
    *out++ = '-';
    if (contestDate.Day < 10) {
      *out++ = '0';
    }
    out = AppendDecimal(out, contestDate.Day);
    size_ = static_cast<std::size_t>(out - text_);
  }

  std::string_view View() const { return {text_, size_}; }

 private:
  // Writes n in decimal at out, in at most 11 bytes, and returns the end of what it wrote.
  static char* AppendDecimal(char* out, int n) { return std::to_chars(out, out + 11, n).ptr; }

  // The longest text, of three negative numbers of ten digits each, has 39 bytes.
  char text_[40];
  std::size_t size_;
};

// The rules in the record's order; datePasses(field) tells whether a date field is the contest's.
template <typename TDatePasses>
TRecordFailure CheckRecord(const TCheckCriteria& criteria, std::string_view line,
                           TDatePasses datePasses) {
  TQsoFields fields(line);
  if (criteria.CheckBand && !BandPasses(criteria.Bands, fields.PeekField())) {
    return messages::kBadBand;
  }
  fields.SkipField();  // frequency
  fields.SkipField();  // mode
  if (criteria.CheckDate && !datePasses(fields.PeekField())) {
    return messages::kBadDate;
  }
  fields.SkipField();  // date
  if (criteria.CheckTime && !TimePasses(criteria.StartTime, criteria.EndTime, fields.PeekField())) {
    return messages::kBadTime;
  }
  fields.SkipField();  // time
  fields.SkipField();  // own call sign
  if (criteria.CheckReports && !ReportPasses(fields.PeekField())) {
    return messages::kBadSentReport;
  }
  fields.SkipField();  // sent report
  if (criteria.CheckSentGroup && !GroupPasses(criteria.SentGroupKind, fields.PeekField())) {
    return messages::kBadSentGroup;
  }
  fields.SkipField();  // sent group
  fields.SkipField();  // other station's call sign
  if (criteria.CheckReports && !ReportPasses(fields.PeekField())) {
    return messages::kBadReceivedReport;
  }
  fields.SkipField();  // received report
  if (criteria.CheckReceivedGroup) {
    const std::string_view group = fields.PeekLastField();
    if (group.empty() || !GroupPasses(criteria.ReceivedGroupKind, group)) {
      return messages::kBadReceivedGroup;
    }
  }
  return std::nullopt;
}

}  // namespace

bool PassesBandRule(const TBandSet& bands, std::string_view f) {
  return BandPasses(bands, f);
}

std::string ExpectedDateText(const TDate& contestDate) {
  return std::string(TDateText(contestDate).View());
}

bool PassesTimeRule(std::string_view startTime, std::string_view endTime, std::string_view time) {
  return TimePasses(startTime, endTime, time);
}

bool PassesReportRule(std::string_view report) {
  return ReportPasses(report);
}

bool PassesGroupRule(TGroupKind kind, std::string_view group) {
  return GroupPasses(kind, group);
}

TRecordChecker::TRecordChecker(const TCheckCriteria& criteria)
    : criteria_(criteria), expectedDate_(ExpectedDateText(criteria.ContestDate)) {}

TRecordFailure TRecordChecker::Check(std::string_view line) const {
  return CheckRecord(criteria_, line,
                     [this](std::string_view date) { return SameBytes(date, expectedDate_); });
}

TRecordFailure CheckQsoLine(const TCheckCriteria& criteria, std::string_view line) {
  // A run calls this for every record: the date text goes into a buffer on the stack, and only
  // when the date rule gets to it.
  return CheckRecord(criteria, line, [&criteria](std::string_view date) {
    return SameBytes(date, TDateText(criteria.ContestDate).View());
  });
}

}  // namespace logwer
