// The reader of contest definitions: every key, value and reference of the TOML checked, so that
// a definition that loads is one the run can apply without a second thought.
#include "scoring/definition/contest_definition_reader.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "checking/system/log_file_open.h"
#include "checking/text/ascii_text.h"
#include "scoring/countries/call_place.h"
#include "scoring/data_files/source_error.h"
#include "scoring/definition/bonus_reader.h"
#include "scoring/definition/category_reader.h"
#include "scoring/definition/condition_reader.h"
#include "scoring/definition/definition_keys.h"
#include "scoring/definition/definition_text_check.h"
#include "scoring/definition/field_rules_reader.h"
#include "scoring/definition/utc_minute.h"

namespace logwer {

namespace {

using namespace definition_keys;

constexpr std::size_t kMaxSlotsPerSide = 16;
constexpr std::size_t kMaxChoices =
    32;  // a contact keeps the choice in one byte, a mask in 32 bits

// A period's start or end: a TOML date and time, in UTC when it carries no offset.
std::int64_t PeriodMinute(const TDefinitionSource& source, const toml::node& node,
                          std::string_view key) {
  const auto* value = node.as_date_time();
  if (value == nullptr) {
    source.Fail(node, Quoted(key) + " must be a date and a time in UTC, as 2025-04-05T15:00:00Z");
  }
  const toml::date_time& when = value->get();
  if (when.time.second != 0 || when.time.nanosecond != 0) {
    source.Fail(node, Quoted(key) + " must be a whole minute: the log's times have no seconds");
  }
  const std::optional<std::int64_t> minute =
      UtcMinute(when.date.year, when.date.month, when.date.day, when.time.hour, when.time.minute);
  if (!minute || *minute < 0) {
    source.Fail(node, Quoted(key) + " must be a time from 1970 on");
  }
  return *minute - (when.offset ? when.offset->minutes : 0);
}

std::vector<TPeriod> Periods(const TDefinitionSource& source, const toml::node& node) {
  std::vector<std::pair<TPeriod, std::size_t>> periods;
  for (const toml::table* table : Tables(source, node, "period")) {
    TKeys keys(source, *table, "a [[period]]");
    TPeriod period;
    period.Start = PeriodMinute(source, keys.Require("start"), "start");
    period.End = PeriodMinute(source, keys.Require("end"), "end");
    keys.Finish();
    if (period.End <= period.Start) {
      source.Fail(keys.Line(), "the period ends before it starts");
    }
    periods.emplace_back(period, keys.Line());
  }
  std::sort(periods.begin(), periods.end(),
            [](const auto& a, const auto& b) { return a.first.Start < b.first.Start; });
  std::vector<TPeriod> result;
  for (std::size_t i = 0; i < periods.size(); ++i) {
    if (i > 0 && periods[i].first.Start < periods[i - 1].first.End) {
      source.Fail(std::max(periods[i].second, periods[i - 1].second), "two periods overlap");
    }
    result.push_back(periods[i].first);
  }
  return result;
}

bool IsFieldName(std::string_view name) {
  if (name.empty() || !IsAsciiUpperLetter(AsciiUpper(name.front()))) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return IsAsciiUpperLetter(AsciiUpper(c)) || IsDecimalDigit(c) || c == '-' || c == '_';
  });
}

// The [field.NAME] tables. Plain fields are read first, so that the choices can be resolved to
// them.
class TFieldReader {
 public:
  TFieldReader(const TDefinitionSource& source, TContestDefinition& definition)
      : source_(source), definition_(definition) {}

  void Read(const toml::node& node) {
    TKeys fields(source_, Table(source_, node, "field"), "[field]");
    const auto all = fields.All();
    if (all.empty()) {
      source_.Fail(node, "[field] defines no field");
    }
    for (const auto& [name, fieldNode] : all) {
      if (!IsFieldName(name)) {
        source_.Fail(*fieldNode, "the field name " + Quoted(name) +
                                     " must begin with a letter and hold only letters, digits, "
                                     "- and _");
      }
      TExchangeField field;
      field.Name = name;
      field.Line = LineOf(*fieldNode);
      definition_.Fields.push_back(std::move(field));
      tables_.push_back(&Table(source_, *fieldNode, "field." + name));
    }
    for (std::size_t i = 0; i < tables_.size(); ++i) {
      ReadField(i);
    }
  }

