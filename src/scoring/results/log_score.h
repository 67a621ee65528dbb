// A log's score by the contest's points and multipliers, after the cross-check.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "scoring/countries/call_place.h"
#include "scoring/countries/country_table.h"
#include "scoring/crosscheck/contact_class.h"
#include "scoring/crosscheck/cross_check.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/locators/maidenhead_locator.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/results/contact_conditions.h"
#include "scoring/tables/name_table.h"

namespace logwer {

// What the results know of a log's station beyond its header: where cty.dat puts it, and what it
// sends.
struct TLogFacts {
  TCallPlace Own;
  std::string Prefix;   // its country's primary prefix; empty when cty.dat places it nowhere
  std::string Country;  // cty.dat's name of its country; empty when it places the call nowhere
  // By field: the value the station sends most often in the field, as the field compares it
  // (see field_values.h), the first of its lines' values on a tie; empty when it sends none.
  // Only for the fields a category or ranking asks about.
  std::vector<std::string> Sent;
};

// The score of one log after the cross-check.
struct TLogScore {
  std::uint32_t QsoLines = 0;  // the contacts the station claimed
  std::array<std::uint32_t, kContactClassCount> Classes{};
  std::uint32_t Counted = 0;         // the contacts that count: confirmed, no log counted, uniques
  std::uint32_t CountedUniques = 0;  // of the uniques, those that count
  std::uint64_t Points = 0;          // of the contacts that count
  std::uint64_t Penalty = 0;         // points taken off for the contacts taken out
  std::uint64_t FinalPoints = 0;     // Points less Penalty, never below 0
  std::uint32_t Multipliers = 0;
  std::uint64_t Bonus = 0;  // points added after the multiplying
  // Of the bonus, what the values of the bonus multipliers add (500 points a square, say), and
  // how many values earn it; they count not among Multipliers.
  std::uint64_t MultiplierBonus = 0;
  std::uint32_t BonusValues = 0;
  std::uint64_t Score = 0;
  // The longest contact that counts, in a contest scored by distance: its log, its index among
  // the log's contacts and its km.
  struct TOdx {
    std::size_t Log = 0;
    std::size_t Contact = 0;
    double Km = 0;
  };
  std::optional<TOdx> Odx;
  // The contacts outside the entry (another band or mode than a single-band or single-mode entry
  // names): they keep their class and confirm their partners, but score nothing and cost nothing.
  std::vector<std::uint32_t> OutsideEntry;  // their indexes among the log's contacts
  std::uint32_t OutsideEntryCounting = 0;   // of them, those the cross-check counts
  TLogFacts Facts;

  std::uint32_t Count(TContactClass contactClass) const {
    return Classes[static_cast<std::size_t>(contactClass)];
  }
  // The contacts taken out: every QSO line that neither counts nor stands outside the entry with
  // a class that counts.
  std::uint32_t TakenOut() const { return QsoLines - Counted - OutsideEntryCounting; }
};

// Scores logs by the definition's points table, multipliers and bonuses. The scoring rules, their
// countries and values looked up once, are shared by the threads; each thread scores with a
// scorer of its own.
class TScoringRules {
 public:
  // countries may be null when the definition asks nothing about where stations are.
  TScoringRules(const TContestDefinition& definition, TNameTable& names,
                const TCountryTable* countries);

  // Whether scoring needs to know where stations are (cty.dat).
  static bool NeedPlaces(const TContestDefinition& definition);

 private:
  friend class TLogScorer;

  const TContestDefinition& definition_;
  TNameTable& names_;
  const TCountryTable* countries_;
  std::vector<TCompiledRow> points_;       // by points row
  std::vector<TCompiledRow> multipliers_;  // by multiplier
  std::vector<TCompiledRow> bonuses_;      // by bonus; a multiplier's bonus takes every contact
  std::vector<std::vector<TNameId>> bonusCalls_;  // by bonus
  // For a field multiplier, the received slot that holds its field and the choice it must be
  // (0 for a plain field).
  std::vector<std::size_t> multiplierSlot_;
  std::vector<std::uint8_t> multiplierChoice_;
  // The fields whose sent values the facts keep, with their sent slots.
  std::vector<bool> factFields_;
  // In a contest scored by distance, the sent and the received slot of its locator field.
  std::size_t ownLocatorSlot_ = 0;
  std::size_t workedLocatorSlot_ = 0;
};

class TLogScorer {
 public:
  explicit TLogScorer(const TScoringRules& rules);

  TLogScore Score(const std::vector<TParsedLog>& logs, const TCrossCheck& check, std::size_t log);
  // The score of a station's logs of several bands as one entry: each log's contacts counted as
  // one log's would be, the multipliers counted once over all of them (per band where the rules
  // say so). The facts are those of the first log.
  TLogScore ScoreEntry(const std::vector<TParsedLog>& logs, const TCrossCheck& check,
                       std::span<const std::size_t> entry);

 private:
  const TCallPlace& PlaceOf(TNameId call);
  std::uint32_t PointsOf(const TContactFacts& facts) const;
  TNameId PrefixOf(TNameId call);
  // The bands and modes the log's entry scores.
  std::pair<TCabrilloBandSet, TModeSet> EntryOf(const TParsedLog& log) const;
  TLogFacts FactsOf(const TParsedLog& log, const TCallPlace& own);
  std::uint64_t BonusOf(const std::vector<std::uint64_t>& bonusStations) const;
  // A square multiplier's value: the large square or square of a received locator.
  TNameId SquareOf(TMultiplierKind kind, TExchangeKey locator);
  // The km and points of a contact in a contest scored by distance, from its locators' keys; the
  // centres of the locators met are kept by their keys.
  struct TDistance {
    double Km = 0;
    std::uint64_t Points = 0;
  };
  std::optional<TDistance> DistanceOf(std::span<const TExchangeKey> keys, const TContact& contact);
  const std::optional<TGeoPoint>& CentreOf(TExchangeKey locator);

  const TScoringRules& rules_;
  TNameCache names_;
  TCallPlaces places_;
  std::unordered_map<TNameId, TCallPlace> known_;  // the places of the calls met so far
  std::unordered_map<TNameId, TNameId> prefixes_;
  std::unordered_map<std::uint64_t, TNameId> squares_;  // by kind and locator
  std::unordered_map<TExchangeKey, std::optional<TGeoPoint>> centres_;
  std::vector<std::uint64_t> values_;  // the multiplier values of the log being scored
};

}  // namespace logwer
