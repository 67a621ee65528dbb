// The rules' bodies and the record check that runs them in the record's order: the one piece of
// the folder check that sees every contact record.
#include "checking/rules/record_rules.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "checking/rules/integer_conversion.h"
#include "checking/rules/plain_record_fields.h"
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

// Four bytes as a number that orders as their bytes do.
inline std::uint32_t InByteOrder(std::string_view four) {
  std::uint32_t word;
  std::memcpy(&word, four.data(), sizeof word);
  if constexpr (std::endian::native == std::endian::little) {
    word = __builtin_bswap32(word);
  }
  return word;
}

inline bool TimePasses(std::string_view startTime, std::string_view endTime,
                       std::string_view time) {
  // Plain byte order on purpose: hours are compared as texts, never as numbers. Nearly always all
  // three have four bytes, compared at once.
  if (time.size() == 4 && startTime.size() == 4 && endTime.size() == 4) {
    const std::uint32_t at = InByteOrder(time);
    return at >= InByteOrder(startTime) && at <= InByteOrder(endTime);
  }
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

// The fields of a record in their order: what the cursor shows after as many skips.
enum TFieldIndex : std::size_t {
  kFrequency = 0,
  kDate = 2,
  kTime = 3,
  kSentReport = 5,
  kSentGroup = 6,
  kReceivedReport = 8,
  kReceivedGroup = 9,
};
static_assert(kReceivedGroup + 1 == TFieldPlaces::kPeeked);

// The rules in the record's order, each over its field; fields.Peek(k) and fields.PeekLast(k) are
// what the cursor's PeekField and PeekLastField show after k skips, asked for with k rising.
// datePasses(field) tells whether a date field is the contest's.
template <typename TFields, typename TDatePasses>
TRecordFailure CheckFields(const TCheckCriteria& criteria, TFields& fields,
                           TDatePasses datePasses) {
  if (criteria.CheckBand && !BandPasses(criteria.Bands, fields.Peek(kFrequency))) {
    return messages::kBadBand;
  }
  if (criteria.CheckDate && !datePasses(fields.Peek(kDate))) {
    return messages::kBadDate;
  }
  if (criteria.CheckTime && !TimePasses(criteria.StartTime, criteria.EndTime, fields.Peek(kTime))) {
    return messages::kBadTime;
  }
  if (criteria.CheckReports && !ReportPasses(fields.Peek(kSentReport))) {
    return messages::kBadSentReport;
  }
  if (criteria.CheckSentGroup && !GroupPasses(criteria.SentGroupKind, fields.Peek(kSentGroup))) {
    return messages::kBadSentGroup;
  }
  if (criteria.CheckReports && !ReportPasses(fields.Peek(kReceivedReport))) {
    return messages::kBadReceivedReport;
  }
  if (criteria.CheckReceivedGroup) {
    const std::string_view group = fields.PeekLast(kReceivedGroup);
    if (group.empty() || !GroupPasses(criteria.ReceivedGroupKind, group)) {
      return messages::kBadReceivedGroup;
    }
  }
  return std::nullopt;
}

// The fields of a plain record, at the places its layout has them.
class TPlainFields {
 public:
  TPlainFields(std::string_view line, const TFieldPlaces& places)
      : line_(line.data()), places_(places) {}
  std::string_view Peek(std::size_t skips) const { return places_.Peek(line_, skips); }
  std::string_view PeekLast(std::size_t /*skips*/) const { return places_.PeekLast(line_); }

 private:
  const char* line_;
  const TFieldPlaces& places_;
};

// The fields of any other record, walked by the cursor as far as the rules ask.
class TWalkedFields {
 public:
  explicit TWalkedFields(std::string_view line) : fields_(line) {}
  std::string_view Peek(std::size_t skips) {
    SkipTo(skips);
    return fields_.PeekField();
  }
  std::string_view PeekLast(std::size_t skips) {
    SkipTo(skips);
    return fields_.PeekLastField();
  }

 private:
  void SkipTo(std::size_t skips) {
    for (; skipped_ < skips; ++skipped_) {
      fields_.SkipField();
    }
  }

  TQsoFields fields_;
  std::size_t skipped_ = 0;
};

// A plain record's fields stand where its layout has them; any other is walked by the cursor.
template <typename TDatePasses>
TRecordFailure CheckRecord(const TCheckCriteria& criteria, std::string_view line,
                           TPlainRecordPlaces& layouts, TDatePasses datePasses) {
  if (const TFieldPlaces* places = layouts.Find(line)) {
    TPlainFields fields(line, *places);
    return CheckFields(criteria, fields, datePasses);
  }
  TWalkedFields fields(line);
  return CheckFields(criteria, fields, datePasses);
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

TRecordFailure TRecordChecker::Check(std::string_view line, TPlainRecordPlaces& layouts) const {
  return CheckRecord(criteria_, line, layouts,
                     [this](std::string_view date) { return SameBytes(date, expectedDate_); });
}

TRecordFailure TRecordChecker::Check(std::string_view line) const {
  TPlainRecordPlaces layouts;
  return Check(line, layouts);
}

TRecordFailure CheckQsoLine(const TCheckCriteria& criteria, std::string_view line) {
  // A run calls this for every record: the date text goes into a buffer on the stack, and only
  // when the date rule gets to it.
  TPlainRecordPlaces layouts;
  return CheckRecord(criteria, line, layouts, [&criteria](std::string_view date) {
    return SameBytes(date, TDateText(criteria.ContestDate).View());
  });
}

}  // namespace logwer
