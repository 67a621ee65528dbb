// The pieces of an EDI (REG1TEST) log, as the IARU Region 1 VHF Managers Handbook describes the
// format: the [REG1TEST;1] line, header lines Key=Value, [Remarks], and [QSORecords;N] with one
// ;-separated record a contact.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scoring/definition/cabrillo_band.h"

namespace logwer {

// Whether a line opens an EDI log: [REG1TEST;1], letter case ignored.
bool OpensEdiLog(std::string_view line);

// A line [NAME] or [NAME;ARGUMENT]: [Remarks], [QSORecords;42], [END;TACLog 2.02].
struct TEdiSection {
  std::string_view Name;
  std::string_view Argument;
};
std::optional<TEdiSection> EdiSectionOf(std::string_view line);

// A header line Key=Value; the key is letters and digits.
struct TEdiHeaderLine {
  std::string_view Key;
  std::string_view Value;
};
std::optional<TEdiHeaderLine> EdiHeaderLineOf(std::string_view line);

// The columns of a QSO record, in their order.
enum class TEdiRecordColumn : std::uint8_t {
  kDate,  // YYMMDD
  kTime,  // HHMM, UTC
  kCall,
  kModeCode,  // 0 to 9, or empty
  kSentRst,
  kSentNumber,
  kReceivedRst,
  kReceivedNumber,
  kReceivedExchange,
  kReceivedLocator,
  kPoints,       // the logger's own points of the contact, with the band's multiple
  kNewExchange,  // N when the logger counts a new exchange
  kNewLocator,   // N: a new locator
  kNewDxcc,      // N: a new DXCC country
  kDuplicate,    // D: the logger's duplicate
};
inline constexpr std::size_t kEdiRecordColumns = 15;

// A QSO record's columns, each trimmed; those a writer left off at the end are empty.
using TEdiRecord = std::array<std::string_view, kEdiRecordColumns>;
// Splits a line into record; false for a line that is no record: fewer than the columns up to the
// received locator, or more than all of them (one empty one after the last, which some writers
// leave, aside).
bool SplitEdiRecord(std::string_view line, TEdiRecord& record);

// The first minute of a record's date YYMMDD, the years 00 to 69 taken as 2000 to 2069 and 70 to
// 99 as 1970 to 1999; nothing for anything else.
std::optional<std::int64_t> EdiMidnight(std::string_view date);
// The minutes after midnight of a time HHMM; -1 for anything else.
int EdiMinuteOfDay(std::string_view time);

// The Cabrillo mode of a mode code: 1 SSB, 3 SSB sent and CW received, 5 AM as PH; 2 and 4 (CW
// sent, SSB received) CW; 6 FM; 7 RTTY RY; 8 SSTV and 9 ATV DG. An empty code and 0 give no
// mode, as the format allows where the rules ask for none; any other text is no code.
// One byte, handed back in a register.
struct TEdiMode {
  static constexpr std::uint8_t kNotACode = 0xFF;
  static constexpr std::uint8_t kNoMode = 0xFE;
  std::uint8_t Code = kNotACode;  // a TMode, kNoMode or kNotACode

  bool Known() const { return Code != kNotACode; }  // a code of the format
  std::optional<TMode> Mode() const {
    return Code < kNoMode ? std::optional(static_cast<TMode>(Code)) : std::nullopt;
  }
};
TEdiMode EdiModeOf(std::string_view code);

// The band of PBand: a frequency such as 145 MHz, 435 MHz, 1,3 GHz or 10 GHz.
std::optional<TCabrilloBand> EdiBandOf(std::string_view band);

// The section of PSect as the value of a CATEGORY-OPERATOR tag: words of a check log give
// CHECKLOG, of six hours 6-HOURS (6H, 6 HOURS), of several operators MULTI-OP (MULTI, MO, M), of
// one SINGLE-OP (SINGLE, SO, S); anything else stays as written, upper-cased.
std::string EdiSectionCategory(std::string_view section);

}  // namespace logwer