  std::optional<std::size_t> IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < definition_.Fields.size(); ++i) {
      if (definition_.Fields[i].Name == name) {
        return i;
      }
    }
    return std::nullopt;
  }

  std::size_t Resolve(const TTextItem& item, std::string_view usedBy) const {
    const std::optional<std::size_t> index = IndexOf(item.Text);
    if (!index) {
      source_.Fail(item.Line, std::string(usedBy) + " names the field " + Quoted(item.Text) +
                                  ", which no [field." + item.Text + "] defines");
    }
    return *index;
  }

 private:
  void ReadField(std::size_t index) {
    TExchangeField& field = definition_.Fields[index];
    TKeys keys(source_, *tables_[index], "[field." + field.Name + "]");
    if (const toml::node* glued = keys.Take("glued")) {
      field.Glued = Boolean(source_, *glued, "glued");
    }
    if (const toml::node* sentBy = keys.Take("sent-by")) {
      field.SentBy = SenderCondition(source_, *sentBy, "sent-by");
      if (field.SentBy->Empty()) {
        source_.Fail(*sentBy, "\"sent-by\" must name who sends the field");
      }
    }
    if (const toml::node* choose = keys.Take("choose")) {
      for (const char* plainKey : {"pattern", "values", "compare", "equivalent", "check"}) {
        if (const toml::node* plain = keys.Take(plainKey)) {
          source_.Fail(*plain, "a field with \"choose\" takes its " + std::string(plainKey) +
                                   " from the fields it chooses among");
        }
      }
      ReadChoices(field, *choose);
    } else if (const toml::node* kind = keys.Take("kind")) {
      ReadLocator(field, keys, *kind);
    } else {
      ReadPlain(field, keys);
    }
    if (!field.Locator) {
      if (const toml::node* length = keys.Take("length")) {
        source_.Fail(*length, "only a field of kind \"locator\" has a \"length\"");
      }
    }
    keys.Finish();
  }

  // A locator field: what it takes is the grid's, not a pattern's, and it compares with letter
  // case ignored (or not at all).
  void ReadLocator(TExchangeField& field, TKeys& keys, const toml::node& kind) {
    OneOf<bool>(source_, kind, "kind", {{"locator", true}});
    for (const char* plainKey : {"pattern", "values", "choose"}) {
      if (const toml::node* plain = keys.Take(plainKey)) {
        source_.Fail(*plain, "a field of kind \"locator\" takes no " + std::string(plainKey) +
                                 ": it takes the locators AA00 to RR99XX");
      }
    }
    field.Locator = true;
    if (const toml::node* length = keys.Take("length")) {
      const auto* value = length->as_integer();
      if (value == nullptr || (value->get() != 4 && value->get() != 6)) {
        source_.Fail(*length, "\"length\" must be 4 (a locator of 4 or 6 characters) or 6");
      }
      field.LocatorLength = static_cast<std::uint8_t>(value->get());
    }
    field.Pattern.emplace(field.LocatorLength == 6 ? "[A-R]{2}[0-9]{2}[A-X]{2}"
                                                   : "[A-R]{2}[0-9]{2}([A-X]{2})?");
    field.Matcher = field.Pattern;
    field.Compare = TCompareRule::kIgnoreCase;
    if (const toml::node* compare = keys.Take("compare")) {
      field.Compare = OneOf<TCompareRule>(
          source_, *compare, "compare",
          {{"ignore-case", TCompareRule::kIgnoreCase}, {"ignore", TCompareRule::kIgnore}});
    }
  }

  void ReadPlain(TExchangeField& field, TKeys& keys) {
    if (const toml::node* pattern = keys.Take("pattern")) {
      const std::string text = Text(source_, *pattern, "pattern");
      try {
        field.Pattern.emplace(text, patterns_);
      } catch (const EPatternError& error) {
        source_.Fail(*pattern, "the pattern " + Quoted(text) + " of field " + Quoted(field.Name) +
                                   ": " + error.what() + " (at character " +
                                   std::to_string(error.Offset() + 1) + ")");
      }
      if (field.Pattern->MatchesEmpty()) {
        source_.Fail(*pattern, "the pattern " + Quoted(text) + " of field " + Quoted(field.Name) +
                                   " matches an empty value, which a log cannot hold");
      }
    }
    if (const toml::node* values = keys.Take("values")) {
      for (const TTextItem& item : TextList(source_, *values, "values")) {
        std::string value = FieldValue(source_, item);
        if (field.Pattern && !field.Pattern->Matches(value)) {
          source_.Fail(item.Line, "the value " + Quoted(item.Text) +
                                      " does not match the field's pattern " +
                                      Quoted(field.Pattern->Text()));
        }
        field.Values.push_back(std::move(value));
      }
      if (field.Values.empty()) {
        source_.Fail(*values, "\"values\" must list at least one value");
      }
      std::sort(field.Values.begin(), field.Values.end());
      field.Values.erase(std::unique(field.Values.begin(), field.Values.end()), field.Values.end());
    }
    if (!field.Pattern && field.Values.empty()) {
      source_.Fail(keys.Line(), "field " + Quoted(field.Name) +
                                    " needs a \"pattern\", \"values\" or \"choose\"");
    }
    SetMatcher(field);
    if (const toml::node* compare = keys.Take("compare")) {
      field.Compare = OneOf<TCompareRule>(source_, *compare, "compare",
                                          {{"exact", TCompareRule::kExact},
                                           {"ignore-case", TCompareRule::kIgnoreCase},
                                           {"number", TCompareRule::kNumber},
                                           {"ignore", TCompareRule::kIgnore}});
      if (field.Compare == TCompareRule::kNumber && !DigitsOnly(field)) {
        source_.Fail(*compare, "field " + Quoted(field.Name) +
                                   " is compared as a number, but its pattern or values allow "
                                   "more than digits");
      }
    }
    if (const toml::node* equivalent = keys.Take("equivalent")) {
      ReadEquivalents(source_, *equivalent, field);
    }
    if (const toml::node* check = keys.Take("check")) {
      ReadFieldCheck(source_, *check, field);
    }
  }

  // The values as one pattern, each character taken as itself.
  void SetMatcher(TExchangeField& field) {
    if (field.Values.empty()) {
      field.Matcher = field.Pattern;
      return;
    }
    std::string alternatives;
    for (const std::string& value : field.Values) {
      alternatives += alternatives.empty() ? "" : "|";
      for (const char c : value) {
        if (ByteKind(c) == kOtherByte) {
          alternatives += '\\';
        }
        alternatives += c;
      }
    }
    try {
      field.Matcher.emplace(alternatives, patterns_);
    } catch (const EPatternError&) {
      field.Matcher = field.Pattern;
      field.ValuesBeyondMatcher = true;
    }
  }

  static bool DigitsOnly(const TExchangeField& field) {
    if (field.Pattern) {
      return field.Pattern->DigitsOnly();
    }
    return std::all_of(field.Values.begin(), field.Values.end(), [](const std::string& value) {
      return std::all_of(value.begin(), value.end(), IsDecimalDigit);
    });
  }

  void ReadChoices(TExchangeField& field, const toml::node& node) {
    const auto* array = node.as_array();
    if (array == nullptr || array->empty()) {
      source_.Fail(node, "\"choose\" must list the fields to choose among");
    }
    if (array->size() > kMaxChoices) {
      source_.Fail(node, "\"choose\" may list at most " + std::to_string(kMaxChoices) + " fields");
    }
    for (const toml::node& item : *array) {
      TFieldChoice choice;
      TTextItem name;
      if (item.is_string()) {
        name = {Text(source_, item, "choose"), LineOf(item)};
      } else if (item.is_table()) {
        TKeys keys(source_, *item.as_table(), "a choice of field " + Quoted(field.Name));
        name = {Text(source_, keys.Require("field"), "field"), LineOf(keys.Require("field"))};
        if (const toml::node* when = keys.Take("when")) {
          choice.When = SenderCondition(source_, *when, "when");
        }
        if (const toml::node* unless = keys.Take("unless")) {
          choice.Unless = SenderCondition(source_, *unless, "unless");
        }
        keys.Finish();
      } else {
        source_.Fail(item, "a choice is a field's name, or { field = \"...\", when = {...} }");
      }
      choice.Field = Resolve(name, "a choice of field " + Quoted(field.Name));
      if (tables_[choice.Field]->contains("choose")) {
        source_.Fail(name.Line, "field " + Quoted(name.Text) +
                                    " chooses among fields itself; a choice names plain fields");
      }
      field.Choices.push_back(std::move(choice));
    }
  }

  const TDefinitionSource& source_;
  TContestDefinition& definition_;
  std::vector<const toml::table*> tables_;
  TPatternBudget patterns_;  // what all the patterns may take together
};

