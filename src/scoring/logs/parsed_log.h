// A log as the run keeps it after reading: its header, its contacts in a few bytes each, and its
// findings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scoring/definition/cabrillo_band.h"
#include "scoring/logs/log_finding.h"
#include "scoring/logs/log_fingerprint.h"
#include "scoring/tables/name_table.h"

// The logs of a run as the whole-log reader leaves them, for the cross-check and the reports.
//
// For the engineers who build on it: the cross-check holds every contact of every log at once
// (5.5 million in the largest contests), so a contact is kept small. A TContact is 16 bytes; its
// exchange is one 4-byte key and one byte per slot of the layout in its log's TContactList (36
// bytes a contact for SP DX). Calls and text values are ids of the run's TNameTable; bands and
// modes are one-byte codes; times are UTC minutes. Nothing of the line's text is kept: a report
// that quotes a contact reads the line again by the log's FileName and the contact's Line, and
// the log's Fingerprint tells whether it is still the log that was judged. The lines of the
// findings, which are few, are kept in FindingLines, each once. The ids of the name table follow no
// order (see name_table.h): order contacts by time and by the calls' texts, never by ids, wherever
// the outcome must not depend on the threads.
namespace logwer {

// A slot's value as the cross-check compares it: for a field compared as a number, the number
// plus one (001 and 1 are both 2); for a field compared as text, the id of its text (upper-cased
// when letter case is ignored); kNoKey for a field never compared, or one the line did not give.
using TExchangeKey = std::uint32_t;
inline constexpr TExchangeKey kNoKey = 0;

// What the check of the log alone makes of a line. Every line the cross-check can read as a
// contact (a band, a time and the worked call; see TContact) is evidence for the other station
// whatever its state: the state decides only the line's own credit.
enum class TContactState : std::uint8_t {
  kValid,
  kInvalid,  // a finding of its QSO line takes it out: its fields, band, mode or time
  kDupe,     // a repeat the contest's dupe rule does not count
  // Taken out for one fault alone: its worked call is no call sign (WERB for W0ERB). Matched with
  // a station one edit from what it logged, it is that station's contact with the call busted.
  kBadWorkedCall,
};

inline constexpr std::uint8_t kNoBand = 0xFF;
inline constexpr std::uint8_t kNoMode = 0xFF;
inline constexpr std::uint8_t kNoTransmitter = 0xFF;

// A QSO or X-QSO line. One the log itself refuses keeps what could be read of it: a line with as
// many fields as the layout is read field by field, so its band, time, worked call (even one that
// is no call sign) and the exchange values that fit their fields are kept, and the others are
// kNoKey; a line of another length keeps nothing but its line number.
struct TContact {
  std::uint32_t Line = 0;    // the QSO line's number in its file, from 1
  std::uint32_t Minute = 0;  // UTC minutes since 1970-01-01; 0 when the line gave no time
  TNameId WorkedCall = kNoName;
  std::uint8_t Band = kNoBand;  // a TCabrilloBand, or kNoBand
  std::uint8_t Mode = kNoMode;  // a TMode, or kNoMode
  TContactState State = TContactState::kValid;
  std::uint8_t Transmitter = kNoTransmitter;  // 0 or 1 when the line gave it

  std::optional<TCabrilloBand> BandOf() const {
    return Band == kNoBand ? std::nullopt : std::optional(static_cast<TCabrilloBand>(Band));
  }
  std::optional<TMode> ModeOf() const {
    return Mode == kNoMode ? std::nullopt : std::optional(static_cast<TMode>(Mode));
  }
};
static_assert(sizeof(TContact) == 16);

// Contacts with their exchanges: contact i's slots (the layout's sent fields, then its received
// ones) are Keys[i * Slots .. (i + 1) * Slots), and Choices holds, for each slot, which of a
// choice field's fields the value was (0 for a plain field).
struct TContactList {
  std::size_t Slots = 0;
  std::vector<TContact> Contacts;
  std::vector<TExchangeKey> Keys;
  std::vector<std::uint8_t> Choices;

  std::span<const TExchangeKey> KeysOf(std::size_t contact) const {
    return std::span(Keys).subspan(contact * Slots, Slots);
  }
  std::span<const std::uint8_t> ChoicesOf(std::size_t contact) const {
    return std::span(Choices).subspan(contact * Slots, Slots);
  }
};

// A header line: its tag upper-cased (CALLSIGN, CATEGORY-MODE, X-...), its value trimmed.
struct THeaderTag {
  std::string Tag;
  std::string Value;
  std::uint32_t Line = 0;
};

struct TParsedLog {
  std::string FileName;                      // as the folder lists it
  TRejection Rejection = TRejection::kNone;  // not kNone: no log at all, and nothing else is set
  std::string Call;  // CALLSIGN, or the own call of the first QSO line; upper-case
  TNameId CallId = kNoName;
  std::vector<THeaderTag> Tags;
  TContactList Contacts;  // the QSO: lines, in file order
  // The X-QSO: lines, never scored: they claim nothing for the station, but they show the other
  // station's contact to the cross-check.
  TContactList XContacts;
  std::optional<std::uint64_t> ClaimedScore;
  std::uint32_t LineCount = 0;
  std::vector<TLogFinding> Findings;  // whole-log findings first, then by line
  // The dupes the log marks as dupes itself, claiming no points for them (an EDI record's D): a
  // penalty for a dupe claimed does not fall on them. Indexes into Contacts, in ascending order.
  std::vector<std::uint32_t> MarkedDupes;
  std::string FindingLines;     // the text of the lines the findings are about
  TLogFingerprint Fingerprint;  // of the bytes read

  std::string_view LineTextOf(const TLogFinding& finding) const {
    return std::string_view(FindingLines).substr(finding.TextStart, finding.TextSize);
  }
  // When the file was last modified, in nanoseconds since 1970 (0 for a log read from elsewhere):
  // of two logs of one station the later counts.
  std::int64_t ModifiedTime = 0;
  // The valid contacts the dupe rule took a repeat of, for the rules that judge a repeat by what
  // became of the contact before it: for each station (on a band, in a mode, as the rule counts
  // them) that the log holds a dupe of, all its valid contacts in the order the rule takes them
  // (by time, then by the lines' texts), one station's after another, each run ended by
  // kEndOfRepeats. Empty when the log holds no dupe.
  std::vector<std::uint32_t> Repeats;
  static constexpr std::uint32_t kEndOfRepeats = 0xFFFFFFFF;
  // The log that replaced this one: a later log of the same station (kNotSuperseded for none).
  // Set once all the logs of a run are read (superseded_logs.h); a superseded log is neither
  // cross-checked nor ranked.
  std::uint32_t SupersededBy = kNotSuperseded;
  static constexpr std::uint32_t kNotSuperseded = 0xFFFFFFFF;

  // The value of the first tag of that name, if the log has one.
  const THeaderTag* Tag(std::string_view tag) const {
    for (const THeaderTag& header : Tags) {
      if (header.Tag == tag) {
        return &header;
      }
    }
    return nullptr;
  }
};

}  // namespace logwer
