// The conditions of the points table, the multipliers and the bonuses, judged on one contact:
// where the two stations are, the band and mode, and the exchange sent and received as the log
// keys it. A condition is compiled once, its countries and values turned into the run's ids, so
// that judging it reads a few bytes of the contact and compares numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "scoring/countries/call_place.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/tables/name_table.h"

namespace logwer {

// What a condition is judged on: the two stations' places, the contact and its exchange slots.
struct TContactFacts {
  const TCallPlace& Own;
  const TCallPlace& Worked;
  const TContact& Contact;
  std::span<const TExchangeKey> Keys;
  std::span<const std::uint8_t> Choices;
};

class TCompiledCondition {
 public:
  TCompiledCondition(const TContactCondition& condition, const TContestDefinition& definition,
                     TNameTable& names);

  bool Holds(const TContactFacts& facts) const;

  // Whether it asks where a station is (cty.dat).
  static bool MentionsPlaces(const TContactCondition& condition);

 private:
  // Where a field's value stands: slots, each with the choice it must be.
  using TSlots = std::vector<std::pair<std::size_t, std::uint8_t>>;
  struct TFieldTest {
    TSlots Slots;
    std::vector<TExchangeKey> Keys;  // empty: any value
  };
  struct TPairTest {
    TSlots Sent;
    TSlots Received;
  };
  static TExchangeKey KeyIn(const TSlots& slots, const TContactFacts& facts);
  static bool Holds(const TFieldTest& test, const TContactFacts& facts);
  bool ExchangeHolds(const TContactFacts& facts) const;

  std::vector<TNameId> ownCountries_;
  std::vector<TNameId> workedCountries_;
  std::vector<TContinent> ownContinents_;
  std::vector<TContinent> workedContinents_;
  std::vector<int> ownCqZones_;
  std::vector<int> workedCqZones_;
  std::vector<int> ownItuZones_;
  std::vector<int> workedItuZones_;
  TCabrilloBandSet bands_ = kAllBands;
  TModeSet modes_ = kAllModes;
  TRelation relation_ = TRelation::kAny;
  std::vector<TFieldTest> fields_;
  std::vector<TPairTest> same_;
  std::vector<TPairTest> different_;
  // Whether it names countries, continents or zones; values of the exchange: judging skips what
  // it does not name.
  bool places_ = false;
  bool exchange_ = false;
};

// A row's When and Unless: it applies when When holds and Unless does not.
class TCompiledRow {
 public:
  TCompiledRow(const TContactCondition& when, const std::optional<TContactCondition>& unless,
               const TContestDefinition& definition, TNameTable& names);
  bool Applies(const TContactFacts& facts) const {
    return when_.Holds(facts) && !(unless_ && unless_->Holds(facts));
  }

 private:
  TCompiledCondition when_;
  std::optional<TCompiledCondition> unless_;
};

// The key a value of a field is stored under (see parsed_log.h), from its compared text.
TExchangeKey KeyOfComparedText(const TExchangeField& field, std::string_view compared,
                               TNameTable& names);

}  // namespace logwer