// transmitter-id = { required-for = [{ CATEGORY-... = ... }, ...] }: optional, but required of the
// logs of the categories named (each a table of tags that must all hold).
void ReadTransmitterCategories(const TDefinitionSource& source, const toml::node& node,
                               TContestDefinition& definition) {
  TKeys keys(source, Table(source, node, "transmitter-id"), "\"transmitter-id\"");
  const toml::node& requiredFor = keys.Require("required-for");
  keys.Finish();
  definition.Layout.Transmitter = TTransmitterId::kOptional;
  if (requiredFor.is_table()) {
    definition.Layout.TransmitterRequiredFor.push_back(
        TagConditions(source, requiredFor, "required-for", definition));
    return;
  }
  for (const toml::table* table : Tables(source, requiredFor, "required-for")) {
    definition.Layout.TransmitterRequiredFor.push_back(
        TagConditions(source, *table, "required-for", definition));
  }
  if (definition.Layout.TransmitterRequiredFor.empty()) {
    source.Fail(requiredFor, "\"required-for\" must name a category");
  }
}

void ReadLayout(const TDefinitionSource& source, const toml::node& node, const TFieldReader& fields,
                TContestDefinition& definition) {
  TKeys keys(source, Table(source, node, "qso"), "[qso]");
  using TSide = std::pair<std::string_view, std::vector<std::size_t>*>;
  for (const auto& [key, side] :
       {TSide{"sent", &definition.Layout.Sent}, TSide{"received", &definition.Layout.Received}}) {
    const toml::node& list = keys.Require(key);
    const std::vector<TTextItem> names = TextList(source, list, key);
    if (names.size() > kMaxSlotsPerSide) {
      source.Fail(
          list, Quoted(key) + " may hold at most " + std::to_string(kMaxSlotsPerSide) + " fields");
    }
    for (const TTextItem& name : names) {
      const std::size_t field = fields.Resolve(name, "[qso] " + std::string(key));
      if (std::find(side->begin(), side->end(), field) != side->end()) {
        source.Fail(name.Line,
                    "the field " + Quoted(name.Text) + " stands twice in " + Quoted(key));
      }
      if (side->empty() && definition.Fields[field].Glued) {
        source.Fail(name.Line, "the field " + Quoted(name.Text) +
                                   " is glued, but it is the first "
                                   "of " +
                                   Quoted(key) + ": only a call stands before it");
      }
      side->push_back(field);
    }
  }
  if (const toml::node* transmitter = keys.Take("transmitter-id")) {
    if (transmitter->is_table()) {
      ReadTransmitterCategories(source, *transmitter, definition);
    } else {
      definition.Layout.Transmitter =
          OneOf<TTransmitterId>(source, *transmitter, "transmitter-id",
                                {{"none", TTransmitterId::kNone},
                                 {"optional", TTransmitterId::kOptional},
                                 {"required", TTransmitterId::kRequired}});
    }
  }
  if (const toml::node* trailing = keys.Take("trailing")) {
    definition.Layout.Trailing = OneOf<TTrailingField>(
        source, *trailing, "trailing",
        {{"refuse", TTrailingField::kRefuse}, {"ignore", TTrailingField::kIgnore}});
  }
  keys.Finish();

  // Every field is used, and "glued" stands where it means something: on a field the layout
  // names, not on one a choice stands for.
  std::vector<bool> inLayout(definition.Fields.size());
  std::vector<bool> used(definition.Fields.size());
  for (const std::vector<std::size_t>* side :
       {&definition.Layout.Sent, &definition.Layout.Received}) {
    for (const std::size_t field : *side) {
      inLayout[field] = used[field] = true;
      for (const TFieldChoice& choice : definition.Fields[field].Choices) {
        used[choice.Field] = true;
      }
    }
  }
  for (std::size_t i = 0; i < definition.Fields.size(); ++i) {
    const TExchangeField& field = definition.Fields[i];
    if (!used[i]) {
      source.Fail(field.Line, "field " + Quoted(field.Name) +
                                  " is defined, but neither [qso] nor a choice uses it");
    }
    if (field.Glued && !inLayout[i]) {
      source.Fail(field.Line, "field " + Quoted(field.Name) +
                                  " is glued, but only a choice uses it; \"glued\" belongs on "
                                  "the field [qso] names");
    }
    if (field.SentBy && !inLayout[i]) {
      source.Fail(field.Line, "field " + Quoted(field.Name) +
                                  " has \"sent-by\", but only a choice uses it; \"sent-by\" "
                                  "belongs on the field [qso] names");
    }
    if (field.Check != TFieldCheck::kNone && definition.SlotsOf(i, true).empty()) {
      source.Fail(field.Line, "field " + Quoted(field.Name) +
                                  " has \"check\", but no station receives it: only a received "
                                  "value is checked");
    }
  }
}

