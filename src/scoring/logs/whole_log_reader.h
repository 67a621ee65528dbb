// A whole log read and judged line by line by a contest's definition: what the cross-check and
// the reports start from.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checking/reading/log_line_reader.h"
#include "checking/system/byte_source.h"
#include "scoring/countries/call_place.h"
#include "scoring/countries/country_table.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/locators/locator_distance.h"
#include "scoring/locators/maidenhead_locator.h"
#include "scoring/logs/adif_format.h"
#include "scoring/logs/edi_format.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/logs/qso_line_splitter.h"
#include "scoring/tables/name_table.h"

namespace logwer {

struct TLogReadState;

// Reads a whole log and judges every line of it by a contest's definition: the header tags are
// kept (Cabrillo 2's CATEGORY: read into the Cabrillo 3 tags the log lacks), QSO: lines are split
// by the layout into a compact contact each (band, mode, UTC minute, the worked call and the
// exchange as keys; a refused line keeps what can be read of it, see TContact), X-QSO: lines are
// kept apart the same way, and every fault is a finding with its line: a missing CALLSIGN or one
// the QSO lines contradict, a category the contest does not permit, no END-OF-LOG, a
// CLAIMED-SCORE that is not a number, a QSO line that does not fit the layout or holds a field its
// pattern refuses, a band, mode or time outside the contest, a duplicate, a field after the last
// received one that [qso] trailing leaves out. A file that is no Cabrillo log at all is rejected
// with the reason.
//
// EDI (REG1TEST) and ADIF logs are read too, known by their content whatever their names: a log
// whose first line is [REG1TEST;1] is an EDI log, one in which ADIF's data specifiers stand before
// any START-OF-LOG: or QSO: line an ADIF log. Their records become contacts by the definition's
// [edi] and [adif] tables, judged as QSO lines are; an EDI log's own points and marks of its
// contacts are held against the rules', and its count of records against the records it holds.
//
// Lines are read as the folder check reads them (CR LF, lone CR or LF, UTF-16 as Windows-1250),
// but for a Ctrl-Z: it ends the folder check's reading, and here every line after it is read too,
// with a finding at its line when text follows it. A line longer than kMaxLineLength is a finding
// and is not judged; a QSO line that long stays a contact, taken out (an ADIF log is read on
// through it). The log's fingerprint is taken of all its bytes, and the lines of its findings are
// kept with it, each once. A no-break space between a QSO line's fields is a blank.
//
// One reader belongs to one thread; the name table may be shared by many.
class TWholeLogReader {
 public:
  static constexpr std::size_t kMaxLineLength = 4096;

  // countries may be null when the definition asks nothing about where stations are.
  TWholeLogReader(const TContestDefinition& definition, TNameTable& names,
                  const TCountryTable* countries);
  TWholeLogReader(const TWholeLogReader&) = delete;
  TWholeLogReader& operator=(const TWholeLogReader&) = delete;
  ~TWholeLogReader();

  // Opens folder/fileName and reads it, with the time the file was last written; raises
  // EInOutError when it cannot be opened or read.
  TParsedLog Read(const std::string& folder, const std::string& fileName);
  // Reads a log from any source of bytes.
  TParsedLog Read(TByteSource& source, const std::string& fileName);

 private:
  class TPlaces;
  using TLogState = TLogReadState;

  void ReadLine(std::string_view line, std::uint32_t number, bool tooLong, TLogState& state);
  // Which format the log is, from its first lines; true when the line is taken by another format.
  bool RecogniseFormat(std::string_view line, std::uint32_t number, bool tooLong, TLogState& state);
  void NoteCtrlZ(std::string_view line, std::uint32_t number, TLogState& state);
  void ReadLongQsoLine(std::string_view line, std::uint32_t number, TLogState& state);
  void ReadQsoLine(std::string_view text, std::string_view line, std::uint32_t number, bool extra,
                   TLogState& state);
  // A header tag of the log: kept, and judged where it is CALLSIGN, CLAIMED-SCORE or a category;
  // shown is its name in the findings (an EDI log's PCall for its CALLSIGN).
  void TakeHeaderTag(THeaderTag header, std::string_view shown, std::string_view line,
                     TLogState& state);
  // The judgement of a contact's band, mode and time, in the order the findings take.
  void JudgeBand(std::optional<TCabrilloBand> band, TContact& contact);
  void JudgeMode(std::optional<TMode> mode, TContact& contact);
  // Sets the contact's minute; true when it lies outside the contest, for the caller's finding.
  bool OutsidePeriods(std::int64_t minute, TContact& contact) const;
  void AddLineFinding(TFindingKind kind, std::string value, std::string subject = {},
                      std::string expected = {});
  // The rest of a contact, whatever its format: its exchange as keys, its worked call, the own
  // call and locator held against the log's, its state by the findings, and the findings kept.
  // judged: the line was read field by field (it fits, or holds the layout's number of fields),
  // so that the values that fit their fields count for the cross-check.
  void TakeContact(TContact& contact, bool fits, bool judged, std::string_view line,
                   std::uint32_t number, bool extra, TLogState& state);
  void JudgeOwnLocator(TLogState& state);
  void JudgeHeader(TLogState& state);
  void JudgeTransmitterIds(TParsedLog& log);
  // A finding where a category tag holds a value the contest does not permit, shown under its
  // name in the log (an EDI log's PSect); the text of the tag's line is where textStart says
  // (KeepOtherLine).
  void JudgeCategory(const TCategoryTag& category, const THeaderTag& header, std::string_view shown,
                     std::uint64_t textStart, std::uint32_t textSize, TParsedLog& log) const;
  std::string_view WithBlanks(std::string_view text);
  void JudgeDupes(TParsedLog& log);
  std::string_view QsoLine(std::size_t contact) const;
  std::uint64_t QsoLineStart(std::size_t contact) const;
  // Where the text of a line that is no QSO line stands, kept for its findings.
  std::uint64_t KeepOtherLine(std::string_view line);
  // Gives the log the lines of its findings: the QSO lines' own buffer when most of them have
  // findings (a log of dupes), else a copy of those alone.
  void KeepFindingLines(TParsedLog& log);

