// The cross-check: every contact judged against the other logs of the run, by the rules the judges
// apply by hand, but to every contact of every log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "scoring/countries/known_calls.h"
#include "scoring/crosscheck/contact_class.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/tables/name_table.h"

namespace logwer {

// A contact of the run: the QSO lines of all logs numbered one after another, log by log in the
// order of the list, each log's in file order; after all of them the X-QSO lines, numbered so too.
// An X-QSO line is no contact of its log (it claims nothing), but it shows what the other station
// worked.
using TContactIndex = std::uint32_t;
inline constexpr TContactIndex kNoContact = 0xFFFFFFFF;

// One way the logs may be read where they cannot tell what happened: a class, and the contact
// matched then (kNoContact for none).
struct TReading {
  TContactClass Class = TContactClass::kNotInLog;
  TContactIndex Partner = kNoContact;

  friend bool operator==(const TReading&, const TReading&) = default;
};

// What the cross-check says of every contact.
struct TCrossCheck {
  // Marks beside a contact's class.
  static constexpr std::uint8_t kCounts = 1;  // it counts for the score
  // Confirmed, but the other station logged this one's call one edit off: its line is the
  // partner's, a busted call.
  static constexpr std::uint8_t kCallBustedThere = 2;
  // The logs allow more than one reading of it (Readings holds them).
  static constexpr std::uint8_t kContested = 4;
  // A unique whose call MASTER.SCP does not know: perhaps a busted call after all.
  static constexpr std::uint8_t kUnknownCall = 8;
  // A contact with the log's own call, which nothing can confirm.
  static constexpr std::uint8_t kOwnCall = 16;
  // Confirmed, but the other station miscopied this one's call or a compared field, and the
  // contest's rules (miscopy-loses = "both") count such a contact for neither.
  static constexpr std::uint8_t kLostToMiscopy = 32;

  // How many readings of a contested contact are kept besides the one taken and none at all;
  // ReadingsLeftOut counts the others.
  static constexpr std::size_t kKeptReadings = 4;

  std::vector<TContactIndex> LogStart;      // the first QSO line of each log, and their total last
  std::vector<TContactIndex> ExtraStart;    // the first X-QSO line of each log, and the total last
  std::vector<std::uint32_t> LogOfContact;  // the log each contact belongs to
  // Of a QSO line, its class; of an X-QSO line, what the matching made of it, which counts for
  // nothing.
  std::vector<TContactClass> Classes;
  std::vector<TContactIndex> Partners;      // the contact matched, or kNoContact
  std::vector<std::uint32_t> PartnerLines;  // its line in its log, 0 for none
  std::vector<std::uint8_t> Marks;
  // For each contact marked kContested, readings the rules allow: the one taken, none at all where
  // it could have lost every candidate, and up to kKeptReadings others, the nearest in time first.
  std::unordered_map<TContactIndex, std::vector<TReading>> Readings;
  // How many more readings a contested contact had than Readings holds, where it had more.
  std::unordered_map<TContactIndex, std::uint32_t> ReadingsLeftOut;
  // For each call without a log that the logs show, how many stations' logs show it.
  std::unordered_map<TNameId, std::uint32_t> Appearances;
  // By log: the minutes its clock was found ahead of the others' (behind when negative), which the
  // matching took off its times; 0 where none was found.
  std::vector<std::int32_t> ClockOffsets;
  // Where a repeat of a contact that did not count is no dupe (repeat-of-uncounted = "counts"),
  // each dupe with the contact it repeats: the last of that station before it that counted.
  std::unordered_map<TContactIndex, TContactIndex> RepeatOf;

