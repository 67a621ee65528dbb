// The splitter's search for the one reading of a line: fields by position, glued fields, choices,
// and the findings of a line that fits no reading.
#include "scoring/logs/qso_line_splitter.h"

#include <algorithm>

#include "checking/text/ascii_text.h"
#include "scoring/countries/call_sign.h"
#include "scoring/definition/field_values.h"
#include "scoring/locators/maidenhead_locator.h"
#include "scoring/logs/field_separators.h"

namespace logwer {

namespace {

// Values listed in a message; a longer list ends in an ellipsis.
constexpr std::size_t kValuesShown = 20;

bool IsTransmitterId(std::string_view token) {
  return token == "0" || token == "1";
}

bool HoldsLetter(std::string_view token) {
  return std::any_of(token.begin(), token.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

TQsoLineSplitter::TQsoLineSplitter(const TContestDefinition& definition, TNameTable& names)
    : definition_(definition),
      choices_(definition.Fields.size()),
      needsPlaces_(definition.ReadingNeedsPlaces()),
      openChoices_(definition.Fields.size()) {
  auto condition = [&](const TSenderCondition& sender) {
    TCondition result;
    for (const std::string& country : sender.Countries) {
      result.Countries.push_back(names.Intern(country));
    }
    for (const std::string& continent : sender.Continents) {
      result.Continents.push_back(ContinentNamed(continent));
    }
    return result;
  };
  for (std::size_t f = 0; f < definition.Fields.size(); ++f) {
    for (const TFieldChoice& fieldChoice : definition.Fields[f].Choices) {
      TChoice choice;
      choice.Field = fieldChoice.Field;
      choice.When = condition(fieldChoice.When);
      if (fieldChoice.Unless) {
        choice.HasUnless = true;
        choice.Unless = condition(*fieldChoice.Unless);
      }
      choices_[f].push_back(std::move(choice));
    }
  }

  layoutText_ = "frequency mode date time own-call";
  auto addSide = [&](const std::vector<std::size_t>& side, bool received) {
    for (const std::size_t field : side) {
      TElement element;
      element.Slot = elements_.size() - (received ? 2 : 1);
      element.Field = field;
      element.Received = received;
      element.Glued = definition.Fields[field].Glued;
      if (const std::optional<TSenderCondition>& sentBy = definition.Fields[field].SentBy) {
        element.SentBy = sentBy_.size();
        sentBy_.push_back(condition(*sentBy));
      }
      elements_.push_back(element);
      // A field some stations leave out in brackets, as an optional transmitter id.
      layoutText_ += element.SentBy ? " [" + definition.Fields[field].Name + "]"
                                    : " " + definition.Fields[field].Name;
    }
  };
  elements_.push_back(TElement{TElementKind::kOwnCall});
  addSide(definition.Layout.Sent, false);
  workedElement_ = elements_.size();
  elements_.push_back(TElement{TElementKind::kWorkedCall});
  layoutText_ += " worked-call";
  addSide(definition.Layout.Received, true);
  plainCount_ = elements_.size();
  for (TElement& element : elements_) {
    const bool slot = element.Kind == TElementKind::kSlot;
    element.Memo = element.Kind == TElementKind::kOwnCall ||
                   (slot && !element.Received && definition.Fields[element.Field].Locator) ||
                   (slot && !definition.Fields[element.Field].IsChoice() &&
                    definition.Fields[element.Field].Compare == TCompareRule::kIgnore);
    element.LineMemo = element.Memo && (!slot || choices_[element.Field].empty());
  }
  lineMemo_.resize(elements_.size());
  switch (definition.Layout.Transmitter) {
    case TTransmitterId::kNone:
      break;
    case TTransmitterId::kOptional:
      elements_.push_back(TElement{TElementKind::kTransmitter});
      layoutText_ += " [transmitter-id]";
      break;
    case TTransmitterId::kRequired:
      elements_.push_back(TElement{TElementKind::kTransmitter});
      layoutText_ += " transmitter-id";
      break;
  }
  lengths_.resize(elements_.size());
  for (const TExchangeField& field : definition.Fields) {
    std::vector<std::size_t> lengths;
    for (const std::string& value : field.Values) {
      lengths.push_back(value.size());
    }
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    valueLengths_.push_back(std::move(lengths));
  }
}

bool TQsoLineSplitter::Holds(const TCondition& condition, const TCallPlace& place) const {
  return (condition.Countries.empty() ||
          std::find(condition.Countries.begin(), condition.Countries.end(), place.Country) !=
              condition.Countries.end()) &&
         (condition.Continents.empty() ||
          std::find(condition.Continents.begin(), condition.Continents.end(), place.Continent) !=
              condition.Continents.end());
}

bool TQsoLineSplitter::Applies(const TChoice& choice, const TCallPlace& place) const {
  return Holds(choice.When, place) && !(choice.HasUnless && Holds(choice.Unless, place));
}

bool TQsoLineSplitter::SenderSends(const TElement& element) {
  return Holds(sentBy_[*element.SentBy], SenderPlace(element));
}

std::size_t TQsoLineSplitter::NextPresent(std::size_t element) {
  std::size_t next = element + 1;
  while (next < elements_.size() && !Present(elements_[next])) {
    ++next;
  }
  return next;
}

const TCallPlace& TQsoLineSplitter::SenderPlace(const TElement& element) {
  if (!element.Received) {
    return *own_;
  }
  // Within a line the worked call is one of its fields: the same view when it is the same call.
  if (!workedPlaceKnown_ || workedPlaceOf_.data() != fields_->WorkedCall.data() ||
      workedPlaceOf_.size() != fields_->WorkedCall.size()) {
    workedPlace_ = places_->PlaceOf(fields_->WorkedCall);
    workedPlaceOf_ = fields_->WorkedCall;
    workedPlaceKnown_ = true;
  }
  return workedPlace_;
}

bool TQsoLineSplitter::FieldTakes(std::size_t field, std::string_view value) const {
  return logwer::FieldTakes(definition_.Fields[field], value);
}

std::uint32_t TQsoLineSplitter::OpenChoices(const TElement& element) {
  const std::vector<TChoice>& choices = choices_[element.Field];
  if (!needsPlaces_) {
    return ~std::uint32_t{0};
  }
  // The same sender is asked about again and again: the last answer for each side is kept.
  const TCallPlace& place = SenderPlace(element);
  TOpenChoices& open = openChoices_[element.Field][element.Received ? 1 : 0];
  if (!open.Known || open.Country != place.Country || open.Continent != place.Continent) {
    open.Known = true;
    open.Country = place.Country;
    open.Continent = place.Continent;
    open.Mask = 0;
    for (std::size_t c = 0; c < choices.size(); ++c) {
      open.Mask |= Applies(choices[c], place) ? std::uint32_t{1} << c : 0;
    }
  }
  return open.Mask;
}

bool TQsoLineSplitter::Takes(const TElement& element, std::string_view value,
                             std::uint8_t& choice) {
  const std::vector<TChoice>& choices = choices_[element.Field];
  if (choices.empty()) {
    choice = 0;
    return FieldTakes(element.Field, value);
  }
  const std::uint32_t open = OpenChoices(element);
  for (std::size_t c = 0; c < choices.size(); ++c) {
    if ((open >> c & 1) != 0 && FieldTakes(choices[c].Field, value)) {
      choice = static_cast<std::uint8_t>(c);
      return true;
    }
  }
  return false;
}

void TQsoLineSplitter::SplitLengths(const TElement& element, std::string_view value,
                                    std::vector<std::size_t>& lengths) {
  lengths.clear();
  auto addFrom = [&](std::size_t field) {
    const TExchangeField& definition = definition_.Fields[field];
    if (!definition.ValuesBeyondMatcher) {
      definition.Matcher->MatchingPrefixes(value, prefixes_);
      for (const std::size_t length : prefixes_) {
        if (length > 0 && length < value.size()) {
          lengths.push_back(length);
        }
      }
      return;
    }
    // Only a listed value's length can be one, whatever the pattern would take.
    for (const std::size_t length : valueLengths_[field]) {
      if (length < value.size() && FieldTakes(field, value.substr(0, length))) {
        lengths.push_back(length);
      }
    }
  };
  const std::vector<TChoice>& choices = choices_[element.Field];
  if (choices.empty()) {
    addFrom(element.Field);
  } else {
    const std::uint32_t open = OpenChoices(element);
    for (std::size_t c = 0; c < choices.size(); ++c) {
      if ((open >> c & 1) != 0) {
        addFrom(choices[c].Field);
      }
    }
  }
  std::sort(lengths.begin(), lengths.end(), std::greater<>());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
}

void TQsoLineSplitter::MarkStarts(const TElement& element, std::string_view text,
                                  const std::vector<std::uint8_t>& ends,
                                  std::vector<std::uint8_t>& starts) {
  auto markFrom = [&](std::size_t field) {
    const TExchangeField& definition = definition_.Fields[field];
    if (!definition.ValuesBeyondMatcher) {
      definition.Matcher->MarkMatchStarts(text, ends, starts);
      return;
    }
    for (std::size_t o = 0; o < text.size(); ++o) {
      for (const std::size_t length : valueLengths_[field]) {
        if (starts[o] == 0 && length <= text.size() - o && ends[o + length] != 0 &&
            FieldTakes(field, text.substr(o, length))) {
          starts[o] = 1;
        }
      }
    }
  };
  const std::vector<TChoice>& choices = choices_[element.Field];
  if (choices.empty()) {
    markFrom(element.Field);
    return;
  }
  const std::uint32_t open = OpenChoices(element);
  for (std::size_t c = 0; c < choices.size(); ++c) {
    if ((open >> c & 1) != 0) {
      markFrom(choices[c].Field);
    }
  }
}

// The reading the search tries first, without its bookkeeping: each element takes one whole
// field, and the transmitter id the field after them when there is one. Most lines are written
// so.
bool TQsoLineSplitter::ByPosition() {
  const std::size_t tail = tokenCount_ - 4;
  // Without fields that some stations leave out, the count of fields alone says whether the line
  // can be read so.
  if (sentBy_.empty() && tail != plainCount_ && tail != plainCount_ + 1) {
    return false;
  }
  std::size_t next = 4;
  for (std::size_t e = 0; e < plainCount_; ++e) {
    const TElement& element = elements_[e];
    if (!Present(element)) {
      fields_->Values[element.Slot] = {};
      fields_->Choices[element.Slot] = 0;
      continue;
    }
    if (next == tokenCount_) {
      return false;
    }
    const std::string_view token = tokens_[next++];
    // The own call and the reports are mostly the same from line to line: what the last line's
    // took is taken again without looking.
    TRecordMemo& memo = lineMemo_[e];
    const bool remembered = element.LineMemo && memo.Holds(token);
    switch (element.Kind) {
      case TElementKind::kOwnCall:
      case TElementKind::kWorkedCall: {
        const bool call = remembered ? memo.Taken : IsCallSign(token);
        if (element.LineMemo && !remembered) {
          memo.Keep(token, call);
        }
        if (!call) {
          return false;
        }
        (element.Kind == TElementKind::kOwnCall ? fields_->OwnCall : fields_->WorkedCall) = token;
        break;
      }
      case TElementKind::kSlot: {
        std::uint8_t& choice = fields_->Choices[element.Slot];
        bool taken = false;
        if (remembered) {
          taken = memo.Taken;
          choice = 0;  // a field without choices
        } else {
          taken = Takes(element, token, choice);
          if (element.LineMemo) {
            memo.Keep(token, taken);
          }
        }
        if (!taken) {
          return false;
        }
        fields_->Values[element.Slot] = token;
        break;
      }
      case TElementKind::kTransmitter:
        return false;  // it stands after the plain elements
    }
  }
  // The transmitter id, when the layout has one, is the field after them.
  if (next == tokenCount_) {
    return definition_.Layout.Transmitter != TTransmitterId::kRequired;
  }
  if (next + 1 == tokenCount_ && elements_.size() > plainCount_ && IsTransmitterId(tokens_[next])) {
    fields_->Transmitter = tokens_[next];
    return true;
  }
  return false;
}

// A place of the search: an element, the field it starts in and where in it. The worked call is
// part of a place after it, since a received choice may depend on it; before it, nothing does.
std::uint64_t TQsoLineSplitter::PlaceKey(std::size_t element, std::size_t token,
                                         std::size_t offset) const {
  const std::uint64_t workedToken =
      element <= workedElement_ || fields_->WorkedCall.empty()
          ? 0
          : static_cast<std::uint64_t>(fields_->WorkedCall.data() - tokens_[0].data()) + 1;
  return (static_cast<std::uint64_t>(element) << 56) | (static_cast<std::uint64_t>(token) << 48) |
         (offset << 24) | workedToken;
}

bool TQsoLineSplitter::Leads(std::size_t element, std::size_t token, std::size_t offset) {
  const std::uint64_t key = PlaceKey(element, token, offset);
  if (failed_.Contains(key)) {
    return false;
  }
  return succeeded_.Contains(key) || Match(element, token, offset);
}

// Read from the field's end: the element may start at o when a value it takes runs from o to the
// end of the field and the next element reads on from the next field, or to a place where the
// next element, glued, may start in turn.
const std::vector<std::uint8_t>& TQsoLineSplitter::Reachable(std::size_t element,
                                                             std::size_t token) {
  const std::uint64_t key = PlaceKey(element, token, 0);
  for (const TReachable& known : reachable_) {
    if (known.Key == key) {
      return known.Starts;
    }
  }
  const std::string_view text = tokens_[token];
  std::vector<std::uint8_t> ends(text.size() + 1);
  ends[text.size()] = Leads(element + 1, token + 1, 0) ? 1 : 0;
  const bool nextGlued = element + 1 < elements_.size() &&
                         elements_[element + 1].Kind == TElementKind::kSlot &&
                         elements_[element + 1].Glued;
  if (nextGlued && text.size() > 1) {
    const std::vector<std::uint8_t>& next = Reachable(element + 1, token);
    std::copy(next.begin() + 1, next.end() - 1, ends.begin() + 1);
  }
  TReachable found;
  found.Key = key;
  found.Starts.assign(text.size() + 1, 0);
  MarkStarts(elements_[element], text, ends, found.Starts);
  reachable_.push_back(std::move(found));
  return reachable_.back().Starts;
}

// Whether elements from `element` on can take the tokens from `token` on, the first of them from
// byte `offset` on (after the part a glued field's neighbour took). Fields are set as it goes;
// when it returns true they hold the reading found.
bool TQsoLineSplitter::Match(std::size_t element, std::size_t token, std::size_t offset) {
  if (element == elements_.size()) {
    return token == tokenCount_ && offset == 0;
  }
  // A place that led nowhere once leads nowhere again.
  const std::uint64_t key = PlaceKey(element, token, offset);
  if (failed_.Contains(key)) {
    return false;
  }
  const TElement& current = elements_[element];
  bool matched = false;
  switch (current.Kind) {
    case TElementKind::kOwnCall:
    case TElementKind::kWorkedCall:
      if (offset == 0 && token < tokenCount_ &&
          (IsCallSign(tokens_[token]) ||
           (anyWorkedCall_ && current.Kind == TElementKind::kWorkedCall &&
            HoldsLetter(tokens_[token])))) {
        (current.Kind == TElementKind::kOwnCall ? fields_->OwnCall : fields_->WorkedCall) =
            tokens_[token];
        matched = Match(element + 1, token + 1, 0);
      }
      break;
    case TElementKind::kTransmitter:
      if (offset == 0 && token < tokenCount_ && IsTransmitterId(tokens_[token])) {
        fields_->Transmitter = tokens_[token];
        matched = Match(element + 1, token + 1, 0);
      }
      if (!matched && definition_.Layout.Transmitter == TTransmitterId::kOptional) {
        fields_->Transmitter = {};
        matched = Match(element + 1, token, offset);
      }
      break;
    case TElementKind::kSlot: {
      if (!Present(current)) {
        fields_->Values[current.Slot] = {};
        fields_->Choices[current.Slot] = 0;
        matched = Match(element + 1, token, offset);
        break;
      }
      if (token >= tokenCount_ || (offset > 0 && !current.Glued)) {
        break;
      }
      const std::string_view rest = tokens_[token].substr(offset);
      std::uint8_t choice = 0;
      if (Takes(current, rest, choice)) {
        fields_->Values[current.Slot] = rest;
        fields_->Choices[current.Slot] = choice;
        matched = Match(element + 1, token + 1, 0);
      }
      const std::size_t next = NextPresent(element);
      const bool nextGlued = next < elements_.size() &&
                             elements_[next].Kind == TElementKind::kSlot && elements_[next].Glued;
      if (!matched && nextGlued && rest.size() > 1) {
        // The longest first part after which the glued neighbour reads on.
        const std::vector<std::uint8_t>& next = Reachable(element + 1, token);
        std::vector<std::size_t>& lengths = lengths_[element];
        SplitLengths(current, rest, lengths);
        for (const std::size_t length : lengths) {
          if (next[offset + length] != 0) {
            const std::string_view part = rest.substr(0, length);
            Takes(current, part, choice);
            fields_->Values[current.Slot] = part;
            fields_->Choices[current.Slot] = choice;
            matched = Match(element + 1, token, offset + length);
            break;
          }
        }
      }
      break;
    }
  }
  (matched ? succeeded_ : failed_).Insert(key);
  return matched;
}

std::string TQsoLineSplitter::FieldRule(std::size_t field) const {
  const TExchangeField& definition = definition_.Fields[field];
  if (definition.Locator) {
    return definition.LocatorLength == 6 ? "AA00AA-RR99XX" : "AA00-RR99XX";
  }
  if (definition.Values.empty()) {
    return definition.Pattern->Text();
  }
  std::string rule;
  for (std::size_t i = 0; i < definition.Values.size(); ++i) {
    if (i == kValuesShown) {
      rule += "|...";
      break;
    }
    rule += (i == 0 ? "" : "|") + definition.Values[i];
  }
  return rule;
}

std::string TQsoLineSplitter::Expected(const TElement& element) const {
  const std::vector<TChoice>& choices = choices_[element.Field];
  if (choices.empty()) {
    return FieldRule(element.Field);
  }
  // The choices open to this sender, or all of them when none is.
  const TCallPlace place = element.Received ? workedPlace_ : own_ ? *own_ : TCallPlace{};
  std::string expected;
  for (const bool onlyOpen : {true, false}) {
    for (const TChoice& choice : choices) {
      if (!onlyOpen || !needsPlaces_ || Applies(choice, place)) {
        expected += (expected.empty() ? "" : " / ") + definition_.Fields[choice.Field].Name + " (" +
                    FieldRule(choice.Field) + ")";
      }
    }
    if (!expected.empty()) {
      break;
    }
  }
  return expected;
}

// A line the search could not split: field by field when it has as many fields as the layout,
// or else as a whole.
void TQsoLineSplitter::Diagnose(std::vector<TLogFinding>& findings) {
  const std::size_t tail = tokenCount_ < 4 ? 0 : tokenCount_ - 4;
  const TTransmitterId transmitter = definition_.Layout.Transmitter;
  // The elements that stand in this line, as its calls, where they are, say.
  fields_->OwnCall = fields_->WorkedCall = fields_->Transmitter = {};
  std::vector<std::size_t> standing;
  for (std::size_t e = 0; e < plainCount_; ++e) {
    const TElement& element = elements_[e];
    const std::size_t at = 4 + standing.size();
    if (element.Kind != TElementKind::kSlot) {
      (element.Kind == TElementKind::kOwnCall ? fields_->OwnCall : fields_->WorkedCall) =
          at < tokenCount_ ? tokens_[at] : std::string_view();
    }
    if (Present(element)) {
      standing.push_back(e);
    } else {
      fields_->Values[element.Slot] = {};
      fields_->Choices[element.Slot] = 0;
    }
  }
  const std::size_t plain = standing.size();
  if (elements_.size() > plainCount_) {
    standing.push_back(plainCount_);  // the transmitter id
  }
  const bool byPosition =
      tokenCount_ >= 4 && ((tail == plain && transmitter != TTransmitterId::kRequired) ||
                           (tail == plain + 1 && transmitter != TTransmitterId::kNone));
  const std::size_t before = findings.size();
  if (byPosition) {
    for (std::size_t s = 0; s < standing.size() && 4 + s < tokenCount_; ++s) {
      const TElement& element = elements_[standing[s]];
      const std::string_view token = tokens_[4 + s];
      TLogFinding finding;
      switch (element.Kind) {
        case TElementKind::kOwnCall:
        case TElementKind::kWorkedCall: {
          const bool own = element.Kind == TElementKind::kOwnCall;
          (own ? fields_->OwnCall : fields_->WorkedCall) = token;
          if (!IsCallSign(token)) {
            finding.Kind = TFindingKind::kBadCall;
            finding.Side = own ? TFieldSide::kOwnCall : TFieldSide::kWorkedCall;
            finding.Value = token;
            findings.push_back(std::move(finding));
          }
          break;
        }
        case TElementKind::kSlot: {
          std::uint8_t choice = 0;
          if (element.Received && needsPlaces_ && !fields_->WorkedCall.empty()) {
            SenderPlace(element);  // for the choices Expected lists
          }
          // What fits stays, for the reader that keeps what it can of a line it refuses.
          fields_->Values[element.Slot] = {};
          fields_->Choices[element.Slot] = 0;
          if (Takes(element, token, choice)) {
            fields_->Values[element.Slot] = token;
            fields_->Choices[element.Slot] = choice;
          } else {
            const TExchangeField& field = definition_.Fields[element.Field];
            // A square where the rules ask for the whole locator.
            finding.Kind = field.Locator && token.size() == 4 && IsLocator(token)
                               ? TFindingKind::kShortLocator
                               : TFindingKind::kFieldMismatch;
            finding.Side = element.Received ? TFieldSide::kReceived : TFieldSide::kSent;
            finding.Subject = definition_.Fields[element.Field].Name;
            finding.Value = token;
            finding.Expected = Expected(element);
            findings.push_back(std::move(finding));
          }
          break;
        }
        case TElementKind::kTransmitter:
          if (!IsTransmitterId(token)) {
            finding.Kind = TFindingKind::kFieldMismatch;
            finding.Subject = "transmitter-id";
            finding.Value = token;
            finding.Expected = "0|1";
            findings.push_back(std::move(finding));
          }
          break;
      }
    }
  }
  if (findings.size() == before) {
    TLogFinding finding;
    finding.Kind = TFindingKind::kLayoutMismatch;
    finding.Value = std::to_string(tokenCount_);
    finding.Expected = layoutText_;
    findings.push_back(std::move(finding));
  }
}

bool TQsoLineSplitter::SplitRecord(std::span<const std::string_view> values, const TCallPlace* own,
                                   TPlaceSource& places, TQsoFields& fields,
                                   std::vector<TLogFinding>& findings) {
  fields.Frequency = fields.Mode = fields.Date = fields.Time = {};
  fields.OwnCall = fields.WorkedCall = fields.Transmitter = {};
  fields_ = &fields;
  places_ = &places;
  own_ = own;
  workedPlaceKnown_ = false;
  if (own == nullptr && needsPlaces_) {
    ownPlace_ = !values.empty() ? places.PlaceOf(values[0]) : TCallPlace{};
    own_ = &ownPlace_;
  }
  if (values.size() == plainCount_ && TakesRecord(values)) {
    return true;
  }
  // Laid out as the tokens of a QSO line, after four that the record's reader judges itself.
  tokenCount_ = std::min(4 + values.size(), kMaxTokens);
  for (std::size_t t = 0; t < tokenCount_; ++t) {
    tokens_[t] = t < 4 ? std::string_view() : values[t - 4];
  }
  Diagnose(findings);
  return false;
}

// The values of a record element by element, as ByPosition takes a line's. The station's own
// call and locator, and the reports, are mostly the same from record to record: what the last
// record's took is taken again without looking.
bool TQsoLineSplitter::TakesRecord(std::span<const std::string_view> values) {
  if (recordMemo_.size() < plainCount_) {
    recordMemo_.resize(plainCount_);
  }
  for (std::size_t e = 0; e < plainCount_; ++e) {
    const TElement& element = elements_[e];
    if (!Present(element)) {
      // A field its sender does not send: whatever the record's column holds is no part of it.
      fields_->Values[element.Slot] = {};
      fields_->Choices[element.Slot] = 0;
      continue;
    }
    const std::string_view value = values[e];
    const bool own = element.Memo;
    TRecordMemo& memo = recordMemo_[e];
    std::uint8_t choice = 0;
    bool taken = false;
    if (own && memo.Holds(value)) {
      taken = memo.Taken;
    } else {
      taken =
          element.Kind == TElementKind::kSlot ? Takes(element, value, choice) : IsCallSign(value);
      if (own) {
        memo.Keep(value, taken);
      }
    }
    if (!taken) {
      return false;
    }
    switch (element.Kind) {
      case TElementKind::kOwnCall:
        fields_->OwnCall = value;
        break;
      case TElementKind::kWorkedCall:
        fields_->WorkedCall = value;
        break;
      case TElementKind::kSlot:
        fields_->Values[element.Slot] = value;
        fields_->Choices[element.Slot] = choice;
        break;
      case TElementKind::kTransmitter:
        return false;  // no transmitter id stands among a record's values
    }
  }
  return definition_.Layout.Transmitter != TTransmitterId::kRequired;
}

bool TQsoLineSplitter::Split(std::string_view text, const TCallPlace* own, TPlaceSource& places,
                             TQsoFields& fields, std::vector<TLogFinding>& findings) {
  // The slots are set by a split that succeeds and by Diagnose; the rest is reset here.
  fields.Frequency = fields.Mode = fields.Date = fields.Time = {};
  fields.OwnCall = fields.WorkedCall = fields.Transmitter = {};
  fields_ = &fields;
  places_ = &places;
  own_ = own;
  workedPlaceKnown_ = false;
  failed_.Clear();
  succeeded_.Clear();
  reachable_.clear();
  tokenCount_ = SplitFields(text, tokens_.data(), kMaxTokens);
  const bool tooMany = tokenCount_ > kMaxTokens;
  if (tooMany) {
    tokenCount_ = kMaxTokens;
  }
  if (tokenCount_ >= 4) {
    fields.Frequency = tokens_[0];
    fields.Mode = tokens_[1];
    fields.Date = tokens_[2];
    fields.Time = tokens_[3];
    // Nothing is glued before the own call, so it is always the fifth field.
    if (own == nullptr && needsPlaces_) {
      ownPlace_ = tokenCount_ > 4 ? places.PlaceOf(tokens_[4]) : TCallPlace{};
      own_ = &ownPlace_;
    }
    if (!tooMany && (ByPosition() || Match(0, 4, 0))) {
      return true;
    }
    // A line that reads but for its worked call, which is no call sign (a miscopy): refused for
    // that alone, its fields kept as read.
    if (!tooMany && MatchWithAnyWorkedCall() && !IsCallSign(fields.WorkedCall)) {
      TLogFinding finding;
      finding.Kind = TFindingKind::kBadCall;
      finding.Side = TFieldSide::kWorkedCall;
      finding.Value = fields.WorkedCall;
      findings.push_back(std::move(finding));
      return false;
    }
  }
  Diagnose(findings);
  return false;
}

bool TQsoLineSplitter::MatchWithAnyWorkedCall() {
  // What the search learned holds for calls alone.
  failed_.Clear();
  succeeded_.Clear();
  reachable_.clear();
  fields_->WorkedCall = {};
  workedPlaceKnown_ = false;
  anyWorkedCall_ = true;
  const bool matched = Match(0, 4, 0);
  anyWorkedCall_ = false;
  return matched;
}

}  // namespace logwer
