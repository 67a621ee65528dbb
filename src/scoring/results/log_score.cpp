// The scoring rules compiled once from the definition, and the scorer that counts each contact's
// points and multipliers.
#include "scoring/results/log_score.h"

#include <algorithm>
#include <cmath>

#include "scoring/countries/wpx_prefix.h"
#include "scoring/locators/locator_distance.h"

namespace logwer {

namespace {

constexpr std::uint8_t kWholeContest = 0xFF;  // a multiplier counted once, not per band

bool Mentions(const TContactCondition& condition) {
  return !condition.OwnCountries.empty() || !condition.WorkedCountries.empty() ||
         !condition.OwnContinents.empty() || !condition.WorkedContinents.empty() ||
         condition.Relation != TRelation::kAny;
}

bool MentionsPlaces(const std::optional<TContactCondition>& condition) {
  return condition && Mentions(*condition);
}

template <typename T>
bool Within(const std::vector<T>& list, T value) {
  return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool TScoringRules::NeedPlaces(const TContestDefinition& definition) {
  for (const TPointsRow& row : definition.Points) {
    if (Mentions(row.When) || MentionsPlaces(row.Unless)) {
      return true;
    }
  }
  for (const TMultiplier& multiplier : definition.Multipliers) {
    if (multiplier.Kind == TMultiplierKind::kCountry || Mentions(multiplier.When) ||
        MentionsPlaces(multiplier.Unless)) {
      return true;
    }
  }
  return false;
}

TScoringRules::TScoringRules(const TContestDefinition& definition, TNameTable& names,
                             const TCountryTable* countries)
    : definition_(definition), names_(names), countries_(countries) {
  auto row = [&](const TContactCondition& when, const std::optional<TContactCondition>& unless) {
    TRow compiled;
    compiled.When = Compiled(when);
    if (unless) {
      compiled.HasUnless = true;
      compiled.Unless = Compiled(*unless);
    }
    return compiled;
  };
  for (const TPointsRow& points : definition.Points) {
    points_.push_back(row(points.When, points.Unless));
  }
  const TQsoLayout& layout = definition.Layout;
  for (const TMultiplier& multiplier : definition.Multipliers) {
    multipliers_.push_back(row(multiplier.When, multiplier.Unless));
    // The received slot that names the field, or the choice slot that may stand for it.
    std::size_t slot = layout.Received.size();
    std::uint8_t choice = 0;
    if (multiplier.Kind == TMultiplierKind::kField ||
        multiplier.Kind == TMultiplierKind::kLargeSquare ||
        multiplier.Kind == TMultiplierKind::kSquare) {
      for (std::size_t r = 0; r < layout.Received.size() && slot == layout.Received.size(); ++r) {
        const TExchangeField& field = definition.Fields[layout.Received[r]];
        if (layout.Received[r] == multiplier.Field) {
          slot = r;
        }
        for (std::size_t c = 0; c < field.Choices.size(); ++c) {
          if (field.Choices[c].Field == multiplier.Field) {
            slot = r;
            choice = static_cast<std::uint8_t>(c);
          }
        }
      }
    }
    multiplierSlot_.push_back(layout.Sent.size() + slot);
    multiplierChoice_.push_back(choice);
  }
  if (definition.Distance) {
    const std::size_t field = definition.Distance->Field;
    ownLocatorSlot_ = static_cast<std::size_t>(
        std::find(layout.Sent.begin(), layout.Sent.end(), field) - layout.Sent.begin());
    workedLocatorSlot_ =
        layout.Sent.size() +
        static_cast<std::size_t>(std::find(layout.Received.begin(), layout.Received.end(), field) -
                                 layout.Received.begin());
  }
}

TScoringRules::TCondition TScoringRules::Compiled(const TContactCondition& condition) {
  TCondition compiled;
  for (const std::string& country : condition.OwnCountries) {
    compiled.OwnCountries.push_back(names_.Intern(country));
  }
  for (const std::string& country : condition.WorkedCountries) {
    compiled.WorkedCountries.push_back(names_.Intern(country));
  }
  for (const std::string& continent : condition.OwnContinents) {
    compiled.OwnContinents.push_back(ContinentNamed(continent));
  }
  for (const std::string& continent : condition.WorkedContinents) {
    compiled.WorkedContinents.push_back(ContinentNamed(continent));
  }
  compiled.Bands = condition.Bands;
  compiled.Modes = condition.Modes;
  compiled.Relation = condition.Relation;
  return compiled;
}

TLogScorer::TLogScorer(const TScoringRules& rules)
    : rules_(rules), names_(rules.names_), places_(rules.countries_, names_) {}

const TCallPlace& TLogScorer::PlaceOf(TNameId call) {
  static const TCallPlace kNowhere;
  if (call == kNoName) {
    return kNowhere;
  }
  const auto [at, added] = known_.try_emplace(call);
  if (added) {
    at->second = places_.PlaceOf(names_.Table().Text(call));
  }
  return at->second;
}

TNameId TLogScorer::PrefixOf(TNameId call) {
  const auto [at, added] = prefixes_.try_emplace(call, kNoName);
  if (added) {
    const std::string prefix = WpxPrefix(names_.Table().Text(call));
    if (!prefix.empty()) {
      at->second = names_.Intern(prefix);
    }
  }
  return at->second;
}

TNameId TLogScorer::SquareOf(TMultiplierKind kind, TExchangeKey locator) {
  if (locator == kNoKey) {
    return kNoName;
  }
  const std::uint64_t key = std::uint64_t{kind == TMultiplierKind::kSquare} << 32 | locator;
  const auto [at, added] = squares_.try_emplace(key, kNoName);
  if (added) {
    const std::string_view text = names_.Table().Text(locator);
    const std::string_view square =
        kind == TMultiplierKind::kSquare ? logwer::SquareOf(text) : LargeSquareOf(text);
    if (!square.empty()) {
      at->second = names_.Intern(square);
    }
  }
  return at->second;
}

const std::optional<TGeoPoint>& TLogScorer::CentreOf(TExchangeKey locator) {
  const auto [at, added] = centres_.try_emplace(locator);
  if (added && locator != kNoKey) {
    at->second = LocatorCentre(names_.Table().Text(locator));
  }
  return at->second;
}

std::optional<TLogScorer::TDistance> TLogScorer::DistanceOf(std::span<const TExchangeKey> keys,
                                                            const TContact& contact) {
  const std::optional<TGeoPoint>& own = CentreOf(keys[rules_.ownLocatorSlot_]);
  const std::optional<TGeoPoint>& worked = CentreOf(keys[rules_.workedLocatorSlot_]);
  if (!own || !worked) {
    return std::nullopt;
  }
  const double km = DistanceKm(*own, *worked);
  const std::optional<TCabrilloBand> band = contact.BandOf();
  const std::uint32_t multiple =
      band ? rules_.definition_.Distance->BandMultiple[static_cast<std::size_t>(*band)] : 1;
  return TDistance{km, std::uint64_t{KilometrePoints(km)} * multiple};
}

bool TLogScorer::Holds(const TScoringRules::TCondition& condition, const TCallPlace& own,
                       const TCallPlace& worked, const TContact& contact) const {
  if ((!condition.OwnCountries.empty() &&
       (own.Country == kNoName || !Within(condition.OwnCountries, own.Country))) ||
      (!condition.WorkedCountries.empty() &&
       (worked.Country == kNoName || !Within(condition.WorkedCountries, worked.Country))) ||
      !Within(condition.OwnContinents, own.Continent) ||
      !Within(condition.WorkedContinents, worked.Continent)) {
    return false;
  }
  if (condition.Bands != kAllBands &&
      (!contact.BandOf() || (condition.Bands & BandBit(*contact.BandOf())) == 0)) {
    return false;
  }
  if (condition.Modes != kAllModes &&
      (!contact.ModeOf() || (condition.Modes & ModeBit(*contact.ModeOf())) == 0)) {
    return false;
  }
  const bool countries = own.Country != kNoName && worked.Country != kNoName;
  const bool continents =
      own.Continent != TContinent::kNone && worked.Continent != TContinent::kNone;
  switch (condition.Relation) {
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
  }
  return false;
}

bool TLogScorer::Applies(const TScoringRules::TRow& row, const TCallPlace& own,
                         const TCallPlace& worked, const TContact& contact) const {
  return Holds(row.When, own, worked, contact) &&
         !(row.HasUnless && Holds(row.Unless, own, worked, contact));
}

std::uint32_t TLogScorer::PointsOf(const TCallPlace& own, const TCallPlace& worked,
                                   const TContact& contact) const {
  for (std::size_t r = 0; r < rules_.points_.size(); ++r) {
    if (Applies(rules_.points_[r], own, worked, contact)) {
      return rules_.definition_.Points[r].Points;
    }
  }
  return 0;
}

TLogScore TLogScorer::Score(const std::vector<TParsedLog>& logs, const TCrossCheck& check,
                            std::size_t log) {
  const std::size_t entry[] = {log};
  return ScoreEntry(logs, check, entry);
}

TLogScore TLogScorer::ScoreEntry(const std::vector<TParsedLog>& logs, const TCrossCheck& check,
                                 std::span<const std::size_t> entry) {
  const TContestDefinition& definition = rules_.definition_;
  TLogScore score;
  const TCallPlace own = PlaceOf(logs[entry.front()].CallId);
  // Points of the contacts that count, and of those taken out by penalty class, by band.
  const bool perBand = definition.ScorePerBand;
  std::vector<std::uint64_t> points(perBand ? kCabrilloBandCount + 1 : 1);
  std::vector<std::array<std::uint64_t, kErrorClassCount>> penalised(points.size());
  auto bandSlot = [&](const TContact& contact) -> std::size_t {
    return perBand ? (contact.BandOf() ? contact.Band : kCabrilloBandCount) : 0;
  };
  values_.clear();
  for (const std::size_t log : entry) {
    const TParsedLog& parsed = logs[log];
    const TContactList& list = parsed.Contacts;
    score.QsoLines += static_cast<std::uint32_t>(list.Contacts.size());
    for (std::size_t i = 0; i < list.Contacts.size(); ++i) {
      const TContact& contact = list.Contacts[i];
      const TContactIndex index = check.IndexOf(log, i);
      const TContactClass contactClass = check.Classes[index];
      ++score.Classes[static_cast<std::size_t>(contactClass)];
      const TCallPlace& worked = PlaceOf(contact.WorkedCall);
      std::uint64_t contactPoints = 0;
      std::optional<TDistance> distance;
      if (definition.Distance) {
        distance = DistanceOf(list.KeysOf(i), contact);
        contactPoints = distance ? distance->Points : 0;
      } else {
        contactPoints = PointsOf(own, worked, contact);
      }
      if (!check.Marked(index, TCrossCheck::kCounts)) {
        const bool unclaimed =
            contactClass == TContactClass::kDupe &&
            std::binary_search(parsed.MarkedDupes.begin(), parsed.MarkedDupes.end(),
                               static_cast<std::uint32_t>(i));
        if (const std::optional<TErrorClass> penalty = PenaltyClassOf(contactClass);
            penalty && !unclaimed) {
          penalised[bandSlot(contact)][static_cast<std::size_t>(*penalty)] += contactPoints;
        }
        continue;
      }
      ++score.Counted;
      score.CountedUniques += contactClass == TContactClass::kUnique ? 1 : 0;
      points[bandSlot(contact)] += contactPoints;
      // The first of the longest in the file, should two be as long.
      if (distance && (!score.Odx || distance->Km > score.Odx->Km)) {
        score.Odx = TLogScore::TOdx{log, i, distance->Km};
      }
      for (std::size_t m = 0; m < definition.Multipliers.size(); ++m) {
        const TMultiplier& multiplier = definition.Multipliers[m];
        if (!Applies(rules_.multipliers_[m], own, worked, contact)) {
          continue;
        }
        std::uint64_t value = kNoName;
        switch (multiplier.Kind) {
          case TMultiplierKind::kField: {
            const std::size_t slot = rules_.multiplierSlot_[m];
            if (list.ChoicesOf(i)[slot] == rules_.multiplierChoice_[m]) {
              value = list.KeysOf(i)[slot];
            }
            break;
          }
          case TMultiplierKind::kCountry:
            value = worked.Country;
            break;
          case TMultiplierKind::kPrefix:
            value = PrefixOf(contact.WorkedCall);
            break;
          case TMultiplierKind::kCall:
            value = contact.WorkedCall;
            break;
          case TMultiplierKind::kLargeSquare:
          case TMultiplierKind::kSquare:
            value = SquareOf(multiplier.Kind, list.KeysOf(i)[rules_.multiplierSlot_[m]]);
            break;
        }
        if (value == kNoName) {
          continue;  // a station placed nowhere, or a call without a prefix, counts for nothing
        }
        const std::uint64_t band =
            multiplier.PerBand || perBand ? std::uint64_t{contact.Band} : kWholeContest;
        values_.push_back(static_cast<std::uint64_t>(m) << 56 | band << 48 | value);
      }
    }
  }
  std::sort(values_.begin(), values_.end());
  values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
  // A bonus multiplier's values add their points; the others multiply.
  const auto bonusOf = [&](std::uint64_t value) {
    return definition.Multipliers[static_cast<std::size_t>(value >> 56)].Bonus;
  };
  for (const std::uint64_t value : values_) {
    if (bonusOf(value) != 0) {
      score.Bonus += bonusOf(value);
      ++score.BonusValues;
    }
  }
  values_.erase(std::remove_if(values_.begin(), values_.end(),
                               [&](std::uint64_t value) { return bonusOf(value) != 0; }),
                values_.end());
  score.Multipliers = static_cast<std::uint32_t>(values_.size());
  const bool multiplied =
      std::any_of(definition.Multipliers.begin(), definition.Multipliers.end(),
                  [](const TMultiplier& multiplier) { return multiplier.Bonus == 0; });

  // The penalty of each class is a multiple of the points its contacts would have made, rounded
  // to whole points; a band (or the log) never scores below nothing.
  for (std::size_t slot = 0; slot < points.size(); ++slot) {
    double penalty = 0;
    for (int c = 0; c < kErrorClassCount; ++c) {
      penalty += definition.Penalties[static_cast<std::size_t>(c)] *
                 static_cast<double>(penalised[slot][static_cast<std::size_t>(c)]);
    }
    const auto taken = static_cast<std::uint64_t>(std::llround(penalty));
    const std::uint64_t left = points[slot] > taken ? points[slot] - taken : 0;
    score.Points += points[slot];
    score.Penalty += taken;
    score.FinalPoints += left;
    if (perBand) {
      const auto bandValues = std::count_if(values_.begin(), values_.end(), [&](std::uint64_t v) {
        return (v >> 48 & 0xFF) == slot;
      });
      score.Score += left * (multiplied ? static_cast<std::uint64_t>(bandValues) : 1);
    }
  }
  if (!perBand) {
    score.Score = score.FinalPoints * (multiplied ? score.Multipliers : 1);
  }
  score.Score += score.Bonus;
  return score;
}

}  // namespace logwer