void ReadDupes(const TDefinitionSource& source, const toml::node& node, TDupeRule& dupes) {
  TKeys keys(source, Table(source, node, "dupes"), "[dupes]");
  if (const toml::node* scope = keys.Take("scope")) {
    dupes.Scope = OneOf<TDupeScope>(source, *scope, "scope",
                                    {{"band", TDupeScope::kBand},
                                     {"band-mode", TDupeScope::kBandMode},
                                     {"contest", TDupeScope::kContest}});
  }
  if (const toml::node* repeat = keys.Take("repeat-after")) {
    dupes.RepeatAfter =
        static_cast<std::uint32_t>(WholeNumber(source, *repeat, "repeat-after", 0, 100000));
  }
  if (const toml::node* uncounted = keys.Take("repeat-of-uncounted")) {
    dupes.RepeatOfUncounted = OneOf<TRepeatOfUncounted>(
        source, *uncounted, "repeat-of-uncounted",
        {{"dupe", TRepeatOfUncounted::kDupe}, {"counts", TRepeatOfUncounted::kCounts}});
  }
  keys.Finish();
}

void ReadCrossCheck(const TDefinitionSource& source, const toml::node& node,
                    TCrossCheckRules& rules) {
  TKeys keys(source, Table(source, node, "cross-check"), "[cross-check]");
  if (const toml::node* tolerance = keys.Take("tolerance")) {
    rules.Tolerance =
        static_cast<std::uint32_t>(WholeNumber(source, *tolerance, "tolerance", 0, 1440));
  }
  if (const toml::node* appearances = keys.Take("min-appearances")) {
    rules.MinAppearances =
        static_cast<std::uint32_t>(WholeNumber(source, *appearances, "min-appearances", 1, 100000));
  }
  if (const toml::node* sameMode = keys.Take("same-mode")) {
    rules.SameMode = Boolean(source, *sameMode, "same-mode");
  }
  if (const toml::node* uniques = keys.Take("count-uniques")) {
    rules.CountUniques = Boolean(source, *uniques, "count-uniques");
  }
  if (const toml::node* loses = keys.Take("miscopy-loses")) {
    rules.MiscopyLoses = OneOf<TMiscopyLoses>(
        source, *loses, "miscopy-loses",
        {{"miscopier", TMiscopyLoses::kMiscopier}, {"both", TMiscopyLoses::kBoth}});
  }
  if (const toml::node* noLog = keys.Take("count-no-log")) {
    rules.CountNoLog = Boolean(source, *noLog, "count-no-log");
  }
  if (const toml::node* clock = keys.Take("clock-offset")) {
    rules.ClockOffsets = OneOf<TClockOffsets>(
        source, *clock, "clock-offset",
        {{"estimate", TClockOffsets::kEstimate}, {"none", TClockOffsets::kNone}});
  }
  keys.Finish();
}

