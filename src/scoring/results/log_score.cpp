// The scoring rules compiled once from the definition, and the scorer that counts each contact's
// points and multipliers.
#include "scoring/results/log_score.h"

#include <algorithm>
#include <cmath>

#include "checking/text/ascii_text.h"
#include "scoring/countries/wpx_prefix.h"
#include "scoring/locators/locator_distance.h"

namespace logwer {

namespace {

constexpr std::uint8_t kWholeContest = 0xFF;  // a multiplier counted once, not per band
// A value counted is kept with its multiplier's number in the top byte.
static_assert(kMaxMultipliers <= 256);

bool MentionsPlaces(const TContactCondition& when, const std::optional<TContactCondition>& unless) {
  return TCompiledCondition::MentionsPlaces(when) ||
         (unless && TCompiledCondition::MentionsPlaces(*unless));
}

bool MentionsPlaces(const TLogCondition& when, const std::optional<TLogCondition>& unless) {
  return when.NeedsPlace() || (unless && unless->NeedsPlace());
}

bool NeedsSent(const TLogCondition& condition, std::vector<bool>& fields) {
  for (const TFieldValueCondition& sent : condition.Sent) {
    fields[sent.Field] = true;
  }
  return !condition.Sent.empty();
}

// The mode a CATEGORY-MODE names: CW, SSB (PH), FM, RTTY (RY) or DIGI (DG); none for MIXED.
std::optional<TMode> EntryMode(std::string_view value) {
  const std::string mode = UpperCased(value);
  if (mode == "CW") {
    return TMode::kCW;
  }
  if (mode == "SSB") {
    return TMode::kPH;
  }
  if (mode == "FM") {
    return TMode::kFM;
  }
  if (mode == "RTTY") {
    return TMode::kRY;
  }
  if (mode == "DIGI") {
    return TMode::kDG;
  }
  return std::nullopt;
}

}  // namespace

bool TScoringRules::NeedPlaces(const TContestDefinition& definition) {
  for (const TPointsRow& row : definition.Points) {
    if (MentionsPlaces(row.When, row.Unless)) {
      return true;
    }
  }
  for (const TMultiplier& multiplier : definition.Multipliers) {
    if (multiplier.Kind == TMultiplierKind::kCountry ||
        MentionsPlaces(multiplier.When, multiplier.Unless)) {
      return true;
    }
  }
  for (const TBonus& bonus : definition.Bonuses) {
    if (MentionsPlaces(bonus.When, bonus.Unless)) {
      return true;
    }
  }
  for (const TExchangeField& field : definition.Fields) {
    if (field.Check != TFieldCheck::kNone) {
      return true;
    }
  }
  for (const TNamedCategory& category : definition.NamedCategories) {
    if (MentionsPlaces(category.When, category.Unless)) {
      return true;
    }
  }
  for (const TRanking& ranking : definition.Rankings) {
    for (const TRankingKey& key : ranking.By) {
      if (key.Part == TRankingPart::kCountry || key.Part == TRankingPart::kContinent ||
          key.Part == TRankingPart::kCqZone || key.Part == TRankingPart::kItuZone) {
        return true;
      }
    }
    if (MentionsPlaces(ranking.When, ranking.Unless)) {
      return true;
    }
  }
  return false;
}

TScoringRules::TScoringRules(const TContestDefinition& definition, TNameTable& names,
                             const TCountryTable* countries)
    : definition_(definition),
      names_(names),
      countries_(countries),
      factFields_(definition.Fields.size()) {
  for (const TPointsRow& points : definition.Points) {
    points_.emplace_back(points.When, points.Unless, definition, names);
  }
  const TQsoLayout& layout = definition.Layout;
  for (const TMultiplier& multiplier : definition.Multipliers) {
    multipliers_.emplace_back(multiplier.When, multiplier.Unless, definition, names);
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
  for (const TBonus& bonus : definition.Bonuses) {
    bonuses_.emplace_back(bonus.When, bonus.Unless, definition, names);
    std::vector<TNameId> calls;
    for (const std::string& call : bonus.Calls) {
      calls.push_back(names.Intern(call));
    }
    bonusCalls_.push_back(std::move(calls));
  }
  for (const TNamedCategory& category : definition.NamedCategories) {
    NeedsSent(category.When, factFields_);
    if (category.Unless) {
      NeedsSent(*category.Unless, factFields_);
    }
  }
  for (const TRanking& ranking : definition.Rankings) {
    NeedsSent(ranking.When, factFields_);
    if (ranking.Unless) {
      NeedsSent(*ranking.Unless, factFields_);
    }
    for (const TRankingKey& key : ranking.By) {
      if (key.Part == TRankingPart::kSentField) {
        factFields_[key.Field] = true;
      }
    }
  }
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

std::uint32_t TLogScorer::PointsOf(const TContactFacts& facts) const {
  for (std::size_t r = 0; r < rules_.points_.size(); ++r) {
    if (rules_.points_[r].Applies(facts)) {
      return rules_.definition_.Points[r].Points;
    }
  }
  return 0;
}

std::pair<TCabrilloBandSet, TModeSet> TLogScorer::EntryOf(const TParsedLog& log) const {
  const TContestDefinition& definition = rules_.definition_;
  TCabrilloBandSet bands = kAllBands;
  TModeSet modes = kAllModes;
  if (const THeaderTag* band = definition.EntryBand ? log.Tag("CATEGORY-BAND") : nullptr) {
    if (const std::optional<TCabrilloBand> named = BandNamed(UpperCased(band->Value))) {
      bands = BandBit(*named);
    }
  }
  if (const THeaderTag* mode = definition.EntryMode ? log.Tag("CATEGORY-MODE") : nullptr) {
    if (const std::optional<TMode> named = EntryMode(mode->Value)) {
      modes = ModeBit(*named);
    }
  }
  return {bands, modes};
}

TLogFacts TLogScorer::FactsOf(const TParsedLog& log, const TCallPlace& own) {
  const TContestDefinition& definition = rules_.definition_;
  TLogFacts facts;
  facts.Own = own;
  if (own.Country != kNoName) {
    facts.Prefix = std::string(names_.Table().Text(own.Country));
  }
  if (rules_.countries_ != nullptr && own.Country != kNoName) {
    if (const auto name = rules_.countries_->CountryNamed(facts.Prefix)) {
      facts.Country = std::string(*name);
    }
  }
  facts.Sent.resize(definition.Fields.size());
  const TContactList& list = log.Contacts;
  for (std::size_t field = 0; field < definition.Fields.size(); ++field) {
    if (!rules_.factFields_[field]) {
      continue;
    }
    // How often each value stands, and where it stands first.
    std::unordered_map<TExchangeKey, std::pair<std::uint32_t, std::uint32_t>> counts;
    const auto slots = definition.SlotsOf(field, false);
    for (std::uint32_t i = 0; i < list.Contacts.size(); ++i) {
      for (const auto& [slot, choice] : slots) {
        const TExchangeKey key = list.KeysOf(i)[slot];
        if (key != kNoKey && list.ChoicesOf(i)[slot] == choice) {
          auto& [count, first] = counts.try_emplace(key, 0, i).first->second;
          ++count;
          break;
        }
      }
    }
    TExchangeKey best = kNoKey;
    std::pair<std::uint32_t, std::uint32_t> bestCount{0, 0};
    for (const auto& [key, count] : counts) {
      if (count.first > bestCount.first ||
          (count.first == bestCount.first && count.second < bestCount.second)) {
        best = key;
        bestCount = count;
      }
    }
    if (best != kNoKey) {
      facts.Sent[field] = definition.Fields[field].Compare == TCompareRule::kNumber
                              ? std::to_string(best - 1)
                              : std::string(names_.Table().Text(best));
    }
  }
  return facts;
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
  score.Facts = FactsOf(logs[entry.front()], own);
  // Points of the contacts that count, and of those taken out by penalty class, by band.
  const bool perBand = definition.ScorePerBand;
  std::vector<std::uint64_t> points(perBand ? kCabrilloBandCount + 1 : 1);
  std::vector<std::array<std::uint64_t, kErrorClassCount>> penalised(points.size());
  auto bandSlot = [&](const TContact& contact) -> std::size_t {
    return perBand ? (contact.BandOf() ? contact.Band : kCabrilloBandCount) : 0;
  };
  values_.clear();
  std::vector<std::uint64_t> bonusStations;
  for (const std::size_t log : entry) {
    const TParsedLog& parsed = logs[log];
    const TContactList& list = parsed.Contacts;
    score.QsoLines += static_cast<std::uint32_t>(list.Contacts.size());
    const auto [entryBands, entryModes] = EntryOf(parsed);
    for (std::size_t i = 0; i < list.Contacts.size(); ++i) {
      const TContact& contact = list.Contacts[i];
      const TContactIndex index = check.IndexOf(log, i);
      const TContactClass contactClass = check.Classes[index];
      ++score.Classes[static_cast<std::size_t>(contactClass)];
      const bool counts = check.Marked(index, TCrossCheck::kCounts);
      if ((contact.BandOf() && (entryBands & BandBit(*contact.BandOf())) == 0) ||
          (contact.ModeOf() && (entryModes & ModeBit(*contact.ModeOf())) == 0)) {
        if (log == entry.front()) {
          score.OutsideEntry.push_back(static_cast<std::uint32_t>(i));
        }
        score.OutsideEntryCounting += counts ? 1 : 0;
        continue;
      }
      const TCallPlace& worked = PlaceOf(contact.WorkedCall);
      const TContactFacts facts{own, worked, contact, list.KeysOf(i), list.ChoicesOf(i)};
      std::uint64_t contactPoints = 0;
      std::optional<TDistance> distance;
      if (definition.Distance) {
        distance = DistanceOf(list.KeysOf(i), contact);
        contactPoints = distance ? distance->Points : 0;
      } else {
        contactPoints = PointsOf(facts);
      }
      if (!counts) {
        // A dupe the log marks itself, claiming nothing for it, bears no penalty.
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
        if (!rules_.multipliers_[m].Applies(facts)) {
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
      for (std::size_t b = 0; b < definition.Bonuses.size(); ++b) {
        const TBonus& bonus = definition.Bonuses[b];
        const std::vector<TNameId>& calls = rules_.bonusCalls_[b];
        if (calls.empty() ||
            std::find(calls.begin(), calls.end(), contact.WorkedCall) == calls.end() ||
            !rules_.bonuses_[b].Applies(facts)) {
          continue;
        }
        // Each bonus station once in the contest, on each band, or on each band and mode.
        const std::uint64_t unit = bonus.Per == TBonusPer::kContest ? 0xFFFF
                                   : bonus.Per == TBonusPer::kBand
                                       ? std::uint64_t{contact.Band} << 8
                                       : std::uint64_t{contact.Band} << 8 | contact.Mode;
        bonusStations.push_back(static_cast<std::uint64_t>(b) << 48 | unit << 32 |
                                contact.WorkedCall);
      }
    }
  }
  std::sort(values_.begin(), values_.end());
  values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
  std::sort(bonusStations.begin(), bonusStations.end());
  bonusStations.erase(std::unique(bonusStations.begin(), bonusStations.end()), bonusStations.end());
  score.Bonus = BonusOf(bonusStations);
  // A bonus multiplier's values add their points; the others multiply.
  const auto bonusOf = [&](std::uint64_t value) {
    return definition.Multipliers[static_cast<std::size_t>(value >> 56)].Bonus;
  };
  for (const std::uint64_t value : values_) {
    if (bonusOf(value) != 0) {
      score.MultiplierBonus += bonusOf(value);
      ++score.BonusValues;
    }
  }
  score.Bonus += score.MultiplierBonus;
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

std::uint64_t TLogScorer::BonusOf(const std::vector<std::uint64_t>& bonusStations) const {
  const TContestDefinition& definition = rules_.definition_;
  std::uint64_t bonus = 0;
  for (const std::uint64_t station : bonusStations) {
    bonus += definition.Bonuses[station >> 48].Points;
  }
  // A multiplier's bonus: its points for each of the multiplier's values.
  for (const TBonus& multiplierBonus : definition.Bonuses) {
    if (!multiplierBonus.Multiplier) {
      continue;
    }
    const std::uint64_t m = *multiplierBonus.Multiplier;
    bonus += multiplierBonus.Points *
             static_cast<std::uint64_t>(std::count_if(
                 values_.begin(), values_.end(), [&](std::uint64_t v) { return v >> 56 == m; }));
  }
  return bonus;
}

}  // namespace logwer