  TContactIndex IndexOf(std::size_t log, std::size_t contact) const {
    return LogStart[log] + static_cast<TContactIndex>(contact);
  }
  // The log a contact belongs to.
  std::size_t LogOf(TContactIndex contact) const { return LogOfContact[contact]; }
  bool IsExtra(TContactIndex contact) const { return contact >= LogStart.back(); }
  // The list that holds a contact, and its place in it.
  const TContactList& ListOf(const std::vector<TParsedLog>& logs, TContactIndex contact) const {
    const TParsedLog& log = logs[LogOf(contact)];
    return IsExtra(contact) ? log.XContacts : log.Contacts;
  }
  std::size_t Within(TContactIndex contact) const {
    return contact - (IsExtra(contact) ? ExtraStart : LogStart)[LogOf(contact)];
  }
  const TContact& ContactOf(const std::vector<TParsedLog>& logs, TContactIndex contact) const {
    return ListOf(logs, contact).Contacts[Within(contact)];
  }
  bool Marked(TContactIndex contact, std::uint8_t mark) const {
    return (Marks[contact] & mark) != 0;
  }
};

// Checks the logs against each other by the definition's [cross-check] rules.
//
// Every QSO and X-QSO line that can be read as a contact (a band, a time, the worked call) is
// evidence, whatever the check of its own log made of it: a dupe, a line refused for a field or a
// minute past the end, an X-QSO line all confirm the other station's contact just the same. The
// line's own class is decided apart. A station is its call; of two logs of one call, the one
// MarkSupersededLogs kept (superseded_logs.h) is the station's, and the other is left out.
//
// Clocks first: where the rules say so, each log's clock offset is estimated from its contacts
// that the other logs hold (each pair of stations' contacts on a band, in time order, where both
// logs hold as many; clock_offsets.h), and the matching takes it off the log's times.
//
// A contact q of station A with B, on band b at time t, is judged so:
// 1. B sent a log: q is matched with a contact of B's log with A on b (in the same mode where the
//    rules say so) within the tolerance of t. Such candidates are matched one to one, the nearest
//    in time first: first the lines both logs count (valid ones), then whatever is left, so that
//    a dupe or a refused line confirms a contact only where no valid line of B does. A matched q
//    is confirmed, or a busted exchange when what it received differs from what B's line says B
//    sent (B's side is judged on its own).
// 2. B sent a log but no contact of it is left for q: when B's log holds, on b within the
//    tolerance, an unmatched contact with a call one edit from A's, B busted A's call: q is
//    confirmed (its exchange still compared) and B's contact a busted call. Otherwise, when a
//    station C with a log, its call one edit from B, holds an unmatched contact with A on b within
//    the tolerance, A copied C as B: q is a busted call, C's contact confirmed. Where the
//    definition compares any field, such a link needs both sides' compared fields to agree as they
//    would for a confirmed contact; the time alone links them where it compares none. A line
//    refused only because its worked call is no call sign is a busted call when it links so, and
//    invalid when it does not. Otherwise q is not in log.
// 3. B sent no log: the same search for C may make q a busted call. Otherwise q is no log,
//    counted, when at least min-appearances stations' logs (two at the least) show B, and a unique
//    when fewer do; a unique counts when count-uniques allows and min-appearances is 1, and is
//    marked when MASTER.SCP does not know B. With count-no-log = false none of them counts, and
//    each is a unique.
//
// Then the rules that decide who loses: with miscopy-loses = "both" a confirmed contact whose
// partner miscopied its call or a compared field does not count (kLostToMiscopy); with
// repeat-of-uncounted = "counts" a repeat is a dupe only of a contact before it that counted.
// A contact with the log's own call is not in log.
//
// Step 2 takes the contacts one after another in a fixed order (the lines their logs count first,
// then by time, the two calls, band, mode and line), each preferring B's busted call over a C,
// then a line its log counts, then the nearest in time; ties everywhere are broken by what the
// logs say, never by the order of files, lines or threads, so the outcome is always the same.
// Where a contact had more than one candidate, or its candidate had, it is marked kContested with
// the readings the rules allowed, at most a few of them.
//
// known may be null: then no unique is marked. Runs on up to threads threads.
TCrossCheck CrossCheckLogs(const std::vector<TParsedLog>& logs,
                           const TContestDefinition& definition, const TNameTable& names,
                           const TKnownCalls* known, unsigned threads);

}  // namespace logwer