void ReadPenalties(const TDefinitionSource& source, const toml::node& node, TPenalties& penalties) {
  TKeys keys(source, Table(source, node, "penalties"), "[penalties]");
  const std::pair<std::string_view, TErrorClass> classes[] = {
      {"busted-call", TErrorClass::kBustedCall},
      {"busted-exchange", TErrorClass::kBustedExchange},
      {"nil", TErrorClass::kNotInLog},
      {"unique", TErrorClass::kUnique},
      {"dupe", TErrorClass::kDupe},
      {"invalid", TErrorClass::kInvalid}};
  for (const auto& [key, errorClass] : classes) {
    if (const toml::node* penalty = keys.Take(key)) {
      penalties[static_cast<std::size_t>(errorClass)] = Multiple(source, *penalty, key);
    }
  }
  keys.Finish();
}

void ReadPoints(const TDefinitionSource& source, const toml::node& node,
                TContestDefinition& definition) {
  std::vector<TPointsRow>& points = definition.Points;
  for (const toml::table* table : Tables(source, node, "points")) {
    TKeys keys(source, *table, "a [[points]] row");
    TPointsRow row;
    row.Points =
        static_cast<std::uint32_t>(WholeNumber(source, keys.Require("points"), "points", 0, 1000));
    if (const toml::node* when = keys.Take("when")) {
      row.When = ContactCondition(source, *when, "when", definition);
    }
    row.Unless = OptionalContactCondition(source, keys, "unless", definition);
    keys.Finish();
    points.push_back(std::move(row));
  }
}

// The fields a multiplier may count: the plain fields of the received side, named there or
// chosen there.
bool IsReceivedField(const TContestDefinition& definition, std::size_t field) {
  for (const std::size_t slot : definition.Layout.Received) {
    if (slot == field) {
      return true;
    }
    for (const TFieldChoice& choice : definition.Fields[slot].Choices) {
      if (choice.Field == field) {
        return true;
      }
    }
  }
  return false;
}

// The locator field a square multiplier counts: a locator field of the received side.
std::size_t ReceivedLocatorField(const TDefinitionSource& source, const TKeys& keys,
                                 const toml::node* field, const TFieldReader& fields,
                                 const TContestDefinition& definition, const std::string& usedBy) {
  if (field == nullptr) {
    source.Fail(keys.Line(), usedBy + " needs \"field\", the locator field it counts");
  }
  const TTextItem name{Text(source, *field, "field"), LineOf(*field)};
  const std::size_t index = fields.Resolve(name, usedBy);
  const auto& received = definition.Layout.Received;
  if (!definition.Fields[index].Locator ||
      std::find(received.begin(), received.end(), index) == received.end()) {
    source.Fail(name.Line, usedBy + " counts " + Quoted(name.Text) +
                               ", which is not a locator field of the received exchange");
  }
  if (definition.Fields[index].Compare == TCompareRule::kIgnore) {
    source.Fail(name.Line, usedBy + " counts " + Quoted(name.Text) +
                               ", whose values are never compared (compare = \"ignore\")");
  }
  return index;
}

