// The compiled conditions of a contact: built once from the definition, judged on every contact.
#include "scoring/results/contact_conditions.h"

#include <algorithm>

namespace logwer {

namespace {

template <typename T>
bool Within(const std::vector<T>& list, T value) {
  return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

TExchangeKey KeyOfComparedText(const TExchangeField& field, std::string_view compared,
                               TNameTable& names) {
  if (field.Compare == TCompareRule::kIgnore) {
    return kNoKey;
  }
  if (field.Compare == TCompareRule::kNumber) {
    std::uint64_t number = 0;
    for (const char c : compared) {
      number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return static_cast<TExchangeKey>(number + 1);
  }
  return names.Intern(compared);
}

TCompiledCondition::TCompiledCondition(const TContactCondition& condition,
                                       const TContestDefinition& definition, TNameTable& names)
    : ownCqZones_(condition.OwnCqZones),
      workedCqZones_(condition.WorkedCqZones),
      ownItuZones_(condition.OwnItuZones),
      workedItuZones_(condition.WorkedItuZones),
      bands_(condition.Bands),
      modes_(condition.Modes),
      relation_(condition.Relation) {
  for (const std::string& country : condition.OwnCountries) {
    ownCountries_.push_back(names.Intern(country));
  }
  for (const std::string& country : condition.WorkedCountries) {
    workedCountries_.push_back(names.Intern(country));
  }
  for (const std::string& continent : condition.OwnContinents) {
    ownContinents_.push_back(ContinentNamed(continent));
  }
  for (const std::string& continent : condition.WorkedContinents) {
    workedContinents_.push_back(ContinentNamed(continent));
  }
  auto fieldTests = [&](const std::vector<TFieldValueCondition>& tests, bool received) {
    for (const TFieldValueCondition& test : tests) {
      TFieldTest compiled;
      compiled.Slots = definition.SlotsOf(test.Field, received);
      for (const std::string& value : test.Values) {
        compiled.Keys.push_back(KeyOfComparedText(definition.Fields[test.Field], value, names));
      }
      fields_.push_back(std::move(compiled));
    }
  };
  fieldTests(condition.Sent, false);
  fieldTests(condition.Received, true);
  for (const std::size_t field : condition.Same) {
    same_.push_back({definition.SlotsOf(field, false), definition.SlotsOf(field, true)});
  }
  for (const std::size_t field : condition.Different) {
    different_.push_back({definition.SlotsOf(field, false), definition.SlotsOf(field, true)});
  }
  places_ = !ownCountries_.empty() || !workedCountries_.empty() || !ownContinents_.empty() ||
            !workedContinents_.empty() || !ownCqZones_.empty() || !workedCqZones_.empty() ||
            !ownItuZones_.empty() || !workedItuZones_.empty();
  exchange_ = !fields_.empty() || !same_.empty() || !different_.empty();
}

bool TCompiledCondition::MentionsPlaces(const TContactCondition& condition) {
  return !condition.OwnCountries.empty() || !condition.WorkedCountries.empty() ||
         !condition.OwnContinents.empty() || !condition.WorkedContinents.empty() ||
         !condition.OwnCqZones.empty() || !condition.WorkedCqZones.empty() ||
         !condition.OwnItuZones.empty() || !condition.WorkedItuZones.empty() ||
         condition.Relation != TRelation::kAny;
}

TExchangeKey TCompiledCondition::KeyIn(const TSlots& slots, const TContactFacts& facts) {
  for (const auto& [slot, choice] : slots) {
    if (facts.Choices[slot] == choice && facts.Keys[slot] != kNoKey) {
      return facts.Keys[slot];
    }
  }
  return kNoKey;
}

bool TCompiledCondition::Holds(const TFieldTest& test, const TContactFacts& facts) {
  const TExchangeKey key = KeyIn(test.Slots, facts);
  return key != kNoKey && Within(test.Keys, key);
}

bool TCompiledCondition::ExchangeHolds(const TContactFacts& facts) const {
  for (const TFieldTest& test : fields_) {
    if (!Holds(test, facts)) {
      return false;
    }
  }
  for (const TPairTest& pair : same_) {
    const TExchangeKey sent = KeyIn(pair.Sent, facts);
    if (sent == kNoKey || sent != KeyIn(pair.Received, facts)) {
      return false;
    }
  }
  for (const TPairTest& pair : different_) {
    const TExchangeKey sent = KeyIn(pair.Sent, facts);
    const TExchangeKey received = KeyIn(pair.Received, facts);
    if (sent == kNoKey || received == kNoKey || sent == received) {
      return false;
    }
  }
  return true;
}

bool TCompiledCondition::Holds(const TContactFacts& facts) const {
  const TCallPlace& own = facts.Own;
  const TCallPlace& worked = facts.Worked;
  const TContact& contact = facts.Contact;
  if (bands_ != kAllBands && (!contact.BandOf() || (bands_ & BandBit(*contact.BandOf())) == 0)) {
    return false;
  }
  if (modes_ != kAllModes && (!contact.ModeOf() || (modes_ & ModeBit(*contact.ModeOf())) == 0)) {
    return false;
  }
  // A station cty.dat places nowhere is in no country, continent or zone a condition names.
  if (places_ &&
      ((!ownCountries_.empty() &&
        (own.Country == kNoName || !Within(ownCountries_, own.Country))) ||
       (!workedCountries_.empty() &&
        (worked.Country == kNoName || !Within(workedCountries_, worked.Country))) ||
       !Within(ownContinents_, own.Continent) || !Within(workedContinents_, worked.Continent) ||
       !Within(ownCqZones_, int{own.CqZone}) || !Within(workedCqZones_, int{worked.CqZone}) ||
       !Within(ownItuZones_, int{own.ItuZone}) || !Within(workedItuZones_, int{worked.ItuZone}))) {
    return false;
  }
  if (exchange_ && !ExchangeHolds(facts)) {
    return false;
  }
  if (relation_ == TRelation::kAny) {
    return true;
  }
  const bool countries = own.Country != kNoName && worked.Country != kNoName;
  const bool continents =
      own.Continent != TContinent::kNone && worked.Continent != TContinent::kNone;
  switch (relation_) {
    case TRelation::kAny:
      return true;
    case TRelation::kSameCountry:
      return countries && own.Country == worked.Country;
    case TRelation::kOtherCountry:
      return countries && own.Country != worked.Country;
    case TRelation::kSameContinent:
      return continents && own.Continent == worked.Continent;
    case TRelation::kOtherContinent:
      return continents && own.Continent != worked.Continent;
    case TRelation::kSameCqZone:
      return own.CqZone != 0 && own.CqZone == worked.CqZone;
    case TRelation::kOtherCqZone:
      return own.CqZone != 0 && worked.CqZone != 0 && own.CqZone != worked.CqZone;
    case TRelation::kSameItuZone:
      return own.ItuZone != 0 && own.ItuZone == worked.ItuZone;
    case TRelation::kOtherItuZone:
      return own.ItuZone != 0 && worked.ItuZone != 0 && own.ItuZone != worked.ItuZone;
  }
  return false;
}

TCompiledRow::TCompiledRow(const TContactCondition& when,
                           const std::optional<TContactCondition>& unless,
                           const TContestDefinition& definition, TNameTable& names)
    : when_(when, definition, names) {
  if (unless) {
    unless_.emplace(*unless, definition, names);
  }
}

}  // namespace logwer