  // EDI logs (edi_log_reading.cpp).
  void ReadEdiLine(std::string_view line, std::uint32_t number, bool tooLong, TLogState& state);
  void TakeEdiHeader(std::string_view key, std::string_view value, std::string_view line,
                     std::uint32_t number, TLogState& state);
  void ReadEdiRecord(std::string_view line, std::uint32_t number, TLogState& state);
  void JudgeEdiClaims(TLogState& state);
  // ADIF logs (adif_log_reading.cpp).
  void ReadAdifText(std::string_view text, std::uint32_t number, bool tooLong, TLogState& state);
  void TakeAdifEvent(const TAdifScanner::TEvent& event, std::uint32_t number, TLogState& state);
  void ReadAdifRecord(TLogState& state);
  void EndAdifLog(TLogState& state);
  std::string_view AdifValue(const TLogState& state, std::string_view name) const;

  const TContestDefinition& definition_;
  TNameCache names_;
  TCallPlaces places_;
  std::unique_ptr<TPlaceSource> placeSource_;
  // The last text value of each slot and its key.
  struct TKeyMemo {
    std::size_t Field = 0;
    std::string Value;
    TExchangeKey Key = kNoKey;
  };
  std::vector<TKeyMemo> keyMemo_;
  TQsoLineSplitter splitter_;
  TLogLineReader lines_;
  TQsoFields fields_;
  std::vector<TLogFinding> lineFindings_;
  std::vector<TLogFinding> retryFindings_;
  std::string blanked_;  // a QSO line's text with its no-break spaces made blanks
  std::string upper_;
  std::string lastDate_;
  std::optional<std::int64_t> lastMidnight_;
  // The QSO lines of the log being read, for the findings made once all are read (the dupes).
  std::string qsoLines_;
  std::vector<std::size_t> qsoLineEnds_;
  // The lines with findings that are no QSO lines; a finding's text there is marked thus.
  static constexpr std::uint64_t kOtherLine = std::uint64_t{1} << 63;
  std::string otherLines_;
  // For the dupes: the valid contacts in time order, and the last that counted of each station.
  struct TCounted {
    std::uint64_t Key = 0;
    std::uint32_t Minute = 0;
    std::uint32_t Index = 0;
  };
  std::vector<std::uint32_t> dupeOrder_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> dupes_;  // and the contact each repeats
  std::vector<TCounted> dupeTable_;
  // The layout's sent slot of a locator field, whose value is the own locator; none without one.
  std::optional<std::size_t> ownLocatorSlot_;
  // The ADIF fields a contact is made of, the mapped ones among them.
  std::vector<std::string> adifNames_;
  // The values of the record being read, in the layout's order with the two calls.
  std::array<std::string_view, TQsoFields::kMaxSlots + 2> recordValues_{};
  // For each slot of the layout, sent then received, what an EDI record fills it with: a column of
  // the record, or kEdiOwnLocator or kEdiOwnExchange of the header.
  static constexpr std::uint8_t kEdiOwnLocator = kEdiRecordColumns;
  static constexpr std::uint8_t kEdiOwnExchange = kEdiRecordColumns + 1;
  static constexpr std::uint8_t kEdiOwnCall = kEdiRecordColumns + 2;
  std::vector<std::uint8_t> ediSources_;
  std::vector<std::uint8_t> recordSources_;  // the same for each value of a record, in order
  std::string ownCallOfFile_;  // the call an EDI or ADIF log's file name gives, when it is one
  bool knowsPlaces_ = false;   // whether it has cty.dat to tell a station's country
  // What an EDI log's records are held against: the marks the contest counts (new exchange,
  // locator, country), and the distance's slots.
  struct TEdiMarks {
    bool Exchanges = false;
    bool Squares = false;
    bool LargeSquares = false;
    bool Countries = false;
  };
  TEdiMarks ediMarks_;
  std::size_t distanceOwnSlot_ = 0;
  std::size_t distanceWorkedSlot_ = 0;
  TEdiRecord ediRecord_;  // the columns of the EDI record being read
  std::string ediDate_;   // the last date of an EDI record, and its first minute
  std::optional<std::int64_t> ediMidnight_;
  std::vector<std::uint64_t> repeatedKeys_;  // of the stations the log holds a dupe of
};

}  // namespace logwer