void ReadMultipliers(const TDefinitionSource& source, const toml::node& node,
                     const TFieldReader& fields, TContestDefinition& definition) {
  const std::vector<const toml::table*> tables = Tables(source, node, "multiplier");
  if (tables.size() > kMaxMultipliers) {
    source.Fail(LineOf(*tables[kMaxMultipliers]),
                "more than " + std::to_string(kMaxMultipliers) + " [[multiplier]] tables");
  }
  for (const toml::table* table : tables) {
    TKeys keys(source, *table, "a [[multiplier]]");
    TMultiplier multiplier;
    multiplier.Name = Text(source, keys.Require("name"), "name");
    const toml::node& kind = keys.Require("kind");
    multiplier.Kind = OneOf<TMultiplierKind>(source, kind, "kind",
                                             {{"field", TMultiplierKind::kField},
                                              {"country", TMultiplierKind::kCountry},
                                              {"prefix", TMultiplierKind::kPrefix},
                                              {"call", TMultiplierKind::kCall},
                                              {"large-square", TMultiplierKind::kLargeSquare},
                                              {"square", TMultiplierKind::kSquare}});
    const toml::node* field = keys.Take("field");
    const bool squares = multiplier.Kind == TMultiplierKind::kLargeSquare ||
                         multiplier.Kind == TMultiplierKind::kSquare;
    if (squares) {
      multiplier.Field = ReceivedLocatorField(source, keys, field, fields, definition,
                                              "the multiplier " + Quoted(multiplier.Name));
    } else if (multiplier.Kind == TMultiplierKind::kField) {
      if (field == nullptr) {
        source.Fail(keys.Line(), "a multiplier of kind \"field\" needs \"field\"");
      }
      const TTextItem name{Text(source, *field, "field"), LineOf(*field)};
      multiplier.Field = fields.Resolve(name, "the multiplier " + Quoted(multiplier.Name));
      if (definition.Fields[multiplier.Field].IsChoice() ||
          !IsReceivedField(definition, multiplier.Field)) {
        source.Fail(name.Line, "the multiplier " + Quoted(multiplier.Name) + " counts " +
                                   Quoted(name.Text) +
                                   ", which is not a plain field of the received exchange");
      }
      // The values a multiplier counts are told apart as the field compares them.
      if (definition.Fields[multiplier.Field].Compare == TCompareRule::kIgnore) {
        source.Fail(name.Line, "the multiplier " + Quoted(multiplier.Name) + " counts " +
                                   Quoted(name.Text) +
                                   ", whose values are never compared (compare = \"ignore\")");
      }
    } else if (field != nullptr) {
      source.Fail(*field, "only a multiplier of kind \"field\" names a field");
    }
    if (const toml::node* per = keys.Take("per")) {
      multiplier.PerBand = OneOf<bool>(source, *per, "per", {{"band", true}, {"contest", false}});
    }
    if (const toml::node* bonus = keys.Take("bonus")) {
      multiplier.Bonus =
          static_cast<std::uint32_t>(WholeNumber(source, *bonus, "bonus", 1, 100000));
    }
    if (const toml::node* when = keys.Take("when")) {
      multiplier.When = ContactCondition(source, *when, "when", definition);
    }
    multiplier.Unless = OptionalContactCondition(source, keys, "unless", definition);
    keys.Finish();
    definition.Multipliers.push_back(std::move(multiplier));
  }
}

void ReadCategories(const TDefinitionSource& source, const toml::node& node,
                    TContestDefinition& definition) {
  TKeys keys(source, Table(source, node, "categories"), "[categories]");
  if (const toml::node* permitted = keys.Take("permitted")) {
    TKeys tags(source, Table(source, *permitted, "permitted"), "[categories.permitted]");
    for (const auto& [tag, values] : tags.All()) {
      TCategoryTag category;
      category.Tag = UpperCased(tag);
      if (!IsCategoryTag(category.Tag)) {
        source.Fail(*values, "the tag " + Quoted(tag) +
                                 " is no category: category tags are "
                                 "CATEGORY and CATEGORY-...");
      }
      for (const TTextItem& item : TextList(source, *values, tag)) {
        // Compared with the bytes of the logs, which are ASCII or Windows-1250.
        if (!std::all_of(item.Text.begin(), item.Text.end(), [](char c) {
              return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 126;
            })) {
          source.Fail(item.Line, "the value " + Quoted(item.Text) +
                                     " may hold only ASCII "
                                     "characters");
        }
        category.Values.push_back(UpperCased(item.Text));
      }
      if (category.Values.empty()) {
        source.Fail(*values, Quoted(tag) + " must permit at least one value");
      }
      definition.Categories.push_back(std::move(category));
    }
  }
  if (const toml::node* resultsBy = keys.Take("results-by")) {
    for (const TTextItem& item : TextList(source, *resultsBy, "results-by")) {
      std::string tag = UpperCased(item.Text);
      if (!IsCategoryTag(tag)) {
        source.Fail(item.Line, "the tag " + Quoted(item.Text) +
                                   " is no category: category tags "
                                   "are CATEGORY and CATEGORY-...");
      }
      definition.ResultsBy.push_back(std::move(tag));
    }
  }
  keys.Finish();
}

// [distance]: the locator field whose two values give a contact's km, and the multiples of the
// bands where the rules give more than a point a km.
void ReadDistance(const TDefinitionSource& source, const toml::node& node,
                  const TFieldReader& fields, TContestDefinition& definition) {
  TKeys keys(source, Table(source, node, "distance"), "[distance]");
  TDistanceRules rules;
  const toml::node& field = keys.Require("field");
  const TTextItem name{Text(source, field, "field"), LineOf(field)};
  rules.Field = fields.Resolve(name, "[distance]");
  const auto& layout = definition.Layout;
  if (!definition.Fields[rules.Field].Locator ||
      std::find(layout.Sent.begin(), layout.Sent.end(), rules.Field) == layout.Sent.end() ||
      std::find(layout.Received.begin(), layout.Received.end(), rules.Field) ==
          layout.Received.end()) {
    source.Fail(name.Line, "[distance] counts the km of " + Quoted(name.Text) +
                               ", which is not a locator field that both [qso] sent and "
                               "received name");
  }
  if (definition.Fields[rules.Field].Compare == TCompareRule::kIgnore) {
    source.Fail(name.Line, "[distance] counts the km of " + Quoted(name.Text) +
                               ", whose values are never kept (compare = \"ignore\")");
  }
  if (const toml::node* multiples = keys.Take("band-multiple")) {
    TKeys bands(source, Table(source, *multiples, "band-multiple"), "[distance.band-multiple]");
    for (const auto& [band, multiple] : bands.All()) {
      const std::optional<TCabrilloBand> named = BandNamed(band);
      if (!named) {
        source.Fail(*multiple, "unknown band " + Quoted(band) +
                                   " in [distance.band-multiple]; write a band as \"bands\" "
                                   "does, in quotes where it holds a point: \"1.2G\" = 3");
      }
      rules.BandMultiple[static_cast<std::size_t>(*named)] =
          static_cast<std::uint32_t>(WholeNumber(source, *multiple, band, 1, 1000));
    }
  }
  keys.Finish();
  if (!definition.Points.empty()) {
    source.Fail(keys.Line(), "a contest scored by [distance] takes no [[points]] rows");
  }
  definition.Distance = rules;
}

