// What the whole-log check finds in a log, as values the reports and crosscheck.json word.
#pragma once

#include <cstdint>
#include <string>

namespace logwer {

// What the whole-log check can find in a log. Each finding names its line (0 for one about the
// whole log); finding_text.h words it for the organiser and the station.
enum class TFindingKind : std::uint8_t {
  // About the whole log.
  kNoStartOfLog,     // QSO lines, but no START-OF-LOG:
  kNoEndOfLog,       // no END-OF-LOG: (the log may have been cut short)
  kNoCallsign,       // no CALLSIGN:; Value is the own call taken from the QSO lines, if any;
                     // of an EDI or ADIF log, Subject names its fields and Value is the call
                     // taken from the file's name
  kMissingCategory,  // Subject: a tag the results are divided by, which the log lacks; Value:
                     // the EDI header line that gives it there, if one does
  // About one line of the header.
  kNotCabrilloLine,       // neither a tag nor a QSO line
  kLineTooLong,           // longer than the reader takes; not judged
  kCtrlZ,                 // a Ctrl-Z, which ends the folder check's reading, with text after it
  kBadCallsign,           // Value: a CALLSIGN that is no call sign
  kCategoryNotPermitted,  // Subject: the tag, Value: its value, Expected: the permitted ones
  kBadClaimedScore,       // Value: a CLAIMED-SCORE that is not a number
  // About one QSO line.
  kQsoLineTooLong,    // Value: the longest line judged; the contact stands, taken out
  kLayoutMismatch,    // Value: how many fields the line has, Expected: the layout's
  kFieldMismatch,     // Side, Subject: the field, Value: the value, Expected: what it must be
  kBadCall,           // Side: own or worked, Value: a call that is no call sign
  kUnknownBand,       // Value: a frequency that lies in no band of the Cabrillo table
  kBandNotPermitted,  // Value: the band's name
  kUnknownMode,       // Value: a mode that is not Cabrillo's
  kModeNotPermitted,  // Value: the mode's name
  kBadDate,           // Value: not a date as YYYY-MM-DD
  kBadTime,           // Value: not a time as HHMM
  kOutsidePeriods,    // Value: the date and time, outside every period of the contest
  kOwnCallDiffers,    // Value: the QSO line's own call, Expected: the CALLSIGN
  kDuplicate,         // Value: the worked call, Expected: band (and mode), OtherLine: the first
  // Of the locators and of EDI and ADIF logs.
  kShortLocator,         // Side, Subject: the field, Value: 4 characters where the rules ask 6
  kBadRecordField,       // Subject: the format's name of a field (Date, PBand, QSO_DATE), Value,
                         // Expected: the form it must have
  kNotEdiLine,           // neither a header line, a section nor a record of an EDI log
  kNotEdiRecord,         // Value: the columns of a line among the QSO records that is none
  kRecordCountDiffers,   // Value: N of [QSORecords;N], empty for no such line; Expected: the
                         // records the log holds
  kClaimedPointsDiffer,  // Value: the points the log claims for a contact, Expected: the rules'
  kClaimedMarkDiffers,   // Subject: D, WWL, DXCC or EXCH; Value: the log's mark (empty for none),
                         // Expected: the rules'
  kOwnLocatorChanged,    // Value: a contact's own locator, Expected: the log's
  kRecordNotEnded,       // an ADIF record the file ends in, without its <EOR>
  kNoTransmitterId,      // the log's category needs the transmitter id the line lacks
  // Value: a field after the last received one, left out as the definition's [qso] trailing
  // says; the line is read without it and stands.
  kTrailingIgnored,
};

// Whose field a finding is about.
enum class TFieldSide : std::uint8_t { kNone, kSent, kReceived, kOwnCall, kWorkedCall };

// A log of millions of dupes has a finding for each, so a finding is kept small: its line's text
// stands once in the log, and the fields are in an order that wastes no room.
struct TLogFinding {
  TFindingKind Kind = TFindingKind::kNotCabrilloLine;
  TFieldSide Side = TFieldSide::kNone;
  std::uint32_t Line = 0;  // from 1; 0 for a finding about the whole log
  // The line as read (Windows-1250), empty for the whole log: where it stands in its log's
  // FindingLines (parsed_log.h), which holds each line once however many findings it has.
  std::uint64_t TextStart = 0;
  std::uint32_t TextSize = 0;
  std::uint32_t OtherLine = 0;
  std::string Subject;
  std::string Value;  // as the log holds it (Windows-1250)
  std::string Expected;
};

// Why a file is not taken as a log at all.
enum class TRejection : std::uint8_t {
  kNone,
  kEmpty,          // nothing but blanks
  kBinary,         // NUL bytes: not a text file
  kAdif,           // an ADIF log (<EOH>, <EOR>), not a Cabrillo one
  kNotCabrillo,    // no START-OF-LOG: and no QSO: line
  kNoEdiMapping,   // an EDI log, but the definition says nothing of EDI logs ([edi])
  kNoAdifMapping,  // an ADIF log, but the definition says nothing of ADIF logs ([adif])
};

}  // namespace logwer
