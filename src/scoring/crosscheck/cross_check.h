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
// order of the list, each log's in file order.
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

  std::vector<TContactIndex> LogStart;      // the first contact of each log, and the total last
  std::vector<std::uint32_t> LogOfContact;  // the log each contact belongs to
  std::vector<TContactClass> Classes;
  std::vector<TContactIndex> Partners;      // the contact matched, or kNoContact
  std::vector<std::uint32_t> PartnerLines;  // its line in its log, 0 for none
  std::vector<std::uint8_t> Marks;
  // For each contact marked kContested, every reading the rules allow, the one taken among them.
  std::unordered_map<TContactIndex, std::vector<TReading>> Readings;
  // For each call without a log that the logs show, how many stations' logs show it.
  std::unordered_map<TNameId, std::uint32_t> Appearances;

  TContactIndex IndexOf(std::size_t log, std::size_t contact) const {
    return LogStart[log] + static_cast<TContactIndex>(contact);
  }
  // The log a contact belongs to.
  std::size_t LogOf(TContactIndex contact) const { return LogOfContact[contact]; }
  bool Marked(TContactIndex contact, std::uint8_t mark) const {
    return (Marks[contact] & mark) != 0;
  }
};

// Checks the logs against each other by the definition's [cross-check] rules.
//
// A contact q of station A with B, on band b at time t, is judged so:
// 1. B sent a log: q is matched with a contact of B's log with A on b (in the same mode where the
//    rules say so) within the tolerance of t. Such candidates are matched one to one, the nearest
//    in time first. A matched q is confirmed, or a busted exchange when what it received differs
//    from what B's contact says B sent (B's side is judged on its own).
// 2. B sent a log but no contact of it is left for q: when B's log holds, on b within the
//    tolerance, an unmatched contact with a call one edit from A's, B busted A's call: q is
//    confirmed (its exchange still compared) and B's contact a busted call. Otherwise, when a
//    station C with a log, its call one edit from B, holds an unmatched contact with A on b within
//    the tolerance, A copied C as B: q is a busted call, C's contact confirmed. Otherwise q is not
//    in log.
// 3. B sent no log: the same search for C may make q a busted call. Otherwise q is no log,
//    counted, when at least min-appearances stations' logs (two at the least) show B, and a unique
//    when fewer do; a unique counts when count-uniques allows and min-appearances is 1, and is
//    marked when MASTER.SCP does not know B.
//
// Dupes and invalid contacts keep their class and are never matched; neither is a contact with
// the log's own call (it is not in log). A station is its call: two logs of one call are one
// station's. Step 2 takes the contacts one after another in a fixed order (time, then the two
// calls, band, mode, file name), each preferring B's busted call over a C, then the nearest in
// time; ties everywhere are broken by what the logs say, never by the order of files, lines or
// threads, so the outcome is always the same. Where a contact had more than one candidate, or its
// candidate had, it is marked kContested with the readings the rules allowed.
//
// known may be null: then no unique is marked. Runs on up to threads threads.
TCrossCheck CrossCheckLogs(const std::vector<TParsedLog>& logs,
                           const TContestDefinition& definition, const TNameTable& names,
                           const TKnownCalls* known, unsigned threads);

}  // namespace logwer