// The lists of [edi] or [adif]: one entry for each field of that side of [qso].
std::vector<TTextItem> SideList(const TDefinitionSource& source, TKeys& keys,
                                std::string_view table, std::string_view side, std::size_t slots) {
  const toml::node& list = keys.Require(side);
  std::vector<TTextItem> items = TextList(source, list, side);
  if (items.size() != slots) {
    source.Fail(list, "[" + std::string(table) + "] " + std::string(side) + " must name " +
                          std::to_string(slots) + " entries, one for each field of [qso] " +
                          std::string(side));
  }
  return items;
}

// [edi]: which column of a REG1TEST QSO record, or line of its header, each slot takes.
void ReadEdiMap(const TDefinitionSource& source, const toml::node& node,
                TContestDefinition& definition) {
  TKeys keys(source, Table(source, node, "edi"), "[edi]");
  TEdiMap map;
  struct TColumnName {
    std::string_view Name;
    TEdiColumn Column;
    bool Sent;
  };
  constexpr TColumnName kColumns[] = {
      {"sent-rst", TEdiColumn::kSentRst, true},
      {"sent-number", TEdiColumn::kSentNumber, true},
      {"own-locator", TEdiColumn::kOwnLocator, true},
      {"own-exchange", TEdiColumn::kOwnExchange, true},
      {"received-rst", TEdiColumn::kReceivedRst, false},
      {"received-number", TEdiColumn::kReceivedNumber, false},
      {"received-exchange", TEdiColumn::kReceivedExchange, false},
      {"received-locator", TEdiColumn::kReceivedLocator, false},
  };
  for (const bool sent : {true, false}) {
    const std::string_view side = sent ? "sent" : "received";
    std::vector<std::string_view> names;
    for (const TColumnName& column : kColumns) {
      if (column.Sent == sent) {
        names.push_back(column.Name);
      }
    }
    const std::size_t slots = (sent ? definition.Layout.Sent : definition.Layout.Received).size();
    for (const TTextItem& item : SideList(source, keys, "edi", side, slots)) {
      const auto at = std::find_if(std::begin(kColumns), std::end(kColumns), [&](const auto& c) {
        return c.Name == item.Text && c.Sent == sent;
      });
      if (at == std::end(kColumns)) {
        source.Fail(item.Line, "[edi] " + std::string(side) + " names " + Quoted(item.Text) +
                                   "; the " + std::string(side) + " side takes " + Joined(names));
      }
      (sent ? map.Sent : map.Received).push_back(at->Column);
    }
  }
  keys.Finish();
  definition.Edi = std::move(map);
}

// [adif]: the ADIF fields each slot takes, the first the record holds of "SRX|SRX_STRING".
void ReadAdifMap(const TDefinitionSource& source, const toml::node& node,
                 TContestDefinition& definition) {
  TKeys keys(source, Table(source, node, "adif"), "[adif]");
  TAdifMap map;
  for (const bool sent : {true, false}) {
    const std::string_view side = sent ? "sent" : "received";
    const std::size_t slots = (sent ? definition.Layout.Sent : definition.Layout.Received).size();
    for (const TTextItem& item : SideList(source, keys, "adif", side, slots)) {
      std::vector<std::string> names;
      std::size_t start = 0;
      while (start <= item.Text.size()) {
        const std::size_t bar = std::min(item.Text.find('|', start), item.Text.size());
        const std::string name = UpperCased(item.Text.substr(start, bar - start));
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
              return IsAsciiUpperLetter(c) || IsDecimalDigit(c) || c == '_';
            })) {
          source.Fail(item.Line, "[adif] " + std::string(side) + " names " + Quoted(item.Text) +
                                     ": ADIF field names hold letters, digits and _, and "
                                     "alternatives stand between |");
        }
        names.push_back(name);
        start = bar + 1;
      }
      (sent ? map.Sent : map.Received).push_back(std::move(names));
    }
  }
  keys.Finish();
  definition.Adif = std::move(map);
}

TContestDefinition ReadDefinition(const TDefinitionSource& source, const toml::table& root) {
  TContestDefinition definition;
  definition.SourceFile = source.File();
  TKeys keys(source, root, "the definition");
  definition.Name = ShownText(source, keys.Require("name"), "name");
  if (const toml::node* rules = keys.Take("rules")) {
    if (rules->is_table()) {
      // The rules in each language: { en = "...", pl = "..." }.
      TKeys languages(source, *rules->as_table(), "\"rules\"");
      definition.Rules = ShownText(source, languages.Require("en"), "en");
      definition.RulesPolish = ShownText(source, languages.Require("pl"), "pl");
      languages.Finish();
    } else {
      definition.Rules = ShownText(source, *rules, "rules");
    }
  }
  if (const toml::node* bands = keys.Take("bands")) {
    definition.Bands = Bands(source, *bands, "bands");
  }
  if (const toml::node* modes = keys.Take("modes")) {
    definition.Modes = Modes(source, *modes, "modes");
  }
  if (const toml::node* periods = keys.Take("period")) {
    definition.Periods = Periods(source, *periods);
  }
  if (const toml::node* countries = keys.Take("country-list")) {
    definition.Countries = OneOf<TCountryList>(
        source, *countries, "country-list",
        {{"dxcc-wae", TCountryList::kDxccAndWae}, {"dxcc", TCountryList::kDxcc}});
  }
  TFieldReader fields(source, definition);
  fields.Read(keys.Require("field"));
  ReadLayout(source, keys.Require("qso"), fields, definition);
  if (const toml::node* dupes = keys.Take("dupes")) {
    ReadDupes(source, *dupes, definition.Dupes);
  }
  if (const toml::node* crossCheck = keys.Take("cross-check")) {
    ReadCrossCheck(source, *crossCheck, definition.CrossCheck);
  }
  if (const toml::node* penalties = keys.Take("penalties")) {
    ReadPenalties(source, *penalties, definition.Penalties);
  }
  if (const toml::node* points = keys.Take("points")) {
    ReadPoints(source, *points, definition);
  }
  if (const toml::node* multipliers = keys.Take("multiplier")) {
    ReadMultipliers(source, *multipliers, fields, definition);
  }
  if (const toml::node* score = keys.Take("score")) {
    TKeys scoreKeys(source, Table(source, *score, "score"), "[score]");
    if (const toml::node* perBand = scoreKeys.Take("per-band")) {
      definition.ScorePerBand = Boolean(source, *perBand, "per-band");
    }
    if (const toml::node* entry = scoreKeys.Take("entry")) {
      for (const TTextItem& item : TextList(source, *entry, "entry")) {
        bool& limit = item.Text == "band" ? definition.EntryBand : definition.EntryMode;
        if (item.Text != "band" && item.Text != "mode") {
          source.Fail(item.Line,
                      "\"entry\" names what of the entry decides which contacts "
                      "score: band (CATEGORY-BAND) or mode (CATEGORY-MODE), not " +
                          Quoted(item.Text));
        }
        limit = true;
      }
    }
    scoreKeys.Finish();
  }
  if (const toml::node* categories = keys.Take("categories")) {
    ReadCategories(source, *categories, definition);
  }
  if (const toml::node* distance = keys.Take("distance")) {
    ReadDistance(source, *distance, fields, definition);
  }
  if (const toml::node* edi = keys.Take("edi")) {
    ReadEdiMap(source, *edi, definition);
  }
  if (const toml::node* adif = keys.Take("adif")) {
    ReadAdifMap(source, *adif, definition);
  }
  // These name the multipliers, the fields and the permitted values read above.
  if (const toml::node* bonuses = keys.Take("bonus")) {
    ReadBonuses(source, *bonuses, definition);
  }
  if (const toml::node* named = keys.Take("category")) {
    ReadNamedCategories(source, *named, definition);
  }
  if (const toml::node* rankings = keys.Take("ranking")) {
    ReadRankings(source, *rankings, definition);
  }
  keys.Finish();
  return definition;
}

}  // namespace

TContestDefinition ParseContestDefinition(std::string_view text, const std::string& fileName) {
  const TDefinitionSource source(fileName);
  const std::string checked = CheckedDefinitionText(text, fileName);
  toml::table root;
  try {
    root = toml::parse(checked, std::string_view(fileName));
  } catch (const toml::parse_error& error) {
    source.Fail(error.source().begin.line, std::string(error.description()));
  }
  return ReadDefinition(source, root);
}

TContestDefinition ReadContestDefinition(const std::string& path) {
  TLogFile file = OpenLogForReading(path);
  std::string text;
  char buffer[64 * 1024];
  while (const std::size_t got = file.Read(buffer, sizeof buffer)) {
    if (text.size() + got > kMaxDefinitionSize) {
      throw ESourceError(path, 0,
                         "larger than " + std::to_string(kMaxDefinitionSize / 1024) +
                             " KB: not a contest definition");
    }
    text.append(buffer, got);
  }
  file.Close();
  return ParseContestDefinition(text, path);
}

}  // namespace logwer
